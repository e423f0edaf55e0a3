// Step sequences and step-data directories as scripts use them: stepCreate
// and smdCreate make them; neither class is constructed from Lua.
%{
#include <cstring>
#include <memory>
#include <string>

#include "luacxx/luacxxp.h"
#include "luacxx/smartstep.h"
#include "stdcxx/error.h"

// A string argument, or false when a zero byte would cut it short.
static bool step_whole_string(lua_State* L, int i, char** s) {
  size_t n = 0;
  *s = const_cast<char*>(lua_tolstring(L, i, &n));  // as the binding holds strings
  return !*s || strlen(*s) == n;
}
static std::string step_quoted_arg(lua_State* L, int i) {
  size_t n = 0;
  char const* s = lua_tolstring(L, i, &n);
  return luacxx_quoted_literal(std::string(s, n));
}

static Ptr<SmartData> smdCreate(char const* dname) { return Ptr<SmartData>(new SmartData(dname)); }
static Ptr<SmartStep> stepCreate(char const* name) { return Ptr<SmartStep>(new SmartStep(name)); }
%}

// A key is the whole Lua string: one with a zero byte would be cut short
// there and name another key. A text value would be stored up to its first
// zero byte (set_value keeps any string whole).
%typemap(in, checkfn="SWIG_lua_isnilstring") char const* key %{
  if (!step_whole_string(L, $input, &$1)) {
    lua_pushfstring(L, "%s: key %s is refused: it holds a zero byte", "$symname", step_quoted_arg(L, $input).c_str());
    SWIG_fail;
  }
%}
%typemap(in, checkfn="SWIG_lua_isnilstring") char const* value %{
  if (!step_whole_string(L, $input, &$1)) {
    lua_pushfstring(L, "%s: the value is refused: it holds a zero byte (set_value keeps it whole)", "$symname");
    SWIG_fail;
  }
%}

// A stored string comes back whole, zero bytes included.
%typemap(out) char const* get_svalue %{
  if ($1) lua_pushlstring(L, step_svalue_buffer().data(), step_svalue_buffer().size());
  else lua_pushnil(L);
  SWIG_arg++;
%}

// A Lua value handed to a sequence is referenced where it stands on the stack.
%typemap(in) LuaObjRef const& lua_value (std::unique_ptr<LuaObjRef> held) %{
  held.reset(new LuaObjRef(L, (unsigned char)$input));
  $1 = held.get();
%}

// A stored value comes back as itself: plain values and tables of them are
// copied out of the sequence file's interpreter.
%feature("valuewrapper") LuaObjRef;
%typemap(out) LuaObjRef %{
  {
    LuaObjRef const& r = $1;
    LuaObj o = *r;
    step_push_copy(o.L(), o.pos(), L);
  }
  SWIG_arg++;
%}

// What a sequence refuses to store or read is a Lua error of the call, and
// so is a fatal report of the operation (a step that is no table, a table
// inside an array, an address that is none): a protected call catches it and
// the script lives on.
%define STEP_REFUSALS(Member)
%exception SmartStep::Member %{
  try {
    ErrorRaiseScope vx_raise;
    $action
  } catch (StepRefused const& e) {
    lua_pushstring(L, e.what());
    SWIG_fail;
  } catch (ErrorFatal const& e) {
    lua_pushstring(L, e.text.c_str());
    SWIG_fail;
  }
%}
%enddef
STEP_REFUSALS(set_value)
STEP_REFUSALS(set_svalue)
STEP_REFUSALS(get_value)
STEP_REFUSALS(get_svalue)
STEP_REFUSALS(append)
STEP_REFUSALS(read)
STEP_REFUSALS(remove)
STEP_REFUSALS(remain_last)
STEP_REFUSALS(clear)
STEP_REFUSALS(read_addr)
STEP_REFUSALS(read_type)
STEP_REFUSALS(write_addr)
STEP_REFUSALS(write_addr_type)
STEP_REFUSALS(is_addr_type)

%nodefaultctor SmartData;
class SmartData {};

%nodefaultctor SmartStep;
class SmartStep {
 public:
  Ptr<SmartData> get_smd();
  bool used_smartdata() const;
  void set_svalue(char const* key, char const* value) const;
  void set_value(char const* key, LuaObjRef const& lua_value) const;
  char const* get_svalue(char const* key) const;
  LuaObjRef get_value(char const* key) const;
  int nsteps();
  int read_nsteps();
  void clear();
  // Called on a sequence in Lua, so bound as members.
  void write_addr_type(LuaObjRef const& lua_value, int addr, char const* type);
  bool is_addr_type(LuaObjRef const& lua_value);
  void write_addr(LuaObjRef const& lua_value, int addr);
  int read_addr(LuaObjRef const& lua_value);
  char const* read_type(LuaObjRef const& lua_value);
  bool is_addr_untyped(char const* key);
  void append(LuaObjRef const& lua_value);
  bool remove(int istep, int nitems = 1);
  void remain_last(int nrec);
  bool read(LuaObjRef const& lua_value, int istep);
};

%template(PtrSmartData) Ptr<SmartData>;
%template(PtrSmartStep) Ptr<SmartStep>;

// The names become folder and file names at once: nil is refused, and so
// is a name that holds a NUL byte.
%include "swigext_nil.i"
%apply const char* PATH { char const* dname, char const* name };
Ptr<SmartData> smdCreate(char const* dname);
Ptr<SmartStep> stepCreate(char const* name);
%clear char const* dname, char const* name;

// The commands after these take their keys and values as they come.
%clear char const* key;
%clear char const* value;

// Scripts make sequences and directories by the plain names.
%luacode %{
stepCreate = mbase.stepCreate
smdCreate = mbase.smdCreate
%}
