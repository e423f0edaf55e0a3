// The dialog object on a hand-written sample: look-ups by name and class,
// the widgets and properties built, group placement, radio holders and the
// hand-over of widgets to their window's keeper.
#include "fluid_helpers.h"
#include "vxtest/paths.h"

#include <FL/Fl_Group.H>
#include <functional>

namespace {

std::string sample() { return vxtest::path("FLUID_FIXTURES") + "/sample.fl"; }

// Turns a look-up result into text, so that an empty result ("none") and a found widget are
// compared by the same string test; the order is x, y, width, height.
std::string geometry(Fl_Widget* w) {
  if (!w)
    return "none";
  return std::to_string(w->x()) + "," + std::to_string(w->y()) + "," + std::to_string(w->w()) +
         "," + std::to_string(w->h());
}

struct Lookup {
  const char* name;
  // Gives back a plain base pointer, null when nothing matches, so rows for different widget
  // classes share one table.
  std::function<Fl_Widget*(wFluid&)> find;
  const char* xywh;  // "none" for an empty result
};

// Found by gtest through the argument's type; a failing row is then printed by its name and not as
// raw bytes.
void PrintTo(Lookup const& c, std::ostream* os) { *os << c.name; }

class FluidLookup : public testing::TestWithParam<Lookup> {};

// Loads the sample afresh for each row. The position identifies the widget: where a name occurs
// twice, only the coordinates tell which one the look-up chose.
TEST_P(FluidLookup, FindsFirstOfClass) {
  Ptr<wFluid> f = wFluidCreate(sample().c_str());
  ASSERT_TRUE(f);
  EXPECT_EQ(GetParam().xywh, geometry(GetParam().find(*f)));
  release(f);
}

// `method` is pasted in as a member name, so one macro serves each typed look-up. `.p` takes the
// raw pointer out of the returned pointer object, and the declared return type converts it to the
// common base.
#define FIND(method, widget) [](wFluid& f) -> Fl_Widget* { return f.method(widget).p; }

// Rows come in pairs where class matters: "b_dup" names both a box at 260,235 and a button at
// 70,260, so Box and Button must give different widgets. A radio button is also found as a Button,
// but a text editor is not found as a TextDisplay.
const Lookup lookups[] = {
    {"button_first_of_duplicates", FIND(Button, "b_run"), "70,10,60,25"},
    {"box_of_shared_name", FIND(Box, "b_dup"), "260,235,60,25"},
    {"button_of_shared_name_skips_box", FIND(Button, "b_dup"), "70,260,60,15"},
    {"radio_button", FIND(RadioButton, "b_radio"), "140,10,60,25"},
    {"radio_button_is_a_button", FIND(Button, "b_radio"), "140,10,60,25"},
    {"plain_button_is_no_radio_button", FIND(RadioButton, "b_run"), "none"},
    {"check_button", FIND(ButtonCheck, "c_check"), "210,10,60,25"},
    {"round_button", FIND(RadioRound, "r_one"), "280,10,60,25"},
    {"input", FIND(EditText, "e_params"), "70,50,200,25"},
    {"output", FIND(EditText, "o_out"), "70,80,200,25"},
    {"slider", FIND(Slider, "s_size"), "10,140,100,20"},
    {"dial", FIND(Dial, "d_angle"), "120,140,30,30"},
    {"counter", FIND(Counter, "n_count"), "160,140,100,20"},
    {"value_input", FIND(ValueInput, "v_val"), "270,140,60,20"},
    {"text_display", FIND(TextDisplay, "t_show"), "10,180,120,40"},
    {"text_editor", FIND(TextEditor, "t_edit"), "140,180,120,40"},
    {"text_editor_is_no_text_display", FIND(TextDisplay, "t_edit"), "none"},
    {"browser", FIND(Browser, "l_list"), "270,180,60,40"},
    {"check_browser", FIND(CheckBrowser, "l_check"), "340,180,60,40"},
    {"choice", FIND(Choice, "m_pick"), "70,230,100,25"},
    {"tabs", FIND(Tabs, "tabs"), "10,280,400,110"},
    {"scroll", FIND(Scroll, "scroll"), "10,300,400,90"},
    {"input_inside_tabs", FIND(EditText, "e_tab"), "70,310,100,25"},
    {"box_of_wrong_class", FIND(Box, "b_run"), "none"},
    {"unknown_name", FIND(Button, "nothing"), "none"},
    {"window_first", [](wFluid& f) -> Fl_Widget* { return f.window().p; }, "100,100,420,400"},
    {"window_by_name_skips_unnamed", FIND(window, "w_second"), "0,0,120,60"},
    {"window_unknown", FIND(window, "w_none"), "none"},
};
// gtest builds test names from this, so row names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, FluidLookup, testing::ValuesIn(lookups),
                         [](auto const& i) { return std::string(i.param.name); });

