// The mesh rebuilt from given tetrahedra: bonds, hull, subfaces on the hull
// and between regions, rings, subsegments at creases, facets, point types
// and markers, each checked by the audit and against what the geometry of
// the input says; and the refusals and warnings of broken input.
#include "qembra141/reconstruct/tests/reconrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh::point point;
typedef qembramesh::triface triface;
typedef qembramesh::face face;

meshinput singletet() {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  return d;
}

// Lattice of 3 x 3 x 3 points whose tetrahedra carry region 1 below x = 1
// and region 2 above it.
meshinput tworegions() {
  meshinput d = lattice(3);
  for (const auto& t : d.tets) {
    double cx = 0;
    for (int c : t) cx += d.points[c][0];
    d.tetattributes.push_back({cx / 4 < 1.0 ? 1.0 : 2.0});
  }
  return d;
}

int index(const reconrun& r, point p) { return r.m.pointmark(p) - r.in.firstnumber; }

// The sorted input positions of a subface's corners.
std::array<int, 3> corners(const reconrun& r, qembramesh::shellface s) {
  std::array<int, 3> c = {index(r, s[3]), index(r, s[4]), index(r, s[5])};
  std::sort(c.begin(), c.end());
  return c;
}

int ringlength(const reconrun& r, face s) {
  int n = 0;
  face cur = s;
  do {
    face next;
    qembramesh::spivot(cur, next);
    cur = next;
    n++;
  } while (cur.sh != s.sh && n <= 100);
  (void)r;
  return n;
}

// Four hull faces, four subfaces in rings of two around six creased edges,
// six subsegments numbered 1 to 6 and four facets of marker 0.
TEST(Reconstruct, SingleTetrahedron) {
  reconrun r(singletet(), "rQ");
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  EXPECT_EQ(r.hull, 4);
  ASSERT_EQ(r.subfaces().size(), 4u);
  std::set<int> numbers;
  for (qembramesh::shellface seg : r.subsegs()) numbers.insert(r.m.shellmark(seg));
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6}));
  std::set<int> facets;
  for (qembramesh::shellface s : r.subfaces()) {
    facets.insert(r.m.shellmark(s));
    for (int v = 0; v < 6; v += 2) EXPECT_EQ(ringlength(r, face{s, v}), 2);
  }
  EXPECT_EQ(facets, (std::set<int>{1, 2, 3, 4}));
  ASSERT_EQ(r.in.numberoffacets, 4);
  for (int f = 0; f < 4; f++) EXPECT_EQ(r.in.facetmarkerlist[f], 0);
  // The corners are on boundary subfaces: facet vertices (5).
  for (point p : {r.m.tetcorner(qembramesh::decodeptr(r.m.dummytet[0]), 0)}) {
    EXPECT_EQ(r.m.pointtype(p), 5);
  }
  EXPECT_EQ(r.m.respectsubfaces, 1);
  ASSERT_NE(r.m.facetabovepts, nullptr);
  for (int f = 0; f <= 4; f++) EXPECT_EQ(r.m.facetabovepts[f], nullptr);
}

// Positive input orientation is stored with the first two corners swapped;
// two tetrahedra sharing a face are bonded (hull 6).
TEST(Reconstruct, OrientationAndSharedFace) {
  meshinput d = singletet();
  d.points.push_back({1, 1, 1});
  d.tets = {{0, 1, 2, 3}, {1, 2, 3, 4}};
  const bool positive = orientation(d.points[0].data(), d.points[1].data(), d.points[2].data(),
                                    d.points[3].data()) > 0.0;
  reconrun r(d, "rQ");
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  EXPECT_EQ(r.hull, 6);
  EXPECT_EQ(r.subfaces().size(), 6u);
  r.m.tetpool->traversalinit();
  auto first = static_cast<qembramesh::tetrahedron>(r.m.tetpool->traverse());
  const int want0 = positive ? 1 : 0, want1 = positive ? 0 : 1;
  EXPECT_EQ(index(r, r.m.tetcorner(first, 0)), want0);
  EXPECT_EQ(index(r, r.m.tetcorner(first, 1)), want1);
  EXPECT_EQ(index(r, r.m.tetcorner(first, 2)), 2);
  EXPECT_EQ(index(r, r.m.tetcorner(first, 3)), 3);
}

