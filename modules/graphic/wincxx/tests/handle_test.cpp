// Mouse and keyboard handles and shortcuts, driven by synthetic events.
#include "event_helpers.h"
#include "report_helpers.h"
#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wmousehandle.h"

#include <FL/Fl_Box.H>
#include <gtest/gtest.h>

namespace {

// Gives "x,y,w,h" so that a rectangle compares as one string; the probe ends each with ";", so a
// signal sent twice shows up as a second entry.
std::string rect_text(wRectT<int> r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
         std::to_string(r.h);
}

// Records as text what a mouse handle's signals deliver. The slots are built from the addresses of
// t and of the probe itself, so a probe has to stay where it was made and must not be copied.
struct MouseProbe {
  Trace t;
  std::string rects, done;
  bool claim_push = false;
  Slot<Trace> push{&t, &Trace::push}, release{&t, &Trace::release};
  // These three write the same format into one log, so an entry does not tell which signal sent
  // it; a test that has to know connects a single one.
  Slot2<Trace, double, double> drag{&t, &Trace::two}, sense{&t, &Trace::two}, wheel{&t, &Trace::two};
  Slot2<Trace, int, int> move{&t, &Trace::ints};
  Slot1<MouseProbe, wRectT<int>> rect{this, &MouseProbe::on_rect};
  Slot1<MouseProbe, wRectT<int>> rect_done{this, &MouseProbe::on_done};
  Slot2<MouseProbe, int, bool&> filter{this, &MouseProbe::on_filter};
  void on_rect(wRectT<int> r) { rects += rect_text(r) + ";"; }
  void on_done(wRectT<int> r) { done += rect_text(r) + ";"; }
  // Claims a push when the test asks for it and leaves other events alone, so moves and wheel
  // turns still get through with claim_push set.
  void on_filter(int ev, bool& claimed) {
    if (claim_push && ev == FL_PUSH)
      claimed = true;
  }
  void attach(wMouseHandle& h) {
    h.sig_push.connect(push);
    h.sig_release.connect(release);
    h.sig_drag_sense.connect(sense);
    h.sig_drag.connect(drag);
    h.sig_wheel.connect(wheel);
    h.sig_move.connect(move);
    h.sig_rect.connect(rect);
    h.sig_rect_done.connect(rect_done);
    h.sig_filter.connect(filter);
  }
};

TEST(MouseHandle, PushDragRelease) {
  Fl_Box box(0, 0, 200, 100);
  Ptr<wMouseHandle> h(new wMouseHandle);
  MouseProbe p;
  p.attach(*h);
  set_event(50, 50);
  h->handle(&box, FL_PUSH);
  EXPECT_TRUE(h->handled);
  set_event(100, 70);
  h->handle(&box, FL_DRAG);
  // The pointer went 50 right and 20 down in a 200 x 100 box: 50/200 = 0.25 and 20/100 = 0.2. The
  // pair appears twice because sig_drag_sense and sig_drag both fire, and they agree while the
  // sensitivity is 1.
  EXPECT_EQ(p.t.log, "push;(0.25,0.2);(0.25,0.2);");
  // y counts from the bottom edge of the box: the lower corner, at event y 70, gives 100 - 70 =
  // 30.
  EXPECT_EQ(p.rects, "50,30,50,20;");
  p.t.log.clear();
  h->handle(&box, FL_RELEASE);
  EXPECT_EQ(p.t.log, "release;");
  EXPECT_EQ(p.done, "50,30,50,20;");
  // A release without a drag reports no rectangle.
  p.done.clear();
  h->handle(&box, FL_PUSH);
  h->handle(&box, FL_RELEASE);
  EXPECT_EQ(p.done, "");
}

TEST(MouseHandle, DeltasFromPushPosition) {
  Fl_Box box(0, 0, 200, 100);
  wMouseHandle h;
  MouseProbe p;
  h.sig_drag.connect(p.drag);
  h.sig_drag_send_delta_from_pushpos(true);
  set_event(50, 50);
  h.handle(&box, FL_PUSH);
  set_event(60, 50);
  h.handle(&box, FL_DRAG);
  set_event(70, 50);
  h.handle(&box, FL_DRAG);
  // Both are measured from the push at x 50: 10/200 = 0.05, then 20/200 = 0.1. Steps from event to
  // event would give 0.05 twice.
  EXPECT_EQ(p.t.log, "(0.05,0);(0.1,0);");
}

TEST(MouseHandle, FilterMoveWheel) {
  Fl_Box box(0, 0, 200, 100);
  wMouseHandle h;
  MouseProbe p;
  p.attach(h);
  p.claim_push = true;
  set_event(5, 5);
  h.handle(&box, FL_PUSH);
  EXPECT_TRUE(h.handled);
  // A claimed push counts as handled but goes no further: sig_push stays silent and pushpos keeps
  // 0 instead of taking the event's 5.
  EXPECT_EQ(p.t.log, "");
  EXPECT_EQ(h.pushpos.x, 0);
  set_event(10, 30);
  h.handle(&box, FL_MOVE);
  Fl::e_dx = 0;
  Fl::e_dy = 1;
  h.handle(&box, FL_MOUSEWHEEL);
  // The move arrives in pixels with y from the bottom, 100 - 30 = 70.
  EXPECT_EQ(p.t.log, "(10,70);(0,0.04);");
  h.handled = false;
  h.handle(&box, FL_KEYDOWN);
  EXPECT_FALSE(h.handled);
}

TEST(MouseHandle, SensitivityTable) {
  LuaState L;
  L.Do("sense = { sense_drag = 2.0 }");
  Fl_Box box(0, 0, 200, 100);
  wMouseHandle h;
  MouseProbe p;
  h.sig_drag_sense.connect(p.sense);
  h.set_senseobj(L["sense"]);
  double wheel = 0;
  // The script's table has no sense_wheel; binding the table filled it in.
  EXPECT_TRUE(LuaObjGet(wheel, L["sense.sense_wheel"]));
  EXPECT_EQ(wheel, 4.0);
  EXPECT_EQ(h.sense_drag, 1.0);  // present values wait for the next change
  L["sense.sense_drag"] = Ptr<LuaType>(new LuaNumber(3.0));
  EXPECT_EQ(h.sense_drag, 3.0);
  set_event(0, 0);
  h.handle(&box, FL_PUSH);
  set_event(20, 0);
  h.handle(&box, FL_DRAG);
  // 20/200 = 0.1 of the width, times the new sensitivity 3.
  EXPECT_EQ(p.t.log, "(0.3,0);");
}

TEST(HandleList, AddOnceAndDispatch) {
  // Starts null; the first wAddHandle() creates the list, and adding the same handle again changes
  // nothing.
  Ptr<wHandleList> list;
  Ptr<wHandle> a(new wMouseHandle), b(new wKeyboardHandle);
  wAddHandle(list, a);
  wAddHandle(list, a);
  wAddHandle(list, b);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->handles.size(), 2u);
  EXPECT_EQ((wMouseHandle*)wGetHandle<wMouseHandle>(list), (wMouseHandle*)ptr_dynamic_cast<wMouseHandle>(a));
  EXPECT_TRUE(wGetHandle<wKeyboardHandle>(list));
  Fl_Box box(0, 0, 100, 100);
  set_event(1, 1);
  list->do_handle(&box, FL_PUSH);
  EXPECT_TRUE(list->handled);
  set_key('a');
  list->do_handle(&box, FL_KEYDOWN);
  // The push left the flag true, so false here shows that do_handle() sets it afresh for this
  // event.
  EXPECT_FALSE(list->handled);
}

