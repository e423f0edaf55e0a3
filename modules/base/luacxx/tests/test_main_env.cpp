// Records the start-up directories once, so that the resource directory
// beside the test executable is found.
#include <unistd.h>

#include <string>

#include "stdsys/file.h"

namespace {
struct FileInit {
  FileInit() {
    static char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[n > 0 ? n : 0] = 0;
    static const char* argv[] = {exe, nullptr};
    fileInit(1, argv);
  }
} file_init;
}  // namespace
