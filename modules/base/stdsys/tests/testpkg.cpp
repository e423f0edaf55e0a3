// A loadable package for the loader's tests and the stdsys demo: its hooks
// say that they ran, and its exit hook answers what the test asks for.
#include <cstdio>

extern "C" {

int testpkg_exit_result = 1;
int testpkg_init_calls = 0;

int ld_init_testpkg() {
  ++testpkg_init_calls;
  return 1;
}

int ld_exit_testpkg() {
  std::printf("testpkg: exit hook run\n");
  std::fflush(stdout);
  return testpkg_exit_result;
}

int testpkg_answer() { return 42; }
}
