#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "qembra/tests/meshbuilder.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

using namespace QEMBRA_NS;
using QEMBRA_NS::testing_mesh::orientation;

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;

// An input with A point attributes and T tetrahedron attributes, meshed
// with the given switch string.
struct LayoutFixture : testing_mesh::poolmesh {
  LayoutFixture(const char* switches, int A, int T, bool constraints, bool pbc, int mtrs = 0)
      : poolmesh(switches, [=](qembraio& in) {
          in.numberofpointattributes = A;
          in.numberoftetrahedronattributes = T;
          in.numberofpointmtrs = mtrs;
          if (constraints) {
            in.facetconstraintlist = new double[2]{1, 0.5};
            in.numberoffacetconstraints = 1;
          }
          if (pbc) {
            in.pbcgrouplist = new qembraio::pbcgroup[1]();
            in.numberofpbcgroups = 1;
          }
        }) {}
};

struct LayoutCase {
  const char* switches;
  int A, T;
  bool constraints, pbc;
  int pointslots, tetslots, shslots;  // record sizes in slots; 0: no pool
  int markerslot, tetattrib, shmarker;
};

// Slot counts: every 4-byte word and every double of the word layout takes
// one pointer-sized slot here.
const LayoutCase layoutcases[] = {
    // x, y, z, index, type
    {"", 0, 0, false, false, 5, 8, 0, 3, 8, 0},
    // three link words
    {"p", 0, 0, false, false, 8, 14, 14, 6, 14, 12},
    // one metric value
    {"pq", 0, 0, false, false, 9, 14, 14, 7, 14, 12},
    // the area bound moves the marker; the periodic group adds a slot
    {"pq", 0, 0, true, true, 10, 14, 16, 8, 14, 13},
    // constraints without -q keep the marker at 12
    {"p", 0, 0, true, false, 8, 14, 14, 6, 14, 12},
    // -A: the region attribute, then the index slot of -n
    {"pnA", 0, 0, false, false, 8, 16, 14, 6, 14, 12},
    // -m: four link words; no sizes given: one size slot all the same, or
    // (where only the tetrahedron test asks for one) none
    {"pm", 0, 0, false, false, version::kSizeSlotOnlyWithCallback ? 9 : 10, 14, 14,
     version::kSizeSlotOnlyWithCallback ? 7 : 8, 14, 12},
    // two point attributes, three tetrahedron attributes
    {"p", 2, 3, false, false, 10, 17, 14, 8, 14, 12},
    // -v without subfaces: four reserved slots and the index
    {"v", 0, 0, false, false, 5, 13, 0, 3, 12, 0},
    {"v", 0, 1, false, false, 5, 14, 0, 3, 12, 0},
    {"pv", 0, 0, false, false, 8, 15, 14, 6, 14, 12},
    // -a without a number: the volume bound (and -q through -a)
    {"pa", 0, 0, false, false, 9, 15, 14, 7, 14, 12},
    // second order: a pointer to the extra nodes
    {"po2", 0, 0, false, false, 8, 15, 14, 6, 14, 12},
    {"pno2", 0, 0, false, false, 8, 16, 14, 6, 14, 12},
};

