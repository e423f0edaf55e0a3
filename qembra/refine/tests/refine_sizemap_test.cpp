// The size map of -m: sizes that are linear in the coordinates come back
// exactly from barycentric interpolation, wherever a point lies in the
// background mesh; a point outside keeps its sizes. The copied background
// mesh is bonded like its original and refuses sizes that are not
// positive; whole runs take their sizes from the input or from a
// background mesh read from files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"
#include "qembrasamples/meshaudit.h"
#include "qembra/tests/meshbuilder.h"
#include "qembra/tests/plcsamples_fill.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::point point;
typedef qembramesh::triface triface;
typedef qembramesh::face face;

double linear(const double* p) { return 1.0 + p[0] + 2.0 * p[1] + 4.0 * p[2]; }

// Every point of the structure gets one size, f of its coordinates.
std::function<void(qembraio&)> sizes(const std::function<double(const double*)>& f) {
  return [f](qembraio& in) {
    in.numberofpointmtrs = 1;
    in.pointmtrlist = new double[in.numberofpoints];
    for (int i = 0; i < in.numberofpoints; i++) in.pointmtrlist[i] = f(in.pointlist + 3 * i);
  };
}

// The five-tetrahedron cube scaled by `scale`, sized by `linear`.
meshinput sizedcube(const std::string& switches, double scale) {
  meshinput d = cube5();
  for (auto& p : d.points) {
    for (double& x : p) x *= scale;
  }
  d.switches = switches;
  d.prepare = sizes(linear);
  return d;
}

// A mesh with the sized cube as its background mesh.
struct withbackground {
  builtmesh bg;
  builtmesh bm;
  withbackground(const meshinput& mesh, double scale)
      : bg((exactinit(), sizedcube(mesh.switches, scale))), bm(mesh) {
    bm.m.bgm = &bg.m;
  }
  point newpoint(const std::array<double, 3>& at) {
    point p;
    bm.m.makepoint(&p);
    for (int j = 0; j < 3; j++) p[j] = at[j];
    return p;
  }
};

double nosize(const double*) { return 0.0; }

// The cube with a size slot at every point, all sizes 0.
meshinput plaincube(const std::string& switches) {
  meshinput d = cube5();
  d.switches = switches;
  d.prepare = sizes(nosize);
  return d;
}

struct p1case {
  const char* name;
  const char* switches;
  std::array<double, 3> at;
  bool located;
};
void PrintTo(const p1case& c, std::ostream* os) { *os << c.name; }

const p1case p1cases[] = {
    {"inside", "rmV", {0.3, 0.4, 0.6}, true},
    {"on_hull_face", "rmV", {0.25, 0.6, 0.0}, true},
    {"on_inner_face", "rmV", {0.5, 0.25, 0.25}, true},
    {"on_edge", "rmV", {0.3, 0.0, 0.0}, true},
    {"at_vertex", "rmV", {1.0, 1.0, 1.0}, true},
    {"outside", "rmV", {2.0, 0.5, 0.5}, false},
    {"inside_no_hint_word", "mV", {0.3, 0.4, 0.6}, true},
    {"outside_no_hint_word", "mV", {2.0, 0.5, 0.5}, false},
    {"outside_not_verbose", "rm", {2.0, 0.5, 0.5}, false},
};

class SizeMapPoint : public ::testing::TestWithParam<p1case> {};

