// File and directory choosers that start from, and remember the chosen path
// in, a Lua value of the caller.
#pragma once

#include "wincxx/wbase.h"

#include <string>

// names_exts: rows {name, extension pattern}; returns the chosen absolute
// path (also written to `fname`) or "" when cancelled.
std::string wFileChooser(std::string const& title, LuaObj const& names_exts, LuaObj const& fname);
std::string wDirChooser(std::string const& title, LuaObj const& dirname);

// The filter text of the file chooser for rows {name, pattern}: one
// "name (*.pattern)" entry per row, then "All Files (*)", tab-separated.
std::string wFileChooserFilter(LuaObj const& names_exts);
