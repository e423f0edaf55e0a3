// Small probes shared by the widget tests.
#pragma once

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

// Collects the messages of "wincxx" reports while it lives; the reports are
// put on the ignore list so that fatal ones return to the caller.
struct ReportCatcher {
  std::string messages;  // each message followed by "|"
  Slot1<ReportCatcher, ErrorMsg&> slot{this, &ReportCatcher::on};
  ReportCatcher() {
    ErrorMsgIgnore("wincxx");
    sig_error.connect(slot);
  }
  ~ReportCatcher() { ErrorMsgIgnore(nullptr); }
  void on(ErrorMsg& m) { messages += std::string(m.msg ? m.msg : "") + "|"; }
};
