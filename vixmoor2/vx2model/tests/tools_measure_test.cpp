// Measurements and constructions on created points: closed forms as the
// oracle (regular tetrahedron, right angles, turns by 90 degrees), the exact
// lines, and degenerate input that must give a message, never a NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model_testutil.h"

using namespace vx2test;

namespace {

// A model with created points only: 101..104 the regular tetrahedron,
// 1..4 the unit corner tetrahedron, 5 a point on the plane z = 0, 6 and 7 a
// line parallel to it, 8 the origin again (coincident with 1), 9 collinear
// with 1 and 2.
Ptr<vixmoor2> points() {
  Ptr<vixmoor2> m = newmodel();
  // Creation runs with quiet set, and quiet is cleared again at the end, so a case starts with
  // output on and must ask for silence itself.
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

// One row of the measurement table. The name also becomes the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct MeasureCase {
  const char* name;
  // Commands that give no number are wrapped to return 0.0, so that they fit the same signature
  // and compare with a result of 0.
  std::function<double(vixmoor2&)> call;
  // Side tests give -1, 0 or 1. The in-sphere rows also expect -3 when there is no sphere or a
  // point of it is missing, and -4 when the tested point is missing.
  double result;
  const char* out;  // the whole output when `whole`, else a part of it
  // An empty text is found in any string, so a row that demands silence must set this; with false,
  // an empty out would check nothing.
  bool whole;
};
// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class ToolsMeasure : public testing::TestWithParam<MeasureCase> {};

TEST_P(ToolsMeasure, ResultAndLines) {
  const MeasureCase& c = GetParam();
  // A new model for each row, since rows add points or leave quiet set. It is built before run, so
  // the recorded output belongs to the command alone.
  Ptr<vixmoor2> m = points();
  double r = 0;
  Outcome o = run([&] {
    // The lambda given to run yields a bool, so the number travels out through r, captured by
    // reference.
    r = c.call(*m);
    return true;
  });
  // The tolerance serves computed lengths and angles; for the whole-number codes it amounts to
  // equality, as neighbouring codes differ by at least 1.
  EXPECT_NEAR(r, c.result, 1e-9);
  if (c.whole)
    EXPECT_EQ(o.out, c.out);
  else
    EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
  // Checked for partial matches as well, where a NaN in another line of the output would otherwise
  // go unseen.
  EXPECT_EQ(o.out.find("nan"), std::string::npos) << o.out;
}

// Leaves quiet set on return, which is harmless only because the model is not shared between
// tests. Quiet does not silence everything: the quality report, the refusals and the messages for
// missing points are still expected under it.
double quietly(vixmoor2& m, const std::function<double()>& f) {
  m.quiet = 1;
  return f();
}

// The closed forms for the regular tetrahedron with corners at (1, 1, 1) and its mates: edge 2
// sqrt(2) = 2.82843, volume 8/3, R = sqrt(3), h = 4 / sqrt(3) = 2.3094, so R/h = 0.75. A dihedral
// angle is acos(1/3) = 70.5288 degrees, and six of them add up to 423.173. The text must match to
// the character, including the two leading spaces and the closing full stops.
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

// The signs follow the order of the corners. For 1, 2, 3 the printed normal is (0, 0, 1), and
// point 4 on that side gives -1, Above; swapping 1 and 2 turns the plane over and gives 1, Below.
// The signed distance keeps the same convention: point 6, two units along the normal, measures -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsMeasure,
    testing::Values(
        MeasureCase{"tetqual_regular_quiet",
                    [](vixmoor2& m) {
                      // Quiet is set on purpose: the report is the command's answer, so it must
                      // appear even then.
                      return quietly(m, [&] {
                        m.tell_tetqual(101, 102, 103, 104);
                        return 0.0;
                      });
                    },
                    0, kRegular, true},
        MeasureCase{"tetqual_flat",
                    [](vixmoor2& m) {
                      return quietly(m, [&] {
                        // These four points share z = 0, so the volume is zero and the heights and
                        // the radius have no value. One line must replace the whole report.
                        m.tell_tetqual(1, 2, 3, 5);
                        return 0.0;
                      });
                    },
                    0, "  Degenerate tetrahedron: its corners are coplanar or coincide.\n", true},
        MeasureCase{"tetqual_missing",
                    [](vixmoor2& m) {
                      return quietly(m, [&] {
                        // Number 77 is never created, here or in the other rows that use it.
                        m.tell_tetqual(1, 2, 3, 77);
                        return 0.0;
                      });
                    },
                    0, "  Error:  Wrong parameters.\n", true},
        MeasureCase{"orient_below", [](vixmoor2& m) { return 1.0 * m.test_orient3d(1, 2, 3, 4); },
                    -1, "  vertex 4 : 0 0 1\n  Above (exact).\n", false},
        MeasureCase{"orient_swapped", [](vixmoor2& m) { return 1.0 * m.test_orient3d(2, 1, 3, 4); },
                    1, "  Below (exact).\n", false},
        MeasureCase{"orient_coplanar", [](vixmoor2& m) { return 1.0 * m.test_orient3d(1, 2, 3, 5); },
                    0, "  Coplanar (exact).\n", false},
        MeasureCase{"orient_quiet_only_returns",
                    [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_orient3d(2, 1, 3, 4); }); },
                    1, "", true},
        MeasureCase{"orient_nearly_flat",
                    [](vixmoor2& m) {
                      m.quiet = 1;
                      // Only 1e-10 above the plane z = 0, so the approximate line calls it
                      // coplanar while the exact one still sees the side. The returned -1 must
                      // follow the exact answer.
                      m.create_pt(50, 0.3, 0.3, 1e-10);
                      // Output has to be on again before the test call, because this row looks for
                      // the two lines it prints.
                      m.quiet = 0;
                      return 1.0 * m.test_orient3d(1, 2, 3, 50);
                    },
                    -1, "  Coplanar (approximate).\n  Above (exact).\n", false},
        MeasureCase{"orient4d_equal_weights",
                    [](vixmoor2& m) { return 1.0 * m.test_orient4d(1, 2, 3, 4, 5, 1, 1, 1, 1, 1); },
                    0, " det = 0.\n On (co-sphere).\n", false},
        MeasureCase{"orient4d_lifted_inside",
                    [](vixmoor2& m) {
                      m.quiet = 1;
                      // The last weight in the call below is this point's squared length, 3 * 0.25
                      // * 0.25 = 0.1875. The point is 0.433 from the centre of the unit corner's
                      // sphere, well within the radius of 0.866.
                      m.create_pt(60, 0.25, 0.25, 0.25);
                      m.quiet = 0;
                      return 1.0 * m.test_orient4d(2, 1, 3, 4, 60, 0, 1, 1, 1, 0.1875);
                    },
                    1, " Below (in sphere).\n", false},
        // Squared lengths as weights: the lifted test is the in-sphere test
        // of 9 = (2, 0, 0) against the unit corner's sphere (centre (0.5,
        // 0.5, 0.5), radius sqrt(0.75)): outside, whatever the orientation.
        MeasureCase{"orient4d_lifted_outside_quiet",
                    [](vixmoor2& m) {
                      // The weight 4 is the squared length of point 9, which lies sqrt(2.75) from
                      // that centre against a radius of sqrt(0.75). The corner order 1, 3, 2, 4 is
                      // the mirror of 1, 2, 3, 4. Under quiet the sign is returned and nothing is
                      // printed.
                      return quietly(m, [&] { return 1.0 * m.test_orient4d(1, 3, 2, 4, 9, 0, 1, 1, 1, 4); });
                    },
                    -1, "", true},
        MeasureCase{"insphere_inside", [](vixmoor2& m) { return 1.0 * m.test_insphere(101, 102, 103, 104, 1); },
                    1, "  radius: 1.73205080757\n", false},
        MeasureCase{"insphere_seg_centre_quiet", [](vixmoor2& m) { return quietly(m, [&] { return 1.0 * m.test_insphere_seg(1, 9, 2); }); },
                    1, "", true},
        MeasureCase{"insphere_seg_outside", [](vixmoor2& m) { return 1.0 * m.test_insphere_seg(1, 2, 9); },
                    -1, "  radius: 0.5\n  vertex 9 : 2 0 0\n  Outside.\n", false},
        MeasureCase{"insphere_seg_cosphere",
                    [](vixmoor2& m) {
                      m.quiet = 1;
                      // The smallest sphere through 1 and 9 has centre (1, 0, 0) and radius 1, and
                      // (1, 1, 0) is exactly 1 away from it, hence the 0.
                      m.create_pt(61, 1, 1, 0);
                      m.quiet = 0;
                      return 1.0 * m.test_insphere_seg(1, 9, 61);
                    },
                    0, "  Cosphere.\n", false},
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
        MeasureCase{"facenormal",
                    [](vixmoor2& m) {
                      // The normal of the slanted face of the unit corner is (1, 1, 1) / sqrt(3),
                      // and 1 / sqrt(3) prints as 0.57735.
                      m.facenormal(2, 3, 4);
                      return 0.0;
                    },
                    0, "  Facet unit normal:  (0.57735, 0.57735, 0.57735).\n", false},
        MeasureCase{"facenormal_quiet",
                    [](vixmoor2& m) {
                      // Unlike the quality report, the normal is not printed under quiet, so the
                      // whole output must be empty.
                      return quietly(m, [&] {
                        m.facenormal(1, 2, 3);
                        return 0.0;
                      });
                    },
                    0, "", true},
        MeasureCase{"distance", [](vixmoor2& m) { return quietly(m, [&] { return m.distance(101, 102); }); },
                    std::sqrt(8.0), "", true}),
    [](const testing::TestParamInfo<MeasureCase>& i) { return std::string(i.param.name); });

