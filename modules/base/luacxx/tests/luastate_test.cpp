// Interpreter handles and the change-signal registry.
#include <gtest/gtest.h>

#include <vector>

#include "lua_fixture.h"

namespace {

// Records which keys' signals fired, in order.
struct Listener {
  // Shared by several listeners and not owned, so the vector has to outlive them; the shared log
  // is what makes their order visible.
  std::vector<std::string>* log;
  std::string name;
  // The slot is bound to this object's address, so a listener must stay where it is once
  // connected.
  Slot<Listener> sl_changed{this, &Listener::on_changed};
  Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void on_changed() { log->push_back(name); }
};

TEST(LuaStateHandles, OwnInterpretersAreIndependentCopiesShare) {
  LuaState a, b;
  luacxx_dostring(a.L(), "g = 1");
  LuaState copy(a);
  {
    LuaState gone(a);
    // Here a lets go of its first interpreter and shares b's. The block's end drops another
    // handle, but copy still holds the first interpreter, so g = 1 can be read through it.
    a = b;
  }
  EXPECT_TRUE((b["g"]).is_nil());
  double d = 0;
  EXPECT_TRUE(LuaObjGet(d, copy["g"]));
  EXPECT_EQ(d, 1);
  EXPECT_EQ(lua_gettop(copy.L()), 0);
}

TEST(LuaStateHandles, WrappedInterpreterIsNeverClosed) {
  lua_State* L = lua_open();
  for (int i = 0; i < 3; ++i) {
    // Each wrapper goes at the end of its round and leaves L open. The last round writes 2, and
    // the test closes L itself.
    LuaState w(L);
    w["x"] = Ptr<LuaType>(new LuaNumber(i));
  }
  lua_getglobal(L, "x");
  EXPECT_EQ(lua_tonumber(L, -1), 2);
  lua_close(L);
}

TEST(LuaStateHandles, StandardLibrariesAreOpenedAndRecorded) {
  LuaState s;
  s.luaopen();
  EXPECT_EQ(lua_gettop(s.L()), 0);
  LuaList r = s.Do("return type(os.time), type(io.write), type(package.loadlib), type(_TRACEBACK)");
  ASSERT_EQ(r.size(), 4);
  for (int i = 1; i <= 4; ++i) {
    std::string t;
    EXPECT_TRUE(LuaObjGet(t, LuaObj(r[i])));
    EXPECT_EQ(t, "function") << i;
  }
  std::string calls = luacxx_open_calls();
  EXPECT_NE(calls.find("  (1 x) base\n  (1 x) table\n  (1 x) io\n  (1 x) os\n  (1 x) string\n"
                       "  (1 x) math\n  (1 x) debug\n  (1 x) luadlib\n"),
            std::string::npos)
      << calls;
}

TEST(LuaSignalsRegistry, GetForceAndDebug) {
  LuaSignals sigs;
  // Looking up an unknown key gives null and creates nothing; force_s creates the signal once and
  // returns the same one from then on.
  EXPECT_FALSE(sigs.get_s("a.b"));
  Ptr<Signal> s1 = sigs.force_s("a.b");
  EXPECT_TRUE(s1);
  EXPECT_EQ(&*sigs.force_s("a.b"), &*s1);
  EXPECT_EQ(&*sigs.get_s("a.b"), &*s1);
  testing::internal::CaptureStdout();
  sigs.debug();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "LuaSignals:\n n: 1  1\n");
}

TEST(LuaSignalsRegistry, ChangedFiresKeyBelowAndAboveInCreationOrder) {
  LuaSignals sigs;
  std::vector<std::string> log;
  // Some keys only look related: "a.bc" and "ab" begin like "a.b", and "x.#20" like "x.#2", but
  // neither lies below it. A match has to end at a whole path element, so a change of "a.b" fires
  // "a.b.c", "a" and "a.b" in the order they were created here.
  const char* keys[] = {"a.b.c", "a.bc", "ab", "a", "a.b", "x.#20", "x.#2", "x"};
  std::vector<std::unique_ptr<Listener>> ls;
  for (const char* k : keys) {
    // Listeners are allocated one by one because a growing vector would move them, and their slots
    // point at them.
    ls.emplace_back(new Listener(&log, k));
    sigs.force_s(k)->connect(ls.back()->sl_changed);
  }
  sigs.changed("a.b");
  EXPECT_EQ(log, (std::vector<std::string>{"a.b.c", "a", "a.b"}));
  log.clear();
  sigs.changed("x.#2");
  EXPECT_EQ(log, (std::vector<std::string>{"x.#2", "x"}));
  // An empty key fails an assertion, which ends the process; the death test runs it in a child.
  EXPECT_DEATH(sigs.changed(""), "ch_key != \"\"");
}

// A slot that writes another key and adds an entry while `changed` runs.
struct Rewriter {
  LuaState* s;
  std::vector<std::string>* log;
  Listener* late;
  Slot<Rewriter> sl{this, &Rewriter::on_changed};
  void on_changed() {
    log->push_back("rewriter");
    // "p.q" lies below the "p" being reported, but its entry is made during that run, so late must
    // not appear in the log.
    s->signals->force_s("p.q")->connect(late->sl_changed);  // matches, but is new
    (*s)["other"] = Ptr<LuaType>(new LuaNumber(1));
  }
};

TEST_F(LuaFixture, NestedChangesCompleteFirstAndNewEntriesWait) {
  std::vector<std::string> log;
  Listener other(&log, "other"), after(&log, "p-after"), late(&log, "late");
  Rewriter rw{&S, &log, &late};
  {
    LuaObj p = S["p"];
    p.force_changed_signal()->connect(rw.sl);
  }
  S["other"].force_changed_signal()->connect(other.sl_changed);
  S["p"].force_changed_signal()->connect(after.sl_changed);
  S["p"] = Ptr<LuaType>(new LuaTable);
  // The rewriter's write to "other" is reported in full before the run for "p" reaches its next
  // listener, so "other" comes ahead of "p-after".
  EXPECT_EQ(log, (std::vector<std::string>{"rewriter", "other", "p-after"}));
}

}  // namespace
