// Settings kept in a Lua-source file.
#include <cerrno>
#include <cstdio>

#include "luacxx/luacxx_private.h"
#include "luacxx/luacxxp.h"

LuaStatePersistent::LuaStatePersistent(const char* name) : fname(name ? name : "") {}

LuaStatePersistent::~LuaStatePersistent() { sl_pout(); }

LuaState* LuaStatePersistent::pstate() {
  if (lstate) return &*lstate;
  lstate = new LuaState;
  lstate->usropen(luaopen_base);
  load_failed = false;
  bool read = true;
  sig_pre_pstate(read);
  if (!read) return &*lstate;
  lua_State* L = lstate->L();
  luacxx_open_state_name(L, ("persistent [unsaved " + fname + "]").c_str());
  FILE* f = fopen(fname.c_str(), "r");
  if (!f) {
    // A file that exists but cannot be read is not ours to replace.
    if (errno != ENOENT) load_failed = true;
    return &*lstate;
  }
  fclose(f);
  luacxx_open_state_name(L, ("persistent [" + fname + "]").c_str());
  ErrorCallStack ecs("LuaState::DoFile(%s)  (%p)", fname.c_str(), static_cast<void*>(L));
  int top = lua_gettop(L);
  // Counts as failed until the file has run: a fatal report ends the process
  // through exit(), whose destructors of static holders would otherwise save
  // the half-read state over the file.
  load_failed = true;
  if (luacxx_dofile(L, fname.c_str()) == 0) {
    load_failed = false;
  } else {
    printf("Settings file %s did not load; it is kept as it is and not written.\n", fname.c_str());
    fflush(stdout);
  }
  lua_settop(L, top);
  return &*lstate;
}

bool LuaStatePersistent::pout() {
  if (fname.empty() || !lstate) return false;
  if (load_failed) {
    printf("Settings file %s is not written: it did not load.\n", fname.c_str());
    fflush(stdout);
    return false;
  }
  sig_pre_pout();
  return LuaStateDump(*lstate, fname);
}

void LuaStatePersistent::clear_state() {
  lstate = Ptr<LuaState>();
  load_failed = false;
}

bool LuaStatePersistent::clear_inifile() {
  if (fname.empty()) return false;
  if (!luacxx_write_file(fname, "\n")) return false;
  load_failed = false;  // emptied on purpose: the state may be saved again
  return true;
}
