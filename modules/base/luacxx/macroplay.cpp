// Playback of recorded macros: the mcr_* commands that a macro text calls.
#include <cstring>

#include "luacxx/luaaside.h"
#include "luacxx/macro.h"
#include "luacxx/macrojournal.h"
#include "stdcxx/error.h"

namespace {

// The entry of a key, or null after the non-fatal report; the report carries
// the command as context.
Ptr<MacroRegisEntry> entry_of(const char* key) {
  Ptr<MacroRegisEntry> e = macro_regis.find(key);
  if (!e) ErrorMsg("luacxx", false, "marco key unknown (param 1)");
  return e;
}

// A key of another kind than the command, or whose signal no longer exists,
// reaches nothing; the macro goes on with its next command.
void not_playable(const char* why) { ErrorMsg("luacxx", false, "marco key %s (param 1)", why); }

void play_value(const char* key, Ptr<LuaType> const& value) {
  Ptr<MacroRegisEntry> e = entry_of(key);
  if (!e) return;
  if (!e->po) return not_playable("is no value");
  MacroJournal::note(*e);
  // What the setting makes the program do is the program's work, not the
  // macro's.
  LuaAside aside;
  {
    LuaObj o = **e->po;
    o = value;
  }
  sig_macro();
}

}  // namespace

void mcr_version(const char* version) {
  ErrorCallStack ecs("mcr_version(%s)", version ? version : "(null)");
  if (!version || strcmp(version, macro_version) != 0)
    ErrorMsg("luacxx", true, "marco version differs (param 1); require: %s", macro_version);
}

void mcr_obj_nil(const char* key) {
  ErrorCallStack ecs("mcr_obj_nil(%s)", key ? key : "(null)");
  play_value(key, Ptr<LuaType>(new LuaNil));
}

void mcr_obj(const char* key, const char* value) {
  ErrorCallStack ecs("mcr_obj(%s,string_val)", key ? key : "(null)");
  play_value(key, Ptr<LuaType>(new LuaString(value ? value : "")));
}

void mcr_obj(const char* key, double value) {
  ErrorCallStack ecs("mcr_obj(%s,double_val)", key ? key : "(null)");
  play_value(key, Ptr<LuaType>(new LuaNumber(value)));
}

void mcr_obj(const char* key, bool value) {
  ErrorCallStack ecs("mcr_obj(%s,bool_val)", key ? key : "(null)");
  play_value(key, Ptr<LuaType>(new LuaBool(value)));
}

void mcr_sig(const char* key) {
  ErrorCallStack ecs("mcr_sig(%s)", key ? key : "(null)");
  Ptr<MacroRegisEntry> e = entry_of(key);
  if (!e) return;
  if (!e->sig) return not_playable("is no signal without values");
  Signal* s = e->live_sig();
  if (!s) return not_playable("names a signal that no longer exists");
  LuaAside aside;
  (*s)();
  sig_macro();
}

void mcr_sig(const char* key, double a, double b) {
  ErrorCallStack ecs("mcr_sig(%s,val_1,val_2)", key ? key : "(null)");
  Ptr<MacroRegisEntry> e = entry_of(key);
  if (!e) return;
  if (!e->sig2) return not_playable("is no signal of two values");
  Signal2<double, double>* s = e->live_sig2();
  if (!s) return not_playable("names a signal that no longer exists");
  LuaAside aside;
  (*s)(a, b);
  sig_macro();
}

bool mcr_registered(const char* key) { return static_cast<bool>(macro_regis.find(key)); }
