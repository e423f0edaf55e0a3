// Viewers under the test's X server: the geometry of both layouts, the
// switch between them, closing, exact GL sizes, refresh and destruction.
#include "skorvat2/tests/shown_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds viewers from small Lua settings tables and compares the windows they open, pixel by
// pixel, with boxes worked out by hand. Most tests go through ShownViewer: construct it, call
// init_and_show(), act on the viewer, then call exposed() after a layout switch before measuring.
// The condensed layout holds everything in main_window, while the expanded one spreads it over
// tools_window, menu_window and gl_frame_window, so the null state of those pointers tells which
// layout stands. Later tests cover the settings, calls on a viewer already shut, and the order of
// its last signals.
testing::Environment* const config_home =
    testing::AddGlobalTestEnvironment(new ScratchConfigHome);

struct Box {
  int x, y, w, h;
  bool operator==(Box const& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Found by argument-dependent lookup, so it must stay in the namespace of Box; with it a failed
// EXPECT_EQ prints "(90,40) 500x450".
std::ostream& operator<<(std::ostream& os, Box const& b) {
  return os << "(" << b.x << "," << b.y << ") " << b.w << "x" << b.h;
}

// A null widget gives a box of -1s, which equals no box expected here, so a missing widget shows
// up as a failed comparison.
Box box(Fl_Widget const* w) { return w ? Box{w->x(), w->y(), w->w(), w->h()} : Box{-1, -1, -1, -1}; }

// The numbers follow from gaps of 10 and a menu row of 30: the GL window starts at x 10 + 70 + 10
// = 90 and y 30 + 10 = 40, which leaves 600 - 90 - 10 = 500 by 500 - 40 - 10 = 450. A failing
// ASSERT returns from this helper only; the calling test goes on.
void expect_condensed(ShownViewer& s) {
  GLViewer2& v = *s.v;
  ASSERT_TRUE(v.main_window);
  EXPECT_EQ(box(v.menubar.get()), (Box{0, 0, 600, 30}));
  EXPECT_EQ(box(s.tall->group), (Box{10, 40, 70, 150}));
  EXPECT_EQ(box(s.flat->group), (Box{10, 200, 70, 30}));
  EXPECT_EQ(box(v.w_gl->widget), (Box{90, 40, 500, 450}));
  EXPECT_EQ(s.tall->group->window(), v.main_window.get());
  EXPECT_EQ(v.w_gl->widget->parent(), v.main_window.get());
}

TEST(Viewer, CondensedGeometry) {
  ShownViewer s;
  s.init_and_show();
  expect_condensed(s);
  int w, h;
  s.v->toolboxes.wh_wid(w, h);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 220);
  EXPECT_EQ(s.v->main_window->w(), 600);
  EXPECT_EQ(s.v->main_window->h(), 500);
  EXPECT_EQ(s.menu_only->menu, s.v->menu.get());
  EXPECT_FALSE(s.v->tools_window || s.v->menu_window || s.v->gl_frame_window);
}

TEST(Viewer, ToggleToExpandedAndCloseAll) {
  ShownViewer s;
  s.init_and_show();
  GLViewer2& v = *s.v;
  v.toggle_view();
  s.exposed();
  EXPECT_FALSE(v.main_window);
  // The tools window is asked for at the main window's place as made,
  // (0, 0); shown, the toolkit keeps an assumed border of 1 pixel left and
  // 20 on top on the screen, so it stands at (1, 20).
  EXPECT_EQ(v.view_x, 0);
  EXPECT_EQ(v.view_y, 0);
  EXPECT_EQ(box(v.tools_window.get()), (Box{1, 20, 90, 220}));
  // Without the menu row the column starts 30 higher than in the condensed layout: y 10 instead of
  // 40, and 170 instead of 200 for the flat toolbox.
  EXPECT_EQ(box(s.tall->group), (Box{10, 10, 70, 150}));
  EXPECT_EQ(box(s.flat->group), (Box{10, 170, 70, 30}));
  EXPECT_EQ(s.tall->group->window(), v.tools_window.get());
  EXPECT_EQ(box(v.menu_window.get()), (Box{100, 30, 500, 30}));
  EXPECT_EQ(v.menubar->window(), v.menu_window.get());
  EXPECT_EQ(box(v.gl_frame_window.get()), (Box{100, 100, 500, 470}));
  // The frame window is the GL widget plus a margin of 10 on each side: 480 + 20 = 500 wide and
  // 450 + 20 = 470 high.
  EXPECT_EQ(box(v.w_gl->widget), (Box{10, 10, 480, 450}));
  // The type is asserted first, so that the false below means a stored false and not a missing
  // key.
  ASSERT_TRUE(s.lua_is_bool("v.view_condensed"));
  EXPECT_FALSE(s.lua_bool("v.view_condensed"));

  // Shutting one of the three windows must take down the other two, and the GL window, menu and
  // bar with them.
  v.gl_frame_window->do_shut();
  EXPECT_FALSE(v.tools_window);
  EXPECT_FALSE(v.menu_window);
  EXPECT_FALSE(v.gl_frame_window);
  EXPECT_FALSE(v.w_gl);
  EXPECT_FALSE(v.menu);
  EXPECT_FALSE(v.menubar);
  s.settle();
}

TEST(Viewer, ToggledTwiceKeepsObjectsAndGeometry) {
  ShownViewer s;
  s.init_and_show();
  GLViewer2& v = *s.v;
  // Plain addresses taken before the switches: a layout change must move these objects to other
  // windows, not rebuild them.
  wGlWindow* gl = v.w_gl;
  wMenu* menu = v.menu;
  wMenuBar* bar = v.menubar;
  Fl_Group* tall = s.tall->group;
  Fl_Group* flat = s.flat->group;
  v.toggle_view();
  s.exposed();
  v.toggle_view();
  s.exposed();
  EXPECT_EQ(v.w_gl.get(), gl);
  EXPECT_EQ(v.menu.get(), menu);
  EXPECT_EQ(v.menubar.get(), bar);
  EXPECT_EQ(s.tall->group, tall);
  EXPECT_EQ(s.flat->group, flat);
  expect_condensed(s);
  EXPECT_FALSE(v.tools_window || v.menu_window || v.gl_frame_window);
  EXPECT_TRUE(s.lua_bool("v.view_condensed"));
}

TEST(Viewer, ExpandedFromSettings) {
  ShownViewer s("v = { view_condensed = false }");
  s.init_and_show();
  GLViewer2& v = *s.v;
  EXPECT_FALSE(v.main_window);
  ASSERT_TRUE(v.tools_window && v.menu_window && v.gl_frame_window);
  EXPECT_EQ(v.toolboxes.y_mnu, 0);  // the tools window has no menu row
  EXPECT_EQ(box(s.tall->group), (Box{10, 10, 70, 150}));
  EXPECT_EQ(v.tools_window->w(), 90);
  EXPECT_EQ(v.tools_window->h(), 220);
  EXPECT_EQ(v.menu_window->x(), v.view_x + 80 + 20);
  EXPECT_EQ(box(v.w_gl->widget), (Box{10, 10, 480, 450}));
  // Closing the menu window closes the viewer.
  v.menu_window->do_shut();
  EXPECT_FALSE(v.tools_window || v.gl_frame_window || v.w_gl);
}

// ---------------------------------------------------------------- condensed variants

struct LayoutRow {
  const char* name;
  bool with_menu;
  Box dock_right, dock_bottom;  // w, h of the docks; 0 x 0 for none
  int column_w;                 // width of the first toolbox
  Box gl;  // not checked when its width is 0
  int main_w, main_h;
};

// GoogleTest prints the parameter through this, so a failure names the row instead of dumping its
// bytes.
void PrintTo(LayoutRow const& r, std::ostream* os) { *os << r.name; }

class Condensed : public testing::TestWithParam<LayoutRow> {};

TEST_P(Condensed, WindowAndGlGeometry) {
  LayoutRow const& r = GetParam();
  LuaState L;
  L.luaopen();
  L.Do("v = {}");
  Ptr<GLViewer2> v(new GLViewer2(L["v"], false));
  // Plain pointers kept for the checks below; once inserted, a stub belongs to a Ptr.
  auto* column = new StubWidgets(r.column_w, 150);
  auto* right = new StubWidgets(r.dock_right.w, r.dock_right.h);
  auto* bottom = new StubWidgets(r.dock_bottom.w, r.dock_bottom.h);
  v->toolboxes.insert_below(Ptr<gToolBox>(column), "", "c", -1);
  if (r.with_menu)
    v->toolboxes.insert_below(Ptr<gToolBox>(new StubMenu), "", "m", -1);
  // A dock of width 0 is never handed over and has to be deleted here; the checks further down
  // touch it under the same condition only.
  if (r.dock_right.w)
    v->toolboxes.insert_dock_right(Ptr<gToolBox>(right), "");
  else
    delete right;
  if (r.dock_bottom.w)
    v->toolboxes.insert_dock_bottom(Ptr<gToolBox>(bottom), "");
  else
    delete bottom;
  v->init(true);
  v->show();
  ShownViewer::settle();
  EXPECT_EQ(bool(v->menu), r.with_menu);
  EXPECT_EQ(bool(v->menubar), r.with_menu);
  EXPECT_EQ(v->toolboxes.y_mnu, r.with_menu ? 30 : 0);
  EXPECT_EQ(column->group->y(), r.with_menu ? 40 : 10);
  if (r.gl.w > 0) {
    EXPECT_EQ(box(v->w_gl->widget), r.gl);
  }
  EXPECT_EQ(v->main_window->w(), r.main_w);
  EXPECT_EQ(v->main_window->h(), r.main_h);
  if (r.dock_right.w) {
    // The dock ends 10 short of the right edge: 600 - 50 - 10 = 540, which is 10 past the GL
    // window's end at 90 + 440 = 530.
    EXPECT_EQ(right->group->x(), 600 - r.dock_right.w - 10);
    EXPECT_EQ(right->group->y(), 10 + 30);
  }
  if (r.dock_bottom.w) {
    EXPECT_EQ(bottom->group->x(), 10 + 80);
    EXPECT_EQ(bottom->group->y(), 500 - r.dock_bottom.h - 10);
  }
  // Released by hand so that settle() runs after the viewer has let go, while the Lua state still
  // exists.
  v = Ptr<GLViewer2>();
  ShownViewer::settle();
}

// Without a menu the column moves up to y 10, but the GL window stays at y 40. A bottom dock of 40
// takes its height and a gap from the GL window: 450 - 40 - 10 = 400. The wide column gives 10 +
// 700 + 10 = 720, and the right margin makes it 730.
INSTANTIATE_TEST_SUITE_P(
    Rows, Condensed,
    testing::Values(
        LayoutRow{"no_menu", false, {}, {}, 70, {90, 40, 500, 450}, 600, 500},
        LayoutRow{"right_dock_widens_gap", true, {0, 0, 50, 100}, {}, 70, {90, 40, 440, 450}, 600, 500},
        LayoutRow{"bottom_dock_heightens_gap", true, {}, {0, 0, 200, 40}, 70, {90, 40, 500, 400}, 600,
                  500},
        // No saved geometry: the window takes its minimum size, which
        // leaves the GL window no room (but still a window).
        LayoutRow{"column_wider_than_window", true, {}, {}, 700, {}, 730, 50}));

// The system bar is an ordinary bar across the top of a window here: it
// takes the menu row in both layouts, and the expanded layout keeps a menu
// window for it.
TEST(Viewer, SystemBarStandsInsideTheWindows) {
  ShownViewer s("v = {}", true);
  s.init_and_show();
  GLViewer2& v = *s.v;
  ASSERT_TRUE(v.menubar_sys);
  EXPECT_FALSE(v.menubar);
  EXPECT_EQ(box(v.menubar_sys.get()), (Box{0, 0, 600, 30}));
  EXPECT_EQ(v.menubar_sys->window(), v.main_window.get());
  EXPECT_EQ(box(s.tall->group), (Box{10, 40, 70, 150}));
  v.toggle_view();
  s.exposed();
  ASSERT_TRUE(v.menu_window);
  EXPECT_EQ(v.menubar_sys->window(), v.menu_window.get());
  EXPECT_EQ(box(s.tall->group), (Box{10, 10, 70, 150}));
  v.toggle_view();
  s.exposed();
  EXPECT_EQ(v.menubar_sys->window(), v.main_window.get());
  v.main_window->do_shut();
  EXPECT_FALSE(v.menubar_sys);
  EXPECT_FALSE(v.menu);
}

// ---------------------------------------------------------------- exact GL size

struct ResizeCase {
  const char* name;
  const char* settings;
};

void PrintTo(ResizeCase const& c, std::ostream* os) { *os << c.name; }

class ResizeGl : public testing::TestWithParam<ResizeCase> {};

// Asking for a size already reached must print nothing and leave the window's size alone. The
// switch at the end repeats the request in the other layout, so each case passes through both.
TEST_P(ResizeGl, ExactSizeAndQuietWhenReached) {
  ShownViewer s(GetParam().settings);
  s.init_and_show();
  GLViewer2& v = *s.v;
  testing::internal::CaptureStdout();
  v.resize_gl(320, 240);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(v.w_gl->widget->w(), 320);
  EXPECT_EQ(v.w_gl->widget->h(), 240);
  EXPECT_EQ(out, "");
  // The window that holds the GL widget, whichever layout the case starts in.
  wWindow* top = v.main_window ? v.main_window.get() : v.gl_frame_window.get();
  Box before = box(top);
  testing::internal::CaptureStdout();
  v.resize_gl(320, 240);
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "");
  // Only the size is compared; the position is left open.
  EXPECT_EQ(box(top).w, before.w);
  EXPECT_EQ(box(top).h, before.h);
  v.toggle_view();
  s.exposed();
  v.resize_gl(200, 150);
  EXPECT_EQ(v.w_gl->widget->w(), 200);
  EXPECT_EQ(v.w_gl->widget->h(), 150);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResizeGl,
                         testing::Values(ResizeCase{"condensed", "v = {}"},
                                         ResizeCase{"expanded", "v = { view_condensed = false }"}));

