// Paths a test binary is built with: its fixture directories and the
// programs it runs.
//
// They are not compiled into the test sources: an absolute path in a
// compile definition differs in every checkout, and the compiler cache could
// then serve no test object to another clone. Each test binary instead gets
// one small generated source holding "NAME=value" lines (vx_test_paths in
// cmake/Vixmoor.cmake), and the tests look the names up here.
#ifndef VXTEST_PATHS_H
#define VXTEST_PATHS_H

#include <string>

namespace vxtest {

// The value given to the binary under `name`. A name the binary was not
// built with stops the process with a message naming it: a test must not
// run on against a wrong path.
const std::string& path(const char* name);

}  // namespace vxtest

#endif
