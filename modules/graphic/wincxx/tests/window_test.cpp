// Windows, synchronised shutting and one bound dialog driven end to end
// with synthetic events; needs an X server.
#include "event_helpers.h"
#include "lua_helpers.h"
#include "report_helpers.h"
#include "x_display.h"
#include "wincxx/wdialogboxes.h"
#include "wincxx/wmousehandle.h"
#include "wincxx/wradio.h"
#include "wincxx/wshortcut.h"
#include "wincxx/wshutsync.h"
#include "wincxx/wvaluator.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

std::string text(LuaState& L, const char* key) {
  std::string s;
  bool b;
  if (LuaObjGet(b, L[key]))
    return b ? "true" : "false";
  if (LuaObjGet(s, L[key]))
    return s;
  return L[key].is_nil() ? "nil" : "?";
}

// Sends a pointer event at window coordinates (x, y).
void mouse(wWindow& w, int event, int x, int y) {
  set_event(x, y, event == FL_RELEASE ? 0 : FL_BUTTON1);
  Fl::e_keysym = FL_Button + 1;
  Fl::handle(event, &w);
}

// A box that passes its events to its handles.
struct HandleBox : Fl_Box {
  using Fl_Box::Fl_Box;
  Ptr<wHandleList> handles;
  int handle(int e) override {
    if (!handles)
      return Fl_Box::handle(e);
    handles->do_handle(this, e);
    return handles->handled;
  }
};

