// Filling cavities one side at a time: the cavity's vertices are
// tetrahedralized by themselves, missing fronts enlarge the cavity, the
// outside is carved away and the rest glued in. Afterwards the mesh is
// sound, its volume is exactly the same, no placeholder, auxiliary subface
// or mark is left, and the tetrahedra are the expected ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "qembra141/recovery/recovery_cavity.h"
#include "qembra141/recovery/tests/recovery_cavity_fixture.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

// Points in general position around point 0.
const std::vector<std::array<double, 3>> cloud = {
    {0.1, 0.05, -0.03}, {2, 0.3, 0.2},     {-1.9, 0.4, -0.1}, {0.2, 2.1, 0.3},
    {-0.3, -2.2, 0.1},  {0.1, -0.2, 1.8},  {-0.2, 0.3, -2.1}, {1.5, 1.4, 1.3},
    {-1.4, -1.6, 1.2},  {1.3, -1.5, -1.4}, {-1.6, 1.2, -1.5}, {3, 3.1, 2.9},
    {-3, -2.9, -3.1}};

struct cavitycase {
  const char* name;
  std::vector<std::array<double, 3>> points;
  std::vector<tetcorners> tets;    // none: the Delaunay tetrahedralization
  std::vector<tetcorners> cavity;  // none: the star of point 0
  std::vector<int> floor;          // a missing subface, filled on both sides
  std::vector<tetcorners> result;  // none: the tetrahedra as before
  long expansions;
  const char* fault;  // an internal error expected; "" for none
};
void PrintTo(const cavitycase& c, std::ostream* os) { *os << c.name; }

const cavitycase cavitycases[] = {
    // The Delaunay star of a vertex is in the Delaunay tetrahedralization
    // of its vertices; what lies outside the star is carved away.
    {"FrontsPresent", cloud, {}, {}, {}, {}, 0, ""},
    // Every ceiling on the hull: each placeholder goes in the carving.
    {"HullCeilings", bipyramid, throughcde, throughcde, {}, {}, 0, ""},
    // Fronts abd and abe are no faces of cdea, cdeb: the tetrahedron abde
    // behind them joins the cavity.
    {"Enlarged", bipyramid, aroundab, {{0, 1, 2, 3}, {0, 1, 2, 4}}, {}, throughcde, 1, ""},
    // The missing subface cde: the side of a, then the side of b.
    {"FloorBothSides", bipyramid, aroundab, aroundab, {2, 3, 4}, throughcde, 0, ""},
    // The missing fronts abd and abe lie on the hull: nothing is behind
    // them to take in, and flips of the cavity's own tetrahedralization
    // bring them in; the cavity is filled as it was.
    {"NothingToTakeIn", bipyramid, {{0, 1, 2, 3}, {0, 1, 2, 4}}, {{0, 1, 2, 3}, {0, 1, 2, 4}}, {}, {}, 0, ""},
};

class RecoveryCavityFill : public ::testing::TestWithParam<cavitycase> {};

void fillside(cavityparts& cp, Q::list& ceilings, Q::list& ceilpts, Q::list& floorpts) {
  cp.bm.m.delaunizecavity(&cp.floors, &ceilings, &ceilpts, &floorpts, &cp.fronts, &cp.misfronts,
                          &cp.newtets, &cp.crossed, &cp.missingqueue, &cp.flipqueue);
}

// As facet recovery does: the floor's version selects the side of a, the
// toggled version the other side; each with its own ceilings and points.
void fillbothsides(cavityparts& cp, const std::vector<int>& tri) {
  builtmesh& bm = cp.bm;
  Q& m = bm.m;
  Q::face s;
  m.makeshellface(m.subfacepool, &s);
  for (int k = 0; k < 3; k++) s.sh[3 + k] = bm.pts[tri[k]];
  const double* p0 = bm.pts[tri[0]];
  const double* p1 = bm.pts[tri[1]];
  const double* p2 = bm.pts[tri[2]];
  // Side shver & 1 holds the tetrahedra that see the corners of that
  // version clockwise.
  s.shver = orientation(p0, p1, p2, bm.pts[0]) < 0.0 ? 0 : 1;
  cp.floors.append(&s);
  Q::list all(sizeof(Q::triface), nullptr), floorpts(sizeof(Q::point), nullptr);
  for (int i = 0; i < cp.ceilings.len(); i++) all.append(cp.ceilings[i]);
  for (int k = 0; k < 3; k++) floorpts.append(&bm.pts[tri[k]]);
  const int firstside = orientation(p0, p1, p2, bm.pts[0]) > 0.0 ? 1 : -1;
  for (int side : {firstside, -firstside}) {
    cp.ceilings.clear();
    for (int i = 0; i < all.len(); i++) cp.ceilings.append(all[i]);
    cp.ceilingsonside(p0, p1, p2, side);
    Q::list ceilpts(sizeof(Q::point), nullptr);
    for (int i = 0; i < cp.points.len(); i++) {
      Q::point p = *static_cast<Q::point*>(cp.points[i]);
      const double o = orientation(p0, p1, p2, p);
      if (side > 0 ? o > 0.0 : o < 0.0) ceilpts.append(&p);
    }
    fillside(cp, cp.ceilings, ceilpts, floorpts);
    if (side == firstside) {
      // A new tetrahedron on the filled side, the outer space on the other.
      Q::face filled = *static_cast<Q::face*>(cp.floors[0]), other = filled;
      other.shver ^= 1;
      Q::triface t, n;
      Q::stpivot(filled, t);
      Q::stpivot(other, n);
      EXPECT_TRUE(t.tet != m.dummytet && t.tet[4] != nullptr && t.tet[7] != nullptr);
      EXPECT_EQ(n.tet, m.dummytet);
    }
    static_cast<Q::face*>(cp.floors[0])->shver ^= 1;
  }
}

