// The view-base toolbox's settings window: its pages and the keys that
// name them and pick the one shown, one window per toolbox, what the pages
// edit, and the window's life across shuts.
#include "skorvat2/tests/std_viewer.h"

#include "skorvat2/gllight_win.h"
#include "skorvat2/glviewer2_win.h"
#include "skorvat2/viewbase_box.h"
#include "skorvat2/wsettingsdialog.h"
#include "skorvat2/wsettingspages.h"
#include "skorvat2/tests/lua_table.h"
#include "skorvat2/tests/text_areas.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

// The toolbox on a table of its own, with no viewer: the window needs none.
struct BareToolbox {
  // Declared before the toolbox and so destroyed after it, because the toolbox works on a table
  // that lives in this state.
  LuaState L;
  Ptr<gToolBoxViewbase> vb;

  explicit BareToolbox(const char* settings = "v = {}") {
    L.luaopen();
    L.Do(settings);
    // The settings chunk has to define a global v before this line, since the toolbox is built on
    // that entry.
    vb = new gToolBoxViewbase(L["v"]);
  }
  ~BareToolbox() {
    // The pointer empties itself when its window is shut, so a test that has already shut the
    // window, or never got one, passes through here without a second shut.
    if (vb->_settings_win)
      vb->_settings_win->do_shut();
    ShownViewer::settle();
  }
  BareToolbox(BareToolbox const&) = delete;
  BareToolbox& operator=(BareToolbox const&) = delete;

  // The returned reference is good only until the window is shut; after that a test has to call
  // this again.
  wWindow& open() {
    vb->on_settings();
    EXPECT_TRUE(vb->_settings_win);
    ShownViewer::settle();
    return *vb->_settings_win;
  }
  void shut() {
    vb->_settings_win->do_shut();
    ShownViewer::settle();
  }
  // Takes a whole chunk with its own return, not a bare expression. Several results come back
  // joined by a blank, as in "150 160".
  std::string lua(std::string const& chunk) { return lua_results(L, chunk); }
  // The labels of the visible pages.
  std::string shown() {
    // The pages are reached through the GUI object the window carries. With no page visible the
    // result is empty, as for a pick beyond the last page.
    wSettingsGUI* gui = dynamic_cast<wSettingsGUI*>(vb->_settings_win->wgui_user.get());
    std::string r;
    for (Ptr<Fl_Group> const& p : gui->pages)
      if (p->visible())
        r += std::string(r.empty() ? "" : ",") + p->label();
    return r;
  }
  template <class T>
  T* page(const char* label) {
    wSettingsGUI* gui = dynamic_cast<wSettingsGUI*>(vb->_settings_win->wgui_user.get());
    for (Ptr<Fl_Group> const& p : gui->pages)
      if (std::string(p->label()) == label)
        return dynamic_cast<T*>(p.get());
    return nullptr;
  }
};

// The order matters: a page's place in this list, counted from 1, is the settings_sel that shows
// it, so 3 is Light.
const char* const five = "Selectivity Legend Light Appearance Debug";

struct PageCase {
  const char* name;
  const char* settings;
  const char* shown;  // the visible pages
  const char* sel;    // settings_sel afterwards
  // Joined by blanks, so that they can be compared with the list of five.
  const char* names;  // the entries of settings up to the first nil
};

void PrintTo(PageCase const& c, std::ostream* os) { *os << c.name; }

class SettingsPages : public testing::TestWithParam<PageCase> {};

// The page shown stands whole in the area, its title above it included,
// and none of its texts runs into another.
TEST_P(SettingsPages, KeysNameThePagesAndPickTheOneShown) {
  PageCase const& c = GetParam();
  BareToolbox b(c.settings);
  wWindow& win = b.open();
  EXPECT_EQ(b.shown(), c.shown);
  EXPECT_EQ(text_areas::clashes(&win), "");
  EXPECT_EQ(b.lua("return v.settings_sel"), c.sel);
  // Stops at the first nil within nine entries. For the saved list of seven this shows that the
  // names were overwritten and that the sixth entry no longer stands.
  EXPECT_EQ(b.lua("local r = {} for i = 1, 9 do if not v.settings[i] then break end r[i] = v.settings[i] end "
                  "return table.concat(r, ' ')"),
            c.names);
}

