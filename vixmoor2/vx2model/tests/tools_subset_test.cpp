// Subsets of the additional points, labels, region and marker selections,
// boundary marking by the cutting plane, and recorded Voronoi cells.
#include <gtest/gtest.h>

#include <string>

#include "model_testutil.h"

using namespace vx2test;

namespace {

// Additional points numbered 1..6: on the unit sphere at the origin (1),
// inside (2, 3), outside (4, 5) and on the plane z = 0 (2, 6).
const vx2Point kAdd[] = {{1, 0, 0, 1}, {0.5, 0, 0, 2}, {0, 0, 0.25, 3},
                         {2, 2, 2, 4}, {0, -3, 1, 5},  {0, 3, 0, 6}};

// Builds the model the subset tests start from: the six points of kAdd plus seven created points
// that the selections name as corners. The list comes from new[] because the model releases it
// with delete[]. Created numbers start at 101, clear of the markers 1..6, and 102 lies exactly on
// additional point 1.
Ptr<vixmoor2> withadd() {
  Ptr<vixmoor2> m = newmodel();
  m->addpointlist = new vx2Point[6];
  std::copy(kAdd, kAdd + 6, m->addpointlist);
  m->addpointlistlen = 6;
  m->firstnumber = 1;
  // Silences the report create_pt makes for each point; it is switched off again below because the
  // cases look for lines such as the radius, which a quiet model does not print.
  m->quiet = 1;
  m->create_pt(101, 0, 0, 0);  // the plane z = 0, counterclockwise from above
  m->create_pt(102, 1, 0, 0);
  m->create_pt(103, 0, 1, 0);
  m->create_pt(104, 0, 0, -1);
  m->create_pt(105, 0, -1, 0);
  m->create_pt(106, 0, 0, 1);
  m->create_pt(107, 2, 0, 0);
  m->quiet = 0;
  return m;
}

// Joins the markers in list order, each followed by a blank, so one comparison checks both which
// points are left and their order. An empty list gives an empty string.
std::string kept(const vixmoor2& m) {
  std::string s;
  for (int i = 0; i < m.addpointlistlen; i++) s += std::to_string(m.addpointlist[i].marker) + " ";
  return s;
}

struct SubsetCase {
  const char* name;
  // Runs one selection and hands back its return value, which the test compares with the length of
  // the list that is left.
  std::function<int(vixmoor2&)> call;
  const char* kept;
  // Searched for as a substring, so an empty text is found in whatever was printed and checks
  // nothing.
  const char* out;  // a part of the output
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct; it has to stay in the namespace of SubsetCase.
void PrintTo(const SubsetCase& c, std::ostream* os) { *os << c.name; }

class ToolsSubset : public testing::TestWithParam<SubsetCase> {};

TEST_P(ToolsSubset, KeepsThePointsThatPassInOrder) {
  Ptr<vixmoor2> m = withadd();
  // No list has length -1, so a call that ends before it assigns n fails the comparison of counts
  // below.
  int n = -1;
  Outcome o = run([&] {
    n = GetParam().call(*m);
    return true;
  });
  EXPECT_EQ(kept(*m), GetParam().kept);
  EXPECT_EQ(n, m->addpointlistlen);
  // Checked in both directions: a selection that keeps nothing, as in plane_below, must leave a
  // null pointer and not an array of length 0, and a list with points must not be null.
  EXPECT_EQ(m->addpointlist == nullptr, m->addpointlistlen == 0);
  EXPECT_NE(o.out.find(GetParam().out), std::string::npos) << o.out;
}

// A mode is given as a word or its first letter. Refused modes and missing points keep all six.
// With z = 0 through 101, 102 and 103, points 3, 4 and 5 have z of 0.25, 2 and 1 and lie above,
// and none lies below. For cutpoint_inside, the sphere through 104, 105, 106 and point 2 has
// centre (-0.75, 0, 0) and radius 1.25, which takes in the origin at 101. The last argument names
// the tests, so case names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsSubset,
    testing::Values(
        SubsetCase{"sphere_inside", [](vixmoor2& m) { return m.show_subset_cutsphere(0, 0, 0, 1, "inside"); },
                   "2 3 ", "  2 point are selected.\n"},
        SubsetCase{"sphere_outside", [](vixmoor2& m) { return m.show_subset_cutsphere(0, 0, 0, 1, "o"); },
                   "4 5 6 ", ""},
        SubsetCase{"sphere_on", [](vixmoor2& m) { return m.show_subset_cutsphere(0, 0, 0, 1, "c"); }, "1 ",
                   ""},
        SubsetCase{"sphere_other_letter_refused",
                   [](vixmoor2& m) { return m.show_subset_cutsphere(0, 0, 0, 1, "x"); }, "1 2 3 4 5 6 ",
                   "  !! Unknown mode \"x\": give \"inside\", \"outside\" or \"cosphere\". No point is "
                   "dropped.\n"},
        SubsetCase{"sphere_nil_mode_refused",
                   [](vixmoor2& m) { return m.show_subset_cutsphere(0, 0, 0, 1, nullptr); }, "1 2 3 4 5 6 ",
                   "  !! Unknown mode nil: give \"inside\""},
        SubsetCase{"sphere_empty_mode_refused",
                   [](vixmoor2& m) { return m.show_subset_cutsphere(0, 0, 0, 1, ""); }, "1 2 3 4 5 6 ",
                   "  !! Unknown mode \"\": give"},
        SubsetCase{"plane_sphere_letter_refused",
                   [](vixmoor2& m) { return m.show_subset_cutplane(101, 102, 103, "inside"); },
                   "1 2 3 4 5 6 ",
                   "  !! Unknown mode \"inside\": give \"above\", \"below\" or \"coplanar\". No point "
                   "is dropped.\n"},
        SubsetCase{"cutpoint_unknown_refused",
                   [](vixmoor2& m) { return m.show_subset_cutpoint(101, 102, 103, 106, "above"); },
                   "1 2 3 4 5 6 ", "  !! Unknown mode \"above\""},
        SubsetCase{"sphere_of_tet",
                   [](vixmoor2& m) { return m.show_subset_cutsphere_tet(102, 103, 104, 106, "i"); },
                   "2 3 ", "  radius: 1\n"},
        SubsetCase{"plane_above", [](vixmoor2& m) { return m.show_subset_cutplane(101, 102, 103, "a"); },
                   "3 4 5 ", ""},
        SubsetCase{"plane_below", [](vixmoor2& m) { return m.show_subset_cutplane(101, 102, 103, "b"); },
                   "", ""},
        SubsetCase{"plane_on", [](vixmoor2& m) { return m.show_subset_cutplane(101, 102, 103, "c"); },
                   "1 2 6 ", ""},
        SubsetCase{"plane_missing", [](vixmoor2& m) { return m.show_subset_cutplane(101, 102, 77, "c"); },
                   "1 2 3 4 5 6 ", "  Error:  Wrong parameters.\n"},
        // Spheres through 104, 105, 106 and each point: the origin lies
        // inside those of 1, 2 and 4; 3, 5 and 6 are coplanar and dropped.
        SubsetCase{"cutpoint_inside",
                   [](vixmoor2& m) { return m.show_subset_cutpoint(104, 105, 106, 101, "i"); },
                   "1 2 4 ", ""},
        SubsetCase{"cutpoint_outside",
                   [](vixmoor2& m) { return m.show_subset_cutpoint(104, 105, 106, 101, "o"); }, "", ""},
        SubsetCase{"cutpoint_missing",
                   [](vixmoor2& m) { return m.show_subset_cutpoint(104, 105, 106, 77, "o"); },
                   "1 2 3 4 5 6 ", "  !! Not exist.\n"}),
    [](const testing::TestParamInfo<SubsetCase>& i) { return std::string(i.param.name); });

// Spheres through 102, 103, 106 and each additional point; the file's
// point (0.9, 0, 0) lies inside those of 2, 3 and 5, the other three file
// points far outside all. Point 1 coincides with 102: no sphere, dropped.
TEST(ToolsSubsetDelaunay, DropsPointsWhoseSphereHoldsAFilePoint) {
  vxtest::TempDir dir("vx2subset");
  // The .poly lists no points of its own; the four points stand in the .node file with the same
  // base name, and the call is given that base name without an extension.
  dir.write("far.node", "4 3 0 0\n1 0.9 0 0\n2 10 10 10\n3 -10 10 10\n4 10 -10 10\n");
  dir.write("far.poly", "0 3 0 0\n0 0\n0\n0\n");
  Ptr<vixmoor2> m = withadd();
  // All spheres through 102, 103 and 106 have their centre at some (t, t, t), and (0.9, 0, 0) is
  // inside just when t < 0.95. Points 2, 3 and 5 give t = 0.75, 0.625 and -1.5 and are dropped;
  // points 4 and 6 give 1.1 and 2 and stay, hence the count of 2.
  Outcome o = run([&] { return m->show_subset_delaunay(102, 103, 106, dir.file("far").c_str()) == 2; });
  EXPECT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_NE(o.out.find("  Read 4 points from file.\n"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("  1  0.9 0 0.\n"), std::string::npos) << "listed for a dropped point";
  EXPECT_EQ(kept(*m), "4 6 ");
  // The second call starts from the list the first one left. Both remaining points pass again, so
  // the count is still 2, and this time the file's points are expected in the output, in file
  // order.
  Outcome again = run([&] { return m->show_subset_delaunay(102, 103, 106, dir.file("far").c_str()) == 2; });
  EXPECT_NE(again.out.find("  1  0.9 0 0.\n  2  10 10 10.\n  3  -10 10 10.\n  4  10 -10 10.\n"),
            std::string::npos)
      << again.out;
  // A file that can't be opened must leave the selection as it was, which the last check confirms.
  Outcome bad = run([&] { return m->show_subset_delaunay(102, 103, 106, dir.file("none").c_str()) == 2; });
  EXPECT_NE(bad.out.find("  Can't open file!\n"), std::string::npos) << bad.out;
  EXPECT_EQ(kept(*m), "4 6 ");
}

TEST(ToolsLabels, StringAndCaptionCutAt1023) {
  Ptr<vixmoor2> m = withadd();
  // Exactly the longest text that is stored whole. The string is given this length and must come
  // back unchanged; the caption gets four characters more and must lose just those.
  std::string text(1023, 't');
  m->quiet = 1;
  m->show_string(1, 2, 3, text.c_str());
  m->show_caption(102, 0, 1, 0, (text + "more").c_str());
  Outcome o = run([&] {
    // The model is still quiet here, yet the missing point is reported, and no record may be
    // added: the list length below stays 2.
    m->show_caption(77, 0, 0, 0, "x");
    return true;
  });
  EXPECT_EQ(o.out, "  NO point 77.\n");
  // An assertion that ends the test, since the two lines after it index the list.
  ASSERT_EQ(m->stringlist->len(), 2);
  vx2String* a = static_cast<vx2String*>((*m->stringlist)[0]);
  vx2String* b = static_cast<vx2String*>((*m->stringlist)[1]);
  EXPECT_EQ(std::string(a->s), text);
  EXPECT_EQ(std::string(b->s), text);
  // The caption starts at point 102 plus the given offset: (1, 0, 0) + (0, 1, 0) = (1, 1, 0).
  EXPECT_EQ(b->startp.x, 1);
  EXPECT_EQ(b->startp.y, 1);
}

// One text given to show_region, the number of tetrahedra it should select and the complete
// output; unlike in SubsetCase, the output is compared for equality.
struct RegionCase {
  const char* name;
  const char* text;
  int tets;
  const char* out;
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class ToolsShowRegion : public testing::TestWithParam<RegionCase> {};

// tet holds two tetrahedra of regions 2 and -1 that share a face.
TEST_P(ToolsShowRegion, CopiesTheSelectedRegions) {
  const RegionCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture("tet.ele")).kind, qiotest::TRUE_);
  Outcome o = run([&] {
    m->show_region(c.text);
    return true;
  });
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(m->regiontetlistlen, c.tets);
  if (c.tets == 1) {
    // The selected tetrahedra are copies with their own neighbour links. A link to a tetrahedron
    // outside the selection is cut in the copy, while the mesh's own record, checked next, keeps
    // it.
    EXPECT_EQ(m->regiontetlist[0].n[0], nullptr);  // its neighbour is not selected
    EXPECT_NE(m->tetrahedronlist[0].n[0], nullptr);
  }
  // With both regions selected the shared face lies inside the selection, so the link has to be
  // there.
  if (c.tets == 2) { EXPECT_NE(m->regiontetlist[0].n[0], nullptr); }
}

// The summary line names regions in the order of the text, so "-1,2" and "0x2\t-1" select the same
// two tetrahedra but print differently. An unknown region is reported and the remaining ones are
// still shown; a text of separators alone counts as a wrong parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsShowRegion,
    testing::Values(RegionCase{"one", "2", 1, "  Total 1 tets in region: 2 \n"},
                    RegionCase{"both_comma", "-1,2", 2, "  Total 2 tets in region: -1 2 \n"},
                    RegionCase{"hex_and_tab", "0x2\t-1", 2, "  Total 2 tets in region: 2 -1 \n"},
                    RegionCase{"absent", "5", 0,
                               "  No region 5 in mesh. Type print(\"regioninfo\") for help.\n"
                               "  No region be showed.\n"},
                    // A number beyond the int range names no region, not
                    // the one it would wrap to (4294967298 wraps to 2).
                    RegionCase{"beyond_int", "4294967298,2", 1,
                               "  No region 4294967298 in mesh. Type print(\"regioninfo\") for help.\n"
                               "  Total 1 tets in region: 2 \n"},
                    RegionCase{"empty", " , ", 0,
                               "  !! Wrong parameter. Type help(\"show_region\") for help.\n"}),
    [](const testing::TestParamInfo<RegionCase>& i) { return std::string(i.param.name); });

