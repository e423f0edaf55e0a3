// The loaders: what each file kind puts into the model, the summaries they
// print, the mesh records (neighbours, regions, markers), failures that
// leave the loaded object exactly as it was, and the merge of an STL
// surface's corners against a comparison with every corner kept before.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model_testutil.h"
#include "vx2model/vx2loaded.h"

using namespace vx2test;

namespace {

struct LoadCase {
  const char* file;
  int kind;
  int points, triangles, segments, markers;
  std::vector<std::string> lines;  // expected in the output, each whole
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.file; }

class ModelLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(ModelLoad, CountsAndSummary) {
  const LoadCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  Outcome o = open(m, fixture(c.file));
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_EQ(m->objectkind, c.kind);
  EXPECT_EQ(m->pointlistlen, c.points);
  EXPECT_EQ(m->trianglelistlen, c.triangles);
  EXPECT_EQ(m->segmentlistlen, c.segments);
  EXPECT_EQ(m->boundtable->len(), c.markers);
  for (const std::string& l : c.lines)
    EXPECT_NE(o.out.find(l + "\n"), std::string::npos) << "missing: " << l << "\nin:\n" << o.out;
  ASSERT_NE(m->pointmarks, nullptr);
  for (int i = 0; i <= m->pointlistlen; i++) EXPECT_EQ(m->pointmarks[i], 0);
}

// The file name of a row, with its dots made underscores.
template <class Case>
std::string name(const testing::TestParamInfo<Case>& i) {
  std::string n = i.param.file;
  for (char& ch : n)
    if (ch == '.') ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelLoad,
    testing::Values(
        LoadCase{"cube.poly", 2, 8, 12, 12, 6,
                 {"  Vertices:  8", "  Facets:    6", "  Boundary markers: 6", "  x: [0  1]"}},
        LoadCase{"cube.off", 2, 8, 12, 12, 0, {"  Vertices:  8", "  Facets:    6"}},
        LoadCase{"cube.ply", 2, 8, 12, 12, 0, {"  Vertices:  8", "  Facets:    6"}},
        // Medit faces carry a reference number: one marker value, 0.
        LoadCase{"cube.mesh", 2, 8, 12, 12, 1,
                 {"  Vertices:  8", "  Facets:    6", "  Boundary markers: 1"}},
        // Each repeated corner is one point, as the conversions write the
        // surface: 8 corners, the 12 triangles share their 18 edges.
        LoadCase{"cube.stl", 2, 8, 12, 18, 0, {"  Vertices:  8", "  Facets:    12"}},
        LoadCase{"points.node", 2, 4, 0, 0, 0, {"  Vertices:  4", "  x[0  1]", "  z[0  1]"}},
        LoadCase{"tet.ele", 3, 5, 6, 3, 2,
                 {"  mesh elements: 2.", "  number of regions: 2.", "  number of boundaries: 2."}},
        LoadCase{"tet.face", 3, 5, 6, 3, 2, {"  boundary faces: 6."}},
        LoadCase{"tet.edge", 3, 5, 6, 3, 2, {"  boundary segments: 3."}},
        LoadCase{"tet0.ele", 3, 5, 6, 3, 2, {"  mesh elements: 2."}}),
    name<LoadCase>);

std::string from(const std::string& out, const char* start) {
  size_t at = out.find(start);
  return at == std::string::npos ? "" : out.substr(at);
}

struct SummaryCase {
  const char* file;
  const char* summary;  // everything from "Loading" on
};
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.file; }

class ModelLoadSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(ModelLoadSummary, WholeSummary) {
  Ptr<vixmoor2> m = newmodel();
  Outcome o = open(m, fixture(GetParam().file));
  EXPECT_EQ(from(o.out, "Loading"), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelLoadSummary,
    testing::Values(SummaryCase{"tet.ele",
                                "Loading tetrahedral mesh from 'qembraio'.\n"
                                "  mesh nodes: 5.\n"
                                "  mesh elements: 2.\n"
                                "  boundary faces: 6.\n"
                                "  boundary segments: 3.\n"
                                "  number of regions: 2.\n"
                                "  number of boundaries: 2.\n"
                                "  Bounding box:\n"
                                "  x: [0  1]\n"
                                "  y: [0  1]\n"
                                "  z: [0  1]\n"},
                    SummaryCase{"cube.poly",
                                "Loading PLC from 'qembraio'.\n"
                                "  Vertices:  8\n"
                                "  Facets:    6\n"
                                "  Boundary markers: 6\n"
                                "  Bounding box:\n"
                                "  x: [0  1]\n"
                                "  y: [0  1]\n"
                                "  z: [0  1]\n"},
                    SummaryCase{"points.node",
                                "Loading PLC from 'qembraio'.\n"
                                "  Vertices:  4\n"
                                "  Bounding box:\n"
                                "  x[0  1]\n"
                                "  y[0  1]\n"
                                "  z[0  1]\n"}),
    name<SummaryCase>);

TEST(ModelLoadSummary, QuietPrintsOnlyTheTimeLineWhenVerbose) {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  m->verbose = 1;
  Outcome o = open(m, fixture("tet.ele"));
  ASSERT_EQ(o.kind, qiotest::TRUE_);
  size_t at = o.out.find("  Time elapsed: ");
  ASSERT_NE(at, std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("Loading"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.substr(o.out.size() - 10), " seconds.\n");
  m->verbose = 0;
  o = open(m, fixture("tet0.ele"));  // a second load clears quietly
  EXPECT_EQ(o.out.find("Clear all lists."), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("Time elapsed"), std::string::npos) << o.out;
  EXPECT_EQ(m->firstnumber, 0);
}

// The cube's triangles: two per marker, each carrying the centre of its face.
TEST(ModelLoadPlc, CubeTrianglesComeInPairsWithTheirFaceCentre) {
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture("cube.poly")).kind, qiotest::TRUE_);
  ASSERT_EQ(m->trianglelistlen, 12);
  // Facet i (marker i + 1) of cube.poly and its centre.
  const double centre[6][3] = {{0.5, 0.5, 0}, {0.5, 0.5, 1}, {0.5, 0, 0.5},
                               {1, 0.5, 0.5}, {0.5, 1, 0.5}, {0, 0.5, 0.5}};
  int count[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < m->trianglelistlen; i++) {
    const vx2Triangle& t = m->trianglelist[i];
    int marker = m->boundvalue(t.marker);
    ASSERT_GE(marker, 1);
    ASSERT_LE(marker, 6);
    count[marker - 1]++;
    for (int k = 0; k < 3; k++) EXPECT_DOUBLE_EQ(t.cent[k], centre[marker - 1][k]) << i;
    // Every corner lies on the face of its marker.
    for (int k = 0; k < 3; k++) {
      const vx2Point* p = t.p[k];
      double c[3] = {p->x, p->y, p->z};
      int axis = marker <= 2 ? 2 : (marker == 3 || marker == 5) ? 1 : 0;
      EXPECT_EQ(c[axis], centre[marker - 1][axis]);
    }
  }
  for (int c : count) EXPECT_EQ(c, 2);
  for (int i = 0; i < m->boundtable->len(); i++) EXPECT_EQ(m->boundvalue(i), i + 1);
}

// Mesh records: neighbour i across the face opposite corner i, symmetric,
// null on the boundary; regions renumbered into the sorted table.
void checktwotets(const vixmoor2& m) {
  ASSERT_EQ(m.tetrahedronlistlen, 2);
  const vx2Tetrahedron* t = m.tetrahedronlist;
  int nulls = 0;
  for (int k = 0; k < 2; k++) {
    for (int i = 0; i < 4; i++) {
      const vx2Tetrahedron* n = t[k].n[i];
      if (n == nullptr) {
        nulls++;
        continue;
      }
      std::set<const vx2Point*> face(t[k].p, t[k].p + 4);
      face.erase(t[k].p[i]);
      for (const vx2Point* p : face)
        EXPECT_TRUE(p == n->p[0] || p == n->p[1] || p == n->p[2] || p == n->p[3]);
      int back = 0;
      for (int j = 0; j < 4; j++) back += n->n[j] == &t[k];
      EXPECT_EQ(back, 1);
    }
  }
  EXPECT_EQ(nulls, 6);
  EXPECT_EQ(t[0].n[0], &t[1]);
  EXPECT_EQ(t[1].n[3], &t[0]);
  EXPECT_EQ(t[0].region, 1);  // 2.7 -> 2, after -1
  EXPECT_EQ(t[1].region, 0);  // -1.5 -> -1
  EXPECT_EQ(*(int*)(*m.regiontable)[0], -1);
  EXPECT_EQ(*(int*)(*m.regiontable)[1], 2);
  EXPECT_DOUBLE_EQ(t[1].cent[0], 0.5);
}

