// What the model holds after the commands that change it: a failed load, a
// point number already in use, a radius that is no length, a turn at small
// scale, and a mesh whose faces share one marker carried through the writers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model_testutil.h"
#include "vxtest/tempdir.h"

using namespace vx2test;

namespace {

const char* kStale =
    "Error:  The last load failed: the object the model holds is not the file asked for. Nothing "
    "is saved.\n";

// A failed load into an empty model leaves nothing to mark; clear("all")
// takes the mark of one that held an object.
TEST(ModelState, FailedLoadMarkGoesWithClearAll) {
  vxtest::TempDir dir("vx2state");
  std::string copy = dir.file("copy");
  Ptr<vixmoor2> empty = newmodel();
  Outcome o = open(empty, dir.file("absent.ele"));
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_EQ(o.out.find("still holds"), std::string::npos) << o.out;
  o = run([&] { return empty->save_mesh2sg(copy.c_str()); });
  EXPECT_EQ(o.out, "No data to save.\n");
  EXPECT_EQ(vxtest::read_file(copy + ".sg"), "");

  Ptr<vixmoor2> m = loaded("tet.ele");
  o = run([&] { return m->load_mesh(dir.file("absent").c_str()); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_EQ(m->pointlistlen, 5);
  EXPECT_EQ(run([&] { return m->save_plc(copy.c_str(), 1); }).out, kStale);
  m->quiet = 1;
  m->clear("all");
  o = run([&] { return m->save_plc(copy.c_str(), 1); });
  EXPECT_EQ(o.out, "No data to save.\n");
}

struct RefusalCase {
  const char* name;
  std::function<bool(vixmoor2&)> made;  // whether a record came back
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ModelStateRefusal : public testing::TestWithParam<RefusalCase> {};

// Each row is refused with its line, and nothing is added to the pools.
TEST_P(ModelStateRefusal, NothingMade) {
  Ptr<vixmoor2> m = loaded("tet.ele");
  m->quiet = 1;
  m->create_pt(7, 1, 1, 1);
  Outcome o = run([&] { return GetParam().made(*m); });
  EXPECT_EQ(o.kind, qiotest::FALSE_) << o.out;
  EXPECT_EQ(o.out, GetParam().message);
  EXPECT_EQ(m->find_pt(3)->x, 0);  // the mesh point, as before
  EXPECT_EQ(m->find_pt(7)->x, 1);
}

const char* kInUse3 = "  !! Point 3 exists already; give the new point another number.\n";
const char* kInUse7 = "  !! Point 7 exists already; give the new point another number.\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelStateRefusal,
    testing::Values(
        RefusalCase{"create_pt_mesh_number", [](vixmoor2& m) { return m.create_pt(3, 9, 9, 9) != nullptr; }, kInUse3},
        RefusalCase{"create_pt_created_number", [](vixmoor2& m) { return m.create_pt(7, 2, 2, 2) != nullptr; }, kInUse7},
        RefusalCase{"interpolate_number_in_use",
                    [](vixmoor2& m) { return m.create_pt_interpolate2(3, 1, 2, 0.5) != nullptr; }, kInUse3},
        RefusalCase{"rotate_number_in_use",
                    [](vixmoor2& m) { return m.create_pt_rotate(7, 2, 90, 1, 4) != nullptr; }, kInUse7},
        RefusalCase{"sphere_negative_radius",
                    [](vixmoor2& m) { return m.create_sphere(0, 0, 0, -1) != nullptr; },
                    "  !! The radius must not be negative, not -1.\n"},
        RefusalCase{"sphere_nan_radius",
                    [](vixmoor2& m) { return m.create_sphere(0, 0, 0, 0, 0, 1, NAN) != nullptr; },
                    "  !! The radius must not be negative, not nan.\n"},
        RefusalCase{"sphere_at_point_negative",
                    [](vixmoor2& m) { return m.create_sphere_pt(1, -0.5) != nullptr; },
                    "  !! The radius must not be negative, not -0.5.\n"},
        RefusalCase{"cylinder_nan_radius",
                    [](vixmoor2& m) { return m.create_cylinder(0, 0, 0, 0, 0, 1, NAN) != nullptr; },
                    "  !! The radius must not be negative, not nan.\n"},
        RefusalCase{"cylinder_by_points_negative",
                    [](vixmoor2& m) { return m.create_cylinder(1, 2, -2) != nullptr; },
                    "  !! The radius must not be negative, not -2.\n"},
        // Coordinates that are no finite numbers would be written as words
        // the file readers refuse.
        RefusalCase{"create_pt_nan",
                    [](vixmoor2& m) { return m.create_pt(8, NAN, 1, 1) != nullptr; },
                    "  !! The coordinates nan 1 1 are not finite numbers.\n"},
        RefusalCase{"translate_by_nan",
                    [](vixmoor2& m) { return m.create_pt_translate_vector(8, 1, NAN, 1, 2) != nullptr; },
                    "  !! The coordinates nan nan nan are not finite numbers.\n"},
        RefusalCase{"sphere_infinite_centre",
                    [](vixmoor2& m) { return m.create_sphere(INFINITY, 0, 0, 1) != nullptr; },
                    "  !! The coordinates inf 0 0 are not finite numbers.\n"},
        RefusalCase{"sphere_infinite_radius",
                    [](vixmoor2& m) { return m.create_sphere(0, 0, 0, INFINITY) != nullptr; },
                    "  !! The radius must be a finite length, not inf.\n"},
        RefusalCase{"cylinder_nan_end",
                    [](vixmoor2& m) { return m.create_cylinder(0, 0, 0, NAN, 0, 1, 1) != nullptr; },
                    "  !! The coordinates nan 0 1 are not finite numbers.\n"}),
    [](const testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// A radius of 0 is a length: a point-sized sphere is made.
TEST(ModelState, ZeroRadiusIsTaken) {
  vixmoor2 m;
  m.quiet = 1;
  ASSERT_NE(m.create_sphere(0, 0, 0, 0), nullptr);
  ASSERT_NE(m.create_cylinder(0, 0, 0, 1, 0, 0, 0), nullptr);
}

class ModelStateScale : public testing::TestWithParam<double> {};

// q = (0, 0, s) turned by 180 degrees about the axis from the origin to
// (s, s, 0) is (0, 0, -s) at every scale.
TEST_P(ModelStateScale, HalfTurnAtEveryScale) {
  double s = GetParam();
  vixmoor2 m;
  m.quiet = 1;
  m.create_pt(1, 0, 0, 0);
  m.create_pt(2, s, s, 0);
  m.create_pt(3, 0, 0, s);
  vx2Simplex* r = m.create_pt_rotate(4, 3, 180, 1, 2);
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->cp.x, 0, 1e-12 * s);
  EXPECT_NEAR(r->cp.y, 0, 1e-12 * s);
  EXPECT_NEAR(r->cp.z, -s, 1e-12 * s);
  // A quarter turn of (0, 0, s), which is normal to the axis, ends on the
  // axis' other normal: (s, -s, 0) / sqrt(2) up to its sign.
  vx2Simplex* q = m.create_pt_rotate(5, 3, 90, 1, 2);
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(q->cp.x, -q->cp.y, 1e-12 * s);
  EXPECT_NEAR(std::hypot(q->cp.x, q->cp.y), s, 1e-12 * s);
  EXPECT_NEAR(q->cp.z, 0, 1e-12 * s);
}

// Every point of a cylinder lies at its radius from the axis, in the plane
// of its circle, at every scale.
TEST_P(ModelStateScale, CylinderPointsAtTheirRadius) {
  double s = GetParam();
  vixmoor2 m;
  m.quiet = 1;
  vx2Cylinder* c = m.create_cylinder(0, 0, 0, s, s, 0, s / 2);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(m.calc_cylinder_pts(c));
  double axis[3] = {1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0};
  for (int i = 0; i < (c->nc + 2) * c->ppuc; i++) {
    const vx2Point& p = c->plist[i];
    double along = p.x * axis[0] + p.y * axis[1] + p.z * axis[2];
    double off[3] = {p.x - along * axis[0], p.y - along * axis[1], p.z - along * axis[2]};
    EXPECT_NEAR(std::sqrt(off[0] * off[0] + off[1] * off[1] + off[2] * off[2]), s / 2, 1e-12 * s) << i;
    double end = i < c->ppuc ? 0 : s * std::sqrt(2.0);
    EXPECT_NEAR(along, end, 1e-12 * s) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ModelStateScale, testing::Values(1.0, 1e-6, 1e-9, 1e-12, 1e6),
                         [](const testing::TestParamInfo<double>& i) {
                           return "scale_" + std::to_string(i.index);
                         });

// The lines of a file from the one that equals `from` on, up to `count`.
std::vector<std::string> linesafter(const std::string& text, const std::string& from, int count) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  bool on = false;
  while (std::getline(in, line) && (int)out.size() < count) {
    if (line == from) {
      on = true;
      continue;
    }
    if (on) out.push_back(line);
  }
  return out;
}

// Every face of single.* carries marker 5: the tables, the selection and
// every writer keep it, and the written PLC reads back with it.
TEST(ModelStateOneMarker, WritersKeepTheMarker) {
  Ptr<vixmoor2> m = loaded("single.ele");
  m->quiet = 1;
  Outcome o = run([&] {
    m->print("boundinfo");
    m->show_bound("5");
    return true;
  });
  EXPECT_EQ(o.out,
            "  1 boundary marks:\n"
            "  index | bound marker   num. of tris\n"
            "  -----------------------------------\n"
            "     1  |     5         6\n");
  EXPECT_EQ(m->boundtrilistlen, 6);
  vxtest::TempDir dir("vx2marker");
  std::string base = dir.file("out");
  ASSERT_EQ(run([&] { return m->save_plc(base.c_str(), 1); }).kind, qiotest::TRUE_);
  ASSERT_EQ(run([&] { return m->save_plc2ghs3d(base.c_str()); }).kind, qiotest::TRUE_);
  ASSERT_EQ(run([&] { return m->save_mesh2sg(base.c_str()); }).kind, qiotest::TRUE_);
  std::vector<std::string> smesh = linesafter(vxtest::read_file(base + ".smesh"), "# facet part.", 2);
  EXPECT_EQ(smesh, (std::vector<std::string>{"6  1", "3       1     2     3    5"}));
  std::vector<std::string> faces = linesafter(vxtest::read_file(base + ".faces"), "6  0", 1);
  EXPECT_EQ(faces, (std::vector<std::string>{"3       1     2     3  5  0  0  0"}));
  std::vector<std::string> sg = linesafter(vxtest::read_file(base + ".sg"), "FACES", 2);
  EXPECT_EQ(sg, (std::vector<std::string>{"6", "   1    2    3  5 0 0 0 0 0"}));
  Ptr<vixmoor2> back = newmodel();
  ASSERT_EQ(open(back, base + ".smesh").kind, qiotest::TRUE_);
  EXPECT_EQ(markervalues(*back), std::vector<int>(6, 5));
  EXPECT_EQ(triangles(*back), triangles(*m));
}

}  // namespace