TEST(Layout, RecordSizesAndSlots) {
  for (const auto& c : layoutcases) {
    SCOPED_TRACE(std::string("switches '") + c.switches + "' A=" + std::to_string(c.A) +
                 " T=" + std::to_string(c.T));
    LayoutFixture f(c.switches, c.A, c.T, c.constraints, c.pbc);
    qembramesh& m = f.m;
    EXPECT_EQ(m.pointpool->itemwords, c.pointslots);
    EXPECT_EQ(m.pointpool->itemsize, c.pointslots * (int)sizeof(void*));
    EXPECT_EQ(m.pointmarkerslot, c.markerslot);
    EXPECT_EQ(m.pointmtrindex, 3 + c.A);
    EXPECT_EQ(m.tetpool->itemwords, c.tetslots);
    EXPECT_EQ(m.tetpool->perblock, 8188);
    EXPECT_EQ(m.pointpool->perblock, 4092);
    EXPECT_EQ(m.tetattribfirst, c.tetattrib);
    if (c.shslots == 0) {
      EXPECT_EQ(m.subfacepool, nullptr);
      EXPECT_EQ(m.dummysh, nullptr);
    } else {
      ASSERT_NE(m.subfacepool, nullptr);
      EXPECT_EQ(m.subfacepool->itemwords, c.shslots);
      EXPECT_EQ(m.subsegpool->itemwords, c.shslots);
      EXPECT_EQ(m.subfacepool->perblock, 4092);
      EXPECT_EQ(m.shellmarkerslot, c.shmarker);
      EXPECT_EQ(m.shellareaslot, 12);
    }
    EXPECT_EQ(m.haspbc, c.pbc ? 1 : 0);
    EXPECT_EQ(m.hasconstraints, c.constraints ? 1 : 0);
    // Records are 8-aligned so the low bits can carry encodings.
    EXPECT_EQ(m.tetpool->alignment % 8, 0);
  }
}

// Size slots of a point with -m: as many as the sizes given, by the
// background mesh's input when there is one, else by the input. With none
// given, 1.4.2 makes one slot all the same; 1.4.3 makes one only for the
// input's tetrahedron test, which may read a size.
struct metriccountcase {
  const char* name;
  int mtrs;       // sizes per point in the input
  int bgmtrs;     // sizes per point in the background input; -1: none
  bool callback;  // the input has a tetrahedron test (1.4.3)
  int want;
};
void PrintTo(const metriccountcase& c, std::ostream* os) { *os << c.name; }

constexpr bool kOnlyWithCallback = version::kSizeSlotOnlyWithCallback;
const metriccountcase metriccountcases[] = {
    {"own_sizes", 3, -1, false, 3},
    {"no_sizes", 0, -1, false, kOnlyWithCallback ? 0 : 1},
    {"background_sizes", 2, 6, false, 6},
    {"background_without_sizes", 2, 0, false, kOnlyWithCallback ? 0 : 1},
#if QEMBRA_VERSION >= 143
    {"no_sizes_tetrahedron_test", 0, -1, true, 1},
    {"own_sizes_tetrahedron_test", 3, -1, true, 3},
    {"background_without_sizes_tetrahedron_test", 0, 0, true, 1},
#endif
};

class LayoutMetrics : public ::testing::TestWithParam<metriccountcase> {};

TEST_P(LayoutMetrics, MetricCountFollowsTheBackgroundMesh) {
  const metriccountcase& c = GetParam();
  qembraio in, bgin;
  in.initialize();
  bgin.initialize();
  in.numberofpointmtrs = c.mtrs;
  bgin.numberofpointmtrs = c.bgmtrs;
#if QEMBRA_VERSION >= 143
  if (c.callback) {
    in.tetunsuitable = [](double*, double*, double*, double*, double*, double) { return false; };
  }
#endif
  qembrabehavior b;
  std::string s = "pm";
  char* argv[1] = {&s[0]};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  {
    qembramesh bg;
    bg.input = &bgin;
    qembramesh m;
    m.input = &in;
    m.behavior = &b;
    if (c.bgmtrs >= 0) m.bgm = &bg;  // attached before the pools are laid out
    m.initializepools();
    EXPECT_EQ(m.metriccount, c.want);
    EXPECT_EQ(m.pointlinkfirst, 3 + c.want);
  }
  in.numberofpointmtrs = 0;
  bgin.numberofpointmtrs = 0;
  in.deinitialize();
  bgin.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Layout, LayoutMetrics, ::testing::ValuesIn(metriccountcases));

