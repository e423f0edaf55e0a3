// Slot layouts of the 1.4.1 records for switch strings and inputs, the
// dummies, and the life of records in their pools.
#include "qembra141/tests/meshbuilder.h"
#include "qembra/tests/poolmesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::cube5;
using testing_mesh::meshinput;
using testing_mesh::thrown;

// A structure's lists for the layout: attribute counts and the optional
// lists whose presence changes a record.
struct inputkind {
  int pointattribs;
  int tetattribs;
  bool constraints;
  bool pbc;
};

void prepareinput(qembraio& in, const inputkind& k) {
  in.initialize();
  in.numberofpointattributes = k.pointattribs;
  in.numberoftetrahedronattributes = k.tetattribs;
  if (k.constraints) {
    in.numberofsegmentconstraints = 1;
    in.segmentconstraintlist = new double[3]{1, 2, 0.5};
  }
  if (k.pbc) {
    in.numberofpbcgroups = 1;
    in.pbcgrouplist = new qembraio::pbcgroup[1]();
  }
}

// Slots of each field, -1 where the row does not check it (absent).
struct layoutrow {
  const char* name;
  const char* switches;
  inputkind input;
  int pointmtr, pointlink, pointpbc, pointnumber, pointslots;
  int tetattrib, tetvolume, tetnumber, tetnodes, tetslots;
  int sharea, shmarker, shslots;  // shslots 0: no shell pools
};

void PrintTo(const layoutrow& r, std::ostream* os) { *os << r.name; }

const layoutrow layoutrows[] = {
    // name      switches input         mtr link pbc num pts  att vol num nod tets  area mark sh
    {"pointset", "", {0, 0, false, false}, 3, 3, -1, 3, 5, 8, 8, -1, -1, 8, -1, -1, 0},
    {"plc", "p", {0, 0, false, false}, 3, 3, 6, 6, 8, 12, 12, -1, -1, 12, 12, 12, 14},
    {"reconstruct", "r", {0, 0, false, false}, 3, 3, 6, 6, 8, 12, 12, -1, -1, 12, 12, 12, 14},
    {"quality_constraints_pbc", "pq", {1, 0, true, true}, 4, 5, 8, 9, 11, 12, 12, -1, -1, 12, 12,
     13, 16},
    {"quality_without_constraints", "pq", {0, 0, false, false}, 3, 4, 7, 7, 9, 12, 12, -1, -1, 12,
     12, 12, 14},
    {"neighbours_regions", "pnA", {0, 2, false, false}, 3, 3, 6, 6, 8, 12, 15, 15, -1, 16, 12, 12,
     14},
    // -a sets -q at its letter: points get a size slot, shells exist.
    {"volumes_second_order", "pao2", {0, 0, false, false}, 3, 4, 7, 7, 9, 12, 12, -1, 13, 14, 12,
     12, 14},
    // Without -p or -r a volume bound has no use: -a keeps only -q.
    {"second_order_point_set", "ao2", {0, 0, false, false}, 3, 4, -1, 4, 6, 12, 12, -1, 12, 13,
     12, 12, 14},
    // -AA with no attributes: the region attribute alone.
    {"region_attribute_only", "pAA", {0, 0, false, false}, 3, 3, 6, 6, 8, 12, 13, -1, -1, 13, 12,
     12, 14},
    {"neighbours_point_set", "n", {2, 1, false, false}, 5, 5, -1, 5, 7, 8, 9, 9, -1, 10, -1, -1, 0},
};

class MeshLayout : public ::testing::TestWithParam<layoutrow> {};

TEST_P(MeshLayout, SlotsFollowTheFieldOrder) {
  const layoutrow& r = GetParam();
  qembraio in;
  prepareinput(in, r.input);
  qembrabehavior b;
  ASSERT_TRUE(testing_pools::parseswitches(b, r.switches));
  {
    qembramesh m;
    testing_pools::makepools(m, in, b);
    const int slot = (int)sizeof(void*);
    EXPECT_EQ(m.pointmtrindex, r.pointmtr);
    EXPECT_EQ(m.pointlinkindex, r.pointlink);
    if (r.pointpbc >= 0) {
      EXPECT_EQ(m.pointpbcindex, r.pointpbc);
    }
    EXPECT_EQ(m.pointnumberindex, r.pointnumber);
    EXPECT_EQ(m.pointpool->itemsize, r.pointslots * slot);
    EXPECT_EQ(m.tetattribindex, r.tetattrib);
    EXPECT_EQ(m.tetvolumeindex, r.tetvolume);
    if (r.tetnumber >= 0) {
      EXPECT_EQ(m.tetnumberindex, r.tetnumber);
    }
    if (r.tetnodes >= 0) {
      EXPECT_EQ(m.tetnodesindex, r.tetnodes);
    }
    EXPECT_EQ(m.tetpool->itemsize, r.tetslots * slot);
    EXPECT_EQ(m.tetpool->perblock, 8188);
    EXPECT_EQ(m.pointpool->perblock, 4092);
    if (r.shslots == 0) {
      EXPECT_EQ(m.subfacepool, nullptr);
      EXPECT_EQ(m.dummysh, nullptr);
    } else {
      EXPECT_EQ(m.shareaindex, r.sharea);
      EXPECT_EQ(m.shmarkerindex, r.shmarker);
      ASSERT_NE(m.subfacepool, nullptr);
      EXPECT_EQ(m.subfacepool->itemsize, r.shslots * slot);
      EXPECT_EQ(m.subsegpool->itemsize, r.shslots * slot);
      EXPECT_EQ(m.subfacepool->perblock, 4092);
    }
  }
  in.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Mesh, MeshLayout, ::testing::ValuesIn(layoutrows),
                         [](const ::testing::TestParamInfo<layoutrow>& i) { return i.param.name; });

