// Writing grids as Lua data-file scripts and reading them back.
//
// The reader never pastes the path into Lua source: the path reaches the
// data-file reader as a value and is always opened as a file, so quotes or
// a leading '|' in a name run nothing, and any length works. A grid file
// is data: its text runs with only what grid scripts are made of in reach
// (the array commands, Data, gCreate and gCreateP, plain Lua functions and
// math), never a file, a program, a module or the interpreter's globals.
#include "gridgen/gridfile_lua.h"

#include <string>

#include "array/arrayprint.h"
#include "array/arrayxdr.h"
#include "gridgen/gridfile_common.h"
#include "ldf/ldf.h"
#include "luacxx/luacxxu.h"
#include "stdcxx/error.h"
#include "swiglualdf/swl_ldf_open.h"
#include "swigluagrid/swl_grid_open.h"

namespace {

// The binding type of the grid a script returns.
char const* const grid_type = "Ptr< Grid > *";

template <class A>
Ptr<A> or_empty(Ptr<A> const& a) {
  return a ? a : Ptr<A>(new A(0));
}
Ptr<IArray2> or_empty2(Ptr<IArray2> const& a, int m) { return a ? a : ia2Create(0, m); }

// The blocks are the data-file blocks of the array module, written here
// because their names are table fields ("_grid.coord"), which the array
// module's writers, made for plain variables, refuse.
template <class T>
void create_line(FILE* f, char const* key, char t, Ptr<TArray1<T>> const& a) {
  fprintf(f, "%s=%ca1Create(%d)\n", key, t, a->nrow());
}
template <class A>
void create_line(FILE* f, char const* key, char t, Ptr<A> const& a) {
  fprintf(f, "%s=%ca2Create(%d,%d)\n", key, t, a->nrow(), a->ncol());
}

template <class A, class D>
void text_block(FILE* f, char const* key, char t, Ptr<A> const& a, D dump) {
  create_line(f, key, t, a);
  fprintf(f, "Data{%s}\n$\n", key);
  dump(a, f);
  fputs("$\n", f);
}

template <class A, class D>
void xdr_block(FILE* f, char const* key, char t, char const* data_fmt, Ptr<A> const& a, D dump) {
  create_line(f, key, t, a);
  fprintf(f, data_fmt, key);
  dump(a, f);
  fputs("$\n", f);
}

struct Writers {
  void (*reals)(FILE*, char const*, Ptr<DArray2> const&);
  void (*table)(FILE*, char const*, Ptr<IArray2> const&);
  void (*list)(FILE*, char const*, Ptr<IArray1> const&);
};

Writers const text_writers = {
    [](FILE* f, char const* k, Ptr<DArray2> const& a) { gfile_text_block(f, k, a); },
    [](FILE* f, char const* k, Ptr<IArray2> const& a) { gfile_text_block(f, k, a); },
    [](FILE* f, char const* k, Ptr<IArray1> const& a) { gfile_text_block(f, k, a); }};

// The real block has a blank after the comma, the int blocks none.
Writers const xdr_writers = {
    [](FILE* f, char const* k, Ptr<DArray2> const& a) {
      xdr_block(f, k, 'd', "Data{%s, encoding='xdr'}\n$\n", a, da2XDump);
    },
    [](FILE* f, char const* k, Ptr<IArray2> const& a) {
      xdr_block(f, k, 'i', "Data{%s,encoding='xdr'}\n$\n", a, ia2XDump);
    },
    [](FILE* f, char const* k, Ptr<IArray1> const& a) {
      xdr_block(f, k, 'i', "Data{%s,encoding='xdr'}\n$\n", a, ia1XDump);
    }};

void write_script(FILE* f, Ptr<Grid> const& g, char const* first_line, Writers const& w) {
  fprintf(f, first_line, GFILE_VERSION);
  fprintf(f, "-- Creation date: %s", gfile_creation_time().c_str());
  fprintf(f, "_grid={}\n");
  int const d = g->coord->ncol();
  w.reals(f, "_grid.coord", g->coord);
  w.table(f, "_grid.cell_nodes", or_empty2(gCellNodes(g), d + 1));
  w.list(f, "_grid.zone_cells", or_empty(g->zone_cells));
  w.list(f, "_grid.zone_regions", or_empty(g->zone_regions));
  w.table(f, "_grid.bface_nodes", or_empty2(gBFaceNodes(g), d));
  w.list(f, "_grid.bzone_bfaces", or_empty(g->bzone_bfaces));
  w.list(f, "_grid.bzone_bregions", or_empty(g->bzone_bregions));
  w.list(f, "_grid.partition_nodes", or_empty(g->partition_nodes));
  w.list(f, "_grid.partition_zone", or_empty(g->partition_zone));
  w.list(f, "_grid.partition_bzone", or_empty(g->partition_bzone));
  w.list(f, "_grid.color_partition", or_empty(g->color_partition));
  fprintf(f, "return gCreateP(\n");
  char const* const keys[] = {"coord",          "cell_nodes",      "zone_cells",     "zone_regions",
                              "bface_nodes",    "bzone_bfaces",    "bzone_bregions", "partition_nodes",
                              "partition_zone", "partition_bzone"};
  for (char const* k : keys) fprintf(f, " _grid.%s,\n", k);
  fprintf(f, " _grid.color_partition\n)\n");
}

void write_file(Ptr<Grid> const& g, char const* path, char const* first_line, Writers const& w) {
  gfile_write(path, [&](FILE* f) { write_script(f, g, first_line, w); });
}

// The reader's reports of a failed script, kept to be said in one error.
struct ScriptError {
  std::string text;
  void on_report(ErrorMsg& m) {
    if (!m.msg) return;
    std::string t = m.msg;
    while (!t.empty() && (t.back() == '\n' || t.front() == '\n'))
      t.back() == '\n' ? t.pop_back() : (void)t.erase(0, 1);
    if (t.empty()) return;
    if (!text.empty()) text += '\n';
    text += t;
  }
};

// What a grid script may call: the grid's arrays are made, filled and read
// with these, and the grid made from them. Looked up in L's globals, then
// in the binding modules that define them.
char const* const data_functions[] = {"Data", "gCreate", "gCreateP", "type", "tostring", "tonumber", "pairs",
                                      "ipairs", "next", "select", "unpack", "error", "assert"};
char const* const array_kinds[] = {"da1", "da2", "ia1", "ia2"};
char const* const array_verbs[] = {"Create", "Get", "Set", "NRow", "NCol", "NAll"};

void copy_function(lua_State* L, int env, std::string const& name) {
  lua_getglobal(L, name.c_str());
  for (char const* module : {"mbase", "mgrid"}) {
    if (!lua_isnil(L, -1)) break;
    lua_pop(L, 1);
    lua_getglobal(L, module);
    if (lua_istable(L, -1)) lua_getfield(L, -1, name.c_str());
    else lua_pushnil(L);
    lua_remove(L, -2);
  }
  if (lua_isfunction(L, -1)) lua_setfield(L, env, name.c_str());
  else lua_pop(L, 1);
}

// A copy of a library table: the file may change its own, not L's.
void copy_library(lua_State* L, int env, char const* name) {
  lua_getglobal(L, name);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_newtable(L);
  lua_pushnil(L);
  while (lua_next(L, -3)) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_settable(L, -4);
  }
  lua_setfield(L, env, name);
  lua_pop(L, 1);
}