// Stands in for the viewer's cutting plane: it answers the model's request with the coefficients
// a, b, c, d of ax + by + cz + d = 0.
struct Plane {
  double v[4];
  void fill(double* p) {
    for (int i = 0; i < 4; i++) p[i] = v[i];
  }
};

struct MarkCase {
  const char* name;
  int marker, side;
  // The direction facets are matched against; its length does not matter, as the case with (0, 0,
  // -2) shows.
  double n[3];
  const char* out;
  const char* bound;  // what show_bound of the marker prints
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class ToolsBoundMarker : public testing::TestWithParam<MarkCase> {};

// The cube (markers 1..6) cut by z = 0.5.
TEST_P(ToolsBoundMarker, MarksThenShowBoundSelectsThem) {
  const MarkCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture("cube.poly")).kind, qiotest::TRUE_);
  // The plane z - 0.5 = 0. The slot refers to this object, so it must live until set_boundmarker
  // has asked for the plane.
  Plane plane{{0, 0, 1, -0.5}};
  Slot1<Plane, double*> slot(&plane, &Plane::fill);
  m->sig_plane_request.connect(slot);
  Outcome o = run([&] {
    m->set_boundmarker(c.marker, c.side, c.n[0], c.n[1], c.n[2]);
    return true;
  });
  EXPECT_EQ(o.out, c.out);
  std::string value = std::to_string(c.marker);
  Outcome b = run([&] {
    m->show_bound(value.c_str());
    return true;
  });
  EXPECT_EQ(b.out, c.bound);
  EXPECT_EQ(m->boundtrilist == nullptr, m->boundtrilistlen == 0);
}