// The cube of five tetrahedra: 12 hull subfaces, subsegments exactly on
// the 12 cube edges (the face diagonals are flat), 6 facets.
TEST(Reconstruct, CubeCreasesAreSubsegments) {
  reconrun r(cube5(), "rQ");
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  EXPECT_EQ(r.hull, 12);
  EXPECT_EQ(r.subfaces().size(), 12u);
  ASSERT_EQ(r.subsegs().size(), 12u);
  for (qembramesh::shellface seg : r.subsegs()) {
    int differ = 0;
    for (int k = 0; k < 3; k++) differ += seg[3][k] != seg[4][k];
    EXPECT_EQ(differ, 1) << "subsegment " << r.m.shellmark(seg) << " is no cube edge";
    // Its first link names a subface having the edge.
    const face s = qembramesh::shellword(seg, 0);
    const std::set<point> c = {s.sh[3], s.sh[4], s.sh[5]};
    EXPECT_TRUE(c.count(seg[3]) && c.count(seg[4]));
  }
  EXPECT_EQ(r.in.numberoffacets, 6);
  // The two subfaces of each facet lie in one cube face.
  std::map<int, std::vector<qembramesh::shellface>> byfacet;
  for (qembramesh::shellface s : r.subfaces()) byfacet[r.m.shellmark(s)].push_back(s);
  ASSERT_EQ(byfacet.size(), 6u);
  for (auto& f : byfacet) {
    ASSERT_EQ(f.second.size(), 2u);
    int shared = 0;
    for (int k = 0; k < 3; k++) {
      bool same = true;
      for (qembramesh::shellface s : f.second)
        for (int j = 0; j < 3; j++) same = same && s[3 + j][k] == f.second[0][3][k];
      shared += same;
    }
    EXPECT_EQ(shared, 1);
  }
}

// Two regions in a lattice: the faces at x = 1 get subfaces with
// tetrahedra on both sides; where that plane meets the hull three subfaces
// meet, and those edges are subsegments too.
TEST(Reconstruct, RegionBoundaryAndRingsOfThree) {
  reconrun r(tworegions(), "rQ");
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  EXPECT_EQ(r.hull, 48);
  int interior = 0;
  for (qembramesh::shellface sh : r.subfaces()) {
    face s{sh, 0};
    triface a, b;
    qembramesh::stpivot(s, a);
    s.shver = 1;
    qembramesh::stpivot(s, b);
    if (a.tet != r.m.dummytet && b.tet != r.m.dummytet) {
      interior++;
      for (int k = 0; k < 3; k++) EXPECT_EQ(sh[3 + k][0], 1.0);
      EXPECT_NE(r.m.elemattribute(a.tet, 0), r.m.elemattribute(b.tet, 0));
    }
  }
  EXPECT_EQ(interior, 8);
  // 12 cube edges and the square where x = 1 meets the hull, each in two.
  EXPECT_EQ(r.subsegs().size(), 32u);
  int rings3 = 0;
  for (qembramesh::shellface seg : r.subsegs()) {
    face s = qembramesh::shellword(seg, 0);
    const int n = ringlength(r, s);
    EXPECT_TRUE(n == 2 || n == 3);
    rings3 += n == 3;
  }
  EXPECT_EQ(rings3, 8);
  // x = 0, x = 2 and the interior square; the four other sides are cut in
  // two by the interior plane.
  EXPECT_EQ(r.in.numberoffacets, 11);
}

// Six regions around the diagonal of one cell: six inner subfaces meet
// there in a ring that turns in one sense (the audit), with a subsegment.
TEST(Reconstruct, RingOfSixAroundADiagonal) {
  meshinput d = lattice(2);
  for (size_t i = 0; i < d.tets.size(); i++) d.tetattributes.push_back({(double)i});
  reconrun r(d, "rQ");
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  int found = 0;
  for (qembramesh::shellface seg : r.subsegs()) {
    const std::set<int> ends = {index(r, seg[3]), index(r, seg[4])};
    if (ends != std::set<int>{0, 7}) continue;
    found++;
    EXPECT_EQ(ringlength(r, qembramesh::shellword(seg, 0)), 6);
  }
  EXPECT_EQ(found, 1);
}

