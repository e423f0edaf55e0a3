// The standard toolbox's dialogs in a shown viewer: rotation mode,
// projection, OpenGL size, scene and room, object manager, dumps, macros.
#include "skorvat2/tests/std_viewer.h"
#include "skorvat2/glv2key.h"
#include "skorvat2/tests/text_areas.h"

#include "luacxx/luacxxp.h"
#include "luacxx/macro.h"
#include "stdsys/file.h"
#include "wincxx/tests/pictures.h"
#include "wincxx/wbrowser.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <time.h>

namespace {

// Shuts a window by running its callback, then settles so the closing takes effect. Callers treat
// w as gone afterwards and read the owner's pointer again instead. The ASSERT leaves only this
// helper on a null window; the calling test goes on.
void close_window(wWindow* w) {
  ASSERT_TRUE(w);
  w->do_callback();
  ShownViewer::settle();
}

TEST(StandardDialogs, RotationModeButtonOpensAndShutsTheDialog) {
  StdViewer s;
  s.init_and_show();
  wButton& bt = *s.tb->wid->bt_rot;
  // The toggle's state is set by hand before each press: with 1 the press ends in an open dialog,
  // with 0 in a shut one.
  bt.value(1);
  s.press(bt);
  ASSERT_TRUE(s.tb->rot_mode_dialog);
  // Here the change goes from key to widget: writing mode 1 has to light the "x axis" button of
  // the dialog that is already open.
  s.set("v.win_gl_status.rot_mode", 1.0);
  wRadioRound* x = find_labelled<wRadioRound>(s.tb->rot_mode_dialog.get(), "x axis");
  ASSERT_TRUE(x);
  EXPECT_EQ(x->value(), 1);
  bt.value(0);
  s.press(bt);
  EXPECT_FALSE(s.tb->rot_mode_dialog);
  bt.value(1);
  s.press(bt);
  ASSERT_TRUE(s.tb->rot_mode_dialog);
  // Closed by the window's own control: the toggle comes up.
  close_window(s.tb->rot_mode_dialog.get());
  EXPECT_FALSE(s.tb->rot_mode_dialog);
  EXPECT_EQ(bt.value(), 0);
}

TEST(StandardDialogs, ProjectionDialogFollowsTheKeys) {
  StdViewer s;
  s.init_and_show();
  s.tb->on_projection();
  wWindow* d = s.tb->projection_dialog.get();
  ASSERT_TRUE(d);
  // A second call while the dialog is open must keep the same window, hence the comparison of
  // pointers and not just a test for non-null.
  s.tb->on_projection();
  EXPECT_EQ(s.tb->projection_dialog.get(), d);
  wEditText* aperture = find_labelled<wEditText>(d, "aperture [deg]:");
  ASSERT_TRUE(aperture);
  EXPECT_FALSE(aperture->active());
  // Mode 1 turns perspective_active on and wakes the aperture field; mode 7 below turns the flag
  // off again. The test writes only the mode and reads the flag as derived from it.
  s.set("v.win_gl_status.projection_mode", 1.0);
  EXPECT_TRUE(s.boolean("v.win_gl_status.perspective_active"));
  EXPECT_TRUE(aperture->active());
  s.set("v.win_gl_status.projection_mode", 7.0);
  EXPECT_FALSE(s.boolean("v.win_gl_status.perspective_active"));
  // Multiview greys stereo; closing the viewer's windows closes the dialog.
  wButtonCheck* stereo = find_labelled<wButtonCheck>(d, "stereo");
  s.set("v.win_gl_status.projection_multiview", 2.0);
  EXPECT_FALSE(stereo->active());
  // Nobody closes the dialog here: hiding the viewer has to do it. The settle lets pending events
  // run before the pointer is read.
  s.v->hide();
  ShownViewer::settle();
  EXPECT_FALSE(s.tb->projection_dialog);
}

TEST(StandardDialogs, GlSizePickApplyAndRefusals) {
  StdViewer s;
  s.init_and_show();
  Fl_Gl_Window* glw = s.gl().widget;
  s.tb->on_glsize();
  ASSERT_TRUE(s.tb->glsize_dialog);
  char first[32];
  // %4i pads each number to four columns, so 800 and 600 give " 800 x  600", the form entry 4 is
  // compared with. Entry 1 is the widget's present size, which is why it starts selected and Apply
  // starts grey.
  std::snprintf(first, sizeof first, "%4i x %4i", glw->w(), glw->h());
  EXPECT_EQ(s.text("v.glsize.sizes.#1"), first);
  EXPECT_EQ(s.text("v.glsize.sizes.#4"), " 800 x  600");
  EXPECT_EQ(s.number("v.glsize.sel"), 1);
  EXPECT_FALSE(s.boolean("v.glsize.apply_active"));
  wButton* apply = find_labelled<wButton>(s.tb->glsize_dialog.get(), "Apply");
  ASSERT_TRUE(apply);
  EXPECT_FALSE(apply->active());
  // Picking a line parses its text into w and h. Entry 4 gives 800 and 600, which differ from the
  // present size, so Apply wakes; once pressed, the sizes agree and it greys again.
  s.set("v.glsize.sel", 4.0);
  EXPECT_EQ(s.number("v.glsize.w"), 800);
  EXPECT_EQ(s.number("v.glsize.h"), 600);
  EXPECT_TRUE(apply->active());
  s.press(*apply);
  EXPECT_EQ(glw->w(), 800);
  EXPECT_EQ(glw->h(), 600);
  EXPECT_FALSE(apply->active());
  // A replayed press with a size of 0 changes nothing.
  s.set("v.glsize.w", 0.0);
  EXPECT_FALSE(s.boolean("v.glsize.apply_active"));
  // Calls the handler directly, since the button is grey now. The handler itself therefore has to
  // refuse the size, and the width stays 800.
  s.tb->on_glsize_apply();
  EXPECT_EQ(glw->w(), 800);
  // A line without "x" gives no size.
  s.set("v.glsize.sizes.#6", "broken");
  // The text is replaced before the line is selected, because the selection is what triggers the
  // parsing. Both numbers become -1, not just the one that failed.
  s.set("v.glsize.sel", 6.0);
  EXPECT_EQ(s.number("v.glsize.w"), -1);
  EXPECT_EQ(s.number("v.glsize.h"), -1);
}

TEST(StandardDialogs, RoomDrawsGreyBackWallAndListsPictures) {
  StdViewer s;
  s.init_and_show();
  EXPECT_EQ(s.centre(), (std::array<int, 3>{255, 255, 255}));
  s.set("v.room.on", true);
  // 204 is the default grey 0.8 scaled to a byte: 0.8 * 255 = 204. Before the room was switched
  // on, the same pixel was the white background.
  EXPECT_EQ(s.centre(), (std::array<int, 3>{204, 204, 204}));
  // A colour key without a colour draws the default grey.
  s.set("v.room.color_back", "no colour");
  EXPECT_EQ(s.centre(), (std::array<int, 3>{204, 204, 204}));
  s.tb->on_scene();
  ASSERT_TRUE(s.tb->scene_dialog);
  // Joins the Lua list into one global string, as s.text reads a single value. The expected order
  // compares digits as numbers, so a9 comes before a10, and the upper-case ending of a.PNG is
  // accepted too.
  s.L.Do("t_ = table.concat(v.room.textures, ' ')");
  EXPECT_EQ(s.text("t_"), "a.PNG a9.png a10.png b.png");
  // No ground picture was chosen in this test, so the first one of the list is filled in.
  EXPECT_EQ(s.text("v.room.ground_texture"), "a.PNG");
}

TEST(StandardDialogs, MissingRoomPictureSwitchesBack) {
  StdViewer s;
  s.init_and_show();
  // The name is written before the switch, because switching on is what loads the picture. With a
  // name that can't be loaded, the switch falls back to false and no texture is held.
  s.set("v.room.ground_texture", "gone.png");
  s.set("v.room.ground", true);
  EXPECT_FALSE(s.boolean("v.room.ground"));
  EXPECT_FALSE(s.tb->ground_texture);
  // The failed attempt must leave nothing behind that blocks a later one: with a listed picture
  // the same switch now stays on.
  s.set("v.room.ground_texture", "a9.png");
  s.set("v.room.ground", true);
  EXPECT_TRUE(s.boolean("v.room.ground"));
  EXPECT_TRUE(s.tb->ground_texture);
}

// The logo shows the resource picture; without one the switch goes back.
TEST(StandardDialogs, LogoLoadsOrSwitchesBack) {
  std::string logo = std_resources().res() + "/logo.png";
  std::string saved = vxtest::read_file(logo);
  // This must pass before the file is removed below, or the write at the end would put back an
  // empty picture.
  ASSERT_FALSE(saved.empty());
  {
    // Each half has a viewer of its own in its own block, so the first is destroyed before the
    // picture vanishes and the second starts without it.
    StdViewer s;
    s.init_and_show();
    s.set("v.logo.on", true);
    EXPECT_TRUE(s.boolean("v.logo.on"));
    EXPECT_TRUE(s.tb->logo_texture);
    // The drawing slot is connected only while the logo is on. Switching off must undo both the
    // texture and the connection.
    EXPECT_TRUE(s.tb->sl_scene_logo_draw.isconnected());
    s.frame();
    s.set("v.logo.on", false);
    EXPECT_FALSE(s.tb->logo_texture);
    EXPECT_FALSE(s.tb->sl_scene_logo_draw.isconnected());
  }
  std::filesystem::remove(logo);
  {
    StdViewer s;
    s.init_and_show();
    s.set("v.logo.on", true);
    EXPECT_FALSE(s.boolean("v.logo.on"));
    EXPECT_FALSE(s.tb->logo_texture);
  }
  // Puts the picture back for the tests that run later in the same process. The block above uses
  // EXPECT and not ASSERT, as an early return would skip this line.
  std_resources().dir.write("Resources/logo.png", saved);
}

TEST(StandardDialogs, ColourButtonWritesTheChosenColour) {
  StdViewer s;
  s.init_and_show();
  s.set("v.room.color_back", "no colour");
  s.tb->on_scene();
  // Stands in for the user: any dialog request is answered at once with the colour as text, three
  // parts from 0 to 1. It has to be set before the press that asks.
  s.answers.reply = [](wDialogRequest const&) { return wDialogAnswer{wDialogAnswer::path, "1 0 0"}; };
  s.press(*s.tb->bt_room_color[0]);
  ASSERT_EQ(s.answers.asked.size(), 1u);
  EXPECT_EQ(s.answers.asked[0].kind, wDialogRequest::color);
  EXPECT_EQ(s.answers.asked[0].title, "Color back");
  // The key holds a text that is no colour, so the chooser is offered the default grey.
  EXPECT_EQ(s.answers.asked[0].text, "0.8 0.8 0.8");
  // The chosen text arrives in the settings as a table of numbers, and the button takes the colour
  // as well: "1 0 0" becomes 255, 0, 0.
  EXPECT_EQ(s.number("v.room.color_back.#1"), 1);
  EXPECT_EQ(s.number("v.room.color_back.#2"), 0);
  EXPECT_EQ(s.tb->bt_room_color[0]->color(), fl_rgb_color(255, 0, 0));
}

TEST(StandardDialogs, ObjectManagerRows) {
  StdViewer s;
  s.init_and_show();
  s.tb->on_grab();
  wGrabDialog* d = s.tb->grab_dialog.get();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->w(), 240);
  EXPECT_EQ(d->h(), 250);
  ASSERT_EQ(d->rows.size(), 10u);
  // The rows are held through pointers, so the first star follows the iterator and the second the
  // row's pointer. This is the second row, which has the number 2 in its labels.
  wGrabGroup& two = **std::next(d->rows.begin());
  EXPECT_STREQ(two.view->label(), "View 2");
  EXPECT_FALSE(two.view->active());
  // The row's states in order: before a grab, View is grey; the grab wakes View and Reset, labels
  // View "Hide 2" and colours the grab button; View then flips the label; Reset brings back the
  // first state.
  s.press(*two.grab);
  EXPECT_STREQ(two.view->label(), "Hide 2");
  EXPECT_TRUE(two.reset->active());
  // FLTK keeps an RGB colour in the upper three bytes with a low byte of 0, so this is red 203,
  // green 225, blue 244.
  EXPECT_EQ(two.grab->color(), Fl_Color(0xCBE1F400));
  s.press(*two.view);
  EXPECT_STREQ(two.view->label(), "View 2");
  s.press(*two.reset);
  EXPECT_FALSE(two.view->active());
  // The row remembers the button's colour from before the grab; a reset must restore that one and
  // not some fixed default.
  EXPECT_EQ(two.grab->color(), two.saved_color);
  s.tb->on_grab();
  EXPECT_EQ(s.tb->grab_dialog.get(), d);
}

