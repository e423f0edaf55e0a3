// Step sequences: construction, the place of the list for one operation, and
// the operations on the sequence's own list and stored values.
#include "luacxx/smartstep.h"

#include "luacxx/luacxxp.h"
#include "luacxx/smartstep_place.h"
#include "stdcxx/error.h"
#include "stdsys/file.h"

// ---------------------------------------------------------------- place

const char* const step_list_key = "tsol";

// A writer waits this long for another process's write of the same file;
// each of them holds it for one operation only.
static const int step_file_wait_ms = 60000;

StepPlace::StepPlace(SmartStep const& s, bool writes) {
  if (s.obj) {
    wrap = s.obj->state.wrap;
    signals = s.obj->state.signals;
    prefix = s.obj->key_path;
    return;
  }
  file = new LuaStatePersistent(s.fname.c_str());
  file->kind = "Step file";
  file->read_only = !writes;
  file->hold_wait_ms = step_file_wait_ms;
  LuaState* st = file->pstate();
  wrap = st->wrap;
  signals = st->signals;
}

LuaObjRef StepPlace::at(std::string const& key_path) const {
  LuaObjRef r(wrap, prefix.empty() ? key_path : prefix + "." + key_path);
  r.state.signals = signals;
  return r;
}

void StepPlace::read_only(bool on) {
  if (file) hold = on ? file->sl_pout.block() : Ptr<int>();
}

bool StepPlace::save(std::string& why, std::string& left) {
  if (!file) return true;
  bool ok = file->pout();
  why = file->write_why;
  left = file->write_left;
  read_only(true);
  return ok;
}

void StepPlace::check_loaded(const char* op) const {
  if (file && file->load_failed)
    throw StepRefused(std::string(op) + ": step file " + file->fname + " did not load (" + file->load_why + ")");
}

// ---------------------------------------------------------------- making

SmartStep::SmartStep(char const* name) : fname(name ? name : ""), dname(fname + ".sdf") {}

SmartStep::SmartStep(LuaObjRef const& table, std::string const& d)
    : dname(d), obj(new LuaObjRef(table)) {}

Ptr<SmartData> SmartStep::get_smd() {
  if (!smd) smd = new SmartData(dname.c_str());
  return smd;
}

// ---------------------------------------------------------------- own list

int SmartStep::nsteps() { return n_steps >= 0 ? n_steps : read_nsteps(); }

int SmartStep::read_nsteps() {
  StepPlace place(*this, false);
  place.read_only(true);
  return read_nsteps(place.list());
}

void SmartStep::nsteps_incr(int d) {
  if (n_steps < 0) read_nsteps();
  n_steps += d;
  sig_nsteps_changed();
}

namespace {

[[noreturn]] void refuse(const char* op, std::string const& key, std::string const& text) {
  throw StepRefused(std::string(op) + ": key " + luacxx_quoted_literal(key) + " " + text);
}

// Entries the copy takes (userdata it skips) must have a written form, or
// the step would reach the file in part or not at all.
void check_step_entries(LuaObjRef const& step) {
  for (LuaIter it(*step); it.valid; it.step()) {
    LuaObj v = *it;
    if (v.type() == "userdata") continue;
    std::string why = step_value_refusal(v);
    if (!why.empty()) refuse("append", it.skey(), "cannot be stored: " + why);
  }
}

}  // namespace

void SmartStep::append(LuaObjRef const& step) {
  ErrorCallStack ecs("SmartStep::append(so)");
  if ((*step).type() != "table") {
    ErrorMsg("vandok2", true, "expect a table (param 1)");
    return;
  }
  StepPlace place(*this, true);
  place.read_only(true);  // written below: a refused append leaves the file as it was
  if (place.in_file()) check_step_entries(step);
  append(place.list(), step);
  std::string why, left;
  if (!place.save(why, left)) {
    n_steps = -1;
    throw StepRefused("append: the step is not stored (" + why + "); " + left);
  }
}

bool SmartStep::read(LuaObjRef const& out, int istep) {
  ErrorCallStack ecs("SmartStep::read(so,istep=%i)", istep);
  StepPlace place(*this, false);
  place.read_only(true);
  return read(place.list(), out, istep);
}

