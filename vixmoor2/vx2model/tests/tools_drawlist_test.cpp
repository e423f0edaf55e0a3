// The drawing lists and the two bounding boxes: what each draw command
// appends (and on which points), what it refuses, and the boxes of the items.
#include <gtest/gtest.h>

#include <string>

#include "model_testutil.h"

using namespace vx2test;

namespace {

// The list stores pointers, and indexing it gives the address of a slot, hence the cast to a
// pointer to a pointer before the dereference. The index is not checked here, so callers first
// assert the list's length.
vx2Simplex* drawn(const vixmoor2& m, int i) { return *static_cast<vx2Simplex**>((*m.dsimlist)[i]); }

struct Box {
  double v[6] = {7, 7, 7, 7, 7, 7};  // untouched unless the call sets them
  // The six values go by reference in the order low x, high x, low y, high y, low z, high z.
  void geom(vixmoor2& m) { m.calc_geom_bbox(v[0], v[1], v[2], v[3], v[4], v[5]); }
  bool sel(vixmoor2& m) { return m.calc_sel_bbox(v[0], v[1], v[2], v[3], v[4], v[5]); }
  // Cuts each number to five characters without rounding, so 0.5 reads "0.500" while -2 reads
  // "-2.00", the sign taking one place. Each value is followed by a space, the last one too, and
  // the expected strings must end the same way.
  std::string text() const {
    std::string s;
    for (double d : v) s += std::to_string(d).substr(0, 5) + " ";
    return s;
  }
};

struct GeomBoxCase {
  const char* name;
  std::function<void(vixmoor2&)> draw;
  const char* box;
};
// GoogleTest finds this overload by argument type and prints the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const GeomBoxCase& c, std::ostream* os) { *os << c.name; }

class ToolsGeomBox : public testing::TestWithParam<GeomBoxCase> {};

TEST_P(ToolsGeomBox, SpansEveryDrawnItem) {
  Ptr<vixmoor2> m = loaded("tet.ele");
  m->quiet = 1;
  GetParam().draw(*m);
  Box b;
  // The lambda returns true just to give run() a result; this test looks at the values left in b
  // and ignores the outcome.
  run([&] {
    b.geom(*m);
    return true;
  });
  EXPECT_EQ(b.text(), GetParam().box);
}

// The "box" row passes two opposite corners, (-1, 2, 3) and (4, -5, 6), with y falling from 2 to
// -5; the expected text has each axis sorted, so y reads -5 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsGeomBox,
    testing::Values(
        GeomBoxCase{"sphere_radius_2", [](vixmoor2& m) {
                      m.draw_sphere(m.create_sphere(0, 0, 0, 2), 10, "s");
                    },
                    "-2.00 2.000 -2.00 2.000 -2.00 2.000 "},
        GeomBoxCase{"hidden_circle_counts",
                    [](vixmoor2& m) { m.draw_circle(m.create_sphere(1, 1, 1, 0.5), 10, "c"); },
                    "0.500 1.500 0.500 1.500 0.500 1.500 "},
        GeomBoxCase{"cylinder_widened_by_radius",
                    [](vixmoor2& m) {
                      // The axis runs from x = 0 to 3 and the radius 1 is added on all sides,
                      // along the axis as well, which gives x from -1 to 4 rather than 0 to 3.
                      m.draw_cylinder(m.create_cylinder(0, 0, 0, 3, 0, 0, 1), 10, "c");
                    },
                    "-1.00 4.000 -1.00 1.000 -1.00 1.000 "},
        GeomBoxCase{"tetrahedron_and_point",
                    [](vixmoor2& m) {
                      m.draw_tet(1, 2, 3, 5);
                      m.draw_pt(4);
                    },
                    "0.000 1.000 0.000 1.000 0.000 1.000 "},
        GeomBoxCase{"box", [](vixmoor2& m) { m.draw_bbox(-1, 2, 3, 4, -5, 6); },
                    "-1.00 4.000 -5.00 2.000 3.000 6.000 "}),
    [](const testing::TestParamInfo<GeomBoxCase>& i) { return std::string(i.param.name); });

// The model is left talking here because the message is part of the check; the sevens prove that
// the call wrote nothing.
TEST(ToolsGeomBox, NothingDrawnLeavesTheValues) {
  Ptr<vixmoor2> m = newmodel();
  Box b;
  Outcome o = run([&] {
    b.geom(*m);
    return true;
  });
  EXPECT_EQ(o.out, "  No drawing item.\n");
  EXPECT_EQ(b.text(), "7.000 7.000 7.000 7.000 7.000 7.000 ");
}

