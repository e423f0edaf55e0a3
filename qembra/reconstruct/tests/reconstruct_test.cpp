// The reconstruction of a given mesh on small inputs: counts of what it
// builds, its warnings and errors, the markers it writes back, the rings
// around edges and the periodic groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/regions/tests/regions_fixture.h"
#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::point point;
typedef qembramesh::face face;
typedef qembramesh::triface triface;

// A mesh given in the input structure, reconstructed.
struct recon {
  qembraio in;
  qembrabehavior b;
  qembramesh m;
  std::string printed;
  int code = 0;

  recon(const meshinput& d, const std::vector<int>& trianglemarkers = {}) {
    exactinit();
    fillinput(in, d);
    if (!trianglemarkers.empty()) {
      in.trifacemarkerlist = new int[trianglemarkers.size()];
      std::copy(trianglemarkers.begin(), trianglemarkers.end(), in.trifacemarkerlist);
    }
    std::string sw = "r" + d.switches;
    char* argv[1] = {&sw[0]};
    if (!b.parse_commandline(0, argv)) throw std::runtime_error("bad switches");
    m.input = &in;
    m.behavior = &b;
  }
  // Pools, points and the reconstruction; `before` may change the input.
  void build(const std::function<void(recon&)>& before = {}) {
    if (before) before(*this);
    m.initializepools();
    m.transfernodes();
    code = thrown([&] { m.reconstructmesh(); }, &printed);
  }
  ~recon() { in.deinitialize(); }

  point pt(int position) {
    point* all = nullptr;
    m.makeindex2pointmap(all);
    point p = all[position];
    delete[] all;
    return p;
  }
};

meshinput singletet() {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  return d;
}

// Two tetrahedra on the face (1,0,0) (0,1,0) (0,0,1), regions 2.7 and y.
meshinput twotets(double y) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  d.tets = {{0, 1, 2, 3}, {1, 2, 3, 4}};
  d.tetattributes = {{2.7}, {y}};
  return d;
}

struct counts {
  long tets, hull, subfaces, subsegs, facets;
};

struct reconcase {
  const char* name;
  std::function<meshinput()> input;
  std::vector<int> trianglemarkers;
  int code;
  const char* printed;  // a substring, or "" for the heading alone
  counts want;
  bool consistent;  // the mesh checks find nothing wrong
  std::function<void(recon&)> more;
};
void PrintTo(const reconcase& c, std::ostream* os) { *os << c.name; }

const double nan = std::numeric_limits<double>::quiet_NaN();

