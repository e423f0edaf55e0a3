// The display switches and the Lua switch table: reading, writing, the
// change signal and rebinding.
#include <gtest/gtest.h>

#include <string>

#include "luacxx/luacxx.h"
#include "model_testutil.h"

using namespace vx2test;

namespace {

// A table in the process-wide interpreter, made fresh for each test.
class ModelSwitches : public testing::Test {
protected:
  // Declared before the model, so the model is destroyed first, while this handle still exists.
  // The tables are globals that outlive a test, so the tests use names of their own.
  LuaState lua{luacxx_lua_state(true)};
  vixmoor2 m;

  // The body is pasted in as Lua source. A table already under that name is replaced, which the
  // rows of ModelSwitchRead need: they all use vxsw_read.
  void maketable(const char* name, const char* body) {
    lua.Do(std::string(name) + " = " + body);
  }
  int bind(const char* name) {
    LuaObj t = lua[name];
    return m.set_switchobj(t);
  }
  // Assigns through the object layer, which fires the key's change signal.
  void assign(const char* table, const char* key, Ptr<LuaType> v) {
    LuaObj t = lua[table];
    LuaObj k(t, std::string(key));
    k = v;
  }
  // A missing key must not pass for an off switch: a stored false gives "false", while a key that
  // was not written gives its type name, "nil".
  std::string luatype(const char* table, const char* key) {
    LuaObj t = lua[table];
    LuaObj k(t, std::string(key));
    bool b = false;
    if (!LuaObjGet(b, k)) return k.type();
    return b ? "true" : "false";
  }
};

// An absent key counts as off, not as a wish to keep the old value. The three switches set to 1
// are not read from the table, so they survive.
TEST_F(ModelSwitches, TableWithoutKeysTurnsTableSwitchesOffAndKeepsTheOthers) {
  maketable("vxsw_empty", "{}");
  m.switch_vertexball = 1;
  m.switch_region = 1;
  m.switch_liftmap = 1;
  bind("vxsw_empty");
  EXPECT_EQ(m.switch_edge, 0u);
  EXPECT_EQ(m.switch_vertexball, 1u);
  EXPECT_EQ(m.switch_region, 1u);
  EXPECT_EQ(m.switch_liftmap, 1u);
}

struct ReadCase {
  const char* name;
  const char* value;  // Lua text of switch_vertex
  unsigned int expected;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ModelSwitchRead : public ModelSwitches, public testing::WithParamInterface<ReadCase> {};

// The type decides, not Lua's own truth rule, by which 1, 'true' and {} would all count as true.
TEST_P(ModelSwitchRead, OnlyABooleanTrueTurnsASwitchOn) {
  const ReadCase& c = GetParam();
  maketable("vxsw_read", std::string("{switch_vertex = ").append(c.value).append("}").c_str());
  // 7 is neither expected result, so a bind that left the switch alone would fail in every row.
  m.switch_vertex = 7;
  bind("vxsw_read");
  EXPECT_EQ(m.switch_vertex, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Model, ModelSwitchRead,
                         testing::Values(ReadCase{"boolean_true", "true", 1},
                                         ReadCase{"boolean_false", "false", 0},
                                         ReadCase{"number_one", "1", 0},
                                         ReadCase{"string_true", "'true'", 0},
                                         ReadCase{"table", "{}", 0}),
                         [](const testing::TestParamInfo<ReadCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(ModelSwitches, AKeyWrittenThroughTheObjectLayerReachesTheModelOnceConnected) {
  maketable("vxsw_conn", "{}");
  bind("vxsw_conn");
  m.connectobj();
  assign("vxsw_conn", "switch_facetfill", Ptr<LuaType>(new LuaBool(true)));
  EXPECT_EQ(m.switch_facetfill, 1u);
  // The number 1 is heard too, but it is no boolean, so the switch falls from 1 back to 0.
  assign("vxsw_conn", "switch_facetfill", Ptr<LuaType>(new LuaNumber(1)));
  EXPECT_EQ(m.switch_facetfill, 0u);
}

// The viewer makes switch_shrink and switch_cutplane aliases of its own
// settings: the keys after them are still read, written and heard as
// themselves.
TEST_F(ModelSwitches, KeysAfterAnAliasKeepTheirOwnValues) {
  maketable("vxsw_alias_target", "{shrink = true, plane_cut = true}");
  // Both alias targets are true, so a false here shows up a key that is read through the alias
  // before it.
  maketable("vxsw_alias", "{switch_boundarymarker = false, switch_edge = true}");
  LuaObjRef shrink(lua["vxsw_alias_target.shrink"]);
  LuaObjRef cut(lua["vxsw_alias_target.plane_cut"]);
  assign("vxsw_alias", "switch_shrink", Ptr<LuaType>(new LuaRef(shrink)));
  assign("vxsw_alias", "switch_cutplane", Ptr<LuaType>(new LuaRef(cut)));
  bind("vxsw_alias");
  m.connectobj();
  EXPECT_EQ(m.switch_shrink, 1u);
  EXPECT_EQ(m.switch_cutplane, 1u);
  EXPECT_EQ(m.switch_boundarymarker, 0u);
  EXPECT_EQ(m.switch_edge, 1u);
  assign("vxsw_alias", "switch_vertex", Ptr<LuaType>(new LuaBool(true)));
  EXPECT_EQ(m.switch_vertex, 1u) << "the key's own change signal reaches the model";
  // Setting the member leaves the table as it is; the key appears there only after writeobj.
  m.switch_segment = 1;
  m.writeobj();
  EXPECT_EQ(luatype("vxsw_alias", "switch_segment"), "true");
  EXPECT_EQ(luatype("vxsw_alias", "switch_boundarymarker"), "false");
}

TEST_F(ModelSwitches, WriteobjWritesOnlyOneAsTrueAndDoesNotReadItself) {
  maketable("vxsw_write", "{}");
  bind("vxsw_write");
  m.connectobj();
  // Only exactly 1 is written as true, so 2 becomes false in the table. Had the model heard its
  // own write, the 2 would already be 0 afterwards.
  m.switch_material = 2;
  m.switch_segment = 1;
  m.switch_edge = 0;
  m.writeobj();
  EXPECT_EQ(m.switch_material, 2u);  // the slot was blocked while writing
  EXPECT_EQ(luatype("vxsw_write", "switch_material"), "false");
  EXPECT_EQ(luatype("vxsw_write", "switch_segment"), "true");
  EXPECT_EQ(luatype("vxsw_write", "switch_edge"), "false");
  EXPECT_EQ(luatype("vxsw_write", "switch_liftmap"), "nil");  // not a table switch
  // An explicit read does take the written false, so material goes from 2 to 0, while segment
  // makes the round trip as 1.
  m.readobj();
  EXPECT_EQ(m.switch_material, 0u);
  EXPECT_EQ(m.switch_segment, 1u);
}

TEST_F(ModelSwitches, ApplyWritesTheTableAndFiresTheChangeSignalOnce) {
  maketable("vxsw_apply", "{}");
  bind("vxsw_apply");
  struct Counter {
    int n = 0;
    void hit() { n++; }
  } c;
  // The slot keeps a pointer to the counter, so the counter is declared first and destroyed last.
  Slot<Counter> slot(&c, &Counter::hit);
  m.sig_changed.connect(slot);
  m.switch_vertex = 1;
  // One call gives one signal, however many keys are written.
  m.apply();
  EXPECT_EQ(c.n, 1);
  EXPECT_EQ(luatype("vxsw_apply", "switch_vertex"), "true");
}

TEST_F(ModelSwitches, RebindingLeavesTheFirstTableUnheard) {
  maketable("vxsw_first", "{}");
  maketable("vxsw_second", "{switch_cutplane = true}");
  bind("vxsw_first");
  m.connectobj();
  bind("vxsw_second");
  EXPECT_EQ(m.switch_cutplane, 1u);
  // Were the first table still connected, this false would turn the switch to 0; the 1 came from
  // the second table.
  assign("vxsw_first", "switch_cutplane", Ptr<LuaType>(new LuaBool(false)));
  EXPECT_EQ(m.switch_cutplane, 1u);
}

TEST_F(ModelSwitches, ClearAllReadsTheTableAfterResettingTheSwitches) {
  // The two values differ, so a reset that left every switch on, or every switch off, could not
  // pass.
  maketable("vxsw_clear", "{switch_edge = false, switch_segment = true}");
  bind("vxsw_clear");
  run([&] {
    m.clear("all");
    return true;
  });
  EXPECT_EQ(m.switch_edge, 0u);
  EXPECT_EQ(m.switch_segment, 1u);
}

// With no table bound, readobj answers 0 and writeobj must simply return, leaving the switch as
// set.
TEST_F(ModelSwitches, UnboundModelReadsAndWritesNothing) {
  m.switch_edge = 0;
  EXPECT_EQ(m.readobj(), 0);
  m.writeobj();
  EXPECT_EQ(m.switch_edge, 0u);
}

}  // namespace
