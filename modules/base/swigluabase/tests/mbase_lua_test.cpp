// Runs the Lua scripts of the array binding in a fresh interpreter that has
// mbase, its array wrapper script and a way to open files.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <string>

extern "C" int luaopen_mbase(lua_State* L);
extern "C" int luaopen_mbasetest(lua_State* L);

namespace {

class MbaseLua : public ::testing::Test {
 protected:
  lua_State* L = luaL_newstate();
  std::string tmp;

  void SetUp() override {
    luaL_openlibs(L);
    luaopen_mbase(L);
    luaopen_mbasetest(L);
    lua_settop(L, 0);
    char tmpl[] = "/tmp/mbasetest.XXXXXX";
    tmp = mkdtemp(tmpl);
    set_global("TMPDIR", tmp);
    set_global("FIXTURES", ARRAY_FIXTURES);
    ASSERT_EQ(run_file(std::string(MBASE_RESOURCES) + "/base/wrap_array.lua"), "");
  }
  void TearDown() override {
    lua_close(L);
    std::string cmd = "rm -rf '" + tmp + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
  }
  void set_global(char const* name, std::string const& value) {
    lua_pushstring(L, value.c_str());
    lua_setglobal(L, name);
  }
  // The error text, or "" after a clean run.
  std::string run_file(std::string const& path) {
    if (luaL_loadfile(L, path.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
      std::string e = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
      lua_pop(L, 1);
      return e;
    }
    return "";
  }
};

TEST_F(MbaseLua, RoundTripThroughTextAndXdr) {
  EXPECT_EQ(run_file(std::string(MBASE_SCRIPTS) + "/roundtrip.lua"), "");
}

TEST_F(MbaseLua, CommandCases) { EXPECT_EQ(run_file(std::string(MBASE_SCRIPTS) + "/cases.lua"), ""); }

}  // namespace
