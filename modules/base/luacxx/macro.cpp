// The macro recorder: registrations, recording lines and the level stack.
#include "luacxx/macro.h"

#include <cmath>
#include <cstdio>

#include "luacxx/luacxxp.h"
#include "stdcxx/vxassert.h"

MacroRegis macro_regis;
Signal sig_macro;
const char* const macro_version = "0.44";

namespace {

bool register_active = true;
std::string level_prefix;
std::vector<std::string> levels;

std::string key_literal(std::string const& key) { return luacxx_quoted_literal(key); }

// "%f" as the two-value line asks for. A value without a finite decimal form,
// or one too large for the field (its text would be cut to another number),
// takes the writer's exact number form, so that the line stays valid Lua and
// plays back the value recorded.
std::string fixed_form(double x) {
  if (!std::isfinite(x)) return luacxx_number_literal(x);
  char buf[200];
  int n = snprintf(buf, sizeof buf, "%f", x);
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return luacxx_number_literal(x);
  return buf;
}

}  // namespace

// ---------------------------------------------------------------- entries

MacroRegisEntry::MacroRegisEntry(MacroRegis* r, Signal const& s, const char* k)
    : regis(r), sig(&s), key(k) {
  s.connect(sl_sig);
  block_record(!regis->recording);
}

MacroRegisEntry::MacroRegisEntry(MacroRegis* r, Signal2<double, double> const& s, const char* k)
    : regis(r), sig2(&s), key(k) {
  s.connect(sl_sig2);
  block_record(!regis->recording);
}

MacroRegisEntry::MacroRegisEntry(MacroRegis* r, LuaObjRef const& ref, const char* k)
    : regis(r), po(new LuaObjRef(ref)), key(k) {
  Ptr<Signal> changed = (**po).force_changed_signal();
  changed->connect(sl_obj);
  block_record(!regis->recording);
}

void MacroRegisEntry::block_record(bool block) {
  if (block) {
    block_sig = sl_sig.block();
    block_sig2 = sl_sig2.block();
    block_obj = sl_obj.block();
  } else {
    block_sig = Ptr<int>();
    block_sig2 = Ptr<int>();
    block_obj = Ptr<int>();
  }
}

void MacroRegisEntry::on_sig_changed() {
  regis->append_code_line("mcr_sig(" + key_literal(key) + ")");
}

void MacroRegisEntry::on_sig2_changed(double a, double b) {
  regis->append_code_line("mcr_sig(" + key_literal(key) + ", " + fixed_form(a) + "," + fixed_form(b) + ")");
}

// The value as the argument of a command line; false for values that no
// command can set (tables, functions, userdata).
namespace {
bool value_literal(LuaObj const& o, std::string& out) {
  std::string type = o.type();
  if (type == "number") {
    double d = 0;
    LuaObjGet(d, o);
    out = luacxx_number_literal(d);
  } else if (type == "boolean") {
    bool b = false;
    LuaObjGet(b, o);
    out = b ? "true" : "false";
  } else if (type == "string") {
    std::string s;
    LuaObjGet(s, o);
    out = luacxx_quoted_literal(s);
  } else {
    return false;
  }
  return true;
}
}  // namespace

void MacroRegisEntry::on_obj_changed() {
  std::string line;
  {
    LuaObj o = **po;
    std::string value;
    if (o.is_nil())
      line = "mcr_obj_nil(" + key_literal(key) + ")";
    else if (value_literal(o, value))
      line = "mcr_obj(" + key_literal(key) + ", " + value + ")";
    else
      return;
  }
  regis->append_code_line(line);
}

namespace {
bool slot_reaches(SigSlotBase const& slot, SigSlotBase const* signal) {
  for (_ConIter i(&slot); i; ++i)
    if (i.other_base() == signal) return true;
  return false;
}
}  // namespace

Signal* MacroRegisEntry::live_sig() const {
  if (!sig || !slot_reaches(sl_sig, sig)) return nullptr;
  return const_cast<Signal*>(sig);
}

