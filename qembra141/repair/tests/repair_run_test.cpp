// Whole runs with -r through the repair stage: a given mesh comes out with
// the same volume, exactly, and as a sound tetrahedralization; a given
// mesh with a flat tetrahedron on its hull comes out without it.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string>

#include "qembra141/tests/meshbuilder.h"
#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

struct exchange {
  qembraio io;
  exchange() { io.initialize(); }
  ~exchange() { io.deinitialize(); }
  exchange(const exchange&) = delete;
  exchange& operator=(const exchange&) = delete;
};

// The corners of output tetrahedron i.
void cornersof(const qembraio& out, int i, const double* p[4]) {
  const int base = out.firstnumber;
  for (int k = 0; k < 4; k++) {
    p[k] = out.pointlist + 3 * (out.tetrahedronlist[4 * i + k] - base);
  }
}

// The sign of det(p1 - p0, p2 - p0, p3 - p0) of output tetrahedron i.
int orientation(const qembraio& out, int i) {
  const double* p[4];
  cornersof(out, i, p);
  return -vxtest::orientsign(p[0], p[1], p[2], p[3]);
}

// What is wrong with the output tetrahedra: a flat one, orientations that
// differ, a face in more than two tetrahedra; "" when nothing.
std::string faults(const qembraio& out) {
  std::string f;
  int sign = 0;
  std::map<std::array<int, 3>, int> faces;
  for (int i = 0; i < out.numberoftetrahedra; i++) {
    const int s = orientation(out, i);
    if (s == 0) f += "flat tetrahedron " + std::to_string(i) + "\n";
    if (sign != 0 && s != 0 && s != sign) f += "orientation of " + std::to_string(i) + "\n";
    if (sign == 0) sign = s;
    for (int k = 0; k < 4; k++) {
      std::array<int, 3> face;
      for (int j = 0, n = 0; j < 4; j++)
        if (j != k) face[n++] = out.tetrahedronlist[4 * i + j];
      std::sort(face.begin(), face.end());
      if (++faces[face] > 2) f += "face in three tetrahedra\n";
    }
  }
  return f;
}

mpq_class totalvolume(const qembraio& out) {
  vxtest::volumesum v;
  for (int i = 0; i < out.numberoftetrahedra; i++) {
    const double* p[4];
    cornersof(out, i, p);
    v.addsize(p[0], p[1], p[2], p[3]);
  }
  return v.value() / 6;
}

struct runcase {
  const char* name;
  meshinput (*mesh)();
  const char* switches;
  int tetrahedra;
  const char* line;  // a line the run prints
};
void PrintTo(const runcase& c, std::ostream* os) { *os << c.name; }

meshinput cubesix() { return lattice(2); }
// The unit cube as six tetrahedra and, under its face z = 0, a flat
// tetrahedron on the diagonal the cube's bottom faces do not use.
meshinput cubewithflat() {
  meshinput d = lattice(2);
  std::array<int, 4> flat = {0, 1, 3, 2};
  d.tets.push_back(flat);
  return d;
}

const runcase runcases[] = {
    {"cube_quiet", cubesix, "rQ", 6, ""},
    {"cube_verbose", cubesix, "rV", 6, "Repairing mesh.\n"},
    {"flat_on_hull", cubewithflat, "rV", 6, "  1 tets are stripped off.\n"},
};

class RepairRun : public ::testing::TestWithParam<runcase> {};

TEST_P(RepairRun, GivenMeshComesOutSoundWithItsVolume) {
  const runcase& c = GetParam();
  exchange in, out;
  fillinput(in.io, c.mesh());
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize(c.switches, &in.io, &out.io, nullptr); }, &printed), 0)
      << printed;
  EXPECT_NE(printed.find(c.line), std::string::npos) << printed;
  EXPECT_EQ(printed.find("not available"), std::string::npos) << printed;
  ASSERT_EQ(out.io.numberoftetrahedra, c.tetrahedra) << printed;
  EXPECT_EQ(faults(out.io), "");
  EXPECT_EQ(totalvolume(out.io), 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, RepairRun, ::testing::ValuesIn(runcases));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
