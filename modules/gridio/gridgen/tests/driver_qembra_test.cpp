// Tetrahedral generation through the drivers, judged by the exact checker:
// boxes with markers, a hole and two regions for each generator version, the
// generator files written and read back, runs on files, the criterion hook
// and every way a run can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "reports.h"
#include "vxtest/tempdir.h"

namespace {

// Taken before any test can switch.
bool const started_with_142 = ggIsQembraVersion142() && !ggIsQembraVersion143() &&
                              !ggIsQembraVersion141();

void select(qembra_version v) {
  if (v == qembra_version_141) ggQembraVersion141();
  if (v == qembra_version_143) ggQembraVersion143();
  if (v == qembra_version_142) ggQembraVersion142();
}

// Every test leaves the default version selected.
class DriverQembra : public ::testing::Test {
 protected:
  void TearDown() override { ggQembraVersion142(); }
};

Ptr<GridGenIO> unit_cube() {
  double const lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
  return box_record(lo, hi);
}

int side_of_cut(double const* c) { return c[0] < 1 ? 3 : 8; }

struct GenCase {
  const char* name;
  Ptr<GridGenIO> (*fixture)();
  const char* switches;
  double volume;
  std::map<int, double> areas;  // boundary area by marker
  double maxvolume;             // 0: no bound
  int (*region)(double const*);  // null: not checked
};

void PrintTo(GenCase const& c, std::ostream* os) { *os << c.name; }

std::map<int, double> areas(std::initializer_list<std::pair<const int, double>> v) { return v; }

GenCase const gen_cases[] = {
    {"cube", unit_cube, "pq1.414a0.05Q", 1.0, areas({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}),
     0.05, nullptr},
    {"box_with_hole", box_with_hole, "pq1.414Q", 26.0,
     areas({{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9},
            {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}), 0, nullptr},
    {"box_cut", box_cut, "pqAQ", 2.0, areas({{1, 1}, {2, 1}, {7, 1}}), 0, side_of_cut},
};

void check_case(GenCase const& c, qembra_version v) {
  SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(v));
  select(v);
  Ptr<GridGenIO> in = c.fixture();
  Ptr<GridGenIO> out = ggQembra(in, c.switches);
  ASSERT_TRUE(out);
  MeshSummary s = summarize(*out);
  EXPECT_EQ(s.flat, 0);
  EXPECT_EQ(s.mixed_orientation, 0);
  EXPECT_NEAR(s.volume, c.volume, 1e-12);
  for (auto const& [marker, area] : c.areas) EXPECT_NEAR(s.markerarea[marker], area, 1e-12) << marker;
  if (c.maxvolume > 0) {
    EXPECT_LE(s.maxvolume, c.maxvolume);
  }
  if (c.region) {
    EXPECT_TRUE(regions_by(*out, c.region));
  }
  // The region arrays of the result are the input's own.
  EXPECT_EQ(out->regionpoints.p, in->regionpoints.p);
  EXPECT_EQ(out->regionnumbers.p, in->regionnumbers.p);
}

class DriverQembraCases : public DriverQembra, public ::testing::WithParamInterface<GenCase> {};

TEST_P(DriverQembraCases, EachVersionInEitherOrder) {
  for (qembra_version v : {qembra_version_142, qembra_version_143, qembra_version_141,
                           qembra_version_142})
    check_case(GetParam(), v);
  for (qembra_version v : {qembra_version_141, qembra_version_143, qembra_version_142,
                           qembra_version_141})
    check_case(GetParam(), v);
}

INSTANTIATE_TEST_SUITE_P(DriverBoxes, DriverQembraCases, ::testing::ValuesIn(gen_cases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(DriverQembra, VersionSwitch) {
  EXPECT_TRUE(started_with_142);
  ggQembraVersion143();
  EXPECT_TRUE(ggIsQembraVersion143());
  EXPECT_FALSE(ggIsQembraVersion142());
  ggQembraVersion142();
  EXPECT_TRUE(ggIsQembraVersion142());
}

TEST_F(DriverQembra, SuffixPicksTheReaderCaseSensitively) {
  vxtest::TempDir dir("gridgen");
  struct Row {
    const char* name;
    int kind;
  } const rows[] = {{"box.ele", 7}, {"box.smesh", 2}, {"box.NODE", 0}, {"a.ele.node", 1},
                    {"le", 0},      {"x.mesh", 6}};
  for (Row const& r : rows) {
    QembraIO io(qembra_version_142, dir.file(r.name).c_str());
    EXPECT_EQ(io.objecttype142, r.kind) << r.name;
  }
}

TEST_F(DriverQembra, DumpAndLoadPerVersion) {
  for (qembra_version v : {qembra_version_142, qembra_version_143, qembra_version_141}) {
    SCOPED_TRACE(v);
    select(v);
    vxtest::TempDir dir("gridgen");
    Ptr<GridGenIO> mesh = ggQembra(box_cut(), "pqAQ");
    ASSERT_TRUE(mesh);
    ggDumpQembra(mesh, dir.file("mesh.out.ele").c_str());
    Ptr<GridGenIO> back = ggLoadQembra(dir.file("mesh.out.ele").c_str());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->points->nrow(), mesh->points->nrow());
    ASSERT_EQ(back->cells->nrow(), mesh->cells->nrow());
    for (int t = 1; t <= mesh->cells->nrow(); ++t)
      ASSERT_EQ((*back->cellregions)(t), (*mesh->cellregions)(t)) << t;
    EXPECT_EQ(back->facets->nrow(), mesh->facets->nrow());
    // A run on the files rebuilds the mesh from its tetrahedra.
    Ptr<GridGenIO> again = ggQembraF(dir.file("mesh.out.ele").c_str(), "rAQ");
    ASSERT_TRUE(again);
    MeshSummary s = summarize(*again);
    EXPECT_NEAR(s.volume, 2.0, 1e-12);
    EXPECT_TRUE(regions_by(*again, side_of_cut));
  }
}

// The suffix is cut from the file's own name only: a dot in a folder's
// name is no suffix, and nothing is written beside that folder.
struct DumpName {
  const char* name;
  const char* given;    // relative to the test's folder
  const char* written;  // the base the files must have
};

void PrintTo(DumpName const& c, std::ostream* os) { *os << c.name; }

DumpName const dump_names[] = {
    {"dotted_folder", "dir.d/mesh", "dir.d/mesh"},
    {"dotted_folder_with_suffix", "dir.d/mesh.out.ele", "dir.d/mesh.out"},
    {"no_dot", "mesh", "mesh"},
    {"suffix", "out.v2", "out"},
};

class DriverQembraDumpName : public DriverQembra, public ::testing::WithParamInterface<DumpName> {};

TEST_P(DriverQembraDumpName, WritesTheBaseOfTheFileName) {
  DumpName const& c = GetParam();
  vxtest::TempDir dir("gridgen");
  mkdir(dir.file("dir.d").c_str(), 0700);
  ggDumpQembra(unit_cube(), dir.file(c.given).c_str());
  struct stat st;
  EXPECT_EQ(stat(dir.file(std::string(c.written) + ".node").c_str(), &st), 0);
  EXPECT_EQ(stat(dir.file(std::string(c.written) + ".poly").c_str(), &st), 0);
  EXPECT_NE(stat(dir.file("dir.node").c_str(), &st), 0);
  EXPECT_NE(stat(dir.file("dir.poly").c_str(), &st), 0);
}

INSTANTIATE_TEST_SUITE_P(DriverFiles, DriverQembraDumpName, ::testing::ValuesIn(dump_names),
                         [](auto const& info) { return std::string(info.param.name); });

// The faces of an .ele file that one tetrahedron only has, counted from
// the file itself.
int hull_faces_of(std::string const& ele) {
  std::ifstream in(ele);
  int n = 0, corners = 0, attrs = 0;
  in >> n >> corners >> attrs;
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < n; ++i) {
    int number, c[4];
    double attr;
    in >> number >> c[0] >> c[1] >> c[2] >> c[3];
    for (int a = 0; a < attrs; ++a) in >> attr;
    for (int skip = 0; skip < 4; ++skip) {
      std::vector<int> f;
      for (int k = 0; k < 4; ++k)
        if (k != skip) f.push_back(c[k]);
      std::sort(f.begin(), f.end());
      ++seen[f];
    }
  }
  int once = 0;
  for (auto const& e : seen) once += e.second == 1;
  return once;
}

// Every boundary face is written, whatever its marker: a cube whose facets
// all carry marker 0 keeps its boundary in the .face file.
TEST_F(DriverQembra, DumpWritesEveryBoundaryFace) {
  for (int v : {141, 142, 143}) {
    SCOPED_TRACE(v);
    use_version(v);
    for (int marker : {0, 4}) {
      Ptr<GridGenIO> cube = unit_cube();
      for (int r = 1; r <= 6; ++r) (*cube->facetregions)(r) = marker;
      Ptr<GridGenIO> mesh = ggQembra(cube, "pQ");
      ASSERT_TRUE(mesh);
      vxtest::TempDir dir("gridgen");
      ggDumpQembra(mesh, dir.file("cube.ele").c_str());
      std::ifstream face(dir.file("cube.face"));
      int faces = 0;
      face >> faces;
      int const hull = hull_faces_of(dir.file("cube.ele"));
      EXPECT_GE(hull, 12);
      EXPECT_EQ(faces, hull) << "marker " << marker;
      // The run's record and the one read back hold them all too.
      EXPECT_EQ(mesh->facets->nrow(), hull) << "marker " << marker;
      Ptr<GridGenIO> back = ggLoadQembra(dir.file("cube.ele").c_str());
      ASSERT_TRUE(back);
      EXPECT_EQ(back->cells->nrow(), mesh->cells->nrow());
      ASSERT_TRUE(back->facets);
      EXPECT_EQ(back->facets->nrow(), hull) << "marker " << marker;
    }
  }
}

// The file named is the file read, in every version and on both entries:
// a .smesh beside a .poly of the same base is read itself.
TEST_F(DriverQembra, TheFileNamedIsTheFileRead) {
  vxtest::TempDir dir("gridgen");
  dir.write("t.poly",
            "8 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n"
            "8 0 1 1\n6 0\n1\n4 1 2 3 4\n1\n4 5 6 7 8\n1\n4 1 2 6 5\n1\n4 2 3 7 6\n1\n"
            "4 3 4 8 7\n1\n4 4 1 5 8\n0\n0\n");
  dir.write("t.smesh",
            "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"
            "4 0\n3 1 3 2\n3 1 2 4\n3 1 4 3\n3 2 3 4\n0\n0\n");
  dir.write("only.smesh",
            "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"
            "4 0\n3 1 3 2\n3 1 2 4\n3 1 4 3\n3 2 3 4\n0\n0\n");
  for (int v : {141, 142, 143}) {
    SCOPED_TRACE(v);
    use_version(v);
    Ptr<GridGenIO> smesh = ggQembraF(dir.file("t.smesh").c_str(), "pQ");
    ASSERT_TRUE(smesh);
    EXPECT_EQ(smesh->points->nrow(), 4);
    EXPECT_NEAR(summarize(*smesh).volume, 1.0 / 6, 1e-15);
    Ptr<GridGenIO> poly = ggQembraF(dir.file("t.poly").c_str(), "pQ");
    ASSERT_TRUE(poly);
    EXPECT_NEAR(summarize(*poly).volume, 1.0, 1e-14);
    // A .poly name is not read from the .smesh of its base.
    Reports reports;
    EXPECT_FALSE(ggQembraF(dir.file("only.poly").c_str(), "pQ"));
    EXPECT_NE(reports.with("Cannot access file " + dir.file("only.poly")), "")
        << ::testing::PrintToString(reports.msgs);
  }
}

// What a file is, said once before a reader sees it, in every version; a
// point list without facets, whose hull p carves away, is named with the
// reason also under Q, where the generator says nothing; a mesh under
// p (which takes a PLC) is refused before the run, where its points alone
// once went in to give an empty mesh. Each gives nil, which a script may
// test.
struct FileRoad {
  const char* name;
  const char* file;
  const char* text;     // null: a folder of that name
  const char* message;  // the one report; null: none
  const char* node_text = nullptr;  // the .node beside an .ele
};

void PrintTo(FileRoad const& c, std::ostream* os) { *os << c.name; }

FileRoad const file_roads[] = {
    {"folder_stl", "box.stl", nullptr, "box.stl is a directory, not a file"},
    {"folder_ele", "box.ele", nullptr, "box.ele is a directory, not a file"},
    {"empty_medit", "e.mesh", "", "e.mesh is empty"},
    {"blank_poly", "b.poly", "\n  \n", "b.poly holds nothing but blanks"},
    {"points_only", "p.node", "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 1 1 1\n",
     "p.node gives 5 points and no facets: switch p meshes the volume that facets bound"},
    {"points_only_off", "p.off", "OFF\n5 0 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 1 1\n",
     "p.off gives 5 points and no facets: switch p meshes the volume that facets bound"},
    {"mesh_under_p", "m.ele", "1 4 0\n1 1 2 3 4\n",
     "switches \"pQ\" refused: switch p takes a PLC, and the input is a mesh (.ele)",
     "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"},
};

class DriverQembraFileRoad : public DriverQembra, public ::testing::WithParamInterface<FileRoad> {};

TEST_P(DriverQembraFileRoad, OneWordAndNil) {
  FileRoad const& c = GetParam();
  vxtest::TempDir dir("gridgen");
  std::string const file = dir.file(c.file);
  if (c.text == nullptr)
    mkdir(file.c_str(), 0700);
  else
    dir.write(c.file, c.text);
  if (c.node_text) dir.write("m.node", c.node_text);
  for (qembra_version v : {qembra_version_141, qembra_version_142, qembra_version_143}) {
    SCOPED_TRACE(v);
    select(v);
    Reports reports;
    EXPECT_FALSE(ggQembraF(file.c_str(), "pQ"));
    if (c.message == nullptr) {
      EXPECT_EQ(reports.msgs.size(), 0u) << ::testing::PrintToString(reports.msgs);
      continue;
    }
    ASSERT_EQ(reports.msgs.size(), 1u) << ::testing::PrintToString(reports.msgs);
    EXPECT_NE(reports.with(c.message), "") << reports.msgs[0];
  }
}

INSTANTIATE_TEST_SUITE_P(DriverFiles, DriverQembraFileRoad, ::testing::ValuesIn(file_roads),
                         [](auto const& info) { return std::string(info.param.name); });

// Files whose points count from 0, and the switch that numbers the output
// from 0: the record's cells and boundary triangles still name points from
// 1 (taken as they came, they named a point 0 and lost the last one), so
// the unit tetrahedron keeps its volume.
struct FromZero {
  const char* name;
  const char* switches;  // null: read back with ggLoadQembra instead of a run
  const char* file_name;
  const char* file_text;
  const char* node_text = nullptr;  // the .node beside an .ele
};

void PrintTo(FromZero const& c, std::ostream* os) { *os << c.name; }

FromZero const from_zero[] = {
    {"off", "pQ", "tet.off",
     "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n"
     "3 0 3 2\n3 1 2 3\n"},
    {"smesh_from_0", "pQ", "tet.smesh",
     "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 0 0 1\n"
     "4 0\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n0\n0\n"},
    {"z_switch", "pQz", "tet.smesh",
     "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"
     "4 0\n3 1 3 2\n3 1 2 4\n3 1 4 3\n3 2 3 4\n0\n0\n"},
    {"ele_from_0", nullptr, "tet.ele", "1 4 0\n0 0 1 2 3\n",
     "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 0 0 1\n"},
};

class DriverQembraFromZero : public DriverQembra, public ::testing::WithParamInterface<FromZero> {};

TEST_P(DriverQembraFromZero, RecordCountsFromOne) {
  FromZero const& c = GetParam();
  vxtest::TempDir dir("gridgen");
  std::string const file = dir.write(c.file_name, c.file_text);
  if (c.node_text) dir.write("tet.node", c.node_text);
  for (qembra_version v : {qembra_version_141, qembra_version_142, qembra_version_143}) {
    SCOPED_TRACE(v);
    select(v);
    Ptr<GridGenIO> out =
        c.switches ? ggQembraF(file.c_str(), c.switches) : ggLoadQembra(file.c_str());
    ASSERT_TRUE(out);
    int const n = out->points->nrow();
    for (Ptr<TArray2<int>> const& list : {out->cells, out->facets}) {
      if (!list) continue;
      for (int r = 1; r <= list->nrow(); ++r)
        for (int k = 1; k <= list->ncol(); ++k)
          ASSERT_TRUE((*list)(r, k) >= 1 && (*list)(r, k) <= n)
              << r << "," << k << ": " << (*list)(r, k);
    }
    EXPECT_NEAR(summarize(*out).volume, 1.0 / 6, 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(DriverRuns, DriverQembraFromZero, ::testing::ValuesIn(from_zero),
                         [](auto const& info) { return std::string(info.param.name); });

// Switch i inserts the points of the input's own added-points file, by the
// name each version gives it; a file of the switch string's placeholder
// name in the working directory is never read in its place.
TEST_F(DriverQembra, AddedPointsAreTheInputsOwn) {
  struct Row {
    qembra_version version;
    const char* own;  // the added-points file beside tet.poly
  };
  const char tet[] =
      "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"
      "4 0\n1\n3 1 3 2\n1\n3 1 2 4\n1\n3 1 4 3\n1\n3 2 3 4\n0\n0\n";
  const char one[] = "1 3 0 0\n1 0.125 0.125 0.125\n";
  vxtest::TempDir dir("gridgen");
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  dir.write("qembra-tmpfile-a.node", "2 3 0 0\n1 0.2 0.2 0.2\n2 0.1 0.3 0.1\n");
  dir.write("qembra-tmpfile.a.node", "2 3 0 0\n1 0.2 0.2 0.2\n2 0.1 0.3 0.1\n");
  std::string const poly = dir.write("tet.poly", tet);
  for (Row r : {Row{qembra_version_141, "tet-a.node"}, Row{qembra_version_142, "tet.a.node"},
                Row{qembra_version_143, "tet.a.node"}}) {
    SCOPED_TRACE(r.own);
    select(r.version);
    Ptr<GridGenIO> without = ggQembraF(poly.c_str(), "piQ");
    ASSERT_TRUE(without);
    EXPECT_EQ(without->points->nrow(), 4);
    dir.write(r.own, one);
    Ptr<GridGenIO> with = ggQembraF(poly.c_str(), "piQ");
    std::remove(dir.file(r.own).c_str());
    ASSERT_TRUE(with);
    EXPECT_EQ(with->points->nrow(), 5);
    EXPECT_NEAR(summarize(*with).volume, 1.0 / 6, 1e-15);
  }
  ASSERT_EQ(chdir(here), 0);
}

// A constant size that counts the tetrahedra it is asked about.
struct CountingSize : ggEdgeRef {
  int calls = 0;
  double maxlength(int, double*) override { return ++calls, 0.3; }
};

TEST_F(DriverQembra, SizeFunctionNeverCalledUnder142) {
  CountingSize* count = new CountingSize;
  Ptr<ggSimplexRef> ref(count);
  Ptr<GridGenIO> plain = ggQembra(unit_cube(), "pqQ");
  Ptr<GridGenIO> out = ggQembra(unit_cube(), "pqQ", ref);
  ASSERT_TRUE(out);
  EXPECT_EQ(count->calls, 0);
  EXPECT_EQ(out->cells->nrow(), plain->cells->nrow());
  // The slot is empty again: the hook answers false.
  double p[3] = {0, 0, 0}, q[3] = {9, 0, 0}, r[3] = {0, 9, 0}, s[3] = {0, 0, 9};
  double six[6] = {81, 81, 81, 162, 162, 162};
  EXPECT_FALSE(tetunsuitable(p, q, r, s, six, 121.5));
}

// Waits for the 1.4.3 quality test to ask the exchange structure's
// tetrahedron test (the generator does not call it yet).
TEST_F(DriverQembra, SizeFunctionRefinesUnder143WithTrueLengths) {
  struct Recorder : CountingSize {
    double longest = 0;
    int unsuitable(int dim, double** c, double* l, double m) override {
      for (int e = 0; e < 6; ++e) longest = std::max(longest, l[e]);
      return ggEdgeRef::unsuitable(dim, c, l, m);
    }
  };
  ggQembraVersion143();
  Ptr<GridGenIO> plain = ggQembra(unit_cube(), "pqQ");
  Recorder* rec = new Recorder;
  Ptr<ggSimplexRef> ref(rec);
  Ptr<GridGenIO> out = ggQembra(unit_cube(), "pqQ", ref);
  ASSERT_TRUE(out);
  EXPECT_GT(rec->calls, 0);
  EXPECT_GT(out->cells->nrow(), plain->cells->nrow());
  EXPECT_NEAR(summarize(*out).volume, 1.0, 1e-12);
  // True lengths: no edge inside the unit cube is longer than sqrt(3).
  EXPECT_GT(rec->longest, 0);
  EXPECT_LE(rec->longest, 1.7321);
}

struct FailCase {
  const char* name;
  qembra_version version;
  const char* switches;
  bool from_file;  // run on a file instead of the cube
  const char* message;
  const char* file_text = nullptr;  // the file's text; none: the file is missing
  const char* file_name = "none.poly";
};

// Two squares joined by triangles, one triangle given twice: an open
// surface (exported from a CAD program's test model) that encloses nothing.
const char kOpenSheets[] =
    "OFF\n8 12 0\n0 0 0\n10 10 0\n10 0 0\n0 10 0\n10 -20 20\n0 -20 30\n10 -20 30\n"
    "0 -20 20\n3 0 1 2\n3 1 0 3\n3 4 5 6\n3 5 4 7\n3 2 7 4\n3 2 4 1\n3 3 4 6\n3 4 3 1\n"
    "3 3 4 6\n3 3 6 0\n3 7 2 0\n3 0 5 7\n";

// One triangle given twice (as qembra/intersection/testdata/duplicate.off).
const char kTriangleTwice[] = "OFF\n3 2 0\n0 0 0\n4 0 0\n0 4 0\n3 0 1 2\n3 2 0 1\n";

void PrintTo(FailCase const& c, std::ostream* os) { *os << c.name; }

FailCase const fail_cases[] = {
    {"conflicting_142", qembra_version_142, "prQ", false,
     "qembra version 1.4.2: switches \"prQ\" refused"},
    {"no_elements_142", qembra_version_142, "pQE", false,
     "qembra version 1.4.2: no points or no tetrahedra"},
    {"missing_file_142", qembra_version_142, "pQ", true, "none.poly: File I/O Error:  Cannot access file"},
    {"missing_file_143", qembra_version_143, "pQ", true, "none.poly: File I/O Error:  Cannot access file"},
    {"refused_on_file_143", qembra_version_143, "prQ", true,
     "qembra version 1.4.3: switches \"prQ\" refused",
     "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n4 0\n1\n3 1 2 3\n1\n3 1 2 4\n1\n3 1 3 4\n1\n"
     "3 2 3 4\n0\n0\n"},
    // The run is refused; the wrapper reports the failed run, not an
    // empty mesh to convert.
    {"encloses_nothing_141", qembra_version_141, "pQ", true,
     "qembra version 1.4.1: tetrahedralize failed with code=1", kOpenSheets, "open.off"},
    {"encloses_nothing_142", qembra_version_142, "pQ", true,
     "qembra version 1.4.2: tetrahedralize failed with code=1", kOpenSheets, "open.off"},
    {"encloses_nothing_143", qembra_version_143, "pq1.414Q", true,
     "qembra version 1.4.3: tetrahedralize failed with code=1", kOpenSheets, "open.off"},
    // A lone triangle given twice: the copy is deleted (no internal error
    // in the walks over its rings) and one triangle bounds nothing.
    {"triangle_twice_141", qembra_version_141, "pQ", true,
     "qembra version 1.4.1: no points or no tetrahedra", kTriangleTwice, "twice.off"},
    {"triangle_twice_142", qembra_version_142, "pq1.2Q", true,
     "qembra version 1.4.2: no points or no tetrahedra", kTriangleTwice, "twice.off"},
    {"triangle_twice_143", qembra_version_143, "pQ", true,
     "qembra version 1.4.3: no points or no tetrahedra", kTriangleTwice, "twice.off"},
};

class DriverQembraFailures : public DriverQembra, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DriverQembraFailures, MessageAndEmptyResult) {
  FailCase const& c = GetParam();
  select(c.version);
  Reports reports;
  Ptr<GridGenIO> out;
  if (c.from_file) {
    vxtest::TempDir dir("gridgen");
    if (c.file_text) dir.write(c.file_name, c.file_text);
    out = ggQembraF(dir.file(c.file_name).c_str(), c.switches);
  } else {
    out = ggQembra(unit_cube(), c.switches);
  }
  EXPECT_FALSE(out);
  ASSERT_EQ(reports.msgs.size(), 1u) << ::testing::PrintToString(reports.msgs);
  EXPECT_NE(reports.with(c.message), "") << reports.msgs[0];
}

INSTANTIATE_TEST_SUITE_P(DriverRuns, DriverQembraFailures, ::testing::ValuesIn(fail_cases),
                         [](auto const& info) { return std::string(info.param.name); });

struct HelpCase {
  const char* name;
  qembra_version version;
  const char* switches;
  bool from_file;
};

void PrintTo(HelpCase const& c, std::ostream* os) { *os << c.name; }

// What the version's own switch record prints when asked for its help.
template <class Behavior>
std::string printed_help() {
  testing::internal::CaptureStdout();
  Behavior().usage();
  return testing::internal::GetCapturedStdout();
}

std::string help_of(qembra_version v) {
  if (v == qembra_version_141) return printed_help<qembra_141::qembrabehavior>();
  if (v == qembra_version_143) return printed_help<qembra_143::qembrabehavior>();
  return printed_help<qembra_142::qembrabehavior>();
}

const char kTetrahedronPoly[] =
    "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n4 0\n1\n3 1 2 3\n1\n3 1 2 4\n1\n3 1 3 4\n1\n"
    "3 2 3 4\n0\n0\n";

class DriverQembraHelp : public DriverQembra, public ::testing::WithParamInterface<HelpCase> {};

// Switches that ask for the help get the help text and nothing else: no
// mesh, no refusal, no report of any module.
TEST_P(DriverQembraHelp, PrintsTheHelpAlone) {
  HelpCase const& c = GetParam();
  select(c.version);
  std::string const help = help_of(c.version);
  ASSERT_NE(help.find("Command Line Syntax"), std::string::npos) << help;
  Reports reports(nullptr);
  vxtest::TempDir dir("gridgen");
  dir.write("tet.poly", kTetrahedronPoly);
  testing::internal::CaptureStdout();
  Ptr<GridGenIO> out = c.from_file ? ggQembraF(dir.file("tet.poly").c_str(), c.switches)
                                   : ggQembra(unit_cube(), c.switches);
  std::string const printed = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(out);
  EXPECT_EQ(reports.msgs.size(), 0u) << ::testing::PrintToString(reports.msgs);
  size_t const at = printed.find(help);
  ASSERT_NE(at, std::string::npos) << printed;
  // Before the help only the reader's line; after it nothing.
  EXPECT_EQ(printed.substr(at + help.size()), "");
  EXPECT_EQ(printed.substr(0, at), c.from_file ? "Opening " + dir.file("tet.poly") + ".\n" : std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, DriverQembraHelp,
    ::testing::Values(HelpCase{"h_file_141", qembra_version_141, "h", true},
                      HelpCase{"h_file_142", qembra_version_142, "h", true},
                      HelpCase{"h_file_143", qembra_version_143, "h", true},
                      HelpCase{"h_record_141", qembra_version_141, "h", false},
                      HelpCase{"h_record_143", qembra_version_143, "h", false},
                      HelpCase{"upper_h_142", qembra_version_142, "H", false},
                      HelpCase{"question_mark_143", qembra_version_143, "?", false},
                      HelpCase{"after_other_switches_142", qembra_version_142, "pQh", false}),
    [](auto const& info) { return std::string(info.param.name); });

// A void 2^-30 across inside a unit box, a hole point at its centre: its
// corners lie nearer each other than the default tolerance and are
// unified, its facets close nothing off, and the hole takes the box. The
// refusal names the unified points and -T (-T1e-12 keeps them apart)
// rather than leaving the carving to blame.
const char kVoidBelowTolerance[] =
    "16 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n"
    "9 0.5 0.5 0.5\n10 0.5000000009313226 0.5 0.5\n11 0.5000000009313226 0.5000000009313226 0.5\n"
    "12 0.5 0.5000000009313226 0.5\n13 0.5 0.5 0.5000000009313226\n"
    "14 0.5000000009313226 0.5 0.5000000009313226\n"
    "15 0.5000000009313226 0.5000000009313226 0.5000000009313226\n"
    "16 0.5 0.5000000009313226 0.5000000009313226\n12 0\n"
    "1\n4 1 4 3 2\n1\n4 5 6 7 8\n1\n4 1 2 6 5\n1\n4 2 3 7 6\n1\n4 3 4 8 7\n1\n4 4 1 5 8\n"
    "1\n4 9 12 11 10\n1\n4 13 14 15 16\n1\n4 9 10 14 13\n1\n4 10 11 15 14\n1\n4 11 12 16 15\n"
    "1\n4 12 9 13 16\n1\n1 0.50000000046566 0.50000000046566 0.50000000046566\n0\n";

TEST_F(DriverQembra, VoidBelowTheToleranceNamesTheUnifiedPoints) {
  vxtest::TempDir dir("gridgen");
  dir.write("void.poly", kVoidBelowTolerance);
  for (qembra_version v : {qembra_version_141, qembra_version_142, qembra_version_143}) {
    select(v);
    Reports reports(nullptr);
    testing::internal::CaptureStdout();
    Ptr<GridGenIO> out = ggQembraF(dir.file("void.poly").c_str(), "p");
    std::string const printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(out) << v;
    EXPECT_NE(printed.find("Error:  The facets enclose no volume outside the holes once 7 points "
                           "nearer a vertex than the tolerance were unified with it (-T1e-08 "
                           "times the bounding box diagonal); a smaller -T keeps them apart.\n"),
              std::string::npos)
        << v << "\n" << printed;
    select(v);
    Reports kept(nullptr);
    EXPECT_TRUE(ggQembraF(dir.file("void.poly").c_str(), "pQT1e-12")) << v;
  }
}

TEST_F(DriverQembra, LongSwitchStringsAndNames) {
  // A switch string far beyond any fixed buffer reaches the parser whole.
  std::string sw = "p" + std::string(3000, 'Q');
  Ptr<GridGenIO> out = ggQembra(unit_cube(), sw.c_str());
  ASSERT_TRUE(out);
  vxtest::TempDir dir("gridgen");
  std::string deep = dir.path();
  for (int i = 0; i < 8; ++i) {
    deep += "/" + std::string(100, 'd');
    mkdir(deep.c_str(), 0700);
  }
  ggDumpQembra(out, (deep + "/mesh.ele").c_str());
  Ptr<GridGenIO> back = ggLoadQembra((deep + "/mesh.ele").c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->cells->nrow(), out->cells->nrow());
  // Longer than the generator's names may be: its refusal, no other file.
  Reports reports;
  std::string longer = deep + "/" + std::string(200, 'm') + ".ele";
  EXPECT_FALSE(ggLoadQembra(longer.c_str()));
  EXPECT_NE(reports.with("unable to read " + longer.substr(0, longer.size() - 4)), "");
}

// A record lacking the companion of one of its fields, or whose fields do
// not fit one another, is refused before any version runs: one message
// naming the field, no result.
struct Lacking {
  const char* name;
  void (*strip)(GridGenIO&);
  const char* message;
};

void PrintTo(Lacking const& c, std::ostream* os) { *os << c.name; }

Lacking const lacking[] = {
    {"facets_without_regions", [](GridGenIO& g) { g.facetregions = Ptr<TArray1<int>>(); },
     "record: facets (6 rows) without facetregions"},
    {"region_points_without_numbers",
     [](GridGenIO& g) {
       g.regionpoints = da2Create(1, 3);
       g.regionvolumes = Ptr<TArray1<double>>(new TArray1<double>(1));
     },
     "record: regionpoints (1 rows) without regionnumbers"},
    {"region_points_without_volumes",
     [](GridGenIO& g) {
       g.regionpoints = da2Create(1, 3);
       g.regionnumbers = ia1Create(1);
     },
     "record: regionpoints (1 rows) without regionvolumes"},
    {"cells_without_regions", [](GridGenIO& g) { g.cells = ia2Create(2, 4); },
     "record: cells (2 rows) without cellregions"},
    {"polygons_without_indexes", [](GridGenIO& g) { g.facetpolygonlist = ia1Create(4); },
     "record: facetpolygonlist (4 rows) without facetpolygonindexes"},
    {"hole_points_without_starts", [](GridGenIO& g) { g.facetholepoints = da2Create(1, 3); },
     "record: facetholepoints (1 rows) without facetholes"},
    {"facet_names_point_0", [](GridGenIO& g) { (*g.facets)(3, 2) = 0; },
     "record: facets row 3 names point 0, outside 1..8"},
    {"facet_past_the_points", [](GridGenIO& g) { (*g.facets)(6, 4) = 9; },
     "record: facets row 6 names point 9, outside 1..8"},
    {"plane_points", [](GridGenIO& g) { g.points = da2Create(8, 2); }, "record: points of dimension 2, not 3"},
    {"polygon_index_past_the_list",
     [](GridGenIO& g) {
       g.facetpolygonlist = ia1Create(4);
       for (int k = 1; k <= 4; ++k) (*g.facetpolygonlist)(k) = k;
       g.facetpolygonindexes = ia1Create(2);
       (*g.facetpolygonindexes)(1) = 1, (*g.facetpolygonindexes)(2) = 9;
       g.facetpolygons = ia1Create(7);
       for (int k = 1; k <= 7; ++k) (*g.facetpolygons)(k) = k;
     },
     "record: facetpolygonindexes entry 2 is 9, outside 1..5"},
};

class DriverQembraLacking : public DriverQembra, public ::testing::WithParamInterface<Lacking> {};

TEST_P(DriverQembraLacking, RefusedInEveryVersion) {
  for (qembra_version v : {qembra_version_141, qembra_version_142, qembra_version_143}) {
    select(v);
    Ptr<GridGenIO> in = unit_cube();
    GetParam().strip(*in);
    Reports reports;
    EXPECT_FALSE(ggQembra(in, "pQ")) << v;
    ASSERT_EQ(reports.msgs.size(), 1u) << ::testing::PrintToString(reports.msgs);
    EXPECT_EQ(reports.msgs[0], GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, DriverQembraLacking, ::testing::ValuesIn(lacking),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
