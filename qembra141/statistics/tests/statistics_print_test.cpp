// The debug printing of records and the counters report, line by line.
#include "qembra141/tests/meshbuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::hulltriangles;
using testing_mesh::lattice;
using testing_mesh::meshinput;
using testing_mesh::thrown;
typedef qembramesh Q;

// Must format a pointer exactly as the printing code does, since the expected lines are compared
// as text.
std::string hex(const void* p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "x%lx", (unsigned long)(uintptr_t)p);
  return buf;
}

// All hull triangles become subfaces, but only edge 0-1 becomes a subsegment, so both present and
// missing links turn up in the output.
meshinput cubewithsurface() {
  meshinput d = testing_mesh::cube5();
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1}};
  d.switches = "p";
  return d;
}

TEST(StatisticsPrint, TetrahedronWithItsLinksCornersAndSubfaces) {
  builtmesh bm(cubewithsurface());
  Q& m = bm.m;
  // Tetrahedron 0 (corners 0, 1, 3, 4) has three hull faces and one inner
  // face towards the middle tetrahedron.
  Q::triface t{bm.tets[0], 0, 0};
  // The mark is set only to make the header say so, and is taken off again at the end.
  Q::infect(t);
  std::string out;
  // Here thrown serves to capture what is printed; the text lands in out.
  thrown([&] { m.printtet(&t); }, &out);
  EXPECT_EQ(out.rfind("Tetra " + hex(t.tet) + " with loc(0) and ver(0): (infected)\n", 0), 0u) << out;
  EXPECT_EQ(testing_mesh::occurrences(out, "] Outer space.\n"), 3);
  // The inner face must name the middle tetrahedron, the fifth in the builder's order.
  EXPECT_NE(out.find("] " + hex(bm.tets[4]) + "  loc("), std::string::npos);
  const Q::point o = Q::org(t);
  char line[160];
  // The slot comes from the same table the printing uses, so the test doesn't depend on how the
  // corners are ordered in the record.
  std::snprintf(line, sizeof line, "      Org [%i] %s (%.12g,%.12g,%.12g) %d\n", Q::locver2org[0][0],
                hex(o).c_str(), o[0], o[1], o[2], m.pointmark(o));
  EXPECT_NE(out.find(line), std::string::npos) << out;
  EXPECT_NE(out.find("      Oppo[3] "), std::string::npos);
  // Three hull faces carry subfaces: their markers 1.. as IDs.
  EXPECT_EQ(testing_mesh::occurrences(out, "  ID("), 3);
  Q::uninfect(t);
}

TEST(StatisticsPrint, SubfaceAndSubsegment) {
  builtmesh bm(cubewithsurface());
  Q& m = bm.m;
  // Word 0 of a subsegment is left unchecked; words 1 and 2 must be empty.
  Q::face seg{bm.subsegs[0][0], 0};
  std::string out;
  thrown([&] { m.printsh(&seg); }, &out);
  const std::string header = "Subsegment " + hex(seg.sh) + ", ver 0, mark 1:\n";  // segment 1
  EXPECT_EQ(out.rfind(header, 0), 0u) << out;
  EXPECT_NE(out.find("      [1] = No shell\n      [2] = No shell\n"), std::string::npos) << out;
  EXPECT_NE(out.find("      Org [3] = " + hex(bm.pts[0]) + "  (0,0,0) 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("      Dest[4] = " + hex(bm.pts[1]) + "  (1,0,0) 1\n"), std::string::npos) << out;
  // A subsegment prints two corners, so no apex line may appear, not even one with NULL.
  EXPECT_EQ(out.find("Apex"), std::string::npos);

  Q::face sub{bm.subfaces[0], 0};
  // The type is set by hand to bring out the skinny label, which is printed for subfaces alone.
  m.setshelltype(sub.sh, 2);
  thrown([&] { m.printsh(&sub); }, &out);
  EXPECT_EQ(out.rfind("subface " + hex(sub.sh) + ", ver 0, mark 1: (skinny)\n", 0), 0u) << out;
  // A hull subface has a tetrahedron on one side only; here the empty side is word 7.
  EXPECT_NE(out.find("      [7] = Outer space\n"), std::string::npos) << out;
  EXPECT_NE(out.find("      Apex[5] = "), std::string::npos);
  // Each of the three edges shows either no subsegment or the single one there is. Summing both
  // counts gives 3 whether or not this subface touches edge 0-1.
  EXPECT_EQ(testing_mesh::occurrences(out, "No subsegment\n") +
                testing_mesh::occurrences(out, "= " + hex(seg.sh) + "  "),
            3);
  EXPECT_NE(out.find("      [10]= "), std::string::npos);
}

// Each row builds a fresh mesh with its switches and asks which sections appear. No stage has run,
// so the expected counters are zero.
TEST(StatisticsPrint, CountersBySwitches) {
  struct row {
    const char* switches;
    std::vector<const char*> present, absent;
  };
  // The search is case-sensitive: with pq the smoothing section does print cdt enforcement points
  // in lower case, while the capitalised line must be absent.
  const row rows[] = {
      {"", {"Algorithmic statistics:\n\n"}, {"above points", "Bowyer"}},
      {"p", {"  Number of facet above points calculations: 0\n", "  Segment split rules: R1 0, R2 0, R3 0\n"},
       {"Bowyer"}},
      {"r", {"  Number of facet above points calculations: 0\n"}, {"R1"}},
      {"pq", {"  Bowyer-Watson counts (seg, sub, vol)\n", "    Failed cavities: 0, 0, 0\n",
              "    Rejected tet splits: 0.\n", "  Mesh smooth counts:\n", "       0 unimproved volume points.\n"},
       {"CDT enforcement points"}},
  };
  for (const row& r : rows) {
    meshinput d = testing_mesh::cube5();
    d.switches = r.switches;
    builtmesh bm(d);
    std::string out;
    thrown([&] { bm.m.algorithmicstatistics(); }, &out);
    for (const char* s : r.present) EXPECT_NE(out.find(s), std::string::npos) << r.switches << ": " << s;
    for (const char* s : r.absent) EXPECT_EQ(out.find(s), std::string::npos) << r.switches << ": " << s;
    // The report ends with a blank line whichever sections were printed.
    EXPECT_EQ(out.substr(out.size() - 2), "\n\n");
  }
}

}  // namespace
}  // namespace qembra_141