// One row of the construction table. Each call must create number 200, because the test body
// checks that marker.
struct BuildCase {
  const char* name;
  std::function<vx2Simplex*(vixmoor2&)> call;
  // When false, the call must return null and leave its reason in the output; the coordinates of
  // the row are then not read.
  bool made;
  // Worked by hand from the points. The line from 4 = (0, 0, 1) to 7 = (1, 1, 2) runs along (1, 1,
  // 1) and meets z = 0 one step behind 4, at (-1, -1, 0), so it counts as an endless line and not
  // as a segment. The normal of 1, 3, 2 is (0, 0, -1), so moving point 5 by 2 along it ends at z =
  // -2.
  double x, y, z;
  // Left empty where only the coordinates matter, since an empty text is always found.
  const char* out;  // a part of the output
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ToolsConstruct : public testing::TestWithParam<BuildCase> {};

TEST_P(ToolsConstruct, PointWhereTheClosedFormPutsIt) {
  const BuildCase& c = GetParam();
  Ptr<vixmoor2> m = points();
  // Stays null if the call does not return, and the first assertion then reports it.
  vx2Simplex* s = nullptr;
  Outcome o = run([&] {
    s = c.call(*m);
    return s != nullptr;
  });
  // Compares both ways: a point where a refusal was due fails as much as a missing one. It must
  // stop the test, as the checks below dereference s.
  ASSERT_EQ(s != nullptr, c.made) << o.out;
  EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("nan"), std::string::npos) << o.out;
  // For a refusal the message is the last thing to check; s is null here.
  if (!c.made) return;
  // A created point is a simplex of dimension 0 whose only corner is the cp stored in the same
  // record, not a separate point.
  EXPECT_EQ(s->k, 0);
  EXPECT_EQ(s->p[0], &s->cp);
  EXPECT_EQ(s->cp.marker, 200);
  // A tolerance is needed even for simple targets: the cosine of 90 degrees comes out in floating
  // point as about 6e-17, not 0.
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
  // Compared whole, where the table row only looks for the message as a part: one more line before
  // or after it fails here.
  EXPECT_EQ(o.out, "  Wrong parameters!\n");
}

