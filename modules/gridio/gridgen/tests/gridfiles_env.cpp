// Records the start-up directories once before the tests run, so that the
// grid module's wrapper script is found when a grid script is read.
#include <gtest/gtest.h>

#include "stdsys/file.h"

namespace {
class FileInit : public ::testing::Environment {
 public:
  void SetUp() override {
    static const char* argv[] = {"gridfiles_tests", nullptr};
    fileInit(1, argv);
  }
};
::testing::Environment* const file_init = ::testing::AddGlobalTestEnvironment(new FileInit);
}  // namespace
