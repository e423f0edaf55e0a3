// Holes and regions on builder meshes: a lattice of cubes (a Delaunay mesh
// of a box) with subfaces on its hull, around an inner cube or on walls
// between slabs. Each carving is checked against the mesh checks (bonds,
// rings, hull-face count), an exact volume and the region of every
// tetrahedron read from its position.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;
typedef std::array<double, 3> xyz;

// The faces of the data's tetrahedra lying in the plane coordinate[axis] =
// v, with the other two coordinates in [lo, hi]; each once.
std::vector<std::array<int, 3>> planefaces(const meshinput& d, int axis, double v, double lo,
                                           double hi) {
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  std::set<std::array<int, 3>> seen;
  std::vector<std::array<int, 3>> out;
  for (const auto& t : d.tets) {
    for (const auto& f : fc) {
      std::array<int, 3> tri = {t[f[0]], t[f[1]], t[f[2]]};
      bool in = true;
      for (int c : tri) {
        const xyz& p = d.points[(size_t)c];
        for (int a = 0; a < 3; a++) {
          if (a == axis ? p[a] != v : (p[a] < lo || p[a] > hi)) in = false;
        }
      }
      std::array<int, 3> key = tri;
      std::sort(key.begin(), key.end());
      if (in && seen.insert(key).second) out.push_back(tri);
    }
  }
  return out;
}

// The surface of the cube [lo, hi]^3.
std::vector<std::array<int, 3>> cubesurface(const meshinput& d, double lo, double hi) {
  std::vector<std::array<int, 3>> out;
  for (int axis = 0; axis < 3; axis++) {
    for (double v : {lo, hi}) {
      std::vector<std::array<int, 3>> f = planefaces(d, axis, v, lo, hi);
      out.insert(out.end(), f.begin(), f.end());
    }
  }
  return out;
}

int pointat(int n, int i, int j, int k) { return i + n * (j + n * k); }

void append(std::vector<std::array<int, 3>>& to, const std::vector<std::array<int, 3>>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// n x n x n lattice points: the hull subfaces when asked, those of the inner
// cube [1, 2]^3 when asked, then `extra`.
meshinput lattice(int n, bool hull, bool inner, const std::string& switches) {
  meshinput d = testing_mesh::lattice(n);
  if (hull) append(d.triangles, cubesurface(d, 0, n - 1));
  if (inner) append(d.triangles, cubesurface(d, 1, 2));
  d.switches = switches;
  return d;
}

void setlist(double*& list, int& count, const std::vector<double>& values, int stride) {
  count = (int)values.size() / stride;
  list = new double[values.size() > 0 ? values.size() : 1];
  std::copy(values.begin(), values.end(), list);
}

std::string carve(builtmesh& bm) {
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0);
  return out;
}

long marked(Q& m) {
  long k = 0;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) k += Q::infected(Q::triface{t, 0, 0}) ? 1 : 0;
  return k;
}

// ------------------------------------------------------------------ holes

struct carvecase {
  const char* name;
  bool hull, inner;
  std::vector<double> holes;
  const char* switches;
  long tets, hullfaces, subfaces;
  const char* printed;
};
void PrintTo(const carvecase& c, std::ostream* os) { *os << c.name; }

const char* const kRemoving = "Removing unwanted tetrahedra.\n";

// The lattice of 4 x 4 x 4 points: 27 unit cells of 6 tetrahedra, 108 hull
// faces; the inner cube is one cell with 12 faces.
const carvecase carvecases[] = {
    {"closed_hull", true, false, {}, "p", 162, 108, 108, kRemoving},
    {"inner_surface_only", false, true, {}, "p", 6, 12, 12, kRemoving},
    {"hole_in_shell", true, true, {1.5, 1.5, 1.5}, "pV", 156, 120, 120,
     "Removing unwanted tetrahedra.\n"
     "  Marking holes for elimination.\n"
     "  Marking concavities for elimination.\n"
     "  Marking neighbors of marked tetrahedra.\n"
     "  Deleting marked tetrahedra.\n"},
    {"two_holes_in_one_tetrahedron", true, true, {1.4, 1.5, 1.6, 1.4, 1.5, 1.6}, "p", 156, 120, 120,
     kRemoving},
    {"hole_outside_the_box", true, true, {5, 1.5, 1.5, 1.5, -0.5, 1.5}, "p", 162, 108, 120, kRemoving},
    // Outside the domain the hole point lies in removed space already.
    {"hole_outside_the_domain", false, true, {0.5, 0.5, 0.5, 1.5, 0.5, 2.5}, "p", 6, 12, 12, kRemoving},
    {"quiet", true, true, {1.5, 1.5, 1.5}, "pQ", 156, 120, 120, ""},
};

