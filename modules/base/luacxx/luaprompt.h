// The terminal prompts' line reader and read-eval-print loop, shared by
// LuaState::interactive and the ldf interpreter. Lines come from the
// line-editing library when it loads (LIBEDIT, else libedit.so.2) and offers
// all six functions, else from standard input, whole lines of any length.
#pragma once

#include <cstdio>
#include <string>

#include "lua.hpp"

// The prompt's line reader: a whole line of typed or piped input, however
// long, its line end kept and every byte as read (Lua judges its chunk);
// false at the end of f with nothing read. Text files are read by the one
// line reader of stdsys/textline.h, which refuses what is no text.
bool luacxx_read_line(FILE* f, std::string& line);

// Reads one line with the prompt and pushes it; 0 (nothing pushed) at the
// end of input. The library is tried once per process.
int luacxx_readline(lua_State* L, const char* prompt);

// Adds a complete statement to the line-editing history (when in use).
void luacxx_add_history(const char* line);

// True when lines come from the line-editing library.
bool luacxx_line_editing();

// Forgets the line-editing state, so that the next line tries again
// (tests only; the library stays loaded).
void luacxx_readline_reset();

// Runs one chunk; nargs arguments, LUA_MULTRET results kept. The status.
typedef int (*luacxx_prompt_call)(lua_State* L, int nargs, int nresults);

// The read-eval-print loop: _PROMPT / _PROMPT2, "=" for "return", joined
// continuation lines, results printed. Errors go to standard error behind
// "<prefix>: " (no prefix when null). Ends at the end of input with an empty
// line on standard output; returns 0.
int luacxx_prompt_loop(lua_State* L, const char* prefix, luacxx_prompt_call call);

// The call with _TRACEBACK as message handler.
int luacxx_traceback_call(lua_State* L, int nargs, int nresults);