TEST(ToolsSelBox, RegionThenBoundThenNothing) {
  Ptr<vixmoor2> m = loaded("tet.ele");
  Box b;
  EXPECT_FALSE(b.sel(*m));
  EXPECT_EQ(b.text(), "7.000 7.000 7.000 7.000 7.000 7.000 ");
  m->switch_region = 1;
  EXPECT_FALSE(b.sel(*m));  // nothing selected yet
  // A selection is made by hand: one tetrahedron copied from the mesh, with the length set to
  // match. The switch alone was not enough in the call before.
  m->regiontetlist = new vx2Tetrahedron[1];
  m->regiontetlist[0] = m->tetrahedronlist[1];
  m->regiontetlistlen = 1;
  EXPECT_TRUE(b.sel(*m));
  EXPECT_EQ(b.text(), "0.000 1.000 0.000 1.000 0.000 1.000 ");
  // The region list stays filled, so the flat z range of the next box, 0 to 0, shows that the
  // switch picks the source and not the presence of a list.
  m->switch_region = 0;
  m->switch_bound = 1;
  m->boundtrilist = new vx2Triangle[1];
  m->boundtrilist[0] = m->trianglelist[0];  // 1 2 3 of the fixture: z = 0
  m->boundtrilistlen = 1;
  EXPECT_TRUE(b.sel(*m));
  EXPECT_EQ(b.text(), "0.000 1.000 0.000 1.000 0.000 0.000 ");
}