class RegionsCarve : public ::testing::TestWithParam<carvecase> {};

TEST_P(RegionsCarve, RemovesTheOutsideAndTheHoles) {
  const carvecase& c = GetParam();
  meshinput d = lattice(4, c.hull, c.inner, c.switches);
  const std::vector<double> holes = c.holes;
  d.prepare = [holes](qembraio& in) { setlist(in.holelist, in.numberofholes, holes, 3); };
  builtmesh bm(d);
  for (Q::shellface s : bm.subfaces) bm.m.setshellmark(s, 0);
  EXPECT_EQ(carve(bm), c.printed);
  Q& m = bm.m;
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(m.tetpool->livecount, c.tets);
  EXPECT_EQ(exactvolume6(m), mpq_class(c.tets));  // each lattice tetrahedron is 1/6
  EXPECT_EQ(m.hullfacecount, c.hullfaces);
  EXPECT_EQ(m.subfacepool->livecount, c.subfaces);
  EXPECT_EQ(marked(m), 0);
  // Every subface left bounds the domain or separates kept space; those on
  // the boundary now carry a marker.
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    Q::triface a, b;
    Q::stpivot(Q::face{s, 0}, a);
    Q::stpivot(Q::face{s, 1}, b);
    ASSERT_FALSE(a.tet == m.dummytet && b.tet == m.dummytet);
    if (a.tet == m.dummytet || b.tet == m.dummytet) {
      EXPECT_EQ(m.shellmark(s), 1);
    }
  }
  // A walk from the outer space still starts in a live tetrahedron and
  // finds a kept one.
  m.tetpool->traversalinit();
  Q::tetrahedron kept = m.tetrahedrontraverse();
  ASSERT_NE(kept, nullptr);
  xyz mid = {0, 0, 0};
  for (int i = 4; i < 8; i++)
    for (int a = 0; a < 3; a++) mid[a] += kept[i][a] / 4;
  Q::triface t;
  t.tet = m.dummytet;
  EXPECT_EQ(m.locate(mid.data(), &t), Q::INTETRAHEDRON);
  EXPECT_EQ(t.tet, kept);
}

INSTANTIATE_TEST_SUITE_P(RegionsLattice, RegionsCarve, ::testing::ValuesIn(carvecases),
                         [](const ::testing::TestParamInfo<carvecase>& i) {
                           return std::string(i.param.name);
                         });

// ------------------------------------------------------------- open faces

struct opencase {
  const char* name;
  int dimension;
  bool fin;        // the fin at the inner cube's edge, with two segments
  long subfaces;   // left after the carving
  long subsegs;
};
void PrintTo(const opencase& c, std::ostream* os) { *os << c.name; }

// Beside the inner cube, without hull subfaces: a square in x = 1 off the
// cube (two subfaces), or a fin on the cube's edge (1,1,1)-(2,1,1) going
// down in y = 1, with a segment on that edge and one on the fin's own edge
// (1,1,0)-(1,1,1).
meshinput openfaces(const opencase& c) {
  meshinput d = lattice(4, false, true, "p");
  const int n = 4;
  if (c.fin) {
    d.triangles.push_back({pointat(n, 1, 1, 0), pointat(n, 1, 1, 1), pointat(n, 2, 1, 1)});
    d.segments = {{pointat(n, 1, 1, 1), pointat(n, 2, 1, 1)},
                  {pointat(n, 1, 1, 0), pointat(n, 1, 1, 1)}};
  } else {
    std::vector<std::array<int, 3>> square = planefaces(d, 0, 1, 0, 1);
    append(d.triangles, square);
  }
  const int dim = c.dimension;
  d.prepare = [dim](qembraio& in) { in.mesh_dim = dim; };
  return d;
}

const opencase opencases[] = {
    {"square", 3, false, 12, 0},
    {"square_planar_input_keeps_it", 2, false, 14, 0},
    {"fin_on_a_segment", 3, true, 12, 1},
};

class RegionsOpenFace : public ::testing::TestWithParam<opencase> {};

