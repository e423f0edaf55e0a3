// Runs the Lua scripts of the array binding in a fresh interpreter that has
// mbase, whose fopen and fclose give the dumps their files.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <string>

#include "pmp/pmp.h"
#include "stdcxx/error.h"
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

// Every row is a Lua error that pcall catches (or the refused call's
// result), after which the interpreter goes on and no error scope is left
// open. A row marked `part` matches a part of a fatal report's text, whose
// context lines follow it.
TEST_F(MbaseLua, RefusalsNameTheCommandOnce) {
  struct {
    char const* call;
    char const* message;
    bool part = false;
  } const cases[] = {
      {"m.vclone(m.PtrVector())", "vclone: empty vector"},
      {"m.da1Get(m.da1Create(2), 3)", "da1Get: DArray1: index 1 is 3, outside 1..2"},
      {"m.vaxpy(1, m.da1Create(2), m.da1Create(3))", "vaxpy: vectors of different lengths (2 and 3)"},
      {"m.da1XLoad(m.da1Create(1), m.fopen(TMPDIR .. '/none.xdr', 'w'), 1e300)",
       "da1XLoad: XLoad: cannot seek to offset 1.0000000000000001e+300"},
      {"m.da1XRestore(m.da1Create(18), TMPDIR, 0)", "\" is a folder, not a file", true},
      // A closed stream is refused, never used again.
      {"(function() local f = m.fopen(TMPDIR .. '/c1', 'w'); m.fclose(f); return m.fclose(f) end)()",
       "fclose: argument 1 is no open file"},
      {"(function() local f = m.fopen(TMPDIR .. '/c2', 'w'); m.fclose(f);"
       " return m.da1ADump(m.da1Create(1), f) end)()",
       "da1ADump: argument 2 is no open file"},
      {"m.fclose(io.stdout)", "fclose: argument 1 is no open file"},
      // A write that does not fit names the file and the system's reason.
      {"m.da1ADump(m.da1Create(1000), m.fopen('/dev/full', 'w'))",
       "da1ADump: text dump: cannot write \"/dev/full\": No space left on device"},
      {"m.ia2ADumpLDF(m.ia2Create(1000, 4), m.fopen('/dev/full', 'w'), 'a')",
       "ia2ADumpLDF: text dump: cannot write \"/dev/full\": No space left on device"},
      {"m.da1XDump(m.da1Create(1000), m.fopen('/dev/full', 'w'))",
       "da1XDump: XDump: cannot write 1000 elements to \"/dev/full\": No space left on device"},
      {"select(2, m.fclose((function() local f = m.fopen('/dev/full', 'w'); m.da1ADump(m.da1Create(1), f);"
       " return f end)()))",
       "/dev/full: No space left on device"},
      // The file services and the debug channels follow a name at once.
      {"m.fileExist(nil)", "fileExist: argument 1 is nil"},
      {"m.fileDirname(nil)", "fileDirname: argument 1 is nil"},
      {"m.fileRegisAbsDirname(nil, 1)", "fileRegisAbsDirname: argument 1 is nil"},
      {"m.dbgSet(nil, 1)", "dbgSet: argument 1 is nil"},
      // The argument queries after argProcess follow their key at once.
      {"(function() m.argProcess(3, {'prog', '-s', 'k=1'}) return m.argValue(nil) end)()",
       "argValue: argument 1 is nil"},
      {"(function() m.argProcess(3, {'prog', '-s', 'k=1'}) return m.argSwitch(nil) end)()",
       "argSwitch: argument 1 is nil"},
      {"m.argDValue(nil, 1)", "argDValue: argument 1 is nil"},
      {"m.argIValue(nil, 1)", "argIValue: argument 1 is nil"},
      {"m.argSValue(nil, 'd')", "argSValue: argument 1 is nil"},
      {"m.argSValue('k', nil)", "argSValue: argument 2 is nil"},
      {"m.milestoneSet(nil)", "milestoneSet: argument 1 is nil"},
      {"m.mcr_sig(nil)", "mcr_sig: argument 1 is nil"},
      // A name is never cut at a NUL byte to mean another file.
      {"m.fileExist('/\\0none')", "fileExist: argument 1 holds a NUL byte"},
      {"m.fileMkdir(TMPDIR .. '/made\\0cut')", "fileMkdir: argument 1 holds a NUL byte"},
      {"m.smdCreate(TMPDIR .. '/smd\\0cut')", "smdCreate: argument 1 holds a NUL byte"},
      {"m.stepCreate(TMPDIR .. '/step.lua\\0cut')", "stepCreate: argument 1 holds a NUL byte"},
      {"select(2, m.fopen(TMPDIR .. '/open\\0cut', 'w'))", "fopen: the file name holds a NUL byte"},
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
      // The refusal names the count asked, not where counting stopped.
      {"m.da2Create(100000, 100000)", "da2Create: array of 10000000000 elements is too large"},
      {"m.ia5Create(2^16, 2^16, 2^16, 1, 2)", "ia5Create: array of 562949953421312 elements is too large"},
      // A count the steps cannot hold is as far beyond the end as any other.
      {"(function() local s = m.stepCreate(TMPDIR .. '/rm.lua'); for i = 1, 5 do s:append({i = i}) end;"
       " return tostring(s:remove(2, 2^31 - 1)) .. ' ' .. tostring(s:remove(2^31 - 1, 2)) .. ' ' .. s:nsteps() end)()",
       "false false 5"},
      {"m.smdCreate(nil)", "smdCreate: argument 1 is nil"},
      {"m.stepCreate(nil)", "stepCreate: argument 1 is nil"},
      // What ends the program outside a script is the calling script's error.
      {"m.LuaObjDump(function() end, 'f', TMPDIR .. '/dump_out.lua')", "ErrorMsg at luacxx: unknown type 'function'\n"
       " by: LuaObjDump(o,os,level=0)", true},
      {"m.LuaObjPrint({1, print}, 't')", "ErrorMsg at luacxx: unknown type 'function'", true},
      {"m.mcr_version('0.43')", "ErrorMsg at luacxx: marco version differs (param 1); require: 0.44\n"
       " by: mcr_version(0.43)", true},
      {"m.fileMkdir('')", "error from stdsys: A component of the path prefix specified by path does not name an "
       "existing directory or path is an empty string."},
      {"m.smdCreate(string.rep('d', 5000))", "error from stdsys: The length of the path argument exceeds {PATH_MAX} "
       "or a pathname component is longer than {NAME_MAX}."},
      {"(function() local s = m.LuaSlot(); s:set(function(v) error('slot fails') end); m.LuaSignal(s)(1) end)()",
       ": slot fails\n by: LuaSlot::operator()(arg)\n by: LuaSignal::operator()(arg)", true},
      {"(function() local s = m.LuaSlot(); s:set(function(v) G(v) end); G = m.LuaSignal(s); G(1) end)()",
       "stack overflow", true},
      {"(function() local s = m.LuaSlot(); s:set(function(v) coroutine.yield(1) end); local g = m.LuaSignal(s);"
       " return select(2, coroutine.resume(coroutine.create(function() g(1) end))) end)()",
       "ErrorMsg at luacxx: attempt to yield across metamethod/C-call boundary", true},
      {"(function() local f = io.open(TMPDIR .. '/no.idx', 'wb'); f:write(string.rep('x', 4096)); f:close();"
       " m.milestoneFile(TMPDIR .. '/no.idx'); return m.milestonePassed() end)()",
       "): assertion for ' milestone_buffer[11-1]=='{' ' failed", true},
      // The numbering stays where it was: no record was written.
      {"(function() m.milestoneFile(TMPDIR .. '/none/ms.idx'); local ok, e = pcall(m.milestoneSet, 'x');"
       " return e .. ' ' .. m.milestoneNum() end)()",
       "): assertion for ' f=fopen(milestone_file_name,\"a\") ' failed 0", true},
      // A milestone that is not kept, or a name that cannot be taken, says so.
      {"(function() m.milestoneFile('/dev/full'); local ok, e = pcall(m.milestoneSet, 'x');"
       " return e .. ' ' .. m.milestoneNum() end)()",
       "ErrorMsg at stdsys: milestoneSet: milestone 000001 not kept in /dev/full: No space left on device 0", true},
      {"m.milestoneFile(string.rep('d', 300) .. '.idx')",
       "ErrorMsg at stdsys: milestoneFile: the file name \"ddd", true},
      {"m.stepCreate(TMPDIR .. '/append_seq.lua'):append(5)", "ErrorMsg at vandok2: expect a table (param 1)\n"
       " by: SmartStep::append(so)", true},
      {"m.stepCreate(TMPDIR .. '/append_seq.lua'):append({f = print})",
       "append: key \"f\" cannot be stored: a value of type function has no written form", true},
      {"m.stepCreate(TMPDIR .. '/append_seq.lua'):read_addr({})", "ErrorMsg at luacxx: addr read failed\n"
       " by: SmartStep::read_addr(so)", true},
      // The refusal of an oversize array names the count asked.
      {"m.da3Create(100000, 100000, 100000)", "da3Create: array of 1000000000000000 elements is too large"},
      {"m.ia2Create(2^31 - 1, 2)", "ia2Create: array of 4294967294 elements is too large"},
      {"m.za5Create(2^31 - 1, 2^31 - 1, 2^31 - 1, 2^31 - 1, 2^31 - 1)",
       "za5Create: array of 45671926060252476630107084286792841360213803007 elements is too large"},
      // A command follows no nil object and no empty pointer.
      {"m.stepCreate(TMPDIR .. '/self.lua').nsteps(nil)", "PtrSmartStep_nsteps: the pointer is empty"},
      {"m.PtrSmartStep():get_smd()", "PtrSmartStep_get_smd: the pointer is empty"},
      {"m.PtrLuaSignal()(1)", "PtrLuaSignal___call: the pointer is empty"},
      {"m.LuaSignal().connect(nil, m.LuaSlot())", "LuaSignal_connect: the object is deleted"},
      {"m.LuaSlot().set(nil, print)", "LuaSlot_set: argument 1 is no object (nil or deleted)"},
      {"m.LuaSlot().isblocked(nil)", "LuaSigSlotBase_isblocked: argument 1 is no object (nil or deleted)"},
      // __disown takes the class's own objects only.
      {"m.stepCreate(TMPDIR .. '/own.lua').__disown(nil)", "__disown: argument 1 is no object", true},
      {"m.LuaSlot().__disown(io.stdout)", "__disown: argument 1 is no object", true},
      {"m.LuaSignal():__disown({})", "__disown: argument 1 is no object", true},
      // A handle collected early is empty, and the collector takes no other
      // value for an object.
      {"(function() local s = m.stepCreate(TMPDIR .. '/gc.lua'); debug.getmetatable(s).__gc(s);"
       " return s:nsteps() end)()",
       "PtrSmartStep_nsteps: the pointer is empty"},
      {"(function() local s = m.LuaSlot(); debug.getmetatable(s).__gc(s); return s:isblocked() end)()",
       "LuaSigSlotBase_isblocked: argument 1 is no object (nil or deleted)"},
      {"(function() local mt = debug.getmetatable(m.LuaSlot()); mt.__gc(io.stdout); mt.__gc({});"
       " return 'collected' end)()",
       "collected"},
      // The other metamethods, reached through the debug library, take their
      // own kind of value only: no file, no table, no extra argument.
      {"debug.getmetatable(m.LuaSlot()).__tostring(io.stdout)",
       "a metamethod of the bindings given no object of its class"},
      {"debug.getmetatable(m.LuaSlot()).__index({}, 'set')",
       "a metamethod of the bindings given no object of its class"},
      {"debug.getmetatable(m.da1Create(1)).__newindex(io.stdout, 1, 2)",
       "a metamethod of the bindings given no object of its class"},
      {"(function() local s = m.LuaSlot(); return debug.getmetatable(s).__index(s, 'set', 1) end)()",
       "a metamethod of the bindings given no object of its class"},
      {"debug.getmetatable(m.LuaSignal).__call(io.stdout)",
       "a metamethod of the bindings given no object of its class"},
      // A plain table given an object's metatable is no class table: read,
      // written or called, it is refused, as the object's metamethods read
      // their first argument as one of the bindings' records.
      {"(function() local t = setmetatable({}, debug.getmetatable(m.da1Create(3))); return t[1] end)()",
       "a metamethod of the bindings given no object of its class"},
      {"(function() local t = setmetatable({}, debug.getmetatable(m.da2Create(2, 2))); t[1] = 2 end)()",
       "a metamethod of the bindings given no object of its class"},
      {"(function() local t = setmetatable({}, debug.getmetatable(m.LuaSlot())); return t.set end)()",
       "a metamethod of the bindings given no object of its class"},
      {"(function() local t = setmetatable({}, debug.getmetatable(m.LuaSignal())); return t(1) end)()",
       "a metamethod of the bindings given no object of its class"},
      {"(function() local s = m.LuaSlot(); return tostring(debug.getmetatable(s).__eq(s, io.stdout)) .. ' '"
       " .. tostring(s == s) end)()",
       "false true"},
      // A bare endpoint does nothing when called, on its own or from a signal.
      {"(function() m.LuaSigSlotBase()(1); m.LuaSignal(m.LuaSigSlotBase())(2); return 'called' end)()", "called"},
      // Signals in a ring are refused at a depth, and work again once the
      // ring is broken.
      {"(function() local g = m.LuaSignal(); g:connect(g); g(1) end)()",
       "ErrorMsg at luacxx: stack overflow: signals emit each other more than 200 deep", true},
      // A slot that emits its own signal meets the same one-line refusal.
      {"(function() local s = m.LuaSignal(); local sl = m.LuaSlot(); sl:set(function(v) s(v) end);"
       " s:connect(sl); s(1) end)()",
       "ErrorMsg at luacxx: stack overflow: signals emit each other more than 200 deep"},
      {"(function() local a, b = m.LuaSignal(), m.LuaSignal(); local sa, sb = m.LuaSlot(), m.LuaSlot();"
       " sa:set(function(v) b(v) end); sb:set(function(v) a(v) end); a:connect(sa);"
       " b:connect(sb); a(1) end)()",
       "ErrorMsg at luacxx: stack overflow: signals emit each other more than 200 deep"},
      {"(function() local a = m.LuaSignal(); local b = m.LuaSignal(a); a:connect(b); local ok = pcall(a, 1);"
       " a:disconnect(b); a(2); return tostring(ok) .. ' emitted' end)()",
       "false emitted"},
      {"m.argProcess(2^31, {})", ": argProcess: argument 1 out of the int range", true},
      {"m.argProcess(0/0, {'prog'})", ": argProcess: argument 1 out of the int range", true},
  };
  for (auto const& c : cases) {
    std::string chunk = std::string("local m = mbase; local ok, e = pcall(function() return ") + c.call +
                        " end); return e";
    ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0) << c.call;
    char const* e = lua_tostring(L, -1);
    if (c.part) {
      EXPECT_NE(std::string(e ? e : "").find(c.message), std::string::npos) << c.call << "\n" << e;
    } else {
      EXPECT_STREQ(e ? e : "", c.message) << c.call;
    }
    lua_pop(L, 1);
    EXPECT_FALSE(ErrorRaising()) << c.call;
    EXPECT_EQ(eval("mbase.da1NAll(mbase.da1Create(2))"), 2) << c.call;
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