class FluidSample : public testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so the bodies use `f` without checking it
  // again.
  void SetUp() override {
    f = wFluidCreate(sample().c_str());
    ASSERT_TRUE(f);
  }
  void TearDown() override { release(f); }
  Ptr<wFluid> f;
};

TEST_F(FluidSample, PushButtonsTakeTheirPropertiesOver) {
  wButton* run = f->Button("b_run");
  EXPECT_STREQ("Run", run->label());
  EXPECT_STREQ("run it", run->tooltip());
  EXPECT_EQ(0x72, run->shortcut());
  EXPECT_EQ(1, run->value());
  EXPECT_EQ(FL_UP_BOX, run->box());
  // The Button look-up also accepts radio buttons, so its result type proves nothing; the cast
  // shows that a plain button was built.
  EXPECT_EQ(nullptr, dynamic_cast<wRadioButton*>(run));
  wRadioButton* radio = f->RadioButton("b_radio");
  EXPECT_EQ(102, radio->type());
  EXPECT_STREQ("Radio", radio->label());
}

TEST_F(FluidSample, KindsKeepTheirClassesAndTypes) {
  wButtonCheck* check = f->ButtonCheck("c_check");
  EXPECT_EQ(102, check->type());
  EXPECT_EQ(FL_DOWN_BOX, check->down_box());
  EXPECT_EQ(8, f->EditText("o_out")->type());
  EXPECT_EQ(12, f->EditText("o_multi")->type());
  EXPECT_EQ(11, f->EditText("e_params")->textsize());
  wSlider* s = f->Slider("s_size");
  EXPECT_EQ(1, s->type());
  EXPECT_DOUBLE_EQ(1, s->minimum());
  EXPECT_DOUBLE_EQ(10, s->maximum());
  EXPECT_DOUBLE_EQ(5, s->value());
  EXPECT_FLOAT_EQ(0.25f, s->slider_size());
  EXPECT_EQ(1, f->Dial("d_angle")->type());
  EXPECT_EQ(FL_SELECT_BROWSER, f->Browser("l_list")->type());
  EXPECT_EQ(3, f->CheckBrowser("l_check")->type());
  EXPECT_EQ(FL_BORDER_BOX, f->Choice("m_pick")->down_box());
  Fl_Box* red = f->Box("box_red");
  EXPECT_EQ(FL_FLAT_BOX, red->box());
  EXPECT_EQ(1u, red->color());
  EXPECT_EQ(10, red->labelsize());
  // visible() reads the widget's own flag, not that of its parents, so the answer does not depend
  // on the window, which is never shown here.
  EXPECT_FALSE(f->Scroll("scroll")->visible());
}

TEST_F(FluidSample, WindowsHaveTitlesAndResizable) {
  std::vector<wWindow*> w = fluid_windows(*f);
  ASSERT_EQ(3u, w.size());
  EXPECT_STREQ("Sample dialog", w[0]->label());
  EXPECT_EQ(w[0], w[0]->resizable());
  EXPECT_STREQ("Unnamed", w[1]->label());
  EXPECT_STREQ("sample.fl", w[2]->label());  // no label: the file's base name
}

TEST_F(FluidSample, GroupChildrenGoIntoTheirGroupsInFileOrder) {
  Fl_Group* plain = f->Button("b_in_group")->parent();
  ASSERT_NE(nullptr, plain);
  EXPECT_STREQ("Plain", plain->label());
  EXPECT_EQ(f->window().p, plain->parent());
  ASSERT_EQ(2, plain->children());
  EXPECT_EQ(f->Box("b_dup").p, plain->child(1));
  wTabs* tabs = f->Tabs("tabs");
  Fl_Group* tab_one = f->EditText("e_tab")->parent();
  EXPECT_EQ(tabs, tab_one->parent());
  EXPECT_EQ(tab_one, tabs->child(0));
  EXPECT_EQ(f->Scroll("scroll").p, tabs->child(1));
  EXPECT_EQ(f->Scroll("scroll").p, f->Button("b_scroll")->parent());
  // The window's own children in file order: the box first, the second
  // b_dup button last.
  wWindow* win = f->window();
  EXPECT_EQ(f->Box("box_red").p, win->child(0));
  EXPECT_EQ(f->Button("b_dup").p, win->child(win->children() - 1));
  // A group left open would silently adopt the next widget constructed anywhere in the program.
  EXPECT_EQ(nullptr, Fl_Group::current());
}