// The warning comes once per call, naming the corners of the first open
// subface met; the open subfaces leave their rings and lone segments go.
TEST_P(RegionsOpenFace, IsReportedOnceAndRemoved) {
  const opencase& c = GetParam();
  builtmesh bm(openfaces(c));
  const size_t cube = 12;
  std::set<std::string> named;
  for (size_t i = cube; i < bm.data.triangles.size(); i++) {
    const auto& t = bm.data.triangles[i];
    named.insert("Warning:  Detecting an open face (" + std::to_string(t[0]) + ", " +
                 std::to_string(t[1]) + ", " + std::to_string(t[2]) + ").\n");
  }
  const std::string out = carve(bm);
  ASSERT_EQ(out.rfind(kRemoving, 0), 0u) << out;
  EXPECT_EQ(named.count(out.substr(std::string(kRemoving).size())), 1u) << out;
  Q& m = bm.m;
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(m.tetpool->livecount, 6);
  EXPECT_EQ(m.subfacepool->livecount, c.subfaces);
  EXPECT_EQ(m.subsegpool->livecount, c.subsegs);
  if (c.dimension < 3) {
    for (size_t i = cube; i < bm.subfaces.size(); i++) {
      Q::triface a, b;
      Q::stpivot(Q::face{bm.subfaces[i], 0}, a);
      Q::stpivot(Q::face{bm.subfaces[i], 1}, b);
      EXPECT_EQ(a.tet, m.dummytet);
      EXPECT_EQ(b.tet, m.dummytet);
    }
  }
  if (c.fin) {
    // The cube edge's subsegment stays with the two cube subfaces at it.
    Q::shellface seg = bm.subsegs[0][0];
    Q::face sub = Q::shellword(seg, 0);
    ASSERT_NE(sub.sh, m.dummysh);
    Q::face next, back;
    Q::spivot(sub, next);
    Q::spivot(next, back);
    EXPECT_NE(next.sh, sub.sh);
    EXPECT_EQ(back.sh, sub.sh);
  }
  builtmesh again(openfaces(c));
  again.b.quiet = 1;
  EXPECT_EQ(carve(again), "");
}

INSTANTIATE_TEST_SUITE_P(RegionsLattice, RegionsOpenFace, ::testing::ValuesIn(opencases),
                         [](const ::testing::TestParamInfo<opencase>& i) {
                           return std::string(i.param.name);
                         });

// Points on the surface keep their type when all their tetrahedra go;
// volume points become unused and are counted.
TEST(RegionsCarvePoints, OnlyVolumePointsBecomeUnused) {
  builtmesh bm(lattice(4, false, true, "pQ"));
  Q& m = bm.m;
  for (Q::point p : bm.pts) m.setpointtype(p, Q::VOLUME_VERTEX);
  m.setpointtype(bm.pts[(size_t)pointat(4, 0, 0, 0)], Q::FACET_VERTEX);
  m.setpointtype(bm.pts[(size_t)pointat(4, 0, 0, 1)], Q::SEGMENT_CORNER);
  m.setpointtype(bm.pts[(size_t)pointat(4, 0, 1, 0)], Q::FACET_STEINER);
  m.setpointtype(bm.pts[(size_t)pointat(4, 3, 3, 3)], Q::VOLUME_STEINER);
  const long before = m.unusedcount;
  carve(bm);
  EXPECT_EQ(m.pointtype(bm.pts[(size_t)pointat(4, 0, 0, 0)]), Q::FACET_VERTEX);
  EXPECT_EQ(m.pointtype(bm.pts[(size_t)pointat(4, 0, 0, 1)]), Q::SEGMENT_CORNER);
  EXPECT_EQ(m.pointtype(bm.pts[(size_t)pointat(4, 0, 1, 0)]), Q::FACET_STEINER);
  EXPECT_EQ(m.pointtype(bm.pts[(size_t)pointat(4, 3, 3, 3)]), Q::UNUSED_POINT);
  EXPECT_EQ(m.pointtype(bm.pts[(size_t)pointat(4, 3, 0, 0)]), Q::UNUSED_POINT);
  EXPECT_EQ(m.pointtype(bm.pts[(size_t)pointat(4, 1, 1, 1)]), Q::VOLUME_VERTEX);
  EXPECT_EQ(m.pointtype(bm.pts[(size_t)pointat(4, 2, 2, 2)]), Q::VOLUME_VERTEX);
  // 64 points, 8 kept by the inner cube, 3 on the surface.
  EXPECT_EQ(m.unusedcount - before, 53);
}

// ---------------------------------------------------------------- regions

// A lattice of 5 x 5 x 5 points with hull subfaces and walls at x = 1, 2,
// 3: four slabs of 16 cells, the first in pool order being slab 0.
meshinput slabs(const std::string& switches) {
  meshinput d = lattice(5, true, false, switches);
  for (double x : {1.0, 2.0, 3.0}) append(d.triangles, planefaces(d, 0, x, 0, 4));
  return d;
}