const reconcase reconcases[] = {
    {"single_tetrahedron", [] { return singletet(); }, {}, 0, "", {1, 4, 4, 6, 4}, true,
     [](recon& r) {
       // Every corner lies on subsegments; facet numbers 1..4 in pool order.
       r.m.pointpool->traversalinit();
       while (point p = r.m.pointtraverse()) EXPECT_EQ(r.m.pointtype(p), qembramesh::SEGMENTPOINT);
       r.m.subfacepool->traversalinit();
       int next = 1;
       while (qembramesh::shellface s = r.m.shellfacetraverse(r.m.subfacepool)) {
         face f;
         f.sh = s;
         EXPECT_EQ(r.m.shellmark(f), next++);
       }
       EXPECT_EQ(r.m.inputsegmentcount, 6);
     }},
    {"positively_oriented_tetrahedron_is_swapped",
     [] {
       meshinput d = singletet();
       d.tets = {{1, 0, 2, 3}};
       return d;
     },
     {}, 0, "", {1, 4, 4, 6, 4}, true,
     [](recon& r) {
       r.m.tetpool->traversalinit();
       qembramesh::tetrahedron t = r.m.tetrahedrontraverse();
       EXPECT_EQ(qembramesh::tetcorner(t, 0), r.pt(0));
       EXPECT_EQ(qembramesh::tetcorner(t, 1), r.pt(1));
       EXPECT_LT(orient3d(t[4], t[5], t[6], t[7]), 0.0);
     }},
    {"numbered_from_one", [] {
       meshinput d = singletet();
       d.firstnumber = 1;
       return d;
     },
     {}, 0, "", {1, 4, 4, 6, 4}, true, {}},
    {"regions_differ_a_subface_between", [] { return twotets(-1.5); }, {}, 0, "",
     {2, 6, 7, 9, 7}, true, {}},
    {"three_tetrahedra_on_one_face_bond_the_first_two",
     [] {
       meshinput d;
       d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 1, 1}};
       d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 2, 1, 5}};
       return d;
     },
     {}, 0, "", {3, 10, 10, 12, 10}, false,
     [](recon& r) {
       // In input order: the first two share the face, the third's copy of
       // it stays on the hull.
       r.m.tetpool->traversalinit();
       qembramesh::tetrahedron t[3];
       for (auto& x : t) x = r.m.tetrahedrontraverse();
       int bonded[3] = {0, 0, 0};
       for (int i = 0; i < 3; i++)
         for (int loc = 0; loc < 4; loc++) {
           double** n = qembramesh::decodeptr(t[i][loc]);
           if (n == r.m.dummytet) continue;
           bonded[i]++;
           EXPECT_EQ(n, i < 2 ? t[1 - i] : nullptr) << i;
         }
       EXPECT_EQ(bonded[0], 1);
       EXPECT_EQ(bonded[1], 1);
       EXPECT_EQ(bonded[2], 0);
     }},
    {"same_region_no_subface_between", [] { return twotets(2.7); }, {}, 0, "", {2, 6, 6, 9, 6}, true,
     {}},
    {"nan_region_differs_from_itself",
     [] {
       meshinput d = twotets(nan);
       d.tetattributes[0][0] = nan;
       return d;
     },
     {}, 0, "", {2, 6, 7, 9, 7}, true, {}},
    {"cube_coplanar_hull_pairs_form_one_facet_each", [] { return cube5(); }, {}, 0, "",
     {5, 12, 12, 12, 6}, true, {}},
    {"given_triangles_repeat_hull_faces",
     [] {
       meshinput d = cube5();
       d.triangles = hulltriangles(d);
       return d;
     },
     {}, 0, "", {5, 12, 12, 12, 6}, true, {}},
    {"different_markers_split_a_side",
     [] {
       meshinput d = cube5();
       // The bottom side z = 0 in two triangles.
       d.triangles = {{0, 1, 3}, {1, 2, 3}};
       return d;
     },
     {7, 8}, 0, "", {5, 12, 12, 13, 7}, true,
     [](recon& r) {
       // Facets follow the pool: the two given subfaces come first.
       ASSERT_GE(r.in.numberoffacets, 2);
       EXPECT_EQ(r.in.facetmarkerlist[0], 7);
       EXPECT_EQ(r.in.facetmarkerlist[1], 8);
       for (int f = 2; f < r.in.numberoffacets; f++) EXPECT_EQ(r.in.facetmarkerlist[f], 0);
     }},
    {"triangle_that_is_no_face_is_discarded",
     [] {
       meshinput d = cube5();
       d.triangles = {{0, 1, 3}, {0, 2, 6}};
       return d;
     },
     {}, 0, "Warning:  Subface 1 is discarded.\n", {5, 12, 12, 12, 6}, true, {}},
    {"degenerate_tetrahedron_is_kept",
     [] {
       meshinput d = singletet();
       d.points[3] = {1, 1, 0};
       return d;
     },
     {}, 0, "Warning:  Tet 0 is degenerate.\n", {1, 4, 4, 0, 1}, false, {}},
    {"corner_beyond_the_points",
     [] {
       meshinput d = cube5();
       d.tets[2][3] = 8;
       return d;
     },
     {}, 1, "Error:  Tetrahedron 2 has corner 8 outside the points 0 to 7.\n", {0, 0, 0, 0, 0}, true,
     {}},
    {"corner_below_the_first_number",
     [] {
       meshinput d = singletet();
       d.firstnumber = 1;
       d.tets[0][1] = -1;
       return d;
     },
     {}, 1, "Error:  Tetrahedron 1 has corner 0 outside the points 1 to 4.\n", {0, 0, 0, 0, 0}, true,
     {}},
    {"repeated_corner",
     [] {
       meshinput d = cube5();
       d.tets[4] = {1, 3, 4, 4};
       return d;
     },
     {}, 1, "Error:  Tetrahedron 4 has a repeated corner.\n", {0, 0, 0, 0, 0}, true, {}},
    {"triangle_corner_beyond_the_points",
     [] {
       meshinput d = singletet();
       d.triangles = {{0, 1, 2}, {0, 1, 7}};
       return d;
     },
     {}, 1, "Error:  Triangle 1 has corner 7 outside the points 0 to 3.\n", {0, 0, 0, 0, 0}, true, {}},
    {"points_without_tetrahedra_build_nothing",
     [] {
       meshinput d = cube5();
       d.tets.clear();
       return d;
     },
     {}, 0, "", {0, 0, 0, 0, 0}, true,
     [](recon& r) {
       EXPECT_EQ(r.in.numberoffacets, 0);
       EXPECT_EQ(r.m.checksubfaces, 1);
     }},
};

