// Lua grid scripts: a grid stored as a data file whose Lua chunks rebuild
// it with gCreateP from array blocks in text (".grid") or XDR (".xgrid")
// form, and the reader that evaluates such a script (or a hand-written
// ".geom" one) and takes the grid it returns.
#ifndef GRIDGEN_GRIDFILE_LUA_H
#define GRIDGEN_GRIDFILE_LUA_H

#include <cstdio>

#include "grid/grid.h"
#include "lua.hpp"

// One array as a text data-file block under a table key ("_grid.coord"):
// its create line, "Data{key}", the values and the closing "$".
void gfile_text_block(FILE* f, char const* key, Ptr<TArray2<double>> const& a);
void gfile_text_block(FILE* f, char const* key, Ptr<TArray2<int>> const& a);
void gfile_text_block(FILE* f, char const* key, Ptr<TArray1<double>> const& a);
void gfile_text_block(FILE* f, char const* key, Ptr<TArray1<int>> const& a);

void gWriteGrid(Ptr<Grid> g, const char* path);
void gWriteXGrid(Ptr<Grid> g, const char* path);

// In the process-wide interpreter (created when there is none).
Ptr<Grid> gReadLDF(const char* path);
// In the given interpreter, which must hold the data-file and grid modules.
Ptr<Grid> gReadLDF(lua_State* L, const char* path);

#endif