TEST(ModelLoadMesh, NeighboursAndRegionsFromOneAndFromZero) {
  Ptr<vixmoor2> one = newmodel(), zero = newmodel();
  ASSERT_EQ(open(one, fixture("tet.ele")).kind, qiotest::TRUE_);
  ASSERT_EQ(open(zero, fixture("tet0.ele")).kind, qiotest::TRUE_);
  checktwotets(*one);
  checktwotets(*zero);
  EXPECT_EQ(one->firstnumber, 1);
  EXPECT_EQ(zero->firstnumber, 0);
  EXPECT_EQ(triangles(*one), triangles(*zero));
  EXPECT_EQ(markervalues(*one), markervalues(*zero));
  EXPECT_EQ(markervalues(*one), (std::vector<int>{1, 1, 1, 2, 2, 2}));
  for (int i = 0; i < one->trianglelistlen; i++) {
    const vx2Triangle& t = one->trianglelist[i];
    // norm = (p0 - p1) x (p0 - p2)
    double u[3] = {t.p[0]->x - t.p[1]->x, t.p[0]->y - t.p[1]->y, t.p[0]->z - t.p[1]->z};
    double v[3] = {t.p[0]->x - t.p[2]->x, t.p[0]->y - t.p[2]->y, t.p[0]->z - t.p[2]->z};
    EXPECT_DOUBLE_EQ(t.norm[2], u[0] * v[1] - u[1] * v[0]);
  }
}

const std::vector<double> kTetPoints = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// One marker shared by every face is kept like any other: the table holds
// it and the faces its index.
TEST(ModelLoadMesh, OneMarkerValueIsKeptInTheTable) {
  FilledIO io(1, kTetPoints, {1, 2, 3, 4});
  io.faces({1, 2, 3, 1, 2, 4, 1, 3, 4, 2, 3, 4}, {7, 7, 7, 7});
  vixmoor2 m;
  Outcome o = run([&] { return m.load_mesh_io(&io); });
  ASSERT_EQ(o.kind, qiotest::TRUE_);
  ASSERT_EQ(m.boundtable->len(), 1);
  EXPECT_EQ(*(int*)(*m.boundtable)[0], 7);
  EXPECT_EQ(m.trianglelist[0].marker, 0);
  EXPECT_EQ(m.boundvalue(m.trianglelist[3].marker), 7);
  EXPECT_NE(o.out.find("  number of boundaries: 1.\n  Bounding box:\n"), std::string::npos) << o.out;
  EXPECT_EQ(m.tetrahedronlist[0].region, 0);
  EXPECT_EQ(m.regiontable->len(), 0);
}

TEST(ModelLoadMesh, SecondOrderTetrahedraUseTheirFirstFourNodes) {
  FilledIO io(0, kTetPoints, {0, 1, 2, 3, 0, 0, 0, 0, 0, 0}, 10);
  vixmoor2 m;
  ASSERT_EQ(run([&] { return m.load_mesh_io(&io); }).kind, qiotest::TRUE_);
  ASSERT_EQ(m.tetrahedronlistlen, 1);
  EXPECT_EQ(m.tetrahedronlist[0].p[3], &m.pointlist[3]);
}

struct RangeCase {
  const char* name;
  int first;
  std::vector<int> tet;
  std::vector<int> face;
  const char* message;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ModelLoadRange : public testing::TestWithParam<RangeCase> {};

TEST_P(ModelLoadRange, CornerOutsideThePointsIsRefusedAndTheModelKept) {
  const RangeCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture("tet.ele")).kind, qiotest::TRUE_);
  std::string before = snapshot(*m);
  FilledIO io(c.first, kTetPoints, c.tet);
  if (!c.face.empty()) io.faces(c.face, {1});
  Outcome o = run([&] { return m->load_mesh_io(&io); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
  EXPECT_EQ(snapshot(*m), before);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelLoadRange,
    testing::Values(
        RangeCase{"tet_above", 1, {1, 2, 3, 5}, {}, "Error:  Tetrahedron 1 has corner 5 outside the points.\n"},
        RangeCase{"tet_below_first", 1, {0, 2, 3, 4}, {}, "Tetrahedron 1 has corner 0 outside"},
        RangeCase{"tet_negative", 0, {0, 1, 2, -3}, {}, "Tetrahedron 0 has corner -3 outside"},
        RangeCase{"face_above", 0, {0, 1, 2, 3}, {0, 1, 4}, "Error:  Face 0 has corner 4 outside the points.\n"}),
    [](const testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.name); });

