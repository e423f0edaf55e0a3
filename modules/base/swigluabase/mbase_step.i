// Step sequences and step-data directories as scripts use them: stepCreate
// and smdCreate make them; neither class is constructed from Lua.
%{
#include <memory>

#include "luacxx/smartstep.h"

static Ptr<SmartData> smdCreate(char const* dname) { return Ptr<SmartData>(new SmartData(dname)); }
static Ptr<SmartStep> stepCreate(char const* name) { return Ptr<SmartStep>(new SmartStep(name)); }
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

// Scripts make sequences and directories by the plain names.
%luacode %{
stepCreate = mbase.stepCreate
smdCreate = mbase.smdCreate
%}