TEST_P(SizeMapPoint, BarycentricSizesOrKeptOutside) {
  const p1case& c = GetParam();
  withbackground w(plaincube(c.switches), 1.0);
  qembramesh& m = w.bm.m;
  const point p = w.newpoint(c.at);
  p[m.pointmtrindex] = 42.0;
  triface start;
  long global = 0;
  std::string out;
  bool located = false;
  ASSERT_EQ(thrown([&] { located = m.p1interpolatebgm(p, &start, &global); }, &out), 0);
  EXPECT_EQ(located, c.located);
  const double want = c.located ? linear(p) : 42.0;
  EXPECT_NEAR(p[m.pointmtrindex], want, 1e-12);
  EXPECT_EQ(global, c.located ? 0 : 1);
  const bool verbose = std::string(c.switches).find('V') != std::string::npos;
  EXPECT_EQ(out.find("Warning:  Global point location.\n") != std::string::npos,
            !c.located && verbose);
  if (!c.located) {
    EXPECT_EQ(start.tet, nullptr);
  } else {
    // The handle is at a background tetrahedron having p in it or on it.
    ASSERT_NE(start.tet, nullptr);
    for (int loc = 0; loc < 4; loc++) {
      triface f = {start.tet, loc, 0};
      EXPECT_LE(orient3d(qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f), p), 0.0);
    }
  }
  if (m.hasbgmlink()) {
    EXPECT_EQ(qembramesh::decodeptr(m.point2bgmtet(p)), c.located ? start.tet : nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Refine, SizeMapPoint, ::testing::ValuesIn(p1cases));

struct newsizecase {
  const char* name;
  const char* switches;
  bool segment;  // e2 given
  double want;   // at (0.25, 0, 0) with the ends' sizes 0.1 and 0.5
};
void PrintTo(const newsizecase& c, std::ostream* os) { *os << c.name; }

const newsizecase newsizecases[] = {
    {"background", "rqm", true, 1.25},
    {"background_without_segment", "rqm", false, 1.25},
    {"along_segment", "rq", true, 0.2},
    {"no_segment_stays_zero", "rq", false, 0.0},
};

class SizeMapNewPoint : public ::testing::TestWithParam<newsizecase> {};

TEST_P(SizeMapNewPoint, SizeFromBackgroundOrAlongTheSegment) {
  const newsizecase& c = GetParam();
  withbackground w(plaincube(c.switches), 1.0);
  qembramesh& m = w.bm.m;
  if (!w.bm.b.sizemap) m.bgm = nullptr;
  const point e1 = w.bm.pts[0], e2 = w.bm.pts[1];  // (0,0,0), (1,0,0)
  e1[m.pointmtrindex] = 0.1;
  e2[m.pointmtrindex] = 0.5;
  const point p = w.newpoint({0.25, 0.0, 0.0});
  m.setnewpointsize(p, e1, c.segment ? e2 : nullptr);
  EXPECT_NEAR(p[m.pointmtrindex], c.want, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Refine, SizeMapNewPoint, ::testing::ValuesIn(newsizecases));

struct mapcase {
  const char* name;
  const char* switches;
  double scale;  // of the background cube; the mesh spans [0, 3]^3
  bool sized;    // the mesh's input gives sizes (all 0)
};
void PrintTo(const mapcase& c, std::ostream* os) { *os << c.name; }

const mapcase mapcases[] = {
    {"covered", "rmV", 3.0, true},
    {"covered_no_hint_word", "mV", 3.0, true},
    {"partly_outside", "rmV", 2.0, true},
    // Without sizes in the input the points have a size slot only in some
    // versions; where they have none, the interpolation writes nothing.
    {"no_sizes_given", "rmV", 3.0, false},
};

class SizeMapMesh : public ::testing::TestWithParam<mapcase> {};

TEST_P(SizeMapMesh, EveryPointInterpolatedOrKept) {
  const mapcase& c = GetParam();
  meshinput d = lattice(4);
  d.switches = c.switches;
  if (c.sized) d.prepare = sizes(nosize);
  withbackground w(d, c.scale);
  qembramesh& m = w.bm.m;
  const bool slot = c.sized || !version::kSizeSlotOnlyWithCallback;
  EXPECT_EQ(m.metriccount, slot ? 1 : 0);
  std::vector<double*> links;
  for (point p : w.bm.pts) links.push_back(m.point2tet(p));
  std::string out;
  ASSERT_EQ(thrown([&] { m.interpolatesizemap(); }, &out), 0) << out;
  EXPECT_NE(out.find("  Interpolating size map.\n"), std::string::npos);
  bool anyoutside = false;
  for (size_t i = 0; i < w.bm.pts.size(); i++) {
    const point p = w.bm.pts[i];
    const bool inside = p[0] <= c.scale && p[1] <= c.scale && p[2] <= c.scale;
    anyoutside |= !inside;
    EXPECT_NEAR(m.pointsize(p), inside && slot ? linear(p) : 0.0, 1e-12)
        << p[0] << " " << p[1] << " " << p[2];
    EXPECT_EQ(m.point2tet(p), links[i]);  // the words after the sizes kept
  }
  EXPECT_EQ(out.find("Warning:  Global point location.\n") != std::string::npos, anyoutside);
  EXPECT_EQ(validate(m), "");  // no mark left behind
}

INSTANTIATE_TEST_SUITE_P(Refine, SizeMapMesh, ::testing::ValuesIn(mapcases));

// The copy of a sized mesh, laid out as the run lays it out.
struct copiedmesh {
  builtmesh bm;
  qembramesh bg;
  explicit copiedmesh(const meshinput& d) : bm((exactinit(), d)) {
    bg.behavior = &bm.b;
    bg.input = &bm.in;
    bg.initializepools();
    bm.m.bgm = &bg;
  }
};

TEST(RefineBackground, CopyBondedLikeItsOriginalWithLinkedHull) {
  meshinput d = sizedcube("rmQ", 1.0);
  d.firstnumber = 1;
  copiedmesh c(d);
  c.bm.m.duplicatebgmesh();
  qembramesh& bg = c.bg;
  EXPECT_EQ(bg.pointpool->livecount, 8);
  EXPECT_EQ(bg.tetpool->livecount, 5);
  ASSERT_NE(bg.subfacepool, nullptr);
  EXPECT_EQ(bg.subfacepool->livecount, 12);
  bg.checksubfaces = 1;
  EXPECT_EQ(validate(bg), "");
  // Every hull subface meets a hull subface at each edge.
  bg.subfacepool->traversalinit();
  while (qembramesh::shellface sh = bg.shellfacetraverse(bg.subfacepool)) {
    for (int v = 0; v < 6; v += 2) {
      face s = {sh, v}, n;
      qembramesh::sneighbor(s, n);
      ASSERT_NE(n.sh, bg.dummysh);
      EXPECT_NE(n.sh, sh);
      std::set<point> ends = {qembramesh::sorg(s), qembramesh::sdest(s)};
      EXPECT_EQ(ends, (std::set<point>{qembramesh::sorg(n), qembramesh::sdest(n)}));
    }
  }
  // Sizes copied; every point linked to a copied tetrahedron at its copy.
  for (point p : c.bm.pts) {
    triface t;
    t.tet = qembramesh::decodeptr(c.bm.m.point2bgmtet(p));
    ASSERT_NE(t.tet, nullptr);
    bool corner = false;
    for (int i = 0; i < 4; i++) {
      point q = qembramesh::tetcorner(t.tet, i);
      if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) {
        corner = true;
        EXPECT_EQ(q[bg.pointmtrindex], linear(p));
      }
    }
    EXPECT_TRUE(corner);
  }
}

struct refusedcase {
  const char* name;
  int point;  // the first point (from 1) whose size is not positive
  double size;
  const char* printed;
};
void PrintTo(const refusedcase& c, std::ostream* os) { *os << c.name; }

const refusedcase refusedcases[] = {
    {"zero_first", 1, 0.0, "Error:  Point 1 has non-positive size 0 (-m option).\n"},
    {"negative_third", 3, -0.5, "Error:  Point 3 has non-positive size -0.5 (-m option).\n"},
};

class RefineBackgroundSizes : public ::testing::TestWithParam<refusedcase> {};

TEST_P(RefineBackgroundSizes, NonPositiveSizeIsAnInputError) {
  const refusedcase& c = GetParam();
  meshinput d = sizedcube("rmQ", 1.0);
  d.firstnumber = 1;
  d.prepare = [&c](qembraio& in) {
    sizes(linear)(in);
    in.pointmtrlist[c.point - 1] = c.size;
  };
  copiedmesh m(d);
  std::string out;
  EXPECT_EQ(thrown([&] { m.bm.m.duplicatebgmesh(); }, &out), 1);
  EXPECT_EQ(out, c.printed);
}

INSTANTIATE_TEST_SUITE_P(Refine, RefineBackgroundSizes, ::testing::ValuesIn(refusedcases));

double zsize(const double* p) { return 0.1 + 0.3 * p[2]; }

std::string testdata(const std::string& name) {
  return vxtest::path("QEMBRA_REFINE_TESTDATA") + "/" + name;
}

// Where a run's mesh and sizes come from.
enum source {
  SIZEDCUBE,     // the cube PLC, sizes 0.1 at z = 0 to 0.4 at z = 1
  UNSIZEDCUBE,   // the cube PLC without sizes
  BACKGROUND,    // the cube PLC, sizes from cube.b.node, .ele and .mtr
  SIZEDMESH,     // the reader's five-tetrahedron cube with its .mtr (-r)
};

struct runcase {
  const char* name;
  const char* switches;
  source from;
  int code;
  std::vector<std::string> printed;
};
void PrintTo(const runcase& c, std::ostream* os) { *os << c.name; }

const runcase runcases[] = {
    {"copied", "pmVCC", SIZEDCUBE, 0,
     {"Duplicating background mesh.\n", "  Interpolating size map.\n", kConsistent, kConnected}},
    {"copied_point_set", "mV", SIZEDCUBE, 0,
     {"Duplicating background mesh.\n", "  Interpolating size map.\n"}},
    {"copied_rebuilt", "rmVCC", SIZEDMESH, 0,
     {"Duplicating background mesh.\n", "  Interpolating size map.\n", kConsistent, kConnected}},
    {"read", "pmVCC", BACKGROUND, 0, {"  Interpolating size map.\n", kConsistent, kConnected}},
    // No sizes anywhere: where every point still has a size slot, the run
    // is refused before it starts, naming what is missing; where it has
    // none, nothing is copied and the run refines by the quality bound alone.
    {"no_sizes", "pq1.414ms0CC", UNSIZEDCUBE, version::kSizeSlotOnlyWithCallback ? 0 : 1,
     version::kSizeSlotOnlyWithCallback
         ? std::vector<std::string>{"Duplicating background mesh.\n", kConsistent, kConnected}
         : std::vector<std::string>{"Error:  The -m switch takes the sizes at the points from the input's "
                                    ".mtr file, and none was read.\n"}},
};

class RefineSizeMapRun : public ::testing::TestWithParam<runcase> {};

bool readmesh(qembraio& io, const std::string& stem, std::string* out) {
  bool read = false;
  thrown([&] { read = io.load_tetmesh(stem.c_str()); }, out);
  return read;
}

TEST_P(RefineSizeMapRun, SizesFromTheInputOrABackgroundMesh) {
  const runcase& c = GetParam();
  vxtest::TempDir dir("sizemap");
  qembraio in, bgin;
  in.initialize();
  bgin.initialize();
  std::string out;
  if (c.from == SIZEDMESH) {
    ASSERT_TRUE(readmesh(in, vxtest::path("QEMBRA_IO_TESTDATA") + "/cube5", &out)) << out;
  } else {
    fillsample(in, cubesample());
  }
  if (c.from == SIZEDCUBE) sizes(zsize)(in);
  if (c.from == BACKGROUND) { ASSERT_TRUE(readmesh(bgin, testdata("cube.b"), &out)) << out; }
  const int code = wholerun(c.switches, &in, dir.file("cube.1"), nullptr, &out, nullptr,
                            c.from == BACKGROUND ? &bgin : nullptr);
  in.deinitialize();
  bgin.deinitialize();
  EXPECT_EQ(code, c.code) << out;
  for (const std::string& line : c.printed) EXPECT_NE(out.find(line), std::string::npos) << line;
  if (c.from == BACKGROUND) { EXPECT_EQ(out.find("Duplicating background mesh."), std::string::npos); }
  EXPECT_EQ(out.find("Warning:  Global point location."), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Refine, RefineSizeMapRun, ::testing::ValuesIn(runcases));

// Mean length of the mesh's edges whose midpoints lie at heights in
// [lo, hi]; 0 when there is none.
double meanedge(const auditedmesh& m, double lo, double hi) {
  std::set<std::pair<int, int>> edges;
  for (const auto& t : m.tets) {
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) edges.insert(std::minmax(t[i], t[j]));
    }
  }
  double sum = 0.0;
  int n = 0;
  for (const auto& e : edges) {
    const auto& a = m.points[(size_t)e.first];
    const auto& b = m.points[(size_t)e.second];
    const double z = 0.5 * (a[2] + b[2]);
    if (z < lo || z > hi) continue;
    sum += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
    n++;
  }
  return n > 0 ? sum / n : 0.0;
}