// Every dialog opens, shuts, and opens anew.
struct DialogCase {
  const char* name;
  void (*open)(StdViewer&);
  // Reads the owner's pointer anew at each call, so it gives null once the dialog is shut. Both
  // members are plain function pointers, which means the lambdas in the cases can't capture
  // anything.
  wWindow* (*window)(StdViewer&);
};

// googletest finds this by overload and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(DialogCase const& c, std::ostream* os) { *os << c.name; }

class DialogTwice : public testing::TestWithParam<DialogCase> {};

TEST_P(DialogTwice, OpensShutsAndOpensAgain) {
  DialogCase const& c = GetParam();
  StdViewer s;
  s.init_and_show();
  // The second round shows that closing left no stale pointer or half-shut state that keeps the
  // dialog from opening again.
  for (int round = 0; round < 2; ++round) {
    c.open(s);
    wWindow* w = c.window(s);
    ASSERT_TRUE(w) << "round " << round;
    EXPECT_TRUE(w->visible());
    close_window(w);
    EXPECT_FALSE(c.window(s)) << "round " << round;
  }
  // Opening and shutting twice must also pass without a single report to the user.
  EXPECT_EQ(s.reports.messages.size(), 0u);
}

// Each text of a dialog stands clear of every other text and widget, so
// none is printed over another ("stereo" beside "eye separation:").
TEST_P(DialogTwice, NoTextRunsIntoAnother) {
  DialogCase const& c = GetParam();
  StdViewer s;
  s.init_and_show();
  c.open(s);
  wWindow* w = c.window(s);
  ASSERT_TRUE(w);
  // Comparing the returned text, and not a flag, makes a failure print which texts clash.
  EXPECT_EQ(text_areas::clashes(w), "");
  close_window(w);
}