TEST(Dialog, BoundWidgetsFollowLuaAndUser) {
  LuaState L;
  L.luaopen();
  L.Do("settings = { alpha = 0.2, flag = true, mode = 0, title = 'Dialog',"
       " win_main_pos = { x = 10, y = 20, w = 500, h = 400 }, sense = {} }");
  wWindow win(300, 220, "Dialog");
  win.set_labelobj(L["settings.title"]);
  wSlider s1(R(L, "settings.alpha"), 10, 10, 200, 20);
  wSlider s2(R(L, "settings.alpha"), 10, 40, 200, 20);
  wValueInput vi(R(L, "settings.alpha"), 10, 70, 80, 20);
  wButtonCheck check(R(L, "settings.flag"), 10, 100, 20, 20, "flag");
  wCounter counter(R(L, "settings.count"), 100, 100, 100, 20);
  counter.set_activeobj(L["settings.flag"]);
  wRadio group(R(L, "settings.mode"));
  wRadioButton m0(group, 10, 130, 40, 20, "0", 0);
  wRadioButton m2(group, 60, 130, 40, 20, "2", 2);
  wRadioButton m8(group, 110, 130, 40, 20, "8", 8);
  HandleBox box(10, 160, 100, 50);
  Ptr<wMouseHandle> mh(new wMouseHandle);
  wAddHandle(box.handles, Ptr<wHandle>(mh));
  mh->set_senseobj(L["settings.sense"]);
  win.set_sizeobj(L["settings.win_main_pos"]);
  win.show();
  settle();
  EXPECT_EQ(win.x(), 10);
  EXPECT_EQ(win.y(), 20);
  EXPECT_EQ(win.w(), 300);  // no resizable child: only the position

  // Lua sets alpha: all three widgets show it.
  L["settings.alpha"] = N(0.3);
  EXPECT_DOUBLE_EQ(s1.value(), 0.3);
  EXPECT_DOUBLE_EQ(s2.value(), 0.3);
  EXPECT_DOUBLE_EQ(vi.value(), 0.3);

  // A drag on the first slider writes Lua on every step.
  Counter writes;
  Slot<Counter> count(&writes, &Counter::hit);
  L["settings.alpha"].force_changed_signal()->connect(count);
  mouse(win, FL_PUSH, 50, 20);
  const int steps[] = {80, 110, 140, 170};
  double last = -1;
  for (int x : steps) {
    mouse(win, FL_DRAG, x, 20);
    double a = -1;
    ASSERT_TRUE(LuaObjGet(a, L["settings.alpha"]));
    EXPECT_GT(a, last);
    EXPECT_DOUBLE_EQ(s2.value(), a);
    last = a;
  }
  mouse(win, FL_RELEASE, 170, 20);
  EXPECT_GE(writes.n, 4);
  L["settings.alpha"].force_changed_signal()->disconnect(count);

  // Pressing member 8 sets mode to 8.
  mouse(win, FL_PUSH, 120, 140);
  mouse(win, FL_RELEASE, 120, 140);
  EXPECT_EQ(text(L, "settings.mode"), "8");
  EXPECT_EQ(m8.value(), 1);
  EXPECT_EQ(m0.value(), 0);
  // Pressing the selected member again changes nothing.
  mouse(win, FL_PUSH, 120, 140);
  mouse(win, FL_RELEASE, 120, 140);
  EXPECT_EQ(m8.value(), 1);

  // flag = false greys out the counter; a click on the check button brings it back.
  EXPECT_TRUE(counter.active());
  L["settings.flag"] = B(false);
  EXPECT_FALSE(counter.active());
  EXPECT_EQ(check.value(), 0);
  mouse(win, FL_PUSH, 15, 110);
  mouse(win, FL_RELEASE, 15, 110);
  EXPECT_EQ(text(L, "settings.flag"), "true");
  EXPECT_TRUE(counter.active());
  L["settings.flag"] = B(false);

  // A drag on the box reaches the mouse handle.
  std::string rects;
  struct RectLog {
    std::string* out;
    void on(wRectT<int> r) {
      *out += std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
              std::to_string(r.h) + ";";
    }
  } rl{&rects};
  Slot1<RectLog, wRectT<int>> rect_slot(&rl, &RectLog::on);
  mh->sig_rect_done.connect(rect_slot);
  mouse(win, FL_PUSH, 20, 170);
  mouse(win, FL_DRAG, 40, 180);
  mouse(win, FL_RELEASE, 40, 180);
  EXPECT_EQ(rects, "20,-130,20,10;");  // event coordinates, y upward from the box height

  // Typing 7 into the value input writes 1, the upper end of its range.
  Fl::focus(&vi);
  Fl::handle(FL_FOCUS, &win);
  vi.input.position(0, vi.input.size());
  Fl::e_keysym = '7';
  Fl::e_text = const_cast<char*>("7");
  Fl::e_length = 1;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, &win);
  EXPECT_EQ(text(L, "settings.alpha"), "1");
  EXPECT_DOUBLE_EQ(s1.value(), 1);

  // The title follows its string at once.
  L["settings.title"] = S("Renamed");
  EXPECT_STREQ(win.label(), "Renamed");

  win.do_shut();
  settle();
  EXPECT_FALSE(win.shown);
  EXPECT_EQ(lua_source(L, "settings"),
            "{alpha=1,flag=false,mode=8,sense={sense_drag=1,sense_wheel=4},title=\"Renamed\","
            "win_main_pos={h=220,w=300,x=10,y=20}}");
  EXPECT_GT(last, 0.5);
}

TEST(Window, MacroLevelWhileBuilding) {
  macro_level_prefix("viewer");
  wWindow win(100, 100, "Tools");
  EXPECT_EQ(macro_level(), "viewer/Tools/");
  win.end();
  win.end();  // once only
  EXPECT_EQ(macro_level(), "viewer/");
  wWindow unnamed(100, 100, nullptr);
  EXPECT_EQ(macro_level(), "viewer/(Window)/");
  unnamed.end();
  {
    wWindow dropped(100, 100, "Dropped");  // destroyed before it was ended
    EXPECT_EQ(macro_level(), "viewer/Dropped/");
  }
  EXPECT_EQ(macro_level(), "viewer/");
  EXPECT_EQ(Fl_Group::current(), nullptr);
  macro_level_prefix(nullptr);
}

