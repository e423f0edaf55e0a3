// The viewer's lists driven by real mouse events through the X server: a
// page of the settings window and a size preset of the OpenGL size dialog
// are picked by a click, and the change is seen.
#include "vixmoor_tools/tests/program_viewer.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include "skorvat2/viewbase_box.h"
#include "skorvat2/viewbase_tools.h"
#include "wincxx/wbrowser.h"
#include "wincxx/wbutton.h"
#include "wincxx/wscroll.h"

namespace {

// The height of one line of a list in the viewer's font.
int line_height(wBrowser* b) { return b->textsize() + 4; }

// The label of the page the settings window shows.
std::string shown_page(wWindow* win) {
  wScroll* area = pv_find<wScroll>(win);
  for (int i = 0; area && i < area->children(); ++i) {
    Fl_Widget* c = area->child(i);
    if (c->visible() && c->as_group() && c->label())
      return c->label();
  }
  return "<none>";
}

// Clicks the middle of line `n` of `b`.
void click_line(wBrowser* b, int n) {
  pv_click(b, b->w() / 2, Fl::box_dy(b->box()) + (n - 1) * line_height(b) + line_height(b) / 2);
}

TEST(ProgramViewerLists, SettingsPagePickedByAClick) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    gToolBoxViewbase& tb = *wGetToolBox<gToolBoxViewbase>(pv_viewer()->toolboxes);
    tb.on_settings();
    wWindow* win = tb._settings_win.get();
    win->wait_for_expose();
    pv_settle();
    wBrowser* pages = pv_find<wBrowser>(win);
    rep += "lines=" + std::to_string(pages->size()) + "\n";
    for (int line : {2, 4, 5, 3}) {
      click_line(pages, line);
      rep += "picked" + std::to_string(line) + "=" + pv_setting("settings_sel") + "," +
             std::to_string(pages->value()) + "," + shown_page(win) + "\n";
    }
  });
  EXPECT_EQ(report_value(r.report, "lines"), "5") << r.out << r.err;
  const char* names[] = {"", "Selectivity", "Legend", "Light", "Appearance", "Debug"};
  for (int line : {2, 4, 5, 3})
    EXPECT_EQ(report_value(r.report, "picked" + std::to_string(line)),
              std::to_string(line) + "," + std::to_string(line) + "," + names[line]);
}

TEST(ProgramViewerLists, OpenGLSizePresetPickedAndApplied) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    gToolBoxDefault& tb = *wGetToolBox<gToolBoxDefault>(pv_viewer()->toolboxes);
    tb.on_glsize();
    pv_settle();
    wBrowser* sizes = nullptr;
    Fl_Window* win = nullptr;
    for (Fl_Window* w = Fl::first_window(); w && !sizes; w = Fl::next_window(w))
      if ((sizes = pv_find<wBrowser>(w)))
        win = w;
    win->wait_for_expose();
    pv_settle();
    click_line(sizes, 3);
    rep += "picked=" + std::to_string(sizes->value()) + "," + pv_setting("glsize.w") + "x" +
           pv_setting("glsize.h") + "\n";
    wButton* apply = pv_find<wButton>(win, "Apply");
    rep += std::string("apply=") + (apply->active() ? "active" : "grey") + "\n";
    pv_click(apply, apply->w() / 2, apply->h() / 2);
    pv_settle();
    Fl_Widget* gl = pv_viewer()->w_gl->widget;
    rep += "gl=" + std::to_string(gl->w()) + "x" + std::to_string(gl->h()) + "\n";
  });
  EXPECT_EQ(report_value(r.report, "picked"), "3,640x480") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "apply"), "active");
  EXPECT_EQ(report_value(r.report, "gl"), "640x480");
}

}  // namespace
