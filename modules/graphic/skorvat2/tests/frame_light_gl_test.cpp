// The bounding frame and the lights in a shown GL window: the texts an EPS
// dump keeps for boxes of different sizes and switches, the edges on
// screen, and the GL lighting state the light hook leaves.
#include "skorvat2/tests/view_objects_harness.h"

#include "skorvat2/tests/lua_table.h"
#include "skorvat2/tests/shown_viewer.h"
#include "vxtest/tempdir.h"
#include "wincxx/wgldump.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each test builds a ViewObjects harness from the text of a Lua table and checks what the frame or
// the lights make of it. The frame cases dump one frame as EPS and search the file for label
// texts, while the edge test reads colours from the drawn frame. The light cases call the hooks
// directly and ask GL for the resulting state, so they need the harness's context to be current.
testing::Environment* const config_home =
    testing::AddGlobalTestEnvironment(new ScratchConfigHome);

// The box from the origin to (size, size, size), or Bmin and Bmax given.
std::string box_settings(double size, const char* switches, const char* box = nullptr) {
  std::string s = std::to_string(size);
  // A given box replaces both corners; size then matters only for the zoom that the test derives
  // from it.
  std::string corners = box ? box : "Bmin = {0,0,0}, Bmax = {" + s + "," + s + "," + s + "}";
  return "{ plane = { data = { P = {0,0,0}, Pn = {0,0,1}, sn = -1 }, gui = {} },"
         "  frame = { " + corners + ", " + switches + " }, light = {} }";
}

// The EPS picture of one frame of the harness.
std::string eps_of(ViewObjects& s) {
  // The directory has to outlive the read at the end, as the dump is written into it.
  vxtest::TempDir dir("frame_eps");
  s.L.Do("d = {}");
  s.L["d.fname"] = Ptr<LuaType>(new LuaString(dir.file("f.eps")));
  s.L["d.dump_name"] = Ptr<LuaType>(new LuaString("EPS-Vector"));
  wGlDumpUI ui(s.w, s.L["d"]);
  ui.sl_single_dump();
  // Carries out the pending redraws now, so that the picture is written before the file is read.
  Fl::flush();
  return vxtest::read_file(dir.file("f.eps"));
}

// The parentheses make the search match a whole text: "+1" becomes "(+1) LBshow", which is not
// found in "(+1.5e+02) LBshow", and "0" does not match "+0".
std::string shown(const char* text) { return std::string("(") + text + ") LBshow"; }

struct FrameCase {
  const char* name;
  double size;
  const char* switches;
  std::vector<const char*> present, absent;
  const char* box;
};

void PrintTo(FrameCase const& c, std::ostream* os) { *os << c.name; }

class FrameTexts : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameTexts, DumpKeepsTheLabelsAskedFor) {
  FrameCase const& c = GetParam();
  // Scales the box to about unit size on screen: size 150 gives "0.006667", and 150 times that is
  // about 1.
  std::string zoom = "zoom_factor = " + std::to_string(1 / c.size);
  ViewObjects s(box_settings(c.size, c.switches, c.box), zoom);
  std::string eps = eps_of(s);
  // Without this check an empty or unwritten dump would pass all the tests for absent texts.
  ASSERT_EQ(eps.rfind("%!PS-Adobe", 0), 0u);
  for (const char* t : c.present) EXPECT_NE(eps.find(shown(t)), std::string::npos) << t;
  for (const char* t : c.absent) EXPECT_EQ(eps.find(shown(t)), std::string::npos) << t;
}

// For 0 to 150 the tics are 0, 50, 100 and 150 with power 100, so the numbers appear divided, as
// "+0.5" and "+1.5", and the power joins the axis name as "x[1.0e+02]". With power 1 the name
// stands alone. The box that is flat in x has the single tic 0 with power 1e-30, hence
// "x[1.0e-30]".
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrameTexts,
    testing::Values(
        FrameCase{"unit", 1, "", {"+0.2", "+1", "0", "x", "y", "z"}, {"x[1.0e+00]", "+0"},
                  nullptr},
        // Seen along z, the z numbers would fall on each other: only the
        // one at zero is drawn.
        FrameCase{"hundred_fifty", 150, "",
                  {"x[1.0e+02]", "y[1.0e+02]", "z", "0", "+0.5", "+1.5"},
                  {"x", "z[1.0e+02]", "+1.5e+02", "+50"}, nullptr},
        FrameCase{"hundred_fifty_no_tics", 150, "hide_tics = true", {"x", "y", "z"},
                  {"x[1.0e+02]", "+1.5e+02", "+0.5"}, nullptr},
        FrameCase{"unit_no_tics", 1, "hide_tics = true", {"x"}, {"+0.2", "+1"}, nullptr},
        FrameCase{"unit_no_labels", 1, "hide_labels = true", {"+0.2"}, {"x", "y", "z"}, nullptr},
        FrameCase{"flat_in_x", 1, "", {"x[1.0e-30]", "0", "y", "+0.2"}, {"x", "+0"},
                  "Bmin = {0.5,0,0}, Bmax = {0.5,1,1}"}),
    [](testing::TestParamInfo<FrameCase> const& i) { return std::string(i.param.name); });