// Each row draws on tet (numbered from 1) and states what the list holds.
struct DrawCase {
  const char* name;
  std::function<void(vixmoor2&)> draw;
  // Length of the simplex list after the command; it starts empty, so 0 means the command was
  // refused.
  int appended;
  const char* out;  // a line the command prints (all of it when quiet)
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class ToolsDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(ToolsDraw, AppendsOnlyWhatExists) {
  Ptr<vixmoor2> m = loaded("tet.ele");
  // The additional points reuse numbers 1 and 2 of the mesh at other places. Number 3 exists in
  // the mesh but not here, so "add_outside" fails unless the command looks in this list.
  m->addpointlist = new vx2Point[2]{{5, 5, 5, 1}, {6, 6, 6, 2}};
  m->addpointlistlen = 2;
  Outcome o = run([&] {
    GetParam().draw(*m);
    return true;
  });
  EXPECT_EQ(m->dsimlist->len(), GetParam().appended);
  // A substring match, so a row can name one line of a longer report.
  EXPECT_NE(o.out.find(GetParam().out), std::string::npos) << o.out;
  // Commands mark points while they search and must clear the marks even when they refuse. Slots 0
  // to pointlistlen are checked, which covers numbering from 0 and from 1.
  for (int i = 0; i < m->pointlistlen + 1; i++) EXPECT_EQ(m->pointmarks[i], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsDraw,
    testing::Values(
        DrawCase{"pt", [](vixmoor2& m) { m.draw_pt(2); }, 1, "  create point 2: 1 0 0\n"},
        DrawCase{"pt_missing", [](vixmoor2& m) { m.draw_pt(9); }, 0, "  !! Not exist.\n"},
        DrawCase{"subseg_missing", [](vixmoor2& m) { m.draw_subseg(1, 9); }, 0,
                 "  !! Point 9 not exists.\n"},
        DrawCase{"subface", [](vixmoor2& m) { m.draw_subface(1, 2, 3); }, 1, "  point 3 : 0 1 0\n"},
        DrawCase{"tet_quiet",
                 [](vixmoor2& m) {
                   m.quiet = 1;
                   m.draw_tet(1, 2, 3, 4);
                 },
                 1, ""},
        DrawCase{"add_subseg", [](vixmoor2& m) { m.draw_add_subseg(1, 2); }, 1, ""},
        DrawCase{"add_outside", [](vixmoor2& m) { m.draw_add_subface(1, 2, 3); }, 0,
                 "  !! Point 3 not exists.\n"},
        DrawCase{"add_below", [](vixmoor2& m) { draw_add_simplex_n(&m, 2, 0, 1); }, 0,
                 "  !! Point 0 not exists.\n"},
        DrawCase{"simplex_n_count_5", [](vixmoor2& m) { draw_simplex_n(&m, 5, 1, 2, 3, 4, 5); },
                 0, "  Error:  Wrong parameters.\n"},
        DrawCase{"ntet_quiet",
                 [](vixmoor2& m) {
                   // The report is expected even when quiet, and with corners in stored order
                   // although they are given reversed. Side n0 has a neighbour, so no "Outer
                   // space" follows it.
                   m.quiet = 1;
                   m.draw_ntet(4, 3, 2, 1);
                 },
                 1,
                 "  tet: (1, 2, 3, 4)\n  [n0]:\n  [n1]:\n  Outer space\n  [n2]:\n  Outer space\n"
                 "  [n3]:\n  Outer space\n"},
        DrawCase{"ntet_missing", [](vixmoor2& m) { m.draw_ntet(1, 2, 3, 9); }, 0,
                 "  !! Not exist.\n"}),
    [](const testing::TestParamInfo<DrawCase>& i) { return std::string(i.param.name); });

// A second box joins its own corners, not those of the first.
TEST(ToolsDrawBox, TwelveEdgesOnTheCornersJustCreated) {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  m->draw_bbox(0, 0, 0, 1, 1, 1);
  // Every coordinate of this box is at least 10, far from the first box's 0 to 1, so an edge tied
  // to an old corner shows in the checks below.
  m->draw_bbox(10, 20, 30, 11, 21, 31);
  ASSERT_EQ(m->dsimlist->len(), 24);
  for (int i = 12; i < 24; i++) {
    vx2Simplex* e = drawn(*m, i);
    ASSERT_EQ(e->k, 1);
    EXPECT_GE(e->p[0]->x, 10);
    EXPECT_GE(e->p[1]->z, 30);
    // Counts the axes on which the two ends differ: 1 for a box edge, 2 for a diagonal of a side,
    // 0 for an edge joining a corner to itself.
    int d = (e->p[0]->x != e->p[1]->x) + (e->p[0]->y != e->p[1]->y) + (e->p[0]->z != e->p[1]->z);
    EXPECT_EQ(d, 1) << "edge " << i << " is not parallel to an axis";
  }
  // The second box has corners numbered from -1 to -8 too, so a number alone may not tell its
  // corners from earlier ones.
  EXPECT_EQ(drawn(*m, 12)->p[0]->marker, -1);
  EXPECT_EQ(drawn(*m, 23)->p[1]->marker, -8);
}

// From point 0 of a mesh numbered from 0 the end is created as point 0 too;
// the segment still joins the mesh point to the new end.
TEST(ToolsDrawVector, JoinsThePointToItsNewEnd) {
  Ptr<vixmoor2> m = loaded("tet0.ele");
  m->quiet = 1;
  m->draw_vector(0, 1, 2, 3);
  ASSERT_EQ(m->dsimlist->len(), 1);
  vx2Simplex* e = drawn(*m, 0);
  // Compares addresses because both ends carry number 0 and their markers could not tell them
  // apart.
  EXPECT_EQ(e->p[0], &m->pointlist[0]);
  EXPECT_EQ(e->p[1]->marker, 0);
  EXPECT_EQ(e->p[1]->x, 1);
  EXPECT_EQ(e->p[1]->z, 3);
}

TEST(ToolsShowVector, TailAndHead) {
  Ptr<vixmoor2> m = loaded("tet.ele");
  m->quiet = 1;
  // The last argument scales the direction without normalising it: point 2 at (1, 0, 0) plus 2
  // times (1, 1, 1) puts the head at (3, 2, 2).
  vx2Simplex* v = m->show_vector(2, 1, 1, 1, 2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->cp.marker, 2);
  EXPECT_EQ(v->vp.x, 3);
  EXPECT_EQ(v->vp.y, 2);
  v = m->show_vector_pt(3, 5);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->cp.y, 1);
  EXPECT_EQ(v->vp.marker, 5);
  // The refusal is printed although quiet is set, and the final length of 2 shows that neither
  // failed call left an entry behind.
  Outcome o = run([&] { return m->show_vector(9, 1, 1, 1, 1) == nullptr; });
  EXPECT_EQ(o.kind, qiotest::TRUE_);
  EXPECT_EQ(o.out, "  NO point 9.\n");
  EXPECT_EQ(m->show_vector_pt(3, 9), nullptr);
  EXPECT_EQ(m->vectlist->len(), 2);
}

TEST(ToolsDrawShapes, SphereShownCircleAndCylinderNot) {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  vx2Sphere* s = m->create_sphere(0, 0, 0, 1);
  vx2Sphere* c = m->create_sphere(0, 0, 0, 1);
  vx2Cylinder* y = m->create_cylinder(0, 0, 0, 1, 1, 1, 1);
  // Longer than the name field takes: the copy is expected to stop after 63 characters.
  std::string longname(100, 'n');
  m->draw_sphere(s, 6, longname.c_str());
  m->draw_circle(c, 8, "c");
  m->draw_cylinder(y, 12, "y");
  EXPECT_TRUE(s->show);
  EXPECT_EQ(s->type, 's');
  EXPECT_EQ(s->ppuc, 6);
  EXPECT_EQ(std::string(s->name), longname.substr(0, 63));
  EXPECT_FALSE(c->show);
  EXPECT_EQ(c->type, 'c');
  EXPECT_FALSE(y->show);
  EXPECT_EQ(y->ppuc, 12);
  // Sphere and circle share one list, so the type letter is what separates them.
  EXPECT_EQ(m->dsphlist->len(), 2);
  EXPECT_EQ(m->dcyllist->len(), 1);
}

// Each call flips the switch and returns its new state.
TEST(ToolsCut, TogglesAndRestores) {
  Ptr<vixmoor2> m = newmodel();
  EXPECT_EQ(m->cut(), 1);
  EXPECT_EQ(m->switch_cutplane, 1u);
  EXPECT_EQ(m->cut(), 0);
  EXPECT_EQ(m->switch_cutplane, 0u);
}

}  // namespace