Signal2<double, double>* MacroRegisEntry::live_sig2() const {
  if (!sig2 || !slot_reaches(sl_sig2, sig2)) return nullptr;
  return const_cast<Signal2<double, double>*>(sig2);
}

// ---------------------------------------------------------------- recorder

Ptr<MacroRegisEntry> MacroRegis::find(const char* key) const {
  if (key)
    for (auto const& e : entries)
      if (e->key == key) return e;
  return Ptr<MacroRegisEntry>();
}

void MacroRegis::add(Signal const& s, const char* key) {
  replace_or_add(Ptr<MacroRegisEntry>(new MacroRegisEntry(this, s, key)));
}

void MacroRegis::add(Signal2<double, double> const& s, const char* key) {
  replace_or_add(Ptr<MacroRegisEntry>(new MacroRegisEntry(this, s, key)));
}

void MacroRegis::add(LuaObjRef const& ref, const char* key) {
  replace_or_add(Ptr<MacroRegisEntry>(new MacroRegisEntry(this, ref, key)));
}

void MacroRegis::replace_or_add(Ptr<MacroRegisEntry> const& entry) {
  for (auto& e : entries) {
    if (e->key == entry->key) {
      e = entry;  // keeps the first registration's position
      return;
    }
  }
  entries.push_back(entry);
}

void MacroRegis::append_code_line(std::string const& line) {
  VX_ASSERT(po_code, "append_code_line");
  std::string text;
  LuaObj o = **po_code;
  if (!LuaObjGet(text, o)) text.clear();
  text += line + "\n";
  o = Ptr<LuaType>(new LuaString(text));
}

void MacroRegis::set_codeobj(LuaObjRef const& ref) { po_code = new LuaObjRef(ref); }

void MacroRegis::set_recobj(LuaObjRef const& ref) {
  po_rec = new LuaObjRef(ref);
  on_rec();
  sl_rec.disconnect();
  Ptr<Signal> changed = (**po_rec).force_changed_signal();
  changed->connect(sl_rec);
}

void MacroRegis::on_rec() {
  if (po_rec) {
    bool on = recording;
    if (LuaObjGet(on, **po_rec)) recording = on;
  }
  set_rec2entries();
  if (recording) append_code_line(std::string("mcr_version(\"") + macro_version + "\")");
}

void MacroRegis::set_rec2entries() {
  for (auto const& e : entries) e->block_record(!recording);
}

void MacroRegis::clear() {
  sl_rec.disconnect();
  entries.clear();
  po_rec = Ptr<LuaObjRef>();
  po_code = Ptr<LuaObjRef>();
  recording = false;
}

// ---------------------------------------------------------------- free functions

void macro_register_active(bool on) { register_active = on; }
bool macro_register_active() { return register_active; }

void macro_level_prefix(const char* prefix) { level_prefix = prefix ? prefix : ""; }
std::string macro_level_prefix() { return level_prefix; }

void macro_level_push(const char* name) {
  if (register_active) levels.push_back(name ? name : "");
}

// A pop without a push (a window ended twice) leaves the empty stack alone.
void macro_level_pop() {
  if (register_active && !levels.empty()) levels.pop_back();
}

std::string macro_level() {
  std::string r;
  if (!level_prefix.empty()) r = level_prefix + "/";
  for (auto const& l : levels) r += l + "/";
  return r;
}

void macro_register(Signal const& signal, const char* key) {
  if (register_active && key) macro_regis.add(signal, key);
}

void macro_register(Signal2<double, double> const& signal, const char* key) {
  if (register_active && key) macro_regis.add(signal, key);
}

void macro_register(LuaObjRef const& ref, const char* key) {
  if (!register_active) return;
  std::string k = key ? key : ref.key_path;
  macro_regis.add(ref, k.c_str());
}

void macro_code(LuaObjRef const& ref) { macro_regis.set_codeobj(ref); }
void macro_record(LuaObjRef const& ref) { macro_regis.set_recobj(ref); }

void macro_reset() {
  macro_regis.clear();
  register_active = true;
  level_prefix.clear();
  levels.clear();
}
