// The macro recorder: user actions as lines of Lua, and their playback.
//
// Widgets register what they drive (a signal, a two-value signal or the Lua
// value they edit) under a key built from the viewer's prefix, the levels of
// the windows and submenus being built and their own label. While recording
// is on, every emission and value change appends one command line to a Lua
// string; running that string plays the actions back through the same keys.
// Keys and strings are written as escaped Lua literals, so no text can end its
// string early and smuggle code into the macro.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "luacxx/luacxx.h"
#include "stdcxx/ptr.h"
#include "stdcxx/sig.h"

class MacroRegis;

// One registration: exactly one of sig, sig2 and po is set.
class MacroRegisEntry {
public:
  MacroRegis* regis;
  Slot<MacroRegisEntry> sl_sig{this, &MacroRegisEntry::on_sig_changed};
  Slot2<MacroRegisEntry, double, double> sl_sig2{this, &MacroRegisEntry::on_sig2_changed};
  Slot<MacroRegisEntry> sl_obj{this, &MacroRegisEntry::on_obj_changed};
  // Held while recording is off; empty while it is on.
  Ptr<int> block_sig, block_sig2, block_obj;
  const Signal* sig = nullptr;
  const Signal2<double, double>* sig2 = nullptr;
  Ptr<LuaObjRef> po;
  std::string key;

  MacroRegisEntry(MacroRegis* r, Signal const& s, const char* key);
  MacroRegisEntry(MacroRegis* r, Signal2<double, double> const& s, const char* key);
  MacroRegisEntry(MacroRegis* r, LuaObjRef const& ref, const char* key);
  MacroRegisEntry(MacroRegisEntry const&) = delete;
  MacroRegisEntry& operator=(MacroRegisEntry const&) = delete;

  void block_record(bool block);
  void on_sig_changed();
  void on_sig2_changed(double a, double b);
  void on_obj_changed();

  // The registered signal while it still exists: its destruction cuts the
  // connection to the entry's slot, so a slot without that connection means
  // the signal is gone and must not be reached.
  Signal* live_sig() const;
  Signal2<double, double>* live_sig2() const;
};

class MacroRegis {
public:
  std::list<Ptr<MacroRegisEntry>> entries;  // in order of first registration
  Ptr<LuaObjRef> po_rec;                    // the boolean that switches recording
  Ptr<LuaObjRef> po_code;                   // the string that receives the lines
  Slot<MacroRegis> sl_rec{this, &MacroRegis::on_rec};
  bool recording = false;

  MacroRegis() {}
  MacroRegis(MacroRegis const&) = delete;
  MacroRegis& operator=(MacroRegis const&) = delete;

  Ptr<MacroRegisEntry> find(const char* key) const;
  void add(Signal const& s, const char* key);
  void add(Signal2<double, double> const& s, const char* key);
  void add(LuaObjRef const& ref, const char* key);
  void replace_or_add(Ptr<MacroRegisEntry> const& entry);
  void append_code_line(std::string const& line);
  void set_codeobj(LuaObjRef const& ref);
  void set_recobj(LuaObjRef const& ref);
  void on_rec();
  void set_rec2entries();
  // Forgets every registration and binding; recording ends.
  void clear();
};

extern MacroRegis macro_regis;
// Emitted after every played-back command, so that the GUI can catch up.
extern Signal sig_macro;

// The version written at the start of every recording.
extern const char* const macro_version;

// ---- registration switch and key building ----
void macro_register_active(bool on);
bool macro_register_active();
void macro_level_prefix(const char* prefix);
std::string macro_level_prefix();
void macro_level_push(const char* name);
void macro_level_pop();
std::string macro_level();

// ---- registration ----
void macro_register(Signal const& signal, const char* key);
void macro_register(Signal2<double, double> const& signal, const char* key);
void macro_register(LuaObjRef const& ref, const char* key);  // null key: the reference's key path

// ---- binding the recorder ----
void macro_code(LuaObjRef const& ref);
void macro_record(LuaObjRef const& ref);

// Returns the recorder, the registration switch, the prefix and the levels to
// their state at program start.
void macro_reset();

// ---- playback (also commands of the base binding) ----
void mcr_version(const char* version);
void mcr_obj_nil(const char* key);
void mcr_obj(const char* key, const char* value);
void mcr_obj(const char* key, double value);
void mcr_obj(const char* key, bool value);
void mcr_sig(const char* key);
void mcr_sig(const char* key, double a, double b);
bool mcr_registered(const char* key);