// A number beyond the pages is kept and shows no page at all, while a pick that is not a number is
// replaced by 1. Saved page names do not survive; the list is written anew.
INSTANTIATE_TEST_SUITE_P(
    Tables, SettingsPages,
    testing::Values(PageCase{"bare_table", "v = {}", "Selectivity", "1", five},
                    PageCase{"saved_pick", "v = {settings_sel = 4}", "Appearance", "4", five},
                    PageCase{"legend", "v = {settings_sel = 2}", "Legend", "2", five},
                    PageCase{"light", "v = {settings_sel = 3}", "Light", "3", five},
                    PageCase{"debug", "v = {settings_sel = 5}", "Debug", "5", five},
                    PageCase{"pick_beyond_the_pages", "v = {settings_sel = 7}", "", "7", five},
                    PageCase{"pick_not_a_number", "v = {settings_sel = 'Light'}", "Selectivity", "1", five},
                    PageCase{"longer_saved_list", "v = {settings = {'a','b','c','d','e','f','g'}}",
                             "Selectivity", "1", five}),
    [](testing::TestParamInfo<PageCase> const& i) { return std::string(i.param.name); });

TEST(SettingsWindow, BrowserAndScriptSwitchThePage) {
  BareToolbox b;
  wWindow& w = b.open();
  int first = 0;
  wBrowser* items = find_nth<wBrowser>(&w, first);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->size(), 5);
  items->value(3);
  items->do_callback();
  EXPECT_EQ(b.lua("return v.settings_sel"), "3");
  EXPECT_EQ(b.shown(), "Light");
  // The other direction: a write to the key alone has to switch the page and move the browser's
  // selection along, with no callback run by the test.
  b.L["v.settings_sel"] = Ptr<LuaType>(new LuaNumber(5));
  EXPECT_EQ(b.shown(), "Debug");
  EXPECT_EQ(items->value(), 5);
}

// Pages are built at one place beside the page list, none inside another,
// low enough in the area for their titles above them.
TEST(SettingsWindow, PagesAreChildrenOfTheScrollAreaOnly) {
  BareToolbox b;
  wWindow& w = b.open();
  int first = 0;
  wScroll* area = find_nth<wScroll>(&w, first);
  ASSERT_TRUE(area);
  for (const char* label : {"Selectivity", "Legend", "Light", "Appearance", "Debug"}) {
    Fl_Group* p = b.page<Fl_Group>(label);
    ASSERT_TRUE(p) << label;
    EXPECT_EQ(p->parent(), area) << label;
    EXPECT_EQ(p->x(), 20) << label;
    // measure_label reads the width as a wrapping limit before it overwrites it, so both start at
    // 0 for every page, which means no wrapping.
    int tw = 0, th = 0;
    p->measure_label(tw, th);
    // FLTK draws the title above the group, so the page starts a title's height and 2 pixels below
    // the top of the area. A title 14 high puts it 16 down.
    EXPECT_EQ(p->y(), area->y() + th + 2) << label;
  }
  // A page that was built inside the light page by mistake would raise this count.
  EXPECT_EQ(b.page<wLightWidgets>("Light")->children(), 8);
}

TEST(SettingsWindow, OneWindowRaisedWhileOpenAndANewOneAfterItsShut) {
  BareToolbox b;
  wWindow* first = &b.open();
  b.vb->on_settings();
  EXPECT_EQ(b.vb->_settings_win.get(), first);
  // The pick and the position are changed while the window is open, so the second window can show
  // that both were kept in the table and not reset to defaults.
  b.L["v.settings_sel"] = Ptr<LuaType>(new LuaNumber(2));
  first->resize(150, 160, first->w(), first->h());
  b.shut();
  EXPECT_FALSE(b.vb->_settings_win);
  EXPECT_EQ(b.lua("return v.settings2_win_pos.x, v.settings2_win_pos.y"), "150 160");
  wWindow& second = b.open();
  EXPECT_EQ(second.x(), 150);
  EXPECT_EQ(second.y(), 160);
  EXPECT_EQ(b.shown(), "Legend");
  b.shut();
}

