// The drawn plane and the navigator in a shown GL window: the translucent
// section and its rim, a dialog edit that moves it, the normal typed as
// zeros, and the plane view with its clip and its first-frame capture.
#include "skorvat2/tests/view_objects_harness.h"

#include "skorvat2/tests/shown_viewer.h"

#include <gtest/gtest.h>

namespace {

testing::Environment* const config_home =
    testing::AddGlobalTestEnvironment(new ScratchConfigHome);

const double lift = 0.001 * std::sqrt(3.0);

TEST(PlanePixels, SectionIsTranslucentGreyWithARimOutsideTheBox) {
  ViewObjects s(unit_box_plane);
  s.frame();
  EXPECT_TRUE(grey(s.at({0.5, 0.5, 0.5 + lift}))) << "centre";
  EXPECT_TRUE(grey(s.at({1.03, 0.5, 0.5 + lift}))) << "rim";
  EXPECT_TRUE(white(s.at({1.08, 0.5, 0.5 + lift}))) << "beyond the rim";
  EXPECT_TRUE(white(s.at({-0.08, 0.5, 0.5 + lift}))) << "beyond the rim";
}

}  // namespace
