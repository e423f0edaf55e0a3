#include <gtest/gtest.h>

#include "qembra142/surface/tests/surface_fixture.h"
#include "vxtest/tempdir.h"

namespace qembra_142 {
namespace testing_mesh {
namespace {

TEST(BoundaryProbe, Cube) {
  vxtest::TempDir dir("boundary");
  qembraio in;
  in.initialize();
  fillplc(in, unitcube());
  qembraio out;
  out.initialize();
  std::string printed;
  int code = wholerun("pCCVV", &in, dir.path() + "/cube", &out, &printed);
  std::printf("%s\n", printed.c_str());
  EXPECT_EQ(code, 0);
  out.deinitialize();
  in.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_142