TEST(Dummies, DecodeToThemselves) {
  LayoutFixture f("p", 0, 0, false, false);
  qembramesh& m = f.m;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(m.dummytet) % 8, 0u);
  EXPECT_GT(reinterpret_cast<char*>(m.dummytet), m.dummytetblock);
  for (int loc = 0; loc < 4; loc++) {
    triface t{m.dummytet, loc, 0}, n;
    qembramesh::tetneighbor(t, n);
    EXPECT_EQ(n.tet, m.dummytet);
    EXPECT_EQ(n.loc, 0);
    EXPECT_EQ(qembramesh::tetcorner(m.dummytet, loc), nullptr);
    face s;
    qembramesh::tetsubface(t, s);
    EXPECT_EQ(s.sh, m.dummysh);
    EXPECT_EQ(s.shver, 0);
  }
  EXPECT_FALSE(qembramesh::infected(triface{m.dummytet, 0, 0}));
  for (int v = 0; v < 6; v += 2) {
    face s{m.dummysh, v}, n, seg;
    qembramesh::sneighbor(s, n);
    EXPECT_EQ(n.sh, m.dummysh);
    EXPECT_EQ(n.shver, 0);
    qembramesh::ssubseg(s, seg);
    EXPECT_EQ(seg.sh, m.dummysh);
    EXPECT_EQ(seg.shver, 0);
    EXPECT_EQ(qembramesh::sorg(s), nullptr);
  }
  for (int side = 0; side < 2; side++) {
    triface t;
    qembramesh::subfacetet(face{m.dummysh, side}, t);
    EXPECT_EQ(t.tet, m.dummytet);
    EXPECT_EQ(t.loc, 0);
  }
  EXPECT_EQ(qembramesh::shellqueue(m.dummysh), nullptr);
}

TEST(Dummies, NoDummySubfaceWithoutShells) {
  LayoutFixture f("", 0, 0, false, false);
  EXPECT_NE(f.m.dummytet, nullptr);
  EXPECT_EQ(f.m.dummysh, nullptr);
  EXPECT_EQ(f.m.dummyshblock, nullptr);
}

TEST(Construction, InitialMembers) {
  qembramesh m;
  EXPECT_EQ(m.tetpool, nullptr);
  EXPECT_EQ(m.recenttet.tet, nullptr);
  EXPECT_EQ(m.randomseed, 1u);
  EXPECT_EQ(m.samplesize, 0);
  EXPECT_EQ(m.diagonal, 0.0);
  EXPECT_EQ(m.mininputfaceangle, 3.141592653589793);
  EXPECT_EQ(m.mininputfacetdihedral, 3.141592653589793);
  EXPECT_EQ(m.hullfacecount, 0);
}

// ---------------------------------------------------------------- tables

const std::set<int> faceset[4] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
const std::set<int> edgeset[6] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};

int edgenumber(int a, int b) {
  for (int e = 0; e < 6; e++) {
    if (edgeset[e] == std::set<int>{a, b}) return e;
  }
  return -1;
}

