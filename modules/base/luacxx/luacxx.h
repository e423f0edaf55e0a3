// The Lua object layer: interpreter handles, values reached by key path,
// change signals per key, kept references, argument lists, table iteration and
// Lua functions as slots.
//
// Objects (`LuaObj`) are temporaries that nest strictly: make them inside one
// expression or as locals destroyed in reverse order. Keep a `LuaObjRef` for
// anything that must last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "luacxx/luacxxb.h"
#include "luacxx/luacxxu.h"
#include "stdcxx/ptr.h"
#include "stdcxx/error.h"
#include "stdcxx/sig.h"

class LuaObj;
class LuaList;
class LuaStackLevel;

// ---------------------------------------------------------------- handles

// The shared wrapper of one interpreter; closes it when this system opened it.
class ls_wrap {
public:
  lua_State* L;
  bool owner;
  ls_wrap(lua_State* l, bool own) : L(l), owner(own) {}
  ~ls_wrap();
  ls_wrap(ls_wrap const&) = delete;
  ls_wrap& operator=(ls_wrap const&) = delete;
};

// The value-stack bookkeeping of a handle. All handles on one interpreter use
// the same block registry, so that releasing a block of one handle moves the
// positions of the blocks that other handles made later.
class state_data {
public:
  Ptr<ls_wrap> wrap;
  LuaBlocks* blocks;
  explicit state_data(Ptr<ls_wrap> const& w);
  ~state_data();
  state_data(state_data const&) = delete;
  state_data& operator=(state_data const&) = delete;
};

// The change signals of an interpreter handle, keyed by canonical key path.
class LuaSignals {
public:
  struct keysig_type {
    std::string key;  // "!" followed by the key path
    Ptr<Signal> signal;
    keysig_type* next = nullptr;
    explicit keysig_type(std::string const& path) { init(path); }
    void init(std::string const& path);
    void debug_key() const {}
  };

  keysig_type* first = nullptr;
  keysig_type* last = nullptr;
  std::vector<Ptr<keysig_type>> entries;

  LuaSignals() {}
  LuaSignals(LuaSignals const&) = delete;
  LuaSignals& operator=(LuaSignals const&) = delete;

  Ptr<Signal> get(Ptr<LuaStackLevel> const& level) const;
  Ptr<Signal> get_s(std::string const& key_path) const;
  Ptr<Signal> force(Ptr<LuaStackLevel> const& level);
  Ptr<Signal> force_s(std::string const& key_path);
  void changed(std::string const& ch_key);
  std::string changed_mark(Ptr<LuaStackLevel> const& level) const;
  void debug() const;

private:
  keysig_type* find(std::string const& key_path) const;
};

// The handle through which the program uses an interpreter.
class LuaState {
public:
  Ptr<ls_wrap> wrap;
  Ptr<state_data> sdata;
  Ptr<LuaSignals> signals;
  Ptr<Signal> sig_written;

  LuaState();                                // a new interpreter, owned
  explicit LuaState(lua_State* L);           // wraps L, never closes it
  explicit LuaState(Ptr<ls_wrap> const& w);  // shares w, new bookkeeping
  LuaState(LuaState const& s) = default;     // shares everything
  LuaState& operator=(LuaState const& s) = default;
  ~LuaState() = default;

  lua_State* L() const { return wrap->L; }
  void luaopen();
  void usropen(int (*opener)(lua_State*));
  void debug() const;

  LuaObj operator[](std::string const& key_path) const;
  LuaObj operator[](const char* key_path) const;
  LuaObj operator[](unsigned char index) const;

  LuaList Do(std::string const& code);
  // The same; when the chunk fails, `first` runs with the error's text
  // before it is reported (the report may wait for the user), and the
  // report is left out when it returns false.
  LuaList Do(std::string const& code, std::function<bool(const char*)> const& first);
  LuaList DoFile(std::string const& file);

  // The terminal read-eval-print loop on this interpreter (luaprompt.h):
  // 0 when the input ends, 1 when the loop itself failed.
  int interactive(const char* prompt);
};

// ---------------------------------------------------------------- key paths

// Splits off the first component of a dotted key path.
std::string next_key(std::string& key_path);

// The key-path record of an object chain: pairs of (key, value) levels.
class LuaStackLevel {
public:
  bool use_tab_index = false;
  unsigned char tab_index = 0;
  std::string ref_path;
  Ptr<LuaStack> stack;

  explicit LuaStackLevel(Ptr<state_data> const& sd) : stack(new LuaStack(sd)) {}

  lua_State* L() const { return stack->L(); }
  int npairs() const { return stack->size() / 2; }
  void set_keypath(std::string const& key_path, bool resolve, bool global_first);
  void replace_global(std::string const& key);
  void replace_keyval(std::string const& key);
  void replace_keyval(int index);
  void resolve_ref(int position);
  unsigned char val() const;
  unsigned char val(int i) const;
  void export_key(int i, lua_State* to) const;
  void replace_val(Ptr<LuaStackLevel> const& o);
  bool write_back();
  void print_stack() const;
  void release_pairs(int n);  // releases the last n pairs, last first
  void release_all();

private:
  void grow_stack() const;
  void replace_pair();
  unsigned char parent_pos() const;
  void apply_key(std::string const& k);
  void store_into(int table_pos, int key_pos, int value_pos);
};