TEST(FrameSwitches, NumbersAreWrittenBackAsBooleans) {
  // Neither 1 nor 'yes' is a boolean. The number 1 counts as false here, although Lua itself would
  // treat it as true; a real boolean written later is followed by the existing object.
  ViewObjects s(box_settings(1, "hide_tics = 1, hide_labels = 'yes'"));
  EXPECT_EQ(lua_results(s.L, "return type(v.frame.hide_tics), type(v.frame.hide_labels)"),
            "boolean boolean");
  EXPECT_FALSE(s.frame_obj->hide_tics);
  s.set("v.frame.hide_tics", true);
  EXPECT_TRUE(s.frame_obj->hide_tics);
}

TEST(FramePixels, EdgesAreDrawnBlack) {
  // Line smoothing would blend the edges with the background, so pure black could not be expected.
  ViewObjects s(box_settings(1, ""), "gl_line_smooth = false");
  s.frame();
  // Midpoints of three box edges, one along each axis.
  for (wGlVector3 mid : {wGlVector3(0.5, 1, 0), wGlVector3(1, 0.5, 1), wGlVector3(0, 1, 0.5)})
    EXPECT_TRUE(s.near_colour(mid, {0, 0, 0})) << mid.x << " " << mid.y << " " << mid.z;
}

// ------------------------------------------------------------ lights

struct LightCase {
  const char* name;
  const char* table;
  float pos0[4];
  float cutoff;
  float diffuse0, diffuse1, model_ambient, specular;
};

void PrintTo(LightCase const& c, std::ostream* os) { *os << c.name; }

class LightHook : public testing::TestWithParam<LightCase> {};

// Under an identity modelview GL keeps the positions as given.
TEST_P(LightHook, SetsBothLightsAndTheModel) {
  LightCase const& c = GetParam();
  ViewObjects s(std::string("{ plane = { data = { Pn = {0,0,1}, sn = -1 }, gui = {} },"
                            "  frame = { Bmin = {0,0,0}, Bmax = {1,1,1} }, light = ") +
                c.table + " }");
  s.w->widget->make_current();
  glMatrixMode(GL_MODELVIEW);
  // GL transforms a light position by the modelview matrix current when it is set, so this must
  // come before the hook.
  glLoadIdentity();
  // Only errors of the hooks count.
  for (int i = 0; i < 10 && glGetError() != GL_NO_ERROR; ++i) {
  }
  s.light->on_gl_light();
  float v[4];
  glGetLightfv(GL_LIGHT0, GL_POSITION, v);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], c.pos0[i]) << i;
  glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, v);
  EXPECT_EQ(v[0], c.cutoff);
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
  // Derived values are compared within a few units in the last place, while the position, cutoff
  // and specular values must match exactly.
  EXPECT_FLOAT_EQ(v[0], c.diffuse0);
  glGetLightfv(GL_LIGHT1, GL_DIFFUSE, v);
  EXPECT_FLOAT_EQ(v[1], c.diffuse1);
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v);
  EXPECT_FLOAT_EQ(v[2], c.model_ambient);
  glGetLightfv(GL_LIGHT0, GL_SPECULAR, v);
  EXPECT_EQ(v[0], c.specular);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_LIGHT0) && glIsEnabled(GL_LIGHT1));
  s.light->on_gl_spotlight();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the rays switch lighting back on";
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Light 0 takes the intensity and light 1 the rest up to 1: 0.8 gives 0.8 and 0.2, and -2 gives -2
// and 3, so nothing is clamped. A cutoff of 180 is GL's value for a light that shines in all
// directions. Without diffuse light both shares are 0 and the model's ambient value is 0.7 instead
// of 0.3.
INSTANTIATE_TEST_SUITE_P(
    Tables, LightHook,
    testing::Values(LightCase{"defaults", "{}", {5.9f, 2, 6, 1}, 22.5f, 0.5f, 0.5f, 0.3f, 1},
                    LightCase{"uniform_left", "{ uniform = true, intensity = 0.8, specular = false }",
                              {5.9f, 2, 6, 1}, 180, 0.8f, float(1 - 0.8), 0.3f, 0},
                    LightCase{"ambient_only", "{ diffusive = false, light_z = '-4', distance = 3 }",
                              {3.9f, 3, 4, 1}, 22.5f, 0, 0, 0.7f, 1},
                    LightCase{"balance_out_of_range", "{ intensity = -2 }", {5.9f, 2, 6, 1}, 22.5f,
                              -2, 3, 0.3f, 1}),
    [](testing::TestParamInfo<LightCase> const& i) { return std::string(i.param.name); });

}  // namespace
