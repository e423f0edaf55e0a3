// The test interpreter of the binding tests: the module, `p` on a model of
// the test's own, and the one way a row's chunk is held to its result.
#ifndef VIXMOOR2_BINDING_RIG_H
#define VIXMOOR2_BINDING_RIG_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "luacxx/luacxx.h"
#include "luacxx/swigext_lua.h"
#include "luacxx/tests/lua_eval.h"
#include "swigluavixmoor2/swigext_vixmoor2.h"
#include "vx2model/vx2model.h"
#include "vxtest/paths.h"

extern "C" int luaopen_mbase(lua_State* L);

namespace binding_rig {

// An interpreter of the test's own with the module and `p`, quiet.
struct Rig {
  LuaState L;
  Ptr<vixmoor2> model{new vixmoor2};
  Rig() {
    L.luaopen();
    L.usropen(luaopen_mbase);  // the arrays da1Edit hands out
    L.usropen(luaopen_swigext_vixmoor2);
    L["p"] = Ptr<LuaType>(new LuaSwig<vixmoor2>(model, "vixmoor2"));
    eval("FIX = '" + vxtest::path("VX2MODEL_FIXTURES") + "' p:set('quiet', '1')");
    // The drawing's box as six numbers, through cells of records made here.
    eval("function BOX() local c = {} for i = 1, 6 do c[i] = vixmoor2.vx2Sphere().cent end "
         "p:calc_geom_bbox(unpack(c)) local v = {} "
         "for i = 1, 6 do v[i] = vixmoor2.da1Edit(1, c[i])[1] end return table.concat(v, ' ') end");
  }
  std::string eval(std::string const& chunk) { return lua_eval(L.L(), chunk); }
};

// A chunk and what it gives: the exact result, or after "error: " a part of
// the Lua error it raises.
struct ScriptCase {
  const char* name;
  const char* chunk;
  const char* result;
};
inline void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

inline void expect_result(std::string const& r, std::string const& want) {
  if (want.compare(0, 7, "error: ") == 0) {
    ASSERT_EQ(r.compare(0, 7, "error: "), 0) << r;
    EXPECT_NE(r.find(want.substr(7)), std::string::npos) << r;
  } else {
    EXPECT_EQ(r, want);
  }
}

}  // namespace binding_rig

#endif
