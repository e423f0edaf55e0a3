// The cutting-plane navigator without a window: axis alignment, tilts and
// spins and their undoing, mirroring, the first-frame gate, following the
// plane's settings, and the plane numbers it refuses to act on.
#include "skorvat2/glplane_gui.h"

#include "stdcxx/tests/report_catcher.h"
#include "wincxx/wglmathlua.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A plane table "v.plane" from a Lua chunk and a navigator on it.
struct Navi {
  // Declared before the navigator because members are destroyed in reverse order: n goes first,
  // while the Lua state its table belongs to still exists.
  LuaState L;
  std::unique_ptr<wGlPlaneNavi> n;
  // The table text is wrapped as v.plane, so the tests reach every key by a path such as
  // "v.plane.data.Pn". The navigator is built last, once the chunk has filled the table.
  explicit Navi(std::string const& plane) {
    L.luaopen();
    L.Do("v = { plane = " + plane + " }");
    n.reset(new wGlPlaneNavi(L["v.plane"]));
  }
  // What the first frame in silent mode does: navigation starts.
  Navi& started() {
    // Until this call tilts, spins and in-plane moves do nothing, so a test of those must call
    // started() first or it compares unchanged values.
    n->on_gl_post_silent();
    return *this;
  }
  // The result starts as NaN, so a read that stores nothing fails any EXPECT_NEAR instead of
  // passing on a leftover number.
  wGlVector3 vec(const char* path) {
    wGlVector3 v(NAN, NAN, NAN);
    LuaObjGet(v, L[path]);
    return v;
  }
  double num(const char* path) {
    double d = NAN;
    LuaObjGet(d, L[path]);
    return d;
  }
  void run(const char* chunk) { L.Do(chunk); }
  // Writes through the object layer, which fires the keys' change signals
  // (a chunk's own assignments fire none).
  void set(const char* path, wGlVector3 const& v) { L[path] = Ptr<LuaType>(new LuaGlVector3(v)); }
  // A literal 0 would be ambiguous between this overload and the text one, since it converts to a
  // null pointer as well; write 0.0.
  void set(const char* path, double d) { L[path] = Ptr<LuaType>(new LuaNumber(d)); }
  void set(const char* path, const char* text) { L[path] = Ptr<LuaType>(new LuaString(text)); }
};

// The numbers agree with each other: sn is the normal times P, here (0,0,-1) * (1,1,1) = -1.
const char* const box_2_4_10 =
    "{ data = { Bmin = {0,0,0}, Bmax = {2,4,10}, P = {1,1,1}, Pn = {0,0,-1}, sn = -1 },"
    "  gui = { rw = 100 } }";

const char* const unit_tilted =
    "{ data = { Bmin = {0,0,0}, Bmax = {1,1,1}, P = {0.5,0.5,0.5}, Pn = {0.3,-0.2,0.9},"
    "  sn = 0.5 / math.sqrt(0.94) }, gui = { rw = 100, rwx = 200, rwy = 200, scale_sense_obj = 1,"
    "  scale_sense_glwin = 2 } }";

