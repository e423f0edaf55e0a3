// Step sequences: an ordered list of step tables stored under "tsol".
//
// In the file form the list is a global of a Lua-source sequence file that
// every operation reads anew and every changing operation writes back whole;
// in the reference form it is a field of a table the creator hands over.
// Steps hold plain values, arrays of plain values and addresses of objects in
// the step-data directory; removing a step releases the objects it addresses
// that no step staying in the list addresses as well.
#pragma once

#include <stdexcept>
#include <string>

#include "luacxx/luacxx.h"
#include "luacxx/smartdata.h"
#include "stdcxx/ptr.h"
#include "stdcxx/sig.h"

// What set_value, set_svalue and append refuse: a key path that would not
// read back, a value without written form, a file its reader would refuse or
// that did not load. The text names the operation and the key (append: the
// entry, or the step); the sequence file is unchanged.
class StepRefused : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The whole string the last get_svalue of any sequence pointed to, zero
// bytes included.
std::string const& step_svalue_buffer();

class SmartStep {
public:
  std::string fname;  // the sequence file (file form); empty in the reference form
  std::string dname;  // the step-data directory
  Ptr<LuaObjRef> obj;  // the referenced table (reference form)
  Ptr<SmartData> smd;
  int n_steps = -1;  // -1: counted on next use
  Signal sig_nsteps_changed;

  explicit SmartStep(char const* name);
  SmartStep(LuaObjRef const& table, std::string const& dname);
  SmartStep(SmartStep const&) = delete;
  SmartStep& operator=(SmartStep const&) = delete;

  // ---- the sequence's own list and stored values ----
  int nsteps();
  int read_nsteps();
  void nsteps_incr(int d);
  void append(LuaObjRef const& step);  // throws StepRefused (file form)
  bool read(LuaObjRef const& out, int istep);
  bool remove(int istep, int nitems = 1);
  void remain_last(int nrec);
  void clear();
  // Throw StepRefused for what would not come back.
  void set_value(char const* key, LuaObjRef const& value) const;
  void set_svalue(char const* key, char const* value) const;
  LuaObjRef get_value(char const* key) const;
  char const* get_svalue(char const* key) const;
  Ptr<SmartData> get_smd();
  bool used_smartdata() const { return static_cast<bool>(smd); }

  // ---- workers on a given list ----
  int read_nsteps(LuaObjRef const& list);
  static int prepare_next_step(LuaObjRef const& list);
  void append(LuaObjRef const& list, LuaObjRef const& step);
  bool read(LuaObjRef const& list, LuaObjRef const& out, int istep);
  bool remove(LuaObjRef const& list, int istep, int nitems);
  void clear(LuaObjRef const& list);

  // ---- addresses ----
  static bool is_addr_type(LuaObjRef const& v);
  static bool is_addr_untyped(char const* key);
  static bool read_addr(LuaObjRef const& v, int& addr);
  static int read_addr(LuaObjRef const& v);
  static char const* read_type(LuaObjRef const& v);
  static bool read_addr_type(LuaObjRef const& v, int& addr, std::string& type);
  static void write_addr(LuaObjRef const& v, int addr);
  static void write_addr_type(LuaObjRef const& v, int addr, char const* type);
};

// Pushes onto `to` a copy of the value at `pos` of `from`: plain values and
// tables of them, also between independent interpreters. Functions, threads
// and userdata that cannot travel, and tables met again inside themselves,
// arrive as nil.
void step_push_copy(lua_State* from, int pos, lua_State* to);