// Some lambdas spell out the return type wWindow*. Their dialogs are of derived types, and a
// lambda converts to the function pointer only if its return type matches exactly.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTwice,
    testing::Values(
        DialogCase{"rotation_mode", [](StdViewer& s) { s.tb->on_rot_Y(); },
                   [](StdViewer& s) { return s.tb->rot_mode_dialog.get(); }},
        DialogCase{"projection", [](StdViewer& s) { s.tb->on_projection(); },
                   [](StdViewer& s) { return s.tb->projection_dialog.get(); }},
        DialogCase{"glsize", [](StdViewer& s) { s.tb->on_glsize(); },
                   [](StdViewer& s) { return s.tb->glsize_dialog.get(); }},
        DialogCase{"scene", [](StdViewer& s) { s.tb->on_scene(); },
                   [](StdViewer& s) { return s.tb->scene_dialog.get(); }},
        DialogCase{"macro", [](StdViewer& s) { s.tb->on_macro(); },
                   [](StdViewer& s) { return s.tb->macro_dialog.get(); }},
        DialogCase{"object_manager", [](StdViewer& s) { s.tb->on_grab(); },
                   [](StdViewer& s) -> wWindow* { return s.tb->grab_dialog.get(); }},
        DialogCase{"dump", [](StdViewer& s) { s.tb->dump_gui->on_dump(); },
                   [](StdViewer& s) -> wWindow* { return s.tb->dump_gui->dialog.get(); }},
        DialogCase{"mpeg_options",
                   [](StdViewer& s) {
                     // The order matters: the options belong to the dump dialog and to the chosen
                     // format, so the dialog is opened and MPEG picked before the options are
                     // asked for.
                     s.tb->dump_gui->on_dump();
                     s.set("v.dump.dump_name", "MPEG-Video");
                     s.tb->dump_gui->on_dump_options();
                   },
                   [](StdViewer& s) -> wWindow* { return s.tb->dump_gui->mpeg_dialog.get(); }}),
    [](testing::TestParamInfo<DialogCase> const& i) { return std::string(i.param.name); });

struct RoundCase {
  int w, h, want_w, want_h;
};

TEST(StandardDialogs, RoundsToMultiplesOf16) {
  for (RoundCase c : {RoundCase{601, 500, 592, 496}, RoundCase{640, 480, 640, 480},
                      RoundCase{15, 40, 16, 32}}) {
    int w = c.w, h = c.h;
    // Changes both numbers in place, rounding down: 601 becomes 37 * 16 = 592 and 500 becomes 31 *
    // 16 = 496. A side below 16 would come out as 0, so it is held at 16, as 15 shows.
    wDumpRound16(w, h);
    EXPECT_EQ(w, c.want_w) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.want_h) << c.w << "x" << c.h;
  }
  StdViewer s;
  s.init_and_show();
  // The same first case again, this time through the button of the MPEG dialog, which has to
  // resize the real GL widget and not just the numbers.
  s.v->resize_gl(601, 500);
  s.tb->dump_gui->on_dump();
  s.set("v.dump.dump_name", "MPEG-Video");
  s.tb->dump_gui->on_dump_options();
  ASSERT_TRUE(s.tb->dump_gui->mpeg_dialog);
  s.press(s.tb->dump_gui->mpeg_dialog->mult16);
  EXPECT_EQ(s.gl().widget->w(), 592);
  EXPECT_EQ(s.gl().widget->h(), 496);
}