bool SmartStep::remove(int istep, int nitems) {
  // Counted in 64 bits: istep + nitems - 1 overflows an int for the large
  // counts a script may pass, and would then pass the test.
  if (istep < 1 || nitems < 1 || nsteps() < (long long)istep + nitems - 1) return false;
  ErrorCallStack ecs("SmartStep::remove(istep=%i,nitems=%i)", istep, nitems);
  StepPlace place(*this, true);
  place.read_only(true);
  bool present = false;
  step_at(place.list(), {istep}, [&](LuaObj& s) { present = !s.is_nil(); });
  if (!present) return false;
  place.read_only(false);
  return remove(place.list(), istep, nitems);
}

void SmartStep::remain_last(int nrec) {
  if (nrec < 1) return;
  ErrorCallStack ecs("SmartStep::remain_last(nrec=%i)", nrec);
  remove(1, nsteps() - nrec);
}

void SmartStep::clear() {
  ErrorCallStack ecs("SmartStep::clear()");
  std::string sdi = dname + fileDelimiter() + "smart.sdi";
  if (fileExist(sdi.c_str())) get_smd()->remove_all();
  if (!obj && !fileExist(fname.c_str())) return;
  StepPlace place(*this, true);
  clear(place.list());
}

// ---------------------------------------------------------------- stored values

namespace {

// The key first, then the value (file form only: the reference form keeps a
// value in its own interpreter as it is).
void check_store(const char* op, StepPlace const& place, std::string const& key, LuaObj const* value) {
  std::string why = step_key_refusal(key, place.in_file(), true);
  if (!why.empty()) refuse(op, key, "cannot be stored: " + why);
  if (value && place.in_file()) {
    why = step_value_refusal(*value);
    if (!why.empty()) refuse(op, key, "cannot be stored: " + why);
  }
}

// An index component that is none ends a read with a report otherwise.
void check_read(const char* op, StepPlace const& place, std::string const& key) {
  std::string why = step_key_refusal(key, place.in_file(), false);
  if (!why.empty()) refuse(op, key, "cannot be read: " + why);
}

// The file is written at once, so that a refusal comes with the call that
// caused it and the file keeps what it held.
void save_store(const char* op, StepPlace& place, std::string const& key) {
  std::string why, left;
  if (!place.save(why, left)) refuse(op, key, "is not stored (" + why + "); " + left);
}

}  // namespace

void SmartStep::set_value(char const* key, LuaObjRef const& value) const {
  std::string k = key ? key : "";
  StepPlace place(*this, true);
  place.read_only(true);  // written by save_store only
  {
    LuaObj v = *value;
    check_store("set_value", place, k, &v);
  }
  {
    LuaObj o = *place.at(k);
    o = Ptr<LuaType>(new StepCopy(value));
  }
  save_store("set_value", place, k);
}

void SmartStep::set_svalue(char const* key, char const* value) const {
  std::string k = key ? key : "";
  StepPlace place(*this, true);
  place.read_only(true);  // written by save_store only
  check_store("set_svalue", place, k, nullptr);
  {
    LuaObj o = *place.at(k);
    o = Ptr<LuaType>(new LuaString(value ? value : ""));
  }
  save_store("set_svalue", place, k);
}

LuaObjRef SmartStep::get_value(char const* key) const {
  std::string k = key ? key : "";
  StepPlace place(*this, false);
  place.read_only(true);
  place.check_loaded("get_value");
  check_read("get_value", place, k);
  return place.at(k);
}

namespace {
std::string svalue_buf;  // shared by every sequence: the next call overwrites it
}

std::string const& step_svalue_buffer() { return svalue_buf; }

char const* SmartStep::get_svalue(char const* key) const {
  std::string k = key ? key : "";
  StepPlace place(*this, false);
  place.read_only(true);
  place.check_loaded("get_svalue");
  check_read("get_svalue", place, k);
  std::string s;
  if (!LuaObjGet(s, *place.at(k))) return nullptr;
  svalue_buf = s;
  return svalue_buf.c_str();
}
