// The user's additional points (-i): each point of a table put into the
// bounded cube, its type, its parent subsegment and the refusals with their
// counts; attributes copied as far as both sides have them; and whole runs
// whose written meshes hold exactly the inserted points.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"
#include "qembrasamples/meshaudit.h"
#include "qembra/tests/meshbuilder.h"
#include "qembra/tests/plcsamples_fill.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::point point;

// The cube of five tetrahedra with its twelve hull triangles as subfaces
// and its twelve edges as segments, as a reconstructed mesh has them.
meshinput boundedcube(const std::string& switches) {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  d.switches = switches;
  return d;
}

// An additional-points structure of the given points and attributes.
struct addpoints {
  qembraio io;
  addpoints(const std::vector<std::array<double, 3>>& pts, int attribs = 0,
            const std::vector<double>& values = {}) {
    io.initialize();
    io.numberofpoints = (int)pts.size();
    io.pointlist = new double[3 * pts.size()];
    for (size_t i = 0; i < pts.size(); i++) {
      for (int j = 0; j < 3; j++) io.pointlist[3 * i + j] = pts[i][j];
    }
    io.numberofpointattributes = attribs;
    if (attribs > 0) {
      io.pointattributelist = new double[values.size()];
      for (size_t i = 0; i < values.size(); i++) io.pointattributelist[i] = values[i];
    }
  }
  ~addpoints() { io.deinitialize(); }
};

point findpoint(qembramesh& m, const std::array<double, 3>& xyz) {
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) {
    if (p[0] == xyz[0] && p[1] == xyz[1] && p[2] == xyz[2]) return p;
  }
  return nullptr;
}

struct pointcase {
  const char* name;
  const char* switches;
  std::array<double, 3> at;
  int type;  // 0: refused
  const char* printed;
};
void PrintTo(const pointcase& c, std::ostream* os) { *os << c.name; }

const char kNone[] = "  0 constrained points have been inserted.";
const char kOne[] = "  1 constrained points have been inserted.";

const pointcase pointcases[] = {
    {"inside", "rV", {0.3, 0.4, 0.6}, 6, kOne},
    {"inside_kept_boundary", "rYV", {0.3, 0.4, 0.6}, 6, kOne},
    {"facet", "rV", {0.25, 0.6, 0.0}, 5, kOne},
    // Both diagonals of the bottom square pass through its centre: the
    // point lies on an edge inside the facet, without a subsegment.
    {"facet_diagonal", "rV", {0.5, 0.5, 0.0}, 5, kOne},
    {"segment", "rV", {0.3, 0.0, 0.0}, 4, kOne},
    {"segment_within_tolerance", "rV", {0.3, 1e-9, 0.0}, 4, kOne},
    {"facet_kept_boundary", "rYV", {0.25, 0.6, 0.0}, 0, kNone},
    {"facet_diagonal_kept_boundary", "rYV", {0.5, 0.5, 0.0}, 0, kNone},
    {"segment_kept_boundary", "rYV", {0.3, 0.0, 0.0}, 0, kNone},
    {"vertex", "rV", {1.0, 1.0, 1.0}, 0, "  1 constrained points already exist."},
    {"outside", "rV", {2.0, 0.5, 0.5}, 0, "  1 constrained points lie outside the mesh."},
};

class ConstrainedPoint : public ::testing::TestWithParam<pointcase> {};

TEST_P(ConstrainedPoint, TypedSplitOrRefusedAndFreed) {
  const pointcase& c = GetParam();
  exactinit();
  builtmesh bm(boundedcube(c.switches));
  qembramesh& m = bm.m;
  addpoints add({c.at});
  const long before = m.pointpool->livecount;
  std::string out;
  ASSERT_EQ(thrown([&] { m.insertconstrainedpoints(&add.io); }, &out), 0) << out;
  EXPECT_NE(out.find("Insert additional points into mesh.\n"), std::string::npos);
  EXPECT_NE(out.find(c.printed), std::string::npos) << out;
  EXPECT_EQ(validate(m), "");
  const point p = findpoint(m, c.at);
  if (c.type == 0) {
    EXPECT_EQ(m.pointpool->livecount, before);
    if (c.at != std::array<double, 3>{1.0, 1.0, 1.0}) EXPECT_EQ(p, nullptr);
    return;
  }
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(m.pointpool->livecount, before + 1);
  EXPECT_EQ(m.pointtype(p), c.type);
  if (c.type == 4) {
    // The parent: a subsegment of the segment from (0,0,0) to (1,0,0),
    // split at p by now.
    qembramesh::face seg;
    seg.sh = qembramesh::decodeptr(m.point2sh(p));
    ASSERT_NE(seg.sh, nullptr);
    for (point e : {qembramesh::sorg(seg), qembramesh::sdest(seg)}) {
      if (e == p) continue;
      EXPECT_EQ(e[1], 0.0);
      EXPECT_EQ(e[2], 0.0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Refine, ConstrainedPoint, ::testing::ValuesIn(pointcases));

struct attributecase {
  const char* name;
  int given;
  std::vector<double> values;
  std::array<double, 2> kept;
};
void PrintTo(const attributecase& c, std::ostream* os) { *os << c.name; }

const attributecase attributecases[] = {
    {"extra_ignored", 3, {7, 8, 9}, {7, 8}},
    {"missing_zero", 1, {7}, {7, 0}},
};

class ConstrainedAttributes : public ::testing::TestWithParam<attributecase> {};

TEST_P(ConstrainedAttributes, CopiedAsFarAsTheMeshHasThem) {
  const attributecase& c = GetParam();
  exactinit();
  meshinput d = boundedcube("rQ");
  d.pointattributes.assign(d.points.size(), {1.0, 2.0});
  builtmesh bm(d);
  addpoints add({{0.3, 0.4, 0.6}}, c.given, c.values);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.insertconstrainedpoints(&add.io); }, &out), 0) << out;
  const point p = findpoint(bm.m, {0.3, 0.4, 0.6});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[3], c.kept[0]);
  EXPECT_EQ(p[4], c.kept[1]);
}

