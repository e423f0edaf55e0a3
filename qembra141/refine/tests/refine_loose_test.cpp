// A segment that bounds no facet (a two-point facet inside the volume)
// through whole runs of 1.4.1: it is made a subsegment, recovered as edges
// where the Delaunay tetrahedralization misses it, and kept a chain of
// edges while refinement and smoothing split the tetrahedra around it. The
// mesh is read from the exchange structure: the points on the segment are
// found by their exact coordinates, the chain from the tetrahedra, the
// subsegments from the edge list (-e). A segment inside a hole goes with
// the hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra141/tests/meshbuilder.h"
#include "qembrasamples/meshaudit.h"
#include "qembrasamples/plcsamples.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

using namespace ::qembra_samples;

// The segment, parallel to x: every point on it has exactly its y and z.
const std::array<double, 3> kLooseA = {0.25, 0.5, 0.2};
const std::array<double, 3> kLooseB = {0.75, 0.5, 0.2};

// The unit cube with the segment inside as a facet of two points; with
// `crossed`, four free points around its middle, so that the Delaunay
// tetrahedralization has no edge between its ends and recovery must split
// it.
plcsample loosesample(bool crossed) {
  plcsample s = cubesample();
  s.name = crossed ? "loosecrossed" : "loose";
  const int a = (int)s.plc.points.size() + s.plc.firstnumber;
  s.plc.points.push_back(kLooseA);
  s.plc.points.push_back(kLooseB);
  if (crossed) {
    for (const auto& p : std::vector<std::array<double, 3>>{
             {0.5, 0.5, 0.25}, {0.5, 0.5, 0.15}, {0.5, 0.55, 0.2}, {0.5, 0.45, 0.2}}) {
      s.plc.points.push_back(p);
    }
  }
  plcfacet f;
  f.polygons.push_back({a, a + 1});
  s.plc.facets.push_back(f);
  if (!s.plc.markers.empty()) s.plc.markers.push_back(7);
  return s;
}

struct looserow {
  const char* name;
  bool crossed;
  const char* switches;  // the run adds "e" for the edge list
  double volume;         // the -a bound
};
void PrintTo(const looserow& r, std::ostream* os) { *os << r.name; }

const looserow looserows[] = {
    {"Plain", false, "pQ", 0.0},
    {"Volume", false, "pa0.01Q", 0.01},
    {"QualityVolume", false, "pq1.414a0.01Q", 0.01},
    {"CavitySplitsVolume", false, "pqXa0.01Q", 0.01},
    {"SmallVolume", false, "pq1.414a0.001Q", 0.001},
    {"NoBoundarySplitsVolume", false, "pqYa0.01Q", 0.0},
    {"CrossedPlain", true, "pQ", 0.0},
    {"CrossedVolume", true, "pa0.01Q", 0.01},
    {"CrossedQualityVolume", true, "pq1.414a0.01Q", 0.01},
};

struct looseio {
  qembraio io;
  looseio() { io.initialize(); }
  ~looseio() { io.deinitialize(); }
  looseio(const looseio&) = delete;
  looseio& operator=(const looseio&) = delete;
};

// Writes the sample into `dir`, reads it back as a PLC and meshes it with
// `switches`: the code the run threw (0 when it ended), what it printed
// in `printed`.
int meshsample(const vxtest::TempDir& dir, const plcsample& s, const std::string& switches, looseio& in,
              looseio& out, std::string* printed) {
  const std::string stem = dir.file(s.name);
  if (!writesample(s, stem)) return -1;
  qembrabehavior b;
  std::string sw = switches;
  char* argv[1] = {&sw[0]};
  if (!b.parse_commandline(0, argv)) return -1;
  return thrown(
      [&] {
        if (!in.io.load_plc(stem.c_str(), qembrabehavior::INPUTPOLY)) throw 1;
        tetrahedralize(&b, &in.io, &out.io, nullptr);
      },
      printed);
}