// Each side of the cube is two triangles. Sides normal to x reach across z = 0.5, so none is
// marked, yet marker 9 is known afterwards with 0 triangles. Reusing marker 2 adds two triangles
// to the two that had it, giving 4. A null direction is refused before marker 7 is entered, so
// show_bound does not find it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsBoundMarker,
    testing::Values(
        MarkCase{"new_marker_below", 7, 0, {0, 0, 1}, "  2 facets have been marked.\n",
                 "  Total 2 tris of bound marker: 7 \n"},
        MarkCase{"new_marker_above_down", 8, 1, {0, 0, -2}, "  2 facets have been marked.\n",
                 "  Total 2 tris of bound marker: 8 \n"},
        MarkCase{"sides_cross_the_plane", 9, 0, {1, 0, 0}, "  0 facets have been marked.\n",
                 "  Total 0 tris of bound marker: 9 \n"},
        MarkCase{"existing_marker_reused", 2, 0, {0, 0, 1}, "  2 facets have been marked.\n",
                 "  Total 4 tris of bound marker: 2 \n"},
        MarkCase{"null_direction", 7, 0, {0, 0, 0}, "  Error:  Wrong parameters.\n",
                 "  No boundmark 7. Type print(\"boundinfo\") for help.\n  No boundmark be showed.\n"}),
    [](const testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

TEST(ToolsBoundMarker, InBallOnlyNearTheCentre) {
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture("cube.poly")).kind, qiotest::TRUE_);
  Outcome o = run([&] {
    // No plane listener: every corner is on the cut side.
    m->set_boundmarkerinball(7, 0, 1, 0, 0, 1, 0.5, 0.5, 0.6);
    return true;
  });
  // As the plane rules nothing out here, the direction and the ball alone bring the count down to
  // two.
  EXPECT_EQ(o.out, "  2 facets have been marked.\n");
}