TEST(StandardDialogs, DumpOpensStoppedWithMpegDefaultsAndResets) {
  // Starts from settings as an earlier session could leave them: a record mode still on and an
  // encoder command of the user's own.
  StdViewer s("v = {win_gl_status = {record = 2}, dump = {options = {mpeg = {cmd = 'my_encoder'}}}}");
  s.init_and_show();
  s.tb->dump_gui->on_dump();
  // Opening the dialog puts the mode back to 0, so no recording starts by itself. Defaults fill
  // only what is absent: tmr_sleep gets 0.5 while the user's cmd stays.
  EXPECT_EQ(s.number("v.win_gl_status.record"), 0);
  EXPECT_EQ(s.text("v.dump.dump_count"), "0");
  EXPECT_EQ(s.text("v.dump.options.mpeg.cmd"), "my_encoder");
  EXPECT_EQ(s.number("v.dump.options.mpeg.tmr_sleep"), 0.5);
  // v.dump.record and the window's own record key are one value under two names; a write to the
  // first is read back through the second.
  s.set("v.dump.record", 3.0);
  EXPECT_EQ(s.number("v.win_gl_status.record"), 3);
  s.set("v.dump.record", 0.0);
  // Unlike opening, the reset overwrites values that are present, so my_encoder gives way to the
  // default command.
  s.tb->dump_gui->on_dump_mpeg_reset();
  EXPECT_EQ(s.text("v.dump.options.mpeg.cmd"), "mpeg_encode -no_frame_summary");
}

std::vector<std::string> files_in(std::string const& dir) {
  std::vector<std::string> names;
  for (auto const& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().string());
  // directory_iterator gives no particular order. The series test relies on the sorting when it
  // takes back() as the last picture.
  std::sort(names.begin(), names.end());
  return names;
}

// The picture glReadPixels gives for the current frame, rows from the top.
Raster frame_pixels(StdViewer& s) {
  s.frame();
  Fl_Gl_Window* w = s.gl().widget;
  // glReadPixels reads from the current context, so the widget's own has to be made current first.
  w->make_current();
  Raster r;
  r.w = w->w(), r.h = w->h();
  std::vector<unsigned char> up(size_t(r.w) * r.h * 3);
  // By default GL pads each row to a multiple of 4 bytes. A row of 601 pixels takes 1803 bytes and
  // would be written as 1804, which shifts the rows and runs past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, r.w, r.h, GL_RGB, GL_UNSIGNED_BYTE, up.data());
  r.rgb.resize(up.size());
  // GL's first row is the bottom one, so the rows are copied in reverse: with a height of 3, row 0
  // of the result comes from row 2. The size_t casts keep the offsets from being computed in int.
  for (int y = 0; y < r.h; ++y)
    std::copy_n(&up[size_t(r.h - 1 - y) * r.w * 3], r.w * 3, &r.rgb[size_t(y) * r.w * 3]);
  return r;
}

TEST(StandardDialogs, PngDumpOverwriteQuestionAndSeries) {
  vxtest::TempDir out("std_dump");
  StdViewer s;
  s.init_and_show();
  s.set("v.room.on", true);
  s.tb->dump_gui->on_dump();
  wDumpDialog& d = *s.tb->dump_gui->dialog;
  s.set("v.dump.dump_name", "PNG-Compressed");
  s.set("v.dump.fname", (out.path() + "/shot").c_str());
  s.press(d.dump);
  ShownViewer::settle();
  // The target was given without an ending, so the real file name is taken from the directory.
  // There must be exactly one file, since the later checks use made[0].
  std::vector<std::string> made = files_in(out.path());
  ASSERT_EQ(made.size(), 1u);
  Raster png = png_raster(made[0]);
  // Drawn after the dump with unchanged settings, so the file and a fresh frame must agree in size
  // and in every byte.
  Raster shown = frame_pixels(s);
  ASSERT_EQ(png.w, shown.w);
  ASSERT_EQ(png.h, shown.h);
  EXPECT_TRUE(png.rgb == shown.rgb);
  std::string before = vxtest::read_file(made[0]);
  s.answers.reply = [](wDialogRequest const&) { return wDialogAnswer{wDialogAnswer::button, "No"}; };
  s.set("v.room.color_back", "no colour");
  // Changes the scene, so that a second dump, if written in spite of the "No", would hold other
  // bytes than the first.
  s.set("v.room.on", false);
  s.press(d.dump);
  ShownViewer::settle();
  // The list counts all questions since the viewer was made. One entry thus also shows that the
  // first dump, which had no file in its way, asked nothing.
  ASSERT_EQ(s.answers.asked.size(), 1u);
  EXPECT_EQ(s.answers.asked[0].text, "Existing dump target:\n\n  " + made[0] + "\n\nOverwrite?");
  EXPECT_EQ(vxtest::read_file(made[0]), before);
}