// Given faces: the markers become facet markers, a change of marker inside
// a flat cube face is a subsegment, an interior face gets a subface with
// both sides bonded, and the points' types end as the reconstruction orders them.
TEST(Reconstruct, GivenFacesAndTheirMarkers) {
  meshinput d = cube5();
  std::vector<std::array<int, 3>> tris;
  for (const auto& t : hulltriangles(d)) {
    bool bottom = true;
    for (int c : t) bottom = bottom && d.points[c][2] == 0.0;
    if (bottom) tris.push_back(t);
  }
  ASSERT_EQ(tris.size(), 2u);
  tris.push_back({1, 3, 4});  // a face of the middle tetrahedron
  d.triangles = tris;
  reconrun r(d, "rQ", [](qembraio& in) {
    in.facemarkerlist = new int[3]{7, 8, 9};
  });
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  EXPECT_EQ(r.subfaces().size(), 13u);
  // The 12 cube edges, the bottom diagonal (a change of marker) and the
  // diagonals of two sides, which the inner face makes rings of three.
  EXPECT_EQ(r.subsegs().size(), 15u);
  std::map<std::array<int, 3>, int> marker;
  for (qembramesh::shellface s : r.subfaces()) marker[corners(r, s)] = r.facetmarker(s);
  auto sorted = [](std::array<int, 3> a) {
    std::sort(a.begin(), a.end());
    return a;
  };
  EXPECT_EQ(marker[sorted(tris[0])], 7);
  EXPECT_EQ(marker[sorted(tris[1])], 8);
  EXPECT_EQ(marker[sorted(tris[2])], 9);
  for (qembramesh::shellface s : r.subfaces()) {
    face f{s, 0};
    triface a, b;
    qembramesh::stpivot(f, a);
    f.shver = 1;
    qembramesh::stpivot(f, b);
    const bool inner = a.tet != r.m.dummytet && b.tet != r.m.dummytet;
    EXPECT_EQ(inner, corners(r, s) == sorted(tris[2]));
  }
}

// Hull vertices whose marker is 0 get 1; other markers stay; point types:
// corners of boundary subfaces 5, of given inner faces only 6, else 7.
TEST(Reconstruct, PointMarkersAndTypes) {
  meshinput d = lattice(3);
  d.pointmarkers.assign(27, 0);
  d.pointmarkers[0] = 5;
  d.triangles = {{13, 14, 17}};  // inside; 13 is the centre
  reconrun probe(d, "rQ");
  ASSERT_EQ(probe.code, 0) << probe.printed;
  for (int i = 0; i < 27; i++) {
    const auto& p = d.points[i];
    const bool onhull = std::any_of(p.begin(), p.end(), [](double c) { return c == 0 || c == 2; });
    EXPECT_EQ(probe.in.pointmarkerlist[i], i == 0 ? 5 : onhull ? 1 : 0) << "point " << i;
  }
  // The given face is a face of the tetrahedron 4, 13, 14, 17.
  bool made = false;
  for (qembramesh::shellface s : probe.subfaces()) {
    made = made || corners(probe, s) == std::array<int, 3>{13, 14, 17};
  }
  EXPECT_TRUE(made);
  probe.m.pointpool->traversalinit();
  while (point p = probe.m.pointtraverse()) {
    const int i = index(probe, p);
    if (i == 13) {
      EXPECT_EQ(probe.m.pointtype(p), 6);
    } else if (i != 14 && i != 17) {
      const auto& c = d.points[i];
      const bool onhull = std::any_of(c.begin(), c.end(), [](double v) { return v == 0 || v == 2; });
      EXPECT_EQ(probe.m.pointtype(p), onhull ? 5 : 7) << "point " << i;
    }
  }
}

// Second-order input: only the first four of ten nodes are corners.
TEST(Reconstruct, SecondOrderInputUsesFourCorners) {
  meshinput d = cube5();
  reconrun r(d, "rQ", [](qembraio& in) {
    int* ten = new int[in.numberoftetrahedra * 10];
    for (int i = 0; i < in.numberoftetrahedra; i++) {
      for (int k = 0; k < 10; k++) ten[i * 10 + k] = k < 4 ? in.tetrahedronlist[i * 4 + k] : 7 - k % 8;
    }
    delete[] in.tetrahedronlist;
    in.tetrahedronlist = ten;
    in.numberofcorners = 10;
  });
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  EXPECT_EQ(r.hull, 12);
  EXPECT_EQ(r.subsegs().size(), 12u);
}

