// Inserting a point in the volume into its cavity: the star of new
// tetrahedra keeps the mesh consistent and Delaunay, fills the same volume,
// keeps the hull (and its subfaces) where the cavity reaches it, carries
// attributes and region bounds, and feeds the quality queue and the flip
// queue.
#include <gtest/gtest.h>

#include <functional>

#include "qembra/cavity/tests/cavity_fixture.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/regions/tests/regions_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;
typedef qembramesh::list list;
typedef std::array<double, 3> xyz;

struct insertcase {
  const char* name;
  std::function<meshinput()> mesh;
  xyz p;
  bool flips;         // a flip queue is given
  double ratiobound;  // > 0: quality test of the new tetrahedra with it
  int expectbad;      // bad tetrahedra then queued, -1: every new one
};
void PrintTo(const insertcase& c, std::ostream* os) { *os << c.name; }


// The tetrahedron of the list that holds the point strictly inside.
qembramesh::tetrahedron holder(builtmesh& bm, const double* p) {
  for (qembramesh::tetrahedron t : bm.tets) {
    const double o = orientation(t[4], t[5], t[6], t[7]);
    bool in = true;
    for (int k = 0; k < 4; k++) {
      const double* c[4] = {t[4], t[5], t[6], t[7]};
      c[k] = p;
      in = in && orientation(c[0], c[1], c[2], c[3]) * o > 0.0;
    }
    if (in) return t;
  }
  return nullptr;
}

int withcorner(qembramesh& m, const double* p) {
  int k = 0;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    k += qembramesh::cornerslot(t, const_cast<double*>(p)) >= 0;
  }
  return k;
}

// Forms and trims the cavity of a point in the volume, seeded by the
// tetrahedron that holds it.
bool volumecavity(builtmesh& bm, double* p, cavityarrays& ca, int* n) {
  qembramesh& m = bm.m;
  m.formbowatcavity(p, nullptr, nullptr, n, &ca.nmax, ca.sublists, ca.subceillists, ca.tetlists,
                    ca.ceillists);
  triface seed{holder(bm, p), 0, 0};
  if (*n != 1 || seed.tet == nullptr) return false;
  qembramesh::infect(seed);
  ca.tetlists[0]->append(&seed);
  m.formbowatcavityquad(p, ca.tetlists[0], ca.ceillists[0]);
  return m.trimbowatcavity(p, nullptr, *n, nullptr, nullptr, ca.tetlists, ca.ceillists, -1.0);
}

class BowatInsert : public ::testing::TestWithParam<insertcase> {};

TEST_P(BowatInsert, StarReplacesTheCavity) {
  const insertcase& c = GetParam();
  meshinput d = c.mesh();
  // Refinement runs on meshes whose hull faces carry subfaces.
  d.triangles = hulltriangles(d);
  d.switches = "p";
  d.points.push_back(c.p);
  builtmesh bm(d);
  qembramesh& m = bm.m;
  ASSERT_EQ(carvedmeshfault(m), "");
  const long hullbefore = m.hullfacecount;
  const long subfacesbefore = m.subfacepool->livecount;
  const long before = (long)livetets(m).size();
  const double volume = meshvolume(m);
  if (c.ratiobound > 0.0) {
    bm.b.radiusedgesquared = c.ratiobound * c.ratiobound;
    m.cosmindihed = 1.0;
    m.badtetpool = new qembramesh::memorypool((int)sizeof(qembramesh::badface), 8188,
                                              WORD_POINTER, 0);
  }
  double* p = bm.pts.back();
  cavityarrays ca(1, false);
  int n = 0;
  ASSERT_TRUE(volumecavity(bm, p, ca, &n));
  const int old = ca.tetlists[0]->len();
  const int made = ca.ceillists[0]->len();
  flipqueue q;
  m.bowatinsertsite(p, nullptr, n, nullptr, nullptr, ca.tetlists, ca.ceillists, nullptr,
                    c.flips ? &q : nullptr, false, false, c.ratiobound > 0.0);
  EXPECT_EQ(ca.tetlists[0]->len(), 0) << "the old tetrahedra are gone";
  // Every boundary item names its new tetrahedron: face 0 with the point
  // opposite.
  for (int j = 0; j < made; j++) {
    const triface t = *static_cast<triface*>((*ca.ceillists[0])[j]);
    EXPECT_EQ(qembramesh::oppo(t), p);
    EXPECT_FALSE(qembramesh::infected(t));
  }
  m.releasebowatcavity(nullptr, n, nullptr, nullptr, ca.tetlists, ca.ceillists);
  EXPECT_EQ(countmarks(m), 0);
  EXPECT_EQ(carvedmeshfault(m), "");
  std::string out;
  int horrors = -1;
  thrown([&] { horrors = m.checkdelaunay(0.0, nullptr); }, &out);
  EXPECT_EQ(horrors, 0) << out;
  EXPECT_NEAR(meshvolume(m), volume, 1e-12);
  EXPECT_EQ((long)livetets(m).size(), before - old + made);
  EXPECT_EQ(withcorner(m, p), made);
  EXPECT_EQ(m.hullfacecount, hullbefore);
  EXPECT_EQ(m.subfacepool->livecount, subfacesbefore);
  if (c.ratiobound > 0.0) {
    EXPECT_EQ(m.badtetpool->livecount, c.expectbad < 0 ? made : c.expectbad);
    delete m.badtetpool;
    m.badtetpool = nullptr;
  }
}