// What keeps the segment from being the chain of edges the mesh and its
// edge list hold ("" when nothing): its ends among the points, each piece
// between points on it a mesh edge and a subsegment, nothing else on it
// a subsegment.
std::string chainfaults(const qembraio& out) {
  std::string bad;
  const int first = out.firstnumber;
  std::vector<std::pair<double, int>> on;  // x, number
  for (int i = 0; i < out.numberofpoints; i++) {
    const double* p = out.pointlist + 3 * i;
    if (p[1] == kLooseA[1] && p[2] == kLooseA[2] && p[0] >= kLooseA[0] && p[0] <= kLooseB[0]) {
      on.push_back({p[0], i + first});
    }
  }
  std::sort(on.begin(), on.end());
  if (on.size() < 2 || on.front().first != kLooseA[0] || on.back().first != kLooseB[0]) {
    return "the segment's ends are not points of the mesh\n";
  }
  std::set<std::pair<int, int>> edges;
  for (int t = 0; t < out.numberoftetrahedra; t++) {
    const int* c = out.tetrahedronlist + (size_t)out.numberofcorners * t;
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) edges.insert({std::min(c[i], c[j]), std::max(c[i], c[j])});
    }
  }
  std::map<std::pair<int, int>, int> subsegs;
  for (int e = 0; e < out.numberofedges; e++) {
    const int a = out.edgelist[2 * e], b = out.edgelist[2 * e + 1];
    subsegs[{std::min(a, b), std::max(a, b)}]++;
  }
  std::set<int> onsegment;
  for (const auto& p : on) onsegment.insert(p.second);
  for (size_t i = 0; i + 1 < on.size(); i++) {
    const std::pair<int, int> e = {std::min(on[i].second, on[i + 1].second),
                                   std::max(on[i].second, on[i + 1].second)};
    if (!edges.count(e)) bad += "no edge from x = " + std::to_string(on[i].first) + "\n";
    if (subsegs[e] != 1) bad += "no single subsegment from x = " + std::to_string(on[i].first) + "\n";
    subsegs.erase(e);
  }
  for (const auto& s : subsegs) {
    if (onsegment.count(s.first.first) && onsegment.count(s.first.second)) {
      bad += "a subsegment skips points of the segment\n";
    }
  }
  return bad;
}

// The mesh of the exchange structure for the independent audit.
auditedmesh audited(const qembraio& out) {
  auditedmesh m;
  const int first = out.firstnumber;
  for (int i = 0; i < out.numberofpoints; i++) {
    const double* p = out.pointlist + 3 * i;
    m.points.push_back({p[0], p[1], p[2]});
  }
  for (int t = 0; t < out.numberoftetrahedra; t++) {
    const int* c = out.tetrahedronlist + (size_t)out.numberofcorners * t;
    m.tets.push_back({c[0] - first, c[1] - first, c[2] - first, c[3] - first});
  }
  for (int f = 0; f < out.numberoffaces; f++) {
    const int* c = out.facelist + 3 * f;
    m.faces.push_back({c[0] - first, c[1] - first, c[2] - first});
  }
  return m;
}

class LooseSegment : public ::testing::TestWithParam<looserow> {};

// The segment stays a chain of mesh edges between its ends, each piece a
// subsegment; the mesh fills the cube and meets the volume bound.
TEST_P(LooseSegment, StaysAChainOfEdges) {
  const looserow& row = GetParam();
  const vxtest::TempDir dir("loose141");
  const plcsample s = loosesample(row.crossed);
  looseio in, out;
  std::string printed;
  ASSERT_EQ(meshsample(dir, s, std::string(row.switches) + "e", in, out, &printed), 0) << printed;
  EXPECT_EQ(chainfaults(out.io), "");
  const auditedmesh m = audited(out.io);
  EXPECT_EQ(auditvolume(m, 1.0), "");
  if (row.volume > 0.0) {
    EXPECT_EQ(auditquality(m, 0.0, row.volume), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, LooseSegment, ::testing::ValuesIn(looserows),
                         [](const ::testing::TestParamInfo<looserow>& i) { return std::string(i.param.name); });

// The generator's own boundary check accepts a subsegment on no subface
// whose edge is there, before refinement and after it.
TEST(LooseSegmentCheck, BoundaryCheckAcceptsIt) {
  for (const char* switches : {"pC", "pqa0.01C"}) {
    const vxtest::TempDir dir("loose141");
    const plcsample s = loosesample(true);
    looseio in, out;
    std::string printed;
    const int code = meshsample(dir, s, switches, in, out, &printed);
    ASSERT_EQ(code, 0) << printed;
    EXPECT_NE(printed.find(kConnected), std::string::npos) << switches << "\n" << printed;
    EXPECT_EQ(printed.find("Wrong subsegment-subface connection"), std::string::npos) << switches;
  }
}

// A segment inside a hole goes with the hole's tetrahedra: the run ends
// normally, the mesh fills the holed box, and neither the subsegment nor
// its points are written.
TEST(LooseSegmentCheck, InsideAHoleItGoesWithTheHole) {
  for (const char* switches : {"pQe", "pa0.1Qe", "pq1.414a0.1Qe"}) {
    const vxtest::TempDir dir("loose141");
    const plcsample s = holedboxsegment();
    looseio in, out;
    std::string printed;
    const int code = meshsample(dir, s, switches, in, out, &printed);
    ASSERT_EQ(code, 0) << switches << "\n" << printed;
    for (int i = 0; i < out.io.numberofpoints; i++) {
      const double* p = out.io.pointlist + 3 * i;
      EXPECT_FALSE(p[1] == 1.5 && p[2] == 1.5 && p[0] > 1.0 && p[0] < 2.0) << switches << " point " << i;
    }
    EXPECT_EQ(auditvolume(audited(out.io), 26.0), "") << switches;
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