class Reconstruct : public ::testing::TestWithParam<reconcase> {};

TEST_P(Reconstruct, BuildsWhatTheInputGives) {
  const reconcase& c = GetParam();
  recon r(c.input(), c.trianglemarkers);
  r.build();
  EXPECT_EQ(r.code, c.code) << r.printed;
  if (*c.printed == '\0') {
    EXPECT_EQ(r.printed, "Reconstructing mesh.\n");
  } else {
    EXPECT_NE(r.printed.find(c.printed), std::string::npos) << r.printed;
  }
  EXPECT_EQ(r.m.tetpool->livecount, c.want.tets);
  EXPECT_EQ(r.m.subfacepool->livecount, c.want.subfaces);
  EXPECT_EQ(r.m.subsegpool->livecount, c.want.subsegs);
  if (c.code == 0) {
    EXPECT_EQ(r.m.hullfacecount, c.want.hull);
    EXPECT_EQ(r.in.numberoffacets, c.want.facets);
    EXPECT_EQ(r.m.checksubfaces, 1);
    EXPECT_EQ(r.m.subfacecheck, 1);
    EXPECT_EQ(r.m.subfaceconstrained, 1);
    EXPECT_EQ(r.m.inputsegmentcount, c.want.subsegs);
    // The builder's checks agree with the result.
    std::string out;
    r.b.quiet = 1;
    if (c.consistent) {
      EXPECT_EQ(thrown([&] { EXPECT_EQ(r.m.checkmesh(), 0); }, &out), 0) << out;
      EXPECT_EQ(thrown([&] { EXPECT_EQ(r.m.checkshells(), 0); }, &out), 0) << out;
    }
  } else {
    EXPECT_EQ(r.m.checksubfaces, 0) << "the subface-link flag stays clear";
  }
  if (c.more) c.more(r);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reconstruct, ::testing::ValuesIn(reconcases));

TEST(Reconstruct, QuietHidesTheHeadingAndTheWarnings) {
  meshinput d = cube5();
  d.triangles = {{0, 2, 6}};
  d.switches = "Q";
  recon r(d);
  r.build();
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.printed, "");
  meshinput loud = cube5();
  loud.triangles = {{0, 2, 6}};
  recon l(loud);
  l.build();
  EXPECT_EQ(l.printed, "Reconstructing mesh.\nWarning:  Subface 0 is discarded.\n");
}

// A background mesh of a run without boundary elements has no subface
// pools: its tetrahedra and their neighbours are rebuilt, nothing else.
TEST(Reconstruct, WithoutSubfacePoolsOnlyTheTetrahedra) {
  exactinit();
  poolmesh pm("Q", [](qembraio& in) { fillinput(in, cube5()); });
  pm.m.checksubfaces = 0;
  pm.m.transfernodes();
  std::string printed;
  ASSERT_EQ(thrown([&] { pm.m.reconstructmesh(); }, &printed), 0) << printed;
  EXPECT_EQ(pm.m.subfacepool, nullptr);
  EXPECT_EQ(pm.m.tetpool->livecount, 5);
  EXPECT_EQ(pm.m.hullfacecount, 12);
  EXPECT_EQ(pm.m.checksubfaces, 0);
  EXPECT_EQ(thrown([&] { EXPECT_EQ(pm.m.checkmesh(), 0); }, &printed), 0) << printed;
}

// Hull points get marker 1 where they had 0; inner points and other
// markers keep theirs; -R leaves all as they are.
TEST(Reconstruct, HullPointMarkers) {
  for (const char* sw : {"", "R"}) {
    meshinput d = lattice(3);
    d.switches = sw;
    d.pointmarkers.assign(d.points.size(), 0);
    d.pointmarkers[0] = 5;
    recon r(d);
    r.build();
    ASSERT_EQ(r.code, 0) << r.printed;
    for (size_t i = 0; i < d.points.size(); i++) {
      int want = i == 0 ? 5 : (*sw == 'R' || i == 13) ? 0 : 1;
      EXPECT_EQ(r.in.pointmarkerlist[i], want) << "switches '" << sw << "' point " << i;
    }
  }
}