INSTANTIATE_TEST_SUITE_P(Refine, ConstrainedAttributes, ::testing::ValuesIn(attributecases));

// The cube's extra points: inside, on a facet, on a segment, on a vertex,
// outside.
const std::vector<std::array<double, 3>> kCubeExtra = {
    {0.3, 0.4, 0.6}, {0.25, 0.6, 0.0}, {0.3, 0.0, 0.0}, {1.0, 1.0, 1.0}, {2.0, 0.5, 0.5}};
// The holed box's: in the carved hole, then in the volume.
const std::vector<std::array<double, 3>> kHoleExtra = {{1.5, 1.4, 1.3}, {0.5, 2.5, 0.7}};

bool haspoint(const auditedmesh& m, const std::array<double, 3>& xyz) {
  for (const auto& p : m.points) {
    if (p == xyz) return true;
  }
  return false;
}

struct runcase {
  const char* name;
  std::function<plcsample()> make;
  bool rebuilt;  // -r on the sample's mesh written by a plain run
  const char* switches;
  const std::vector<std::array<double, 3>>* extra;
  std::vector<std::string> printed;
  std::vector<bool> written;  // per extra point
};
void PrintTo(const runcase& c, std::ostream* os) { *os << c.name; }

const runcase runcases[] = {
    {"plc",
     cubesample,
     false,
     "piVCC",
     &kCubeExtra,
     {"  1 constrained points already exist.\n",
      "  1 constrained points lie outside the mesh.\n",
      "  3 constrained points have been inserted.\n"},
     {true, true, true, true, false}},
    // A spent Steiner budget does not stop these points; the refinement
    // after them keeps them.
    {"plc_no_budget",
     cubesample,
     false,
     "piS0VCC",
     &kCubeExtra,
     {"  3 constrained points have been inserted.\n"},
     {true, true, true, true, false}},
    {"plc_refined",
     cubesample,
     false,
     "piq1.414s0VCC",
     &kCubeExtra,
     {"  3 constrained points have been inserted.\n"},
     {true, true, true, true, false}},
    {"rebuilt_boundary_kept",
     cubesample,
     true,
     "riYVCC",
     &kCubeExtra,
     {"  1 constrained points already exist.\n",
      "  1 constrained points lie outside the mesh.\n",
      "  1 constrained points have been inserted.\n"},
     {true, false, false, true, false}},
    {"carved_hole",
     holedbox,
     false,
     "piVCC",
     &kHoleExtra,
     {"  1 constrained points lie outside the mesh.\n",
      "  1 constrained points have been inserted.\n"},
     {false, true}},
};

class ConstrainedRun : public ::testing::TestWithParam<runcase> {};

// The run of case c into `stem`; what it printed.
std::string constrainedrun(const runcase& c, const plcsample& s, const vxtest::TempDir& dir,
                           const std::string& stem) {
  qembraio in;
  in.initialize();
  fillsample(in, s);
  std::string out;
  if (c.rebuilt) {
    EXPECT_EQ(wholerun("pQ", &in, dir.file("plain"), nullptr, &out), 0) << out;
    in.deinitialize();
    in.initialize();
    bool read = false;
    thrown([&] { read = in.load_tetmesh(dir.file("plain").c_str()); }, &out);
    EXPECT_TRUE(read) << out;
  }
  addpoints add(*c.extra);
  const int code = wholerun(c.switches, &in, stem, nullptr, &out, &add.io);
  in.deinitialize();
  EXPECT_EQ(code, 0) << out;
  return out;
}

TEST_P(ConstrainedRun, WrittenMeshHoldsTheInsertedPoints) {
  const runcase& c = GetParam();
  vxtest::TempDir dir("constrained");
  const plcsample s = c.make();
  const std::string out = constrainedrun(c, s, dir, dir.file("first"));
  for (const std::string& line : c.printed) EXPECT_NE(out.find(line), std::string::npos) << line;
  EXPECT_NE(out.find(kConsistent), std::string::npos) << out;
  EXPECT_NE(out.find(kConnected), std::string::npos) << out;
  auditedmesh m;
  ASSERT_EQ(readaudited(dir.file("first"), m), "");
  for (size_t i = 0; i < c.extra->size(); i++) {
    EXPECT_EQ(haspoint(m, (*c.extra)[i]), c.written[i]) << "extra point " << i;
  }
  EXPECT_EQ(auditvolume(m, s.volume), "");
  EXPECT_EQ(auditboundary(m, s), "");
  // A second run writes the same bytes.
  constrainedrun(c, s, dir, dir.file("second"));
  for (const char* suffix : {".node", ".ele", ".face"}) {
    EXPECT_EQ(vxtest::read_file(dir.file("first") + suffix),
              vxtest::read_file(dir.file("second") + suffix))
        << suffix;
  }
}

INSTANTIATE_TEST_SUITE_P(Refine, ConstrainedRun, ::testing::ValuesIn(runcases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