// A flag that is missing counts as set: with neither have_legend nor have_light given, both pages
// stay usable.
struct ActivityCase {
  const char* name;
  const char* settings;
  bool legend;  // "Freeze size" and "Split ratio" usable
  bool light;   // the light page usable
};

void PrintTo(ActivityCase const& c, std::ostream* os) { *os << c.name; }

class SettingsActivity : public testing::TestWithParam<ActivityCase> {};

TEST_P(SettingsActivity, LegendAndLightPagesFollowTheirFlags) {
  ActivityCase const& c = GetParam();
  BareToolbox b(c.settings);
  b.open();
  wLegendWidgets* legend = b.page<wLegendWidgets>("Legend");
  wLightWidgets* light = b.page<wLightWidgets>("Light");
  // active() looks at the widget's own flag and not at its parents, so switching off only the
  // surrounding page would not satisfy these checks.
  EXPECT_EQ(bool(legend->freeze.active()), c.legend);
  EXPECT_EQ(bool(legend->split.active()), c.legend);
  EXPECT_EQ(bool(light->light_on.active()), c.light);
  // light_z needs the page to be usable and the light to be on. In the no_light case light_on is
  // true and the control still has to be inactive.
  EXPECT_EQ(bool(light->light_z.active()), c.light && b.lua("return tostring(v.light.light_on)") == "true");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SettingsActivity,
    testing::Values(ActivityCase{"no_flags", "v = {light = {light_on = true}}", true, true},
                    ActivityCase{"no_legend", "v = {win_gl_status = {have_legend = false}}", false, true},
                    ActivityCase{"no_light", "v = {have_light = false, light = {light_on = true}}", true,
                                 false},
                    ActivityCase{"both", "v = {have_light = true, win_gl_status = {have_legend = true}}",
                                 true, true}),
    [](testing::TestParamInfo<ActivityCase> const& i) { return std::string(i.param.name); });

// A key as typed into the focused field.
void type_key(Fl_Widget& w, int keysym, const char* text) {
  // FLTK's input fields take the typed text from these globals, so they are filled before the
  // event is handed straight to the widget, without a window's dispatch in between.
  Fl::focus(&w);
  Fl::e_keysym = keysym;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = int(std::strlen(text));
  w.handle(FL_KEYBOARD);
}

// The font lists are references to the GL window's own lists; the sizes
// take whole numbers only, on Enter.
TEST(SettingsWindow, AppearanceEditsTheGlWindowsFontLists) {
  BareToolbox b("v = {win_gl_status = {gl_font_title = {'Helvetica', 12}, gl_font_object = {'Courier', 10}}}");
  LuaObjRef title(b.L["v.win_gl_status.gl_font_title"]);
  LuaObjRef object(b.L["v.win_gl_status.gl_font_object"]);
  // From here on the toolbox's entry stands for the GL window's own list, so an edit on the page
  // has to arrive there. This has to be done before the window is opened on the entries.
  b.L["v.gl_font_title"] = Ptr<LuaType>(new LuaRef(title));
  b.L["v.gl_font_object"] = Ptr<LuaType>(new LuaRef(object));
  b.open();
  wAppearanceWidgets* a = b.page<wAppearanceWidgets>("Appearance");
  ASSERT_TRUE(a);
  EXPECT_STREQ(a->e_size_title.value(), "12");
  EXPECT_EQ(a->W(), 300);
  EXPECT_EQ(a->H(), 150);
  a->e_size_title.value("");
  // The letter must be refused without disturbing the digits round it, so the three keys leave 14.
  for (const char* k : {"1", "a", "4"})
    type_key(a->e_size_title, k[0], k);
  EXPECT_STREQ(a->e_size_title.value(), "14");
  EXPECT_EQ(b.lua("return v.win_gl_status.gl_font_title[2]"), "12") << "nothing before Enter";
  type_key(a->e_size_title, FL_Enter, "\r");
  // tonumber makes the check hold whether the field stored the size as a number or as text.
  EXPECT_EQ(b.lua("return tonumber(v.win_gl_status.gl_font_title[2])"), "14");
  // The edit has to go through the references; had it replaced them, these entries would no longer
  // carry the reference's type name.
  EXPECT_EQ(b.lua("return v.gl_font_title[1], v.gl_font_object[1]"), "LuaType(LuaObjRef) LuaType(LuaObjRef)");
  // A write to the window's own list, past the toolbox's entry, has to reach the open field as
  // well.
  LuaObj(b.L["v.win_gl_status.gl_font_object"], 2) = Ptr<LuaType>(new LuaNumber(18));
  EXPECT_STREQ(a->e_size_object.value(), "18");
}

