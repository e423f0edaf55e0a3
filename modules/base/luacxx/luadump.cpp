// Lua-source dumps of values and states.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "luacxx/luacxx_private.h"
#include "luacxx/luacxxp.h"
#include "luacxx/luadata.h"

namespace {

// The writer runs from destructors of static holders at process exit (a
// settings file writes itself when its holder goes), so it keeps no static
// object with a destructor: one made after the holder would be gone first.
bool is_lua_name(std::string const& s) {
  static const char* const reserved[] = {
      "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
      "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};
  if (s.empty() || isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!(isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  for (const char* r : reserved)
    if (s == r) return false;
  return true;
}

// A double-quoted string: backslashes and quotes escaped, and the bytes that a
// quoted string cannot hold (line feed, carriage return, zero) as escapes.
std::string quoted(std::string const& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\000"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// A long bracket of the lowest level whose closing bracket does not occur in
// the text (and, at level 0, without "[[" inside, which the interpreter
// refuses). A leading line feed is doubled, since the first one is skipped.
std::string long_bracket(std::string const& s) {
  for (int level = 0;; ++level) {
    std::string eq(level, '=');
    std::string close = "]" + eq + "]";
    if (level == 0 && s.find("[[") != std::string::npos) continue;
    if ((s + close).find(close) != s.size()) continue;
    return "[" + eq + "[" + (s[0] == '\n' ? "\n" : "") + s + close;
  }
}

// Strings with a line feed go in a long bracket, unless they hold carriage
// returns, which a long bracket would turn into line feeds, or zero bytes,
// which no line of a text file holds.
std::string string_form(std::string const& s) {
  if (s.find('\n') != std::string::npos && s.find('\r') == std::string::npos &&
      s.find('\0') == std::string::npos)
    return long_bracket(s);
  return quoted(s);
}

std::string number_form(double x) {
  if (std::isnan(x)) return "0/0";
  if (std::isinf(x)) return x > 0 ? "1/0" : "-1/0";
  // A literal -0 would share its constant with a 0 of the same chunk (the
  // interpreter keeps one constant for equal numbers): computed when read.
  if (x == 0 && std::signbit(x)) return "-1/(1/0)";
  double i = (x >= 2147483647.0 || x <= -2147483648.0) ? (x > 0 ? 2147483647.0 : -2147483648.0) : std::trunc(x);
  char buf[40];
  // Only whole numbers in integer form: "closer to an integer than 1e-30"
  // would write every number nearer to zero than that as 0.
  if (x == i) {
    snprintf(buf, sizeof buf, "%d", static_cast<int>(i));
    return buf;
  }
  snprintf(buf, sizeof buf, "%.14g", x);
  if (strtod(buf, nullptr) != x) snprintf(buf, sizeof buf, "%.17g", x);  // keep every bit
  return buf;
}

// The key of a record entry: a Lua name as it stands, anything else in
// brackets. Keys without a written form give "".
std::string key_form(lua_State* L, int pos) {
  switch (lua_type(L, pos)) {
    case LUA_TSTRING: {
      size_t n = 0;
      const char* c = lua_tolstring(L, pos, &n);
      std::string s(c, n);
      return is_lua_name(s) ? s : "[" + quoted(s) + "]";
    }
    case LUA_TNUMBER: return "[" + number_form(lua_tonumber(L, pos)) + "]";
    case LUA_TBOOLEAN: return lua_toboolean(L, pos) ? "[true]" : "[false]";
    default: return "";
  }
}

// Values met without a written form, counted so that a whole-file writer can
// tell that its text would not read back.
unsigned unwritable_values = 0;

// Tables cut because they were nested too deeply (also counted as values
// without written form); reported once by the outermost writer.
unsigned too_deep_tables = 0;

// Every nesting level holds a few value-stack slots (the table's iterator and
// the value in hand) and the value stack has 255 positions: a table is only
// entered while its own level and its plain items still fit.
bool room_for_table(lua_State* L) {
  const int slots_for_one_level = 12;
  return lua_gettop(L) + slots_for_one_level <= LuaBlocks::positions;
}

// Reports the tables that a dump just cut.
void report_too_deep(unsigned before) {
  if (too_deep_tables == before) return;
  printf("LuaObjDump: a table nested too deeply to be written is written as nil\n");
  fflush(stdout);
}

// Tables on the path from the dumped value down to the one being written.
// Never destroyed, for the same reason as the reserved words above.
std::set<const void*>& tables_in_progress() {
  static std::set<const void*>* s = new std::set<const void*>;
  return *s;
}

// The items 1..n up to the first nil, when they are all of the table.
int pure_list_length(LuaObj const& o) {
  int n = 0;
  for (LuaIterI it(o); it.valid; ++it.index, it.step()) ++n;
  if (n == 0) return 0;
  int entries = 0;
  for (LuaIter it(o); it.valid; it.step()) ++entries;
  return entries == n ? n : 0;
}

void dump_table(LuaObj const& o, std::ostream& os, int& level) {
  if (!room_for_table(o.L())) {
    os << "nil";
    ++too_deep_tables;
    ++unwritable_values;
    return;
  }
  const void* id = lua_topointer(o.L(), o.pos());
  if (!tables_in_progress().insert(id).second) {
    os << "nil";  // a table inside itself has no constructor form
    return;
  }
  if (pure_list_length(o) > 0) {
    os << "{ ";
    for (LuaIterI it(o); it.valid; ++it.index, it.step()) {
      LuaObjDump(*it, os, level);
      os << ", ";
    }
    os << "}";
  } else {
    os << "{ \n";
    ++level;
    for (LuaIter it(o); it.valid; it.step()) {
      std::string key = key_form(it.stack->L(), it.key());
      if (dump_skip(os, it) || key.empty()) continue;
      os << std::string(2 * level, ' ') << key << "=";
      LuaObjDump(*it, os, level);
      os << ", \n";
    }
    --level;
    os << std::string(2 * level, ' ') << "}";
  }
  tables_in_progress().erase(id);
}

}  // namespace

std::string luacxx_quoted_literal(std::string const& s) { return quoted(s); }
std::string luacxx_number_literal(double x) { return number_form(x); }

void LuaObjDump(LuaObj const& o, std::ostream& os, int& level) {
  ErrorCallStack ecs("LuaObjDump(o,os,level=%i)", level);
  lua_State* L = o.L();
  int t = lua_type(L, o.pos());
  if (t == LUA_TNIL) {
    os << "nil";
  } else if (t == LUA_TBOOLEAN) {
    os << (lua_toboolean(L, o.pos()) ? "true" : "false");
  } else if (t == LUA_TSTRING) {
    std::string s;
    LuaObjGet(s, o);
    os << string_form(s);
  } else if (t == LUA_TNUMBER) {
    os << number_form(lua_tonumber(L, o.pos()));
  } else if (t == LUA_TTABLE) {
    dump_table(o, os, level);
  } else {
    const char* name = lua_typename(L, t);
    os << "ERROR: unknown type: " << name << "\n";
    os.flush();  // a fatal report ends the process without closing the stream
    ++unwritable_values;
    lx_fail(L, "unknown type '%s'", name);
  }
}

void LuaObjDump(LuaObjRef const& o, const char* name, std::ostream& os) {
  unsigned cut = too_deep_tables;
  bool named = name && *name;
  if (named) os << name << " = ";
  int level = 0;
  LuaObjDump(*o, os, level);
  if (named) os << "\n";
  report_too_deep(cut);
}

namespace {
bool cannot_write(std::string const& fname) {
  fprintf(stderr, "Cannot open file for write: %s: %s\n", fname.c_str(), strerror(errno != 0 ? errno : EIO));
  fflush(stderr);
  return false;
}
}  // namespace

// False also when a value had no written form: the text would not read back
// as the value.
bool LuaObjDump(LuaObjRef const& o, const char* name, const char* fname) {
  std::ofstream f(fname, std::ios::app);
  if (!f) return cannot_write(fname);
  unsigned before = unwritable_values;
  // The write that fails may be any of the dump's: its reason is the one
  // left in errno, as the stream writes nothing after it.
  errno = 0;
  LuaObjDump(o, name, f);
  f << "\n";
  f.flush();
  if (!f) return cannot_write(fname);  // a full disk or a size limit, with its reason
  return unwritable_values == before;
}

void LuaObjPrint(LuaObjRef const& o, const char* name) {
  LuaObjDump(o, name, std::cout);
  std::cout.flush();
}

bool dump_skip(std::ostream&, LuaIter& it, std::string type) {
  lua_State* L = it.stack->L();
  return type == lua_typename(L, lua_type(L, it.val()));
}

bool dump_skip(std::ostream& os, LuaIter& it) {
  return dump_skip(os, it, "function") || dump_skip(os, it, "thread") || dump_skip(os, it, "userdata");
}

namespace {
// The table of the package library, which stands where the loader library
// only made a function: its lists of loader functions and of loaded modules
// are the interpreter's, not state to be saved.
bool is_package_library(lua_State* L, int pos) {
  if (!lua_istable(L, pos)) return false;
  lua_checkstack(L, 2);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  bool lib = false;
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "package");
    lib = lua_rawequal(L, -1, pos);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return lib;
}
}  // namespace

void LuaStateDump(LuaState const& state, std::ostream& os) {
  unsigned cut = too_deep_tables;
  int level = 0;
  for (LuaIter it(state); it.valid; it.step()) {
    std::string k = it.skey();
    if (k == "_G" || k == "_LOADED" || k == "_VERSION" || k == "coroutine") continue;
    if (k == "package" && is_package_library(state.L(), it.val())) continue;
    if (dump_skip(os, it)) continue;
    std::string key = key_form(state.L(), it.key());
    if (key.empty()) continue;
    // A global that is not a Lua name is assigned through the globals table.
    os << (key[0] == '[' ? "_G" + key : key) << " = ";
    LuaObjDump(*it, os, level);
    os << "\n";
  }
  report_too_deep(cut);
}

namespace {
// The settings-file text of a state (its dump and one more line end); false,
// with the reason, when a value had no written form or the settings reader
// would refuse the text: the writer holds to the reader's limits by asking it.
bool state_file_text(LuaState const& state, std::string const& fname, std::string& text, std::string& why) {
  unsigned before = unwritable_values;
  std::ostringstream os;
  LuaStateDump(state, os);
  os << "\n";
  text = os.str();
  if (unwritable_values != before) {
    why = "a value in it has no written form";
    return false;
  }
  // Named by its base name, as the reader names a file it reads.
  size_t slash = fname.rfind('/');
  LuaDataChunk reader;
  if (reader.run_text(text, ("@" + fname.substr(slash == std::string::npos ? 0 : slash + 1)).c_str())) return true;
  why = "it would not read back: " + reader.why();
  return false;
}
}  // namespace

bool LuaStateDump(LuaState const& state, std::string const& fname, std::string& why, LuaFileHold* hold,
                  bool* kept) {
  std::string text;
  why.clear();
  if (kept) *kept = true;
  if (!state_file_text(state, fname, text, why)) {
    fprintf(stderr, "File %s is not written: %s.\n", fname.c_str(), why.c_str());
    fflush(stderr);
    return false;
  }
  std::string reason;
  if (luacxx_write_file(fname, text, hold, &reason, kept)) return true;
  why = "it cannot be written: " + reason;
  return false;
}

bool LuaStateDump(LuaState const& state, std::string fname) {
  std::string why;
  return LuaStateDump(state, fname, why);
}

namespace {
// Names and file names must be strings; checked before any object is made,
// since the error leaves the function at once.
const char* string_arg(lua_State* L, int i) {
  if (lua_type(L, i) != LUA_TSTRING) luaL_error(L, "argument %d incorrect/missing", i);
  return lua_tostring(L, i);
}
}  // namespace

int luacxx_lua_LuaObjDump(lua_State* L) {
  const char* name = string_arg(L, 2);
  const char* fname = string_arg(L, 3);
  lua_settop(L, 3);
  bool ok = LuaObjDump(LuaObjRef(L, 1), name, fname);
  lua_pushboolean(L, ok);
  return 1;
}

int luacxx_lua_LuaObjPrint(lua_State* L) {
  const char* name = string_arg(L, 2);
  lua_settop(L, 2);
  LuaObjPrint(LuaObjRef(L, 1), name);
  return 0;
}
