// The plot dialogs' colour chooser and the colour buttons that show a Lua
// colour {r, g, b} (components 0 to 1) as their background.
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wbutton.h"

#include <string>

// Asks for a new colour starting from the value at `colour`; a confirmed
// choice is written back as {r, g, b}, a cancel writes nothing.
void wColorChooser(std::string const& title, LuaObjRef const& colour);

// The toolkit colour of a Lua colour: each component times 255, truncated,
// its low eight bits; three zero bytes give the toolkit's black (index 56).
Fl_Color wColorButtonColor(LuaObjRef const& colour);

// Paints the button from the colour and redraws it; nothing for no button.
void wColorButtonPaint(wButton* button, LuaObjRef const& colour);
