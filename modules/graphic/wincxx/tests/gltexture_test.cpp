// Texture placement without a display: the keys a settings table receives,
// the aspect lock, the three alignment planes and corners given directly,
// and which changes re-run which reading.
#include <gtest/gtest.h>

#include "lua_helpers.h"
#include "report_helpers.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wgltexture.h"

namespace {

Ptr<wImg> image_of(int w, int h) {
  return Ptr<wImg>(new wImg(wImgType("RGB", 1, 3), w, h, false, nullptr, false));
}

struct Bound {
  LuaState L = opened();
  wGlTexture tex;
  Counter changed;
  Slot<Counter> sl_changed{&changed, &Counter::hit};
  explicit Bound(const char* table, Ptr<wImg> img = image_of(200, 100)) : tex(img) {
    L.Do(std::string("t = ") + table);
    tex.sig_changed.connect(sl_changed);
    tex.set_obj(R(L, "t"));
  }
  std::string corners() {
    return lua_source(L, "{t.p1, t.p2, t.p3, t.p4}");
  }
};

const char* const half_high =
    "{1={1=0,2=0,3=0},2={1=1,2=0,3=0},3={1=1,2=0.5,3=0},4={1=0,2=0.5,3=0}}";

TEST(wGlTexture, EmptyTableReceivesDefaultsAndTheImageRatio) {
  Bound b("{}");
  EXPECT_EQ(lua_source(b.L, "t"),
            "{h=0.5,img_align=0,p={1=0,2=0,3=0},p1={1=0,2=0,3=0},p2={1=1,2=0,3=0},"
            "p3={1=1,2=0.5,3=0},p4={1=0,2=0.5,3=0},ratio_fix=true,w=1}");
  EXPECT_EQ(b.tex.p3.y, 0.5);
  EXPECT_EQ(b.changed.n, 2);  // the corners read, then placed
  EXPECT_FALSE(b.tex.created);
}

TEST(wGlTexture, AspectLockFollowsTheChangedSide) {
  Bound b("{}");
  Counter w_heard;
  Slot<Counter> sl_w(&w_heard, &Counter::hit);
  LuaObj(b.L["t"], "w").force_changed_signal()->connect(sl_w);
  b.L["t"]["h"] = N(3);
  EXPECT_EQ(lua_text(b.L, "t.w"), "6");
  EXPECT_EQ(b.corners(), "{1={1=0,2=0,3=0},2={1=6,2=0,3=0},3={1=6,2=3,3=0},4={1=0,2=3,3=0}}");
  EXPECT_EQ(w_heard.n, 1) << "the write-back of w reaches other listeners";
  // Both sides changed before the texture reacts: the width wins.
  {
    Ptr<int> token = b.tex.sl_img_align.block();
    b.L["t"]["w"] = N(4);
    b.L["t"]["h"] = N(7);
  }
  b.tex.on_img_align();
  EXPECT_EQ(lua_text(b.L, "t.h"), "2");
  // Without the lock the sides are taken as they are.
  b.L["t"]["ratio_fix"] = B(false);
  b.L["t"]["h"] = N(5);
  EXPECT_EQ(lua_text(b.L, "t.w"), "4");
  EXPECT_EQ(b.tex.p3.y, 5);
}

struct AlignCase {
  const char* name;
  const char* table;
  const char* corners;  // {p1, p2, p3, p4} afterwards
};

void PrintTo(AlignCase const& c, std::ostream* os) { *os << c.name; }

class wGlTextureAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(wGlTextureAlign, CornersOfEachPlane) {
  AlignCase const& c = GetParam();
  Bound b(c.table);
  EXPECT_EQ(b.corners(), c.corners);
  char member[64];
  std::snprintf(member, sizeof member, "%g %g %g", b.tex.p4.x, b.tex.p4.y, b.tex.p4.z);
  EXPECT_EQ(lua_source(b.L, "t.p4[1] .. ' ' .. t.p4[2] .. ' ' .. t.p4[3]"), "\"" + std::string(member) + "\"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, wGlTextureAlign,
    ::testing::Values(
        AlignCase{"xy", "{img_align=0, ratio_fix=false, p={1,2,3}, w=2, h=4}",
                  "{1={1=1,2=2,3=3},2={1=3,2=2,3=3},3={1=3,2=6,3=3},4={1=1,2=6,3=3}}"},
        AlignCase{"xz", "{img_align=1, ratio_fix=false, p={1,2,3}, w=2, h=4}",
                  "{1={1=1,2=2,3=3},2={1=3,2=2,3=3},3={1=3,2=2,3=7},4={1=1,2=2,3=7}}"},
        AlignCase{"yz", "{img_align=2, ratio_fix=false, p={1,2,3}, w=2, h=4}",
                  "{1={1=1,2=2,3=3},2={1=1,2=4,3=3},3={1=1,2=4,3=7},4={1=1,2=2,3=7}}"},
        AlignCase{"given_corners_kept", "{img_align=5, p1={0,0,1}, p2={2,0,1}, p3={2,2,1}, p4={0,2,1}}",
                  "{1={1=0,2=0,3=1},2={1=2,2=0,3=1},3={1=2,2=2,3=1},4={1=0,2=2,3=1}}"},
        // A malformed corner is written back from the current one.
        AlignCase{"malformed_corner_repaired", "{img_align=5, p1={0,0,1}, p2={2}, p3='x'}",
                  "{1={1=0,2=0,3=1},2={1=1,2=0,3=0},3={1=1,2=1,3=0},4={1=0,2=1,3=0}}"},
        AlignCase{"wrong_kinds_repaired", "{img_align='a', ratio_fix=1, w={}, p=7}", half_high}));

TEST(wGlTexture, KeyChangesRerunTheirReading) {
  Bound b("{img_align=5}");
  int before = b.changed.n;
  b.L["t"]["p2"] = Ptr<LuaType>(new LuaGlVector3(wGlVector3(9, 8, 7)));
  EXPECT_EQ(b.tex.p2.x, 9);
  EXPECT_EQ(b.changed.n, before + 1);
  // An element of the origin re-places the corners once aligned.
  b.L["t"]["img_align"] = N(0);
  b.L["t"]["p"][2] = N(10);
  EXPECT_EQ(b.corners(), "{1={1=0,2=10,3=0},2={1=1,2=10,3=0},3={1=1,2=10.5,3=0},4={1=0,2=10.5,3=0}}");
  // Binding another table drops the old connections.
  b.L.Do("u = {}");
  b.tex.set_obj(R(b.L, "u"));
  int n = b.changed.n;
  b.L["t"]["w"] = N(3);
  EXPECT_EQ(b.changed.n, n);
  // The new table's width equals the last one, so its height sets the width.
  EXPECT_EQ(lua_text(b.L, "u.w"), "2");
}

// No image, or an image without height, has no ratio: the sides stay as the
// table gives them instead of becoming infinite.
TEST(wGlTexture, AspectLockWithoutAUsableImage) {
  Bound none("{w=2, h=3}", Ptr<wImg>());
  EXPECT_EQ(lua_text(none.L, "t.h"), "3");
  Bound flat("{w=2, h=3}", image_of(4, 0));
  EXPECT_EQ(lua_text(flat.L, "t.h"), "3");
  EXPECT_EQ(flat.tex.p3.y, 3);
}

}  // namespace