// One row for the spheres built on existing points, with the expected centre c and radius r.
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
  // Must stop the test, because the fields of s are read next.
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(s->cent[i], GetParam().c[i], 1e-12);
  EXPECT_NEAR(s->radius, GetParam().r, 1e-12);
  // The defaults a built sphere starts with, whichever of the four builders made it: ppuc 10 and
  // not shown.
  EXPECT_EQ(s->ppuc, 10);
  EXPECT_FALSE(s->show);
}

// The triangle 1, 9, 3 has its right angle at the origin, so the centre is the middle of the
// hypotenuse from (2, 0, 0) to (0, 1, 0), which is (1, 0.5, 0), and the radius is half of sqrt(5).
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
  // Here k is the dimension, one less than the number of corners.
  EXPECT_EQ(s->k, 3);
  // Corners keep the order of the arguments, so p[2] is point 3 = (0, 1, 0). The centroid's x is
  // (0 + 1 + 0 + 0) / 4.
  EXPECT_EQ(s->p[2]->y, 1);
  EXPECT_DOUBLE_EQ(s->cp.x, 0.25);
  // The 3 is the count of point numbers that follow. The lambda turns the expected null into true,
  // so TRUE_ below means that the simplex was refused.
  Outcome o = run([&] { return create_simplex_n(m.get(), 3, 1, 2, 77) == nullptr; });
  EXPECT_EQ(o.kind, qiotest::TRUE_);
  EXPECT_EQ(o.out, "  !! Point 77 not exists.\n");
  vx2Cylinder* c = m->create_cylinder(1, 7, 0.5);
  ASSERT_NE(c, nullptr);
  // The cylinder takes its ends from the points, and point 7 has z = 2. A missing end gives null,
  // as for the simplex.
  EXPECT_EQ(c->end2[2], 2);
  EXPECT_EQ(m->create_cylinder(1, 77, 0.5), nullptr);
}

