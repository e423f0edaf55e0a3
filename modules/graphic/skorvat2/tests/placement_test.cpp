// Toolbox placement without a display: the layout pass in its three uses,
// the insertion modes, docks, the queue of toolboxes waiting for a viewer,
// draw lists, and the broken invariants the framework stops at.
#include "skorvat2/tests/stub_toolboxes.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Holds the table v, in a Lua state of its own, that stands for the settings of a toolbox list or
// viewer. Locals are destroyed in reverse order, so a test declares this before its list or
// viewer: the state then outlives whatever still refers to v.
struct Settings {
  LuaState L;
  Settings() {
    L.luaopen();
    L.Do("v = {}");
  }
  LuaObj table() { return L["v"]; }
};

// ---------------------------------------------------------------- layout table

enum class Mode { below, right, above, plain, fixed };

struct Tool {
  int w, h;  // 0 x 0: a menu-only toolbox
  Mode mode;
  // For below, right and above only a is read. A gap of -1 counts as unset and the list puts in
  // its default, 10 in these cases; fixed takes both values as plain coordinates.
  int a, b;  // gap (below/right/above), gaps (plain) or position (fixed)
  bool hidden;
};

// Both passes place the toolboxes, but only create is expected to build their widget groups, so
// the group checks are skipped after update.
enum class Pass { create, update };

struct Where {
  int x, y;
};

// The test reads tools and at by the same index, so at needs one element for each tool; a hidden
// one still takes a placeholder such as {0, 0}. wh_w and wh_h are the area that wh_wid reports
// after the pass.
struct LayoutCase {
  const char* name;
  std::vector<Tool> tools;
  Pass pass;
  std::vector<Where> at;  // per tool; ignored for hidden ones
  int wh_w, wh_h;
};

void PrintTo(LayoutCase const& c, std::ostream* os) { *os << c.name; }

// The width alone decides the kind of stub: above zero it has widgets of that size, otherwise it
// is a menu stub without a size. The cast gives both branches of the conditional a common pointer
// type.
Ptr<gToolBox> make_tool(Tool const& t) {
  gToolBox* tb = t.w > 0 ? static_cast<gToolBox*>(new StubWidgets(t.w, t.h)) : new StubMenu;
  // Set before the insertion, so the list already meets the toolbox in its hidden state.
  tb->visible = !t.hidden;
  return Ptr<gToolBox>(tb);
}

// All entries share the ident "k". That works because Layout gives the list a parent before either
// pass; without a parent the ident would name the settings of a separate window for each toolbox.
void insert(winToolBoxList& list, Tool const& t) {
  Ptr<gToolBox> tb = make_tool(t);
  switch (t.mode) {
    case Mode::below: list.insert_below(tb, "", "k", t.a); break;
    case Mode::right: list.insert_right(tb, "", "k", t.a); break;
    case Mode::above: list.insert_above(tb, "", "k", t.a); break;
    case Mode::plain: list.insert(tb, "", "k", t.a, t.b); break;
    case Mode::fixed: list.insert_pos(tb, "", "k", t.a, t.b); break;
  }
}

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PositionsAndArea) {
  LayoutCase const& c = GetParam();
  Settings s;
  winToolBoxList list(s.table());
  for (auto const& t : c.tools) insert(list, t);
  // Groups are built into a parent window that is never shown.
  wWindow* parent = new wWindow(0, 0, 600, 500, "parent");
  // The parent must be known before the pass: it makes create_wid build groups inside this window
  // instead of opening a window for each toolbox.
  list.set(PtrGuarded<wWindow>(parent));
  if (c.pass == Pass::create)
    list.create_wid(0, 0);
  else
    list.update_wid();
  // A new FLTK window becomes the current group and adopts widgets made after it; end() stops
  // that.
  parent->end();
  size_t i = 0;
  for (auto const& e : list.entries) {
    Tool const& t = c.tools[i];
    // The index moves on here, ahead of the skip for hidden tools, so tools, at and entries stay
    // in step. The failure messages below therefore count toolboxes from 1.
    Where const& w = c.at[i++];
    if (t.hidden)
      continue;
    EXPECT_EQ(e->x, w.x) << "toolbox " << i;
    EXPECT_EQ(e->y, w.y) << "toolbox " << i;
    // win_x stays 10 to the left of x whatever the mode: a toolbox fixed at x = 200 has win_x 190.
    EXPECT_EQ(e->win_x, w.x - 10) << "toolbox " << i;
    // An entry given by position has no gaps to fill in. For the other modes the pass must have
    // replaced each -1 by a real gap, zero included.
    if (t.mode != Mode::fixed) {
      EXPECT_TRUE(e->gap_x >= 0 && e->gap_y >= 0) << "toolbox " << i << " keeps an unset gap";
    }
    auto* sw = dynamic_cast<StubWidgets*>(e->tb.get());
    // A menu stub fails the cast and has no group to compare.
    if (c.pass == Pass::create && sw) {
      ASSERT_NE(sw->group, nullptr);
      EXPECT_EQ(sw->group->x(), w.x);
      EXPECT_EQ(sw->group->y(), w.y);
    }
  }
  // Starting from -1, which no case expects, shows that wh_wid writes both values.
  int w = -1, h = -1;
  list.wh_wid(w, h);
  EXPECT_EQ(w, c.wh_w);
  EXPECT_EQ(h, c.wh_h);
  // Deletes the groups built inside as well, since an FLTK group deletes its children. The list is
  // still alive here and goes at the end of the test.
  delete parent;
}

