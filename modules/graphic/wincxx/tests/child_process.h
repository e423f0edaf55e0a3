// Runs a test body in a forked child whose standard output and error go to
// files, so that redirecting them cannot swallow the test runner's output.
#pragma once

#include <functional>
#include <string>

struct ChildResult {
  int status = -1;      // exit status; 128 + signal number when killed
  std::string out;      // what reached descriptor 1 of the child
  std::string err;      // what reached descriptor 2 of the child
  std::string report;   // what the body put into its report
};

// The body writes its findings into `report`. A body that hangs is killed
// after `limit_seconds` (a guard against a hang, not a speed test).
ChildResult run_in_child(std::function<void(std::string& report)> body, int limit_seconds = 120);

// Opens a display connection of the child's own (never one inherited from
// the parent), retrying while a loaded X server refuses; false when none.
bool child_open_display();
