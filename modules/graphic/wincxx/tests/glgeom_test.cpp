// Scenes, trackball, coordinate transformations and polygon geometry of the
// GL window, computed without a display.
#include "report_helpers.h"
#include "wincxx/wglpolygon.h"
#include "wincxx/wglscene.h"
#include "wincxx/wgltrackball.h"
#include "wincxx/wgltransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double pi = 3.14159265358979323846;

// The tolerance is absolute and applies to x, y and z separately. Values that pass through
// trigonometry or a matrix inverse and lose digits are given a looser one, such as 1e-9.
void expect_near(wGlVector3 const& a, wGlVector3 const& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Direction from the eye to the centre in the x-z plane, in degrees. The eye straight ahead at (0,
// 0, 2.5) gives atan2(-2.5, -0), which is -90 and is lifted to 270. The z shift is subtracted
// first, so the angle is taken round the shifted centre.
double eye_angle_deg(wGlSceneCommon const& s) {
  double a = std::atan2(-(s.eye.z - s.center_z_shift), -s.eye.x) * 180 / pi;
  return a < 0 ? a + 360 : a;
}

TEST(GlScene, CameraDefaults) {
  wGlCamera c(1);
  c.calc_scene(1, false, 1029);
  // Half of the default 50 degree aperture, times the near distance 0.1: tan(25 degrees) * 0.1 is
  // about 0.0466. At aspect 1 the four sides have this same size.
  double top = std::tan(25 * 0.0174532925 / 1) * 0.1;
  EXPECT_DOUBLE_EQ(c.top, top);
  EXPECT_DOUBLE_EQ(c.bottom, -top);
  EXPECT_DOUBLE_EQ(c.left, -top);
  EXPECT_DOUBLE_EQ(c.right, top);
  // The factor is 0.0174532925, a little short of pi / 180.
  EXPECT_NE(c.top, std::tan(25 * pi / 180) * 0.1);
  expect_near(c.eye, wGlVector3(0, 0, 2.5));
  expect_near(c.center, wGlVector3(0, 0, 0));
  EXPECT_EQ(c.multiview_i(), 0);
  // The shift moves the centre by 1 but the eye by 2, from 2.5 to 4.5.
  c.center_z_shift = 1;
  c.calc_scene(1, false, 1029);
  expect_near(c.center, wGlVector3(0, 0, 1));
  expect_near(c.eye, wGlVector3(0, 0, 4.5));
}

TEST(GlScene, StereoShiftsOfCameraAndOrthogonalScene) {
  wGlCamera c(1);
  double top = std::tan(25 * 0.0174532925) * 0.1;
  // Both sides of the frustum slide the same way, by +0.0025 for the left buffer, so its width
  // stays as it was. The right buffer slides by -0.0025. Eye and centre are the same for both
  // buffers, so the images differ through the frustum alone.
  c.calc_scene(1, true, wGlBufferLeft);
  EXPECT_NEAR(c.left, -top + 0.0025, 1e-15);
  EXPECT_NEAR(c.right, top + 0.0025, 1e-15);
  expect_near(c.eye, wGlVector3(-0.125 / 3, 0, 2.5), 1e-9);
  expect_near(c.center, wGlVector3(-0.125 / 3, 0, 0), 1e-9);
  c.calc_scene(1, true, wGlBufferRight);
  EXPECT_NEAR(c.left, -top - 0.0025, 1e-15);
  expect_near(c.eye, wGlVector3(-0.125 / 3, 0, 2.5), 1e-9);

  // The half height is 2 and the aspect 1.5 widens it to 2 * 1.5 = 3. The near plane may be
  // negative here, because a parallel projection has no division by depth.
  wGlOrthogonal o(0);
  o.calc_scene(1.5, false, 1029);
  EXPECT_EQ(o.left, -3);
  EXPECT_EQ(o.right, 3);
  EXPECT_EQ(o.bottom, -2);
  EXPECT_EQ(o.top, 2);
  EXPECT_EQ(o.near_, -11);
  EXPECT_EQ(o.far_, 11);
  o.calc_scene(1.5, true, wGlBufferLeft);
  EXPECT_DOUBLE_EQ(o.left, -3 + 0.275);
  o.calc_scene(1.5, true, wGlBufferRight);
  EXPECT_DOUBLE_EQ(o.right, 3 - 0.275);
}

// Each calc_scene call steps to the next view, so the calls must be counted: indices run 1, 2, 3
// and then 1 again. The three eyes stand 25 degrees apart round the middle at 270, and the last
// check holds them at the distance 2.5 from the centre. Index 0 is what a scene without views
// reports.
TEST(GlScene, ViewRingCyclesAndSpreadsTheEyes) {
  wGlCamera c(1);
  c.view_n = 3;
  int idx[4];
  double ang[4];
  for (int k = 0; k < 4; ++k) {
    c.calc_scene(1, false, 1029);
    idx[k] = c.multiview_i();
    ang[k] = eye_angle_deg(c);
  }
  EXPECT_EQ(idx[0], 1);
  EXPECT_EQ(idx[1], 2);
  EXPECT_EQ(idx[2], 3);
  EXPECT_EQ(idx[3], 1);
  EXPECT_NEAR(ang[0], 245, 1e-9);
  EXPECT_NEAR(ang[1], 270, 1e-9);
  EXPECT_NEAR(ang[2], 295, 1e-9);
  EXPECT_NEAR(std::hypot(c.eye.x, c.eye.z), 2.5, 1e-12);
}

// Spreading the eyes over view_n - 1 gaps would mean 0 / 0 for a lone view. It must get the plain
// eye position instead, in both kinds of scene, and still count as view 1 rather than 0.
TEST(GlScene, OneViewTakesTheMiddleEyeNotNaN) {
  for (int kind = 0; kind < 2; ++kind) {
    std::unique_ptr<wGlSceneCommon> s;
    if (kind)
      s.reset(new wGlCamera(1));
    else
      s.reset(new wGlOrthogonal(0));
    s->view_n = 1;
    s->calc_scene(1, false, 1029);
    EXPECT_EQ(s->multiview_i(), 1);
    expect_near(s->eye, wGlVector3(0, 0, 2.5), 1e-12);
  }
}

// One projection volume and the reports it must cause. The messages are joined in the order they
// are made, each closed by a bar; an empty string means that nothing may be reported.
struct VolumeCase {
  const char* name;
  bool camera;
  double aspect;
  double near_, far_;
  const char* messages;
};

// GoogleTest finds this overload by argument type and prints the name of a failing case instead of
// its raw bytes.
void PrintTo(VolumeCase const& c, std::ostream* os) { *os << c.name; }

class GlSceneVolume : public ::testing::TestWithParam<VolumeCase> {};

// A redraw after a report does not repeat it: the report comes once per change.
TEST_P(GlSceneVolume, DegenerateVolumesAreReportedOncePerChange) {
  VolumeCase const& c = GetParam();
  std::unique_ptr<wGlSceneCommon> s;
  if (c.camera)
    s.reset(new wGlCamera(1));
  else
    s.reset(new wGlOrthogonal(0));
  s->near_ = c.near_;
  s->far_ = c.far_;
  ReportCatcher reports;
  // Two calls with the same values: the expected text holds one round of messages, so anything the
  // second call reports fails the comparison.
  s->calc_scene(c.aspect, false, 1029);
  s->calc_scene(c.aspect, false, 1029);
  EXPECT_EQ(reports.messages, c.messages);
}

// A macro and not a constant, because adjacent string literals are joined only when both are
// literals at compile time.
#define FR "OpenGL projection error: "
// Equal bounds count as degenerate too: aspect 0 puts left and right both at 0, and near = far =
// 11 is refused. Aspect -1 swaps the sides. Where both faults occur, the depth message comes
// before the width message.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlSceneVolume,
    ::testing::Values(
        VolumeCase{"camera_fine", true, 1, 0.1, 1000, ""},
        VolumeCase{"camera_aspect0", true, 0, 0.1, 1000,
                   FR "Right<=Left (s. man glFrustum)|"},
        VolumeCase{"ortho_aspect0", false, 0, -11, 11, FR "Right<=Left (s. man glOrtho)|"},
        VolumeCase{"ortho_flat_and_narrow", false, 0, 11, 11,
                   FR "Far<=Near (s. man glOrtho)|" FR "Right<=Left (s. man glOrtho)|"},
        VolumeCase{"camera_far_below", true, -1, 0.1, 0.05,
                   FR "Far<=Near (s. man glFrustum)|" FR "Right<=Left (s. man glFrustum)|"}));
#undef FR

// Settings as a state file or a script leaves them: a value that cannot be
// drawn keeps the last valid one, which is written back in its place.
struct ReadCase {
  const char* name;
  const char* settings;  // Lua table
  // What the camera must hold after reading the settings, not what was written in them.
  double aperture, focal_length;
};

void PrintTo(ReadCase const& c, std::ostream* os) { *os << c.name; }

class GlSceneRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GlSceneRead, ValuesThatCannotBeDrawnKeepTheLastValid) {
  ReadCase const& c = GetParam();
  LuaState L;
  L.Do(std::string("s = ") + c.settings);
  // The camera reads the table while it is constructed, so the script has to fill s first.
  wGlCamera cam(1, LuaObjRef(L["s"]));
  EXPECT_EQ(cam.aperture, c.aperture);
  EXPECT_EQ(cam.focal_length, c.focal_length);
  // No case expects -1, so a read that stored nothing cannot pass for a value written back.
  double stored = -1;
  LuaObjGet(stored, L["s"]["aperture"]);
  EXPECT_EQ(stored, c.aperture);
  // A later change to a bad value keeps the valid one in force.
  L.Do("s.aperture = 0");
  EXPECT_EQ(cam.aperture, c.aperture);
  EXPECT_TRUE(wGlSceneRefusal("aperture", 0).find("between 0 and 180") != std::string::npos);
}

