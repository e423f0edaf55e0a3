// Sphere, circle and cylinder points and files: counts, radius and plane
// checked against the closed forms, the files read back by the model's own
// PLC loader, and the refusals that would otherwise give no points.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <string>

#include "model_testutil.h"
#include <fstream>

using namespace vx2test;

namespace {

// Distance of p from c, where c points to three coordinates.
double dist(const vx2Point& p, const double* c) {
  return std::sqrt((p.x - c[0]) * (p.x - c[0]) + (p.y - c[1]) * (p.y - c[1]) +
                   (p.z - c[2]) * (p.z - c[2]));
}

// (p - c) . n / |n|: how far p lies off the plane through c normal to n.
double offplane(const vx2Point& p, const double* c, const double* n) {
  // The normal may have any length except zero, since the offset is divided by it. The rows use
  // normals such as (0, -3, 0) directly.
  double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  return ((p.x - c[0]) * n[0] + (p.y - c[1]) * n[1] + (p.z - c[2]) * n[2]) / l;
}

struct SphereCase {
  const char* name;
  // 's' for a sphere, 'c' for a circle.
  char type;
  int ppuc;
  double normal[3];
  // How many entries of plist the test reads, so it must not exceed what the calculation produces.
  int points;
};
void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.name; }

class ToolsSpherePoints : public testing::TestWithParam<SphereCase> {};

// Every point lies at the radius; a circle lies in the plane normal to the
// record's normal, and a sphere's poles lie in that plane too (on the local
// y axis), opposite each other.
TEST_P(ToolsSpherePoints, OnTheSphereAndInTheFrameOfTheNormal) {
  const SphereCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  vx2Sphere* s = m->create_sphere(1, -2, 3, c.normal[0], c.normal[1], c.normal[2], 2.5);
  // The type and ppuc are set after creation; the calculation reads them from the record.
  s->type = c.type;
  s->ppuc = c.ppuc;
  // Calculated twice, so that a record which already has points is covered too; the checks then
  // see the result of the second pass.
  Outcome o = run([&] { return m->calc_sphere_pts(s) && m->calc_sphere_pts(s); });
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  // The progress line is printed even under quiet, once for each pass.
  EXPECT_EQ(o.out, " Create sphere/circle points.\n Create sphere/circle points.\n");
  for (int i = 0; i < c.points; i++) EXPECT_NEAR(dist(s->plist[i], s->cent), 2.5, 1e-9) << i;
  if (c.type == 'c') {
    for (int i = 0; i < c.points; i++) EXPECT_NEAR(offplane(s->plist[i], s->cent, c.normal), 0, 1e-9);
  } else {
    // The poles are the first two entries of plist. Coordinates that add up to twice the centre
    // mean that they lie opposite each other.
    EXPECT_NEAR(offplane(s->plist[0], s->cent, c.normal), 0, 1e-9);
    EXPECT_NEAR(s->plist[0].x + s->plist[1].x, 2 * s->cent[0], 1e-9);
    EXPECT_NEAR(s->plist[0].y + s->plist[1].y, 2 * s->cent[1], 1e-9);
    EXPECT_NEAR(s->plist[0].z + s->plist[1].z, 2 * s->cent[2], 1e-9);
  }
}

// A full circle has 2 * (ppuc - 1) points, so ppuc 10 gives 18. A sphere has two poles and ppuc -
// 2 rings of that size: 2 + 8 * 18 = 146 for ppuc 10, and 2 + 1 * 4 = 6 for ppuc 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsSpherePoints,
    testing::Values(SphereCase{"sphere_up", 's', 10, {0, 0, 1}, 146},
                    SphereCase{"sphere_slanted", 's', 10, {1, -2, 0.5}, 146},
                    SphereCase{"sphere_minus_x", 's', 5, {-1, 0, 0}, 26},
                    SphereCase{"sphere_coarsest", 's', 3, {0, 1, 0}, 6},
                    SphereCase{"circle_up", 'c', 10, {0, 0, 1}, 18},
                    SphereCase{"circle_along_y", 'c', 7, {0, -3, 0}, 12},
                    SphereCase{"circle_slanted", 'c', 4, {-1, 1, 1}, 6}),
    [](const testing::TestParamInfo<SphereCase>& i) { return std::string(i.param.name); });

TEST(ToolsSpherePoints, UpNormalPutsThePolesOnY) {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  vx2Sphere* s = m->create_sphere(1, 2, 3, 2);
  // With centre (1, 2, 3) and radius 2, the poles must be (1, 4, 3) and (1, 0, 3). This overload
  // is given no normal.
  run([&] { return m->calc_sphere_pts(s); });
  EXPECT_NEAR(s->plist[0].x, 1, 1e-12);
  EXPECT_NEAR(s->plist[0].y, 4, 1e-12);
  EXPECT_NEAR(s->plist[1].y, 0, 1e-12);
  EXPECT_NEAR(s->plist[1].z, 3, 1e-12);
}