TEST(StandardDialogs, SeriesWritesAPictureAtEveryRedraw) {
  vxtest::TempDir out("std_series");
  StdViewer s;
  s.init_and_show();
  s.tb->dump_gui->on_dump();
  s.set("v.dump.dump_name", "PNG-Compressed");
  s.set("v.dump.fname", (out.path() + "/series").c_str());
  // Index 1 of the record buttons goes with mode 1, the one that writes at each redraw; the key is
  // checked to follow the button.
  s.tb->dump_gui->dialog->record_buttons[1].do_update();
  EXPECT_EQ(s.number("v.win_gl_status.record"), 1);
  for (int i = 0; i < 3; ++i)
    s.frame();
  ShownViewer::settle();
  std::vector<std::string> made = files_in(out.path());
  ASSERT_EQ(made.size(), 3u);
  // The count field shows the frame number the engine gave the last picture
  // (the engine numbers a series from 1, as in the file names).
  EXPECT_NE(made.back().find("-0000" + s.text("v.dump.dump_count") + ".png"), std::string::npos)
      << made.back() << " count " << s.text("v.dump.dump_count");
}

// Declining a series while another runs shows the running one again.
TEST(StandardDialogs, DeclinedSeriesKeepsShowingTheRunningMode) {
  vxtest::TempDir out("std_series");
  StdViewer s;
  s.init_and_show();
  s.tb->dump_gui->on_dump();
  wDumpDialog& d = *s.tb->dump_gui->dialog;
  s.set("v.dump.dump_name", "PNG-Compressed");
  s.set("v.dump.fname", (out.path() + "/run").c_str());
  d.record_buttons[1].do_update();
  s.frame();
  ShownViewer::settle();
  // There must be a picture of this name already, since the question about overwriting comes up
  // only for an existing target.
  ASSERT_FALSE(files_in(out.path()).empty());
  // Stops and restarts mode 1 by writing the key, which asks nothing, so the only question of this
  // test comes from the button below.
  s.set("v.dump.record", 0.0);
  s.set("v.dump.record", 1.0);
  s.answers.reply = [](wDialogRequest const&) { return wDialogAnswer{wDialogAnswer::button, "No"}; };
  d.record_buttons[2].do_update();
  // Three places hold the mode: the key, the dialog's record field and the button. After the
  // refusal all of them must show 1, although button 2 was the one just used.
  EXPECT_EQ(s.number("v.dump.record"), 1);
  EXPECT_EQ(d.record.value(), 1);
  EXPECT_EQ(d.record_buttons[1].value(), 1);
}

std::string macro_code(StdViewer& s) { return s.text("v.macro.code"); }

TEST(StandardDialogs, MacroRecordAndRun) {
  StdViewer s;
  s.init_and_show();
  // The same call starts and stops the recording; what is done between the two calls ends up in
  // v.macro.code.
  s.tb->on_macro_record();
  s.tb->wid->rb_trans->do_update();
  s.tb->on_macro_record();
  // rfind with position 0 matches only at the start of the text, so this checks that the version
  // line comes first.
  EXPECT_EQ(macro_code(s).rfind("mcr_version(\"0.44\")", 0), 0u) << macro_code(s);
  EXPECT_EQ(s.number("v.tb_radio"), 3);
  // Moves the radio away from the recorded value, or the run could not be told from one that does
  // nothing.
  s.set("v.tb_radio", 2.0);
  s.tb->on_macro_run();
  EXPECT_EQ(s.number("v.tb_radio"), 3);
  EXPECT_TRUE(s.reports.messages.empty());
  // The run context is gone: a second run works as the first.
  s.set("v.tb_radio", 2.0);
  s.tb->on_macro_run();
  EXPECT_EQ(s.number("v.tb_radio"), 3);
}

// A start-up macro is held to its own work: the time the viewer takes for
// its settings is not counted, so many settings whose reaction is slow come
// through; one that is stopped takes back every setting it made.
struct StartupMacroCase {
  const char* name;
  const char* code;
  int settings;         // the code repeated this many times, then `tail`
  const char* tail;
  bool slow;            // each change of the radio costs the viewer a tenth of a second
  double radio;         // v.tb_radio afterwards (2 before)
  bool stopped;
};

void PrintTo(StartupMacroCase const& c, std::ostream* os) { *os << c.name; }

class StartupMacro : public testing::TestWithParam<StartupMacroCase> {};

// CPU time used by this thread in seconds. Time spent waiting doesn't count, so the measure
// doesn't depend on how busy the machine is.
double thread_cpu() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// A listener that burns a tenth of a second of CPU at each signal. It spins and does not sleep,
// because sleeping would add nothing to the thread's CPU time. The slot holds this object's
// address, so the object must stay where it is.
struct SlowReaction {
  void on() {
    for (double t = thread_cpu(); thread_cpu() - t < 0.1;) {
    }
  }
  Slot<SlowReaction> sl{this, &SlowReaction::on};
};

TEST_P(StartupMacro, CountsItsOwnWorkAndAStopTakesItBack) {
  StartupMacroCase const& c = GetParam();
  StdViewer s;
  s.init_and_show();
  // The value a stopped macro has to give back; the stopped cases therefore expect 2 at the end.
  s.set("v.tb_radio", 2.0);
  SlowReaction slow;
  if (c.slow)
    if (Signal* changed = glv2Key(s.v->po, "tb_radio").force_changed_signal())
      changed->connect(slow.sl);
  std::string code;
  for (int i = 0; i < c.settings; ++i)
    code += c.code;
  // The repeated settings come first and the tail last, so in the cases that loop forever there is
  // always a change to take back by the time of the stop.
  s.set("v.macro.code", (code + c.tail).c_str());
  // The argument marks a start-up run, the kind that is held to a limit; the result tells whether
  // it was stopped.
  bool stopped = s.tb->macro_run(true);
  EXPECT_EQ(stopped, c.stopped);
  EXPECT_EQ(s.reports.count("the start-up macro runs too long"), c.stopped ? 1 : 0);
  EXPECT_EQ(s.number("v.tb_radio"), c.radio);
}