// An eps of 0 asks for exact equality, which the tests use where a value must not have been
// touched at all.
void expect_near(wGlVector3 const& a, wGlVector3 const& b, double eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// ------------------------------------------------------------ axes

struct AxisCase {
  const char* name;
  const char* Pn;
  // The expected return value of set_axis_mn().
  bool aligned;
  // End points of the axes, not directions: with P = (1,1,1) and length 1.6, an N along -x ends at
  // (1 - 1.6, 1, 1) = (-0.6, 1, 1).
  wGlVector3 N, M;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(AxisCase const& c, std::ostream* os) { *os << c.name; }

class PlaneNaviAxes : public testing::TestWithParam<AxisCase> {};

// Box 2 x 4 x 10 gives the axis length 1.6; P = (1, 1, 1).
TEST_P(PlaneNaviAxes, AxisAlignedNormalsGetAxisAlignedAxes) {
  AxisCase const& c = GetParam();
  Navi t(std::string("{ data = { Bmin = {0,0,0}, Bmax = {2,4,10}, P = {1,1,1}, Pn = ") + c.Pn +
         " } }");
  EXPECT_DOUBLE_EQ(t.n->axis_len, 1.6);
  EXPECT_EQ(t.n->set_axis_mn(), c.aligned);
  expect_near(t.n->mn_N, c.N, 1e-15, "N");
  expect_near(t.n->mn_M, c.M, 1e-15, "M");
  // For a normal that is not aligned only the cached axes are checked; the table is left out of
  // the expectation.
  if (c.aligned) {
    expect_near(t.vec("v.plane.gui.mn_N"), c.N, 1e-15, "written N");
    expect_near(t.vec("v.plane.gui.mn_M"), c.M, 1e-15, "written M");
  }
}

// The axes follow the sign of the normal's component: 1 + 1.6 = 2.6 for a positive one, 1 - 1.6 =
// -0.6 for a negative one. A normal of length 5 counts like one of length 1, while 0.00001 off the
// axis is already too much and leaves N and M one unit from P.
INSTANTIATE_TEST_SUITE_P(
    Normals, PlaneNaviAxes,
    testing::Values(
        AxisCase{"minus_z", "{0,0,-1}", true, {-0.6, 1, 1}, {1, -0.6, 1}},
        AxisCase{"long_plus_z", "{0,0,5}", true, {2.6, 1, 1}, {1, 2.6, 1}},
        AxisCase{"plus_y", "{0,1,0}", true, {2.6, 1, 1}, {1, 1, 2.6}},
        AxisCase{"minus_x", "{-1,0,0}", true, {1, 1, -0.6}, {1, -0.6, 1}},
        AxisCase{"slightly_off", "{0.00001,0,1}", false, {2, 1, 1}, {1, 2, 1}}),
    [](testing::TestParamInfo<AxisCase> const& i) { return std::string(i.param.name); });

TEST(PlaneNavi, FlatBoxHasNoAxisAndSaysSo) {
  // Constructed before the navigator, so that anything reported during construction is caught too.
  // Each message ends in "|" in the collected string.
  ReportCatcher reports({"wGlPlaneNavi"});
  Navi t("{ data = { Bmin = {0,0,0}, Bmax = {1,1,0}, P = {0,0,0}, Pn = {0,0,1} } }");
  EXPECT_FALSE(t.n->have_axis);
  EXPECT_EQ(reports.messages, "") << "reset does not align axes without an axis length";
  t.n->set_axis_mn();
  EXPECT_EQ(reports.messages, "no valid axis size (rwo)|");
}

// ------------------------------------------------------------ undoing moves

struct UndoCase {
  const char* name;
  void (*forward)(wGlPlaneNavi&);
  // Must undo forward's steps in reverse order, because turns about different axes do not commute.
  void (*back)(wGlPlaneNavi&);
};

void PrintTo(UndoCase const& c, std::ostream* os) { *os << c.name; }

class PlaneNaviUndo : public testing::TestWithParam<UndoCase> {};

// A move and its opposite give back the plane, the axes and the view, on
// an oblique plane and on the axis-aligned plane of the 2 x 4 x 10 box.
TEST_P(PlaneNaviUndo, OppositeMoveRestoresEverything) {
  for (const char* plane : {unit_tilted, box_2_4_10}) {
    SCOPED_TRACE(plane);
    Navi t(plane);
    // Without the first frame the tilts and spins would be ignored, and the comparison below would
    // hold with nothing moved.
    t.started();
    wGlPlaneNavi& n = *t.n;
    wGlVector3 Pn = t.vec("v.plane.data.Pn"), N = n.mn_N, M = n.mn_M;
    double sn = t.num("v.plane.data.sn");
    wGlMatrix4 V = n.nav_matrix;
    GetParam().forward(n);
    GetParam().back(n);
    wGlVector3 Pn_after = t.vec("v.plane.data.Pn");
    // Only the direction is compared, since the stored normal need not have unit length;
    // unit_tilted's has sqrt(0.94).
    expect_near(Pn_after * (1 / Pn_after.norm()), Pn * (1 / Pn.norm()), 1e-12, "Pn");
    EXPECT_NEAR(t.num("v.plane.data.sn"), sn, 1e-12);
    expect_near(t.vec("v.plane.gui.mn_N"), N, 1e-12, "mn_N");
    expect_near(t.vec("v.plane.gui.mn_M"), M, 1e-12, "mn_M");
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(n.nav_matrix.el[k], V.el[k], 1e-12) << "V " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PlaneNaviUndo,
    testing::Values(
        UndoCase{"tilt_about_m", [](wGlPlaneNavi& n) { n.do_nav_m(0.7); },
                 [](wGlPlaneNavi& n) { n.do_nav_m(-0.7); }},
        UndoCase{"tilt_about_n", [](wGlPlaneNavi& n) { n.do_nav_n(-1.3); },
                 [](wGlPlaneNavi& n) { n.do_nav_n(1.3); }},
        UndoCase{"drag_both_axes", [](wGlPlaneNavi& n) { n.on_nav_mn(0.2, 0); n.on_nav_mn(0, 0.1); },
                 [](wGlPlaneNavi& n) { n.on_nav_mn(0, -0.1); n.on_nav_mn(-0.2, 0); }},
        UndoCase{"spin", [](wGlPlaneNavi& n) { n.on_rot(0.4, 9); },
                 [](wGlPlaneNavi& n) { n.on_rot(-0.4, 9); }},
        UndoCase{"mirror_twice", [](wGlPlaneNavi& n) { n.do_mirror_normal(); },
                 [](wGlPlaneNavi& n) { n.do_mirror_normal(); }}),
    [](testing::TestParamInfo<UndoCase> const& i) { return std::string(i.param.name); });

// Every tilt turns the view back, so that the plane keeps facing the
// viewer: V carries the new normal onto the normal of the first frame.
TEST(PlaneNavi, ViewMatrixKeepsThePlaneFaceOn) {
  Navi t(unit_tilted);
  t.started();
  // Taken after the first frame and before any move: this is the direction the view matrix has to
  // keep leading back to.
  wGlVector3 n0 = t.n->Pn_unit;
  t.n->do_nav_m(0.3);
  t.n->do_nav_n(-0.8);
  t.n->on_rot(0.25, 0);
  // A normal written from outside must turn the view just as the navigator's own tilts do, so it
  // goes through the signalling write.
  t.set("v.plane.data.Pn", wGlVector3(1, 2, 3));
  wGlVector3 now = t.n->Pn_unit;
  expect_near(now, wGlVector3(1, 2, 3) * (1 / std::sqrt(14.0)), 1e-12, "follows Pn");
  expect_near(t.n->nav_matrix.mult(now), n0, 1e-12, "V n");
}

TEST(PlaneNavi, MirrorBeforeTheFirstFrameNegatesTheSettingsOnly) {
  Navi t(unit_tilted);
  // Negating both Pn and sn describes the same plane, as n * x = s and -n * x = -s have the same
  // solutions. A change of sign loses no bits, hence the exact comparisons.
  t.n->do_mirror_normal();
  expect_near(t.vec("v.plane.data.Pn"), wGlVector3(-0.3, 0.2, -0.9), 0, "Pn");
  EXPECT_EQ(t.num("v.plane.data.sn"), -0.5 / std::sqrt(0.94));
  expect_near(t.n->P, wGlVector3(0.5, 0.5, 0.5), 0, "cached P kept");
}

// ------------------------------------------------------------ first frame

TEST(PlaneNavi, BeforeTheFirstFrameOnlyShiftingActs) {
  Navi t(unit_tilted);
  wGlVector3 N = t.n->mn_N, M = t.n->mn_M;
  t.n->on_rot(0.5, 0);
  t.n->on_nav(0, 0.5);
  t.n->on_nav_mn(0.5, 0.5);
  t.n->on_mov(0.1, 0.1);
  // If this were followed, sn would become n * (0,0,0) = 0; the check of sn below shows that it is
  // not.
  t.set("v.plane.data.P", wGlVector3(0, 0, 0));
  expect_near(t.n->mn_N, N, 0, "N");
  expect_near(t.n->mn_M, M, 0, "M");
  expect_near(t.vec("v.plane.data.Pn"), wGlVector3(0.3, -0.2, 0.9), 0, "Pn");
  double sn = t.num("v.plane.data.sn");
  EXPECT_DOUBLE_EQ(sn, 0.5 / std::sqrt(0.94));
  t.n->on_scale(0, 0.1);
  EXPECT_DOUBLE_EQ(t.num("v.plane.data.sn"), sn - 0.05) << "sn - dy * 1 / 2";
}

// ------------------------------------------------------------ following

TEST(PlaneNavi, FollowsAPointOffThePlane) {
  Navi t(box_2_4_10);
  t.started();
  wGlVector3 N = t.n->mn_N, M = t.n->mn_M;
  t.set("v.plane.data.P", wGlVector3(1, 1, 3));
  EXPECT_DOUBLE_EQ(t.num("v.plane.data.sn"), -3) << "n = (0,0,-1) through z = 3";
  expect_near(t.n->mn_N, N + wGlVector3(0, 0, 2), 1e-15, "N moved with P");
  expect_near(t.n->mn_M, M + wGlVector3(0, 0, 2), 1e-15, "M moved with P");
}

TEST(PlaneNavi, FollowsANewOffsetAlongTheNormal) {
  Navi t(box_2_4_10);
  t.started();
  // The offset goes from -1 to -4, so P moves by -3 * (0,0,-1) = (0,0,3), from z = 1 to z = 4, and
  // the axis end points move with it.
  t.set("v.plane.data.sn", -4.0);
  expect_near(t.vec("v.plane.data.P"), wGlVector3(1, 1, 4), 1e-15, "P");
  expect_near(t.vec("v.plane.gui.mn_M"), wGlVector3(1, -0.6, 4), 1e-15, "mn_M");
}

TEST(PlaneNavi, ShiftingMovesThePointAlongWithTheOffset) {
  Navi t(unit_tilted);
  t.started();
  // A copy from before the shift. With dy = -0.2 and the scales 1 and 2 the offset grows by 0.1,
  // and P must move by 0.1 along the unit normal.
  wGlVector3 P = t.n->P;
  t.n->on_scale(0, -0.2);
  EXPECT_NEAR(t.num("v.plane.data.sn"), 0.5 / std::sqrt(0.94) + 0.1, 1e-15);
  expect_near(t.vec("v.plane.data.P"), P + t.n->Pn_unit * 0.1, 1e-15, "P");
}

TEST(PlaneNavi, MovesThePointWithinThePlaneThroughTheCapturedView) {
  Navi t("{ data = { Bmin = {0,0,0}, Bmax = {1,1,1}, P = {0.5,0.5,0.5}, Pn = {0,0,1}, sn = 0.5 },"
         "  gui = { rw = 100, rwx = 200, rwy = 200 } }");
  t.n->on_mov(0.1, 0);
  expect_near(t.vec("v.plane.data.P"), wGlVector3(0.5, 0.5, 0.5), 0, "no capture yet");
  wGlMatrix4 I;
  I.diag(1);
  double viewport[4] = {0, 0, 200, 200};
  // Stands in for the capture a GL frame would make. Identity matrices map -1..1 onto the 200
  // pixels, so one pixel is 0.01 units.
  t.n->nav_transform.set(I, I, viewport, 0, 1);
  t.started();
  // A negative second argument moves the point up: 0.05 * 200 = 10 pixels, or 0.1 units, takes y
  // from 0.5 to 0.6.
  t.n->on_mov(0.1, -0.05);
  // 20 and 10 pixels of a 200-pixel view two units wide.
  expect_near(t.vec("v.plane.data.P"), wGlVector3(0.7, 0.6, 0.5), 1e-12, "P");
  expect_near(t.vec("v.plane.gui.mn_M"), wGlVector3(1.7, 0.6, 0.5), 1e-12, "M");
  expect_near(t.vec("v.plane.gui.mn_N"), wGlVector3(0.7, 1.6, 0.5), 1e-12, "N");
  // A move within the plane leaves n * P as it was, so the offset must stay exactly the same.
  EXPECT_EQ(t.num("v.plane.data.sn"), 0.5);
}

// ------------------------------------------------------------ refused numbers

// Nothing the navigator writes may be NaN or infinite: a saved view state
// would not read back.
void expect_keys_finite(Navi& t) {
  for (const char* v : {"v.plane.data.P", "v.plane.gui.mn_M", "v.plane.gui.mn_N"}) {
    // An axis key that was never written is fine; reading it would leave the NaN of vec() and fail
    // the check. Pn is not in the list because some cases put NaN or infinity there themselves.
    if (t.L[v].is_nil())
      continue;
    wGlVector3 x = t.vec(v);
    EXPECT_TRUE(std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.z)) << v;
  }
  EXPECT_TRUE(std::isfinite(t.num("v.plane.data.sn")));
}

// Writes that leave a usable normal, then the one that spoils it.
struct RefusedCase {
  const char* name;
  void (*prepare)(Navi&);
  void (*spoil)(Navi&);
};

void PrintTo(RefusedCase const& c, std::ostream* os) { *os << c.name; }

class PlaneNaviRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(PlaneNaviRefuses, NormalWithoutDirectionIsSkipped) {
  Navi t(unit_tilted);
  t.started();
  GetParam().prepare(t);
  // Taken after prepare, which may itself change the normal: with x and y typed as zero, Pn is
  // (0,0,0.9) and the unit normal to be kept is (0,0,1).
  wGlVector3 n = t.n->Pn_unit;
  GetParam().spoil(t);
  // Opposite tilts cancel, so the kept normal is expected again afterwards; the write of sn then
  // makes the navigator follow an offset while Pn is unusable.
  t.n->do_nav_m(0.2);
  t.n->do_nav_m(-0.2);
  t.set("v.plane.data.sn", 0.4);
  expect_near(t.n->Pn_unit, n, 1e-12, "the normal is kept");
  expect_keys_finite(t);
}

INSTANTIATE_TEST_SUITE_P(
    Normals, PlaneNaviRefuses,
    testing::Values(RefusedCase{"zeros_typed_one_by_one",
                                [](Navi& t) {
                                  t.set("v.plane.data.Pn.1", "0");
                                  t.set("v.plane.data.Pn.2", "0");
                                },
                                [](Navi& t) { t.set("v.plane.data.Pn.3", "0"); }},
                    RefusedCase{"zero_table", [](Navi&) {},
                                [](Navi& t) { t.set("v.plane.data.Pn", wGlVector3(0, 0, 0)); }},
                    RefusedCase{"infinite", [](Navi&) {},
                                [](Navi& t) { t.set("v.plane.data.Pn", wGlVector3(INFINITY, 0, 1)); }},
                    RefusedCase{"not_a_number", [](Navi&) {},
                                [](Navi& t) { t.set("v.plane.data.Pn", wGlVector3(NAN, 0, 1)); }}),
    [](testing::TestParamInfo<RefusedCase> const& i) { return std::string(i.param.name); });

// A normal a rounding away from the cached one: the angle's cosine may come
// out a hair above 1.
TEST(PlaneNavi, NearlyParallelNormalTurnsByNoNaN) {
  Navi t(unit_tilted);
  t.started();
  wGlVector3 n = t.n->Pn_unit;
  // Even if fifty arccosine errors of about 1.5e-8 added up, they would come to 7.5e-7, still
  // below the 1e-6 allowed.
  for (int i = 0; i < 50; ++i) {
    wGlVector3 v = n * (1 + i * 1e-16);
    // Moves x by one representable step, so that v is never exactly a multiple of n. A cosine
    // above 1 would make the arccosine NaN.
    v.x = std::nextafter(v.x, 1.0);
    t.L["v.plane.data.Pn"] = Ptr<LuaType>(new LuaGlVector3(v));
  }
  // The arccosine of a cosine next to 1 is only good to 1e-8.
  expect_near(t.n->Pn_unit, n, 1e-6, "n");
  expect_keys_finite(t);
  for (double e : t.n->nav_matrix.el) EXPECT_TRUE(std::isfinite(e));
}

TEST(PlaneNavi, ShiftingWithoutAViewScaleChangesNothing) {
  Navi t(unit_tilted);
  t.started();
  // A chunk's assignment sends no signal, so on_scale has to read the key when it is called. With
  // the former value 2 the offset would change by -0.15; dividing by 0 would make it infinite.
  t.run("v.plane.gui.scale_sense_glwin = 0");
  double sn = t.num("v.plane.data.sn");
  t.n->on_scale(0, 0.3);
  EXPECT_EQ(t.num("v.plane.data.sn"), sn);
  expect_keys_finite(t);
}

TEST(PlaneNavi, ShiftingWithoutItsKeysIsReported) {
  ReportCatcher reports({"wGlPlaneNavi"});
  // There is no gui table, so the scale keys are absent. No first frame is needed, since shifting
  // acts before it.
  Navi t("{ data = { Bmin = {0,0,0}, Bmax = {1,1,1}, P = {0,0,0}, Pn = {0,0,1}, sn = 0 } }");
  t.n->on_scale(0, 0.3);
  EXPECT_EQ(reports.messages, "data error during on_scale()|");
  EXPECT_EQ(t.num("v.plane.data.sn"), 0);
}

}  // namespace