TEST(Reconstruct, AttributesAndVolumeBounds) {
  meshinput d = twotets(-1.5);
  d.switches = "a";
  recon r(d);
  r.build([](recon& r) {
    r.in.tetrahedronvolumelist = new double[2]{0.25, 3.0};
  });
  ASSERT_EQ(r.code, 0) << r.printed;
  r.m.tetpool->traversalinit();
  qembramesh::tetrahedron t0 = r.m.tetrahedrontraverse();
  qembramesh::tetrahedron t1 = r.m.tetrahedrontraverse();
  EXPECT_EQ(r.m.elemattribute(t0, 0), 2.7);
  EXPECT_EQ(r.m.elemattribute(t1, 0), -1.5);
  EXPECT_EQ(r.m.volumebound(t0), 0.25);
  EXPECT_EQ(r.m.volumebound(t1), 3.0);
}

// The volume bounds -a gives a rebuilt mesh: the listed ones as they are
// (-1 where a .vol line has no value, as the reader stores it); without a
// list "no bound", which 1.4.2 writes as -1 and 1.4.3 as 0 (it reads a
// negative bound as "never refine").
struct reconboundcase {
  const char* name;
  const char* switches;
  std::vector<double> volumes;  // empty: no volume list
  double bound142[2], bound143[2];
};
void PrintTo(const reconboundcase& c, std::ostream* os) { *os << c.name; }

const reconboundcase reconboundcases[] = {
    {"no_list", "a", {}, {-1.0, -1.0}, {0.0, 0.0}},
    {"no_list_fixed_too", "aa0.02", {}, {-1.0, -1.0}, {0.0, 0.0}},
    {"line_without_value", "a", {-1.0, 0.5}, {-1.0, 0.5}, {-1.0, 0.5}},
};

class ReconstructBound : public ::testing::TestWithParam<reconboundcase> {};