// The three common tools ask for the default gap with -1. menu_only has no size but still takes up
// a gap in the column.
const Tool tall{70, 150, Mode::below, -1, 0, false};
const Tool flat{70, 30, Mode::below, -1, 0, false};
const Tool menu_only{0, 0, Mode::below, -1, 0, false};

// Below starts one gap past the previous toolbox: in two_below y = 10 + 150 + 10 = 170, and the
// height adds a closing gap, 170 + 30 + 10 = 210. A toolbox without size still costs its gap: 210
// + 0 + 10 = 220. Right keeps y and gives x = 10 + 70 + 5 = 85; above gives y = 10 - 30 - 10 =
// -30. The first toolbox drops its below gap of 25 for the defaults, while plain uses its own gaps
// only if both are set.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    testing::Values(
        LayoutCase{"two_below", {tall, flat}, Pass::create, {{10, 10}, {10, 170}}, 90, 210},
        LayoutCase{"menu_only_adds_one_gap",
                   {tall, flat, menu_only, flat},
                   Pass::create,
                   {{10, 10}, {10, 170}, {10, 210}, {10, 220}},
                   90,
                   260},
        LayoutCase{"first_hidden_keeps_origin_x",
                   {{70, 150, Mode::below, -1, 0, true}, flat},
                   Pass::update,
                   {{0, 0}, {0, 10}},
                   0,
                   50},
        LayoutCase{"fixed_moves_nothing",
                   {tall, {50, 50, Mode::fixed, 200, 300, false}, flat},
                   Pass::create,
                   {{10, 10}, {200, 300}, {10, 170}},
                   90,
                   210},
        LayoutCase{"right_of_previous",
                   {tall, {40, 40, Mode::right, 5, 0, false}},
                   Pass::create,
                   {{10, 10}, {85, 10}},
                   130,
                   60},
        LayoutCase{"above_by_own_height",
                   {tall, {70, 30, Mode::above, -1, 0, false}},
                   Pass::create,
                   {{10, 10}, {10, -30}},
                   90,
                   10},
        LayoutCase{"below_into_empty_list_takes_default_gaps",
                   {{70, 150, Mode::below, 25, 0, false}},
                   Pass::create,
                   {{10, 10}},
                   90,
                   170},
        LayoutCase{"plain_with_own_gaps",
                   {{70, 150, Mode::plain, 20, 5, false}},
                   Pass::update,
                   {{20, 5}},
                   110,
                   160},
        LayoutCase{"plain_with_one_gap_unset_takes_both_defaults",
                   {{70, 150, Mode::plain, 20, -1, false}},
                   Pass::create,
                   {{10, 10}},
                   90,
                   170}));

