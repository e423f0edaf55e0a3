// Settings kept in a Lua-source file.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "luacxx/luacxx_private.h"
#include "luacxx/luacxxp.h"
#include "luacxx/luadata.h"
#include "stdsys/filehold.h"
#include "stdsys/inputfile.h"

#include <sys/stat.h>

LuaStatePersistent::LuaStatePersistent(const char* name) : fname(name ? name : "") {}

LuaStatePersistent::~LuaStatePersistent() { sl_pout(); }

namespace {
// On standard error, where a user looks when settings went missing: the
// file, the reason, and that this run's settings will not be saved in it.
void report_not_loaded(std::string const& kind, std::string const& fname, std::string const& why) {
  fprintf(stderr,
          "%s %s did not load (%s); it is kept as it is, and the settings of this run "
          "are not saved.\n",
          kind.c_str(), fname.c_str(), why.c_str());
  fflush(stderr);
}

// Said once, when the file is read: the other holder's settings stay its own.
void report_in_use(std::string const& kind, std::string const& fname, bool here) {
  if (here)
    fprintf(stderr,
            "%s %s is held by this process (a window or object of this run that "
            "saves it); this one reads it and does not save its settings in it.\n",
            kind.c_str(), fname.c_str());
  else
    fprintf(stderr,
            "%s %s is in use by another process; this run reads it and does not save "
            "its settings in it.\n",
            kind.c_str(), fname.c_str());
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
  // A pipe or a device is never opened: it would hold the run or never end.
  std::string const problem = fname.empty() ? std::string() : fileNonRegularProblem(fname.c_str());
  if (!problem.empty()) {
    not_loaded("it " + problem);
    return &*lstate;
  }
  if (!read_only && !in_use && !fname.empty()) {
    LuaFileHold::Outcome const got = hold.take(fname, hold_wait_ms);
    if (got == LuaFileHold::BUSY || got == LuaFileHold::OWN) {
      in_use = true;
      held_here = got == LuaFileHold::OWN;
      report_in_use(kind, fname, held_here);
    }
  }
  bool read = true;
  sig_pre_pstate(read);
  if (!read) return &*lstate;
  lua_State* L = lstate->L();
  luacxx_open_state_name(L, ("persistent [unsaved " + fname + "]").c_str());
  if (hold.made()) return &*lstate;  // made empty to be held: there was no file
  // Read under the hold, or once no writer holds it: never a half text.
  FILE* f = hold.held() ? hold.reopen() : filehold_open_read(fname, hold_wait_ms > 0 ? hold_wait_ms : 60000);
  if (!f) {
    // A file that exists but cannot be read is not ours to replace.
    if (errno == EWOULDBLOCK) not_loaded("a write of it does not end");
    else if (errno != ENOENT) not_loaded(std::string("it cannot be opened: ") + strerror(errno));
    return &*lstate;
  }
  luacxx_open_state_name(L, ("persistent [" + fname + "]").c_str());
  std::string why;
  bool const merged = merge_stream(f, fname, why);
  fclose(f);
  if (!merged) {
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
  write_left = fname + " keeps what it held";
  load_failed = true;
  load_why = why;
  report_not_loaded(kind, fname, why);
}

bool LuaStatePersistent::merge_file(std::string const& path, std::string& why) {
  LuaDataChunk data;
  bool ok = data.run_file(path) && data.copy_globals(pstate()->L());
  if (!ok) why = data.why();
  return ok;
}

bool LuaStatePersistent::merge_stream(FILE* f, std::string const& path, std::string& why) {
  LuaDataChunk data;
  bool ok = data.run_stream(f, path) && data.copy_globals(lstate->L());
  if (!ok) why = data.why();
  return ok;
}

bool LuaStatePersistent::pout() {
  if (fname.empty() || !lstate) return false;
  struct stat st;
  write_left = luacxx_file_left(fname, true, stat(fname.c_str(), &st) == 0);
  if (load_failed) {
    // Its load was reported: the file is not named a second time.
    write_why = "it did not load";
    return false;
  }
  if (read_only || in_use) {
    write_why = !in_use ? "it is only read" : held_here ? "it is held by this process" : "it is in use by another process";
    return false;
  }
  sig_pre_pout();
  bool const existed = hold.held() ? !hold.made() : stat(fname.c_str(), &st) == 0;
  bool kept = true;
  bool const written = LuaStateDump(*lstate, fname, write_why, &hold, &kept);
  write_left = written ? std::string() : luacxx_file_left(fname, kept, existed);
  return written;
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