// Text is converted before it is judged: '60' is taken as 60, while '0' is refused like the
// number. 180 lies outside the range, since half of it is 90 degrees, where the tangent has no
// finite value. With no earlier valid value the defaults 50 and 2.5 stand. Each setting falls back
// alone: a bad focal length leaves the aperture at 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlSceneRead,
    ::testing::Values(ReadCase{"sound", "{aperture = 30, focal_length = 4}", 30, 4},
                      ReadCase{"aperture_text", "{aperture = '60', focal_length = 4}", 60, 4},
                      ReadCase{"aperture_zero_text", "{aperture = '0', focal_length = 4}", 50, 4},
                      ReadCase{"aperture_negative", "{aperture = -30, focal_length = 4}", 50, 4},
                      ReadCase{"aperture_huge", "{aperture = 1e9, focal_length = 4}", 50, 4},
                      ReadCase{"aperture_straight", "{aperture = 180, focal_length = 4}", 50, 4},
                      ReadCase{"focal_zero", "{aperture = 30, focal_length = 0}", 30, 2.5},
                      ReadCase{"focal_negative", "{aperture = 30, focal_length = -1}", 30, 2.5}));

TEST(GlTrackball, LiftsAndRotatesFromTheStartPoint) {
  wGlTrackball t;
  // The ball is centred in the window and its radius is half the shorter side. A point over the
  // ball is lifted to its surface, z = sqrt(50 * 50 - 0) = 50 at the centre. A point outside gets
  // z = 0 and keeps its distance of 100.
  t.init_wh(200, 100);
  EXPECT_EQ(t.center_x, 100);
  EXPECT_EQ(t.center_y, 50);
  EXPECT_EQ(t.radius, 50);
  wGlVector3 v;
  t.ptov(100, 50, v);
  expect_near(v, wGlVector3(0, 0, 50));
  t.ptov(200, 50, v);
  expect_near(v, wGlVector3(100, 0, 0));

  // Radius 0.5 now. The start lifts to (0, 0, 0.5) and the end to (0.1, 0, sqrt(0.25 - 0.01)).
  // Their cross product points along +y, and the angle between them is about 11.5 degrees.
  t.init_wh(1, 1);
  t.start_move(0.5, 0.5);
  t.mouse_move(0.6, 0.5);
  expect_near(t.axis, wGlVector3(0, 1, 0));
  EXPECT_NEAR(t.angle, std::atan(0.1 / std::sqrt(0.24)) * 180 / pi, 1e-9);
  // The front of the ball must follow the mouse to the right; a transposed matrix would turn it to
  // the left.
  wGlVector3 z = t.rotation.mult(wGlVector3(0, 0, 1));
  EXPECT_GT(z.x, 0);
  // A second motion is measured from the start again, not incrementally.
  t.mouse_move(0.6, 0.5);
  EXPECT_NEAR(t.angle, std::atan(0.1 / std::sqrt(0.24)) * 180 / pi, 1e-9);
  // At the start point nothing changes, not even the stored matrix.
  wGlMatrix4 before = t.rotation;
  t.mouse_move(0.5, 0.5);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(t.rotation.el[k], before.el[k]);
  // Parallel points outside the ball have no axis: the rotation stays.
  t.start_move(2, 0.5);
  t.mouse_move(3, 0.5);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(t.rotation.el[k], before.el[k]);
}

