// Runs a test body in a forked child whose standard output and error go to
// files, so that redirecting them cannot swallow the test runner's output.
#ifndef VXTEST_CHILD_PROCESS_H
#define VXTEST_CHILD_PROCESS_H

#include <functional>
#include <string>

namespace vxtest {

struct ChildResult {
  int status = -1;      // exit status; 128 + signal number when killed
  std::string out;      // what reached descriptor 1 of the child
  std::string err;      // what reached descriptor 2 of the child
  std::string report;   // what the body put into its report
};

// The body writes its findings into `report`. A body that hangs is killed
// (a guard against a hang, not a speed test): one that loops once it has
// used `limit_seconds` of processor time (status 128 + SIGXCPU), one that
// blocks after kBlockedFactor times as long on the clock (128 + SIGALRM). With
// `exit_handlers` the child ends through exit(), so that what static
// objects do at process exit (writing settings files) happens as in a real
// run; otherwise through _exit(). `blocked_seconds`, where given, is the
// clock's limit instead.
constexpr int kBlockedFactor = 4;
ChildResult run_in_child(std::function<void(std::string& report)> body, int limit_seconds = 120,
                         bool exit_handlers = false, int blocked_seconds = 0);

}  // namespace vxtest

#endif