TEST(MeshDummies, LinksLeadBackToTheDummies) {
  meshinput d = cube5();
  d.switches = "p";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(m.dummytet) % 8, 0u);
  EXPECT_EQ(qembramesh::decodeptr(m.dummytet[1]), m.dummytet);
  for (int i = 4; i < 8; i++) EXPECT_EQ(m.dummytet[i], nullptr);
  for (int i = 8; i < 12; i++) EXPECT_EQ(qembramesh::decodeptr(m.dummytet[i]), m.dummysh);
  for (int i = 0; i < 3; i++) EXPECT_EQ(qembramesh::decodeptr(m.dummysh[i]), m.dummysh);
  EXPECT_EQ(qembramesh::decodeptr(m.dummysh[6]), m.dummytet);
  EXPECT_EQ(qembramesh::decodeptr(m.dummysh[7]), m.dummytet);
  for (int i = 8; i < 11; i++) EXPECT_EQ(qembramesh::decodeptr(m.dummysh[i]), m.dummysh);
  EXPECT_EQ(m.dummysh[11], nullptr);
  // The hull is linked from the dummy, and the builder counted it.
  EXPECT_EQ(m.hullfacecount, 12);
  qembramesh::triface h;
  qembramesh::sym(qembramesh::triface{m.dummytet, 0, 0}, h);
  qembramesh::triface back;
  qembramesh::sym(h, back);
  EXPECT_EQ(back.tet, m.dummytet);
}

// Records come back from the free list; the walks skip the dead ones.
TEST(MeshPools, FreedRecordsAreSkippedAndReused) {
  meshinput d = cube5();
  d.switches = "p";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  m.tetrahedrondealloc(bm.tets[2]);
  m.pointdealloc(bm.pts[5]);
  EXPECT_EQ(m.tetpool->livecount, 4);
  m.tetpool->traversalinit();
  std::vector<qembramesh::tetrahedron> walked;
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) walked.push_back(t);
  EXPECT_EQ(walked, (std::vector<qembramesh::tetrahedron>{bm.tets[0], bm.tets[1], bm.tets[3], bm.tets[4]}));
  m.pointpool->traversalinit();
  int points = 0;
  while (qembramesh::point p = m.pointtraverse()) {
    EXPECT_NE(p, bm.pts[5]);
    points++;
  }
  EXPECT_EQ(points, 7);
  qembramesh::triface t;
  m.maketetrahedron(&t);
  EXPECT_EQ(t.tet, bm.tets[2]);
  for (int i = 0; i < 4; i++) EXPECT_EQ(qembramesh::decodeptr(t.tet[i]), m.dummytet);
  for (int i = 8; i < 12; i++) EXPECT_EQ(qembramesh::decodeptr(t.tet[i]), m.dummysh);
  qembramesh::point p;
  m.makepoint(&p);
  EXPECT_EQ(p, bm.pts[5]);
  EXPECT_EQ(m.pointtype(p), 0);
  // Numbered after the live count: 8 live points, counted from 0.
  EXPECT_EQ(m.pointmark(p), 7);
  qembramesh::face s;
  m.makeshellface(m.subsegpool, &s);
  EXPECT_EQ(m.shellmark(s.sh), 0);
  EXPECT_EQ(qembramesh::decodeptr(s.sh[6]), m.dummytet);
  m.shellfacedealloc(m.subsegpool, s.sh);
  m.subsegpool->traversalinit();
  EXPECT_EQ(m.shellfacetraverse(m.subsegpool), nullptr);
}

// With a background mesh every point gets the background's attribute
// slots and a fourth link; more attributes of its own than those would not
// fit: an input error.
TEST(MeshLayoutBackground, AttributesFromTheBackgroundMesh) {
  for (int own : {1, 3}) {
    qembraio in, bgin;
    prepareinput(in, {own, 0, false, false});
    prepareinput(bgin, {2, 0, false, false});
    qembrabehavior b;
    ASSERT_TRUE(testing_pools::parseswitches(b, "p"));
    b.usebgmesh = 1;
    {
      qembramesh bg, m;
      bg.input = &bgin;
      m.input = &in;
      m.behavior = &b;
      m.bgm = &bg;
      std::string out;
      const int code = thrown([&] { m.initializepools(); }, &out);
      if (own == 1) {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(m.pointmtrindex, 5);
        EXPECT_EQ(m.pointpbcindex, 5 + 4);
      } else {
        EXPECT_EQ(code, 1);
        EXPECT_NE(out.find("Error:  The input has 3 point attributes, the background mesh only 2.\n"),
                  std::string::npos) << out;
      }
    }
    in.deinitialize();
    bgin.deinitialize();
  }
}