TEST(GlTransform, ConversionsRoundTripThroughTheSnapshot) {
  wGlTransform t;
  wGlMatrix4 I;
  I.diag(1);
  double vp[4] = {0, 0, 100, 50};
  // With identity matrices the origin lands in the middle of the 100 x 50 viewport, and depth 0 in
  // the middle of the range 0 to 1. Device coordinates leave z out of that range, hence 0 and not
  // 0.5 below.
  t.set(I, I, vp, 0, 1);
  wGlVector3 q, p, d;
  t.transform_obj2win(wGlVector3(0, 0, 0), q);
  expect_near(q, wGlVector3(50, 25, 0.5));
  t.transform_win2obj(wGlVector3(50, 25, 0.5), p);
  expect_near(p, wGlVector3(0, 0, 0));
  EXPECT_EQ(t.transform_obj2dev(wGlVector3(0, 0, 0), d), 1);
  expect_near(d, wGlVector3(50, 25, 0));

  // A perspective snapshot: each conversion inverts its partner.
  wGlMatrix4 mv, pr(1.5, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1.2, -2.2, 0, 0, -1, 0);
  mv.rotx(0.3);
  // Multiplying from the left applies the translation after the rotation, so the object turns
  // about its own origin and then stands 5 units in front of the eye.
  mv.mult_lhs([] {
    wGlMatrix4 m;
    m.trans(0.1, -0.2, -5);
    return m;
  }());
  // An offset viewport and a narrowed depth range, so that a conversion that drops either one no
  // longer matches its partner.
  double vp2[4] = {10, 20, 300, 200};
  t.set(mv, pr, vp2, 0.1, 0.9);
  wGlVector3 obj(0.3, -0.7, 0.4);
  t.transform_obj2win(obj, q);
  t.transform_win2obj(q, p);
  expect_near(p, obj, 1e-9);
  // The returned w is needed for the way back: the perspective division has removed it from d.
  double w = t.transform_obj2dev(obj, d);
  t.transform_dev2obj(d, p, w);
  expect_near(p, obj, 1e-9);
  wGlVector4 e;
  t.transform_obj2eye(obj, e);
  t.transform_eye2obj(e, p);
  expect_near(p, obj, 1e-9);
  // With a user matrix the combined matrix maps U's object space.
  wGlMatrix4 U;
  // U doubles the point, so half of obj must reach the same window position q as obj did without
  // U.
  U.scale(2);
  t.gl_user_mult(U);
  t.transform_obj2win(wGlVector3(0.15, -0.35, 0.2), d);
  expect_near(d, q, 1e-9);
  t.gl_user_reset();
  t.transform_obj2win(obj, d);
  expect_near(d, q, 1e-9);
}