// In slow_reactions the radio changes 15 * 2 = 30 times, about 3 seconds spent by the viewer and
// none of it charged to the macro. The looping cases must all be stopped: a pcall catches an error
// raised inside it and its loop goes on, and Lua keeps hooks per coroutine, so changing one inside
// a coroutine leaves the main thread's as it was.
const StartupMacroCase startup_macro_cases[] = {
    {"settings", "mcr_obj('v.tb_radio', 1) ", 1, "mcr_obj('v.tb_radio', 3)", false, 3, false},
    {"slow_reactions", "mcr_obj('v.tb_radio', 1) mcr_obj('v.tb_radio', 3) ", 15, "", true, 3, false},
    {"a_loop_after_settings", "mcr_obj('v.tb_radio', 1) ", 2, "mcr_obj('v.tb_radio', 3) while true do end",
     false, 2, true},
    {"a_loop_in_pcall", "mcr_obj('v.tb_radio', 3) ", 1,
     "while true do pcall(function() while true do end end) end", false, 2, true},
    {"a_coroutine_removing_its_hook", "mcr_obj('v.tb_radio', 3) ", 1,
     "coroutine.resume(coroutine.create(function() debug.sethook() while true do end end))", false, 2, true},
    {"a_wrapped_coroutine_replacing_its_hook", "mcr_obj('v.tb_radio', 3) ", 1,
     "coroutine.wrap(function() debug.sethook(function() end, '', 1e9) while true do end end)()", false, 2,
     true},
    {"a_coroutine_made_after_the_hook_was_removed", "mcr_obj('v.tb_radio', 3) ", 1,
     "debug.sethook() local co = coroutine.create(function() while true do end end) coroutine.resume(co)", false,
     2, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, StartupMacro, testing::ValuesIn(startup_macro_cases),
                         [](testing::TestParamInfo<StartupMacroCase> const& i) { return std::string(i.param.name); });

// The settings as the state file would hold them, each line once, in an
// order of their own: a table written again lists its keys in another.
std::multiset<std::string> settings_text(StdViewer& s) {
  // Dumps the whole state to text and compares it by lines. A multiset ignores their order but
  // still counts repeated lines, such as closing braces.
  std::ostringstream text;
  LuaStateDump(s.L, text);
  std::istringstream in(text.str());
  std::multiset<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.insert(line);
  return lines;
}

// What the view steps did (rotation, zoom) and the dialogs the macro opened
// go with its settings, before the stop is reported.
TEST(StandardDialogs, StoppedStartupMacroGivesBackItsViewAndDialogs) {
  StdViewer s;
  s.init_and_show();
  const char* drag = "v/mouse/sig_drag";
  const char* size = "v/GLViewer2/OpenGL/OpenGL Size...";
  // If a command were not registered, the macro could fail early, and unchanged settings would
  // then say nothing about the stop.
  ASSERT_TRUE(mcr_registered(drag));
  ASSERT_TRUE(mcr_registered(size));
  auto const before = settings_text(s);
  int windows = 0;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    ++windows;
  // Rotates, zooms, opens a dialog and sets the radio before it loops, so all four effects exist
  // when the stop comes.
  s.set("v.macro.code", (std::string("mcr_sig('") + drag + "', 0.2, 0.3) mcr_sig('v/mouse/sig_wheel', 0, -0.4) "
                         "mcr_sig('" + size + "') mcr_obj('v.tb_radio', 11) while true do end").c_str());
  // Taken after the code was stored, since the macro's text is a setting itself and stays after
  // the stop. The last check compares it with the earlier snapshot to show that the comparison
  // does notice a change.
  auto const with_macro = settings_text(s);
  EXPECT_TRUE(s.tb->macro_run(true));
  ShownViewer::settle();
  int after = 0;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    ++after;
  EXPECT_EQ(after, windows);
  EXPECT_EQ(settings_text(s), with_macro);
  EXPECT_NE(before, with_macro);
}

TEST(StandardDialogs, MacroSyntaxErrorIsReportedAndRunsAgainAfter) {
  StdViewer s;
  s.init_and_show();
  // Macros run in this Lua state and not in the viewer's s.L, so their globals are read through P.
  // Clearing ran_ first makes the count below start from nothing.
  LuaState P(luacxx_lua_state(true));
  P.Do("ran_ = nil");
  s.set("v.macro.code", "this is not ( lua");
  s.tb->on_macro_run();
  EXPECT_EQ(s.reports.count("syntax error in macro"), 1);
  s.set("v.macro.code", "ran_ = (ran_ or 0) + 1");
  s.tb->on_macro_run();
  double ran = 0;
  EXPECT_TRUE(LuaObjGet(ran, P["ran_"]));
  // Exactly 1: the text with the syntax error ran nothing, and the good one ran once.
  EXPECT_EQ(ran, 1);
}

TEST(StandardDialogs, NestedRunIsRefused) {
  StdViewer s;
  s.init_and_show();
  LuaState P(luacxx_lua_state(true));
  s.tb->macro_state_init();
  P.Do("nested_ = 0");
  // The macro starts another run of itself from inside.
  s.set("v.macro.code", "nested_ = nested_ + 1; if nested_ < 3 then mcr_run_again_() end");
  // lua_register takes a plain C function, so the lambda can't capture the toolbox and reaches it
  // through a static. The pointer is assigned on a line of its own, because a static's initializer
  // runs only once per process.
  static gToolBoxDefault* running = nullptr;
  running = s.tb.get();
  lua_register(P.L(), "mcr_run_again_", [](lua_State*) {
    running->on_macro_run();
    return 0;
  });
  s.tb->on_macro_run();
  double n = 0;
  LuaObjGet(n, P["nested_"]);
  // With the inner run refused, the count stays at 1. If nested runs were accepted it would climb
  // to 3, where the macro's own condition ends the recursion.
  EXPECT_EQ(n, 1);
}

TEST(StandardDialogs, ReloadReadsTheFileAndRunsNothingOfItsName) {
  vxtest::TempDir dir("std_macro");
  StdViewer s;
  s.init_and_show();
  // The name would run a command that leaves a file in the working directory.
  std::string witness = "std_macro_witness";
  std::string name = dir.file("x\") os.execute(\"touch " + witness + "\") --.lmcr");
  std::string text = "-- a macro\nmcr_version(\"0.44\")\n";
  // write takes a name relative to the scratch directory, so the path is cut back to its last
  // part.
  dir.write(std::filesystem::path(name).filename().string(), text);
  s.set("v.macro.fname", name.c_str());
  s.tb->on_macro_reload();
  EXPECT_EQ(macro_code(s), text);
  EXPECT_FALSE(std::filesystem::exists(witness));
  // A missing file: one report naming it, the text kept.
  std::string gone = dir.file("gone.lmcr");
  s.set("v.macro.fname", gone.c_str());
  s.tb->on_macro_reload();
  EXPECT_EQ(s.reports.count(gone), 1);
  // The failed read must not clear the text that was loaded before.
  EXPECT_EQ(macro_code(s), text);
  // Open: the chosen file is read.
  s.answers.reply = [&](wDialogRequest const& q) {
    return q.kind == wDialogRequest::file_chooser ? wDialogAnswer{wDialogAnswer::path, name}
                                                  : wDialogAnswer{wDialogAnswer::cancel, ""};
  };
  // Empties the code, so that the text found afterwards can only come from the file just opened.
  s.set("v.macro.code", "");
  s.tb->on_macro_open();
  EXPECT_EQ(macro_code(s), text);
  EXPECT_EQ(s.text("v.macro.fname"), name);
  // No name: nothing.
  s.set("v.macro.fname", "");
  s.tb->on_macro_reload();
  // Still only the report about the missing file: neither the opening nor the reload without a
  // name added one.
  EXPECT_EQ(s.reports.messages.size(), 1u);
}

TEST(StandardDialogs, ReopeningLibrariesKeepsLoadedModules) {
  StdViewer s;
  s.init_and_show();
  s.tb->macro_state_init();
  LuaState P(luacxx_lua_state(true));
  // Puts a marker among the loaded modules. If opening the libraries again replaced package.loaded
  // with a new table, the marker would be lost.
  P.Do("package.loaded.probe_ = {}");
  P.luaopen();
  P.Do("probe_kept_ = package.loaded.probe_ ~= nil; mbase_kept_ = mbase ~= nil");
  bool probe = false, mbase = false;
  // Both parts are needed: the first fails if the global is absent, the second if it is false.
  EXPECT_TRUE(LuaObjGet(probe, P["probe_kept_"]) && probe);
  EXPECT_TRUE(LuaObjGet(mbase, P["mbase_kept_"]) && mbase);
}

}  // namespace