TEST(ToolsCylinderPoints, CirclesAroundTheAxisAtEvenSteps) {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  vx2Cylinder* c = m->create_cylinder(0, 0, 0, 3, 0, 4, 1.5);
  // nc counts the circles between the ends, so there are nc + 2 = 5 in all. For a cylinder ppuc is
  // the number of points in the full circle.
  c->nc = 3;
  c->ppuc = 7;
  ASSERT_TRUE(m->calc_cylinder_pts(c));
  ASSERT_TRUE(m->calc_cylinder_pts(c));
  const double axis[] = {3, 0, 4};
  // The axis is 5 long, so three inner circles stand 5 / 4 = 1.25 apart. The list holds both end
  // circles first and then the inner ones.
  const double along[] = {0, 5, 1.25, 2.5, 3.75};  // circle c's centre, by distance from end1
  for (int k = 0; k < 5; k++) {
    // (0.6, 0, 0.8) is the axis (3, 0, 4) divided by its length 5.
    double centre[] = {0.6 * along[k], 0, 0.8 * along[k]};
    for (int i = 0; i < 7; i++) {
      const vx2Point& p = c->plist[k * 7 + i];
      EXPECT_NEAR(offplane(p, centre, axis), 0, 1e-9) << k << " " << i;
      EXPECT_NEAR(dist(p, centre), 1.5, 1e-9) << k << " " << i;
    }
  }
}

