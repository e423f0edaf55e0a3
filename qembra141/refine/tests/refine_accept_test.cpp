// Split points of subsegments (midpoint, rules 2 and 3 next to an acute
// corner, the random displacement) and the acceptance of segment, facet
// and volume points near and far from vertices, with the bounds and -Y.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "qembra141/refine/tests/refine_fixture.h"

namespace qembra_141 {
namespace {

using namespace testing_mesh;
typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef qembramesh::point point;
typedef std::array<double, 3> xyz;

struct splitrow {
  const char* name;
  bool acute1, acute2;
  bool swapped;  // the segment given from (10,0,0) to (0,0,0)
  bool hasref;
  xyz ref;
  double x;  // the split point is (x, 0, 0)
  int rule;  // 0: midpoint, no displacement
};
void PrintTo(const splitrow& r, std::ostream* os) { *os << r.name; }

class RefineSplitPoint : public ::testing::TestWithParam<splitrow> {};

// The segment from E(0,0,0) to F(10,0,0). Next to the acute corner the
// sphere through the reference point gives p; the displacement
// 10^-8 x (150889 div (714025 div trunc(m x 1000) + 1)), m the mantissa of
// 1e-5 |ref - p|, moves it away from the corner: for ref (3,4,0), p =
// (5,0,0), m = 4.472, 943e-8; for (6,8,0) rule 3 halves the radius 10,
// m = 8.062, 1695e-8; for (9,1,0) rule 3 takes r - d = 8.0538525557785,
// m = 1.3767, 290e-8; a reference on the segment gives no displacement.
TEST_P(RefineSplitPoint, PlacedByTheRules) {
  const splitrow& r = GetParam();
  meshinput d = cube5();
  d.switches = "rqVV";
  builtmesh bm(d);
  point e = bm.pts[0], f = bm.pts[1];
  e[0] = e[1] = e[2] = 0.0;
  f[0] = 10.0;
  f[1] = f[2] = 0.0;
  bm.m.setpointtype(e, r.acute1 ? qembramesh::ACUTE_CORNER : qembramesh::SEGMENT_CORNER);
  bm.m.setpointtype(f, r.acute2 ? qembramesh::ACUTE_CORNER : qembramesh::SEGMENT_CORNER);
  double ref[3] = {r.ref[0], r.ref[1], r.ref[2]};
  double p[3] = {-1, -1, -1};
  std::string out;
  thrown([&] {
    if (r.swapped) bm.m.getsplitpoint(f, e, r.hasref ? ref : nullptr, p);
    else bm.m.getsplitpoint(e, f, r.hasref ? ref : nullptr, p);
  }, &out);
  if (r.rule == 0) {
    EXPECT_EQ(p[0], 5.0);
  } else {
    EXPECT_NEAR(p[0], r.x, 1e-12);
  }
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 0.0);
  EXPECT_EQ(bm.m.r2count, r.rule == 2 ? 1 : 0);
  EXPECT_EQ(bm.m.r3count, r.rule == 3 ? 1 : 0);
  const bool displaced = r.rule != 0 && r.ref[1] != 0.0;
  EXPECT_EQ(bm.m.randomseed, displaced ? 150889u : 0u);
  if (r.rule != 0) {
    const std::string line = "    Found by rule-" + std::to_string(r.rule) + ": center 0, split = ";
    EXPECT_NE(out.find(line), std::string::npos) << out;
  } else {
    EXPECT_EQ(out.find("Found by"), std::string::npos) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RefineSplitPoint,
    ::testing::Values(splitrow{"no_reference", true, false, false, false, {3, 4, 0}, 5, 0},
                      splitrow{"both_acute", true, true, false, true, {3, 4, 0}, 5, 0},
                      splitrow{"neither_acute", false, false, false, true, {3, 4, 0}, 5, 0},
                      splitrow{"rule2", true, false, false, true, {3, 4, 0}, 5.00000943, 2},
                      splitrow{"rule2_acute_second", true, false, true, true, {3, 4, 0}, 5.00000943, 2},
                      splitrow{"rule3_half_radius", true, false, false, true, {6, 8, 0}, 5.00001695, 3},
                      splitrow{"rule3_radius_less_distance", true, false, false, true, {9, 1, 0},
                               8.05385545577851, 3},
                      splitrow{"reference_on_split_point", true, false, false, true, {4, 0, 0}, 4.0, 2}),
    [](const ::testing::TestParamInfo<splitrow>& i) { return std::string(i.param.name); });

// Sizes of the mesh's first points, in the size slot.
void setsizes(builtmesh& bm, const std::vector<double>& sizes) {
  for (size_t i = 0; i < sizes.size(); i++) bm.pts[i][bm.m.pointmtrindex] = sizes[i];
}

// The subsegment A(0,0,0)-B(2,0,0) of length 2 (V = 8/6): on the hull of
// two tetrahedra, or, closed, inside three.
meshinput segmentmesh(bool closed, const std::string& switches) {
  meshinput d;
  if (closed) {
    d.points = {{0, 0, 0}, {2, 0, 0}, {1, 3, 0}, {1, -1.5, 2.6}, {1, -1.5, -2.6}};
    d.tets = {{0, 1, 2, 3}, {0, 1, 3, 4}, {0, 1, 4, 2}};
    d.triangles = {{0, 1, 2}};
  } else {
    d.points = {{0, 0, 0}, {2, 0, 0}, {1, 3, 0}, {1, 0, 3}, {1, -3, 0}};
    d.tets = {{0, 1, 2, 3}, {0, 1, 3, 4}};
    d.triangles = hulltriangles(d);
  }
  d.segments = {{0, 1}};
  d.switches = switches;
  return d;
}

// Facet constraints in the input: subfaces then carry area bounds that the
// acceptance reads.
void withfacetconstraints(meshinput& d) {
  d.segmentconstraints = {0, 1, 100.0};
  d.prepare = [](qembraio& in) {
    in.numberoffacetconstraints = 1;
    in.facetconstraintlist = new double[2]{1.0, 100.0};
  };
}

struct segrow {
  const char* name;
  bool closed;
  const char* switches;
  double sizes;      // of A and B
  double x;          // the point (x, 0, 0)
  bool reference;
  double lengthbound, areabound, volumebound;  // 0: none
  bool accepted;
  long rejected, enforced;
};
void PrintTo(const segrow& r, std::ostream* os) { *os << r.name; }

class RefineAcceptSegment : public ::testing::TestWithParam<segrow> {};

TEST_P(RefineAcceptSegment, NearAndFarFromTheEnds) {
  const segrow& r = GetParam();
  meshinput d = segmentmesh(r.closed, r.switches);
  if (r.lengthbound > 0.0 || r.areabound > 0.0) withfacetconstraints(d);
  builtmesh bm(d);
  setsizes(bm, {r.sizes, r.sizes});
  face seg = subsegment(bm, 0, 1);
  if (bm.m.areaboundsinuse()) {
    bm.m.setareabound(seg.sh, r.lengthbound);
    for (auto sh : bm.subfaces) bm.m.setareabound(sh, r.areabound);
  }
  if (bm.b.regionvolume) bm.m.setvolumebound(bm.tets.back(), r.volumebound);
  double p[3] = {r.x, 0, 0};
  EXPECT_EQ(bm.m.acceptsegpt(p, r.reference ? bm.pts[2] : nullptr, &seg), r.accepted);
  EXPECT_EQ(bm.m.rejsegpts, r.rejected);
  EXPECT_EQ(bm.m.cdtenforcesegpts, r.enforced);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, RefineAcceptSegment,
    ::testing::Values(
        segrow{"far", false, "rq", 1, 1.0, false, 0, 0, 0, true, 0, 0},
        segrow{"near_start", false, "rq", 1, 0.4, false, 0, 0, 0, false, 1, 0},
        segrow{"near_end", false, "rq", 1, 1.6, false, 0, 0, 0, false, 1, 0},
        segrow{"at_alpha_share", false, "rq", 1, 0.5, false, 0, 0, 0, false, 1, 0},
        segrow{"second_ratio_smaller", false, "rqRR0.3", 1, 0.4, false, 0, 0, 0, true, 0, 0},
        segrow{"size_zero", false, "rq", 0, 1e-3, false, 0, 0, 0, true, 0, 0},
        segrow{"near_with_reference", false, "rq", 1, 0.4, true, 0, 0, 0, true, 0, 1},
        segrow{"length_bound", false, "rq", 1, 0.4, false, 1.5, 0, 0, true, 0, 0},
        segrow{"length_bound_longer", false, "rq", 1, 0.4, false, 2.5, 0, 0, false, 1, 0},
        segrow{"facet_area_bound", false, "rq", 1, 0.4, false, 0, 1.5, 0, true, 0, 0},
        segrow{"facet_area_bound_larger", false, "rq", 1, 0.4, false, 0, 2.5, 0, false, 1, 0},
        segrow{"max_volume", false, "rqa1", 1, 0.4, false, 0, 0, 0, true, 0, 0},
        segrow{"max_volume_larger", false, "rqa2", 1, 0.4, false, 0, 0, 0, false, 1, 0},
        segrow{"region_volume", false, "rqa", 1, 0.4, false, 0, 0, 1.0, true, 0, 0},
        segrow{"region_volume_larger", false, "rqa", 1, 0.4, false, 0, 0, 2.0, false, 1, 0},
        segrow{"region_volume_closed", true, "rqa", 1, 0.4, false, 0, 0, 1.0, true, 0, 0},
        segrow{"hull_with_Y", false, "rqY", 1, 1.0, false, 0, 0, 0, false, 0, 0},
        segrow{"inside_with_Y", true, "rqY", 1, 1.0, false, 0, 0, 0, true, 0, 0},
        segrow{"inside_with_YY", true, "rqYY", 1, 1.0, false, 0, 0, 0, false, 0, 0}),
    [](const ::testing::TestParamInfo<segrow>& i) { return std::string(i.param.name); });

// The subface A(0,0,0) B(4,0,0) C(0,3,0) (longest edge 5: l^2 / 2 = 12.5,
// l^3 / 6 = 20.83) with a tetrahedron over it and, when not on the hull,
// one under it; listed with its three edges.
struct facrow {
  const char* name;
  bool hull;
  const char* switches;
  xyz p;
  double areabound, volumebound;  // 0: none
  bool accepted;
  long rejected;
};
void PrintTo(const facrow& r, std::ostream* os) { *os << r.name; }

class RefineAcceptFacet : public ::testing::TestWithParam<facrow> {};

TEST_P(RefineAcceptFacet, NearAndFarFromTheBoundaryVertices) {
  const facrow& r = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {1, 1, 4}, {1, 1, -4}};
  d.tets = {{0, 1, 2, 3}};
  if (!r.hull) d.tets.push_back({0, 1, 2, 4});
  d.triangles = {{0, 1, 2}};
  d.switches = r.switches;
  if (r.areabound > 0.0) withfacetconstraints(d);
  builtmesh bm(d);
  setsizes(bm, {1, 1, 1});
  face s{bm.subfaces[0], 0};
  if (bm.m.areaboundsinuse()) bm.m.setareabound(s.sh, r.areabound);
  if (bm.b.regionvolume) bm.m.setvolumebound(bm.tets[0], r.volumebound);
  qembramesh::list edges(sizeof(face), nullptr), verts(sizeof(point), nullptr);
  for (int v = 0; v < 6; v += 2) {
    face e{s.sh, v};
    edges.append(&e);
  }
  double p[3] = {r.p[0], r.p[1], r.p[2]};
  EXPECT_EQ(bm.m.acceptfacpt(p, &edges, &verts), r.accepted);
  EXPECT_EQ(bm.m.rejsubpts, r.rejected);
  if (bm.b.noboundarysplit == 0) {
    // The boundary vertices, each once, with their markers restored.
    ASSERT_EQ(verts.len(), 3);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(*static_cast<point*>(verts[i]), bm.pts[i]);
      EXPECT_EQ(bm.m.pointmark(bm.pts[i]), i);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Facets, RefineAcceptFacet,
    ::testing::Values(
        facrow{"centre", false, "rq", {2, 1.5, 0}, 0, 0, true, 0},
        facrow{"near_vertex", false, "rq", {0.4, 0, 0}, 0, 0, false, 1},
        facrow{"at_alpha_share", false, "rq", {0.5, 0, 0}, 0, 0, true, 0},
        facrow{"area_bound", false, "rq", {0.4, 0, 0}, 10, 0, true, 0},
        facrow{"area_bound_larger", false, "rq", {0.4, 0, 0}, 13, 0, false, 1},
        facrow{"max_volume", false, "rqa20", {0.4, 0, 0}, 0, 0, true, 0},
        facrow{"max_volume_larger", false, "rqa21", {0.4, 0, 0}, 0, 0, false, 1},
        facrow{"region_volume", false, "rqa", {0.4, 0, 0}, 0, 20, true, 0},
        facrow{"region_volume_larger", false, "rqa", {0.4, 0, 0}, 0, 21, false, 1},
        facrow{"hull_with_Y", true, "rqY", {2, 1.5, 0}, 0, 0, false, 0},
        facrow{"inside_with_Y", false, "rqY", {2, 1.5, 0}, 0, 0, true, 0},
        facrow{"inside_with_YY", false, "rqYY", {2, 1.5, 0}, 0, 0, false, 0}),
    [](const ::testing::TestParamInfo<facrow>& i) { return std::string(i.param.name); });

// The unit corner tetrahedron (volume 1/6) as a cavity of its four faces.
struct volrow {
  const char* name;
  const char* switches;
  double sizes;
  xyz p;
  double volumebound;
  bool accepted;
  long rejected;
};
void PrintTo(const volrow& r, std::ostream* os) { *os << r.name; }

class RefineAcceptVolume : public ::testing::TestWithParam<volrow> {};

TEST_P(RefineAcceptVolume, NearAndFarFromTheCavityVertices) {
  const volrow& r = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.switches = r.switches;
  builtmesh bm(d);
  setsizes(bm, {r.sizes, r.sizes, r.sizes, r.sizes});
  if (bm.b.regionvolume) bm.m.setvolumebound(bm.tets[0], r.volumebound);
  qembramesh::list faces(sizeof(triface), nullptr), verts(sizeof(point), nullptr);
  for (int loc = 0; loc < 4; loc++) {
    triface t{bm.tets[0], loc, 0};
    faces.append(&t);
  }
  double p[3] = {r.p[0], r.p[1], r.p[2]};
  EXPECT_EQ(bm.m.acceptvolpt(p, &faces, &verts), r.accepted);
  EXPECT_EQ(bm.m.rejtetpts, r.rejected);
  EXPECT_EQ(verts.len(), 4);
  for (int i = 0; i < 4; i++) EXPECT_EQ(bm.m.pointmark(bm.pts[i]), i);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, RefineAcceptVolume,
    ::testing::Values(
        // The centroid is sqrt(3) / 4 = 0.433 from the origin.
        volrow{"centroid_small_sizes", "rq", 0.8, {0.25, 0.25, 0.25}, 0, true, 0},
        volrow{"centroid_unit_sizes", "rq", 1.0, {0.25, 0.25, 0.25}, 0, false, 1},
        volrow{"at_alpha_share", "rq", 1.0, {0.5, 0, 0}, 0, true, 0},
        volrow{"size_zero", "rq", 0.0, {1e-3, 0, 0}, 0, true, 0},
        volrow{"max_volume", "rqa0.1", 1.0, {0.1, 0, 0}, 0, true, 0},
        volrow{"max_volume_larger", "rqa0.2", 1.0, {0.1, 0, 0}, 0, false, 1},
        volrow{"region_volume", "rqa", 1.0, {0.1, 0, 0}, 0.1, true, 0},
        volrow{"region_volume_larger", "rqa", 1.0, {0.1, 0, 0}, 0.2, false, 1}),
    [](const ::testing::TestParamInfo<volrow>& i) { return std::string(i.param.name); });

// A cavity of five: the unit corner tetrahedron (volume 1/6) with a thin
// one (volume 1/30 or 1/60) on each of its faces. Only the thin ones have
// faces on the boundary; the large one inside, marked as a cavity is, still
// lets its volume bound demand a point that the sizes refuse.
struct innerrow {
  const char* name;
  const char* switches;
  double volumebound;  // of the inner tetrahedron, with -a alone
  bool innermarked;
  bool accepted;
};
void PrintTo(const innerrow& r, std::ostream* os) { *os << r.name; }

class RefineAcceptInnerVolume : public ::testing::TestWithParam<innerrow> {};

TEST_P(RefineAcceptInnerVolume, BoundOfATetrahedronInsideTheCavity) {
  const innerrow& r = GetParam();
  meshinput d;
  d.points = {{0, 0, 0},       {1, 0, 0},       {0, 1, 0},      {0, 0, 1},
              {0.4, 0.4, 0.4}, {-0.1, 0.3, 0.3}, {0.3, -0.1, 0.3}, {0.3, 0.3, -0.1}};
  d.tets = {{0, 1, 2, 3}, {1, 2, 3, 4}, {0, 2, 3, 5}, {0, 1, 3, 6}, {0, 1, 2, 7}};
  d.switches = r.switches;
  builtmesh bm(d);
  setsizes(bm, std::vector<double>(8, 1.0));
  if (bm.b.regionvolume) {
    for (int i = 1; i < 5; i++) bm.m.setvolumebound(bm.tets[i], 1.0);
    bm.m.setvolumebound(bm.tets[0], r.volumebound);
  }
  qembramesh::list faces(sizeof(triface), nullptr), verts(sizeof(point), nullptr);
  for (int i = 0; i < 5; i++) {
    if (i > 0 || r.innermarked) qembramesh::infect(triface{bm.tets[i], 0, 0});
    for (int loc = 0; loc < 4 && i > 0; loc++) {
      triface t{bm.tets[i], loc, 0}, u;
      qembramesh::sym(t, u);
      if (u.tet == bm.m.dummytet) faces.append(&t);
    }
  }
  ASSERT_EQ(faces.len(), 12);
  // 0.17 from the corner at the origin, inside half its size.
  double p[3] = {0.1, 0.1, 0.1};
  EXPECT_EQ(bm.m.acceptvolpt(p, &faces, &verts), r.accepted);
  EXPECT_EQ(bm.m.rejtetpts, r.accepted ? 0 : 1);
  // The marks are the caller's: left as they were.
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(qembramesh::infected(triface{bm.tets[i], 0, 0}), i > 0 || r.innermarked) << i;
    qembramesh::uninfect(triface{bm.tets[i], 0, 0});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, RefineAcceptInnerVolume,
    ::testing::Values(innerrow{"max_volume", "rqa0.1", 0, true, true},
                      innerrow{"max_volume_above_all", "rqa0.2", 0, true, false},
                      innerrow{"region_volume", "rqa", 0.1, true, true},
                      innerrow{"region_volume_larger", "rqa", 0.2, true, false},
                      innerrow{"inner_not_in_cavity", "rqa0.1", 0, false, false}),
    [](const ::testing::TestParamInfo<innerrow>& i) { return std::string(i.param.name); });

// With -Y the first listed subface of an inside facet is left turned to its
// other side.
TEST(RefineAccept, FacetTestWithYTurnsTheFirstSubface) {
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {1, 1, 4}, {1, 1, -4}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  d.triangles = {{0, 1, 2}};
  d.switches = "rqY";
  builtmesh bm(d);
  setsizes(bm, {1, 1, 1});
  qembramesh::list edges(sizeof(face), nullptr), verts(sizeof(point), nullptr);
  face s{bm.subfaces[0], 0};
  edges.append(&s);
  double p[3] = {2, 1.5, 0};
  EXPECT_TRUE(bm.m.acceptfacpt(p, &edges, &verts));
  EXPECT_EQ(static_cast<face*>(edges[0])->shver, 1);
}

}  // namespace
}  // namespace qembra_141