TEST(SettingsWindow, DebugPageSwitchesChannelsAndPrintsTheState) {
  // The table that contains itself makes sure printing the state ends on a cycle, and f is there
  // to be left out of the output.
  BareToolbox b("v = {}; f = function() end; numbers = {1, 2}; numbers.self = numbers");
  b.open();
  wDbgWidgets* d = b.page<wDbgWidgets>("Debug");
  ASSERT_TRUE(d);
  d->b_sel_all.do_callback();
  for (int i = 1; i <= d->br_switches.nitems(); ++i)
    EXPECT_TRUE(d->br_switches.checked(i)) << i;
  d->b_sel_clear.do_callback();
  EXPECT_EQ(d->br_switches.nchecked(), 0);
  testing::internal::CaptureStdout();
  d->b_print_state.do_callback();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("settings_sel"), std::string::npos) << out;
  EXPECT_EQ(out.find("function"), std::string::npos) << out;
  EXPECT_EQ(out.find("\nf ="), std::string::npos) << out;
}

// The installation's design file replaced while it lives.
struct DesignSwap {
  std::string path = std_resources().res() + "/graphic/wincxx/settings.fl";
  std::string saved;
  // Reads the old text before the file is truncated. The stream iterators keep blanks and line
  // ends, so the file is restored as it was read.
  explicit DesignSwap(const char* text) {
    std::ifstream in(path);
    saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The temporary stream closes at the end of the statement, so the new text is on disk before
    // anything opens the design.
    std::ofstream(path) << text;
  }
  ~DesignSwap() { std::ofstream(path) << saved; }
  DesignSwap(DesignSwap const&) = delete;
  DesignSwap& operator=(DesignSwap const&) = delete;
};

TEST(SettingsWindow, DesignWithoutScrollAreaIsReportedAndOpensNothing) {
  // Declared first and so destroyed last: the design is put back only after the toolbox has gone.
  DesignSwap design(
      "version 1.0300\nFunction {} {open\n} {\n  Fl_Window {} {open\n    xywh {0 0 200 100} visible\n  } {\n"
      "    Fl_Browser br_items {\n      xywh {10 10 100 80}\n    }\n  }\n}\n");
  CollectedReports reports;
  BareToolbox b;
  // Called directly and not through open(), which expects a window to appear.
  b.vb->on_settings();
  EXPECT_FALSE(b.vb->_settings_win);
  EXPECT_EQ(reports.count("missing or incomplete resource file: graphic/wincxx/settings.fl"), 1);
  // A failed build has to leave the table alone, without even the page names written to it.
  EXPECT_TRUE(b.L["v.settings"].is_nil());
}

// Builders given a window that carries no page list change nothing.
TEST(SettingsWindow, AddAndEndRefuseAPlainWindow) {
  PtrGuarded<wWindow> none;
  Ptr<Fl_Group> page(new Fl_Group(0, 0, 10, 10, "p"));
  // A new Fl_Group makes itself the current group; without end() the widgets created next would
  // become its children.
  page->end();
  EXPECT_FALSE(wSettingsDialogAdd(none, page));
  EXPECT_FALSE(wSettingsDialogEnd(none));
  Fl_Group::current(nullptr);
  wWindow plain(10, 10, "plain");
  plain.end();
  PtrGuarded<wWindow> w(&plain);
  EXPECT_FALSE(wSettingsDialogAdd(w, page));
  EXPECT_FALSE(wSettingsDialogEnd(w));
  // The page must not have been adopted by a refused call. An FLTK group deletes its children, so
  // an adopted page would belong both to the window and to the pointer here.
  EXPECT_EQ(page->parent(), nullptr);
}

}  // namespace
