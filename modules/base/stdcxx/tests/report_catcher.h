// Collects the messages of reports while it lives; the given categories
// ("wincxx" when none are given) go on the ignore list, so that fatal
// reports return to the caller.
#pragma once

#include "stdcxx/error.h"

#include <initializer_list>
#include <string>

struct ReportCatcher {
  std::string messages;  // each message followed by "|"
  Slot1<ReportCatcher, ErrorMsg&> slot{this, &ReportCatcher::on};
  explicit ReportCatcher(std::initializer_list<const char*> ignore = {"wincxx"}) {
    for (const char* w : ignore)
      ErrorMsgIgnore(w);
    sig_error.connect(slot);
  }
  ~ReportCatcher() { ErrorMsgIgnore(nullptr); }
  void on(ErrorMsg& m) { messages += std::string(m.msg ? m.msg : "") + "|"; }
};
