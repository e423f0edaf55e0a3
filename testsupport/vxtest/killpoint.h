// Runs a body in a forked child that is killed as it enters its n-th
// positioned write (pwrite), as a power cut or a kill would stop a writer
// between two of its writes.
#ifndef VXTEST_KILLPOINT_H
#define VXTEST_KILLPOINT_H

#include <functional>

namespace vxtest {

// The number of positioned writes the child entered: n when it was killed at
// the n-th, fewer when the body ended before (n <= 0: never killed); -1 when
// the child could not be traced.
int run_killed_at_write(int n, std::function<void()> body);

}  // namespace vxtest

#endif