TEST(Window, ResizableGeometryAndMissingKey) {
  LuaState L;
  L.Do("p = { x = 30, y = 40, w = 500, h = 400 }; q = { x = 1, y = 2, w = 3 }");
  wWindow win(200, 100, "geo");
  Fl_Box inner(0, 0, 200, 100);
  win.resizable(&inner);
  win.end();
  win.set_sizeobj(L["q"]);
  EXPECT_EQ(win.w(), 200);
  win.set_sizeobj(L["p"]);
  EXPECT_EQ(win.w(), 500);
  EXPECT_EQ(win.h(), 400);
  EXPECT_EQ(win.x(), 30);

  // Shown, it may be resized between 100 x 100 and the screen's size.
  win.show();
  WmSizeRange r = wm_size_range(win);
  EXPECT_EQ(r.min_w, 100);
  EXPECT_EQ(r.min_h, 100);
  EXPECT_EQ(r.max_w, Fl::w());
  EXPECT_EQ(r.max_h, Fl::h());
  win.do_shut();
}

// Geometry tables applied to fresh windows at (0, 0) of 200 x 100.
TEST(Window, GeometryTables) {
  LuaState L;
  L.Do("t = { x = 30.9, y = 40, w = 500, h = 400 }; no_h = { x = 1, y = 2, w = 3 };"
       " text_w = { x = 1, y = 2, w = 'wide', h = 4 }; num = 5");
  struct Case {
    const char* key;
    bool resizable;
    int x, y, w, h;
  };
  const Case cases[] = {
      {"t", true, 30, 40, 500, 400},      {"t", false, 30, 40, 200, 100},
      {"no_h", true, 0, 0, 200, 100},     {"no_h", false, 0, 0, 200, 100},
      {"text_w", false, 0, 0, 200, 100}, {"num", true, 0, 0, 200, 100},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.resizable ? " resizable" : " fixed"));
    wWindow win(200, 100, "geo");
    Fl_Box inner(0, 0, 200, 100);
    if (c.resizable)
      win.resizable(&inner);
    win.end();
    win.set_sizeobj(L[c.key]);
    EXPECT_EQ(win.x(), c.x);
    EXPECT_EQ(win.y(), c.y);
    EXPECT_EQ(win.w(), c.w);
    EXPECT_EQ(win.h(), c.h);
    win.resizable(nullptr);
  }
}

// A stored geometry that does not fit the screen is moved and shrunk into
// its work area; a size that is not positive keeps the window's own.
TEST(Window, GeometryTablesFitTheScreen) {
  LuaState L;
  L.Do("huge = { x = 1, y = 20, w = 99999, h = 99999 };"
       " off = { x = -5000, y = 90000, w = 300, h = 200 };"
       " flat = { x = 10, y = 12, w = -5, h = 0 }");
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, 0, 0);
  struct Case {
    const char* key;
    int x, y, w, h;
  };
  const Case cases[] = {{"huge", sx, sy, sw, sh},
                        {"off", sx, sy + sh - 200, 300, 200},
                        {"flat", 10, 12, 200, 100}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.key);
    wWindow win(200, 100, "geo");
    Fl_Box inner(0, 0, 200, 100);
    win.resizable(&inner);
    win.end();
    win.set_sizeobj(L[c.key]);
    EXPECT_EQ(win.x(), c.x);
    EXPECT_EQ(win.y(), c.y);
    EXPECT_EQ(win.w(), c.w);
    EXPECT_EQ(win.h(), c.h);
    win.resizable(nullptr);
  }
}

