// The dump format registry and the file names of dump pictures, without a
// display: windows here have a scene but no widget.
#include <gtest/gtest.h>

#include <string>

#include "vxtest/tempdir.h"
#include "wincxx/wgldump.h"

namespace {

// Checks the format registry through its Lua tables, whose rows count from 1, then the taking
// apart and building of picture names, and last a wGlDumpUI tied to a Lua table. That table is the
// control path: assigning dump_name creates or drops the writer ui.wgld at once, and assigning
// record connects the writer to the window's sig_gl_dump. No frame is drawn; the writers are asked
// just for names and state.
std::string row(LuaObj const& t, int i) {
  std::string s;
  LuaObjGet(s, LuaObj(t, i));
  return s;
}

TEST(GlDumpRegistry, FourFormatsOnceInRowOrder) {
  // Registering again must not add rows, which the nil in row 5 confirms.
  for (int k = 0; k < 3; ++k) init_wincxx_dump();
  LuaObj names = wGlDumpNames();
  EXPECT_EQ(row(names, 1), "PNG-Compressed");
  EXPECT_EQ(row(names, 2), "EPS-Vector");
  EXPECT_EQ(row(names, 3), "PPM-Raw");
  EXPECT_EQ(row(names, 4), "MPEG-Video");
  EXPECT_TRUE(LuaObj(names, 5).is_nil());
  LuaObj pairs = wGlDumpNamesFileExts();
  LuaObj second(pairs, 2);
  EXPECT_EQ(row(second, 1), "EPS-Vector");
  EXPECT_EQ(row(second, 2), "eps");
  EXPECT_EQ(row(wGlDumpFileExts(), 4), "mpeg");
}

// Two kinds of name are in use: wGlDump takes the class name, while the other look-ups here take
// the format name. The wrong kind gives an empty string, false or an empty pointer.
TEST(GlDumpRegistry, LookupsByFormatNameOnly) {
  EXPECT_EQ(wGlDumpExt("MPEG-Video"), "mpeg");
  EXPECT_TRUE(wGlDumpVideo("MPEG-Video"));
  EXPECT_FALSE(wGlDumpVideo("PPM-Raw"));
  EXPECT_EQ(wGlDumpExt("wGlDumpPNG"), "");
  EXPECT_FALSE(wGlDumpVideo("nothing"));
  EXPECT_TRUE(dynamic_cast<wGlDumpEPS*>(wGlDump("wGlDumpEPS").p));
  EXPECT_FALSE(wGlDump("EPS-Vector"));
  EXPECT_TRUE(dynamic_cast<wGlDumpEPS*>(wGlDumpName("EPS-Vector").p));
  EXPECT_FALSE(wGlDumpName("GIF"));
}

struct BaseCase {
  const char* fname;
  const char* ext;
  const char* base;
};

void PrintTo(BaseCase const& c, std::ostream* os) { *os << c.fname; }

class GlDumpBasename : public testing::TestWithParam<BaseCase> {};

TEST_P(GlDumpBasename, TakesTheNumbersOff) {
  EXPECT_EQ(wincxx_extract_basename(GetParam().fname, GetParam().ext), GetParam().base);
}

// The frame number goes only with exactly five digits: -00007 is cut, -0007 stays. With another
// dash in the name, _mv03 stays too, so my-pic_mv03.png loses just its extension. In
// a.png-00001.png the extension is removed on both sides of the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlDumpBasename,
    testing::Values(BaseCase{"pic-00007.png", "png", "pic"},
                    BaseCase{"pic-00007_mv03.png", "png", "pic"},
                    BaseCase{"pic_mv03.png", "png", "pic"},
                    BaseCase{"my-pic_mv03.png", "png", "my-pic_mv03"},
                    BaseCase{"pic-0007.png", "png", "pic-0007"},
                    BaseCase{"pic-0000x.png", "png", "pic-0000x"},
                    BaseCase{"movie", "mpeg", "movie"},
                    BaseCase{"a.png-00001.png", "png", "a"},
                    BaseCase{"/d/x_mv", "png", "/d/x_mv"}));

struct NameCase {
  int views;
  int frame, view;
  bool single;
  const char* name;
  bool first;
};

void PrintTo(NameCase const& c, std::ostream* os) { *os << c.name; }

class GlDumpFileName : public testing::TestWithParam<NameCase> {};