// ---------------------------------------------------------------- settings

class CountingRefresh : public StubWidgets {
public:
  CountingRefresh() : StubWidgets(40, 40) {}
  void refresh() override { ++refreshed; }
  int refreshed = 0;
};

TEST(Viewer, RefreshFollowsLayoutKey) {
  ShownViewer s;
  auto* counting = new CountingRefresh;
  s.v->toolboxes.insert_below(Ptr<gToolBox>(counting), "", "counting_pos", -1);
  s.init_and_show();
  s.v->refresh();
  EXPECT_EQ(counting->refreshed, 1);
  // Only the Lua value changes here, without toggle_view(); refresh() has to notice the difference
  // itself.
  s.L.Do("v.view_condensed = false");
  s.v->refresh();  // switches the layout, skips the toolboxes
  EXPECT_FALSE(s.v->main_window);
  EXPECT_TRUE(s.v->gl_frame_window);
  EXPECT_EQ(counting->refreshed, 1);
}

TEST(Viewer, WriteWinposStoresMainWindowOnly) {
  ShownViewer s;
  s.init_and_show();
  s.v->write_winpos();
  int w = 0;
  EXPECT_TRUE(LuaObjGet(w, s.L["v.win_main_pos.w"]));
  EXPECT_EQ(w, 600);
  // The windows of the expanded layout are not open, so their keys must stay nil.
  EXPECT_TRUE(s.L["v.win_gl_pos"].is_nil());
  EXPECT_TRUE(s.L["v.tools_win_pos"].is_nil());
}