struct graded {
  const char* name;
  source from;
};
void PrintTo(const graded& c, std::ostream* os) { *os << c.name; }

const graded gradedcases[] = {{"input_sizes", SIZEDCUBE}, {"background_mesh", BACKGROUND}};

class RefineSizeMapQuality : public ::testing::TestWithParam<graded> {};

TEST_P(RefineSizeMapQuality, EdgesShortWhereTheSizesAreSmall) {
  const graded& c = GetParam();
  vxtest::TempDir dir("sizemap");
  qembraio in, bgin;
  in.initialize();
  bgin.initialize();
  fillsample(in, cubesample());
  std::string out;
  if (c.from == SIZEDCUBE) sizes(zsize)(in);
  if (c.from == BACKGROUND) { ASSERT_TRUE(readmesh(bgin, testdata("cube.b"), &out)) << out; }
  const int code = wholerun("pq1.414ms0CC", &in, dir.file("cube.1"), nullptr, &out, nullptr,
                            c.from == BACKGROUND ? &bgin : nullptr);
  in.deinitialize();
  bgin.deinitialize();
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find(kConsistent), std::string::npos) << out;
  EXPECT_NE(out.find(kConnected), std::string::npos) << out;
  auditedmesh m;
  ASSERT_EQ(readaudited(dir.file("cube.1"), m), "");
  EXPECT_EQ(auditvolume(m, 1.0), "");
  EXPECT_EQ(auditboundary(m, cubesample()), "");
  const double low = meanedge(m, 0.0, 0.25), high = meanedge(m, 0.75, 1.0);
  ASSERT_GT(low, 0.0);
  ASSERT_GT(high, 0.0);
  EXPECT_LT(low, high);
}

INSTANTIATE_TEST_SUITE_P(Refine, RefineSizeMapQuality, ::testing::ValuesIn(gradedcases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
