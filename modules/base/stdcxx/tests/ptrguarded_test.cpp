#include "stdcxx/ptrguarded.h"

#include <gtest/gtest.h>

#include "stdcxx/signaldelete.h"

namespace {

struct Widget : wSignalDelete {
  static int alive;
  Widget() { ++alive; }
  ~Widget() { --alive; }
};
int Widget::alive = 0;

TEST(PtrGuardedTest, DestroyingTheObjectEmptiesEveryWatcher) {
  Widget* w = new Widget;
  PtrGuarded<Widget> g(w);
  PtrGuarded<Widget> copy(g);
  PtrDel<Widget> d;
  d = w;
  delete w;
  EXPECT_TRUE(g.isnull());
  EXPECT_TRUE(copy.isnull());
  EXPECT_TRUE(d.isnull());
}

TEST(PtrGuardedTest, DestroyingTheWatcherLeavesTheObjectAlone) {
  Widget w;
  {
    PtrGuarded<Widget> g(&w);
    EXPECT_TRUE(w.sig_delete.isconnected());
  }
  EXPECT_FALSE(w.sig_delete.isconnected());
  EXPECT_EQ(Widget::alive, 1);
}

TEST(PtrGuardedTest, ReassignmentMovesTheWatch) {
  Widget* first = new Widget;
  Widget second;
  PtrGuarded<Widget> g(first);
  g = first;  // the same object: still one connection
  g = &second;
  EXPECT_FALSE(first->sig_delete.isconnected());
  delete first;
  EXPECT_EQ(g.get(), &second);
  g = nullptr;
  EXPECT_FALSE(second.sig_delete.isconnected());
}

TEST(PtrGuardedTest, SameObjectAssignedAgainKeepsOneConnection) {
  Widget w;
  PtrGuarded<Widget> g(&w);
  g = &w;
  w.sig_delete.disconnect(*g.guard);
  EXPECT_FALSE(w.sig_delete.isconnected());
}

// The delete signal fires after the watched object's own destructor body,
// when destruction reaches the base that carries it.
struct Window : wSignalDelete {
  bool* body_ran;
  explicit Window(bool* b) : body_ran(b) {}
  ~Window() { *body_ran = true; }
};

TEST(PtrGuardedTest, DeleteSignalFiresAfterTheDestructorBody) {
  struct Watcher {
    bool body_ran = false;
    bool seen_after_body = false;
    Slot<Watcher> sl{this, &Watcher::on_delete};
    void on_delete() { seen_after_body = body_ran; }
  } watcher;
  Window* w = new Window(&watcher.body_ran);
  w->sig_delete.connect(watcher.sl);
  PtrGuarded<Window> g(w);
  delete w;
  EXPECT_TRUE(watcher.seen_after_body);
  EXPECT_TRUE(g.isnull());
}

TEST(PtrDelTest, FiringDeletesOnceAndBlockingPrevents) {
  Widget::alive = 0;
  Signal closing;
  PtrDel<Widget> d;
  closing.connect(d.slot);
  d = new Widget;
  {
    Ptr<int> token = d.slot.block();
    closing();
    EXPECT_EQ(Widget::alive, 1);
  }
  closing();
  EXPECT_EQ(Widget::alive, 0);
  EXPECT_TRUE(d.isnull());
  closing();  // empty: nothing to delete
  EXPECT_EQ(Widget::alive, 0);
}

TEST(PtrDelTest, DestroyingThePtrDelKeepsTheObject) {
  Widget::alive = 0;
  Widget* w = new Widget;
  {
    PtrDel<Widget> d;
    d = w;
  }
  EXPECT_EQ(Widget::alive, 1);
  EXPECT_FALSE(w->sig_delete.isconnected());
  delete w;
}

}  // namespace