TEST(ToolsVoroCell, NoDiagramNoNeighboursThenRecordAndClear) {
  Ptr<vixmoor2> m = newmodel();
  // A new model has no face list; the call must cope with that, report no neighbours and return
  // something other than 1.
  Outcome o = run([&] { return m->show_vorocell(3, 1.5) == 1; });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_EQ(o.out, "  Visualize 3-th Voronoi Cell.\n  0 adj-cells: \n");
  m->vfacelist = new vixmoor2::list(sizeof(vx2VoroSubface), nullptr, 256, 128);
  vx2VoroSubface f[3] = {};
  // Cell 3 is on the left of face 0 and on the right of face 1, so both sides must be searched;
  // face 2 separates 4 and 5 and must not count. The neighbours are therefore 4 and 5.
  f[0].lcell = 3, f[0].rcell = 4;
  f[1].lcell = 5, f[1].rcell = 3;
  f[2].lcell = 4, f[2].rcell = 5;
  for (auto& x : f) m->vfacelist->append(&x);
  // Asking for the same cell twice records it twice, as the list length of 2 shows.
  o = run([&] { return m->show_vorocell(3, 1.5) == 1 && m->show_vorocell(3, 2) == 1; });
  EXPECT_EQ(o.kind, qiotest::TRUE_);
  EXPECT_NE(o.out.find("  2 adj-cells: 4 5 \n"), std::string::npos) << o.out;
  ASSERT_EQ(m->vcelllist->len(), 2);
  vx2VoroCell* c = static_cast<vx2VoroCell*>((*m->vcelllist)[0]);
  // Entry 0 holds the number of faces and the entries from 1 on hold face indices; hlist runs
  // parallel, with the cell across each face. So flist[2] = 1 and hlist[2] = 5 describe the second
  // face.
  EXPECT_EQ(c->flist[0], 2);
  EXPECT_EQ(c->flist[2], 1);
  EXPECT_EQ(c->hlist[2], 5);
  // A negative cell number clears the records. The list itself must survive, empty, because its
  // length is still read below.
  o = run([&] { return m->show_vorocell(-1, 0) == 0; });
  EXPECT_EQ(o.out, "  Clear 2 visualized Voronoi Cell.\n");
  EXPECT_EQ(m->switch_vorocell, 0u);
  EXPECT_EQ(m->vcelllist->len(), 0);
}

}  // namespace

namespace {

// A single face-marker value is kept in the table; marking appends the new
// one, so the untouched faces keep reading 5.
TEST(ToolsBoundMarker, OneMarkerSurvivesANewMarker) {
  FilledIO io(1, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3, 4});
  // Four faces sharing marker 5 yield a single table entry, which is the starting state this test
  // needs.
  io.faces({1, 2, 3, 1, 2, 4, 1, 3, 4, 2, 3, 4}, {5, 5, 5, 5});
  vixmoor2 m;
  ASSERT_EQ(run([&] { return m.load_mesh_io(&io); }).kind, qiotest::TRUE_);
  ASSERT_EQ(m.boundtable->len(), 1);
  Outcome o = run([&] {
    m.set_boundmarker(7, 0, 0, 0, 1);
    return true;
  });
  // Of the four faces only 1 2 3 lies in the plane z = 0 and is normal to the direction (0, 0, 1).
  EXPECT_EQ(o.out, "  1 facets have been marked.\n");
  EXPECT_EQ(markervalues(m), (std::vector<int>{5, 5, 5, 7}));
  Outcome b = run([&] {
    m.show_bound("5");
    return true;
  });
  EXPECT_EQ(b.out, "  Total 3 tris of bound marker: 5 \n");
}

}  // namespace