// The globals a grid file's text runs in, pushed onto L.
void push_grid_globals(lua_State* L) {
  lua_newtable(L);
  int const env = lua_gettop(L);
  for (char const* f : data_functions) copy_function(L, env, f);
  for (char const* k : array_kinds)
    for (char const* v : array_verbs) copy_function(L, env, std::string(k) + v);
  copy_library(L, env, "math");
}

// The script's file, read when the chunk calls it: its path is the
// closure's upvalue. Failure to read it is a Lua error
// of the chunk. The reader reports the script's own error and drops it; its
// reports are kept here, one a line in their order, so that the caller's
// error says what went wrong: the refused line with its cause, then the
// block it ended, or where a chunk failed, then Lua's message.
int read_script(lua_State* L) {
  std::string const path = lua_tostring(L, lua_upvalueindex(1));
  // Made now: the chunk that calls this runs after the modules are open.
  push_grid_globals(L);
  int const env = lua_gettop(L);
  ScriptError seen;
  int status;
  {
    ErrorHandler<ScriptError> h(&seen, &ScriptError::on_report, "ldf");
    status = ldf_dodata(L, path.c_str(), env);
  }
  if (status != 0)
    return luaL_error(L, "reading %s failed (status %d)%s%s", path.c_str(), status,
                      seen.text.empty() ? "" : ": ", seen.text.c_str());
  return lua_gettop(L) - env;
}