namespace {

// The dump dialog's buttons follow format, target and record mode.
struct DumpButtonsCase {
  const char* name;
  const char* format;
  const char* fname;
  double record;
  bool video;  // what the engine writes for the format
  bool dump_active, options_active;
};

void PrintTo(DumpButtonsCase const& c, std::ostream* os) { *os << c.name; }

class DumpButtons : public testing::TestWithParam<DumpButtonsCase> {};

TEST_P(DumpButtons, FollowTheKeys) {
  DumpButtonsCase const& c = GetParam();
  StdViewer s;
  s.init_and_show();
  s.tb->dump_gui->on_dump();
  wDumpDialog& d = *s.tb->dump_gui->dialog;
  // The format is picked in the dialog's choice; the engine writes "video".
  int entry = d.format.find(c.format);
  // The entry is used as an index just below, so a format missing from the choice has to end the
  // test here.
  ASSERT_GE(entry, 0) << c.format;
  d.format.picked(&d.format.wmenu->items[entry]);
  EXPECT_EQ(s.text("v.dump.dump_name"), c.format);
  EXPECT_EQ(s.boolean("v.dump.video"), c.video);
  // "record" is an alias of the window's mode; nothing else lands there.
  s.L.Do("t_ = type(v.win_gl_status.video)");
  // Guards against the dialog's other keys leaking into the window's status table along with the
  // alias.
  EXPECT_EQ(s.text("t_"), "nil");
  s.set("v.dump.fname", c.fname);
  s.set("v.dump.record", c.record);
  EXPECT_EQ(d.dump.active() != 0, c.dump_active);
  EXPECT_EQ(d.options.active() != 0, c.options_active);
  EXPECT_EQ(d.record.value(), int(c.record));
  // Modes written by a script ask nothing.
  EXPECT_TRUE(s.answers.asked.empty());
}

// In these cases Dump is active only with a target, a still-picture format and mode 0. The movie
// has a target too, but leaves Dump grey and wakes the options instead.
INSTANTIATE_TEST_SUITE_P(
    Keys, DumpButtons,
    testing::Values(DumpButtonsCase{"no_target", "PNG-Compressed", "", 0, false, false, false},
                    DumpButtonsCase{"picture", "PNG-Compressed", "shot", 0, false, true, false},
                    DumpButtonsCase{"recording", "PNG-Compressed", "shot", 3, false, false, false},
                    DumpButtonsCase{"movie", "MPEG-Video", "film", 0, true, false, true}),
    [](testing::TestParamInfo<DumpButtonsCase> const& i) { return std::string(i.param.name); });

TEST(StandardDialogs, NewTargetStopsTheSeries) {
  vxtest::TempDir out("std_target");
  StdViewer s;
  s.init_and_show();
  s.tb->dump_gui->on_dump();
  wDumpDialog& d = *s.tb->dump_gui->dialog;
  s.set("v.dump.dump_name", "PNG-Compressed");
  s.set("v.dump.fname", (out.path() + "/a").c_str());
  d.record_buttons[2].do_update();
  EXPECT_EQ(s.number("v.win_gl_status.record"), 2);
  // Changing the name in the middle of a series must stop it, so the mode falls from 2 to 0 and
  // the dialog's button 0 lights up.
  s.set("v.dump.fname", (out.path() + "/b").c_str());
  EXPECT_EQ(s.number("v.win_gl_status.record"), 0);
  EXPECT_EQ(d.record_buttons[0].value(), 1);
}

}  // namespace