const double kGone = -99;  // a removed slab
const double kNoBound = -1;

struct regioncase {
  const char* name;
  const char* switches;
  std::vector<double> regions;  // x, y, z, attribute, volume bound each
  std::vector<double> holes;
  std::vector<double> attribute;  // by slab (checked with -A)
  std::vector<double> volume;     // by slab (checked with -a)
  const char* printed;            // a part of the output
};
void PrintTo(const regioncase& c, std::ostream* os) { *os << c.name; }

const regioncase regioncases[] = {
    {"attributes", "pA", {0.5, 2, 2, 1, 0.5, 2.5, 2, 2, 3, 0.25}, {}, {1, 0, 3, 0}, {},
     "Removing unwanted tetrahedra.\nSpreading regional attributes.\n"},
    {"numbered_past_the_user_numbers", "pAAV", {0.5, 2, 2, 1, 0, 2.5, 2, 2, 3, 0}, {}, {1, 2, 3, 4},
     {}, "  Assign region numbers.\n  2 user-specified regions.\n  2 regions are numbered.\n"},
    // 0.5 is region number 0: no user number.
    {"half_is_no_number", "pAA", {0.5, 2, 2, 0.5, 0, 1.5, 2, 2, 1, 0, 3.5, 2, 2, 3, 0}, {},
     {2, 1, 4, 3}, {}, "Spreading regional attributes.\n"},
    {"all_numbered", "pAA", {}, {}, {1, 2, 3, 4}, {}, "Removing unwanted tetrahedra.\n"},
    {"later_point_wins", "pAa", {0.5, 1, 1, 1, 0.5, 0.5, 3, 3, 7, 2, 2.5, 2, 2, 3, 0.25}, {},
     {7, 0, 3, 0}, {2, kNoBound, 0.25, kNoBound},
     "Spreading regional attributes and volume constraints.\n"},
    {"volumes_only", "pa", {1.5, 2, 2, 5, 0.125}, {}, {}, {kNoBound, 0.125, kNoBound, kNoBound},
     "Spreading regional volume constraints.\n"},
    // A region point outside the box or in a hole spreads nothing.
    {"points_outside_or_in_a_hole", "pA", {3.5, 1, 1, 9, 0, 9, 2, 2, 8, 0, 0.5, 2, 2, 1, 0},
     {3.5, 2, 2}, {1, 0, 0, kGone}, {}, "Spreading regional attributes.\n"},
};

class RegionsSpread : public ::testing::TestWithParam<regioncase> {};

TEST_P(RegionsSpread, GivesEachSlabItsRegion) {
  const regioncase& c = GetParam();
  meshinput d = slabs(c.switches);
  const std::vector<double> regions = c.regions, holes = c.holes;
  d.prepare = [regions, holes](qembraio& in) {
    if (!regions.empty()) setlist(in.regionlist, in.numberofregions, regions, 5);
    if (!holes.empty()) setlist(in.holelist, in.numberofholes, holes, 3);
  };
  builtmesh bm(d);
  Q& m = bm.m;
  const int attributes = bm.in.numberoftetrahedronattributes;
  const std::string out = carve(bm);
  EXPECT_NE(out.find(c.printed), std::string::npos) << out;
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(marked(m), 0);
  EXPECT_EQ(bm.in.numberoftetrahedronattributes, attributes + (bm.b.regionattributes ? 1 : 0));

  std::vector<long> count(4, 0);
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    const double cx = (t[4][0] + t[5][0] + t[6][0] + t[7][0]) / 4;
    const size_t slab = (size_t)std::floor(cx);
    count[slab]++;
    if (!c.attribute.empty()) {
      EXPECT_EQ(m.elemattribute(t, attributes), c.attribute[slab]) << "slab " << slab;
    }
    if (!c.volume.empty()) {
      EXPECT_EQ(m.volumebound(t), c.volume[slab]) << "slab " << slab;
    }
  }
  for (size_t slab = 0; slab < 4; slab++) {
    const bool gone = !c.attribute.empty() && c.attribute[slab] == kGone;
    EXPECT_EQ(count[slab], gone ? 0 : 96) << "slab " << slab;
  }
}

INSTANTIATE_TEST_SUITE_P(RegionsSlabs, RegionsSpread, ::testing::ValuesIn(regioncases),
                         [](const ::testing::TestParamInfo<regioncase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
