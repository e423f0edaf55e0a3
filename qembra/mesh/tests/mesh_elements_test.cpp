/*
 * Checks how mesh records are created, freed, traversed and indexed, how input points are loaded,
 * and how the mesh draws random numbers. The record tests work on empty pools and fill in corners
 * by hand, because a traversal takes a record with cleared corners for a freed one. The map tests
 * build a single tetrahedron and compare the row starts and lists with counts that can be done by
 * hand. The random tests follow the seed stored in the mesh, which every draw advances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "qembra/tests/meshbuilder.h"
#include "qembra/tests/poolmesh.h"
#include "qembra/qembramesh.h"

using namespace QEMBRA_NS;

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;
typedef qembramesh::point point;

using testing_mesh::poolmesh;
using testing_mesh::thrown;

TEST(Creation, NewRecordsHoldTheirDefaults) {
  poolmesh f("pqa");
  qembramesh& m = f.m;
  triface t;
  m.maketetrahedron(&t);
  EXPECT_EQ(t.loc, 0);
  EXPECT_EQ(t.ver, 0);
  // The index serves as face and as corner, both running from 0 to 3. An unattached face leads to
  // the dummy records, not to null, while an unset corner is null.
  for (int loc = 0; loc < 4; loc++) {
    triface n;
    qembramesh::tetneighbor(triface{t.tet, loc, 0}, n);
    EXPECT_EQ(n.tet, m.dummytet);
    face s;
    qembramesh::tetsubface(triface{t.tet, loc, 0}, s);
    EXPECT_EQ(s.sh, m.dummysh);
    EXPECT_EQ(qembramesh::tetcorner(t.tet, loc), nullptr);
  }
  // "No bound" in the version's own convention.
  EXPECT_EQ(m.volumebound(t.tet), version::kVersion >= 143 ? 0.0 : -1.0);
  EXPECT_FALSE(qembramesh::infected(t));

  face s;
  m.makeshellface(m.subfacepool, &s);
  EXPECT_EQ(s.shver, 0);
  // Versions 0, 2 and 4 name the three edges once each; the odd ones are the same edges run
  // backwards.
  for (int v = 0; v < 6; v += 2) {
    face n, seg;
    qembramesh::sneighbor(face{s.sh, v}, n);
    qembramesh::ssubseg(face{s.sh, v}, seg);
    EXPECT_EQ(n.sh, m.dummysh);
    EXPECT_EQ(seg.sh, m.dummysh);
  }
  // Versions 0 and 1 stand for the two sides of the subface, and neither has a tetrahedron yet.
  for (int side = 0; side < 2; side++) {
    triface st;
    qembramesh::subfacetet(face{s.sh, side}, st);
    EXPECT_EQ(st.tet, m.dummytet);
  }
  EXPECT_EQ(m.shellmark(s), 0);
  EXPECT_EQ(m.shelltype(s), qembramesh::NONSHARP);
  EXPECT_EQ(qembramesh::shellqueue(s.sh), nullptr);

  point p;
  m.makepoint(&p);
  EXPECT_EQ(p[0], 0.0);
  EXPECT_EQ(p[m.pointmtrindex], 0.0);
  EXPECT_EQ(m.point2tet(p), nullptr);
  EXPECT_EQ(m.point2sh(p), nullptr);
  EXPECT_EQ(m.point2ppt(p), nullptr);
  EXPECT_EQ(m.pointmark(p), 0);
  EXPECT_EQ(m.pointtype(p), qembramesh::UNUSEDPOINT);
}

TEST(Creation, ShellDefaultsWithAreaBoundAndPeriodicGroup) {
  qembraio in;
  in.initialize();
  in.facetconstraintlist = new double[2]{1, 2};
  // The constraint and the periodic group are in the input before the pools are laid out, since
  // the records read below carry an area bound and a group.
  in.numberoffacetconstraints = 1;
  in.pbcgrouplist = new qembraio::pbcgroup[1]();
  in.numberofpbcgroups = 1;
  qembrabehavior b;
  ASSERT_TRUE(testing_pools::parseswitches(b, "pq"));
  {
    qembramesh m;
    testing_pools::makepools(m, in, b);
    face s;
    m.makeshellface(m.subsegpool, &s);
    EXPECT_EQ(m.areabound(s), 0.0);
    EXPECT_EQ(m.shellpbcgroup(s), -1);
    // Mark and type are written and then all four values read again, so a write that spilled into
    // a neighbouring field would show.
    m.setshellmark(s, -7);
    m.setshelltype(s, qembramesh::SHARP);
    EXPECT_EQ(m.areabound(s), 0.0);
    EXPECT_EQ(m.shellmark(s), -7);
    EXPECT_EQ(m.shelltype(s), qembramesh::SHARP);
    EXPECT_EQ(m.shellpbcgroup(s), -1);
    point p;
    m.makepoint(&p);
    EXPECT_EQ(m.point2pbcpt(p), nullptr);
  }
  // The inner scope has already destroyed the mesh, so it never outlives the arrays of the input
  // it was set up from.
  in.deinitialize();
}

TEST(Creation, FreedRecordsAreSkippedAndReused) {
  poolmesh f("p");
  qembramesh& m = f.m;
  point pts[4];
  for (auto& p : pts) m.makepoint(&p);
  triface a, b, c;
  m.maketetrahedron(&a);
  m.maketetrahedron(&b);
  m.maketetrahedron(&c);
  for (triface* t : {&a, &b, &c}) {
    // A new tetrahedron has null corners, and tetrahedrontraverse skips a record whose word 7 is
    // null. Without this step the live records a and c would be passed over too.
    for (int i = 0; i < 4; i++) qembramesh::settetcorner(t->tet, i, pts[i]);
  }
  m.tetrahedrondealloc(b.tet);
  EXPECT_TRUE(qembramesh::isdead(b.tet));
  m.tetpool->traversalinit();
  EXPECT_EQ(m.tetrahedrontraverse(), a.tet);
  EXPECT_EQ(m.tetrahedrontraverse(), c.tet);
  EXPECT_EQ(m.tetrahedrontraverse(), nullptr);
  triface again;
  m.maketetrahedron(&again);
  // The pool hands the freed record out again, so the address of b comes back.
  EXPECT_EQ(again.tet, b.tet);
  for (int i = 0; i < 4; i++) qembramesh::settetcorner(again.tet, i, pts[i]);
  m.tetpool->traversalinit();
  EXPECT_EQ(m.tetrahedrontraverse(), a.tet);
  EXPECT_EQ(m.tetrahedrontraverse(), again.tet);  // in the freed record's place

  face s1, s2;
  m.makeshellface(m.subfacepool, &s1);
  m.makeshellface(m.subfacepool, &s2);
  for (face* s : {&s1, &s2}) {
    // Words 3 to 5 are the ones shellfacedealloc clears, so they have to be set for a live shell
    // to differ from a freed one.
    for (int i = 0; i < 3; i++) s->sh[3 + i] = pts[i];
  }
  // The freed shell is the first in its pool, so the walk has to skip a record before it can
  // return anything.
  m.shellfacedealloc(m.subfacepool, s1.sh);
  m.subfacepool->traversalinit();
  EXPECT_EQ(m.shellfacetraverse(m.subfacepool), s2.sh);
  EXPECT_EQ(m.shellfacetraverse(m.subfacepool), nullptr);

  m.pointdealloc(pts[1]);
  // The type is still readable after the point is freed, which the traversal depends on to skip
  // it.
  EXPECT_EQ(m.pointtype(pts[1]), qembramesh::DEADPOINT);
  EXPECT_EQ(m.pointpool->livecount, 3);
  m.pointpool->traversalinit();
  std::vector<point> seen;
  while (point p = m.pointtraverse()) seen.push_back(p);
  EXPECT_EQ(seen, (std::vector<point>{pts[0], pts[2], pts[3]}));
  point p;
  m.makepoint(&p);
  // The freed slot is reused, so a pointer kept to a deleted point may later name a new one.
  EXPECT_EQ(p, pts[1]);
}

TEST(Creation, BadfacesInTheirPool) {
  poolmesh f("p");
  // A pool of its own will do here, because badfacedealloc and badfacetraverse take the pool as an
  // argument.
  qembramesh::memorypool pool((int)sizeof(qembramesh::badface), 4092, WORD_POINTER, 0);
  point p;
  f.m.makepoint(&p);
  qembramesh::badface* b[3];
  for (auto& x : b) {
    x = static_cast<qembramesh::badface*>(pool.alloc());
    // A null forg is the mark of a freed record, so each live one needs a point here.
    x->forg = p;
  }
  f.m.badfacedealloc(&pool, b[1]);
  // The mark has to survive the pool's own link, which goes into the first word of a freed item.
  EXPECT_EQ(b[1]->forg, nullptr);
  pool.traversalinit();
  EXPECT_EQ(f.m.badfacetraverse(&pool), b[0]);
  EXPECT_EQ(f.m.badfacetraverse(&pool), b[2]);
  EXPECT_EQ(f.m.badfacetraverse(&pool), nullptr);
}

TEST(Transfer, PointsIndexAndBoundingBox) {
  // Runs with numbering from 0 and from 1; only the point marks may differ.
  for (int first : {0, 1}) {
    poolmesh f("pq", [first](qembraio& in) { in.firstnumber = first; });
    f.in.numberofpointattributes = 1;
    f.in.pointattributelist = new double[3]{7, 8, 9};
    f.in.numberofpointmtrs = 2;  // one more than the record holds
    f.in.pointmtrlist = new double[6]{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    // The layout must see the attribute: lay the pools out again.
    qembramesh m;
    // A second mesh is set up on the same input and switches, as the one inside f got its layout
    // before the attribute was added.
    m.input = &f.in;
    m.behavior = &f.b;
    m.initializepools();
    f.setpoints({1, 2, 3, -1, 5, 0, 4, -2, 6});
    m.transfernodes();
    EXPECT_EQ(m.pointpool->livecount, 3);
    m.pointpool->traversalinit();
    for (int i = 0; i < 3; i++) {
      point p = m.pointtraverse();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(m.pointmark(p), i + first);
      EXPECT_EQ(p[0], f.in.pointlist[3 * i]);
      // The attribute follows the three coordinates, so it is at index 3: 7, 8 and 9 for the three
      // points.
      EXPECT_EQ(p[3], 7.0 + i);
      // The input list has two values per point and only the first is kept, so point 1 reads entry
      // 2, which is 0.3.
      EXPECT_EQ(p[m.pointmtrindex], f.in.pointmtrlist[2 * i]);
      EXPECT_EQ(m.pointtype(p), qembramesh::UNUSEDPOINT);
      EXPECT_EQ(m.point2tet(p), nullptr);
    }
    EXPECT_EQ(m.xmin, -1.0);
    EXPECT_EQ(m.xmax, 4.0);
    EXPECT_EQ(m.ymin, -2.0);
    EXPECT_EQ(m.ymax, 5.0);
    EXPECT_EQ(m.zmin, 0.0);
    EXPECT_EQ(m.zmax, 6.0);
    // The box measures 5 by 7 by 6, so the diagonal is the square root of 110.
    EXPECT_DOUBLE_EQ(m.diagonal, std::sqrt(25.0 + 49.0 + 36.0));
  }
}

TEST(Transfer, TrivialPointSetsThrowOne) {
  // No point, one point, and three points in the same place. The last set shows that a count of
  // points alone does not decide.
  const std::vector<std::vector<double>> sets = {{}, {1, 2, 3}, {1, 2, 3, 1, 2, 3, 1, 2, 3}};
  for (const auto& xyz : sets) {
    poolmesh f("");
    f.setpoints(xyz);
    std::string out;
    EXPECT_EQ(thrown([&] { f.m.transfernodes(); }, &out), 1);
    EXPECT_EQ(out, "Error:  The point set is trivial.\n");
  }
}

TEST(Maps, OneTetrahedron) {
  testing_mesh::meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.switches = "pV";
  testing_mesh::builtmesh bm(d);
  qembramesh& m = bm.m;
  int* start = nullptr;
  qembramesh::tetrahedron* list = nullptr;
  testing::internal::CaptureStdout();
  m.maketetrahedronmap(start, list);
  point* idx = nullptr;
  m.makeindex2pointmap(idx);
  m.makepoint2tetmap();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "  Constructing mapping from points to tetrahedra.\n"
            "  Constructing mapping from indices to points.\n"
            "  Constructing mapping from points to tetrahedra.\n");
  // Row i of the list runs from start[i] up to start[i + 1], so four points need five entries.
  // Each point is in one tetrahedron, which gives 0, 1, 2, 3, 4.
  for (int i = 0; i < 5; i++) EXPECT_EQ(start[i], i);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(list[i], bm.tets[0]);
    EXPECT_EQ(idx[i], bm.pts[i]);
    // The point stores an encoded handle, so it has to be decoded before it can be compared with a
    // record address.
    EXPECT_EQ(qembramesh::decodeptr(m.point2tet(bm.pts[i])), bm.tets[0]);
  }
  // The arrays made by the map functions belong to the caller.
  delete[] start;
  delete[] list;
  delete[] idx;
}

TEST(Maps, DeadRecordsStayOut) {
  testing_mesh::meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = testing_mesh::hulltriangles(d);
  d.switches = "p";
  testing_mesh::builtmesh bm(d);
  qembramesh& m = bm.m;
  // One freed record of every kind, each after the live ones in its pool.
  point extra;
  m.makepoint(&extra);
  triface t;
  m.maketetrahedron(&t);
  face sub, seg;
  m.makeshellface(m.subfacepool, &sub);
  m.makeshellface(m.subsegpool, &seg);
  // The extra records get the corners of the live tetrahedron before they are freed. A map that
  // still counted them would show two tetrahedra per point instead of one.
  for (int i = 0; i < 4; i++) qembramesh::settetcorner(t.tet, i, bm.pts[i]);
  for (int i = 0; i < 3; i++) sub.sh[3 + i] = seg.sh[3 + i] = bm.pts[i];
  m.tetrahedrondealloc(t.tet);
  m.shellfacedealloc(m.subfacepool, sub.sh);
  m.shellfacedealloc(m.subsegpool, seg.sh);
  m.pointdealloc(extra);

  // In the four hull triangles each point is a corner of three, so the subface rows start at 0, 3,
  // 6, 9, 12. The only segment is a freed one, so those rows are all empty.
  struct Case {
    const char* name;
    std::function<void(int*&, double***&)> make;
    std::vector<int> start;
  } cases[] = {
      {"tetrahedra", [&](int*& s, double***& l) { m.maketetrahedronmap(s, l); }, {0, 1, 2, 3, 4}},
      {"subfaces", [&](int*& s, double***& l) { m.makesubfacemap(s, l); }, {0, 3, 6, 9, 12}},
      {"segments", [&](int*& s, double***& l) { m.makesegmentmap(s, l); }, {0, 0, 0, 0, 0}},
  };
  for (auto& c : cases) {
    int* start = nullptr;
    double*** list = nullptr;
    c.make(start, list);
    EXPECT_EQ(std::vector<int>(start, start + 5), c.start) << c.name;
    // The last start is the length of the list, so this visits every entry, and none at all for
    // the segments.
    for (int i = 0; i < c.start.back(); i++) {
      EXPECT_TRUE(list[i] != t.tet && list[i] != sub.sh && list[i] != seg.sh) << c.name;
    }
    delete[] start;
    delete[] list;
  }
  point* idx = nullptr;
  m.makeindex2pointmap(idx);
  EXPECT_EQ(std::vector<point>(idx, idx + 4), bm.pts);
  delete[] idx;
}

TEST(Maps, PointLinksNeedTheLinkSlots) {
  testing_mesh::meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  testing_mesh::builtmesh bm(d);  // no -p, no -r: no link words
  // A broken invariant is the run's internal error: its line, then 2.
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.makepoint2tetmap(); }, &out), 2);
  EXPECT_NE(out.find("failed assertion `pointlinkfirst < pointmarkerslot'"), std::string::npos) << out;
  // An index outside the consecutive numbering has no row.
  bm.m.setpointmark(bm.pts[2], 4);
  // The four points are numbered from 0, so the mark 4 set above is one past the last row. Both
  // pointers start as null, so the deletes below are valid even if the call throws before
  // allocating.
  int* start = nullptr;
  qembramesh::tetrahedron* list = nullptr;
  EXPECT_EQ(thrown([&] { bm.m.maketetrahedronmap(start, list); }, &out), 2);
  EXPECT_NE(out.find("failed assertion `row >= 0 && row < npoints'"), std::string::npos) << out;
  delete[] start;
  delete[] list;
}

// ---------------------------------------------------------------- random

TEST(Random, FirstDrawsFollowTheSequence) {
  qembramesh m;
  // The seed starts at 1, so the first draw makes it 1366 + 150889 = 152255, and the remainder by
  // 1000 is 255.
  EXPECT_EQ(m.randomnation(1000), (1366u + 150889u) % 1000u);
  EXPECT_EQ(m.randomseed, 152255u);
  // A single choice leaves only 0 as the answer, yet the seed advances as in any other draw.
  EXPECT_EQ(m.randomnation(1), 0u);
  EXPECT_EQ(m.randomseed, (152255u * 1366u + 150889u) % 714025u);
  // Reference sequence of the seed in exact integer arithmetic.
  uint64_t seed = m.randomseed;
  for (int i = 0; i < 1000; i++) {
    seed = (seed * 1366 + 150889) % 714025;
    // The seed runs up to 714024, so with this many choices that top value wraps to 0 while the
    // others come back unchanged.
    ASSERT_EQ(m.randomnation(714024), (uint32_t)(seed % 714024));
  }
}

TEST(Random, LargeChoicesTakeTwoSteps) {
  // A seed is below 714025, so one draw cannot cover these ranges. The first entry is the smallest
  // that takes two steps.
  for (uint32_t choices : {714025u, 1000000u, 3000000000u, 4294967295u}) {
    qembramesh m;
    uint32_t r1 = (1u * 1366u + 150889u) % 714025u;
    uint32_t r2 = (r1 * 1366u + 150889u) % 714025u;
    // For 1000000 choices the quotient is 1, r1 is 152255 and r2 is 349944, so the result is
    // 502199.
    uint32_t want = r2 + r1 * (choices / 714025u);  // 32-bit wrap-around
    if (want >= choices) want -= choices;
    EXPECT_EQ(m.randomnation(choices), want) << choices;
    // The seed ends at the second value, so the call made two steps, no more.
    EXPECT_EQ(m.randomseed, r2);
    for (int i = 0; i < 100; i++) EXPECT_LT(m.randomnation(choices), choices);
  }
}

TEST(Random, GeneratorKeepsFourDigits) {
  qembramesh m;
  for (int i = 0; i < 200; i++) {
    // r / 10000 for a whole r below 5000; r / 1000 below 10000.
    double r = m.randgenerator(0.5);
    double whole = std::round(r * 10000);
    EXPECT_LT(whole, 5000);
    // Exact equality is meant: the result must be the double nearest to a decimal of four places.
    EXPECT_EQ(r, whole / 10000);
    // The sign of the range is dropped, so -10 gives values from 0 up to but not including 10.
    double s = m.randgenerator(-10);
    EXPECT_EQ(s, std::round(s * 1000) / 1000);
    EXPECT_LT(s, 10.0);
    EXPECT_GE(s, 0.0);
    double t = m.randgenerator(123456.0);
    EXPECT_LT(t, 123456.0);
    // Four digits of a six-digit range leave whole hundreds, so 123400 is the largest value
    // possible.
    EXPECT_EQ(std::fmod(t, 100.0), 0.0);
  }
  EXPECT_EQ(m.randgenerator(0.0), 0.0);
}

TEST(Random, SameSeedSameSequence) {
  qembramesh a, b;
  // Each mesh has its own seed, so taking turns between two of them does not disturb either
  // sequence.
  for (int i = 0; i < 50; i++) EXPECT_EQ(a.randgenerator(3.7), b.randgenerator(3.7));
}

}  // namespace