namespace {

// A design that lacks one of its widgets: a report naming the file, no
// window, and the toolbox goes on.
struct IncompleteCase {
  const char* name;
  const char* resource;
  // The widget's name as it stands in the design file; it is renamed there so that the lookup by
  // this name fails.
  const char* widget;
  void (*open)(StdViewer&);
  wWindow* (*window)(StdViewer&);
};

void PrintTo(IncompleteCase const& c, std::ostream* os) { *os << c.name; }

class IncompleteDesign : public testing::TestWithParam<IncompleteCase> {};

TEST_P(IncompleteDesign, ReportsAndOpensNothing) {
  IncompleteCase const& c = GetParam();
  std::string path = std_resources().res() + "/" + c.resource;
  std::string saved = vxtest::read_file(path);
  std::string lacking = saved;
  // The spaces on both sides keep the search from hitting a longer name that merely contains this
  // one. A miss ends the test before the file is touched.
  std::string::size_type at = lacking.find(std::string(" ") + c.widget + " ");
  ASSERT_NE(at, std::string::npos);
  // at points to the leading space, so the replacement starts one later: " b_apply " becomes "
  // b_apply_renamed ".
  lacking.replace(at + 1, std::strlen(c.widget), std::string(c.widget) + "_renamed");
  std_resources().dir.write(std::string("Resources/") + c.resource, lacking);
  {
    StdViewer s;
    s.init_and_show();
    c.open(s);
    ShownViewer::settle();
    EXPECT_FALSE(c.window(s));
    // One report, not one for each thing that fails as a result of the missing widget.
    EXPECT_EQ(s.reports.count(c.resource), 1);
  }
  // Later cases and tests read the same file, so it is written back once the viewer is gone. The
  // block above has no ASSERT that could return before this.
  std_resources().dir.write(std::string("Resources/") + c.resource, saved);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, IncompleteDesign,
    testing::Values(
        IncompleteCase{"rotation_mode", "graphic/wincxx/rot_mode.fl", "rb_rot_mode_y",
                       [](StdViewer& s) { s.tb->on_rot_Y(); },
                       [](StdViewer& s) { return s.tb->rot_mode_dialog.get(); }},
        IncompleteCase{"projection", "graphic/skorvat2/projection.fl", "cb_idle_redraw",
                       [](StdViewer& s) { s.tb->on_projection(); },
                       [](StdViewer& s) { return s.tb->projection_dialog.get(); }},
        IncompleteCase{"glsize", "graphic/skorvat2/glsize.fl", "b_apply",
                       [](StdViewer& s) { s.tb->on_glsize(); },
                       [](StdViewer& s) { return s.tb->glsize_dialog.get(); }},
        IncompleteCase{"scene", "graphic/skorvat2/scene.fl", "ch_room_wall",
                       [](StdViewer& s) { s.tb->on_scene(); },
                       [](StdViewer& s) { return s.tb->scene_dialog.get(); }},
        IncompleteCase{"macro", "graphic/skorvat2/macro.fl", "b_record",
                       [](StdViewer& s) { s.tb->on_macro(); },
                       [](StdViewer& s) { return s.tb->macro_dialog.get(); }}),
    [](testing::TestParamInfo<IncompleteCase> const& i) { return std::string(i.param.name); });

TEST(StandardToolbox, IncompleteButtonDesignLeavesAnEmptyCell) {
  std::string path = std_resources().res() + "/graphic/skorvat2/tb_default.fl";
  std::string saved = vxtest::read_file(path);
  std::string lacking = saved;
  // 10 is the length of " rb_zoomR " with both spaces. If the name were not there, replace would
  // throw on the bad position, before anything is written to the file.
  lacking.replace(lacking.find(" rb_zoomR "), 10, " rb_gone ");
  std_resources().dir.write("Resources/graphic/skorvat2/tb_default.fl", lacking);
  {
    StdViewer s;
    s.init_and_show();
    EXPECT_EQ(s.reports.count("tb_default.fl"), 1);
    // The widget group still exists but says it is not usable, and the drag shows that the viewer
    // goes on working without the buttons.
    ASSERT_TRUE(s.tb->wid);
    EXPECT_FALSE(s.tb->wid->ok());
    s.drag(100, 100, 30, 10);
  }
  std_resources().dir.write("Resources/graphic/skorvat2/tb_default.fl", saved);
}

TEST(StandardDialogs, RefreshClosesDumpAndObjectManagerOnly) {
  StdViewer s;
  s.init_and_show();
  s.tb->dump_gui->on_dump();
  s.tb->on_grab();
  s.tb->on_glsize();
  // The size dialog is opened along with the other two to show that the refresh is selective: it
  // must outlive the call, while the dump engine goes with its dialog.
  s.tb->refresh();
  ShownViewer::settle();
  EXPECT_FALSE(s.tb->dump_gui->dialog);
  EXPECT_FALSE(s.tb->dump_gui->engine);
  EXPECT_FALSE(s.tb->grab_dialog);
  EXPECT_TRUE(s.tb->glsize_dialog);
}

TEST(StandardDialogs, ResetAndRotationButtonAreRecorded) {
  StdViewer s;
  s.init_and_show();
  s.tb->on_macro_record();
  // Pressed between the two record calls, so the button's command has to turn up in the recorded
  // text under its registered name.
  s.press(*s.radio->wid->reset);
  s.tb->on_macro_record();
  EXPECT_NE(s.text("v.macro.code").find("tool-box/b_reset"), std::string::npos) << s.text("v.macro.code");
}

}  // namespace