// Failures after a good load: false, the loaded cube untouched, and the next
// load works.
struct FailCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // written to scratch
  const char* load;     // fixture name, scratch name ("$/..."), or literal
  const char* message;  // expected in the output
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class ModelLoadFailure : public testing::TestWithParam<FailCase> {};

std::string path(const vxtest::TempDir& dir, const std::string& load) {
  if (load.rfind("$/", 0) == 0) return dir.file(load.substr(2));
  if (load.rfind("fixture:", 0) == 0) return fixture(load.substr(8));
  return load;
}

// Loads `base`, fails to load the row's file, then loads tet.ele.
void failafter(const FailCase& c, const char* base) {
  vxtest::TempDir dir("vx2load");
  for (const auto& f : c.files) {
    if (f.first.back() == '/')  // a folder of that name
      mkdir(dir.file(f.first.substr(0, f.first.size() - 1)).c_str(), 0700);
    else
      dir.write(f.first, f.second);
  }
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture(base)).kind, qiotest::TRUE_);
  m->switch_segment = 1;
  m->switch_facetfill = 1;
  std::string before = snapshot(*m);
  Outcome o = open(m, path(dir, c.load));
  EXPECT_EQ(o.kind, qiotest::FALSE_) << o.out;
  EXPECT_NE(o.out.find(c.message), std::string::npos) << "expected: " << c.message << "\nin:\n" << o.out;
  EXPECT_EQ(o.out.find("Clear all lists."), std::string::npos) << o.out;
  EXPECT_EQ(snapshot(*m), before);
  EXPECT_NE(o.out.find("  The model still holds the object loaded before; it is not saved until a "
                       "load succeeds or clear(\"all\").\n"),
            std::string::npos)
      << o.out;
  // The object kept is not the file asked for: no writer saves it.
  const std::string copy = dir.file("copy");
  const std::vector<std::pair<const char*, std::function<bool()>>> writers = {
      {".sg", [&] { return m->save_mesh2sg(copy.c_str()); }},
      {".smesh", [&] { return m->save_plc(copy.c_str(), 1); }},
      {".off", [&] { return m->save_plc2off(copy.c_str()); }},
      {".stl", [&] { return m->save_plc2stl(copy.c_str()); }},
      {".faces", [&] { return m->save_plc2ghs3d(copy.c_str()); }},
  };
  for (const auto& w : writers) {
    Outcome saved = run(w.second);
    EXPECT_EQ(saved.kind, qiotest::FALSE_) << w.first;
    EXPECT_EQ(saved.out, "Error:  The last load failed: the object the model holds is not the file "
                         "asked for. Nothing is saved.\n");
    EXPECT_EQ(vxtest::read_file(copy + w.first), "") << w.first;
  }
  o = open(m, fixture("tet.ele"));
  EXPECT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_NE(o.out.find("Clear all lists.\nLoading tetrahedral mesh"), std::string::npos) << o.out;
  checktwotets(*m);
  EXPECT_EQ(run([&] { return m->save_mesh2sg(copy.c_str()); }).kind, qiotest::TRUE_);
}

TEST_P(ModelLoadFailure, FalseAndTheLoadedPlcAsItWas) { failafter(GetParam(), "cube.poly"); }

TEST_P(ModelLoadFailure, FalseAndTheLoadedMeshAsItWas) { failafter(GetParam(), "tet0.ele"); }

const std::string kTetNode = "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 1 1 1\n";

