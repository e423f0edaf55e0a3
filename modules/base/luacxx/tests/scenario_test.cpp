// The binding pattern end to end on the process-wide interpreter: holders of
// one setting, an alias, a Lua slot on a program signal and chunk results.
#include <gtest/gtest.h>

#include "luacxx/luacxx.h"

namespace {

// A holder binds one boolean setting: reads it (writing the default when it
// is missing), listens to its change signal, and writes user changes while its
// own slot is blocked, so that it does not hear its own write.
struct Holder {
  Ptr<LuaObjRef> ref;
  bool shown = false;
  int heard = 0;
  Slot<Holder> sl_changed{this, &Holder::on_changed};

  explicit Holder(LuaObjRef const& r) {
    ref = new LuaObjRef(r);
    if (!LuaObjGet(shown, **ref)) **ref = Ptr<LuaType>(new LuaBool(false));
    Ptr<Signal> sig = (**ref).force_changed_signal();
    sig->disconnect(sl_changed);
    sig->connect(sl_changed);
  }
  void user_sets(bool v) {
    Ptr<int> token = sl_changed.block();
    shown = v;
    **ref = Ptr<LuaType>(new LuaBool(v));
  }
  void on_changed() {
    ++heard;
    LuaObjGet(shown, **ref);
  }
};

TEST(Scenario, SettingsBindingAliasSlotsAndResults) {
  LuaState S(luacxx_lua_state(true));
  S.luaopen();
  lua_State* L = S.L();
  int top0 = lua_gettop(L);
  {
    // two holders of view.plane.on share the registry of one settings reference
    LuaObjRef settings(S.wrap, "view");
    settings.state.signals = S.signals;
    LuaObjRef on(S.wrap, "view.plane.on");
    on.state.signals = S.signals;
    Holder a(on), b(on);
    EXPECT_EQ(S.Do("return view.plane.on == false").size(), 1u);
    a.user_sets(true);
    EXPECT_EQ(a.heard, 0);
    EXPECT_EQ(b.heard, 1);
    EXPECT_TRUE(b.shown);
    b.user_sets(false);
    EXPECT_EQ(a.heard, 1);
    EXPECT_FALSE(a.shown);

    // an alias makes plane.bounds and frame.bounds one table
    luacxx_dostring(L, "frame = {bounds = {xmin = 0, xmax = 1}}");
    LuaObjRef frame_bounds(S.wrap, "frame.bounds");
    S["plane.bounds"] = Ptr<LuaType>(new LuaRef(frame_bounds));
    S["plane.bounds.xmin"] = Ptr<LuaType>(new LuaNumber(3));
    double xmin = 0;
    LuaList r = S.Do("return frame.bounds.xmin");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(LuaObjGet(xmin, LuaObj(r[1])));
    EXPECT_EQ(xmin, 3);

    // a Lua slot fired through a program signal
    luacxx_dostring(L, "function f(a, v) received = {a, v} end; fixed = 'first'; value = 42");
    LuaSlot slot;
    slot.set2(LuaObjRef(S.wrap, "f"), LuaObjRef(S.wrap, "fixed"));
    LuaSignal sig(slot);
    sig(LuaObjRef(S.wrap, "value"));
    std::string first;
    double second = 0;
    EXPECT_TRUE(LuaObjGet(first, S["received.#1"]));
    EXPECT_TRUE(LuaObjGet(second, S["received.#2"]));
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, 42);

    // three typed results
    LuaList res = S.Do("return 1,'s',true");
    ASSERT_EQ(res.size(), 3u);
    double one = 0;
    std::string s;
    bool t = false;
    EXPECT_TRUE(LuaObjGet(one, LuaObj(res[1])));
    EXPECT_TRUE(LuaObjGet(s, LuaObj(res[2])));
    EXPECT_TRUE(LuaObjGet(t, LuaObj(res[3])));
    EXPECT_EQ(one, 1);
    EXPECT_EQ(s, "s");
    EXPECT_TRUE(t);
  }
  EXPECT_EQ(lua_gettop(L), top0);
}

}  // namespace