TEST_P(RecoveryCavityFill, LeavesASoundMeshWithTheExpectedTetrahedra) {
  const cavitycase& c = GetParam();
  meshinput d;
  d.points = c.points;
  for (const tetcorners& t : c.tets) d.tets.push_back(t);
  d.switches = "pQ";
  builtmesh bm(d);
  if (c.tets.empty()) delaunize(bm);
  Q& m = bm.m;
  const std::set<std::string> before = describemesh(m);
  const std::set<tetcorners> original = tetset(bm);
  const mpq_class volume = exactvolume6(m);
  const long expansions = m.expcavcount;
  const long hullfaces = m.hullfacecount;

  cavityparts cp(bm);
  cp.take(c.cavity.empty() ? starof(bm, 0) : findtets(bm, c.cavity), true);
  ASSERT_EQ(cp.tets.size(), c.cavity.empty() ? cp.tets.size() : c.cavity.size());
  std::string out;
  const int code = thrown(
      [&] {
        if (!c.floor.empty()) {
          fillbothsides(cp, c.floor);
        } else {
          Q::list nofloorpts(sizeof(Q::point), nullptr);
          fillside(cp, cp.ceilings, cp.points, nofloorpts);
        }
      },
      &out);
  if (*c.fault != '\0') {
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(c.fault), std::string::npos) << out;
    return;
  }
  ASSERT_EQ(code, 0) << out;
  EXPECT_EQ(cp.crossed.len(), c.expansions);
  cp.freereplaced();

  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(bm), "");
  EXPECT_EQ(leftovers(bm), "");
  EXPECT_EQ(exactvolume6(m), volume);
  EXPECT_EQ(m.expcavcount - expansions, c.expansions);
  EXPECT_EQ(m.hullfacecount, hullfaces);
  if (c.result.empty()) {
    EXPECT_EQ(tetset(bm), original);
    EXPECT_EQ(describemesh(m), before);
  } else {
    EXPECT_EQ(tetset(bm), std::set<tetcorners>(c.result.begin(), c.result.end()));
  }
  if (!c.floor.empty()) {
    // The recovered subface has a new tetrahedron on each side.
    Q::face s = *static_cast<Q::face*>(cp.floors[0]);
    for (s.shver = 0; s.shver < 2; s.shver++) {
      Q::triface t;
      Q::stpivot(s, t);
      ASSERT_NE(t.tet, m.dummytet);
      Q::face back;
      Q::tspivot(t, back);
      EXPECT_EQ(back.sh, s.sh);
    }
    EXPECT_TRUE(cp.missingqueue.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(RecoveryCavity, RecoveryCavityFill, ::testing::ValuesIn(cavitycases),
                         [](const ::testing::TestParamInfo<cavitycase>& i) { return std::string(i.param.name); });


// Two fronts with the same corners (a cavity of no thickness there): the
// face cde between cdea and cdeb, or between cdeb and a placeholder for
// the empty side. Both leave the front list and the outside tetrahedra
// become neighbours, or the real one's face a hull face.
struct gluecase {
  const char* name;
  std::vector<tetcorners> tets;
  bool placeholderfirst;  // else the placeholder, if any, comes second
  bool withplaceholder;
};
void PrintTo(const gluecase& c, std::ostream* os) { *os << c.name; }

const gluecase gluecases[] = {
    {"TwoTetrahedra", throughcde, false, false},
    {"PlaceholderFirst", {{1, 2, 3, 4}}, true, true},
    {"PlaceholderSecond", {{1, 2, 3, 4}}, false, true},
};

class RecoveryCavityGlue : public ::testing::TestWithParam<gluecase> {};

TEST_P(RecoveryCavityGlue, CoincidingFrontsAreGluedAndLeaveTheList) {
  const gluecase& c = GetParam();
  meshinput d;
  d.points = bipyramid;
  for (const tetcorners& t : c.tets) d.tets.push_back(t);
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  const std::set<std::string> before = describemesh(m);
  cavityparts cp(bm);

  // The face cde of each tetrahedron, seen from that tetrahedron.
  std::vector<Q::triface> fronts;
  for (Q::tetrahedron t : findtets(bm, c.tets)) {
    for (int loc = 0; loc < 4; loc++) {
      const Q::triface f{t, loc, 0};
      if (bm.position(Q::oppo(f)) < 2) fronts.push_back(f);
    }
  }
  ASSERT_EQ(fronts.size(), c.tets.size());
  if (c.withplaceholder) {
    Q::triface h = fronts[0];
    h.ver = 1;
    const Q::triface p = cavity::makeplaceholder(m, Q::org(h), Q::dest(h), Q::apex(h));
    fronts.insert(c.placeholderfirst ? fronts.begin() : fronts.end(), p);
  }
  for (Q::triface& f : fronts) cp.fronts.append(&f);
  // The new tetrahedralization holds the face cde.
  for (int k : {0, 2, 3, 4}) cp.points.append(&bm.pts[k]);
  std::string out;
  bool all = false;
  ASSERT_EQ(thrown(
                [&] {
                  m.delaunizecavvertices(nullptr, &cp.points, nullptr, &cp.newtets, &cp.flipqueue);
                  all = m.identifyfronts(&cp.fronts, &cp.misfronts, &cp.newtets);
                },
                &out),
            0)
      << out;
  EXPECT_TRUE(all);
  EXPECT_EQ(cp.fronts.len(), 0);
  EXPECT_EQ(cp.misfronts.len(), 0);
  // Nothing is left to glue to the new tetrahedra: no auxiliary subface.
  const long records = m.subfacepool->livecount;
  m.detachauxsubfaces(&cp.newtets);
  EXPECT_EQ(m.subfacepool->livecount, records);
  for (int i = 0; i < cp.newtets.len(); i++) {
    m.tetrahedrondealloc(static_cast<Q::triface*>(cp.newtets[i])->tet);
  }
  EXPECT_EQ(describemesh(m), before);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(bm), "");
  EXPECT_EQ(leftovers(bm), "");
}

INSTANTIATE_TEST_SUITE_P(RecoveryCavity, RecoveryCavityGlue, ::testing::ValuesIn(gluecases),
                         [](const ::testing::TestParamInfo<gluecase>& i) { return std::string(i.param.name); });


// With a flip queue the carving queues every face it glued to a front,
// with the face's corners.
TEST(RecoveryCavity, CarvingQueuesEveryGluedFace) {
  meshinput d;
  d.points = bipyramid;
  for (const tetcorners& t : throughcde) d.tets.push_back(t);
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  const std::set<std::string> before = describemesh(m);
  cavityparts cp(bm);
  cp.take(findtets(bm, throughcde), true);
  Q::queue carved(sizeof(Q::badface));
  m.initializecavity(&cp.floors, &cp.ceilings, &cp.fronts);
  m.delaunizecavvertices(nullptr, &cp.points, nullptr, &cp.newtets, &cp.flipqueue);
  ASSERT_TRUE(m.identifyfronts(&cp.fronts, &cp.misfronts, &cp.newtets));
  m.carvecavity(&cp.newtets, &cp.misfronts, &carved);
  EXPECT_EQ(carved.len(), cp.ceilings.len());
  std::set<std::array<int, 3>> faces;
  while (Q::badface* b = static_cast<Q::badface*>(carved.pop())) {
    EXPECT_EQ(Q::org(b->tt), b->forg);
    EXPECT_EQ(Q::dest(b->tt), b->fdest);
    EXPECT_EQ(Q::apex(b->tt), b->fapex);
    std::array<int, 3> f = {bm.position(b->forg), bm.position(b->fdest), bm.position(b->fapex)};
    std::sort(f.begin(), f.end());
    faces.insert(f);
  }
  EXPECT_EQ(faces.size(), (size_t)cp.ceilings.len());
  cp.freereplaced();
  EXPECT_EQ(describemesh(m), before);
  EXPECT_EQ(leftovers(bm), "");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