struct RefusalCase {
  const char* name;
  std::function<bool(vixmoor2&)> call;
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ToolsShapeRefusals : public testing::TestWithParam<RefusalCase> {};

// Nothing is computed or written, and the record's points stay as they were.
TEST_P(ToolsShapeRefusals, MessageAndFalse) {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  Outcome o = run([&] { return GetParam().call(*m); });
  // FALSE_ means an ordinary false return, as opposed to an error raised by the call.
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_NE(o.out.find(GetParam().message), std::string::npos) << o.out;
}

// A unit sphere at the origin with no points calculated yet; the calls under test must judge ppuc
// themselves.
vx2Sphere* sphere(vixmoor2& m, int ppuc, char type = 's') {
  vx2Sphere* s = m.create_sphere(0, 0, 0, 1);
  s->ppuc = ppuc;
  s->type = type;
  return s;
}

// The first end is the origin, so x2 = 0 makes the two ends coincide.
vx2Cylinder* cylinder(vixmoor2& m, int ppuc, double x2) {
  vx2Cylinder* c = m.create_cylinder(0, 0, 0, x2, 0, 0, 1);
  c->ppuc = ppuc;
  return c;
}

// At namespace scope, so the lambdas below can use it without a capture.
const std::string kLong(1020, 'a');

// The reported counts need more than 32 bits. For ppuc 65538 the sphere has 2 + 65536 * 131074 =
// 8590065666 points, and the circle has 2 * (INT_MAX - 1) = 4294967292.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsShapeRefusals,
    testing::Values(
        RefusalCase{"sphere_ppuc_1", [](vixmoor2& m) { return m.calc_sphere_pts(sphere(m, 1)); },
                    "at least 2"},
        RefusalCase{"circle_ppuc_0",
                    [](vixmoor2& m) { return m.calc_sphere_pts(sphere(m, 0, 'c')); }, "at least 2"},
        RefusalCase{"cylinder_ppuc_1",
                    [](vixmoor2& m) { return m.calc_cylinder_pts(cylinder(m, 1, 1)); },
                    "at least 2"},
        RefusalCase{"cylinder_equal_ends",
                    [](vixmoor2& m) { return m.calc_cylinder_pts(cylinder(m, 10, 0)); },
                    "two distinct ends"},
        // Counts that would not fit an int, or take gigabytes, before any allocation.
        RefusalCase{"sphere_points_past_the_limit",
                    [](vixmoor2& m) { return m.calc_sphere_pts(sphere(m, 65538)); },
                    "8590065666 points are more than a sphere or cylinder may have"},
        RefusalCase{"circle_points_past_the_limit",
                    [](vixmoor2& m) { return m.calc_sphere_pts(sphere(m, INT_MAX, 'c')); },
                    "4294967292 points are more than"},
        RefusalCase{"cylinder_circles_past_the_limit",
                    [](vixmoor2& m) {
                      // Two end circles and two inner ones of 2^30 points make 2^32, which would
                      // wrap to 0 in 32 bits and look harmless.
                      vx2Cylinder* c = cylinder(m, 1 << 30, 1);
                      c->nc = 2;
                      return m.calc_cylinder_pts(c);
                    },
                    "4294967296 points are more than"},
        RefusalCase{"cylinder_circle_count_past_the_limit",
                    [](vixmoor2& m) {
                      vx2Cylinder* c = cylinder(m, 10, 1);
                      // Here even the number of circles, nc + 2, does not fit an int.
                      c->nc = INT_MAX;
                      return m.calc_cylinder_pts(c);
                    },
                    "points are more than"},
        RefusalCase{"sphere_numbers_past_int",
                    [](vixmoor2& m) {
                      vxtest::TempDir d("vx2shape");
                      // The sphere has 146 points, but only 101 numbers are left from INT_MAX -
                      // 100 on.
                      return m.save_sphere(sphere(m, 10), INT_MAX - 100, d.file("s").c_str());
                    },
                    "Point numbers from 2147483547 on run past the int range."},
        RefusalCase{"cylinder_numbers_past_int",
                    [](vixmoor2& m) {
                      vxtest::TempDir d("vx2shape");
                      // Eleven numbers are left, fewer than the 20 points of the two end circles
                      // alone.
                      return m.save_cylinder(cylinder(m, 10, 1), INT_MAX - 10, d.file("c").c_str());
                    },
                    "run past the int range"},
        RefusalCase{"saved_sphere_ppuc_2",
                    [](vixmoor2& m) {
                      vxtest::TempDir d("vx2shape");
                      // Saving is stricter than calculating, which accepts 2: with ppuc 2 there
                      // are only the two poles and no ring to build facets from.
                      return m.save_sphere(sphere(m, 2), 0, d.file("s").c_str());
                    },
                    "at least 3"},
        RefusalCase{"sphere_path_too_long",
                    [](vixmoor2& m) { return m.save_sphere(sphere(m, 10), 0, kLong.c_str()); },
                    "too long"},
        RefusalCase{"cylinder_path_too_long",
                    [](vixmoor2& m) { return m.save_cylinder(cylinder(m, 10, 1), 0, kLong.c_str()); },
                    "too long"},
        RefusalCase{"sphere_unwritable",
                    [](vixmoor2& m) { return m.save_sphere(sphere(m, 10), 0, "/nonexistent/dir/s"); },
                    "Error:  Unable to write file /nonexistent/dir/s.node: No such file or directory."},
        RefusalCase{"cylinder_unwritable",
                    [](vixmoor2& m) {
                      return m.save_cylinder(cylinder(m, 10, 1), 0, "/nonexistent/dir/c");
                    },
                    "Error:  Unable to write file /nonexistent/dir/c.node: No such file or directory."}),
    [](const testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// The line with its newline. Without a newline, npos + 1 wraps to 0 and the result is empty.
std::string firstline(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// Counts newline characters, so a last line without one is not counted.
int lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

struct SaveCase {
  const char* name;
  char type;
  int ppuc;
  // Number of the first point in the files, passed to save_sphere; it is separate from the model's
  // own firstnumber.
  int first;
  const char* nodehead;
  const char* facethead;  // null: no facet file
  // For ppuc 10 the file has 2 * 18 cap triangles and 7 * 18 = 126 four-sided band facets, 162 in
  // all; the loader splits each band facet in two, which gives 36 + 252 = 288 triangles.
  int points, triangles;  // after the model's PLC loader
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class ToolsSaveSphere : public testing::TestWithParam<SaveCase> {};

TEST_P(ToolsSaveSphere, FilesTheLoaderReadsBackOnTheSphere) {
  const SaveCase& c = GetParam();
  vxtest::TempDir dir("vx2sphere");
  std::string base = dir.file("ball");
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  vx2Sphere* s = m->create_sphere(0.5, 0, -1, 3);
  s->type = c.type;
  s->ppuc = c.ppuc;
  Outcome o = run([&] { return m->save_sphere(s, c.first, base.c_str()); });
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  std::string node = vxtest::read_file(base + ".node");
  EXPECT_EQ(firstline(node), c.nodehead);
  // Three characters suffice because the rows start at a one-digit number, followed by two blanks.
  EXPECT_EQ(node.substr(firstline(node).size(), 3), std::to_string(c.first) + "  ");
  EXPECT_NE(o.out.find("  Save sphere points to file " + base + ".node.\n"), std::string::npos);
  if (c.facethead == nullptr) {
    EXPECT_FALSE(std::ifstream(base + ".smesh").good());
    EXPECT_NE(s->plist, nullptr);  // a circle keeps its points
    return;
  }
  // After writing the facets the sphere's points are released and the pointer is reset to null, so
  // a caller must calculate them again to use them.
  EXPECT_EQ(s->plist, nullptr);
  std::string smesh = vxtest::read_file(base + ".smesh");
  // The header ends where the first triangle line begins. Its leading 0 says that the points are
  // not in this file but in the .node file beside it.
  EXPECT_EQ(smesh.substr(0, smesh.find("\n3 ")), c.facethead);
  EXPECT_NE(smesh.find("  # 0\n"), std::string::npos);  // running numbers from firstnumber
  EXPECT_NE(smesh.find("\n#The center\n0.5 0 -1\n"), std::string::npos);

  // A second model, so that what is counted comes from the files alone.
  Ptr<vixmoor2> back = newmodel();
  Outcome l = open(back, base + ".smesh");
  ASSERT_EQ(l.kind, qiotest::TRUE_) << l.out;
  EXPECT_EQ(back->pointlistlen, c.points);
  EXPECT_EQ(back->trianglelistlen, c.triangles);
  double cent[] = {0.5, 0, -1};
  for (int i = 0; i < back->pointlistlen; i++)
    EXPECT_NEAR(dist(back->pointlist[i], cent), 3, 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsSaveSphere,
    testing::Values(SaveCase{"sphere_ppuc_10", 's', 10, 0, "146  3  0  0\n", "0  3  0  0\n162  0", 146, 288},
                    SaveCase{"sphere_ppuc_3_from_1", 's', 3, 1, "6  3  0  0\n", "0  3  0  0\n8  0", 6, 8},
                    SaveCase{"circle_ppuc_10", 'c', 10, 0, "18  3  0  0\n", nullptr, 18, 0}),
    [](const testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

// Facet lines of the coarsest sphere, written out by hand: caps round the
// poles 1 and 2, no bands.
TEST(ToolsSaveSphere, CoarsestSphereFacetsByHand) {
  vxtest::TempDir dir("vx2sphere");
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  // Sets where the facet numbers after # begin; the 1 passed to save_sphere sets the point
  // numbers.
  m->firstnumber = 1;
  vx2Sphere* s = m->create_sphere(0, 0, 0, 1);
  s->ppuc = 3;
  ASSERT_TRUE(m->save_sphere(s, 1, dir.file("b").c_str()));
  // The single ring holds points 3 to 6. The fourth triangle of each cap closes it by going from 6
  // back to 3.
  EXPECT_EQ(vxtest::read_file(dir.file("b.smesh")),
            "0  3  0  0\n8  0\n"
            "3  1 3 4  # 1\n3  1 4 5  # 2\n3  1 5 6  # 3\n3  1 6 3  # 4\n"
            "3  2 3 4  # 5\n3  2 4 5  # 6\n3  2 5 6  # 7\n3  2 6 3  # 8\n"
            "\n#hole part\n0\n\n#region part\n0\n\n#The center\n0 0 0\n");
}

TEST(ToolsSaveCylinder, CapsBreakBeforeTheTenthNumber) {
  vxtest::TempDir dir("vx2cyl");
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  vx2Cylinder* c = m->create_cylinder(0, 0, 0, 0, 0, 2, 1);
  c->nc = 2;
  std::string base = dir.file("tube");
  Outcome o = run([&] { return m->save_cylinder(c, 0, base.c_str()); });
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_EQ(o.out, "  Save cylinder's points to file " + base + ".node.\n  Save cylinder's facets to file " +
                       base + ".smesh.\n");
  EXPECT_EQ(c->plist, nullptr);
  std::string node = vxtest::read_file(base + ".node");
  // (2 + 2) circles of 10 points; the file adds one header line, hence 41 lines.
  EXPECT_EQ(firstline(node), "40  3  0  0\n");
  EXPECT_EQ(lines(node), 41);
  std::string smesh = vxtest::read_file(base + ".smesh");
  // The facets are two caps and ten sides. Points 0 to 9 and 10 to 19 are the end circles, and the
  // sides join them directly. The number after the corners is a marker: 1 and 2 for the caps, 3
  // for the sides.
  std::string facets =
      "0  3  0  0\n12  1\n"
      "10  0 1 2 3 4 5 6 7 8 \n    9 1  # 0\n"
      "10  10 11 12 13 14 15 16 17 18 \n    19 2  # 1\n"
      "4  0 10 11 1  3  # 2\n";
  EXPECT_EQ(smesh.substr(0, facets.size()), facets);
  // The last side must wrap round, from 9 and 19 back to 10 and 0.
  EXPECT_NE(smesh.find("4  8 18 19 9  3  # 10\n4  9 19 10 0  3  # 11\n"), std::string::npos);
  EXPECT_NE(smesh.find("\n#The center of the cylinder\n0 0 1\n"), std::string::npos);
}

}  // namespace