std::string luacxx_access_key(LuaStackLevel& level);

// ---------------------------------------------------------------- values

class LuaType {
public:
  virtual void pushobj(lua_State* L) const = 0;
  virtual ~LuaType() {}
};

class LuaNumber : public LuaType {
public:
  double value;
  explicit LuaNumber(double v) : value(v) {}
  void pushobj(lua_State* L) const override { lua_pushnumber(L, value); }
};

class LuaString : public LuaType {
public:
  std::string value;
  explicit LuaString(std::string const& v) : value(v) {}
  void pushobj(lua_State* L) const override { lua_pushstring(L, value.c_str()); }
};

class LuaBool : public LuaType {
public:
  bool value;
  explicit LuaBool(bool v) : value(v) {}
  void pushobj(lua_State* L) const override { lua_pushboolean(L, value); }
};

class LuaNil : public LuaType {
public:
  void pushobj(lua_State* L) const override { lua_pushnil(L); }
};

class LuaTable : public LuaType {
public:
  void pushobj(lua_State* L) const override { lua_newtable(L); }
};

class LuaTypeX : public LuaType {
public:
  int kind;
  double number = 0;
  bool boolean = false;
  std::string text;
  explicit LuaTypeX(double d) : kind(1), number(d) {}
  explicit LuaTypeX(int i) : kind(1), number(i) {}
  explicit LuaTypeX(bool b) : kind(2), boolean(b) {}
  explicit LuaTypeX(std::string const& s) : kind(3), text(s) {}
  void pushobj(lua_State* L) const override;
};

// One value of an interpreter, reached by key path, below another object or
// at a stack position.
class LuaObj : public LuaType {
public:
  Ptr<LuaStackLevel> level;
  Ptr<LuaSignals> signals;
  Ptr<Signal> sig_written;
  std::string key_path_hist;
  unsigned set_keypath_npush = 0;
  mutable bool the_top = true;
  LuaObj const* parent = nullptr;
  Ptr<LuaState> own_state;
  unsigned char root_index = 0;

  LuaObj(LuaState const* state, std::string const& key_path);
  LuaObj(LuaObj const& o, std::string const& key);
  LuaObj(LuaObj const& o, int index);
  LuaObj(lua_State* L, unsigned char index);
  explicit LuaObj(LuaList const& l);
  ~LuaObj() override;
  LuaObj(LuaObj&&) = delete;

  LuaObj operator[](std::string const& key) const { return LuaObj(*this, key); }
  LuaObj operator[](const char* key) const { return LuaObj(*this, std::string(key)); }
  LuaObj operator[](int index) const { return LuaObj(*this, index); }

  std::string type() const;
  bool is_nil() const;
  bool is_function() const;
  bool is_userdata() const;
  bool has_iter() const;
  int table_getn() const;
  void pushobj(lua_State* to) const override;
  lua_State* L() const;
  Ptr<ls_wrap> LS() const;
  unsigned char pos() const { return level->val(); }  // stack position of the value

  std::string const& get_key_path_hist() const { return key_path_hist; }
  LuaObj const& get_top() const;
  std::string const& get_top_key_path_hist() const { return get_top().key_path_hist; }

  LuaObj& operator=(Ptr<LuaType> const& v);
  LuaObj& operator=(LuaObj const& o);
  void write_back();

  // The change signal of the canonical key path (shared by every listener of
  // the key). A writer that must not hear its own write holds the block()
  // token of its own slot while it assigns: blocking this shared signal would
  // silence every other listener of the key too.
  Ptr<Signal> changed_signal() const;
  Ptr<Signal> force_changed_signal() const;

  LuaList operator()(LuaList const& args, int nret) const;

private:
  void init_from(LuaObj const& o);
};

bool LuaObjGet(bool& b, LuaObj const& o);
bool LuaObjGet(double& d, LuaObj const& o);
bool LuaObjGet(int& i, LuaObj const& o);
// The int that LuaObjGet makes of a Lua number.
int LuaNumberInt(double d);
bool LuaObjGet(std::string& s, LuaObj const& o);

// ---------------------------------------------------------------- references

// The kept form of a LuaObj: a key path from the globals, or a stack position.
class LuaObjRef {
public:
  unsigned char lindex = 0;
  LuaState state;
  std::string key_path;

  LuaObjRef();
  LuaObjRef(lua_State* L, unsigned char lindex);
  LuaObjRef(Ptr<ls_wrap> const& w, std::string const& key);
  explicit LuaObjRef(LuaObj const& o);
  LuaObjRef(LuaObjRef const& r);
  LuaObjRef& operator=(LuaObjRef const& r) = default;

  bool is_stackobj() const { return lindex != 0; }
  LuaObj operator*() const;
  bool operator==(LuaObjRef const& r) const;
};

