// The ldf data-file reader: text files in which Lua chunks and blocks of
// data lines or binary data follow each other, separated by lines that begin
// with "$". A chunk leaves handlers in the globals _ldf_linehandler,
// _ldf_binhandler, _ldf_userdata and _ldf_delimiter; they take the block
// after the next separator and are cleared at its end. Only binding
// userdata of the handler types count as handlers; a userdata the binding
// runtime did not make (a file handle) is neither a handler nor user data.
#pragma once

#include <cstdio>
#include <string>

#include "lua.hpp"
#include "stdcxx/ptr.h"

// Takes one data line: its number within the block (from 1) and its tokens
// (or the whole line, newline included, when splitting is off). Lines are
// read whole, however long. `done`, when set, is asked at the end of the
// block with the number of lines passed and answers 0 (the block was
// whole), 1 (lines or values are missing) or 2 (more rows or values than it
// takes). The results of `f` count the same way, and the block's answer is
// the largest of them all: nonzero is reported and ends the read with that
// result. Without `done` (a handler that grows its array line by line) the
// first nonzero result of `f` also ends what the block hands to `f`: the
// block's later lines are skipped.
struct ldf_linehandler {
  int (*f)(void* data, int iline, int argc, char const** argv);
  int (*done)(void* data, int nlines);
  ldf_linehandler() : f(nullptr), done(nullptr) {}
  explicit ldf_linehandler(int (*fn)(void*, int, int, char const**)) : f(fn), done(nullptr) {}
};

// Reads its block from f, positioned right after the opening separator
// line; 0 on success. A nonzero result ends the whole read with it; so
// does a block that does not end at a separator or with the file (result 2).
struct ldf_binhandler {
  int (*f)(void* data, FILE* file);
  ldf_binhandler() : f(nullptr) {}
  explicit ldf_binhandler(int (*fn)(void*, FILE*)) : f(fn) {}
};

// A named interpreter in which the accessors below evaluate expressions.
struct struct_ldfRepository {
  char name[128];
  lua_State* L;
};

// The state of a running ldf_readstring, null otherwise.
extern lua_State* ldf_readstring_state;

// Reads the file path in L (null: standard input). The name is always
// opened as a file, even when it begins with "|": this is the entry for
// names that program code passes on (data files, choosers). Result: 0;
// 2 when the file cannot be opened or read (which is also Lua's status of a
// run-time error; callers need not tell them apart); the Lua status of a
// failed chunk; a binary handler's nonzero result; or a refused block's
// (1 or 2). Nothing in a file ends the process. The chunks' results
// stay on the stack in file order. offset > 0 positions the stream first.
int ldf_dofile(lua_State* L, char const* path, double offset);

// The same for a name that a person or a script gave directly (a command
// line argument, LUA_INIT, a script's dofile): a leading "|" runs the rest
// as a shell command and reads its output. A block that was refused (and
// reported) is named in *refusal, when given; a file that could not be
// opened (or a command not started), with the system's reason, in
// *unopened.
int ldf_doname(lua_State* L, char const* name, double offset, std::string* refusal = nullptr,
               std::string* unopened = nullptr);

// Reads the file path as data: each chunk must be text (compiled code is
// refused and ends the read with 2), has the table at index `env` as its
// globals and nothing else, and runs in a thread of its own under the
// instruction bound of data files (luacxx/luadatalimit.h). The handlers
// come from L's globals, where the table's functions (Data) put them.
// Results as for ldf_dofile.
int ldf_dodata(lua_State* L, char const* path, int env);

// Prepares L for ldf files: the ldf dofile, mbase, the extensions; a full
// garbage collection. Returns 1.
int ldf_open(lua_State* L);

// Opens the standard libraries ("loadlib" stands for the package library,
// "os" beside "io", _TRACEBACK as debug.traceback) and "ldf".
void ldf_openstdlibs(lua_State* L);

// Adds an opener that every state prepared by ldf_open runs; 0 when the
// opener is listed already.
int ldf_extend(int (*open)(lua_State*), char const* name);

// Runs code (or reads the file path) and returns the object of the binding
// userdata it returns, when that has the binding type `type`.
void* ldf_readstring(lua_State* L, char const* code, char const* type);
void* ldf_read(lua_State* L, char const* path, char const* type);

double ldfGetDouble(struct_ldfRepository* r, char const* expr);
int ldfGetInt(struct_ldfRepository* r, char const* expr);
char const* ldfGetString(struct_ldfRepository* r, char const* expr);
void* ldfGetObject(struct_ldfRepository* r, char const* expr, char const* type);