TEST(GlTransformDeathTest, ConversionBeforeTheFirstSnapshotStops) {
  wGlTransform t;
  wGlVector3 q;
  // The statement runs in a child process, which must die with this text on its standard error.
  EXPECT_DEATH(t.transform_obj2win(wGlVector3(0, 0, 0), q), "gl_matrix_update_called");
}

struct RxRyCase {
  const char* name;
  wGlVector3 n;
  double rx, ry;
};

void PrintTo(RxRyCase const& c, std::ostream* os) { *os << c.name; }

class GlRotateRxRy : public ::testing::TestWithParam<RxRyCase> {};

TEST_P(GlRotateRxRy, AnglesTurnTheDirectionOntoZ) {
  RxRyCase const& c = GetParam();
  double rx, ry;
  wincxxgl_rotate_rx_ry(rx, ry, c.n, 1e-12);
  EXPECT_NEAR(rx, c.rx, 1e-12);
  EXPECT_NEAR(ry, c.ry, 1e-12);
  wGlMatrix4 R, Ry;
  R.rotx(rx);
  Ry.roty(ry);
  // R becomes Rx * Ry, so the turn about y comes first and brings the direction into the y-z
  // plane; the turn about x then lifts it onto z. For (1, 1, 1), -45 degrees about y gives (0, 1,
  // sqrt 2), and about 35.3 degrees about x gives (0, 0, sqrt 3).
  R.mult_rhs(Ry);
  expect_near(R.mult(c.n), wGlVector3(0, 0, c.n.norm()), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlRotateRxRy,
    ::testing::Values(RxRyCase{"z", {0, 0, 1}, 0, 0}, RxRyCase{"x", {1, 0, 0}, 0, -pi / 2},
                      RxRyCase{"y", {0, 1, 0}, pi / 2, 0}, RxRyCase{"minus_y", {0, -1, 0}, -pi / 2, 0},
                      RxRyCase{"diagonal", {1, 1, 1}, std::atan2(1, std::sqrt(2.0)), -pi / 4}));

// Points of a cut, compared as a set with the box corners formula.
TEST(GlPolygon, CutCubeInEdgeOrderWithoutDuplicates) {
  // Six rows are enough, as a plane crosses a box in at most six corners.
  double out[6][3];
  wGlVector3 A(0, 0, 0), B(1, 1, 1);
  ASSERT_EQ(wCutCube(wGlVector3(0, 0, 1), wGlVector3(0, 0, 0.5), A, B, out), 4);
  double want[4][3] = {{0, 0, 0.5}, {0, 1, 0.5}, {1, 1, 0.5}, {1, 0, 0.5}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[i][k], want[i][k], 1e-15);
  // Through a face: the face edges are parallel, each corner comes once.
  ASSERT_EQ(wCutCube(wGlVector3(0, 0, 1), wGlVector3(0, 0, 1), A, B, out), 4);
  EXPECT_EQ(wCutCube(wGlVector3(0, 0, 1), wGlVector3(0, 0, 2), A, B, out), 0);
  // Through a corner only.
  EXPECT_EQ(wCutCube(wGlVector3(1, 1, 1), wGlVector3(0, 0, 0), A, B, out), 1);
}

// The sort oracle: a closed polygon whose sides are sides of the convex hull
// turns the same way at every vertex.
bool turns_one_way(double (*p)[3], int const* order, int n, wGlVector3 const& normal) {
  // Stays 0 until the first corner has set the direction that the others must share. A corner
  // without a turn, from points in line or repeated, fails at once.
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    double const* a = p[order[i]];
    double const* b = p[order[(i + 1) % n]];
    double const* c = p[order[(i + 2) % n]];
    wGlVector3 u(b[0] - a[0], b[1] - a[1], b[2] - a[2]), v(c[0] - b[0], c[1] - b[1], c[2] - b[2]);
    double s = wGlDot(wGlCross(u, v), normal);
    int sg = s > 1e-12 ? 1 : s < -1e-12 ? -1 : 0;
    if (sg == 0 || (sign && sg != sign))
      return false;
    sign = sg;
  }
  return true;
}