bool LuaObjRefGet(std::string& path, LuaObj const& o);

// Stores a copy of the referenced value.
class LuaCopy : public LuaType {
public:
  LuaObjRef const* ref;
  explicit LuaCopy(LuaObjRef const& r) : ref(&r) {}
  void pushobj(lua_State* to) const override;
};

// Stores a reference marker: the key becomes an alias of the referenced path.
class LuaRef : public LuaType {
public:
  LuaObjRef const* ref;
  explicit LuaRef(LuaObjRef const& r) : ref(&r) {}
  void pushobj(lua_State* to) const override;
};

// Treated as a marker-replacing assignment; pushes nil.
class LuaRefDel : public LuaType {
public:
  void pushobj(lua_State* to) const override { lua_pushnil(to); }
};

// ---------------------------------------------------------------- lists

struct lualist_data {
  Ptr<LuaState> state;
  Ptr<LuaStack> stack;
  Ptr<LuaType> value;
};

// A shared, 1-based list of values: stack copies or typed values.
class LuaList {
public:
  Ptr<std::vector<lualist_data>> LS;
  int iLS = -1;

  explicit LuaList(unsigned char n = 0);
  LuaList(LuaList const& l);
  LuaList(LuaList const* l, unsigned char i);

  LuaList operator[](unsigned char i) const { return LuaList(this, i); }
  unsigned char size() const;
  void reset_args() const;
  unsigned char force_LS(unsigned char n) const;
  LuaList& operator=(LuaList const& l);
  LuaList const& operator=(Ptr<LuaType> const& v) const;
  LuaList const& operator=(LuaObj const& o) const;
  LuaList const& assign(LuaStack const& s, Ptr<LuaState> const& ls) const;

private:
  lualist_data& element() const;
};

LuaList move_stack_to_list(LuaStack& s, Ptr<LuaState> const& ls);

// ---------------------------------------------------------------- iteration

// Visits every entry of a table (or the globals of a state).
class LuaIter {
public:
  Ptr<LuaState> state;
  Ptr<LuaStack> stack;  // levels: table, key, value
  bool valid = false;

  explicit LuaIter(LuaObj const& o);
  explicit LuaIter(LuaState const& s);
  ~LuaIter();
  LuaIter(LuaIter const&) = delete;
  LuaIter& operator=(LuaIter const&) = delete;

  void step();
  int tab() const { return stack->pos(1); }
  int key() const { return stack->pos(2); }
  int val() const { return stack->pos(3); }
  int ikey() const;
  std::string skey() const;
  LuaObj operator*() const;
};

// Visits the elements 1, 2, 3, ... of a table up to the first nil.
class LuaIterI {
public:
  Ptr<LuaStack> stack;  // levels: table, value
  int index = 1;
  bool valid = false;

  explicit LuaIterI(LuaObj const& o);
  ~LuaIterI();
  LuaIterI(LuaIterI const&) = delete;
  LuaIterI& operator=(LuaIterI const&) = delete;

  void step();
  int tab() const { return stack->pos(1); }
  int val() const { return stack->pos(2); }
  LuaObj operator*() const;
};

// ---------------------------------------------------------------- slots

// The common base of script signals and slots. It is a one-argument signal
// underneath, so that LuaSignal emits exactly as the program's signals do.
class LuaSigSlotBase : public Signal1<LuaObjRef const&> {
public:
  void operator()(LuaObjRef const&) override;
};

class LuaSignal : public LuaSigSlotBase {
public:
  LuaSignal() {}
  explicit LuaSignal(LuaSigSlotBase const& slot) { connect(slot); }
  void operator()(LuaObjRef const& arg) override;
  void connect(LuaSigSlotBase const& slot, bool exclusive = false) const {
    SigSlotBase::connect(slot, exclusive);
  }
  void disconnect(LuaSigSlotBase const& slot, bool force = false) const {
    SigSlotBase::disconnect(slot, force);
  }
  void disconnect() const { SigSlotBase::disconnect(); }
};

// A Lua value kept alive in the registry of the interpreter it lives in.
class LuaKept {
public:
  Ptr<ls_wrap> wrap;
  lua_State* L = nullptr;
  int ref = LUA_NOREF;
  int thread_ref = LUA_NOREF;
  explicit LuaKept(LuaObjRef const& r);
  ~LuaKept();
  LuaKept(LuaKept const&) = delete;
  LuaKept& operator=(LuaKept const&) = delete;
  bool push(lua_State* to) const;  // false when `to` is an unrelated interpreter
};

// A slot that calls a Lua function, optionally with a fixed first argument.
class LuaSlot : public LuaSigSlotBase {
public:
  Ptr<LuaKept> arg_ref;
  Ptr<LuaKept> func_ref;

  LuaSlot() {}
  ~LuaSlot() override;
  void set(LuaObjRef const& func);
  void set2(LuaObjRef const& func, LuaObjRef const& arg0);
  void operator()(LuaObjRef const& arg) override;
};
