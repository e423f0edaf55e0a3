// The check of the viewers' typed settings as a state file brings them.
#pragma once

#include <string>

struct lua_State;

// Replaces each typed value of a viewer's settings that its dialog would
// not take (font sizes, colours, factors, flags, window places) by its
// default, saying so once per value on standard error with the key and
// `file`. Values that are missing are left to their owners' defaults.
void glv2CheckStateValues(lua_State* L, std::string const& file);

// The same for the one viewer whose table is the global `ident`, before the
// viewer reads it.
void glv2CheckViewerValues(lua_State* L, std::string const& ident, std::string const& file);
