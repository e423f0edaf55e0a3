#include "stdcxx/ptr.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts live objects so tests see exactly when a pointer deletes.
struct Tracked {
  static int alive;
  int value;
  explicit Tracked(int v = 0) : value(v) { ++alive; }
  virtual ~Tracked() { --alive; }
};
int Tracked::alive = 0;

struct Derived : Tracked {
  explicit Derived(int v) : Tracked(v) {}
};

class PtrTest : public ::testing::Test {
 protected:
  void SetUp() override { Tracked::alive = 0; }
  void TearDown() override {
    ptr_allow_smart = true;
    ptrcast_check = false;
    EXPECT_EQ(Tracked::alive, 0);
  }
};

TEST_F(PtrTest, RefcountOfEachModeAndEmpty) {
  Tracked local;
  struct Case {
    const char* what;
    Ptr<Tracked> ptr;
    int count;
  } cases[] = {
      {"empty", Ptr<Tracked>(), -1},
      {"uncounted", Ptr<Tracked>(&local, PtrUncounted), -1},
      {"odd mode is uncounted", Ptr<Tracked>(&local, PtrType(3)), -1},
      {"weak", PtrWeak<Tracked>(&local), -1},
      {"owning", Ptr<Tracked>(new Tracked), 1},
      {"counted", Ptr<Tracked>(local), 1},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.ptr.refcount(), c.count) << c.what;
    Ptr<Tracked> copy(c.ptr);
    EXPECT_EQ(copy.refcount(), c.count < 0 ? -1 : c.count + 1) << c.what;
    EXPECT_EQ(copy.get(), c.ptr.get()) << c.what;
  }
}

TEST_F(PtrTest, LastReleaseOfEachMode) {
  {  // owning: deleted exactly once, by the last copy
    Ptr<Tracked> a(new Tracked);
    {
      Ptr<Tracked> b(a);
      EXPECT_EQ(a.refcount(), 2);
    }
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0);
  {  // counted and uncounted leave the object alone
    Tracked local;
    { Ptr<Tracked> c(local); Ptr<Tracked> d(c); }
    { Ptr<Tracked> u(&local, PtrUncounted); }
    EXPECT_EQ(Tracked::alive, 1);
  }
}

TEST_F(PtrTest, AssignmentKeepsCountsRight) {
  Ptr<Tracked> a(new Tracked(1));
  Ptr<Tracked> copy(a);
  Ptr<Tracked>& same = a;  // self-assignment, without the compiler's warning
  a = same;
  a = a.get();
  EXPECT_EQ(a.refcount(), 2);

  Ptr<Tracked> shared(a);  // a different pointer on the same record
  a = shared;
  EXPECT_EQ(a.refcount(), 3);

  a = new Tracked(2);  // copies stay on the old object
  EXPECT_EQ(a.refcount(), 1);
  EXPECT_EQ(copy.refcount(), 2);
  EXPECT_EQ(copy->value, 1);
  EXPECT_EQ(a->value, 2);
}

TEST_F(PtrTest, RawAssignmentFollowsTheMode) {
  Tracked x(1), y(2);
  Ptr<Tracked> empty;
  empty = new Tracked(3);
  EXPECT_EQ(empty.refcount(), 1);  // owning
  EXPECT_TRUE(empty.rc->del);

  Ptr<Tracked> counted(x);
  counted = &y;
  EXPECT_EQ(counted.refcount(), 1);
  EXPECT_FALSE(counted.rc->del);

  Ptr<Tracked> weak(&x, PtrUncounted);
  weak = &y;
  EXPECT_EQ(weak.refcount(), -1);
  EXPECT_EQ(weak.get(), &y);

  empty = nullptr;  // releases the owned object
  EXPECT_TRUE(empty.isnull());
  EXPECT_EQ(Tracked::alive, 2);
}

// Assigning a pointer that lives inside the object being released: the
// walk along an owning chain must not touch freed memory.
struct Node {
  Ptr<Node> next;
  Tracked t;
};

TEST_F(PtrTest, AssignFromInsideReleasedObject) {
  Ptr<Node> head(new Node);
  head->next = new Node;
  head->next->next = new Node;
  EXPECT_EQ(Tracked::alive, 3);
  head = head->next;
  EXPECT_EQ(Tracked::alive, 2);
  head = head->next;
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_EQ(head.refcount(), 1);
}

TEST_F(PtrTest, CastsShareTheRecord) {
  Ptr<Tracked> base(new Derived(5));
  Ptr<Derived> d = PtrCast<Derived>(base);
  ASSERT_FALSE(d.isnull());
  EXPECT_EQ(d->value, 5);
  EXPECT_EQ(base.refcount(), 2);
  EXPECT_EQ(d.rc, base.rc);
  EXPECT_EQ(ptr_dynamic_cast<Derived>(base), d.get());

  Ptr<Tracked> plain(new Tracked);
  Ptr<Derived> none = PtrCast<Derived>(plain);
  EXPECT_TRUE(none.isnull());
  EXPECT_EQ(plain.refcount(), 1);

  Ptr<Tracked> up(d);  // implicit up-cast shares the record too
  EXPECT_EQ(base.refcount(), 3);
}

TEST_F(PtrTest, HeapCopyDeletedThroughBase) {
  Ptr<Tracked> a(new Tracked);
  PtrBase* copy = new Ptr<Tracked>(a);
  EXPECT_EQ(a.refcount(), 2);
  delete copy;
  EXPECT_EQ(a.refcount(), 1);
}

TEST_F(PtrTest, EmptyAndUncountedNeedNoPermission) {
  Tracked local;
  ptr_allow_smart = false;
  {
    Ptr<Tracked> e;
    Ptr<Tracked> e2(e);
    Ptr<Tracked> null_owning(static_cast<Tracked*>(nullptr));
    PtrWeak<Tracked> w(&local);
    PtrWeak<Tracked> w2(w);
  }
  ptr_allow_smart = true;
}

using PtrDeathTest = PtrTest;

TEST_F(PtrDeathTest, CountChangesWhileForbiddenAbort) {
  Tracked local;
  Ptr<Tracked> owning(new Tracked);
  struct Case {
    const char* func;
    std::function<void()> act;
  } cases[] = {
      {"incref", [&] { Ptr<Tracked> c(owning); }},
      {"Ptr", [&] { Ptr<Tracked> c(new Tracked); }},
      {"Ptr", [&] { Ptr<Tracked> c(local); }},
      {"Ptr", [&] { Ptr<Tracked> c(nullptr, PtrOwned); }},
      // assigning null first builds an owning pointer for it
      {"Ptr", [&] { owning = nullptr; }},
      {"decref", [&] { Ptr<Tracked> other; owning = other; }},
      {"decref", [&] { owning.unref(); }},
  };
  for (auto& c : cases) {
    EXPECT_DEATH(
        {
          ptr_allow_smart = false;
          c.act();
        },
        std::string("modules/base/stdcxx/ptr.h:[0-9]+: ") + c.func +
            ": Assertion `ptr_allow_smart' failed")
        << c.func;
  }
}

TEST_F(PtrDeathTest, CheckedCastOfWrongTypeAborts) {
  Ptr<Tracked> plain(new Tracked);
  EXPECT_DEATH(
      {
        ptrcast_check = true;
        PtrCast<Derived>(plain);
      },
      "ptr_dynamic_cast: Assertion `p' failed");
}

}  // namespace