// Commands whose answer is a number raise an error naming the command and
// the missing point: any number would read as a measurement.
struct MissingCase {
  const char* name;
  std::function<double(vixmoor2&)> call;
  const char* error;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class ToolsMeasureMissing : public testing::TestWithParam<MissingCase> {};

// The exception is caught by hand because its text matters. An exception of another type passes
// the handler, and GoogleTest reports it as a failure.
TEST_P(ToolsMeasureMissing, RaisesNamingThePoint) {
  Ptr<vixmoor2> m = points();
  m->quiet = 1;
  try {
    GetParam().call(*m);
    // Reached only if the command returned a number. It records the failure without throwing, so
    // the handler below does not take it for the expected error.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

// With both points missing, distance names 78, the first argument, so the order of the lookups is
// part of what is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsMeasureMissing,
    testing::Values(
        MissingCase{"distance_second", [](vixmoor2& m) { return m.distance(1, 77); },
                    "distance: point 77 does not exist"},
        MissingCase{"distance_first", [](vixmoor2& m) { return m.distance(78, 77); },
                    "distance: point 78 does not exist"},
        MissingCase{"interiorangle", [](vixmoor2& m) { return m.interiorangle(1, 2, 77); },
                    "interiorangle: point 77 does not exist"},
        MissingCase{"shortdistance_point", [](vixmoor2& m) { return m.shortdistance(77, 1, 2, 3); },
                    "shortdistance: point 77 does not exist"},
        MissingCase{"shortdistance_plane", [](vixmoor2& m) { return m.shortdistance(1, 2, 3, 77); },
                    "shortdistance: point 77 does not exist"},
        MissingCase{"orient3d", [](vixmoor2& m) { return 1.0 * m.test_orient3d(1, 2, 77, 3); },
                    "test_orient3d: point 77 does not exist"},
        MissingCase{"orient4d", [](vixmoor2& m) { return 1.0 * m.test_orient4d(1, 2, 3, 4, 77, 0, 0, 0, 0, 0); },
                    "test_orient4d: point 77 does not exist"}),
    [](const testing::TestParamInfo<MissingCase>& i) { return std::string(i.param.name); });

// The quality report against figures computed here another way: heights as
// 3 V / face area, the circumcentre by its closed form, dihedral angles
// between the edge-perpendicular parts of the two faces at each edge. Every
// one of the 24 corner orders must print the same figures.
struct Quality {
  double volume, centre[3], R, h, l, L, ratio, aspect, total, smallest, largest;
};

double len3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
void sub3(const double* a, const double* b, double* out) {
  for (int i = 0; i < 3; i++) out[i] = a[i] - b[i];
}
// The result must not share storage with an operand: out[0] is written before a[0] and b[0] are
// last read.
void cross3(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Taking the array by reference fixes the size at four corners of three numbers and lets a call
// pass a braced list. The corners must not be coplanar, as the centre is divided by the
// determinant.
Quality oracle(const double (&p)[4][3]) {
  Quality q;
  double u[3], v[3], w[3], vw[3], wu[3], uv[3];
  sub3(p[1], p[0], u);
  sub3(p[2], p[0], v);
  sub3(p[3], p[0], w);
  cross3(v, w, vw);
  cross3(w, u, wu);
  cross3(u, v, uv);
  // Six times the signed volume. The sign is dropped for the volume but kept for the centre:
  // swapping two corners flips the cross products and det together, so the quotient stays the
  // same.
  double det = dot3(u, vw);
  q.volume = std::fabs(det) / 6;
  // For the unit corner the squared lengths are 1, the cross products are the three axes and det
  // is 1, so each coordinate becomes 1 / 2.
  for (int i = 0; i < 3; i++)
    q.centre[i] = p[0][i] + (dot3(u, u) * vw[i] + dot3(v, v) * wu[i] + dot3(w, w) * uv[i]) / (2 * det);
  double r[3];
  // The centre is equally far from the four corners, so the distance to one of them is enough.
  sub3(q.centre, p[0], r);
  q.R = len3(r);
  // A start value above the heights that occur, so that the first face replaces it.
  q.h = 1e300;
  // Takes the face opposite corner k, that is, the other three corners.
  for (int k = 0; k < 4; k++) {
    const double* f[3];
    int n = 0;
    for (int j = 0; j < 4; j++)
      if (j != k) f[n++] = p[j];
    double a[3], b[3], c[3];
    sub3(f[1], f[0], a);
    sub3(f[2], f[0], b);
    cross3(a, b, c);
    // From V = area * height / 3. For the slanted face of the unit corner V is 1/6 and the area is
    // sqrt(3) / 2, so the height is 0.57735.
    q.h = std::fmin(q.h, 3 * q.volume / (len3(c) / 2));
  }
  q.l = 1e300;
  q.L = 0;
  q.total = 0;
  q.smallest = 1e300;
  q.largest = 0;
  for (int i = 0; i < 4; i++) {
    // Starting at i + 1 visits each of the six edges once; twice would double the total angle.
    for (int j = i + 1; j < 4; j++) {
      double e[3];
      sub3(p[j], p[i], e);
      double le = len3(e);
      q.l = std::fmin(q.l, le);
      q.L = std::fmax(q.L, le);
      double side[2][3];
      int n = 0;
      for (int k = 0; k < 4; k++) {
        if (k == i || k == j) continue;
        double d[3];
        sub3(p[k], p[i], d);
        // The share of d that runs along the edge. Taking it away leaves the part at right angles
        // to the edge within the face, and the angle between two such parts is the dihedral angle.
        double t = dot3(d, e) / (le * le);
        for (int c = 0; c < 3; c++) side[n][c] = d[c] - t * e[c];
        n++;
      }
      double angle = std::acos(dot3(side[0], side[1]) / (len3(side[0]) * len3(side[1]))) * 180 / M_PI;
      q.total += angle;
      q.smallest = std::fmin(q.smallest, angle);
      q.largest = std::fmax(q.largest, angle);
    }
  }
  q.ratio = q.R / q.l;
  q.aspect = q.R / q.h;
  return q;
}

// The figures of the report, in the order it prints them.
std::vector<double> figures(const std::string& out) {
  std::vector<double> v;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    // The value starts after the first colon or equals sign, which also skips the brackets in
    // labels such as (R/l). Lines with neither sign carry no figure.
    size_t at = line.find_first_of(":=");
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + 1);
    // The centre is printed as (x, y, z); with blanks in place of its punctuation, it reads as
    // three plain numbers.
    for (char& c : rest)
      if (c == '(' || c == ')' || c == ',') c = ' ';
    // The full stop that closes a line ends the reading, so it adds no figure.
    std::istringstream nums(rest);
    double x;
    while (nums >> x) v.push_back(x);
  }
  return v;
}

struct TetCase {
  const char* name;
  double p[4][3];
};
void PrintTo(const TetCase& c, std::ostream* os) { *os << c.name; }

class ToolsTetQuality : public testing::TestWithParam<TetCase> {};

TEST_P(ToolsTetQuality, EveryCornerOrderPrintsTheIndependentFigures) {
  const TetCase& c = GetParam();
  Quality q = oracle(c.p);
  // Must follow the order of the printed lines. The report has eleven lines, but the centre gives
  // three numbers, hence thirteen values.
  std::vector<double> want = {q.volume, q.centre[0], q.centre[1], q.centre[2], q.R, q.h, q.l, q.L,
                              q.ratio, q.aspect, q.total, q.smallest, q.largest};
  // Not the model from points(), where the numbers 1 to 4 are taken by other coordinates.
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  for (int i = 0; i < 4; i++) m->create_pt(i + 1, c.p[i][0], c.p[i][1], c.p[i][2]);
  // Must start in ascending order: std::next_permutation returns false on reaching the last order,
  // so an unsorted start would skip some.
  int order[] = {1, 2, 3, 4};
  int orders = 0;
  do {
    Outcome o = run([&] {
      m->tell_tetqual(order[0], order[1], order[2], order[3]);
      return true;
    });
    std::vector<double> got = figures(o.out);
    // Stops the test on a degenerate or shortened report, since the loop below indexes got by the
    // size of want.
    ASSERT_EQ(got.size(), want.size()) << o.out;
    // The report prints six significant digits, which can be off by 5e-6 of the value. The limit
    // is twice that for values above 1 and a flat 1e-5 below: 423.173 may differ by 0.0042.
    for (size_t k = 0; k < want.size(); k++)
      EXPECT_NEAR(got[k], want[k], 1e-5 * std::fmax(1.0, std::fabs(want[k])))
          << "figure " << k << " of order " << order[0] << order[1] << order[2] << order[3] << "\n"
          << o.out;
    orders++;
  } while (std::next_permutation(order, order + 4));
  EXPECT_EQ(orders, 24);
}

// The shapes stress different figures: flat_apex stands only 0.2 above a 4 by 3 right triangle,
// with volume 0.4, and needle is about 5 high on legs of 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsTetQuality,
    testing::Values(
        // The corner at the origin is nearest its face: h = 1 / sqrt(3),
        // R / h = 1.5.
        TetCase{"unit_corner", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        TetCase{"regular", {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}},
        TetCase{"flat_apex", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {1, 1, 0.2}}},
        TetCase{"needle", {{0, 0, 0}, {0.1, 0, 0}, {0, 0.1, 0}, {0.02, 0.03, 5}}},
        TetCase{"general", {{0.3, -1.2, 0.5}, {2.1, 0.4, -0.7}, {-0.8, 1.9, 1.3}, {1.1, 0.2, 2.6}}}),
    [](const testing::TestParamInfo<TetCase>& i) { return std::string(i.param.name); });

// The oracle itself on the figures the closed forms give.
TEST(ToolsTetQuality, OracleOnTheUnitCorner) {
  Quality q = oracle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  EXPECT_NEAR(q.h, 1 / std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(q.aspect, 1.5, 1e-14);
  // The three edges at the origin have right dihedral angles; the other three have acos(1 /
  // sqrt(3)), about 54.7 degrees.
  EXPECT_NEAR(q.largest, 90, 1e-12);
}

}  // namespace