TEST(Tables, EveryLocationAndVersion) {
  // A tetrahedron whose corners 0..3 satisfy the orientation convention.
  const double c[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ASSERT_LT(orientation(c[0], c[1], c[2], c[3]), 0.0);
  for (int loc = 0; loc < 4; loc++) {
    for (int ver = 0; ver < 6; ver++) {
      SCOPED_TRACE("loc " + std::to_string(loc) + " ver " + std::to_string(ver));
      int o = qembramesh::locver2org[loc][ver];
      int d = qembramesh::locver2dest[loc][ver];
      int a = qembramesh::locver2apex[loc][ver];
      int p = qembramesh::loc2oppo[loc];
      EXPECT_EQ((std::set<int>{o, d, a}), faceset[loc]);
      EXPECT_EQ((std::set<int>{o, d, a, p}).size(), 4u);
      EXPECT_EQ(qembramesh::locver2edge[loc][ver], edgenumber(o, d));
      // Even versions see the opposite corner on the negative side.
      double sign = orientation(c[o], c[d], c[a], c[p]);
      EXPECT_EQ(sign < 0, ver % 2 == 0);
      // The next version starts at the destination; v ^ 1 is the reverse.
      int nv = qembramesh::ve[ver];
      EXPECT_EQ(qembramesh::locver2org[loc][nv], d);
      EXPECT_EQ(nv % 2, ver % 2);
      EXPECT_EQ(qembramesh::ve[qembramesh::ve[nv]], ver);
      EXPECT_EQ(qembramesh::locver2org[loc][ver ^ 1], d);
      EXPECT_EQ(qembramesh::locver2dest[loc][ver ^ 1], o);
      EXPECT_EQ(qembramesh::locver2apex[loc][ver ^ 1], a);
      // Inside the tetrahedron the next face keeps the directed edge and
      // takes the opposite corner as apex.
      const int* nf = qembramesh::locver2nextf[loc][ver];
      if (ver % 2 == 0) {
        ASSERT_GE(nf[0], 0);
        EXPECT_EQ(qembramesh::locver2org[nf[0]][nf[1]], o);
        EXPECT_EQ(qembramesh::locver2dest[nf[0]][nf[1]], d);
        EXPECT_EQ(qembramesh::locver2apex[nf[0]][nf[1]], p);
        EXPECT_EQ(nf[1] % 2, 1);
      } else {
        EXPECT_EQ(nf[0], -1);
        EXPECT_EQ(nf[1], -1);
      }
    }
  }
  for (int e = 0; e < 6; e++) {
    const int* lv = qembramesh::edge2locver[e];
    EXPECT_EQ(qembramesh::locver2edge[lv[0]][lv[1]], e);
  }
  for (int v = 0; v < 6; v++) {
    EXPECT_EQ(qembramesh::vo[v], qembramesh::locver2org[0][v]);
    EXPECT_EQ(qembramesh::vd[v], qembramesh::locver2dest[0][v]);
    EXPECT_EQ(qembramesh::va[v], qembramesh::locver2apex[0][v]);
  }
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(qembramesh::plus1mod3[i], (i + 1) % 3);
    EXPECT_EQ(qembramesh::minus1mod3[i], (i + 2) % 3);
  }
  EXPECT_EQ(qembramesh::locver2nextf[0][0][0], 1);
  EXPECT_EQ(qembramesh::locver2nextf[0][0][1], 5);
}

TEST(Tables, VersionZeroOfEveryFace) {
  // The invariants above leave one choice per face: the edge that version 0
  // starts with. Output orders and stored versions depend on it.
  const int first[4][2] = {{0, 1}, {0, 3}, {1, 3}, {2, 3}};
  for (int loc = 0; loc < 4; loc++) {
    EXPECT_EQ(qembramesh::locver2org[loc][0], first[loc][0]) << "face " << loc;
    EXPECT_EQ(qembramesh::locver2dest[loc][0], first[loc][1]) << "face " << loc;
  }
}

// The lookups by corner slot answer exactly the handles of the corner
// tables and nothing else: every other entry is -1.
TEST(Tables, SlotLookupsInvertTheCornerTables) {
  int faces = 0, edges = 0;
  for (int p = 0; p < 4; p++) {
    for (int q = 0; q < 4; q++) {
      for (int r = 0; r < 4; r++) faces += qembramesh::slots2face[p][q][r] >= 0;
      for (int loc = 0; loc < 4; loc++) edges += qembramesh::slots2ver[loc][p][q] >= 0;
    }
  }
  EXPECT_EQ(faces, 24);
  EXPECT_EQ(edges, 24);
  for (int loc = 0; loc < 4; loc++) {
    for (int ver = 0; ver < 6; ver++) {
      const int o = qembramesh::locver2org[loc][ver], d = qembramesh::locver2dest[loc][ver],
                a = qembramesh::locver2apex[loc][ver];
      EXPECT_EQ(qembramesh::slots2face[o][d][a], loc * 8 + ver) << loc << " " << ver;
      EXPECT_EQ(qembramesh::slots2ver[loc][o][d], ver) << loc << " " << ver;
    }
  }
}

// ---------------------------------------------------------------- encodings

