// persist_demo [dir]: settings kept as Lua source, a recorded macro played
// back, and a step sequence thinned out, all in one directory.
//
// The first run (no demo.ini in the directory yet) stores the settings and
// five steps; a later run reads both back and appends one more step.
#include <cstdio>
#include <iostream>
#include <string>

#include "luacxx/luacxxp.h"
#include "luacxx/macro.h"
#include "luacxx/smartstep.h"
#include "stdsys/file.h"

// Runs three independent phases in order: Lua globals kept in demo.ini, a macro recorded from
// signals and a Lua value and then replayed, and numbered steps kept under run.lua. The phases
// share only the directory and one flag telling a first run from a later one. That flag is taken
// before the first phase, and the Lua state used by the macro phase is closed last, in main.
extern "C" int luaopen_mbase(lua_State* L);

namespace {

const char* const names[] = {"flag", "record", "list", "quote", "backslash", "lines", "brackets", "all"};

void settings(std::string const& dir, bool first) {
  LuaStatePersistent p((dir + "/demo.ini").c_str());
  LuaState* st = p.pstate();
  // C++ and Lua each strip one level of escaping: the four backslashes after C: reach Lua as two
  // and are stored as one, giving C:\dir\.
  if (first)
    luacxx_dostring(st->L(),
                    "flag = true\n"
                    "record = {inner = {name = 'deep'}}\n"
                    "list = {1, 2.5, 'three'}\n"
                    "quote = 'say \"hi\"'\n"
                    "backslash = 'C:\\\\dir\\\\'\n"
                    "lines = 'one\\ntwo'\n"
                    "brackets = 'a]]b'\n"
                    "all = 'q\" b\\\\ n\\n c]] d'\n");
  // A later run assigns nothing above, so what is printed here came from demo.ini.
  for (const char* n : names) LuaObjPrint(LuaObjRef(st->wrap, n), n);
}

struct Count {
  int calls = 0;
  double a = 0, b = 0;
  // Both slots are bound to this object's address, so a Count must stay in place while connected.
  Slot<Count> sl{this, &Count::on};
  Slot2<Count, double, double> sl2{this, &Count::on2};
  void on() { ++calls; }
  void on2(double x, double y) { ++calls, a = x, b = y; }
};

void macro() {
  lua_State* L = luacxx_lua_state(true);
  LuaState proc(L);
  proc.luaopen();
  lua_pushcfunction(L, luaopen_mbase);
  lua_call(L, 0, 0);
  luacxx_dostring(L, "view = {macro = {code = '', record = false}, x = 0}");
  Signal b;
  Signal2<double, double> m;
  Count pressed, dragged;
  b.connect(pressed.sl);
  m.connect(dragged.sl2);
  macro_level_prefix("P");
  macro_level_push("A");
  // With prefix P and level A pushed, the name is P/A/b; after the pop below, x is registered as
  // P/x.
  macro_register(b, (macro_level() + "b").c_str());
  macro_register(m, (macro_level() + "m").c_str());
  macro_level_pop();
  macro_register(LuaObjRef(proc["view.x"]), (macro_level() + "x").c_str());
  macro_code(LuaObjRef(proc["view.macro.code"]));
  macro_record(LuaObjRef(proc["view.macro.record"]));

  proc["view.macro.record"] = Ptr<LuaType>(new LuaBool(true));
  b();
  m(0.5, -2);
  proc["view.x"] = Ptr<LuaType>(new LuaNumber(2.5));
  // Recording ends before the code is fetched and replayed.
  proc["view.macro.record"] = Ptr<LuaType>(new LuaBool(false));
  std::string code;
  LuaObjGet(code, proc["view.macro.code"]);
  std::cout << "macro:\n" << code;

  proc["view.x"] = Ptr<LuaType>(new LuaNumber(0));
  // Zeroed along with view.x, so the b count and x printed below come from the replay alone.
  pressed.calls = dragged.calls = 0;
  luacxx_dostring(L, code.c_str());
  double x = 0;
  LuaObjGet(x, proc["view.x"]);
  std::cout << "played: b " << pressed.calls << ", m " << dragged.a << "," << dragged.b << ", x " << x << "\n";
  macro_reset();
}

void steps(std::string const& dir, bool first) {
  SmartStep s((dir + "/run.lua").c_str());
  if (first) {
    Ptr<SmartData> smd = s.get_smd();
    for (int i = 1; i <= 5; ++i) {
      int addr = -1;
      if (const char* f = smd->write_member(addr, nullptr)) {
        FILE* out = fopen(f, "w");
        if (out) fprintf(out, "data of step %d\n", i), fclose(out);
      }
      LuaState t;
      luacxx_dostring(t.L(), ("step = {addr_x = " + std::to_string(addr) + "}").c_str());
      s.append(LuaObjRef(t["step"]));
    }
    // Steps 4 and 5 remain and move to positions 1 and 2, but keep their step numbers.
    s.remain_last(2);
  }
  std::cout << "steps: " << s.nsteps() << "\n";
  LuaState t;
  for (int i = 1; i <= s.nsteps(); ++i) {
    // A fresh table for each position keeps fields of the previous step from showing through.
    luacxx_dostring(t.L(), "out = {}");
    s.read(LuaObjRef(t["out"]), i);
    int number = 0, addr = 0;
    LuaObjGet(number, t["out.step"]);
    LuaObjGet(addr, t["out.addr_x"]);
    std::cout << "  position " << i << ": step " << number << ", addr_x " << addr << "\n";
  }
  if (!first) {
    luacxx_dostring(t.L(), "out = {}");
    s.append(LuaObjRef(t["out"]));
    // The count now includes the appended step: after steps 4 and 5, position 3 holds step 6.
    s.read(LuaObjRef(t["out"]), s.nsteps());
    int number = 0;
    LuaObjGet(number, t["out.step"]);
    std::cout << "appended: step " << number << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  // Must be tested before settings() runs, since that leaves a demo.ini behind and steps() would
  // then take the later-run path.
  bool first = !fileExist((dir + "/demo.ini").c_str());
  settings(dir, first);
  macro();
  steps(dir, first);
  std::cout.flush();
  luacxx_lua_state_close();
  return 0;
}
