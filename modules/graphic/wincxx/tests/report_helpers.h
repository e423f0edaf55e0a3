// Small probes shared by the widget tests; ReportCatcher ignores "wincxx"
// reports by default.
#pragma once

#include "stdcxx/tests/report_catcher.h"
#include "wincxx/wbase.h"

#include <string>

// Counts calls of a parameterless slot.
struct Counter {
  int n = 0;
  void hit() { ++n; }
};

// Appends its name to a shared log when called: shows the order of calls.
struct NamedHit {
  std::string* log;
  const char* name;
  void hit() { *log += name; }
};