TEST_P(ReconstructBound, ListedOrNone) {
  const reconboundcase& c = GetParam();
  meshinput d = twotets(-1.5);
  d.switches = c.switches;
  recon r(d);
  r.build([&](recon& r) {
    if (c.volumes.empty()) return;
    r.in.tetrahedronvolumelist = new double[c.volumes.size()];
    std::copy(c.volumes.begin(), c.volumes.end(), r.in.tetrahedronvolumelist);
  });
  ASSERT_EQ(r.code, 0) << r.printed;
  const double* want = version::kVersion >= 143 ? c.bound143 : c.bound142;
  r.m.tetpool->traversalinit();
  for (int i = 0; i < 2; i++) EXPECT_EQ(r.m.volumebound(r.m.tetrahedrontraverse()), want[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Lists, ReconstructBound, ::testing::ValuesIn(reconboundcases));

// A facet marker array already in the input is replaced (the sanitizer
// build reports it if it is not freed).
TEST(Reconstruct, ReplacesTheFacetMarkers) {
  recon r(singletet());
  r.build([](recon& r) {
    r.in.numberoffacets = 2;
    r.in.facetmarkerlist = new int[2]{9, 9};
  });
  ASSERT_EQ(r.code, 0);
  ASSERT_EQ(r.in.numberoffacets, 4);
  for (int f = 0; f < 4; f++) EXPECT_EQ(r.in.facetmarkerlist[f], 0);
  ASSERT_NE(r.m.facetabovepoints, nullptr);
  for (int f = 0; f <= 4; f++) EXPECT_EQ(r.m.facetabovepoints[f], nullptr);
}

// Five tetrahedra around the edge (0,0,0)-(0,0,1), each its own region,
// listed out of order: the ring of the five subfaces at that edge follows
// the rotation around it (an independent oracle: the polar angles).
TEST(Reconstruct, RingFollowsTheRotation) {
  meshinput d;
  d.points = {{0, 0, 0}, {0, 0, 1}};
  const double deg[5] = {0, 60, 150, 210, 300};
  for (double a : deg) {
    d.points.push_back({std::cos(a * M_PI / 180), std::sin(a * M_PI / 180), 0.5});
  }
  const int order[5] = {3, 0, 4, 2, 1};
  for (int k : order) {
    d.tets.push_back({0, 1, 2 + k, 2 + (k + 1) % 5});
    d.tetattributes.push_back({(double)k});
  }
  recon r(d);
  r.build();
  ASSERT_EQ(r.code, 0) << r.printed;
  point a = r.pt(0), b = r.pt(1);
  r.m.subsegpool->traversalinit();
  int rings = 0;
  while (qembramesh::shellface g = r.m.shellfacetraverse(r.m.subsegpool)) {
    if (!((g[3] == a && g[4] == b) || (g[3] == b && g[4] == a))) continue;
    rings++;
    face start = qembramesh::shellword(g, 0), cur = start;
    std::vector<double> angles;
    do {
      point c = qembramesh::sapex(cur);
      angles.push_back(std::atan2(c[1], c[0]));
      r.m.sneighborself(cur);
    } while (cur.sh != start.sh && angles.size() < 10);
    ASSERT_EQ(angles.size(), 5u);
    // Cyclically monotone in one direction or the other.
    int up = 0;
    for (size_t i = 0; i < 5; i++) {
      double step = std::remainder(angles[(i + 1) % 5] - angles[i], 2 * M_PI);
      up += step > 0 ? 1 : -1;
    }
    EXPECT_EQ(std::abs(up), 5);
  }
  EXPECT_EQ(rings, 1);
}

// Periodic groups: the subfaces of both facets get the group, the point
// pairs their partners, and each side of the bottom is related to its
// image on the top (found by the partner link of point 0, by location for
// the others).
TEST(Reconstruct, PeriodicGroupsGetTheirSegmentTable) {
  meshinput d = cube5();
  // Bottom (z = 0) and top (z = 1) as facets 1 and 2.
  d.triangles = {{0, 1, 3}, {1, 2, 3}, {4, 5, 6}, {4, 6, 7}};
  recon r(d, {1, 1, 2, 2});
  r.build([](recon& r) {
    r.in.numberofpbcgroups = 1;
    r.in.pbcgrouplist = new qembraio::pbcgroup[1]();
    qembraio::pbcgroup& g = r.in.pbcgrouplist[0];
    g.facetmarker1 = 1;
    g.facetmarker2 = 2;
    for (int i = 0; i < 4; i++) g.transmat[i][i] = 1.0;
    g.transmat[2][3] = 1.0;  // z + 1
    g.numberofpointpairs = 1;
    g.pointpairlist = new int[2]{0, 4};
  });
  EXPECT_EQ(r.code, 0) << r.printed;
  ASSERT_NE(r.m.segmentpbcgroups, nullptr);
  EXPECT_EQ(r.m.segmentpbcgroups->len(), 4);

  EXPECT_EQ(segmentgroupfault(r.m), "");
  ASSERT_NE(r.m.subfacepbcgroups, nullptr);
  const qembramesh::pbcdata& pd = r.m.subfacepbcgroups[0];
  EXPECT_EQ(pd.sidemark[0], 1);
  EXPECT_EQ(pd.sidemark[1], 2);
  EXPECT_DOUBLE_EQ(pd.sidematrix[1][2][3], -1.0);
  EXPECT_DOUBLE_EQ(pd.sidematrix[1][0][0], 1.0);
  EXPECT_EQ(r.m.point2pbcpt(r.pt(0)), r.pt(4));
  EXPECT_EQ(r.m.point2pbcpt(r.pt(4)), r.pt(0));
  int grouped = 0;
  r.m.subfacepool->traversalinit();
  while (qembramesh::shellface s = r.m.shellfacetraverse(r.m.subfacepool)) {
    face f;
    f.sh = s;
    int marker = r.in.facetmarkerlist[r.m.shellmark(f) - 1];
    EXPECT_EQ(r.m.shellpbcgroup(f), marker == 1 || marker == 2 ? 0 : -1);
    grouped += r.m.shellpbcgroup(f) == 0;
  }
  EXPECT_EQ(grouped, 4);
  EXPECT_NE(pd.sidehandle[0].sh, r.m.dummysh);
  EXPECT_NE(pd.sidehandle[1].sh, r.m.dummysh);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