// Grid(value): the grid a script returned, as it is.
int grid_of_result(lua_State* L) {
  lua_settop(L, 1);
  return 1;
}

char const* const chunk = "return Grid(_gfile_read_script())";

Ptr<Grid> read_ldf(lua_State* L, const char* path) {
  if (gfile_refuse_nonregular(path)) return Ptr<Grid>();
  int const top = lua_gettop(L);
  lua_getglobal(L, "Grid");
  bool const has_grid = lua_isfunction(L, -1);
  lua_pop(L, 1);
  if (!has_grid) {
    lua_pushcfunction(L, grid_of_result);
    lua_setglobal(L, "Grid");
  }
  lua_pushstring(L, path);
  lua_pushcclosure(L, read_script, 1);
  lua_setglobal(L, "_gfile_read_script");
  Ptr<Grid>* p = static_cast<Ptr<Grid>*>(ldf_readstring(L, chunk, grid_type));
  Ptr<Grid> g = p ? *p : Ptr<Grid>();
  lua_pushnil(L);
  lua_setglobal(L, "_gfile_read_script");
  lua_settop(L, top);
  return g;
}

}  // namespace

void gfile_text_block(FILE* f, char const* key, Ptr<TArray2<double>> const& a) {
  text_block(f, key, 'd', a, [](Ptr<TArray2<double>> const& x, FILE* o) { gfile_write_reals(o, x); });
}
void gfile_text_block(FILE* f, char const* key, Ptr<TArray2<int>> const& a) {
  text_block(f, key, 'i', a, ia2ADump);
}
void gfile_text_block(FILE* f, char const* key, Ptr<TArray1<double>> const& a) {
  text_block(f, key, 'd', a, [](Ptr<TArray1<double>> const& x, FILE* o) { gfile_write_reals(o, x); });
}
void gfile_text_block(FILE* f, char const* key, Ptr<TArray1<int>> const& a) {
  text_block(f, key, 'i', a, ia1ADump);
}

void gWriteGrid(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteGrid(g,%s)", path);
  write_file(g, path, "-- Created by gfile of vandok2 %s\n", text_writers);
}

void gWriteXGrid(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteXGrid(g,%s)", path);
  write_file(g, path, "-- Created by gfile %s\n", xdr_writers);
}

Ptr<Grid> gReadLDF(lua_State* L, const char* path) {
  ErrorCallStack ecs("gReadLDF(m,%s)", path);
  return read_ldf(L, path);
}

Ptr<Grid> gReadLDF(const char* path) {
  ErrorCallStack ecs("gReadLDF(%s)", path);
  lua_State* L = luacxx_lua_state(true);
  // Repeated registrations are ignored; the grid module gives the
  // scripts gCreateP.
  ldf_extend(swl_ldf_open, "mldf");
  ldf_extend(swl_grid_open, "mgrid");
  return read_ldf(L, path);
}
