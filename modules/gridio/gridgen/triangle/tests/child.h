// Runs a check in a child process with a deadline, for runs that might not
// end: the child's verdict comes back through a pipe.
#ifndef GRIDGEN_TRIANGLE_TESTS_CHILD_H
#define GRIDGEN_TRIANGLE_TESTS_CHILD_H

#include <functional>
#include <string>

namespace tritest {

// What the child's check returned ("" for a pass), or why there is none:
// "did not end" past the deadline (the child is killed), "ended
// abnormally" when it died.
std::string inchild(const std::function<std::string()>& check, int seconds);

}  // namespace tritest

#endif
