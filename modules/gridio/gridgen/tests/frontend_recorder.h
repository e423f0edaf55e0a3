// A driver seam for the front-end tests: while a recorder lives, the front
// end's planar and tetrahedral drivers are replaced by functions that keep
// what they were handed and answer with a chosen record.
#ifndef GRIDGEN_TESTS_FRONTEND_RECORDER_H
#define GRIDGEN_TESTS_FRONTEND_RECORDER_H

#include <string>
#include <vector>

#include "gridgen/gggenerate.h"
#include "stdcxx/error.h"

struct DriverCall {
  int dim;             // 2 planar, 3 tetrahedral
  std::string flags;
  bool with_ref;
  Ptr<GridGenIO> in;
  std::string context;  // the error context lines live during the call
};

class RecordingDrivers {
 public:
  std::vector<DriverCall> calls;
  Ptr<GridGenIO> answer;  // what every driver call returns

  RecordingDrivers();
  ~RecordingDrivers();
  RecordingDrivers(RecordingDrivers const&) = delete;
  RecordingDrivers& operator=(RecordingDrivers const&) = delete;
  // The flags of the only call; "" and a test failure when there is none.
  std::string only_flags() const;

 private:
  ggGenerateDrivers saved;
};

// Fatal reports of "grid" and "gridio" return to the caller while it lives.
struct IgnoreFatal {
  IgnoreFatal() {
    ErrorMsgIgnore("grid");
    ErrorMsgIgnore("gridio");
  }
  ~IgnoreFatal() { ErrorMsgIgnore(nullptr); }
};

#endif
