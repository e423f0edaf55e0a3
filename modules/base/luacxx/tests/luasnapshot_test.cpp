// Settings kept aside and put back: plain globals come back as they were,
// what was added goes, libraries and other values are left alone.
#include <gtest/gtest.h>

#include "luacxx/luasnapshot.h"
#include "lua_eval.h"

namespace {

struct SnapshotCase {
  const char* name;
  const char* change;  // run after the snapshot
  bool same;           // the settings still as kept
  const char* check;   // after the restore; must give "ok"
};

class Snapshot : public testing::TestWithParam<SnapshotCase> {};

const char* settings =
    "v = {a = 1, t = {x = 'one', [2] = true}, m = {1, 0, 0, 1}} shared = {n = 1} v.s = shared "
    "flag = false";

TEST_P(Snapshot, PutsBackWhatChanged) {
  SnapshotCase const& c = GetParam();
  LuaState L;
  L.luaopen();
  ASSERT_EQ(lua_eval(L.L(), settings), "nil");
  LuaSnapshot kept(L);
  ASSERT_EQ(lua_eval(L.L(), c.change), "nil");
  EXPECT_EQ(kept.same(), c.same);
  kept.restore();
  EXPECT_TRUE(kept.same());
  EXPECT_EQ(lua_eval(L.L(), c.check), "ok");
  // A second restore after another change works from the kept copy.
  ASSERT_EQ(lua_eval(L.L(), "v.a = 5"), "nil");
  kept.restore();
  EXPECT_EQ(lua_eval(L.L(), "return v.a == 1 and 'ok'"), "ok");
}

const SnapshotCase snapshot_cases[] = {
    {"nothing", "local x = 1", true, "return v.a == 1 and flag == false and 'ok'"},
    {"a_nested_value", "v.m[2] = 0.5 v.t.x = 'two'", false, "return v.m[2] == 0 and v.t.x == 'one' and 'ok'"},
    {"a_table_replaced", "v = {b = 2}", false, "return v.a == 1 and v.b == nil and v.t[2] == true and 'ok'"},
    {"a_global_added", "added = {1, 2}", false, "return added == nil and 'ok'"},
    {"a_global_removed", "flag = nil", false, "return flag == false and 'ok'"},
    {"a_key_added_deep", "v.t.y = {}", false, "return v.t.y == nil and 'ok'"},
    {"shared_tables_stay_shared", "shared.n = 2", false, "return v.s == shared and shared.n == 1 and 'ok'"},
    {"libraries_untouched", "string.extra = 1 function f() end", true,
     "return string.format('%d', 3) == '3' and string.extra == 1 and f ~= nil and 'ok'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Snapshot, testing::ValuesIn(snapshot_cases),
                         [](testing::TestParamInfo<SnapshotCase> const& i) { return std::string(i.param.name); });

}  // namespace