// A window made larger than the screen is shrunk into its work area when
// shown; one that fits keeps its place and size.
TEST(Window, ShownWindowFitsTheScreen) {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, 0, 0);
  struct Case {
    const char* name;
    int x, y, w, h;     // made
    int ex, ey, ew, eh;  // shown
  };
  const Case cases[] = {{"fits", 30, 40, 200, 100, 30, 40, 200, 100},
                        {"largest", 0, 0, 2147483647, 2147483647, sx, sy, sw, sh},
                        {"tall_and_narrow", 10, 10, 1, 100000, 10, sy, 1, sh},
                        {"wide", 5, 20, 40000, 50, sx, 20, sw, 50}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    wWindow win(c.x, c.y, c.w, c.h, "fit");
    win.end();
    win.show();
    Fl::check();
    EXPECT_EQ(win.w(), c.ew);
    EXPECT_EQ(win.h(), c.eh);
    EXPECT_EQ(win.x(), c.ex);
    EXPECT_EQ(win.y(), c.ey);
    win.hide();
  }
}

struct Closer {
  wWindow* w;
  static void fire(void* d) { static_cast<Closer*>(d)->w->do_callback(); }
};

// Ends the process when a modal loop never returns, so that a broken close
// fails in seconds instead of at the test runner's time limit.
struct Watchdog {
  explicit Watchdog(unsigned seconds) {
    std::signal(SIGALRM, [](int) {
      const char msg[] = "watchdog: modal show() did not return\n";
      (void)!write(2, msg, sizeof msg - 1);
      _exit(3);
    });
    alarm(seconds);
  }
  ~Watchdog() { alarm(0); }
};

TEST(Window, ModalShowReturnsAfterClose) {
  wWindow win(100, 100, "modal");
  win.modal(true);
  Closer c{&win};
  Fl::add_timeout(0.05, Closer::fire, &c);
  Watchdog dog(5);
  win.show();  // returns only after the timeout closed the window
  EXPECT_FALSE(win.shown);
}

// A box that logs the input it is given.
struct LogBox : Fl_Box {
  using Fl_Box::Fl_Box;
  std::string log;
  int handle(int e) override {
    if (e == FL_PUSH || e == FL_RELEASE || e == FL_KEYBOARD || e == FL_KEYUP || e == FL_SHORTCUT ||
        e == FL_MOUSEWHEEL) {
      log += std::to_string(e) + ";";
      return 1;
    }
    return e == FL_ENTER || e == FL_MOVE || e == FL_FOCUS || e == FL_UNFOCUS || Fl_Box::handle(e);
  }
};

// A window behind a modal one, and what happens to it while the modal one
// waits: the events of one row are sent from a timer inside the wait.
struct BehindModal {
  wWindow behind{0, 0, 200, 100, "behind"};
  // Each window is ended before the next is made: a window made while
  // another is open would become part of it.
  LogBox* box = [this] {
    LogBox* b = new LogBox(0, 0, 200, 100);
    behind.end();
    return b;
  }();
  wWindow dialog{220, 0, 120, 60, "dialog"};
  Fl_Button* button;
  int closes_behind = 0;
  std::function<void(BehindModal&)> during;
  BehindModal() {
    behind.callback([](Fl_Widget*, void* d) { ++static_cast<BehindModal*>(d)->closes_behind; }, this);
    button = new Fl_Button(10, 10, 100, 30, "Ignore");
    button->callback([](Fl_Widget*, void* d) { static_cast<wWindow*>(d)->do_shut(); }, &dialog);
    dialog.end();
    dialog.modal(true);
    behind.show();
    settle();
  }
  static void fire(void* d) {
    BehindModal& m = *static_cast<BehindModal*>(d);
    m.during(m);
    m.button->do_callback();  // the dialog's answer
  }
  void run() {
    Fl::add_timeout(0.05, fire, this);
    Watchdog dog(5);
    dialog.show();
  }
};

void send(int event, Fl_Window* w, int key, int state = 0) {
  set_event(50, 50, state);
  Fl::e_keysym = key;
  Fl::e_text = const_cast<char*>("");
  Fl::e_length = 0;
  Fl::handle(event, w);
}

