// A driver seam for the front-end tests: while a recorder lives, the front
// end's planar and tetrahedral drivers are replaced by functions that keep
// what they were handed and answer with a chosen record.
#ifndef GRIDGEN_TESTS_FRONTEND_RECORDER_H
#define GRIDGEN_TESTS_FRONTEND_RECORDER_H

#include <string>
#include <vector>

#include "gridgen/gggenerate.h"

struct DriverCall {
  int dim;             // 2 planar, 3 tetrahedral
  std::string flags;
  bool with_ref;
  Ptr<GridGenIO> in;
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

#endif
