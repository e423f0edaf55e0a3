// The mesh handed over in an exchange structure: counts, numbering from 0
// and 1, neighbours and the outer space, markers, the subfaces' sides; the
// same numbers as the files; the removal of unused points; the refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qembra141/output/tests/output_fixtures.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

// An output structure that frees its arrays.
struct outstruct {
  qembraio io;
  outstruct() { io.initialize(); }
  ~outstruct() { io.deinitialize(); }
};

// The numbers of the item lines of a written file (header and comment
// lines dropped), row by row without the item number.
std::vector<std::vector<int>> itemrows(const std::string& path) {
  std::vector<std::vector<int>> rows;
  std::istringstream in(vxtest::read_file(path));
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<int> row;
    int v;
    fields >> v;  // the item number
    while (fields >> v) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::vector<int>> structrows(const int* list, int count, int width) {
  std::vector<std::vector<int>> rows;
  for (int i = 0; i < count; i++) rows.emplace_back(list + (size_t)i * width, list + (size_t)(i + 1) * width);
  return rows;
}

struct numberingcase {
  const char* name;
  int firstnumber;
  const char* switches;
  int base;  // the first point, tetrahedron and face number expected
};
void PrintTo(const numberingcase& c, std::ostream* os) { *os << c.name; }

const numberingcase numberingcases[] = {
    {"from0", 0, "nQ", 0},
    {"from1", 1, "nQ", 1},
    {"from1_z", 1, "nzQ", 0},
    {"from0_z", 0, "nzQ", 0},
};

class Numbering : public ::testing::TestWithParam<numberingcase> {};

// Corners, faces and neighbours count from the expected base; every
// neighbour relation is mutual, the outer space is -1 once per hull face;
// the files carry the same numbers as the structure.
TEST_P(Numbering, StructureAndFilesAgree) {
  const numberingcase& c = GetParam();
  meshinput d = lattice(3);
  d.firstnumber = c.firstnumber;
  d.switches = c.switches;
  builtmesh bm(d);
  outstruct out;
  std::string printed;
  ASSERT_EQ(thrown([&] {
              bm.m.outnodes(&out.io);
              bm.m.outelements(&out.io);
              bm.m.outfaces(&out.io);
              bm.m.outneighbors(&out.io);
            }, &printed), 0) << printed;
  qembraio& o = out.io;
  const int points = 27, tets = 48;
  ASSERT_EQ(o.numberofpoints, points);
  EXPECT_EQ(o.numberofpointattributes, 0);
  EXPECT_EQ(o.pointmarkerlist, nullptr);
  for (int i = 0; i < points * 3; i++) EXPECT_EQ(o.pointlist[i], bm.in.pointlist[i]);
  ASSERT_EQ(o.numberoftetrahedra, tets);
  EXPECT_EQ(o.numberofcorners, 4);
  for (int i = 0; i < tets * 4; i++) {
    EXPECT_GE(o.tetrahedronlist[i], c.base);
    EXPECT_LT(o.tetrahedronlist[i], c.base + points);
  }
  EXPECT_EQ(o.numberoffaces, (4 * tets + bm.m.hullfacecount) / 2);
  for (int i = 0; i < o.numberoffaces * 3; i++) EXPECT_GE(o.facelist[i], c.base);
  int outer = 0;
  for (int t = 0; t < tets; t++) {
    for (int k = 0; k < 4; k++) {
      const int n = o.neighborlist[t * 4 + k];
      if (n == -1) {
        outer++;
        continue;
      }
      ASSERT_GE(n - c.base, 0);
      ASSERT_LT(n - c.base, tets);
      const int* back = o.neighborlist + (n - c.base) * 4;
      EXPECT_TRUE(back[0] == t + c.base || back[1] == t + c.base || back[2] == t + c.base ||
                  back[3] == t + c.base);
    }
  }
  EXPECT_EQ(outer, bm.m.hullfacecount);

  vxtest::TempDir dir("struct141");
  std::strcpy(bm.b.outfilename, dir.file("out").c_str());
  ASSERT_EQ(thrown([&] {
              bm.m.outelements(nullptr);
              bm.m.outfaces(nullptr);
              bm.m.outneighbors(nullptr);
            }, &printed), 0) << printed;
  EXPECT_EQ(itemrows(dir.file("out.ele")), structrows(o.tetrahedronlist, tets, 4));
  EXPECT_EQ(itemrows(dir.file("out.face")), structrows(o.facelist, o.numberoffaces, 3));
  EXPECT_EQ(itemrows(dir.file("out.neigh")), structrows(o.neighborlist, tets, 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, Numbering, ::testing::ValuesIn(numberingcases));

// The corners of a face as written see the tetrahedron that gave them on
// the negative side, as every face of a tetrahedron in version 0 does.
bool seesinside(const builtmesh& bm, const int* c, int base, qembramesh::tetrahedron t) {
  const double* p[3];
  for (int i = 0; i < 3; i++) p[i] = bm.pts[c[i] - base];
  for (int i = 0; i < 4; i++) {
    const double* q = qembramesh::tetcorner(t, i);
    if (q != p[0] && q != p[1] && q != p[2]) return orientation(p[0], p[1], p[2], q) < 0.0;
  }
  return false;
}

// Subfaces with -nn: the corner order of the tetrahedron inside, that
// tetrahedron first and the outer space second, the facets' markers; the
// subsegments count from the first index.
TEST(OutputStruct, SubfacesKeepTheirTetrahedronFirst) {
  for (int first : {0, 1}) {
    meshinput d = markedcube();
    d.firstnumber = first;
    d.switches = "pnnQ";
    builtmesh bm(d);
    outstruct out;
    std::string printed;
    ASSERT_EQ(thrown([&] {
                bm.m.outelements(&out.io);
                bm.m.outsubfaces(&out.io);
                bm.m.outsubsegments(&out.io);
              }, &printed), 0) << printed;
    const qembraio& o = out.io;
    ASSERT_EQ(o.numberoffaces, 12);
    ASSERT_NE(o.faceadjtetlist, nullptr);
    for (int i = 0; i < 12; i++) {
      const int inside = o.faceadjtetlist[2 * i];
      ASSERT_GE(inside - first, 0);
      ASSERT_LT(inside - first, 5);
      EXPECT_EQ(o.faceadjtetlist[2 * i + 1], -1);
      EXPECT_TRUE(seesinside(bm, o.facelist + 3 * i, first, bm.tets[inside - first])) << i;
      EXPECT_EQ(o.facemarkerlist[i], 100 + i / 2);
    }
    ASSERT_EQ(o.numberofedges, 2);
    EXPECT_EQ(o.edgemarkerlist, nullptr);
    const std::vector<int> edges(o.edgelist, o.edgelist + 4);
    EXPECT_EQ(edges, (std::vector<int>{first, first + 1, first + 1, first + 2}));
  }
}

// A subface still bonded to a tetrahedron that was deleted is a broken
// mesh: the output refuses it as an internal error naming the subface,
// into the structure and into a file, before reading the deleted corners.
TEST(OutputStruct, SubfaceOnADeletedTetrahedronIsRefused) {
  for (bool tofile : {false, true}) {
    meshinput d = markedcube();
    d.switches = "pQ";
    builtmesh bm(d);
    vxtest::TempDir dir("deletedtet");
    const std::string name = dir.file("out");
    std::strcpy(bm.b.outfilename, name.c_str());
    bm.m.subfacepool->traversalinit();
    qembramesh::face s{bm.m.shellfacetraverse(bm.m.subfacepool), 0};
    qembramesh::triface t;
    qembramesh::stpivot(s, t);
    if (t.tet == bm.m.dummytet) {
      qembramesh::sesym(s);
      qembramesh::stpivot(s, t);
    }
    ASSERT_NE(t.tet, bm.m.dummytet);
    bm.m.tetrahedrondealloc(t.tet);
    outstruct out;
    std::string printed;
    EXPECT_EQ(thrown([&] { bm.m.outsubfaces(tofile ? nullptr : &out.io); }, &printed), 2) << tofile;
    EXPECT_NE(printed.find("Internal error in outsubfaces():  Subface ("), std::string::npos) << printed;
    EXPECT_EQ(access((name + ".face").c_str(), F_OK), -1) << tofile;
  }
}

// Point markers: the input's where not 0, else the facet's of a subface at
// the point (1 without facet markers), 0 inside the volume; -B writes none.
TEST(OutputStruct, PointMarkersComeFromTheFacets) {
  struct row {
    bool facetmarkers;
    const char* switches;
    int onfacet;  // expected at a hull point without an input marker
  };
  for (const row& r : {row{true, "pQ", 7}, row{false, "pQ", 1}, row{true, "pBQ", -1}}) {
    meshinput d = lattice(3);
    d.triangles = hulltriangles(d);
    d.pointmarkers.assign(27, 0);
    d.pointmarkers[26] = 42;
    if (r.facetmarkers) d.facetmarkers.assign(d.triangles.size(), 7);
    d.switches = r.switches;
    builtmesh bm(d);
    outstruct out;
    std::string printed;
    ASSERT_EQ(thrown([&] { bm.m.outnodes(&out.io); }, &printed), 0) << printed;
    if (r.onfacet < 0) {
      EXPECT_EQ(out.io.pointmarkerlist, nullptr);
      continue;
    }
    ASSERT_NE(out.io.pointmarkerlist, nullptr);
    for (int i = 0; i < 27; i++) {
      const int expect = i == 26 ? 42 : i == 13 ? 0 : r.onfacet;  // 13: the centre
      EXPECT_EQ(out.io.pointmarkerlist[i], expect) << i;
    }
  }
}

// The cube with an unused point and a duplicate among its points.
meshinput cubewithstrays(int firstnumber) {
  meshinput d = cube5();
  d.firstnumber = firstnumber;
  // Positions 2 and 5 become strays; the cube's points move up.
  auto moved = [](int i) { return i < 2 ? i : i < 4 ? i + 1 : i + 2; };
  meshinput s = d;
  s.points.clear();
  for (int i = 0; i < 10; i++) s.points.push_back({0, 0, 0});
  for (int i = 0; i < 8; i++) s.points[moved(i)] = d.points[i];
  s.points[2] = {5, 5, 5};
  s.points[5] = {0, 0, 0};
  for (auto& t : s.tets)
    for (int& c : t) c = moved(c);
  s.pointmarkers = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  return s;
}

// Unused and duplicated points leave; the others are numbered on from the
// first index, the input's count and markers describe the survivors, and
// nodes made afterwards follow them.
TEST(OutputStruct, JettisonRenumbersAndCompacts) {
  for (int first : {0, 1}) {
    meshinput d = cubewithstrays(first);
    d.switches = "o2V";
    builtmesh bm(d);
    for (size_t i = 0; i < bm.pts.size(); i++) bm.m.setpointtype(bm.pts[i], qembramesh::FACET_STEINER);
    bm.m.setpointtype(bm.pts[2], qembramesh::UNUSED_POINT);
    bm.m.setpointtype(bm.pts[5], qembramesh::DUPLICATE_POINT);
    bm.m.duplicatecount = 1;
    bm.m.unusedcount = 1;
    std::string printed;
    ASSERT_EQ(thrown([&] { bm.m.jettisonnodes(); }, &printed), 0);
    EXPECT_NE(printed.find("Jettisoning redundants points.\n"), std::string::npos);
    EXPECT_NE(printed.find("  1 duplicated vertices have been removed.\n"), std::string::npos);
    EXPECT_NE(printed.find("  1 unused vertices have been removed.\n"), std::string::npos);
    EXPECT_EQ(bm.m.duplicatecount, 0);
    EXPECT_EQ(bm.m.unusedcount, 0);
    EXPECT_EQ(bm.in.numberofpoints, 8);
    EXPECT_EQ(bm.m.jettisoncount, 2);
    EXPECT_EQ(bm.m.pointpool->livecount, 8);
    EXPECT_EQ(bm.m.pointtype(bm.pts[2]), qembramesh::DEAD_POINT);
    const std::vector<int> markers(bm.in.pointmarkerlist, bm.in.pointmarkerlist + 8);
    EXPECT_EQ(markers, (std::vector<int>{10, 11, 13, 14, 16, 17, 18, 19}));
    int expect = first;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(bm.m.pointmark(bm.pts[i]), expect++);

    ASSERT_EQ(thrown([&] { bm.m.highorder(); }, &printed), 0);
    const qembramesh::point node = bm.m.tetnodes(bm.tets[0])[0];
    EXPECT_EQ(bm.m.pointmark(node), first + 8);
    EXPECT_NE(node, bm.pts[2]);
    EXPECT_NE(node, bm.pts[5]);
    outstruct out;
    ASSERT_EQ(thrown([&] {
                bm.m.outnodes(&out.io);
                bm.m.outelements(&out.io);
              }, &printed), 0) << printed;
    EXPECT_EQ(out.io.numberofpoints, 8 + 18);
    EXPECT_EQ(out.io.numberofcorners, 10);
    for (int i = 0; i < 5 * 10; i++) EXPECT_LT(out.io.tetrahedronlist[i] - first, 26);
    // The markers follow the compacted input list.
    ASSERT_NE(out.io.pointmarkerlist, nullptr);
    EXPECT_EQ(out.io.pointmarkerlist[2], 13);
  }
}

// Metrics: with -q one value a point, else none; the count is set anyway.
TEST(OutputStruct, MetricsCountTheirValues) {
  for (const char* sw : {"qQ", "Q"}) {
    meshinput d = cube5();
    d.switches = sw;
    builtmesh bm(d);
    finishmesh(bm);
    outstruct out;
    out.io.numberofpointattributes = 5;
    std::string printed;
    ASSERT_EQ(thrown([&] { bm.m.outmetrics(&out.io); }, &printed), 0);
    if (bm.b.quality) {
      EXPECT_EQ(out.io.numberofpointattributes, 1);
      ASSERT_NE(out.io.pointattributelist, nullptr);
      EXPECT_EQ(out.io.pointattributelist[7], 2.0);
    } else {
      EXPECT_EQ(out.io.numberofpointattributes, 0);
      EXPECT_EQ(out.io.pointattributelist, nullptr);
    }
  }
}

// Without the element output (-E) the neighbour output numbers the
// tetrahedra itself.
TEST(OutputStruct, NeighborsWithoutElementOutput) {
  meshinput d = cube5();
  d.switches = "nEQ";
  builtmesh bm(d);
  // Whatever the pool left in the number slots.
  for (auto t : bm.tets) bm.m.setelemnumber(t, 99);
  outstruct out;
  std::string printed;
  ASSERT_EQ(thrown([&] { bm.m.outneighbors(&out.io); }, &printed), 0);
  const std::vector<int> last(out.io.neighborlist + 16, out.io.neighborlist + 20);
  EXPECT_EQ(last, (std::vector<int>{3, 2, 1, 0}));
}

// Periodic pairs in the structure: the group's markers and matrix, one pair
// a point of the first facet, shifted with -z.
TEST(OutputStruct, PeriodicPairs) {
  for (int first : {0, 1}) {
    meshinput d = periodiccube();
    d.firstnumber = first;
    d.switches = "pzQ";
    builtmesh bm(d);
    finishmesh(bm);
    outstruct out;
    std::string printed;
    ASSERT_EQ(thrown([&] { bm.m.outpbcnodes(&out.io); }, &printed), 0) << printed;
    ASSERT_EQ(out.io.numberofpbcgroups, 1);
    const qembraio::pbcgroup& g = out.io.pbcgrouplist[0];
    EXPECT_EQ(g.facetmarker1, 1);
    EXPECT_EQ(g.facetmarker2, 2);
    EXPECT_EQ(g.transformmatrix[2][3], 1.0);
    ASSERT_EQ(g.numberofpointpairs, 4);
    std::map<int, int> pairs;
    for (int i = 0; i < 4; i++) pairs[g.pointpairlist[2 * i]] = g.pointpairlist[2 * i + 1];
    EXPECT_EQ(pairs, (std::map<int, int>{{0, 4}, {1, 5}, {2, 6}, {3, 7}}));
  }
}

// A file that cannot be created: the mesh outputs refuse (thrown 1, nothing
// left behind), the files for other programs report it and go on.
TEST(OutputStruct, UncreatableFiles) {
  meshinput d = cube5();
  d.switches = "nQ";
  builtmesh bm(d);
  bm.b.quiet = 0;
  std::strcpy(bm.b.outfilename, "/nonexistent-dir-141/out");
  std::string printed;
  EXPECT_EQ(thrown([&] { bm.m.outnodes(nullptr); }, &printed), 1);
  EXPECT_NE(printed.find("File I/O Error:  Cannot create file /nonexistent-dir-141/out.node.\n"),
            std::string::npos);
  EXPECT_EQ(thrown([&] { bm.m.outmesh2gid(nullptr); }, &printed), 0);
  EXPECT_NE(printed.find("File I/O Error:  Cannot create file /nonexistent-dir-141/out.ele.msh.\n"),
            std::string::npos);
  // The second GiD file is not tried after the first failed.
  EXPECT_EQ(printed.find("face.msh"), std::string::npos);
}

// Without a name and an output name the other programs' files are
// "unnamed" plus their suffix.
TEST(OutputStruct, UnnamedFiles) {
  meshinput d = cube5();
  d.switches = "pQ";
  builtmesh bm(d);
  bm.b.outfilename[0] = '\0';
  vxtest::TempDir dir("unnamed141");
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  std::string printed;
  const int code = thrown([&] {
    bm.m.outsmesh(nullptr);
    bm.m.outmesh2off("");
    bm.m.outmesh2medit(nullptr);
    bm.m.outmesh2gid(nullptr);
  }, &printed);
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(code, 0);
  for (const char* f : {"unnamed.smesh", "unnamed.off", "unnamed.mesh", "unnamed.ele.msh",
                        "unnamed.face.msh"}) {
    EXPECT_EQ(access(dir.file(f).c_str(), F_OK), 0) << f;
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