TEST(Encodings, InfectionSurvivesBondsOfFaceZero) {
  testing_mesh::builtmesh bm(testing_mesh::cube5());
  qembramesh& m = bm.m;
  triface t{bm.tets[4], 0, 0}, n;
  qembramesh::tetneighbor(t, n);
  ASSERT_NE(n.tet, m.dummytet);
  qembramesh::infect(t);
  EXPECT_TRUE(qembramesh::infected(t));
  triface after;
  qembramesh::tetneighbor(t, after);
  EXPECT_EQ(after.tet, n.tet);
  EXPECT_EQ(after.loc, n.loc);
  qembramesh::tetbond(t, n);
  EXPECT_TRUE(qembramesh::infected(t));
  qembramesh::uninfect(t);
  EXPECT_FALSE(qembramesh::infected(t));
  qembramesh::tetneighbor(t, after);
  EXPECT_EQ(after.tet, n.tet);
}

// ---------------------------------------------------------------- builder

// Nearly flat random tetrahedra, whose orientation a plain double
// determinant often gets wrong: every one is built with its fourth corner on
// the negative side of face 0, by the exact predicate.
TEST(Builder, NearlyFlatTetrahedraOrientedExactly) {
  std::mt19937_64 gen(9061);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  testing_mesh::meshinput d;
  for (int t = 0; t < 400; t++) {
    std::array<double, 3> p[4];
    for (int i = 0; i < 3; i++) p[i] = {u(gen), u(gen), u(gen)};
    double s = u(gen), r = u(gen);
    for (int k = 0; k < 3; k++) {
      p[3][k] = p[0][k] + s * (p[1][k] - p[0][k]) + r * (p[2][k] - p[0][k]);
    }
    if (orient3d(p[0].data(), p[1].data(), p[2].data(), p[3].data()) == 0.0) continue;
    int base = (int)d.points.size();
    for (auto& q : p) d.points.push_back(q);
    d.tets.push_back({base, base + 1, base + 2, base + 3});
  }
  testing_mesh::builtmesh bm(d);
  int wrong = 0;
  for (qembramesh::tetrahedron t : bm.tets) {
    double o = orient3d(qembramesh::tetcorner(t, 0), qembramesh::tetcorner(t, 1),
                        qembramesh::tetcorner(t, 2), qembramesh::tetcorner(t, 3));
    if (!(o < 0.0)) wrong++;
  }
  EXPECT_EQ(wrong, 0) << "of " << bm.tets.size();
}

// ---------------------------------------------------------------- slots

// Records taken from a pool hold old bytes; an int stored in a slot must
// define all of it, so equal records compare equal byte for byte.
TEST(Slots, IntDefinesTheWholeSlot) {
  testing_mesh::meshinput d = testing_mesh::cube5();
  d.switches = "n";  // neighbours written: tetrahedra carry a marker slot
  testing_mesh::builtmesh bm(d);
  qembramesh& m = bm.m;
  ASSERT_LT(m.tetmarkerslot, m.tetpool->itemwords);
  qembramesh::tetrahedron a = bm.tets[0], b = bm.tets[1];
  const int k = m.tetmarkerslot;
  std::memset(reinterpret_cast<char*>(a) + k * sizeof(void*), 0xAB, sizeof(void*));
  std::memset(reinterpret_cast<char*>(b) + k * sizeof(void*), 0x5C, sizeof(void*));
  m.setelemmarker(a, -7);
  m.setelemmarker(b, -7);
  EXPECT_EQ(m.elemmarker(a), -7);
  EXPECT_EQ(std::memcmp(reinterpret_cast<char*>(a) + k * sizeof(void*),
                        reinterpret_cast<char*>(b) + k * sizeof(void*), sizeof(void*)),
            0);
  // The value as the slot's first bytes, zeros after it.
  unsigned char expect[sizeof(void*)] = {};
  int v = -7;
  std::memcpy(expect, &v, sizeof v);
  EXPECT_EQ(std::memcmp(reinterpret_cast<char*>(a) + k * sizeof(void*), expect, sizeof(void*)),
            0);
}

}  // namespace