// The builder's segment-periodic table: records by segment number.
TEST(MeshBuilder, SegmentPeriodicTableIndexesEachSegment) {
  meshinput d = testing_mesh::lattice(3);
  d.triangles = testing_mesh::hulltriangles(d);
  d.segments = {{0, 1, 2}, {6, 7, 8}, {0, 3, 6}};
  d.switches = "p";
  builtmesh bm(d);
  const double shift[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 2}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const double back[4][4] = {{1, 0, 0, 0}, {0, 1, 0, -2}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  bm.addsegmentpbc(0, 1, 10, 20, shift, back);
  qembramesh& m = bm.m;
  ASSERT_NE(m.segpbctable, nullptr);
  EXPECT_EQ(m.segpbctable->len(), 1);
  // Segments 1 and 2 name record 0, segment 3 none.
  EXPECT_EQ(m.segpbcindex[0], 0);
  EXPECT_EQ(m.segpbcindex[1], 1);
  EXPECT_EQ(m.segpbcindex[2], 2);
  EXPECT_EQ(m.segpbcindex[3], 2);
  EXPECT_EQ(m.segpbclist[0], 0);
  EXPECT_EQ(m.segpbclist[1], 0);
  for (qembramesh::shellface s : bm.subsegs[2]) EXPECT_EQ(m.shellmark(s), 3);
  const auto* rec = static_cast<const qembramesh::pbcdata*>((*m.segpbctable)[0]);
  EXPECT_EQ(rec->ss[1].sh, bm.subsegs[1][0]);
  EXPECT_EQ(rec->transmat[1][1][3], -2.0);
}

// Point numbers follow firstnumber; the box and its diagonal.
TEST(MeshTransfer, NumbersAndTheBox) {
  for (int first : {0, 1}) {
    meshinput d = cube5();
    d.firstnumber = first;
    builtmesh bm(d);
    for (size_t i = 0; i < bm.pts.size(); i++) EXPECT_EQ(bm.m.pointmark(bm.pts[i]), (int)i + first);
    EXPECT_DOUBLE_EQ(bm.m.bboxdiagonal, std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(bm.m.lengthtolerance, std::sqrt(3.0) * bm.b.coplanartol * 100.0);
  }
}

// Points the run cannot mesh: a box of size 0, coordinates out of range.
struct transferrow {
  const char* name;
  std::vector<double> xyz;
  const char* message;
};
void PrintTo(const transferrow& r, std::ostream* os) { *os << r.name; }

const transferrow transferrows[] = {
    {"single_point", {1, 2, 3}, "Error:  The point set is trivial."},
    {"identical_points", {1, 2, 3, 1, 2, 3, 1, 2, 3}, "Error:  The point set is trivial."},
    {"no_points", {}, "Error:  The point set is trivial."},
    {"nan", {0, 0, 0, NAN, 0, 0}, "Point 1 has x coordinate nan, which is not a finite number."},
    {"minus_infinity", {0, 0, 0, 0, -INFINITY, 0},
     "Point 1 has y coordinate -inf, which is not a finite number."},
    {"huge", {0, 0, 1e200, 1, 1, 1}, "Point 0 has z coordinate 9.9999999999999997e+199;"},
    {"just_above_range", {0, 0, 0, 0x1.0000000000001p100, 0, 0}, "a coordinate must be 0 or of a"},
    {"just_below_range", {0x1.fffffffffffffp-101, 0, 0, 1, 1, 1}, "a coordinate must be 0 or of a"},
};

class MeshTransferRefused : public ::testing::TestWithParam<transferrow> {};

TEST_P(MeshTransferRefused, ThrowsOneWithTheMessage) {
  const transferrow& r = GetParam();
  qembraio in;
  in.initialize();
  in.numberofpoints = (int)r.xyz.size() / 3;
  in.pointlist = new double[r.xyz.size() + 1];
  std::copy(r.xyz.begin(), r.xyz.end(), in.pointlist);
  qembrabehavior b;
  ASSERT_TRUE(testing_pools::parseswitches(b, ""));
  std::string out;
  {
    qembramesh m;
    testing_pools::makepools(m, in, b);
    EXPECT_EQ(thrown([&] { m.transfernodes(); }, &out), 1);
  }
  EXPECT_NE(out.find(r.message), std::string::npos) << out;
  in.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Mesh, MeshTransferRefused, ::testing::ValuesIn(transferrows),
                         [](const ::testing::TestParamInfo<transferrow>& i) { return i.param.name; });

}  // namespace
}  // namespace qembra_141
