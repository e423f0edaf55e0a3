// The Lua terminal's command history, read from the preference directory as
// data only: the file is Lua source ("wterm = {n = ..., hlist = {...}}"),
// but it is read as data (luacxx/luadata.h: a bare interpreter of its own
// with no library, an empty environment and limits on instructions, memory,
// bytes allocated and time), and only the strings of its "wterm" table are
// taken over. A file that is anything else leaves
// the history empty with a one-line notice; nothing in it can reach a file,
// a program or the program's own interpreter.
#ifndef VIXMOOR_TOOLS_VX2TERM_HIST_H
#define VIXMOOR_TOOLS_VX2TERM_HIST_H

#include <string>

#include "luacxx/luacxx.h"

// "vixmoor2_hist.ini" in the preference directory; empty when there is none.
std::string vx2term_history_file();

// Sets the global "wterm" of `into` to the history held in `path`: {n = 0,
// hlist = {}} when the file is missing or is not plain history data (then
// with the notice on standard output). True when the history was read.
bool vx2term_read_history(const std::string& path, LuaState& into);

#endif
