// Measurements and constructions on created points: closed forms as the
// oracle (regular tetrahedron, right angles, turns by 90 degrees), the exact
// lines, and degenerate input that must give a message, never a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_testutil.h"

using namespace vx2test;

namespace {

// A model with created points only: 101..104 the regular tetrahedron,
// 1..4 the unit corner tetrahedron, 5 a point on the plane z = 0, 6 and 7 a
// line parallel to it, 8 the origin again (coincident with 1), 9 collinear
// with 1 and 2.
Ptr<vixmoor2> points() {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  m->create_pt(101, 1, 1, 1);
  m->create_pt(102, 1, -1, -1);
  m->create_pt(103, -1, 1, -1);
  m->create_pt(104, -1, -1, 1);
  m->create_pt(1, 0, 0, 0);
  m->create_pt(2, 1, 0, 0);
  m->create_pt(3, 0, 1, 0);
  m->create_pt(4, 0, 0, 1);
  m->create_pt(5, 0.25, 0.5, 0);
  m->create_pt(6, 0, 0, 2);
  m->create_pt(7, 1, 1, 2);
  m->create_pt(8, 0, 0, 0);
  m->create_pt(9, 2, 0, 0);
  m->quiet = 0;
  return m;
}

struct MeasureCase {
  const char* name;
  std::function<double(vixmoor2&)> call;
  double result;
  const char* out;  // the whole output when `whole`, else a part of it
  bool whole;
};
void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class ToolsMeasure : public testing::TestWithParam<MeasureCase> {};

TEST_P(ToolsMeasure, ResultAndLines) {
  const MeasureCase& c = GetParam();
  Ptr<vixmoor2> m = points();
  double r = 0;
  Outcome o = run([&] {
    r = c.call(*m);
    return true;
  });
  EXPECT_NEAR(r, c.result, 1e-9);
  if (c.whole)
    EXPECT_EQ(o.out, c.out);
  else
    EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("nan"), std::string::npos) << o.out;
}

double quietly(vixmoor2& m, const std::function<double()>& f) {
  m.quiet = 1;
  return f();
}

