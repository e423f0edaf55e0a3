// A forked test child with a display connection of its own.
#pragma once

#include "vxtest/child_display.h"
#include "vxtest/child_process.h"

#include <functional>
#include <string>

// Runs `body` in a forked child once it has its display; `exit_handlers`
// as for vxtest::run_in_child.
inline vxtest::ChildResult in_display_child(std::function<void(std::string&)> body,
                                            bool exit_handlers = false) {
  return vxtest::run_in_child(
      [&](std::string& report) {
        if (vxtest::child_open_display())
          body(report);
      },
      120, exit_handlers);
}

// `err` without the leak checker's closing list of suppressions, which a
// sanitizer build prints when a child ends through exit().
inline std::string without_leak_summary(std::string err) {
  size_t at = err.find("-----------------------------------------------------\nSuppressions used:");
  return at == std::string::npos ? err : err.substr(0, at);
}