TEST(GlPolygon, HexagonOfTheUnitBoxIsOrderedAroundItsCentre) {
  double out[6][3];
  wGlVector3 n(1, 1, 1);
  // The plane x + y + z = 1.5 meets six edges of the box at their middles, which makes a regular
  // hexagon.
  ASSERT_EQ(wCutCube(n, wGlVector3(0.5, 0.5, 0.5), wGlVector3(0, 0, 0), wGlVector3(1, 1, 1), out),
            6);
  int order[6];
  wGlPolygonSortByProjCut(n, out, 6, order, 1e-10);
  EXPECT_TRUE(turns_one_way(out, order, 6, n));
  int angle_order[6];
  wGlPolygonSortByAngle(out, 6, angle_order);
  EXPECT_EQ(angle_order[0], 0);
  // The angle sort is checked only for starting at point 0 and for using each index once.
  std::vector<int> seen(angle_order, angle_order + 6);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, std::vector<int>({0, 1, 2, 3, 4, 5}));
}

TEST(GlPolygon, SquareSkipsTheCrossingDiagonal) {
  // Points 0 and 1 are opposite corners, so the order as given would cross the square. 0, 2, 1, 3
  // walks round it. Places beyond the point count are filled with their own index, which replaces
  // the 9s.
  double p[4][3] = {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
  int order[6] = {9, 9, 9, 9, 9, 9};
  wGlPolygonSortByProjCut(wGlVector3(0, 0, 1), p, 4, order, 1e-10);
  EXPECT_EQ(std::vector<int>(order, order + 6), std::vector<int>({0, 2, 1, 3, 4, 5}));
  double t[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  int o3[6] = {9, 9, 9, 9, 9, 9};
  wGlPolygonSortByProjCut(wGlVector3(0, 0, 1), t, 3, o3, 1e-10);
  EXPECT_EQ(std::vector<int>(o3, o3 + 6), std::vector<int>({0, 1, 2, 3, 4, 5}));
}

TEST(GlPolygon, MoreThanSixPointsWriteNothingPastTheArrays) {
  double p[8][3] = {{1, 0, 0}, {0.7, 0.7, 0}, {0, 1, 0}, {-0.7, 0.7, 0},
                    {-1, 0, 0}, {-0.7, -0.7, 0}, {0, -1, 0}, {0.7, -0.7, 0}};
  // Six places to write and a guard of -5 behind them: handling all eight points would overwrite
  // it.
  int order[7] = {9, 9, 9, 9, 9, 9, -5};
  wGlPolygonSortByProjCut(wGlVector3(0, 0, 1), p, 8, order, 1e-10);
  EXPECT_EQ(order[6], -5);
  wGlPolygonSortByAngle(p, 8, order);
  EXPECT_EQ(order[6], -5);
}

TEST(GlPolygon, ShrinkAndCentreScale) {
  double p[3][3] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
  // Factor 1 leaves the points alone, and 0 draws them all onto their mean, (0 + 3 + 0) / 3 = 1 in
  // x and in y.
  wPolygonShrink(p, 3, 1);
  EXPECT_EQ(p[1][0], 3);
  wPolygonShrink(p, 3, 0);
  for (auto& q : p) {
    EXPECT_DOUBLE_EQ(q[0], 1);
    EXPECT_DOUBLE_EQ(q[1], 1);
  }
  wGlMatrix4 M;
  M.diag(1);
  // The box centre (1, 2, 4) goes to the origin, and the scale is 2 over the longest side, 2 / 8 =
  // 0.25. A point 2 units from the centre in x therefore lands at 0.5.
  wGlTrafoCenterScale(2, wGlVector3(0, 0, 0), wGlVector3(2, 4, 8), M);
  expect_near(M.mult(wGlVector3(1, 2, 4)), wGlVector3(0, 0, 0));
  expect_near(M.mult(wGlVector3(3, 2, 4)), wGlVector3(0.5, 0, 0));
}

}  // namespace