const insertcase kInsert[] = {
    // The centre lies inside every circumsphere: the whole cube is the
    // cavity and every side face meets its partner through the hull.
    {"cube_centre", cube5, {0.5, 0.5, 0.5}, false, 0.0, 0},
    {"cube_off_centre", cube5, {0.3, 0.6, 0.45}, false, 0.0, 0},
    {"cube_near_a_hull_face_with_flips", cube5, {0.5, 0.5, 0.02}, true, 0.0, 0},
    {"lattice_inner_point_with_flips", [] { return lattice(3); }, {0.9, 1.1, 1.05}, true, 0.0, 0},
    {"lattice_near_a_hull_edge", [] { return lattice(3); }, {1.02, 0.03, 0.04}, false, 0.0, 0},
    {"lattice_every_new_tet_bad", [] { return lattice(3); }, {0.4, 0.7, 0.3}, false, 0.1, -1},
    {"lattice_no_new_tet_bad", [] { return lattice(3); }, {0.4, 0.7, 0.3}, false, 1e6, 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, BowatInsert, ::testing::ValuesIn(kInsert),
                         rowname<::testing::TestParamInfo<insertcase>>);

// Each new tetrahedron takes the attribute of the old one whose boundary
// face it was made from, and its region bound, grown by a fifth only in a
// rebuilt mesh without a fixed bound; twice verbose, the point is named.
struct boundcase {
  const char* name;
  double bound;
  bool rebuilt;  // -r
  bool fixed;    // -a with a number
  double expect;
};
void PrintTo(const boundcase& c, std::ostream* os) { *os << c.name; }

class BowatInsertCarries : public ::testing::TestWithParam<boundcase> {};

TEST_P(BowatInsertCarries, AttributesAndRegionBounds) {
  const boundcase& c = GetParam();
  meshinput d = cube5();
  for (size_t k = 0; k < d.tets.size(); k++) d.tetattributes.push_back({10.0 + (double)k});
  d.triangles = hulltriangles(d);
  d.switches = "pAa";
  d.points.push_back({0.3, 0.6, 0.45});
  builtmesh bm(d);
  qembramesh& m = bm.m;
  ASSERT_TRUE(bm.b.regionvolume);
  for (qembramesh::tetrahedron t : bm.tets) m.setvolumebound(t, c.bound);
  bm.b.reconstruct = c.rebuilt;
  bm.b.uniformvolume = c.fixed;
  double* p = bm.pts.back();
  cavityarrays ca(1, false);
  int n = 0;
  ASSERT_TRUE(volumecavity(bm, p, ca, &n));
  std::vector<double> from;
  for (int j = 0; j < ca.ceillists[0]->len(); j++) {
    from.push_back(m.elemattribute(static_cast<triface*>((*ca.ceillists[0])[j])->tet, 0));
  }
  bm.b.verbose = 2;
  std::string out;
  EXPECT_EQ(thrown(
                [&] {
                  m.bowatinsertsite(p, nullptr, n, nullptr, nullptr, ca.tetlists, ca.ceillists,
                                    nullptr, nullptr, false, false, false);
                },
                &out),
            0);
  bm.b.verbose = 0;
  EXPECT_EQ(out, "    Insert point 8 (0.3, 0.6, 0.45) in volume.\n");
  for (int j = 0; j < ca.ceillists[0]->len(); j++) {
    qembramesh::tetrahedron t = static_cast<triface*>((*ca.ceillists[0])[j])->tet;
    EXPECT_EQ(m.elemattribute(t, 0), from[j]) << "item " << j;
    EXPECT_DOUBLE_EQ(m.volumebound(t), c.expect) << "item " << j;
  }
  m.releasebowatcavity(nullptr, n, nullptr, nullptr, ca.tetlists, ca.ceillists);
  EXPECT_EQ(carvedmeshfault(m), "");
}

const boundcase kBounds[] = {
    {"region_bound_kept", 0.5, false, false, 0.5},
    {"rebuilt_grows_by_a_fifth", 0.5, true, false, 0.6},
    {"rebuilt_with_a_fixed_bound_kept", 0.5, true, true, 0.5},
    {"no_bound_stays_none", -1.0, true, false, -1.0},
};
INSTANTIATE_TEST_SUITE_P(Rows, BowatInsertCarries, ::testing::ValuesIn(kBounds),
                         rowname<::testing::TestParamInfo<boundcase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
