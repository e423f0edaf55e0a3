// Running the start-up dialog's programs: the start-up entry, the runner
// that gives a program its words in `arg` of the data-file Lua state, and
// the help action that fetches a program's description.
#include "progstartup/progstartup.h"

#include "ldf/ldfmain.h"
#include "stdsys/file.h"

// Splits the argument string in Lua itself, from a global, so that no word
// is ever read as code. Entries above the new count are cleared: `#arg` and
// ipairs do not look at "n". A missing `arg` gets a new table (the saved
// nil is put back afterwards).
static const char* const arg_chunk =
    "if type(arg) ~= 'table' then arg = {} end "
    "arg.n=0 "
    "for w in string.gmatch(progstartup_arg_str, \"[^ ]+\") do "
    "arg.n=arg.n+1 arg[arg.n]=w "
    "end "
    "for k in pairs(arg) do "
    "if type(k) == 'number' and k > arg.n then arg[k] = nil end "
    "end";

static void set_global_string(lua_State* L, const char* name, std::string const& value) {
  lua_pushlstring(L, value.data(), value.size());
  lua_setglobal(L, name);
}

static void copy_global(lua_State* L, const char* from, const char* to) {
  lua_getglobal(L, from);
  lua_setglobal(L, to);
}

void progRunWithArgs(lua_State* L, std::string const& params, std::string const& script_path) {
  LuaState S(L);
  copy_global(L, "arg", "progstartup_arg_bak");
  set_global_string(L, "progstartup_arg_str", params);
  S.Do(arg_chunk);
  S.DoFile(script_path);
  copy_global(L, "progstartup_arg_bak", "arg");
}

// The selected program's definition entry `key`; empty when none.
static std::string selected_def(ProgParamsGUI& g, int k, const char* key) {
  return k ? progText((*g.po_progs)["defs"][k][key]) : std::string();
}

// The path of the selected program's script, or null after a report.
static const char* program_script(std::string const& prog, lua_State* L) {
  if (!L) {
    ErrorMsg("wincxx", false, "no data-file Lua state to run program '%s' in (progStartup)",
             prog.c_str());
    return nullptr;
  }
  if (prog.empty()) {
    ErrorMsg("wincxx", false, "no program selected (progStartup)");
    return nullptr;
  }
  const char* path = fileResFile(prog.c_str());
  if (!path)
    ErrorMsg("wincxx", false, "missing resource file: %s (progStartup)", prog.c_str());
  return path;
}

void ProgModuleState::on_prog_run() {
  ProgParamsGUI* g = progstartup_gui.get();
  if (!g)
    return;
  std::string params;
  if (prog_gui_state)
    params = progText((**prog_gui_state)["params"]);
  lua_State* L = ldf_lua_state();
  const char* path = program_script(selected_def(*g, g->get_selected_prog_id(), "prog"), L);
  if (!path)
    return;
  progRunWithArgs(L, params, std::string(path));
}

void ProgModuleState::on_prog_info() {
  ProgParamsGUI* g = progstartup_gui.get();
  if (!g)
    return;
  int k = g->get_selected_prog_id();
  std::string flag = selected_def(*g, k, "help_flag");
  lua_State* L = ldf_lua_state();
  const char* found = program_script(selected_def(*g, k, "prog"), L);
  if (!found)
    return;
  std::string path = found;
  copy_global(L, "arg", "progstartup_arg_bak");
  lua_getglobal(L, "arg");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "arg");
  }
  lua_pushlstring(L, flag.data(), flag.size());
  lua_rawseti(L, -2, 1);
  lua_pushnumber(L, 1);
  lua_setfield(L, -2, "n");
  lua_pop(L, 1);
  // "help" is what this run sets, not what an earlier one left.
  lua_pushnil(L);
  lua_setglobal(L, "help");
  LuaState(L).DoFile(path);
  copy_global(L, "progstartup_arg_bak", "arg");
  lua_pushnil(L);
  lua_setglobal(L, "progstartup_arg_bak");
  // The text is copied: values never move between interpreters.
  lua_getglobal(L, "help");
  Ptr<LuaType> help;
  if (lua_type(L, -1) == LUA_TSTRING)
    help = new LuaString(lua_tostring(L, -1));
  else
    help = new LuaNil;
  lua_pop(L, 1);
  (*g->po_progs)["info"] = help;
}

static bool gui_publisher_installed() {
  return error_publisher && dynamic_cast<ErrorPublisherGUI*>(error_publisher.get());
}

static void release_state_unless_gui_publisher() {
  if (gui_publisher_installed())
    return;
  ProgModuleState& m = prog_module();
  m.prog_gui_state = Ptr<LuaObjRef>();
  m.prog_state = Ptr<LuaStatePersistent>();
}

bool progStartup(const char* script) {
  ProgModuleState& m = prog_module();
  if (m.progstartup_gui)
    return false;
  progstartup_gui_begin();
  progStateOpen();
  {
    LuaObj gui = **m.prog_gui_state;
    if (gui["progstartup_dialog"].is_nil())
      gui["progstartup_dialog"] = Ptr<LuaType>(new LuaBool(true));
    if (gui["run"].is_nil())
      gui["run"] = Ptr<LuaType>(new LuaBool(true));
  }
  Ptr<LuaState> state(new LuaState);
  state->luaopen();
  state->DoFile(script ? script : "");
  m.progstartup_gui = new ProgParamsGUI(LuaObjRef((*state)["progstartup"]), *m.prog_gui_state);
  ProgParamsGUI* g = m.progstartup_gui.get();
  g->sig_run.connect(m.sl_prog_run);
  g->sig_info.connect(m.sl_prog_info);
  progstartup_show_and_wait(g);
  if (m.progstartup_gui) {
    m.progstartup_gui = Ptr<ProgParamsGUI>();
    release_state_unless_gui_publisher();
  }
  m.sl_prog_run.disconnect();
  m.sl_prog_info.disconnect();
  state = Ptr<LuaState>();
  return true;
}

void progStartupFinish() {
  ProgModuleState& m = prog_module();
  if (!m.progstartup_gui)
    return;
  m.progstartup_gui = Ptr<ProgParamsGUI>();
  release_state_unless_gui_publisher();
}