// ---------------------------------------------------------------- closed viewers

// Once the GL window is gone every operation returns, and no waiting loop
// keeps going.
TEST(Viewer, ClosedViewerOperationsReturn) {
  ShownViewer s;
  s.init_and_show();
  GLViewer2& v = *s.v;
  v.main_window->do_shut();
  EXPECT_FALSE(v.w_gl);
  EXPECT_FALSE(v.menu);
  // Getting past these calls is most of the test: one that waited for the lost GL window would
  // hang here.
  v.refresh();
  v.redraw_wait();
  v.gl_redraw();
  v.resize_gl(100, 100);
  v.toggle_view();
  v.show();
  v.hide();
  v.write_winpos();
  // Neither toggle_view() nor show() may bring a window back.
  EXPECT_FALSE(v.main_window);
}

// Logs the signals in order of arrival; one sent twice would show too, as in "die die delete".
struct Order {
  std::string seen;
  void die(GLViewer2*) { seen += "die "; }
  void deleted() { seen += "delete"; }
};

// Build, show, switch, close and destroy, in both layouts: sig_die comes
// first, sig_delete last, and nothing stays behind (the sanitizer build
// checks the memory).
TEST(Viewer, LifeCycles) {
  // Round 0 stays condensed, 1 stays expanded, 2 switches from condensed to expanded, and 3
  // switches from expanded to condensed and is hidden before it dies.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // The log and its slots stand outside the inner block because the signals arrive while the
    // viewer is destroyed at that block's end.
    Order order;
    Slot1<Order, GLViewer2*> die(&order, &Order::die);
    Slot<Order> deleted(&order, &Order::deleted);
    {
      ShownViewer s(round % 2 ? "v = { view_condensed = false }" : "v = {}");
      s.init_and_show();
      if (round >= 2) {
        s.v->toggle_view();
        s.exposed();
      }
      s.v->sig_die.connect(die);
      s.v->sig_delete.connect(deleted);
      if (round == 3)
        s.v->hide();
    }
    EXPECT_EQ(order.seen, "die delete");
  }
}

}  // namespace