struct KeyProbe {
  Trace t;
  Slot2<Trace, double, double> step{&t, &Trace::two};
  Slot<Trace> hit{&t, &Trace::hit};
};

TEST(KeyboardHandle, ArrowsAndOwnShortcuts) {
  LuaState L;
  L.Do("sense = {}");
  Fl_Box box(0, 0, 400, 200);
  wKeyboardHandle k;
  k.set_senseobj(L["sense"]);
  // Assigned after binding, because a value already in the table is not taken over until it
  // changes.
  L["sense.sense_arrows"] = Ptr<LuaType>(new LuaNumber(2.0));
  KeyProbe p;
  k.sig_left.connect(p.step);
  k.sig_down.connect(p.step);
  set_key(FL_Left);
  k.handle(&box, FL_KEYDOWN);
  EXPECT_TRUE(k.handled);
  set_key(FL_Down);
  k.handled = false;
  k.handle(&box, FL_SHORTCUT);
  // The step is 2/400 = 0.005 of the width and 2/200 = 0.01 of the height, with down positive.
  // FL_SHORTCUT moves just as FL_KEYDOWN does.
  EXPECT_EQ(p.t.log, "(-0.005,0);(0,0.01);");
  k.handled = false;
  set_key('a');
  k.handle(&box, FL_KEYDOWN);
  EXPECT_FALSE(k.handled);

  p.t.log.clear();
  k.shortcut('s', FL_CTRL, p.hit);
  set_key('s', FL_CTRL | FL_NUM_LOCK);
  // A handle's own shortcut fires on the release, with Num Lock ignored, and leaves handled false.
  k.handle(&box, FL_KEYUP);
  EXPECT_EQ(p.t.log, "hit;");
  EXPECT_FALSE(k.handled);
}