TEST_P(GlDumpFileName, FrameAndViewNumbers) {
  NameCase const& c = GetParam();
  wGlWindow w;
  // The cast is unchecked and relies on a new window starting with a wGlOrthogonal scene.
  static_cast<wGlOrthogonal*>(w.scene.p)->view_n = c.views;
  Ptr<wGlDumpBase> d = wGlDump("wGlDumpPPM");
  d->init_dump(&w, "a.ppm", "ppm", c.single);
  EXPECT_EQ(d->get_fname(c.frame, c.view, c.single), c.name);
  EXPECT_EQ(d->first_fname(c.frame, c.view, c.single), c.first);
}

// Frame numbers have at least five digits and grow past that, as 123456 shows. Single mode leaves
// the number out and counts as a start even at frame 7. The view suffix needs both views in the
// scene and a view above 0, and view 3 is not a first file even in single mode.
INSTANTIATE_TEST_SUITE_P(Cases, GlDumpFileName,
                         testing::Values(NameCase{0, 1, 0, false, "a-00001.ppm", true},
                                         NameCase{3, 1, 0, false, "a-00001.ppm", true},
                                         NameCase{3, 12, 3, false, "a-00012_mv03.ppm", false},
                                         NameCase{3, 1, 1, false, "a-00001_mv01.ppm", true},
                                         NameCase{3, 12, 3, true, "a_mv03.ppm", false},
                                         NameCase{0, 123456, 2, false, "a-123456.ppm", false},
                                         NameCase{0, 7, 2, true, "a.ppm", true}));

TEST(GlDumpUIHeadless, FirstFileExistsOnlyAtTheStartOfADump) {
  vxtest::TempDir dir("gldump");
  LuaState L;
  L.luaopen();
  L.Do("s = {}");
  wGlWindow w;
  wGlDumpUI ui(&w, L["s"]);
  // A marker value: the name must be overwritten only when the answer is true.
  std::string name = "untouched";
  // No format chosen: no writer, nothing to overwrite.
  EXPECT_FALSE(ui.first_fname_exist(name, true));
  EXPECT_EQ(name, "untouched");
  std::string pic = dir.write("pic.ppm", "x");
  L["s"]["fname"] = Ptr<LuaType>(new LuaString(pic));
  L["s"]["dump_name"] = Ptr<LuaType>(new LuaString("PPM-Raw"));
  EXPECT_TRUE(ui.first_fname_exist(name, true));
  EXPECT_EQ(name, pic);
  // A sequence past its first frame starts nothing.
  ui.wgld->single = false;
  // The frame counts only because single was switched off just before.
  ui.wgld->frame = 2;
  name = "untouched";
  EXPECT_FALSE(ui.first_fname_exist(name, false));
  EXPECT_EQ(name, "untouched");
  // Clearing the format drops the writer instead of keeping one without an
  // extension.
  L["s"]["dump_name"] = Ptr<LuaType>(new LuaString(""));
  EXPECT_FALSE(ui.wgld);
  EXPECT_FALSE(ui.first_fname_exist(name, true));
}

TEST(GlDumpUIHeadless, ChoosingAFormatStartsInSingleMode) {
  LuaState L;
  L.luaopen();
  L.Do("s = {record = 2, fname = 'x'}");
  wGlWindow w;
  wGlDumpUI ui(&w, L["s"]);
  L["s"]["dump_name"] = Ptr<LuaType>(new LuaString("PPM-Raw"));
  // Both start at values other than the expected ones, so a field that was not read cannot pass.
  int record = -1;
  bool video = true;
  LuaObjGet(record, L["s"]["record"]);
  LuaObjGet(video, L["s"]["video"]);
  EXPECT_EQ(record, 0);
  EXPECT_FALSE(video) << L["s"]["video"].type();
  ASSERT_TRUE(ui.wgld);
  // Choosing a format alone does not connect the writer; setting record to 1 below does.
  EXPECT_FALSE(w.sig_gl_dump.find(ui.wgld->sl_dump));
  L["s"]["record"] = Ptr<LuaType>(new LuaNumber(1));
  EXPECT_TRUE(w.sig_gl_dump.find(ui.wgld->sl_dump));
  L["s"]["dump_name"] = Ptr<LuaType>(new LuaString("GIF"));
  EXPECT_FALSE(ui.wgld);
  // Dropping the writer for an unknown format must also end its connection, or the window would
  // signal a deleted object.
  EXPECT_FALSE(w.sig_gl_dump.isconnected());
}

}  // namespace
