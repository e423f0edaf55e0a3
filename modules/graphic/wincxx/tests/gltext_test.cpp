// Text block placement with given font metrics, the placement rule around a
// point, the palette, and the refusal of an invalid side.
#include "report_helpers.h"
#include "skorvat/glhls.h"
#include "wincxx/wglcolor.h"
#include "wincxx/wglprint.h"
#include "wincxx/wgltext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A font whose lines are 10 high with descent 2, 10 pixels per character.
struct FixedMetrics : wGlTextMetrics {
  double height() const override { return 10; }
  double descent() const override { return 2; }
  double width(std::string const& l) const override { return 10.0 * l.size(); }
};

struct PosCase {
  const char* name;
  double angle;
  double x, y;  // expected corner for rect (10, 20, 40, 10) at R = 5
};

void PrintTo(PosCase const& c, std::ostream* os) { *os << c.name; }

class GlRectPos : public ::testing::TestWithParam<PosCase> {};

TEST_P(GlRectPos, SlidesAroundThePoint) {
  PosCase const& c = GetParam();
  wRectT<double> r = wGlRectHorizontalPos(wRectT<double>{10, 20, 40, 10}, 5, c.angle);
  EXPECT_NEAR(r.x, c.x, 1e-6);
  EXPECT_NEAR(r.y, c.y, 1e-6);
  EXPECT_EQ(r.w, 40);
  EXPECT_EQ(r.h, 10);
}

const double s45 = 5 * std::sqrt(0.5);
INSTANTIATE_TEST_SUITE_P(
    Cases, GlRectPos,
    ::testing::Values(PosCase{"zero_unshifted", 0, 15, 20}, PosCase{"at_45", 45, 10 + s45, 20 + s45},
                      PosCase{"above", 90, -10, 25}, PosCase{"left", 180, -35, 15},
                      PosCase{"below", 270, -10, 5}, PosCase{"minus_90", -90, -10, 5},
                      PosCase{"right", 360, 15, 15}, PosCase{"twice_round", 720, 15, 15},
                      PosCase{"at_135", 135, 10 - s45 - 40, 20 + s45},
                      PosCase{"at_300", 300, 10 + 2.5 - 20 + 40 / 3.0, 20 - 5 * std::sin(0.0174532925 * 60) - 10}));

TEST(GlText, OneLineBesideAPoint) {
  FixedMetrics m;
  wGlText t;
  t.metrics = &m;
  wRectT<double> r;
  // Right: starts R = d + f d + w_R to the right, centred vertically.
  t.gl_win_text_rect({"ab"}, wGlVector3(100, 50, 0), 3, 0.5, wGlTextSideAngle(1), r);
  double R = 2 + 0.5 * 2 + 3;
  EXPECT_NEAR(r.x, 100 + R, 1e-6);
  EXPECT_NEAR(r.y + r.h / 2, 50, 1e-6);
  EXPECT_EQ(r.w, 18);
  EXPECT_EQ(r.h, 6);
  // Above: centred horizontally, R above.
  t.gl_win_text_rect({"ab"}, wGlVector3(100, 50, 0), 3, 0.5, wGlTextSideAngle(0), r);
  EXPECT_NEAR(r.x + r.w / 2, 100, 1e-6);
  EXPECT_NEAR(r.y, 50 + R, 1e-6);
  // Three lines: the widest sets the width, the count the height.
  t.gl_win_text_rect({"a", "abcd", "ab"}, wGlVector3(0, 0, 0), 0, 0, 0, r);
  EXPECT_EQ(r.w, 38);
  EXPECT_EQ(r.h, 26);
}

TEST(GlTextDeathTest, AnInvalidSideIsFatal) {
  wGlText t;
  wGlTransform tr;
  EXPECT_EXIT(
      {
        Ptr<ErrorPublisherFile> p(new ErrorPublisherFile);
        p->to_stderr = true;
        error_publisher = Ptr<ErrorPublisher>(p.get(), PtrCounted);
        t.gl_draw_win({"x"}, tr, wGlVector3(0, 0, 0), 0, 0, 4);
      },
      ::testing::ExitedWithCode(1),
      "invalid range of param 6 \\(0<=lorient and lorient<=3\\)(.|\n)*"
      "wGlText::gl_draw_win\\(tlns,F0,W_point,w_R,descent_factor,lorient\\)");
}

TEST(GlFont, LuaPairNeedsNameAndSize) {
  LuaState L;
  L.luaopen();
  L.Do("no_size = {'helvetica'} no_name = {nil, 12} not_a_font = {'no such font', 12}");
  EXPECT_FALSE(wGlFont(L["no_size"]));
  EXPECT_FALSE(wGlFont(L["no_name"]));
  EXPECT_FALSE(wGlFont(L["not_a_font"]));
  EXPECT_FALSE(wGlFont(L["missing"]));
}

TEST(GlColor, PaletteEntries) {
  wGlColor c(6);
  EXPECT_EQ(c.color(0)[0], 0);
  EXPECT_EQ(c.color(0)[2], 0);
  // Entry 1 has hue 0: red at lightness 0.45, saturation 0.75.
  float hls[3] = {0, 0.45f, 0.75f}, rgb[3];
  glhlsConvertToRGB(hls, rgb);
  EXPECT_EQ(c.color(1)[0], double(rgb[0]));
  // Entries repeat with the count.
  EXPECT_EQ(c.color(7)[1], c.color(1)[1]);
  EXPECT_NE(c.color(2)[1], c.color(1)[1]);
  c.color(300, 1, 1, 1);
  EXPECT_EQ(c.color(255)[0], wGlColor(6).color(255)[0]);
  c.color(5, 0.1, 0.2, 0.3);
  EXPECT_EQ(c.color(5)[2], 0.3);
  wGlColor none(0);  // built as for one colour
  EXPECT_EQ(none.color(2)[0], none.color(1)[0]);
}

}  // namespace