// An ASCII STL file of the given facets, each a list of vertex lines' text.
std::string stlfile(std::initializer_list<std::vector<const char*>> facets) {
  std::string text = "solid t\n";
  for (const auto& f : facets) {
    text += "facet normal 0 0 1\nouter loop\n";
    for (const char* v : f) text += std::string("vertex ") + v + "\n";
    text += "endloop\nendfacet\n";
  }
  return text + "endsolid t\n";
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelLoadFailure,
    testing::Values(
        FailCase{"collinear_facet", {}, "fixture:collinear.poly", "Error:  Invalid PLC."},
        FailCase{"missing_file", {}, "$/absent.poly", "File I/O Error:  Cannot access file"},
        FailCase{"ele_corner_out_of_range",
                 {{"bad.node", kTetNode}, {"bad.ele", "1 4 0\n1 1 2 3 9\n"}},
                 "$/bad.ele", "Error:  No mesh be loaded.\n"},
        FailCase{"ele_truncated", {{"cut.node", kTetNode}, {"cut.ele", "2 4 0\n1 1 2 3 4\n"}},
                 "$/cut.ele", "  Error:  Unexpected end of file in"},
        FailCase{"poly_truncated", {{"cut.poly", kTetNode + "1\n1\n4 1 2 3\n"}}, "$/cut.poly",
                 "  Error:  Unexpected end of file in"},
        FailCase{"off_without_faces", {{"flat.off", "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"}},
                 "$/flat.off", "Error:  No object be loaded.\n"},
        // STL data read as other numbers, or that the generator cannot
        // compute with, is refused by the viewer's load as by the batch
        // switches; so is a suffix in upper case.
        FailCase{"stl_decimal_comma", {{"c.stl", stlfile({{"0,5 0 0", "1 0 0", "0 1 0"}})}},
                 "$/c.stl", "Syntax error reading vertex coords on line 4\n"},
        FailCase{"stl_misaligned_facets",
                 {{"m.stl", stlfile({{"0 0 0", "1 0 0", "0 1 0", "1 1 0"}, {"0 0 1", "1 0 1"}})}},
                 "$/m.stl", "Error:  The facet on line 2 has 4 vertices, not 3, in file"},
        FailCase{"stl_noise_coordinate",
                 {{"n.stl", stlfile({{"0 0 0", "0 1 0", "1 0 0"}, {"0 0 0", "1 0 0", "0 0 1"},
                                     {"0 0 0", "0 0 1", "0 1 0"},
                                     {"1 0 0", "0 1 -2.04e-31", "0 0 1"}})}},
                 "$/n.stl", "Error:  Point 11 has z coordinate -2.04e-31"},
        FailCase{"upper_case_suffix", {{"PART.STL", stlfile({})}}, "$/PART.STL",
                 "No object loaded. Unknown format for ("},
        FailCase{"unknown_suffix", {}, "x.txt", "No object loaded. Unknown format for (x.txt)\n"},
        FailCase{"empty_name", {}, "", "No object loaded.\n"},
        // What a file is, said before a reader sees it: a folder, an empty
        // or blank file; and a point list that is not 3-D, or whose first
        // line is no header, by its file and line (node_dimension1.node,
        // node_no_header.node and mesh_node_dim2/ of the review inputs).
        FailCase{"folder_as_off", {{"box.off/", ""}}, "$/box.off",
                 "box.off is a directory, not a file.\n"},
        FailCase{"folder_as_node_of_mesh", {{"m.node/", ""}, {"m.ele", "1 4 0\n1 1 2 3 4\n"}},
                 "$/m.ele", "m.node is a directory, not a file.\n"},
        FailCase{"empty_medit", {{"e.mesh", ""}}, "$/e.mesh", "e.mesh is empty.\n"},
        FailCase{"blank_poly", {{"b.poly", " \n\t\n"}}, "$/b.poly",
                 "b.poly holds nothing but blanks.\n"},
        FailCase{"node_dimension_1", {{"d.node", "5 1 0 0\n1 0\n2 1\n3 2\n4 3\n5 4\n"}}, "$/d.node",
                 "d.node is no header of 3-D points (\"<points> 3 <attributes> <markers>\"; the "
                 "model reads 3-D points only).\n"},
        FailCase{"node_without_header", {{"h.node", "1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"}},
                 "$/h.node", "Error:  The header \"1 0 0 0\" on line 1 in file "},
        FailCase{"node_header_after_comments", {{"c.node", "# points\n\n5 2 0 0\n1 0 0\n"}},
                 "$/c.node", "Error:  The header \"5 2 0 0\" on line 3 in file "},
        FailCase{"node_header_garbage", {{"g.node", "5x 3 0 0\n" + kTetNode.substr(8)}}, "$/g.node",
                 "Error:  Invalid number \"5x\" in the header on line 1 in file "},
        FailCase{"poly_points_from_node_of_dimension_2",
                 {{"p.poly", "0 3 0 0\n1 0\n4 1 2 3 4\n0\n0\n"},
                  {"p.node", "5 2 0 0\n1 0 0\n2 1 0\n3 0 1\n4 1 1\n5 2 2\n"}},
                 "$/p.poly", "p.node is no header of 3-D points"},
        FailCase{"poly_dimension_2", {{"q.poly", "4 2 0 0\n1 0 0\n2 1 0\n3 0 1\n4 1 1\n0 0\n0\n0\n"}},
                 "$/q.poly", "Error:  The header \"4 2 0 0\" on line 1 in file "},
        FailCase{"mesh_node_dimension_2",
                 {{"t.node", "5 2 0 0\n1 0 0\n2 1 0\n3 0 1\n4 1 1\n5 2 2\n"},
                  {"t.ele", "1 4 0\n1 1 2 3 4\n"}},
                 "$/t.ele", "t.node is no header of 3-D points"},
        // A .poly name is read as that file, never as a .smesh beside it.
        FailCase{"poly_name_beside_smesh_only",
                 {{"s.smesh", kTetNode + "4 0\n3 1 2 3\n3 1 2 4\n3 1 3 4\n3 2 3 4\n0\n0\n"}},
                 "$/s.poly", "File I/O Error:  Cannot access file "}),
    [](const testing::TestParamInfo<FailCase>& i) { return std::string(i.param.name); });