TEST(Shortcuts, MatchingRule) {
  struct Case {
    int mask, state;
    bool fires;
  };
  // Mask 0 demands that no modifier besides a lock key is held. Otherwise one shared modifier is
  // enough: Ctrl|Alt fires on Alt alone, and Ctrl fires with Shift added.
  const Case cases[] = {
      {0, 0, true},
      {0, FL_NUM_LOCK, true},  // lock keys are ignored
      {0, FL_CAPS_LOCK, true},
      {0, FL_SHIFT, false},
      {0, FL_SHIFT | FL_NUM_LOCK, false},
      {FL_CTRL, 0, false},
      {FL_CTRL, FL_CTRL, true},
      {FL_CTRL, FL_CTRL | FL_SHIFT, true},
      {FL_CTRL | FL_ALT, FL_ALT, true},
      {FL_CTRL, FL_SHIFT, false},
      {FL_CTRL, FL_NUM_LOCK, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::to_string(c.mask) + " " + std::to_string(c.state));
    EXPECT_EQ(wShortcutMatch(FL_F + 1, c.mask, FL_F + 1, c.state), c.fires);
  }
  EXPECT_FALSE(wShortcutMatch(FL_F + 1, 0, FL_F + 2, 0));
}

TEST(Shortcuts, GlobalListFiresInOrderOnRelease) {
  std::string order;
  NamedHit a{&order, "a"}, b{&order, "b"};
  Slot<NamedHit> sa(&a, &NamedHit::hit), sb(&b, &NamedHit::hit);
  wShortcut(FL_F + 1, 0, sa);
  wShortcut(FL_F + 1, 0, sb);
  EXPECT_TRUE(wShortcut_initilized);
  set_key(FL_F + 1, FL_NUM_LOCK);
  EXPECT_EQ(wShortcutHandle(FL_KEYUP), 1);
  EXPECT_EQ(order, "ab");
  set_key(FL_F + 1, FL_SHIFT);
  EXPECT_EQ(wShortcutHandle(FL_KEYUP), 1);  // the key counts as used
  set_key(FL_F + 2);
  EXPECT_EQ(wShortcutHandle(FL_KEYUP), 0);
  set_key(FL_F + 1);
  EXPECT_EQ(wShortcutHandle(FL_KEYDOWN), 0);
  EXPECT_EQ(order, "ab");
  // The list is global and outlives the slots of this test, so it is emptied before they go.
  wShortcut_list.clear();
}

// The toolkit gives a release no widget takes to nobody; the list still
// hears it, after the widgets.
TEST(Shortcuts, KeyReleaseThroughTheToolkitReachesTheGlobalList) {
  std::string order;
  NamedHit a{&order, "a"};
  Slot<NamedHit> sa(&a, &NamedHit::hit);
  wShortcut(FL_F + 1, 0, sa);
  set_key(FL_F + 1);
  EXPECT_EQ(Fl::handle(FL_KEYUP, nullptr), 1);
  EXPECT_EQ(order, "a");
  set_key(FL_F + 2);
  EXPECT_EQ(Fl::handle(FL_KEYUP, nullptr), 0);
  EXPECT_EQ(order, "a");
  wShortcut_list.clear();
}

}  // namespace
