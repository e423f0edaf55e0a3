// Settings kept in a Lua-source file.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "luacxx/luacxx_private.h"
#include "luacxx/luacxxp.h"
#include "luacxx/luadata.h"

LuaStatePersistent::LuaStatePersistent(const char* name) : fname(name ? name : "") {}

LuaStatePersistent::~LuaStatePersistent() { sl_pout(); }

namespace {
// On standard error, where a user looks when settings went missing: the
// file, the reason, and that this run's settings will not be saved in it.
void report_not_loaded(std::string const& fname, std::string const& why) {
  fprintf(stderr,
          "Settings file %s did not load (%s); it is kept as it is, and the settings of this run "
          "are not saved.\n",
          fname.c_str(), why.c_str());
  fflush(stderr);
}

// Said once, when the file is read: the other process's settings stay its own.
void report_in_use(std::string const& fname) {
  fprintf(stderr,
          "Settings file %s is in use by another process; this run reads it and does not save "
          "its settings in it.\n",
          fname.c_str());
  fflush(stderr);
}
}  // namespace

LuaState* LuaStatePersistent::pstate() {
  if (lstate) return &*lstate;
  lstate = new LuaState;
  lstate->usropen(luaopen_base);
  load_failed = false;
  load_why.clear();
  // Held also when it is not read: what this state writes would replace
  // the settings of the process that holds the file.
  if (!read_only && !in_use && !fname.empty() && hold.take(fname, hold_wait_ms) == LuaFileHold::BUSY) {
    in_use = true;
    report_in_use(fname);
  }
  bool read = true;
  sig_pre_pstate(read);
  if (!read) return &*lstate;
  lua_State* L = lstate->L();
  luacxx_open_state_name(L, ("persistent [unsaved " + fname + "]").c_str());
  if (hold.made()) return &*lstate;  // made empty to be held: there was no file
  FILE* f = fopen(fname.c_str(), "r");
  if (!f) {
    // A file that exists but cannot be read is not ours to replace.
    if (errno != ENOENT) not_loaded(std::string("it cannot be opened: ") + strerror(errno));
    return &*lstate;
  }
  fclose(f);
  luacxx_open_state_name(L, ("persistent [" + fname + "]").c_str());
  std::string why;
  if (!merge_file(fname, why)) {
    // What part of the file was taken goes: the program starts with defaults,
    // and the file stays as it is for the user to mend.
    lstate = new LuaState;
    lstate->usropen(luaopen_base);
    luacxx_open_state_name(lstate->L(), ("persistent [unread " + fname + "]").c_str());
    not_loaded(why);
  }
  return &*lstate;
}

void LuaStatePersistent::not_loaded(std::string const& why) {
  load_failed = true;
  load_why = why;
  report_not_loaded(fname, why);
}

bool LuaStatePersistent::merge_file(std::string const& path, std::string& why) {
  LuaDataChunk data;
  bool ok = data.run_file(path) && data.copy_globals(pstate()->L());
  if (!ok) why = data.why();
  return ok;
}

bool LuaStatePersistent::pout() {
  if (fname.empty() || !lstate) return false;
  if (load_failed) {
    // Its load was reported: the file is not named a second time.
    write_why = "it did not load";
    return false;
  }
  if (read_only || in_use) {
    write_why = in_use ? "it is in use by another process" : "it is only read";
    return false;
  }
  sig_pre_pout();
  return LuaStateDump(*lstate, fname, write_why, &hold);
}

void LuaStatePersistent::clear_state() {
  lstate = Ptr<LuaState>();
  load_failed = false;
  load_why.clear();
}

bool LuaStatePersistent::clear_inifile() {
  if (fname.empty() || in_use || read_only) return false;
  if (!luacxx_write_file(fname, "\n", &hold)) return false;
  load_failed = false;  // emptied on purpose: the state may be saved again
  load_why.clear();
  return true;
}
