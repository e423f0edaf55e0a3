// The recording driver seam.
#include "frontend_recorder.h"

#include <gtest/gtest.h>

namespace {

RecordingDrivers* active = nullptr;

Ptr<GridGenIO> record(int dim, Ptr<GridGenIO> in, const char* flags, bool ref) {
  std::string context;
  ErrorCallStackGet(context);
  active->calls.push_back(DriverCall{dim, flags ? flags : "", ref, in, context});
  return active->answer;
}

}  // namespace

RecordingDrivers::RecordingDrivers() : saved(gg_generate_drivers) {
  active = this;
  gg_generate_drivers.planar = [](Ptr<GridGenIO> in, const char* f) {
    return record(2, in, f, false);
  };
  gg_generate_drivers.planar_ref = [](Ptr<GridGenIO> in, const char* f, Ptr<ggSimplexRef> r) {
    return record(2, in, f, bool(r));
  };
  gg_generate_drivers.spatial = [](Ptr<GridGenIO> in, const char* f) {
    return record(3, in, f, false);
  };
  gg_generate_drivers.spatial_ref = [](Ptr<GridGenIO> in, const char* f, Ptr<ggSimplexRef> r) {
    return record(3, in, f, bool(r));
  };
}

RecordingDrivers::~RecordingDrivers() {
  gg_generate_drivers = saved;
  active = nullptr;
}

std::string RecordingDrivers::only_flags() const {
  EXPECT_EQ(calls.size(), 1u);
  return calls.empty() ? "" : calls[0].flags;
}
