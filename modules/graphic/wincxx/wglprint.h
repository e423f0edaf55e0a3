// Text output inside a GL window's drawing and the choice of its GL font.
#pragma once

#include <string>

#include "luacxx/luacxx.h"

// Formats (cut to 255 characters) and draws at the current raster position.
void wGlPrintf(char const* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The width in pixels of a text in the GL font last selected.
double wGlTextWidth(char const* s);
// The height in pixels of a line in the GL font last selected.
double wGlTextHeight();

// Selects the GL font; false, and the font left as it was, for a name the
// widget layer's font table does not know.
bool wGlFont(std::string const& name, int size);
// The same for a Lua pair {name, size}.
bool wGlFont(LuaObj const& obj);