TEST(FluidRelease, KeeperDeletesHandedOverWidgetsOnceWithTheWindow) {
  Ptr<wFluid> f = wFluidCreate(sample().c_str());
  ASSERT_TRUE(f);
  // Collected while the dialog still exists, since the look-ups go through it; the windows
  // themselves live on and are deleted by hand below.
  std::vector<wWindow*> windows = fluid_windows(*f);
  PtrGuarded<wWindow> main = f->window("w_main");
  PtrWeak<wButton> scrolled = f->Button("b_scroll");
  PtrWeak<Fl_Box> plain = f->Box("b_dup");
  testing::internal::CaptureStdout();
  // Drops the test's reference to the dialog. The empty capture shows that no keeper ran yet: the
  // widgets now belong to their windows' keepers.
  f = Ptr<wFluid>();
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  // The widgets outlive the dialog object with texts of their own.
  EXPECT_STREQ("Scrolled", scrolled->label());
  EXPECT_STREQ("plain box", plain->label());
  wFluidDestroyer* keeper = dynamic_cast<wFluidDestroyer*>(main->wgui_fluid.p);
  ASSERT_NE(nullptr, keeper);
  // The window holds the only reference, so deleting the window is what ends the keeper and its
  // widgets.
  EXPECT_EQ(1, main->wgui_fluid.refcount());
  EXPECT_TRUE(keeper->radios.empty());
  testing::internal::CaptureStdout();
  delete windows[0];
  EXPECT_EQ("~wFluidDestroyer()\n", testing::internal::GetCapturedStdout());
  // The guarded pointer has noticed the deletion, which also confirms that windows[0] and "w_main"
  // are the same window.
  EXPECT_FALSE(main);
  testing::internal::CaptureStdout();
  delete windows[1];
  delete windows[2];
  // Two windows go but one line appears, because a window without handed-over widgets has no
  // keeper.
  EXPECT_EQ("~wFluidDestroyer()\n", testing::internal::GetCapturedStdout());
}

TEST(FluidRelease, KeeperTakesEachWidgetOnce) {
  wWindow win(100, 100, "k");
  // Constructing a window makes it the current group. Closing it keeps the button from being
  // adopted on construction, so the add() below is what gives it its parent.
  Fl_Group::current(nullptr);
  wButton* b = new wButton(0, 0, 10, 10, "b");
  win.add(b);
  EXPECT_EQ(b, wFluid::fluid_destroyer_add_unique(b));
  // Registering again must change nothing; a second entry would have the keeper delete the same
  // button twice.
  wFluid::fluid_destroyer_add_unique(b);
  PtrWeak<wFluidDestroyer> d = wFluid::getFluidDestroyer(b);
  ASSERT_TRUE(d);
  EXPECT_EQ(1u, d->widgets.size());
  EXPECT_FALSE(wFluid::getFluidDestroyer(&win));  // a top-level window has no window above it
  testing::internal::CaptureStdout();
  // Replacing the window's reference destroys the keeper while the window lives. The keeper
  // deletes the button, which leaves its parent on destruction, hence no children afterwards.
  win.wgui_fluid = Ptr<wWindowGUI>();
  EXPECT_EQ("~wFluidDestroyer()\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(0, win.children());
}

TEST(FluidRadio, UnusedHolderIsDeletedWithWarning) {
  Ptr<wFluid> f = wFluidCreate(sample().c_str());
  ASSERT_TRUE(f);
  // The holder is never attached to a button, so the dialog still owns it at its end, deletes it
  // and counts it in the warning.
  f->Radio();
  std::string out = release(f);
  EXPECT_NE(std::string::npos,
            out.find("~wFluid() warning: delete 1 unused wRadio object's created by user\n"))
      << out;
}

TEST(FluidRadio, AttachedHolderGoesToTheKeeper) {
  Ptr<wFluid> f = wFluidCreate(sample().c_str());
  ASSERT_TRUE(f);
  int value = 2;
  PtrWeak<wRadio> r = f->Radio(value, nullptr);
  // Attaching buttons is what marks the holder as used; it then passes to the keeper instead of
  // being deleted with a warning.
  f->RadioRound("r_one")->radio_init(*r, 1);
  f->RadioRound("r_two")->radio_init(*r, 2);
  PtrWeak<wRadio> popped = f->Radio();
  // Takes the second holder out of the dialog's care, so it is neither warned about nor handed
  // over.
  f->radios_pop(popped);
  PtrGuarded<wWindow> main = f->window();
  std::vector<wWindow*> windows = fluid_windows(*f);
  testing::internal::CaptureStdout();
  f = Ptr<wFluid>();
  EXPECT_EQ("", testing::internal::GetCapturedStdout());  // neither holder is warned about
  wFluidDestroyer* keeper = dynamic_cast<wFluidDestroyer*>(main->wgui_fluid.p);
  // One entry, although two buttons share the holder and a second holder was created.
  ASSERT_EQ(1u, keeper->radios.size());
  EXPECT_EQ(r.p, keeper->radios.front().p);
  delete popped.p;  // the caller owns what it popped
  testing::internal::CaptureStdout();
  for (wWindow* w : windows)
    delete w;
  // Ends the capture and discards the keepers' messages, which another test checks.
  testing::internal::GetCapturedStdout();
}

}  // namespace