const char* kRegular =
    "  volume =  2.66667.\n"
    "  circum center: (0, 0, 0).\n"
    "  circumradius (R):  1.73205.\n"
    "  smallest height (h):  2.3094.\n"
    "  smallest edge (l) length:  2.82843.\n"
    "  longest edge (L) length:  2.82843.\n"
    "  radius-edge ratio (R/l):  0.612372.\n"
    "  aspect ratio (R/h):  0.75.\n"
    "  total dihedral angle:  423.173.\n"
    "  smallest dihedral angle:  70.5288.\n"
    "  largest dihedral angle:  70.5288.\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsMeasure,
    testing::Values(
        MeasureCase{"tetqual_regular_quiet",
                    [](vixmoor2& m) {
                      return quietly(m, [&] {
                        m.tell_tetqual(101, 102, 103, 104);
                        return 0.0;
                      });
                    },
                    0, kRegular, true},
        MeasureCase{"tetqual_flat",
                    [](vixmoor2& m) {
                      return quietly(m, [&] {
                        m.tell_tetqual(1, 2, 3, 5);
                        return 0.0;
                      });
                    },
                    0, "  Degenerate tetrahedron: its corners are coplanar or coincide.\n", true},
        MeasureCase{"tetqual_missing",
                    [](vixmoor2& m) {
                      return quietly(m, [&] {
                        m.tell_tetqual(1, 2, 3, 77);
                        return 0.0;
                      });
                    },
                    0, "  Error:  Wrong parameters.\n", true},
        MeasureCase{"orient_below", [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_orient3d(1, 2, 3, 4); }); },
                    -1, "  Above (exact).\n", true},
        MeasureCase{"orient_swapped", [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_orient3d(2, 1, 3, 4); }); },
                    1, "  Below (exact).\n", true},
        MeasureCase{"orient_coplanar", [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_orient3d(1, 2, 3, 5); }); },
                    0, "  Coplanar (exact).\n", true},
        MeasureCase{"orient_nearly_flat",
                    [](vixmoor2& m) {
                      m.quiet = 1;
                      m.create_pt(50, 0.3, 0.3, 1e-10);
                      return 1.0 * m.test_orient3d(1, 2, 3, 50);
                    },
                    -1, "  Coplanar (approximate).\n  Above (exact).\n", true},
        MeasureCase{"orient4d_equal_weights",
                    [](vixmoor2& m) {
                      return quietly(m, [&] { return 1.0 * m.test_orient4d(1, 2, 3, 4, 5, 1, 1, 1, 1, 1); });
                    },
                    0, " det = 0.\n On (co-sphere).\n", true},
        MeasureCase{"orient4d_lifted_inside",
                    [](vixmoor2& m) {
                      m.quiet = 1;
                      m.create_pt(60, 0.25, 0.25, 0.25);
                      return 1.0 * m.test_orient4d(2, 1, 3, 4, 60, 0, 1, 1, 1, 0.1875);
                    },
                    0, " Below (in sphere).\n", false},
        MeasureCase{"insphere_inside", [](vixmoor2& m) { return 1.0 * m.test_insphere(101, 102, 103, 104, 1); },
                    1, "  radius: 1.73205080757\n", false},
        MeasureCase{"insphere_seg_centre", [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_insphere_seg(1, 9, 2); }); },
                    1, "  Inside.\n", true},
        MeasureCase{"insphere_seg_outside", [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_insphere_seg(1, 2, 9); }); },
                    -1, "  Outside.\n", true},
        MeasureCase{"insphere_seg_cosphere",
                    [](vixmoor2& m) {
                      m.quiet = 1;
                      m.create_pt(61, 1, 1, 0);
                      return 1.0 * m.test_insphere_seg(1, 9, 61);
                    },
                    0, "  Cosphere.\n", true},
        MeasureCase{"insphere_tri_collinear",
                    [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_insphere_tri(1, 2, 9, 3); }); },
                    -3, "  !! No sphere through these points.\n", true},
        MeasureCase{"insphere_coplanar",
                    [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_insphere(1, 2, 3, 5, 4); }); },
                    -3, "  !! No sphere through these points.\n", true},
        MeasureCase{"insphere_missing_sphere_point",
                    [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_insphere_tri(1, 2, 77, 3); }); },
                    -3, "  !! Point 77 does not exist.\n", true},
        MeasureCase{"insphere_missing_test_point",
                    [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_insphere_tri(1, 2, 3, 77); }); },
                    -4, "", true},
        MeasureCase{"right_angle", [](vixmoor2& m) { return quietly(m, [&] { return m.interiorangle(1, 2, 3); }); },
                    1.5707963267948966, "", true},
        MeasureCase{"angle_coincident", [](vixmoor2& m) { return quietly(m, [&] { return m.interiorangle(1, 8, 3); }); },
                    0, "  Error:  Wrong parameters.\n", true},
        MeasureCase{"shortdistance", [](vixmoor2& m) { return m.shortdistance(6, 1, 2, 3); },
                    -2, "  Facet unit normal:  (0, 0, 1).\n  Projection distance:  -2.\n", false},
        MeasureCase{"shortdistance_missing_a", [](vixmoor2& m) { return quietly(m, [&] { return m.shortdistance(77, 1, 2, 3); }); },
                    0, "  !! Point 77 not exists.\n", true},
        MeasureCase{"shortdistance_missing_plane", [](vixmoor2& m) { return quietly(m, [&] { return m.shortdistance(1, 2, 3, 77); }); },
                    0, "  Error:  Wrong parameters.\n", true},
        MeasureCase{"facenormal",
                    [](vixmoor2& m) {
                      m.facenormal(2, 3, 4);
                      return 0.0;
                    },
                    0, "  Facet unit normal:  (0.57735, 0.57735, 0.57735).\n", false},
        MeasureCase{"facenormal_quiet",
                    [](vixmoor2& m) {
                      return quietly(m, [&] {
                        m.facenormal(1, 2, 3);
                        return 0.0;
                      });
                    },
                    0, "", true},
        MeasureCase{"distance", [](vixmoor2& m) { return quietly(m, [&] { return m.distance(101, 102); }); },
                    std::sqrt(8.0), "", true}),
    [](const testing::TestParamInfo<MeasureCase>& i) { return std::string(i.param.name); });

