// The macro commands and step data of mbase, driven from Lua: a recorded
// macro played back as a chunk, and step sequences made by scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "luacxx/luacxxp.h"
#include "luacxx/macro.h"
#include "vxtest/tempdir.h"

extern "C" int luaopen_mbase(lua_State* L);

namespace {

// Each test gets its own interpreter and temporary folder, but macro_reset takes no interpreter:
// the macro registrations outlive the fixture, so they are cleared both before and after a test.
// Without that, names registered by one test would still be there for the next.
class Script : public ::testing::Test {
protected:
  LuaState S;
  vxtest::TempDir tmp{"mbase_script"};

  void SetUp() override {
    S.luaopen();
    luaopen_mbase(S.L());
    // Drops whatever luaopen_mbase left on the stack, since TearDown expects the stack to be
    // empty.
    lua_settop(S.L(), 0);
    macro_reset();
    S["TMPDIR"] = Ptr<LuaType>(new LuaString(tmp.path()));
  }
  void TearDown() override {
    macro_reset();
    // A balance check on the whole test: a helper that pushes a value and forgets to pop it fails
    // here, even if every other expectation held.
    EXPECT_EQ(lua_gettop(S.L()), 0);
  }
  // Runs a chunk; "" or the error text.
  std::string run(std::string const& code) {
    // A failed load and a failed call both leave one error value on top, so one branch serves
    // both. A clean run asks for 0 results and leaves nothing to pop.
    if (luaL_loadstring(S.L(), code.c_str()) != 0 || lua_pcall(S.L(), 0, 0, 0) != 0) {
      // lua_tostring gives null for an error value that is neither string nor number, such as a
      // table, and a std::string must not be built from null. The text is copied before the pop
      // because Lua may free it afterwards.
      std::string e = lua_tostring(S.L(), -1) ? lua_tostring(S.L(), -1) : "(error)";
      lua_pop(S.L(), 1);
      return e;
    }
    return "";
  }
  // The conversion happens in Lua, so a missing global comes back as "nil" and can be compared
  // like any other text. The expression sees globals only, not the locals of an earlier chunk.
  std::string text(std::string const& expr) {
    LuaList r = S.Do("return tostring(" + expr + ")");
    std::string out;
    if (r.size() > 0) LuaObjGet(out, LuaObj(r[1]));
    return out;
  }
  LuaObjRef ref(const char* path) { return LuaObjRef(S[path]); }
  void set(const char* path, LuaType* v) { S[path] = Ptr<LuaType>(v); }
};

struct Drag {
  double a = 0, b = 0;
  int calls = 0;
  // Bound to this very object, which must therefore outlive every emission that can reach it.
  Slot2<Drag, double, double> sl{this, &Drag::on};
  void on(double x, double y) { a = x, b = y, ++calls; }
};

struct Press {
  int calls = 0;
  Slot<Press> sl{this, &Press::on};
  void on() { ++calls; }
};

TEST_F(Script, RecordedMacroPlaysBackTheSameActions) {
  ASSERT_EQ(run("view = {macro = {code = '', record = false}, x = 0}"), "");
  Signal b;
  Signal2<double, double> m;
  Press pressed;
  Drag dragged;
  b.connect(pressed.sl);
  m.connect(dragged.sl);
  macro_level_prefix("P");
  macro_level_push("A");
  // The level text already ends in a slash: prefix P and level A make "P/A/b". After the pop
  // below, the same expression makes "P/x".
  macro_register(b, (macro_level() + "b").c_str());
  macro_register(m, (macro_level() + "m").c_str());
  macro_level_pop();
  macro_register(ref("view.x"), (macro_level() + "x").c_str());
  macro_code(ref("view.macro.code"));
  // Recording is switched by writing this Lua value, not by a call. Only what happens between the
  // writes of true and false is expected in view.macro.code.
  macro_record(ref("view.macro.record"));

  set("view.macro.record", new LuaBool(true));
  b();
  m(0.5, -2);
  set("view.x", new LuaNumber(2.5));
  set("view.macro.record", new LuaBool(false));
  std::string code = text("view.macro.code");
  // Actions appear in the order they were made, after one version line. Signal arguments are
  // written with six decimals, while the object's value keeps its short form, 2.5.
  EXPECT_EQ(code,
            "mcr_version(\"0.44\")\n"
            "mcr_sig(\"P/A/b\")\n"
            "mcr_sig(\"P/A/m\", 0.500000,-2.000000)\n"
            "mcr_obj(\"P/x\", 2.5)\n");

  set("view.x", new LuaNumber(0));
  // The slots already ran once while recording, so the counts go back to zero; a 1 below can then
  // come only from the playback.
  pressed.calls = dragged.calls = 0;
  Press after;
  sig_macro.connect(after.sl);
  ASSERT_EQ(luacxx_dostring(S.L(), code.c_str()), 0);
  EXPECT_EQ(pressed.calls, 1);
  EXPECT_EQ(dragged.calls, 1);
  EXPECT_EQ(dragged.a, 0.5);
  EXPECT_EQ(dragged.b, -2);
  EXPECT_EQ(text("view.x"), "2.5");
  // Four lines were played but three emissions are expected: two signals and one object change fit
  // that count, with the version line adding none.
  EXPECT_EQ(after.calls, 3);
}

// Keys and texts that would end a verbatim string and run code of their own.
TEST_F(Script, HostileKeysAndStringsPlayBackAsThemselves) {
  ASSERT_EQ(run("macro = {code = '', record = false}; v = ''"), "");
  // Holds an end for both kinds of Lua string, the quote and the closing long bracket, followed by
  // an assignment to sentinel. The value below does the same and ends in a backslash, which
  // unescaped would swallow the closing quote.
  const std::string key = "k\"\\\n]]\") sentinel = 1 --";
  const std::string value = "v\") sentinel = 2 -- \\\" \n ]] [[ ]=] \\";
  Signal hit;
  Press pressed;
  hit.connect(pressed.sl);
  macro_register(hit, key.c_str());
  macro_register(ref("v"), (key + "/v").c_str());
  macro_code(ref("macro.code"));
  macro_record(ref("macro.record"));
  set("macro.record", new LuaBool(true));
  hit();
  set("v", new LuaString(value));
  set("macro.record", new LuaBool(false));
  std::string code = text("macro.code");
  set("v", new LuaString(""));
  pressed.calls = 0;
  ASSERT_EQ(luacxx_dostring(S.L(), code.c_str()), 0);
  EXPECT_EQ(pressed.calls, 1);
  std::string got;
  LuaObjGet(got, S["v"]);
  EXPECT_EQ(got, value);
  // Still nil only if no piece of the key or value ran as code.
  EXPECT_EQ(text("sentinel"), "nil");
}

TEST_F(Script, CommandsPickTheirFormByArgument) {
  ASSERT_EQ(run("x = 0"), "");
  // With a null name the object is registered under its own path, which is why the commands below
  // reach it as 'x'.
  macro_register(ref("x"), nullptr);
  struct Case {
    const char* call;
    const char* type_and_value;
  } const cases[] = {
      {"mcr_obj('x', '42')", "number 42"},  // a string that reads as a number
      {"mcr_obj('x', 'forty')", "string forty"},
      {"mcr_obj('x', true)", "boolean true"},
      {"mcr_obj('x', 1.25)", "number 1.25"},
      {"mcr_obj_nil('x')", "nil nil"},
  };
  for (auto const& c : cases) {
    ASSERT_EQ(run(c.call), "") << c.call;
    // The type is compared along with the value, because the number 42 and the string "42" print
    // alike.
    EXPECT_EQ(text("type(x) .. ' ' .. tostring(x)"), c.type_and_value) << c.call;
  }
  // The last case left x nil, yet the name stays registered.
  EXPECT_EQ(text("mcr_registered('x')"), "true");
  EXPECT_EQ(text("mcr_registered('y')"), "false");
  EXPECT_NE(run("mcr_obj('x')"), "");  // the binding refuses wrong arguments
  // The recorded forms of mcr_sig carry a name alone or a name and two numbers; one number fits
  // neither.
  EXPECT_NE(run("mcr_sig('x', 1)"), "");
  EXPECT_NE(run("mcr_sig({})"), "");
  EXPECT_EQ(run("mcr_sig('unknown') done = 1"), "");  // the macro goes on
  EXPECT_EQ(text("done"), "1");
}

TEST_F(Script, StepSequencesFromLua) {
  // Steps are addressed by position, but keep their number. Of steps 1 to 4, remove(1) leaves 2,
  // 3, 4, and remove(1, 2) takes two from position 1, leaving step 4, which is then read at
  // position 1 with last.step == 4.
  std::string r = run(
      "local s = stepCreate(TMPDIR .. '/run.lua')\n"
      "assert(s:nsteps() == 0 and not s:used_smartdata())\n"
      "for i = 1, 4 do s:append({v = i * 10, arr = {i, i + 1}}) end\n"
      "assert(s:nsteps() == 4 and s:read_nsteps() == 4)\n"
      "local t = {}\n"
      "assert(s:read(t, 2) and t.step == 2 and t.v == 20 and t.arr[2] == 3)\n"
      "assert(not s:read({}, 9))\n"
      "assert(s:remove(1) and s:nsteps() == 3)\n"
      "assert(s:remove(1, 2) and s:nsteps() == 1)\n"
      "assert(not s:remove(3))\n"
      "s:remain_last(1)\n"
      "local last = {}; s:read(last, 1); assert(last.step == 4)\n"
      "s:set_svalue('title', 'T'); assert(s:get_svalue('title') == 'T')\n"
      "s:set_value('params', {dt = 0.5, sub = {1, 2}})\n"
      "local p = s:get_value('params'); assert(p.dt == 0.5 and p.sub[2] == 2)\n"
      "assert(s:get_svalue('none') == nil)\n"
      "local a = {}; s:write_addr_type(a, 5, 'Grid')\n"
      "assert(s:is_addr_type(a) and s:read_addr(a) == 5 and s:read_type(a) == 'Grid')\n"
      "assert(s:read_addr(12) == 12 and s:read_type(12) == nil)\n"
      "assert(s:is_addr_untyped('addr_x') and not s:is_addr_untyped('x'))\n"
      "local smd = s:get_smd(); assert(s:used_smartdata() and smd ~= nil)\n"
      "assert(mbase.SmartStep and mbase.SmartData and mbase.PtrSmartStep)\n"
      "local d = smdCreate(TMPDIR .. '/other.sdf'); assert(d:__deref__() ~= nil)\n"
      "assert(not pcall(function() return mbase.SmartStep() end))\n"
      "assert(not pcall(function() return mbase.SmartData() end))\n"
      "assert(not pcall(function() s:append() end))\n");
  EXPECT_EQ(r, "");
  // The sequence keeps its keyed data in a folder beside its file, named by adding .sdf, whereas
  // smdCreate uses the path it is given.
  EXPECT_TRUE(std::filesystem::is_directory(tmp.file("run.lua.sdf")));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.file("other.sdf")));
}

