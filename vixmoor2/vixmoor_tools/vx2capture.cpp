// Catching the standard output in an unlinked temporary file for the span
// of a load.
#include "vixmoor_tools/vx2capture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void point(int from, int to) {
  while (dup2(from, to) < 0 && errno == EINTR) {
  }
}

}  // namespace

vx2OutputCapture::vx2OutputCapture() : saved_(-1), file_(-1) {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/vixmoor_loadXXXXXX";
  file_ = mkstemp(&name[0]);
  if (file_ < 0)
    return;  // not caught: a failure is then reported without the lines
  unlink(name.c_str());
  std::fflush(stdout);
  saved_ = dup(1);
  if (saved_ < 0) {
    close(file_);
    file_ = -1;
    return;
  }
  point(file_, 1);
}

vx2OutputCapture::~vx2OutputCapture() { end(); }

std::string const& vx2OutputCapture::end(FILE* to) {
  if (saved_ < 0)
    return text_;
  std::fflush(stdout);
  point(saved_, 1);
  close(saved_);
  saved_ = -1;
  char buf[4096];
  ssize_t n;
  if (lseek(file_, 0, SEEK_SET) == 0)
    while ((n = read(file_, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0)
        text_.append(buf, size_t(n));
  close(file_);
  file_ = -1;
  if (to) {
    std::fwrite(text_.data(), 1, text_.size(), to);
    std::fflush(to);
  }
  return text_;
}
