// Where a step sequence keeps its list and values for one operation, and how
// its step tables are reached below that place. Not part of the public API.
#pragma once

#include <string>
#include <vector>

#include "luacxx/luacxxp.h"
#include "luacxx/smartstep.h"

// One component below a reference: an integer index (index > 0) or a key.
struct StepComp {
  int index;
  std::string key;
  StepComp(int i) : index(i) {}
  StepComp(std::string const& k) : index(0), key(k) {}
  StepComp(const char* k) : index(0), key(k) {}
};
using StepPath = std::vector<StepComp>;

// The key of a sequence's own list, below its place.
extern const char* const step_list_key;

// Calls f on the value at r followed by path; the objects of the chain live
// exactly as long as the call, so the value may be assigned inside it.
template <class F>
void step_at_path(LuaObj& o, StepPath const& p, size_t i, F const& f) {
  if (i == p.size()) {
    f(o);
    return;
  }
  if (p[i].index > 0) {
    LuaObj c = o[p[i].index];
    step_at_path(c, p, i + 1, f);
  } else {
    LuaObj c = o[p[i].key];
    step_at_path(c, p, i + 1, f);
  }
}

template <class F>
void step_at(LuaObjRef const& r, StepPath const& p, F const& f) {
  LuaObj o = *r;
  step_at_path(o, p, 0, f);
}

// The reference form works on the referenced table; the file form on a fresh
// persistent state of the sequence file, which is written back when the place
// dies unless a block token of its save slot is alive then.
class StepPlace {
public:
  // A place that `writes` holds the sequence file from its reading to its
  // writing, so that the writes of two processes never lose each other's.
  StepPlace(SmartStep const& s, bool writes);
  StepPlace(StepPlace const&) = delete;
  StepPlace& operator=(StepPlace const&) = delete;

  LuaObjRef at(std::string const& key_path) const;
  LuaObjRef list() const { return at(step_list_key); }
  // While on, the place's end leaves the sequence file as it is.
  void read_only(bool on);
  // Writes the sequence file now, also while read-only, and leaves it alone
  // at the place's end; false, with the reason and what the file holds now
  // ("<file> keeps what it held"), when it is not written.
  bool save(std::string& why, std::string& left);
  // A file that did not load answers no read: the refusal names it.
  void check_loaded(const char* op) const;
  bool in_file() const { return static_cast<bool>(file); }
  std::string const& file_name() const { return file->fname; }

private:
  Ptr<int> hold;  // declared first: it must outlive the file object
  Ptr<LuaStatePersistent> file;
  Ptr<ls_wrap> wrap;
  Ptr<LuaSignals> signals;
  std::string prefix;
};

// Why a key path cannot be stored so that it reads back ("" when it can);
// `at_globals` when its first component is a global of the sequence file.
// Not `storing`: why it cannot be read (an index component that is none).
std::string step_key_refusal(std::string const& key_path, bool at_globals, bool storing);
// Why a value cannot travel into a sequence file ("" when it can): values and
// keys other than plain ones, and tables inside themselves.
std::string step_value_refusal(LuaObj const& value);

// A value that pushes step_push_copy of a referenced value.
class StepCopy : public LuaType {
public:
  LuaObjRef const* ref;
  explicit StepCopy(LuaObjRef const& r) : ref(&r) {}
  void pushobj(lua_State* to) const override;
};