// What a sequence cannot store or read is a Lua error of the call, through
// the sequence and through its pointer alike; the script goes on.
TEST_F(Script, StepRefusalsAreLuaErrors) {
  // The messages go into globals so that text() can read them after the chunk ends. A call that is
  // wrongly accepted trips the assert in refusal and shows up in r.
  std::string r = run(
      "local s = stepCreate(TMPDIR .. '/keys.lua')\n"
      "s:set_value('keep', 'important')\n"
      "local function refusal(f, ...) local ok, e = pcall(f, ...) assert(not ok) return e end\n"
      "e1 = refusal(s.set_value, s, 'a..b', 1)\n"
      "local d = s:__deref__(); e2 = refusal(d.set_svalue, d, '_VERSION', 'x')\n"
      "e3 = refusal(s.get_value, s, 'b.#0')\n"
      "e4 = refusal(s.set_value, s, 'blob', string.rep('y', 5 * 2^20))\n"
      "e5 = refusal(s.set_value, s, 'f', print)\n"
      "e6 = refusal(s.append, s, 5)\n"
      "e7 = refusal(s.append, s, {d = {1, {2}}})\n"
      "e8 = refusal(s.append, s, {f = print})\n"
      "e9 = refusal(s.set_value, s, 'keep\\0x', 'other')\n"
      "e10 = refusal(s.get_svalue, s, 'keep\\0')\n"
      "e11 = refusal(s.set_svalue, s, 'keep', 'a\\0b')\n"
      "e12 = refusal(s.read_addr, s, {})\n"
      "e13 = refusal(s.read_addr, s, 1e300)\n"
      "s:set_value('z', 'a\\0b'); assert(s:get_svalue('z') == 'a\\0b' and s:get_value('z') == 'a\\0b')\n"
      "s:set_value('my-viewer', {x = 1}); s:set_value('a.0x10', 'h')\n"
      "assert(s:get_value('my-viewer').x == 1 and s:get_value('a.0x10') == 'h')\n"
      "assert(s:get_value('keep') == 'important')\n");
  EXPECT_EQ(r, "");
  EXPECT_EQ(text("e1"), "set_value: key \"a..b\" cannot be stored: it has an empty component");
  EXPECT_EQ(text("e2"), "set_svalue: key \"_VERSION\" cannot be stored: the name \"_VERSION\" is the interpreter's own");
  // Position 0 means the message must begin this way; more may follow.
  EXPECT_EQ(text("e3").find("get_value: key \"b.#0\" cannot be read: its component \"#0\" is no index"), 0u)
      << text("e3");
  EXPECT_EQ(text("e4"), "set_value: key \"blob\" is not stored (it would not read back: it is too large); " +
                            tmp.file("keys.lua") + " keeps what it held");
  EXPECT_EQ(text("e5"), "set_value: key \"f\" cannot be stored: a value of type function has no written form");
  // Fatal reports of an append reach the script, which goes on.
  EXPECT_NE(text("e6").find("expect a table (param 1)"), std::string::npos) << text("e6");
  // The limit concerns tables within a table item: {1, {2}} is refused here, while a flat arr =
  // {i, i + 1} is appended without trouble.
  EXPECT_NE(text("e7").find("table item with depth>1 not allowed. key <d>"), std::string::npos) << text("e7");
  // A zero byte would cut the key short to "keep".
  EXPECT_NE(text("e9").find("SmartStep_set_value: key \"keep\\000x\" is refused: it holds a zero byte"),
            std::string::npos) << text("e9");
  EXPECT_NE(text("e10").find("SmartStep_get_svalue: key \"keep\\000\" is refused: it holds a zero byte"),
            std::string::npos) << text("e10");
  // set_svalue refuses a zero byte in the value, but set_value takes 'a\0b' and both getters
  // return it whole.
  EXPECT_NE(text("e11").find("SmartStep_set_svalue: the value is refused: it holds a zero byte"), std::string::npos)
      << text("e11");
  EXPECT_NE(text("e12").find("addr read failed"), std::string::npos) << text("e12");
  // A number is normally its own address, as read_addr(12) gives 12, but 1e300 is refused just
  // like a table that holds no address.
  EXPECT_NE(text("e13").find("addr read failed"), std::string::npos) << text("e13");
  EXPECT_EQ(text("e8"), "append: key \"f\" cannot be stored: a value of type function has no written form");
}

}  // namespace