TEST(ModelLoadPlc, PolyNodeNameLosesBothSuffixes) {
  vxtest::TempDir dir("vx2load");
  copyfixtures(dir, {"cube.poly"});
  vixmoor2 m;
  std::string n = dir.file("cube.poly.node");
  Outcome o = run([&] { return m.load_plc(n.c_str()); });
  EXPECT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_EQ(m.trianglelistlen, 12);
  o = run([&] { return m.load_plc(""); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_EQ(o.out, "Error:  No input file.\n");
}

TEST(ModelLoadPoints, AdditionalPointsAreNumberedFromTheModelsFirstNumber) {
  vixmoor2 m;
  m.firstnumber = 1;
  std::string base = fixture("points");
  Outcome o = run([&] { return m.load_addpoint(base.c_str()); });
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_NE(o.out.find("Loading 4 additional points.\n"), std::string::npos);
  ASSERT_EQ(m.addpointlistlen, 4);
  EXPECT_EQ(m.addpointlist[3].marker, 4);
  EXPECT_EQ(m.addpointlist[1].x, 1);
  std::string missing = fixture("absent");
  o = run([&] { return m.load_addpoint(missing.c_str()); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_NE(o.out.find("Error:  No additional points be loaded.\n"), std::string::npos);
  EXPECT_EQ(m.addpointlistlen, 4);
}

// The added-points file takes any number of points (they need not span a
// volume) in 3-D; its header is checked like every point list's.
struct AddCase {
  const char* name;
  const char* text;
  bool ok;
  int points;           // added after the call
  const char* message;  // expected in the output
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class ModelAddPoints : public testing::TestWithParam<AddCase> {};

TEST_P(ModelAddPoints, AnyCountIn3D) {
  const AddCase& c = GetParam();
  vxtest::TempDir dir("vx2load");
  dir.write("add.node", c.text);
  vixmoor2 m;
  std::string base = dir.file("add");
  Outcome o = run([&] { return m.load_addpoint(base.c_str()); });
  EXPECT_EQ(o.kind, c.ok ? qiotest::TRUE_ : qiotest::FALSE_) << o.out;
  EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
  EXPECT_EQ(m.addpointlistlen, c.points);
  if (c.ok && c.points == 3) {
    EXPECT_EQ(m.addpointlist[2].x, 0.3);
    EXPECT_EQ(m.addpointlist[2].z, 0.3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelAddPoints,
    testing::Values(
        // addpoints3.node of the review inputs.
        AddCase{"three", "3 3 0 0\n1 0.1 0.1 0.1\n2 0.2 0.2 0.2\n3 0.3 0.3 0.3\n", true, 3,
                "Loading 3 additional points.\n"},
        AddCase{"one_with_marker", "1 3 0 1\n1 0.5 0.5 0.5 7\n", true, 1,
                "Loading 1 additional points.\n"},
        AddCase{"none", "0 3 0 0\n", true, 0, "Loading 0 additional points.\n"},
        AddCase{"dimension_2", "3 2 0 0\n1 0 0\n2 1 0\n3 0 1\n", false, 0,
                "Error:  The header \"3 2 0 0\" on line 1 in file "},
        AddCase{"cut_short", "3 3 0 0\n1 0 0 0\n2 1 0 0\n", false, 0,
                "Error:  No additional points be loaded.\n"},
        AddCase{"coordinate_garbage", "2 3 0 0\n1 0 0 0\n2 1 0 0x\n", false, 0,
                "Error:  No additional points be loaded.\n"}),
    [](const testing::TestParamInfo<AddCase>& i) { return std::string(i.param.name); });

TEST(ModelShiftFaces, FacesWrittenWithShiftedCornersAndOneMarker) {
  for (const char* suffix : {".face", ".edge", ".ele"}) {
    vxtest::TempDir dir("vx2shift");
    vixmoor2 m;
    std::string in = fixture(std::string("tet0") + suffix), out = dir.file("shifted.smesh");
    Outcome o = run([&] { return m.shiftfaceindices(in.c_str(), out.c_str(), 10, 3); });
    ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
    EXPECT_NE(o.out.find("Writing " + out + "\n"), std::string::npos);
    EXPECT_NE(o.out.find("  6 faces shifted.\n"), std::string::npos);
    EXPECT_EQ(vxtest::read_file(out),
              "6  1\n"
              "3     10    11    12    3\n"
              "3     10    11    13    3\n"
              "3     10    12    13    3\n"
              "3     11    12    14    3\n"
              "3     11    13    14    3\n"
              "3     12    13    14    3\n");
  }
}

TEST(ModelShiftFaces, UnwritableOutputIsReported) {
  vixmoor2 m;
  std::string in = fixture("tet.ele");
  Outcome o = run([&] { return m.shiftfaceindices(in.c_str(), "/nonexistent/dir/x.smesh", 0, 1); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_NE(o.out.find("Error:  Unable to write file /nonexistent/dir/x.smesh: No such file or directory.\n"),
            std::string::npos) << o.out;
  EXPECT_EQ(m.tetrahedronlistlen, 2);  // the mesh stays loaded
}

// ------------------------------------------------- the STL corner merge

namespace stlmerge {

typedef std::array<double, 3> P3;

// The rule by comparison with every corner kept so far: a corner nearer than
// the tolerance to a kept one (or at its place) is the first such, by file
// order; otherwise it is kept.
struct Merged {
  std::vector<P3> kept;
  std::vector<int> corner;  // the kept position of each corner
  int moved = 0;
};

double dist(const P3& a, const P3& b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Merged oracle(const std::vector<P3>& corners) {
  P3 lo = corners[0], hi = corners[0];
  for (const P3& p : corners)
    for (int a = 0; a < 3; a++) lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
  double tol = 1e-8 * dist(lo, hi);
  Merged m;
  for (const P3& p : corners) {
    int k = 0;
    while (k < (int)m.kept.size() && !(dist(m.kept[k], p) < tol || dist(m.kept[k], p) == 0.0)) k++;
    if (k == (int)m.kept.size())
      m.kept.push_back(p);
    else if (dist(m.kept[k], p) != 0.0)
      m.moved++;
    m.corner.push_back(k);
  }
  return m;
}

// The unit tetrahedron's surface, each corner given once per triangle: the
// box's diagonal is sqrt(3), so the tolerance is sqrt(3) * 1e-8.
const double kTol = std::sqrt(3.0) * 1e-8;
const P3 O{0, 0, 0}, X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
const std::vector<P3> kSurface = {O, X, Y, O, X, Z, O, Y, Z, X, Y, Z};

const P3 kW{0, 0.5, 0.5};

P3 off(const P3& p, double dx, double dy, double dz) {
  return {p[0] + dx * kTol, p[1] + dy * kTol, p[2] + dz * kTol};
}

// Triangles of three corners near X, offsets in tolerances from a small
// generator, so that corners fall on every side of the cells' edges.
std::vector<P3> cloud(int triangles, double spread) {
  std::vector<P3> c = kSurface;
  unsigned s = 12345;
  auto next = [&] {
    s = s * 1103515245u + 12345u;
    return ((s >> 8) % 20001) / 10000.0 - 1.0;
  };
  for (int i = 0; i < 3 * triangles; i++)
    c.push_back(off(X, spread * next(), spread * next(), spread * next()));
  return c;
}

struct MergeCase {
  const char* name;
  std::vector<P3> corners;  // three a triangle, in file order
  int kept;                 // as the rule gives it, stated by hand (-1: not stated)
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class StlCornerMerge : public testing::TestWithParam<MergeCase> {};

std::string stltext(const std::vector<P3>& c) {
  std::string s = "solid t\n";
  char b[128];
  for (size_t i = 0; i < c.size(); i += 3) {
    s += "facet normal 0 0 0\nouter loop\n";
    for (size_t j = i; j < i + 3; j++) {
      std::snprintf(b, sizeof b, "vertex %.17g %.17g %.17g\n", c[j][0], c[j][1], c[j][2]);
      s += b;
    }
    s += "endloop\nendfacet\n";
  }
  return s + "endsolid t\n";
}

TEST_P(StlCornerMerge, FirstInFileWithinTheTolerance) {
  const MergeCase& c = GetParam();
  Merged want = oracle(c.corners);
  if (c.kept >= 0) {
    ASSERT_EQ((int)want.kept.size(), c.kept);
  }
  vxtest::TempDir dir("vx2merge");
  std::string file = dir.write("s.stl", stltext(c.corners));
  qiotest::IO io;
  ASSERT_EQ(run([&] { return io.load_stl(const_cast<char*>(file.c_str())); }).kind, qiotest::TRUE_);
  int merged = 0;
  Outcome o = run([&] {
    merged = vx2_merge_repeated_corners(io);
    return true;
  });
  EXPECT_EQ(merged, (int)(c.corners.size() - want.kept.size()));
  ASSERT_EQ(io.numberofpoints, (int)want.kept.size());
  for (int i = 0; i < io.numberofpoints; i++)
    for (int a = 0; a < 3; a++) EXPECT_EQ(io.pointlist[3 * i + a], want.kept[i][a]) << i;
  for (size_t i = 0; i < c.corners.size(); i++)
    EXPECT_EQ(io.facetlist[i / 3].polygonlist[0].vertexlist[i % 3] - io.firstnumber, want.corner[i])
        << "corner " << i;
  std::string moved = want.moved == 0 ? "" : "points apart: " + std::to_string(want.moved) + ".\n";
  EXPECT_EQ(o.out.find("points apart:") == std::string::npos, want.moved == 0) << o.out;
  if (want.moved > 0) {
    EXPECT_NE(o.out.find(moved), std::string::npos) << o.out;
  }
}

std::vector<P3> plus(std::vector<P3> a, const std::vector<P3>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StlCornerMerge,
    testing::Values(
        MergeCase{"repeated_corners", kSurface, 4},
        MergeCase{"within_the_tolerance_on_every_side",
                  plus(kSurface, {off(X, 0.6, 0, 0), off(Y, 0, -0.9, 0), off(Z, 0.5, 0.5, -0.5)}),
                  4},
        MergeCase{"just_beyond_the_tolerance",
                  plus(kSurface, {off(X, 1.01, 0, 0), off(Y, 0, -0.72, 0.72), off(Z, 0, 0, 0.999)}),
                  6},
        // b is near a and merges; c is near b but not a, and b is no corner.
        MergeCase{"no_chain_through_a_merged_corner",
                  plus(kSurface, {off(X, 0.7, 0, 0), off(X, 1.4, 0, 0), off(X, 0.7, 0, 0)}), 5},
        // p is nearer the second kept corner, yet the first in file takes it.
        MergeCase{"first_in_file_not_nearest",
                  plus(kSurface, {off(X, 1.5, 0, 0), off(X, 0.8, 0, 0), off(X, 0.75, 0.1, 0)}), 5},
        // x = 0 is a wall of the cells (the first corner is their origin):
        // the second corner near W is taken by the first across the wall.
        MergeCase{"across_a_cell_wall",
                  plus(kSurface, {off(kW, -0.1, 0, 0), off(kW, 0, 3, 0), off(kW, 0, 0, 3),
                                  off(kW, 0.85, 0, 0), off(kW, 0, 3, 0), off(kW, 0, 0, 3)}),
                  7},
        MergeCase{"signed_zero_is_one_place",
                  plus(kSurface, {P3{-0.0, 0, 0}, P3{1, -0.0, -0.0}, P3{-0.0, 1, -0.0}}), 4},
        MergeCase{"a_cloud_within_one_and_a_half_tolerances", cloud(200, 1.5), -1},
        MergeCase{"a_cloud_within_six_tolerances", cloud(40, 6.0), -1}),
    [](const testing::TestParamInfo<MergeCase>& i) { return std::string(i.param.name); });

}  // namespace stlmerge

}  // namespace