// While a modal window waits, keys, clicks and close requests meant for any
// other window are dropped: none of them is handled inside the wait.
TEST(Window, ModalWaitDropsInputForOtherWindows) {
  struct Row {
    const char* name;
    std::function<void(BehindModal&)> during;
  };
  const Row rows[] = {
      {"key", [](BehindModal& m) { send(FL_KEYBOARD, &m.behind, 'g', FL_ALT); }},
      // The window system may give the focus back to the window behind.
      {"Escape, focus behind",
       [](BehindModal& m) {
         Fl::focus(m.box);
         send(FL_KEYBOARD, &m.behind, FL_Escape);
       }},
      {"key in dialog, focus behind",
       [](BehindModal& m) {
         Fl::focus(m.box);
         send(FL_KEYBOARD, &m.dialog, 'x');
       }},
      {"key release", [](BehindModal& m) { send(FL_KEYUP, &m.behind, 'g', FL_ALT); }},
      {"Escape", [](BehindModal& m) { send(FL_SHORTCUT, &m.behind, FL_Escape); }},
      {"click", [](BehindModal& m) { mouse(m.behind, FL_PUSH, 50, 50); mouse(m.behind, FL_RELEASE, 50, 50); }},
      {"wheel", [](BehindModal& m) { send(FL_MOUSEWHEEL, &m.behind, 0); }},
      {"close", [](BehindModal& m) { Fl::handle(FL_CLOSE, &m.behind); }},
      // A key typed into the dialog while the pointer last rested on the
      // window behind must not reach that window as a shortcut.
      {"key in dialog, pointer behind",
       [](BehindModal& m) {
         Fl::belowmouse(m.box);
         send(FL_KEYBOARD, &m.dialog, 'b', FL_CTRL);
       }},
  };
  // A global shortcut is served on the release of its key.
  Counter shortcut;
  Slot<Counter> shortcut_slot(&shortcut, &Counter::hit);
  wShortcut('g', FL_ALT, shortcut_slot);
  for (Row const& row : rows) {
    BehindModal m;
    m.during = row.during;
    m.run();
    EXPECT_EQ(shortcut.n, 0) << row.name;
    EXPECT_FALSE(m.dialog.shown) << row.name;
    EXPECT_EQ(m.box->log, "") << row.name;
    EXPECT_EQ(m.closes_behind, 0) << row.name;
    EXPECT_TRUE(static_cast<Fl_Window&>(m.behind).shown()) << row.name;
    // Once the wait has returned, the window behind takes input again.
    mouse(m.behind, FL_PUSH, 50, 50);
    EXPECT_EQ(m.box->log, std::to_string(FL_PUSH) + ";") << row.name;
  }
  BehindModal after;
  send(FL_KEYUP, &after.behind, 'g', FL_ALT);
  EXPECT_EQ(shortcut.n, 1) << "the shortcut after the waits";
  wShortcut_list.pop_back();
}

// The toolkit's own boxes wait the same way: a key released over another
// window while a message box is up reaches neither that window nor a
// global shortcut.
TEST(Window, ToolkitBoxWaitDropsInputForOtherWindows) {
  BehindModal m;  // only its window behind is used
  Counter shortcut;
  Slot<Counter> shortcut_slot(&shortcut, &Counter::hit);
  wShortcut('g', FL_ALT, shortcut_slot);
  struct During {
    BehindModal* m;
    static void fire(void* d) {
      BehindModal& b = *static_cast<During*>(d)->m;
      send(FL_KEYUP, &b.behind, 'g', FL_ALT);
      mouse(b.behind, FL_PUSH, 50, 50);
      if (Fl_Window* box = Fl::modal())
        box->hide();
    }
  } during{&m};
  Fl::add_timeout(0.1, During::fire, &during);
  {
    Watchdog dog(5);
    wDialogMessage("a message");
  }
  wShortcut_list.pop_back();
  EXPECT_EQ(shortcut.n, 0);
  EXPECT_EQ(m.box->log, "");
}