struct BuildCase {
  const char* name;
  std::function<vx2Simplex*(vixmoor2&)> call;
  bool made;
  double x, y, z;
  const char* out;  // a part of the output
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ToolsConstruct : public testing::TestWithParam<BuildCase> {};

TEST_P(ToolsConstruct, PointWhereTheClosedFormPutsIt) {
  const BuildCase& c = GetParam();
  Ptr<vixmoor2> m = points();
  vx2Simplex* s = nullptr;
  Outcome o = run([&] {
    s = c.call(*m);
    return s != nullptr;
  });
  ASSERT_EQ(s != nullptr, c.made) << o.out;
  EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("nan"), std::string::npos) << o.out;
  if (!c.made) return;
  EXPECT_EQ(s->k, 0);
  EXPECT_EQ(s->p[0], &s->cp);
  EXPECT_EQ(s->cp.marker, 200);
  EXPECT_NEAR(s->cp.x, c.x, 1e-12);
  EXPECT_NEAR(s->cp.y, c.y, 1e-12);
  EXPECT_NEAR(s->cp.z, c.z, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsConstruct,
    testing::Values(
        BuildCase{"rotate_about_z", [](vixmoor2& m) { return m.create_pt_rotate(200, 2, 90, 1, 4); },
                  true, 0, 1, 0, "  create point 200: "},
        BuildCase{"rotate_about_minus_z", [](vixmoor2& m) { return m.create_pt_rotate(200, 2, 90, 4, 1); },
                  true, 0, -1, 0, ""},
        BuildCase{"rotate_about_x", [](vixmoor2& m) { return m.create_pt_rotate(200, 3, 90, 1, 2); },
                  true, 0, 0, 1, ""},
        BuildCase{"rotate_about_minus_y", [](vixmoor2& m) { return m.create_pt_rotate(200, 4, 90, 3, 1); },
                  true, -1, 0, 0, ""},
        BuildCase{"interpolate2_beyond", [](vixmoor2& m) { return m.create_pt_interpolate2(200, 1, 2, 2); },
                  true, 2, 0, 0, "  create point 200: 2 0 0\n"},
        BuildCase{"interpolate2_missing", [](vixmoor2& m) { return m.create_pt_interpolate2(200, 1, 77, 2); },
                  false, 0, 0, 0, "  !! Point 77 not exists.\n"},
        BuildCase{"interpolate3", [](vixmoor2& m) { return m.create_pt_interpolate3(200, 2, 3, 4, 0.5, 0.25); },
                  true, 0.5, 0.25, 0.25, ""},
        BuildCase{"interpolate3_wrong_weights",
                  [](vixmoor2& m) { return m.create_pt_interpolate3(200, 2, 3, 4, 0.6, 0.5); }, false, 0,
                  0, 0, "  Wrong parameters!\n"},
        BuildCase{"translate_vector", [](vixmoor2& m) { return m.create_pt_translate_vector(200, 3, 3, 1, 2); },
                  true, 3, 1, 0, ""},
        BuildCase{"translate_vector_null", [](vixmoor2& m) { return m.create_pt_translate_vector(200, 3, 3, 1, 8); },
                  false, 0, 0, 0, "  Error:  Wrong parameters.\n"},
        BuildCase{"translate_normal", [](vixmoor2& m) { return m.create_pt_translate_normal(200, 5, 2, 1, 3, 2); },
                  true, 0.25, 0.5, -2, "  create point 200: 0.25 0.5 -2\n"},
        BuildCase{"translate_normal_flat", [](vixmoor2& m) { return m.create_pt_translate_normal(200, 5, 2, 1, 2, 9); },
                  false, 0, 0, 0, "  Error:  Wrong parameters.\n"},
        BuildCase{"translate_normal_missing_q",
                  [](vixmoor2& m) { return m.create_pt_translate_normal(200, 77, 2, 1, 2, 3); }, false, 0,
                  0, 0, "  !! Point 77 not exists.\n"},
        BuildCase{"project", [](vixmoor2& m) { return m.create_pt_project_on_face(200, 7, 1, 2, 3); },
                  true, 1, 1, 0, "  Projection distance:  -2.\n"},
        BuildCase{"project_on_plane", [](vixmoor2& m) { return m.create_pt_project_on_face(200, 5, 1, 2, 3); },
                  true, 0.25, 0.5, 0, "  Projection distance:  0.\n"},
        BuildCase{"project_flat_plane", [](vixmoor2& m) { return m.create_pt_project_on_face(200, 5, 1, 8, 2); },
                  false, 0, 0, 0, "  Error:  Wrong parameters.\n"},
        BuildCase{"plane_line", [](vixmoor2& m) { return m.create_pt_inter_plane_line(200, 1, 2, 3, 4, 7); },
                  true, -1, -1, 0, ""},
        BuildCase{"plane_line_parallel", [](vixmoor2& m) { return m.create_pt_inter_plane_line(200, 1, 2, 3, 6, 7); },
                  false, 0, 0, 0, "  They are parallel. No intersection is created.\n"},
        BuildCase{"plane_line_missing", [](vixmoor2& m) { return m.create_pt_inter_plane_line(200, 1, 2, 3, 6, 77); },
                  false, 0, 0, 0, "  Error:  Wrong parameters.\n"}),
    [](const testing::TestParamInfo<BuildCase>& i) { return std::string(i.param.name); });

// The looked-up points are reported only after the weights pass.
TEST(ToolsConstruct, WrongWeightsLookNothingUp) {
  Ptr<vixmoor2> m = points();
  Outcome o = run([&] { return m->create_pt_interpolate3(200, 2, 3, 4, 0.6, 0.5) == nullptr; });
  EXPECT_EQ(o.out, "  Wrong parameters!\n");
}

struct SphereBuild {
  const char* name;
  std::function<vx2Sphere*(vixmoor2&)> call;
  double c[3], r;
};
void PrintTo(const SphereBuild& c, std::ostream* os) { *os << c.name; }

class ToolsConstructSphere : public testing::TestWithParam<SphereBuild> {};

TEST_P(ToolsConstructSphere, CentreAndRadius) {
  Ptr<vixmoor2> m = points();
  m->quiet = 1;
  vx2Sphere* s = GetParam().call(*m);
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(s->cent[i], GetParam().c[i], 1e-12);
  EXPECT_NEAR(s->radius, GetParam().r, 1e-12);
  EXPECT_EQ(s->ppuc, 10);
  EXPECT_FALSE(s->show);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsConstructSphere,
    testing::Values(SphereBuild{"seg", [](vixmoor2& m) { return m.create_sphere_seg(1, 9); }, {1, 0, 0}, 1},
                    SphereBuild{"right_triangle", [](vixmoor2& m) { return m.create_sphere_tri(1, 9, 3); },
                                {1, 0.5, 0}, std::sqrt(5.0) / 2},
                    SphereBuild{"regular_tet",
                                [](vixmoor2& m) { return m.create_sphere_tet(101, 102, 103, 104); },
                                {0, 0, 0}, std::sqrt(3.0)},
                    SphereBuild{"at_point", [](vixmoor2& m) { return m.create_sphere_pt(7, 2); }, {1, 1, 2}, 2}),
    [](const testing::TestParamInfo<SphereBuild>& i) { return std::string(i.param.name); });

TEST(ToolsConstruct, SimplexOnFoundPointsWithItsCentroid) {
  Ptr<vixmoor2> m = points();
  m->quiet = 1;
  vx2Simplex* s = m->create_tet(1, 2, 3, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->k, 3);
  EXPECT_EQ(s->p[2]->y, 1);
  EXPECT_DOUBLE_EQ(s->cp.x, 0.25);
  Outcome o = run([&] { return create_simplex_n(m.get(), 3, 1, 2, 77) == nullptr; });
  EXPECT_EQ(o.kind, qiotest::TRUE_);
  EXPECT_EQ(o.out, "  !! Point 77 not exists.\n");
  vx2Cylinder* c = m->create_cylinder(1, 7, 0.5);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->end2[2], 2);
  EXPECT_EQ(m->create_cylinder(1, 77, 0.5), nullptr);
}

}  // namespace
