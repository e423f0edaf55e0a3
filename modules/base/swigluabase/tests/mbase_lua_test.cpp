// Runs the Lua scripts of the array binding in a fresh interpreter that has
// mbase, whose fopen and fclose give the dumps their files.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <string>

#include "pmp/pmp.h"
#include "stdsys/args.h"
#include "swigluabase/arrayldf_ud.h"
#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

extern "C" int luaopen_mbase(lua_State* L);

namespace {

class MbaseLua : public ::testing::Test {
 protected:
  lua_State* L = luaL_newstate();
  vxtest::TempDir dir{"mbasetest"};
  const std::string& tmp = dir.path();

  void SetUp() override {
    luaL_openlibs(L);
    luaopen_mbase(L);
    lua_settop(L, 0);
    set_global("TMPDIR", tmp);
    set_global("FIXTURES", vxtest::path("ARRAY_FIXTURES"));
  }
  void TearDown() override { lua_close(L); }
  void set_global(char const* name, std::string const& value) {
    lua_pushstring(L, value.c_str());
    lua_setglobal(L, name);
  }
  // The userdata of a global value.
  void* userdata(char const* name) {
    lua_getglobal(L, name);
    void* u = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return u;
  }
  double eval(char const* expr) {
    std::string chunk = std::string("return ") + expr;
    if (luaL_dostring(L, chunk.c_str()) != 0) return -999;
    double d = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return d;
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
  EXPECT_EQ(run_file(vxtest::path("MBASE_SCRIPTS") + "/roundtrip.lua"), "");
}

TEST_F(MbaseLua, SystemServiceCommands) {
  argReset();  // the arguments are sorted once per process
  pmp_reset();
  EXPECT_EQ(run_file(vxtest::path("MBASE_SCRIPTS") + "/stdsys.lua"), "");
  pmp_reset();
}

TEST_F(MbaseLua, CommandCases) { EXPECT_EQ(run_file(vxtest::path("MBASE_SCRIPTS") + "/cases.lua"), ""); }

TEST_F(MbaseLua, RefusalsNameTheCommandOnce) {
  struct {
    char const* call;
    char const* message;
  } const cases[] = {
      {"m.vclone(m.PtrVector())", "vclone: empty vector"},
      {"m.da1Get(m.da1Create(2), 3)", "da1Get: DArray1: index 1 is 3, outside 1..2"},
      {"m.vaxpy(1, m.da1Create(2), m.da1Create(3))", "vaxpy: vectors of different lengths (2 and 3)"},
      {"m.da1XLoad(m.da1Create(1), m.fopen(TMPDIR .. '/none.xdr', 'w'), 1e300)",
       "da1XLoad: XLoad: cannot seek to offset 1.0000000000000001e+300"},
      // A closed stream is refused, never used again.
      {"(function() local f = m.fopen(TMPDIR .. '/c1', 'w'); m.fclose(f); return m.fclose(f) end)()",
       "fclose: argument 1 is no open file"},
      {"(function() local f = m.fopen(TMPDIR .. '/c2', 'w'); m.fclose(f);"
       " return m.da1ADump(m.da1Create(1), f) end)()",
       "da1ADump: argument 2 is no open file"},
      {"m.fclose(io.stdout)", "fclose: argument 1 is no open file"},
      // The file services and the debug channels follow a name at once.
      {"m.fileExist(nil)", "fileExist: argument 1 is nil"},
      {"m.fileDirname(nil)", "fileDirname: argument 1 is nil"},
      {"m.fileRegisAbsDirname(nil, 1)", "fileRegisAbsDirname: argument 1 is nil"},
      {"m.dbgSet(nil, 1)", "dbgSet: argument 1 is nil"},
      // Integers are whole numbers inside the int range; the array commands
      // drop fractions (see cases.lua) but keep the range.
      {"m.argFile(1.5)", "argFile: argument 1 is not a whole number"},
      {"m.dbgSet('gridgen', 0.5)", "dbgSet: argument 2 is not a whole number"},
      {"m.fileRegisAbsFilename('lua', -0.25)", "fileRegisAbsFilename: argument 2 is not a whole number"},
      {"m.pmp_set_num_threads(2^31)", "pmp_set_num_threads: argument 1 out of the int range"},
      {"m.argIValue('n', 0/0)", "argIValue: argument 2 out of the int range"},
      {"m.da1Get(m.da1Create(2), 0/0)", "da1Get: argument 2 out of the int range"},
      {"m.ia1Create(-2^31 - 1)", "ia1Create: argument 1 out of the int range"},
      {"m.ia2Set(m.ia2Create(1, 1), 1, 1, 1/0)", "ia2Set: argument 4 out of the int range"},
      // The refusal of an oversize array names the count asked.
      {"m.da3Create(100000, 100000, 100000)", "da3Create: array of 1000000000000000 elements is too large"},
      {"m.ia2Create(2^31 - 1, 2)", "ia2Create: array of 4294967294 elements is too large"},
      {"m.za5Create(2^31 - 1, 2^31 - 1, 2^31 - 1, 2^31 - 1, 2^31 - 1)",
       "za5Create: array of 45671926060252476630107084286792841360213803007 elements is too large"},
  };
  for (auto const& c : cases) {
    std::string chunk = std::string("local m = mbase; local ok, e = pcall(function() return ") + c.call +
                        " end); return e";
    ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0) << c.call;
    char const* e = lua_tostring(L, -1);
    EXPECT_STREQ(e ? e : "", c.message) << c.call;
    lua_pop(L, 1);
  }
}

TEST_F(MbaseLua, DataFileHandlersCastTheirUserdata) {
  ASSERT_EQ(luaL_dostring(L, "x = da1Create(0); m = ia2Create(1, 2); z = mbase.da3Create(1, 1, 2)"), 0);
  char const* l1[] = {"4"};
  char const* l2[] = {"5.5"};
  EXPECT_EQ(da1LineHandlerV(userdata("x"), 1, 1, l1), 0);
  EXPECT_EQ(da1LineHandlerV(userdata("x"), 2, 1, l2), 0);
  EXPECT_EQ(eval("mbase.da1NAll(x) * 100 + x[1] * 10 + x[2]"), 200 + 40 + 5.5);
  char const* row[] = {"7", "8"};
  EXPECT_EQ(ia2LineHandlerF(userdata("m"), 1, 2, row), 0);
  EXPECT_EQ(eval("m[1][1] * 10 + m[1][2]"), 78);

  // Another class's userdata, or none, changes nothing.
  EXPECT_EQ(da1LineHandlerF(userdata("m"), 1, 1, l1), 1);
  EXPECT_EQ(ia2LineHandlerF(nullptr, 1, 2, row), 1);
  EXPECT_EQ(eval("m[1][1]"), 7);

  std::string path = tmp + "/run.xdr";
  FILE* f = fopen(path.c_str(), "w");
  fwrite("\x3f\xf0\0\0\0\0\0\0\x40\0\0\0\0\0\0\0", 1, 16, f);
  fclose(f);
  f = fopen(path.c_str(), "r");
  EXPECT_EQ(da3XDRHandler(userdata("z"), f), 0);
  fclose(f);
  EXPECT_EQ(eval("mbase.da3Get(z, 1, 1, 1) * 10 + mbase.da3Get(z, 1, 1, 2)"), 12);
  f = fopen(path.c_str(), "r");
  EXPECT_EQ(ia3XDRHandler(userdata("z"), f), 1);
  fclose(f);
}

}  // namespace
