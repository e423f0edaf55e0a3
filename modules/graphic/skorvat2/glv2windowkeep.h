// The life of the viewer's windows. Nobody deletes a viewer window
// directly (guards only watch them); a window made here goes once it is
// shut, at the toolkit's next event round, when no callback of it runs.
#pragma once

#include "wincxx/wwindow.h"

#include "wincxx/wopengroup.h"

// A top-level window: made with no group open, so that it never becomes a
// child of whatever group is being built. It is the open group afterwards.
wWindow* glv2NewWindow(int x, int y, int w, int h, const char* label);
// The same without a position: the window system places it.
wWindow* glv2NewWindow(int w, int h, const char* label);

// Deletes w after its next shut.
void glv2KeepUntilShut(wWindow& w);
// Deletes a shut window whose shut signal no longer reaches its keeper.
void glv2Retire(wWindow& w);

// Binds w's geometry to status[key] and its title to status.dialog_bar.
void glv2BindGeometry(wWindow& w, LuaObjRef const& status, const char* key);
// Whether status[key] holds a table.
bool glv2HasTable(LuaObjRef const& status, const char* key);
void glv2BindTitle(wWindow& w, LuaObjRef const& status);

// Keeps the open group of the toolkit across the making of other windows.
using glv2OpenGroupKeep = wOpenGroupKeep;

// Shuts a window that the framework replaces: nothing connected to its shut
// signal runs, and the window goes.
void glv2ShutQuietly(wWindow& w);
