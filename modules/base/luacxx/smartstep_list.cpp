// Step sequences: counting, appending, reading and removing steps of a list,
// with the rules by which a step is copied key by key.
#include <climits>
#include <cstdio>
#include <set>

#include "luacxx/smartstep.h"
#include "luacxx/smartstep_place.h"
#include "stdcxx/error.h"

namespace {

enum class CopyRule { append, read, remove };

bool is_typed_addr(LuaObj const& v) {
  if (v.type() != "table") return false;
  LuaObj a = v["_addr"];
  return !a.is_nil();
}

// Removes every entry of the table, which itself stays (others may hold it).
void empty_table(LuaObj const& t) {
  lua_State* L = t.L();
  int pos = t.pos();
  if (!lua_istable(L, pos)) return;
  lua_checkstack(L, 3);
  for (;;) {
    lua_pushnil(L);
    if (lua_next(L, pos) == 0) break;
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawset(L, pos);
  }
}

// Copies an array's elements 1..k up to the first nil to target[key]; false
// when an appended element is itself a table.
bool copy_array(LuaObj const& v, LuaObjRef const& target, StepPath const& at, std::string const& key,
                CopyRule rule) {
  int j = 1;
  for (;; ++j) {
    LuaObj e = v[j];
    if (e.is_nil()) break;
    if (rule == CopyRule::append && e.type() == "table") {
      ErrorMsg("vandok2", true,
               "corrupt smart data file. table item with depth>1 not allowed. key <%s> (param 1)",
               key.c_str());
      return false;
    }
    StepPath p = at;
    p.push_back(key);
    p.push_back(j);
    step_at(target, p, [&](LuaObj& t) { t = e; });
  }
  if (rule == CopyRule::remove) {
    StepPath p = at;
    p.push_back(key);
    p.push_back(j);
    step_at(target, p, [&](LuaObj& t) { t = Ptr<LuaType>(new LuaNil); });
  }
  return true;
}

// Copies the step `src` key by key into target at `at`; false when the copy
// stopped at an entry it refuses.
bool copy_step(LuaObj const& src, LuaObjRef const& target, StepPath const& at, CopyRule rule) {
  for (LuaIter it(src); it.valid; it.step()) {
    std::string key = it.skey();
    LuaObj v = *it;
    std::string type = v.type();
    StepPath p = at;
    p.push_back(key);
    if (type == "userdata" && rule != CopyRule::remove) {
      if (rule == CopyRule::append) {
        printf("SmartStep::append(..): warning: skipped userdata");
        fflush(stdout);
      }
      continue;
    }
    if (is_typed_addr(v)) {
      for (const char* field : {"_addr", "_type"}) {
        LuaObj f = v[field];
        StepPath pf = p;
        pf.push_back(field);
        step_at(target, pf, [&](LuaObj& t) { t = f; });
      }
    } else if (type == "table") {
      if (!copy_array(v, target, at, key, rule)) return false;
    } else {
      step_at(target, p, [&](LuaObj& t) { t = v; });
    }
  }
  return true;
}

bool entry_is_nil(LuaObjRef const& list, int p) {
  bool nil = true;
  step_at(list, {p}, [&](LuaObj& s) { nil = s.is_nil(); });
  return nil;
}

// The addresses a step holds: typed ones and numbers under "addr_" keys.
std::vector<int> held_addresses(LuaObjRef const& list, int p) {
  std::vector<int> out;
  step_at(list, {p}, [&](LuaObj& s) {
    if (s.type() != "table") return;
    for (LuaIter it(s); it.valid; it.step()) {
      std::string key = it.skey();
      LuaObj v = *it;
      if (!is_typed_addr(v) && !SmartStep::is_addr_untyped(key.c_str())) continue;
      int a = -1;
      if (LuaObjGet(a, v)) {
        out.push_back(a);
      } else if (is_typed_addr(v)) {
        LuaObj f = v["_addr"];
        if (LuaObjGet(a, f)) out.push_back(a);
      }
    }
  });
  return out;
}

// The addresses held by the steps 1..n outside the removed range: an object
// written once and kept by several steps must outlive the removal of some.
std::set<int> kept_addresses(LuaObjRef const& list, int n, int istep, int nitems) {
  std::set<int> out;
  for (int p = 1; p <= n; ++p)
    if (p < istep || p >= istep + nitems)
      for (int a : held_addresses(list, p)) out.insert(a);
  return out;
}

}  // namespace

int SmartStep::read_nsteps(LuaObjRef const& list) {
  int n = 0;
  while (!entry_is_nil(list, n + 1)) ++n;
  n_steps = n;
  return n;
}

// A last step without a numeric running number counts as numbered by its
// position.
int SmartStep::prepare_next_step(LuaObjRef const& list) {
  int i = 1;
  while (!entry_is_nil(list, i)) ++i;
  int number = 1;
  if (i > 1) {
    number = i - 1;
    step_at(list, {i - 1, "step"}, [&](LuaObj& s) { LuaObjGet(number, s); });
    // A hand-edited number at the top of the int range stays there.
    if (number < INT_MAX) ++number;
  }
  step_at(list, {i, "step"}, [&](LuaObj& s) { s = Ptr<LuaType>(new LuaNumber(number)); });
  return i;
}

void SmartStep::append(LuaObjRef const& list, LuaObjRef const& step) {
  if (n_steps < 0) read_nsteps(list);
  int i = prepare_next_step(list);
  LuaObj src = *step;
  if (!copy_step(src, list, {i}, CopyRule::append)) return;
  nsteps_incr(1);
}

bool SmartStep::read(LuaObjRef const& list, LuaObjRef const& out, int istep) {
  if (istep < 1 || entry_is_nil(list, istep)) return false;
  bool ok = true;
  step_at(list, {istep}, [&](LuaObj& s) { ok = copy_step(s, out, {}, CopyRule::read); });
  return ok;
}

bool SmartStep::remove(LuaObjRef const& list, int istep, int nitems) {
  if (n_steps < 0) read_nsteps(list);
  int n = n_steps;
  if (istep < 1 || nitems < 1 || n < (long long)istep + nitems - 1) return false;
  std::set<int> kept = kept_addresses(list, n, istep, nitems);
  for (int p = istep; p <= n; ++p) {
    if (p < istep + nitems)
      for (int a : held_addresses(list, p))
        if (!kept.count(a)) get_smd()->remove_addr_root_member(a);
    if (!entry_is_nil(list, p + nitems)) {
      step_at(list, {p}, [&](LuaObj& s) { empty_table(s); });
      step_at(list, {p + nitems}, [&](LuaObj& s) { copy_step(s, list, {p}, CopyRule::remove); });
    } else {
      step_at(list, {p}, [&](LuaObj& s) { s = Ptr<LuaType>(new LuaNil); });
    }
  }
  n_steps -= nitems;
  sig_nsteps_changed();
  return true;
}

void SmartStep::clear(LuaObjRef const& list) {
  step_at(list, {}, [&](LuaObj& l) { l = Ptr<LuaType>(new LuaNil); });
  n_steps = -1;
}