TEST(LayoutPass, HiddenBelowEntryTakesRunningGapZero) {
  Settings s;
  winToolBoxList list(s.table());
  Ptr<gToolBox> a(new StubWidgets(70, 150)), b(new StubWidgets(70, 30));
  list.insert_below(a, "", "a", -1);
  list.insert_below(b, "", "b", -1);
  // hide() both clears the toolbox's flag and lays the list out again, which is why the gap of b
  // can be checked without another call.
  list.hide(a);
  EXPECT_FALSE(a->visible);
  // With a hidden, nothing visible stands before b, and the horizontal gap that b takes over is
  // still 0.
  EXPECT_EQ(list.entries.back()->gap_x, 0);
  list.show(a);
  // Showing a again runs the layout once more and b returns to its place below: x = 10, y = 10 +
  // 150 + 10 = 170. The 0 it had meanwhile does not stick.
  EXPECT_EQ(list.entries.back()->x, 10);
  EXPECT_EQ(list.entries.back()->y, 170);
}

TEST(LayoutPass, EmptyListMeasuresNothing) {
  Settings s;
  winToolBoxList list(s.table());
  // Neither -1 may survive: an empty list reports 0 x 0, without any outer gaps.
  int w = -1, h = -1;
  list.wh_wid(w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// Docks stand against the parent's edges, the bottom one right of the column.
TEST(LayoutPass, DocksAgainstParentEdges) {
  Settings s;
  winToolBoxList list(s.table());
  auto* col = new StubWidgets(70, 150);
  auto* right = new StubWidgets(50, 100);
  auto* bottom = new StubWidgets(200, 40);
  list.insert_below(Ptr<gToolBox>(col), "", "c", -1);
  list.insert_dock_right(Ptr<gToolBox>(right), "");
  list.insert_dock_bottom(Ptr<gToolBox>(bottom), "");
  // Room for a menu bar of 30 at the top. It must be set before the groups are built, as it shifts
  // the column and the right dock down.
  list.set_Y_mnu(30);
  wWindow* parent = new wWindow(0, 0, 600, 500, "parent");
  list.set(PtrGuarded<wWindow>(parent));
  list.create_wid(0, 0);
  // The docks are built apart from the column and put into the window by add_docks, all before
  // parent->end().
  list.create_wid_docks();
  list.add_docks(*parent);
  parent->end();
  // The left gap and the column, 10 + 70. The closing gap on the right is not part of width,
  // unlike the area from wh_wid, which would be 90 here.
  EXPECT_EQ(list.width, 80);
  EXPECT_EQ(list.dock_right_w, 50);
  EXPECT_EQ(list.dock_bottom_h, 40);
  // Counted back from the right edge of the 600 wide parent: its own width, then a gap of 10.
  EXPECT_EQ(right->group->x(), 600 - 50 - 10);
  EXPECT_EQ(right->group->y(), 10 + 30);
  // The bottom dock begins one gap past the column, at 90. It does not move down by the menu
  // height, because its y is counted up from the lower edge: 500 - 40 - 10 = 450.
  EXPECT_EQ(bottom->group->x(), 10 + 80);
  EXPECT_EQ(bottom->group->y(), 500 - 40 - 10);
  EXPECT_EQ(col->group->y(), 10 + 30);
  EXPECT_EQ(list.get_dock_right()->ident, "dock_right");
  EXPECT_EQ(list.get_dock_bottom()->ident, "dock_bottom");
  delete parent;
}

// ---------------------------------------------------------------- own windows

// Without a parent each toolbox floats in a window bound under its ident;
// moving it into a group later shuts that window without telling anyone.
TEST(OwnWindows, BoundUnderIdentAndShutQuietlyWhenMoved) {
  Settings s;
  s.L.Do("v.tool_pos = { x = 33, y = 44, w = 90, h = 170 }");
  winToolBoxList list(s.table());
  auto* tb = new StubWidgets(70, 150);
  // The ident is also the key in v, so the window opens at the x and y stored in v.tool_pos.
  list.insert_below(Ptr<gToolBox>(tb), "Tools", "tool_pos", -1);
  list.create_wid(0, 0);
  winToolBox& e = *list.entries.front();
  ASSERT_TRUE(e.win);
  // Kept separately because e.win empties when the toolbox moves, while the test still needs the
  // window for its signal.
  wWindow* own = e.win;
  EXPECT_EQ(own->x(), 33);
  EXPECT_EQ(own->y(), 44);
  EXPECT_STREQ(own->label(), "Tools");
  EXPECT_EQ(tb->group->parent(), own);
  // Child coordinates in FLTK are relative to the window, so this is the gap of 10 and not 33 +
  // 10.
  EXPECT_EQ(tb->group->x(), 10);

  int shut_seen = 0;
  struct Hit {
    int* n;
    void hit() { ++*n; }
  } hit{&shut_seen};
  Slot<Hit> seen(&hit, &Hit::hit);
  own->sig_shut.connect(seen);
  Fl_Group target(0, 0, 300, 300);
  target.end();
  // Moves the existing group rather than building a new one, below an offset of 30; the gap of 10
  // comes on top. Listeners of sig_shut, such as the one connected above, must not take this for a
  // user closing the window.
  e.add(target, 30);
  EXPECT_EQ(shut_seen, 0);
  EXPECT_FALSE(e.win);
  EXPECT_EQ(tb->group->parent(), &target);
  EXPECT_EQ(tb->group->y(), 30 + 10);
  // An FLTK group deletes the children it still has when it is destroyed. Taking the toolbox's
  // group out first leaves its deletion to the next line alone.
  target.remove(tb->group);
  delete tb->group;
  // FLTK normally carries out postponed deletions in its event loop, which does not run here.
  Fl::do_widget_deletion();  // the retired window goes
}

// ---------------------------------------------------------------- lookups

class OtherTool : public StubWidgets {
public:
  OtherTool() : StubWidgets(1, 1) {}
};

TEST(Lookup, FirstToolboxOfClassInListOrder) {
  Settings s;
  winToolBoxList list(s.table());
  Ptr<gToolBox> menu(new StubMenu), first(new OtherTool), second(new OtherTool);
  list.insert_below(menu, "", "a", -1);
  list.insert_below(first, "", "b", -1);
  list.insert_below(second, "", "c", -1);
  // The match goes by the class of the object, so the menu stub in front is passed over; with two
  // matches the earlier entry wins. A class that is not in the list gives an empty pointer, as
  // checked below.
  Ptr<OtherTool> found = wGetToolBox<OtherTool>(list);
  EXPECT_EQ(found.get(), first.get());
  EXPECT_EQ(found.rc, first.rc);  // shares the list's count
  EXPECT_FALSE(wGetToolBox<gToolBoxDrawList>(list));
  EXPECT_TRUE(list.need_mnu());
}

TEST(Contract, BaseToolboxIsVisibleAndEveryHookANoOp) {
  gToolBox tb;
  EXPECT_TRUE(tb.visible);
  EXPECT_FALSE(tb.viewer);
  EXPECT_EQ(tb.w(), 0);
  EXPECT_EQ(tb.h(), 0);
  tb.show();
  tb.hide();
  EXPECT_FALSE(tb.visible);
  Fl_Group g(0, 0, 10, 10);
  g.end();
  tb.add(g);
  tb.move(1, 1);
  // This passes because the base class claims neither widgets nor a menu. A stub that claims
  // widgets without overriding the switch stops at the same call, see
  // activity_switch_without_overrides.
  tb.activate();
  tb.deactivate();
  EXPECT_EQ(g.children(), 0);
}

// ---------------------------------------------------------------- waiting toolboxes

class InsertPost : public testing::Test {
protected:
  Settings s;
  // The queue is shared by the whole process and insertion does not empty it, so pairs left by one
  // test would show up in the counts of the next.
  void TearDown() override { ToolBoxInsertPost::This.clear(); }
  // The settings are a member of the fixture, so they outlive the viewers held in a test body. All
  // viewers of one test share the table v.
  Ptr<GLViewer2> viewer() { return Ptr<GLViewer2>(new GLViewer2(s.table(), false)); }
};

TEST_F(InsertPost, OwnPairsInOrderAmongOthers) {
  Ptr<GLViewer2> v = viewer(), other = viewer();
  Ptr<gToolBox> t[3] = {Ptr<gToolBox>(new StubMenu), Ptr<gToolBox>(new StubMenu),
                        Ptr<gToolBox>(new StubMenu)};
  // The pairs of the two viewers alternate: those of v stand at places 0, 2 and 4 of the queue,
  // those of other at 1 and 3.
  ToolBoxInsertPost::schedule(v, t[0]);
  ToolBoxInsertPost::schedule(other, Ptr<gToolBox>(new StubMenu));
  ToolBoxInsertPost::schedule(v, t[1]);
  ToolBoxInsertPost::schedule(other, Ptr<gToolBox>(new StubMenu));
  ToolBoxInsertPost::schedule(v, t[2]);
  ToolBoxInsertPost::insert_below(v);
  ASSERT_EQ(v->toolboxes.entries.size(), 3u);
  int i = 0;
  for (auto const& e : v->toolboxes.entries) {
    EXPECT_EQ(e->tb.get(), t[i].get());
    // The number counts the viewer's own toolboxes, not places in the queue: the pair at place 4
    // gets pos2.
    EXPECT_EQ(e->ident, "win_ToolBoxInsertPost_pos" + std::to_string(i));
    EXPECT_EQ(e->name, "");
    ++i;
  }
  EXPECT_EQ(ToolBoxInsertPost::This.pairs.size(), 5u);  // the pairs stay
  Ptr<GLViewer2> empty = viewer();
  // A viewer without pairs of its own takes nothing, although five pairs are still queued.
  ToolBoxInsertPost::insert_below(empty);
  EXPECT_TRUE(empty->toolboxes.entries.empty());
}

// A viewer's pairs die with it: a viewer made later, even at the same
// address, gets none of them, and living viewers keep theirs.
TEST_F(InsertPost, DeadViewersPairsAreDropped) {
  Ptr<GLViewer2> living = viewer();
  ToolBoxInsertPost::schedule(living, Ptr<gToolBox>(new StubMenu));
  // Whether the allocator hands out the dead viewer's address again is up to chance; each round
  // gives it another opportunity.
  for (int round = 0; round < 3; ++round) {
    Ptr<GLViewer2> dying = viewer();
    ToolBoxInsertPost::schedule(dying, Ptr<gToolBox>(new StubMenu));
    // Drops the only reference, so the viewer is destroyed here, before the next one is allocated.
    dying = Ptr<GLViewer2>();
    Ptr<GLViewer2> later = viewer();
    ToolBoxInsertPost::insert_below(later);
    EXPECT_TRUE(later->toolboxes.entries.empty()) << "round " << round;
  }
  ASSERT_EQ(ToolBoxInsertPost::This.pairs.size(), 1u);
  EXPECT_EQ(ToolBoxInsertPost::This.pairs.front().first, living.get());
}

// ---------------------------------------------------------------- draw lists

TEST_F(InsertPost, HooksQueueDrawListsUntilInserted) {
  Ptr<GLViewer2> v = viewer();
  Ptr<glv2DrawEntry> a(new glv2DrawEntry(glv2_gl_nodisp)), b(new glv2DrawEntry(glv2_gl_signal));
  // The viewer has no draw list yet, so the hook is put into a new one that waits in the queue;
  // the viewer itself stays unchanged.
  glv2DrawEntryAppend(v, a);
  EXPECT_TRUE(v->toolboxes.entries.empty());
  EXPECT_EQ(ToolBoxInsertPost::This.pairs.size(), 1u);
  glv2DrawEntryAppend(v, b);  // no list in the viewer yet: a second one
  EXPECT_EQ(ToolBoxInsertPost::This.pairs.size(), 2u);
  ToolBoxInsertPost::insert_below(v);
  ASSERT_EQ(v->toolboxes.entries.size(), 2u);
  Ptr<gToolBoxDrawList> first = wGetToolBox<gToolBoxDrawList>(v->toolboxes);
  ASSERT_TRUE(first);
  // The lookup returns the earlier of the two lists, which holds only a; b waits in the second.
  ASSERT_EQ(first->hooks.size(), 1u);
  EXPECT_EQ(first->hooks.front().get(), a.get());
  // Now the viewer has a list: hooks join it, each once.
  glv2DrawEntryAppend(v, b);
  // A hook already in the list is not added twice, so the size goes from 1 to 2 and stays there.
  // The queue is no longer used either.
  glv2DrawEntryAppend(v, b);
  EXPECT_EQ(first->hooks.size(), 2u);
  EXPECT_EQ(ToolBoxInsertPost::This.pairs.size(), 2u);
}

TEST(DrawHooks, UnconnectedWithoutGlWindowOrStage) {
  Settings s;
  Ptr<GLViewer2> v(new GLViewer2(s.table(), false));
  glv2DrawEntry none(glv2_gl_null), beyond(static_cast<glv2GlSignal>(11));
  // The viewer was never shown. gl_connect has to return quietly and leave the slot free, also for
  // a value that is cast into the enum.
  none.gl_connect(v);
  beyond.gl_connect(v);
  EXPECT_FALSE(none.slot.isconnected());
  EXPECT_FALSE(beyond.slot.isconnected());
  glv2DrawCallback cb(glv2_gl_signal);
  cb.on_gldraw();  // no function: only the debug line
}

// Hooks trace on the debug channel "OpenGL", and only while it is on.
TEST(DrawHooks, TraceOnOpenGLChannel) {
  glv2DrawEntry plain(glv2_gl_signal);
  int calls = 0;
  glv2DrawCallback cb(glv2_gl_signal);
  cb.data = &calls;
  cb.func = [](void* n) { ++*static_cast<int*>(n); };
  testing::internal::CaptureStdout();
  // With the channel off the hook's function still runs; only the trace text depends on the
  // channel. That is why calls ends at 2 and not 1.
  plain.on_gldraw();
  cb.on_gldraw();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  wDbgSet("OpenGL", true);
  testing::internal::CaptureStdout();
  plain.on_gldraw();
  cb.on_gldraw();
  std::string out = testing::internal::GetCapturedStdout();
  // The channel setting is global, so it goes back off before the checks to keep later tests
  // silent.
  wDbgSet("OpenGL", false);
  EXPECT_EQ(out,
            "OpenGL: glv2DrawEntry::on_gldraw()\n"
            "OpenGL: glv2DrawCallback::on_gldraw()\n");
  EXPECT_EQ(calls, 2);
}

TEST(DrawHooks, ScriptHookReleasesItsSignal) {
  Ptr<glv2DrawEntry> h = glv2DrawLuaCreate(glv2_gl_nodisp);
  auto* lua_hook = dynamic_cast<glv2DrawLua*>(h.get());
  ASSERT_NE(lua_hook, nullptr);
  Ptr<LuaSignal> kept = lua_hook->sig_gl_draw;
  // One reference belongs to the hook and one to kept.
  EXPECT_EQ(kept.refcount(), 2);
  lua_hook->on_gldraw();  // nothing connected: nothing happens
  // Destroys the hook, which must give up its reference; lua_hook points to nothing valid from
  // here on.
  h = Ptr<glv2DrawEntry>();
  EXPECT_EQ(kept.refcount(), 1);
}

// ---------------------------------------------------------------- broken invariants

// Fatal reports print on standard error (the death test reads it there).
void fatal_to_stderr() {
  // Static, because the global error_publisher still points to it after this function returns.
  static ErrorPublisherFile publisher;
  publisher.to_stderr = true;
  error_publisher = Ptr<ErrorPublisher>(&publisher, PtrCounted);
}

// The body runs in a child process that is expected to end, so it builds everything it needs
// itself. message is a regular expression, hence the escaped parentheses.
struct DeathCase {
  const char* name;
  std::function<void()> body;
  bool exit1;            // a fatal report (exit status 1), else an assertion
  const char* message;   // what the report prints
};

void PrintTo(DeathCase const& c, std::ostream* os) { *os << c.name; }

class Stops : public testing::TestWithParam<DeathCase> {};

TEST_P(Stops, AtTheBrokenInvariant) {
  DeathCase const& c = GetParam();
  // In this style GoogleTest starts the test binary again for the child instead of only forking,
  // and the child runs this test up to the death statement.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // A fatal report must end with exactly status 1, and the publisher is switched inside the child,
  // so the parent's stays as it was. An assertion may end the process in any failing way.
  if (c.exit1)
    EXPECT_EXIT(
        {
          fatal_to_stderr();
          c.body();
        },
        testing::ExitedWithCode(1), c.message);
  else
    EXPECT_DEATH(c.body(), c.message);
}

// Gives f a list with live settings, so that the stop comes from what f does and not from a
// missing table.
void with_list(std::function<void(winToolBoxList&)> f) {
  Settings s;
  winToolBoxList list(s.table());
  f(list);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Stops,
    testing::Values(
        DeathCase{"show_before_init",
                  [] {
                    Settings s;
                    GLViewer2 v(s.table(), false);
                    v.show();
                  },
                  true, "missing initialization before show\\(\\)"},
        DeathCase{"toggle_view_before_init",
                  [] {
                    Settings s;
                    GLViewer2 v(s.table(), false);
                    v.toggle_view();
                  },
                  true, "missing initialization before show\\(\\)"},
        DeathCase{"emptied_script_signal",
                  [] {
                    glv2DrawLua h(glv2_gl_nodisp);
                    // The hook may have no listeners, which is harmless, but it must have a signal
                    // object; an empty pointer is fatal at the next draw.
                    h.sig_gl_draw = Ptr<LuaSignal>();
                    h.on_gldraw();
                  },
                  true, "don't remove glv2DrawLua::sig_gl_draw"},
        DeathCase{"second_right_dock",
                  [] {
                    with_list([](winToolBoxList& l) {
                      l.insert_dock_right(Ptr<gToolBox>(new StubMenu), "");
                      // The first dock is accepted; the second finds the place taken, as a list
                      // holds one dock on each side.
                      l.insert_dock_right(Ptr<gToolBox>(new StubMenu), "");
                    });
                  },
                  false, "get_dock_right\\(\\)==NULL"},
        DeathCase{"second_bottom_dock",
                  [] {
                    with_list([](winToolBoxList& l) {
                      l.insert_dock_bottom(Ptr<gToolBox>(new StubMenu), "");
                      l.insert_dock_bottom(Ptr<gToolBox>(new StubMenu), "");
                    });
                  },
                  false, "get_dock_bottom\\(\\)==NULL"},
        DeathCase{"claims_widgets_without_overrides",
                  [] {
                    with_list([](winToolBoxList& l) {
                      l.insert_below(Ptr<gToolBox>(new StubClaimsWidgets), "", "k", -1);
                      int w, h;
                      // Inserting and measuring are enough to reach the stop; no window or group
                      // is built.
                      l.wh_wid(w, h);
                    });
                  },
                  false, "!create_wid\\(\\)"},
        DeathCase{"claims_menu_without_override",
                  [] {
                    with_list([](winToolBoxList& l) {
                      l.insert_below(Ptr<gToolBox>(new StubClaimsMenu), "", "k", -1);
                      wMenu m;
                      l.create_mnu(m);
                    });
                  },
                  false, "!create_mnu\\(\\)"},
        DeathCase{"activity_switch_without_overrides",
                  [] { StubWidgets(1, 1).activate(); }, false,
                  "!create_wid\\(\\)&&!create_mnu\\(\\)"},
        DeathCase{"own_window_for_fixed_entry",
                  [] {
                    with_list([](winToolBoxList& l) {
                      l.insert_pos(Ptr<gToolBox>(new StubWidgets(5, 5)), "", "k", 3, 4);
                      // Windows of their own need both gaps above zero, and insert_pos gave
                      // coordinates instead of gaps.
                      l.add();
                    });
                  },
                  false, "gap_x>0 && gap_y>0"},
        DeathCase{"list_without_settings", [] { winToolBoxList l; }, false, "Assertion `0'"},
        DeathCase{"own_window_without_ident",
                  [] {
                    with_list([](winToolBoxList& l) {
                      // The last text is the ident. It may be empty as long as nothing is built,
                      // but the list has no parent, so create_wid needs it as the key of the
                      // toolbox's own window.
                      l.insert_below(Ptr<gToolBox>(new StubWidgets(5, 5)), "", "", -1);
                      l.create_wid(0, 0);
                    });
                  },
                  false, "!ident.empty\\(\\)"}));

}  // namespace