// A box whose text holds a long file name is broken into lines that fit
// the screen, however long the name; every character still shows.
TEST(Window, ToolkitBoxesFitTheScreen) {
  std::string name = "/data/" + std::string(400, 'n') + ".ele";
  static int widest = 0;
  auto measure = [](void*) {
    if (Fl_Window* box = Fl::modal()) {
      widest = std::max(widest, box->w());
      box->hide();
    }
  };
  Fl::add_timeout(0.1, measure);
  {
    Watchdog dog(5);
    wDialogMessage("cannot read the file " + name);
  }
  Fl::add_timeout(0.1, measure);
  {
    Watchdog dog(5);
    wDialogQuestion("Open " + name + "?", "No", "Yes", nullptr);
  }
  static int tallest = 0;
  auto measure_height = [](void*) {
    if (Fl_Window* box = Fl::modal()) {
      tallest = std::max(tallest, box->h());
      box->hide();
    }
  };
  std::string report;
  for (int i = 1; i <= 400; ++i)
    report += "line " + std::to_string(i) + "\n";
  Fl::add_timeout(0.1, measure_height);
  {
    Watchdog dog(5);
    wDialogMessage(report);
  }
  EXPECT_GT(widest, 0);
  EXPECT_LE(widest, Fl::w());
  EXPECT_GT(tallest, 0);
  EXPECT_LE(tallest, Fl::h());
}

// The toolkit shows a window again to give it the focus; a window already
// waiting must not start a second wait, else its own button cannot end it.
TEST(Window, ModalShowAgainDuringItsWaitDoesNotNest) {
  BehindModal m;
  int depth = 0;
  m.during = [&depth](BehindModal& w) {
    w.dialog.show();
    ++depth;  // reached only when the show above returned at once
    Fl::focus(w.button);
  };
  m.run();
  EXPECT_EQ(depth, 1);
  EXPECT_FALSE(m.dialog.shown);
}

struct Veto {
  void no(bool& go) { go = false; }
};

TEST(ShutSync, EscapeWindowsShutTogether) {
  std::vector<std::unique_ptr<wWindow>> wins;
  wShutSync sync;
  Counter all;
  Slot<Counter> all_slot(&all, &Counter::hit);
  sync.sig_shut_all.connect(all_slot);
  for (int i = 0; i < 3; ++i) {
    wins.emplace_back(new wWindow(100, 100, "w"));
    wins.back()->show();
    sync.add_esc(PtrGuarded<wWindow>(wins.back().get()));
  }
  EXPECT_TRUE(sync.added(PtrGuarded<wWindow>(wins[1].get())));
  EXPECT_EQ(sync.find_win(*wins[2]), sync.entries.back().get());
  wins[1]->do_callback();  // close button of the middle window
  for (auto& w : wins)
    EXPECT_FALSE(w->shown);
  EXPECT_EQ(all.n, 1);
  for (auto& e : sync.entries)
    EXPECT_FALSE(e->win);  // shut windows count as gone
}

TEST(ShutSync, OwnWindowShutsLastAndVetoKeepsWindowOpen) {
  auto a = std::make_unique<wWindow>(100, 100, "a");
  auto b = std::make_unique<wWindow>(100, 100, "b");
  std::string order;
  NamedHit la{&order, "a"}, lb{&order, "b"};
  Slot<NamedHit> sa(&la, &NamedHit::hit), sb(&lb, &NamedHit::hit);
  a->sig_shut.connect(sa);
  b->sig_shut.connect(sb);
  Signal sht_a, sht_b;
  wShutSync sync;
  a->show();
  b->show();
  sync.add_win(PtrGuarded<wWindow>(a.get()), sht_a);
  sync.add_win(PtrGuarded<wWindow>(b.get()), sht_b);
  EXPECT_TRUE(sync.added(sht_b));
  sht_a();
  EXPECT_EQ(order, "ba");

  // A vetoed close keeps the window; the cross-connected one is shut anyway.
  auto c = std::make_unique<wWindow>(100, 100, "c");
  auto d = std::make_unique<wWindow>(100, 100, "d");
  c->show();
  d->show();
  Veto v;
  Slot1<Veto, bool&> veto(&v, &Veto::no);
  c->sig_close.connect(veto);
  wShutSync::escape_cross_connect(*c, *d);
  c->do_callback();
  EXPECT_TRUE(c->shown);
  EXPECT_FALSE(d->shown);
}

