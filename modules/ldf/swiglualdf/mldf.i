// The ldf module's binding mldf: the handler records of the data-file reader
// and the handlers that fill arrays from array blocks.
%module mldf

%{
#include <string>

#include "array/array.h"
#include "ldf/ldf.h"
#include "luacxx/swigext_lua.h"
#include "luacxx/swigext_raise.h"
#include "swigluabase/arrayldf_ud.h"
%}

// A fatal report of a command is the calling script's Lua error, as in mbase.
%exception {
  SWIGEXT_RAISE_TRY
    $action
  SWIGEXT_RAISE_CATCH("$symname")
}

%include "ptr.i"

struct ldf_linehandler {
  ldf_linehandler();
};

struct ldf_binhandler {
  ldf_binhandler();
};

%template(Ptrldf_linehandler) Ptr<ldf_linehandler>;
%template(Ptrldf_binhandler) Ptr<ldf_binhandler>;
%include "swigext_meta.i"

%{
namespace {

// The array argument of the array handlers: its element type ('d' or 'i'),
// rank and first extent, from its binding type.
struct ArrayArg {
  char type = 0;
  int rank = 0;
  int nrow = 0;
};

template <class A>
bool array_arg(lua_State* L, char type, int rank, ArrayArg& out) {
  static std::string const name =
      PtrOfT((std::string("TArray") + char('0' + rank) + (type == 'd' ? "<double>" : "<int>")).c_str());
  void* p = nullptr;
  if (!_swigext_touserdata(L, 1, &p, name.c_str()) || !static_cast<Ptr<A>*>(p)->get()) return false;
  out.type = type;
  out.rank = rank;
  out.nrow = (*static_cast<Ptr<A>*>(p))->nrow();
  return true;
}

bool array_arg(lua_State* L, ArrayArg& a) {
  return array_arg<TArray1<double> >(L, 'd', 1, a) || array_arg<TArray2<double> >(L, 'd', 2, a) ||
         array_arg<TArray3<double> >(L, 'd', 3, a) || array_arg<TArray4<double> >(L, 'd', 4, a) ||
         array_arg<TArray5<double> >(L, 'd', 5, a) || array_arg<TArray1<int> >(L, 'i', 1, a) ||
         array_arg<TArray2<int> >(L, 'i', 2, a) || array_arg<TArray3<int> >(L, 'i', 3, a) ||
         array_arg<TArray4<int> >(L, 'i', 4, a) || array_arg<TArray5<int> >(L, 'i', 5, a);
}

// Rows written into the existing storage (F) when the array has rows,
// grown line by line (V) when it has none; F blocks must fill every row.
ldf_linehandler* array_linehandler(ArrayArg const& a) {
  typedef int (*LineF)(void*, int, int, char const**);
  typedef int (*DoneF)(void*, int);
  struct Row {
    char type;
    int rank;
    LineF f, v;
    DoneF done;
  };
  static Row const rows[] = {
      {'d', 1, da1LineHandlerF, da1LineHandlerV, da1LineDoneF},
      {'d', 2, da2LineHandlerF, da2LineHandlerV, da2LineDoneF},
      {'i', 1, ia1LineHandlerF, ia1LineHandlerV, ia1LineDoneF},
      {'i', 2, ia2LineHandlerF, ia2LineHandlerV, ia2LineDoneF},
  };
  ldf_linehandler* h = new ldf_linehandler();
  for (Row const& r : rows)
    if (r.type == a.type && r.rank == a.rank) {
      h->f = a.nrow ? r.f : r.v;
      h->done = a.nrow ? r.done : nullptr;
    }
  return h;
}

ldf_binhandler* array_xdrhandler(ArrayArg const& a) {
  typedef int (*BinF)(void*, FILE*);
  static BinF const d[] = {da1XDRHandler, da2XDRHandler, da3XDRHandler, da4XDRHandler,
                           da5XDRHandler};
  static BinF const i[] = {ia1XDRHandler, ia2XDRHandler, ia3XDRHandler, ia4XDRHandler,
                           ia5XDRHandler};
  return new ldf_binhandler(a.type == 'd' ? d[a.rank - 1] : i[a.rank - 1]);
}

// The handler userdata are Lua-owned heap copies of a Ptr.
int mldf_arrayldf_linehandler(lua_State* L) {
  ArrayArg a;
  if (!array_arg(L, a)) return luaL_error(L, "arrayldf_linehandler: argument 1 is no array");
  if (a.rank > 2) return luaL_error(L, "arrayldf_linehandler: arrays of rank %d have no data lines", a.rank);
  Ptr<ldf_linehandler> h(array_linehandler(a));
  _swigext_pushuserdata(L, new Ptr<ldf_linehandler>(h), PtrOfT("ldf_linehandler").c_str(), 1);
  return 1;
}

int mldf_arrayldf_xdrhandler(lua_State* L) {
  ArrayArg a;
  if (!array_arg(L, a)) return luaL_error(L, "arrayldf_xdrhandler: argument 1 is no array");
  Ptr<ldf_binhandler> h(array_xdrhandler(a));
  _swigext_pushuserdata(L, new Ptr<ldf_binhandler>(h), PtrOfT("ldf_binhandler").c_str(), 1);
  return 1;
}

int mldf_arrayldf_linehandler_scoped(lua_State* L) {
  return swigext_raise_scoped(L, mldf_arrayldf_linehandler);
}
int mldf_arrayldf_xdrhandler_scoped(lua_State* L) { return swigext_raise_scoped(L, mldf_arrayldf_xdrhandler); }

}  // namespace
%}

%native(arrayldf_linehandler) int mldf_arrayldf_linehandler_scoped(lua_State* L);
%native(arrayldf_xdrhandler) int mldf_arrayldf_xdrhandler_scoped(lua_State* L);