// Broken input: one row per case, with the exact message and the outcome.
struct brokencase {
  const char* name;
  std::function<void(meshinput&)> data;
  std::function<void(qembraio&)> edit;
  int code;
  const char* message;
  long subfaces;  // live subfaces after a run that went through
  // Whether that run's mesh must pass the audit: the faces of a flat
  // tetrahedron lie on each other, and no ring around them has an order.
  bool audited = true;
};

void PrintTo(const brokencase& c, std::ostream* os) { *os << c.name; }

class ReconstructBroken : public ::testing::TestWithParam<brokencase> {};

TEST_P(ReconstructBroken, MessageAndOutcome) {
  const brokencase& c = GetParam();
  meshinput d = cube5();
  if (c.data) c.data(d);
  reconrun r(d, "r", c.edit);
  EXPECT_EQ(r.code, c.code) << r.printed;
  EXPECT_NE(r.printed.find(c.message), std::string::npos) << r.printed;
  if (c.code == 0) {
    if (c.audited) EXPECT_EQ(audit(r), "");
    EXPECT_EQ((long)r.subfaces().size(), c.subfaces);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReconstructBroken,
    ::testing::Values(
        brokencase{"flat_tetrahedron",
                   [](meshinput& d) {
                     d.points.push_back({0.5, 0.5, 0});
                     d.tets.push_back({0, 1, 2, 8});
                   },
                   nullptr, 0, "Warning:  Tet 5 is degenerate.\n", 16, false},
        brokencase{"face_of_no_tetrahedron",
                   [](meshinput& d) { d.triangles = {{0, 2, 5}}; }, nullptr, 0,
                   "Warning:  Subface 0 is discarded.\n", 12},
        brokencase{"face_of_no_tetrahedron_counted_from_1",
                   [](meshinput& d) {
                     d.firstnumber = 1;
                     d.triangles = {{0, 1, 3}, {0, 2, 5}};
                   },
                   nullptr, 0, "Warning:  Subface 2 is discarded.\n", 12},
        brokencase{"face_listed_twice",
                   [](meshinput& d) { d.triangles = {{0, 1, 3}, {3, 1, 0}}; }, nullptr, 0,
                   "Warning:  Subface 1 repeats an earlier face and is skipped.\n", 12},
        brokencase{"tetrahedron_corner_past_the_points",
                   nullptr, [](qembraio& in) { in.tetrahedronlist[6] = 8; }, 1,
                   "Error:  Tetrahedron 1 has corner 8 outside the points 0 to 7.\n", -1},
        brokencase{"tetrahedron_corner_past_the_points_counted_from_1",
                   [](meshinput& d) { d.firstnumber = 1; },
                   [](qembraio& in) { in.tetrahedronlist[19] = 9; }, 1,
                   "Error:  Tetrahedron 5 has corner 9 outside the points 1 to 8.\n", -1},
        brokencase{"tetrahedron_corner_negative",
                   nullptr, [](qembraio& in) { in.tetrahedronlist[0] = -1; }, 1,
                   "Error:  Tetrahedron 0 has corner -1 outside the points 0 to 7.\n", -1},
        brokencase{"tetrahedron_repeating_a_point",
                   nullptr, [](qembraio& in) { in.tetrahedronlist[7] = in.tetrahedronlist[4]; }, 1,
                   "Error:  Tetrahedron 1 has a repeated corner.\n", -1},
        brokencase{"face_corner_past_the_points",
                   [](meshinput& d) { d.triangles = {{0, 1, 3}}; },
                   [](qembraio& in) { in.facelist[2] = 100; }, 1,
                   "Error:  Face 0 has corner 100 outside the points 0 to 7.\n", -1},
        brokencase{"periodic_point_past_the_points",
                   nullptr,
                   [](qembraio& in) {
                     in.numberofpbcgroups = 1;
                     in.pbcgrouplist = new qembraio::pbcgroup[1];
                     qembraio::pbcgroup& g = in.pbcgrouplist[0];
                     g.facetmarker1 = 1;
                     g.facetmarker2 = 2;
                     for (int i = 0; i < 4; i++)
                       for (int j = 0; j < 4; j++) g.transformmatrix[i][j] = i == j;
                     g.numberofpointpairs = 1;
                     g.pointpairlist = new int[2]{0, 9};
                   },
                   1, "Error:  Point pair 0 of periodic group 0 has point 9 outside the points 0 to 7.\n",
                   -1}),
    [](const ::testing::TestParamInfo<brokencase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