TEST(ShutSync, LaterShutSignalAndClearing) {
  auto a = std::make_unique<wWindow>(100, 100, "a");
  auto b = std::make_unique<wWindow>(100, 100, "b");
  Fl_Box inside(0, 0, 10, 10);
  b->add(inside);
  a->show();
  b->show();
  wShutSync sync;
  sync.add_esc(PtrGuarded<wWindow>(a.get()));
  sync.add_esc(PtrGuarded<wWindow>(b.get()));
  wShutSync::winexit_type* e = sync.find_win(inside);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ((wWindow*)e->win, b.get());
  Signal sht;
  sync.add_sht(e, sht);
  EXPECT_TRUE(sync.added(sht));
  Counter all;
  Slot<Counter> all_slot(&all, &Counter::hit);
  sync.sig_shut_all.connect(all_slot);
  sync.clear_sync();
  EXPECT_TRUE(sync.entries.empty());
  sht();  // its wiring is gone with the entries
  EXPECT_TRUE(a->shown);
  EXPECT_TRUE(b->shown);
  EXPECT_EQ(all.n, 0);
  b->remove(inside);
}

TEST(ShutSync, DestructionLeavesWiringAndTouchesNoSignal) {
  auto a = std::make_unique<wWindow>(100, 100, "a");
  auto b = std::make_unique<wWindow>(100, 100, "b");
  a->show();
  b->show();
  Signal sht_b;
  {
    auto sht_a = std::make_unique<Signal>();
    wShutSync sync;
    sync.add_win(PtrGuarded<wWindow>(a.get()), *sht_a);
    sync.add_win(PtrGuarded<wWindow>(b.get()), sht_b);
    sht_a.reset();  // the owner of a's shut signal is gone before the set
  }
  sht_b();
  EXPECT_FALSE(a->shown);
  EXPECT_FALSE(b->shown);
}

TEST(WindowDeathTest, ShutWithSharedGuiObject) {
  struct Gui : wWindowGUI {};
  wWindow w(50, 50, "shared");
  w.end();
  Ptr<wWindowGUI> kept(new Gui);
  w.wgui_user = kept;
  EXPECT_DEATH(w.do_shut(), "Assertion `!wgui_user \\|\\| wgui_user \\.refs\\(\\)==1' failed");
  w.wgui_user = Ptr<wWindowGUI>();
}

TEST(Window, GuiObjectsAndIdleHook) {
  struct Gui : wWindowGUI {
    bool* gone;
    ~Gui() override { *gone = true; }
  };
  bool gone = false;
  {
    wWindow w(50, 50, nullptr);
    Gui* g = new Gui;
    g->gone = &gone;
    w.wgui_user = g;
  }
  EXPECT_TRUE(gone);
  testing::internal::CaptureStdout();
  {
    wWindow w(50, 50, nullptr);
    w.wgui_user = new wWindowGUI;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "~wWindowGUI() warning: no derived user class attached\n");

  Counter idle;
  Slot<Counter> idle_slot(&idle, &Counter::hit);
  sig_idle.connect(idle_slot);
  wConnectIdle(true);
  wConnectIdle(true);
  Fl::wait(0.01);
  EXPECT_GT(idle.n, 0);
  wConnectIdle(false);
  int n = idle.n;
  Fl::wait(0.01);
  EXPECT_EQ(idle.n, n);
  sig_idle.disconnect(idle_slot);
}

}  // namespace
