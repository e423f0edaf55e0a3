// The error reports a test provokes, as the handlers see them.
#ifndef GRIDGEN_TESTS_REPORTS_H
#define GRIDGEN_TESTS_REPORTS_H

#include <string>
#include <vector>

#include "stdcxx/error.h"

struct Reports {
  std::vector<std::string> msgs;
  ErrorHandler<Reports> h;
  explicit Reports(const char* where = "qembrawrap") : h(this, &Reports::on_handler, where) {}
  void on_handler(ErrorMsg& m) { msgs.push_back(m.msg ? m.msg : ""); }
  // The one report whose text holds `part`, or "" when there is none.
  std::string with(std::string const& part) const {
    for (std::string const& m : msgs)
      if (m.find(part) != std::string::npos) return m;
    return "";
  }
};

#endif
