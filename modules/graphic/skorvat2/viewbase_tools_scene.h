// What the scene dialog shares with the scene drawing.
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"

// The colour a key holds, or the scene's default when it holds none.
wGlVector3 tbSceneColor(LuaObj const& o, bool background);
// Rebuilds `textures` of the table `room` from the texture directory.
void tbSceneTextures(LuaObjRef const& room);
