// mgridio: grid files. gWrite and gRead choose the format by the name's
// extension; the other writers take one format each. A grid argument must
// hold a grid whose arrays the writers can read.
%{
#include "gridgen/gridfile_dispatch.h"
#include "gridgen/gridfile_dump.h"
#include "gridgen/gridfile_eleb.h"
#include "gridgen/gridfile_lua.h"
#include "gridgen/gridfile_mesh.h"
#include "gridgen/gridfile_sg.h"
#include "gridgen/gridsortcoord.h"
%}

%rename(gRead) mgio_gRead;
%rename(gWrite) mgio_gWrite;
%rename(gWriteSG) mgio_gWriteSG;
%rename(gWriteMesh) mgio_gWriteMesh;
%rename(gWriteGrid) mgio_gWriteGrid;
%rename(gWriteXGrid) mgio_gWriteXGrid;
%rename(gWriteELEB) mgio_gWriteELEB;
%rename(gDump) mgio_gDump;
%rename(gSortCoord) mgio_gSortCoord;
%inline %{
Ptr<Grid> mgio_gRead(char const* path) { return gRead(path); }
void mgio_gWrite(Ptr<Grid> const& g, char const* path) { gWrite(mgio_grid(g, "gWrite"), path); }
void mgio_gWriteSG(Ptr<Grid> const& g, char const* path) { gWriteSG(mgio_grid(g, "gWriteSG"), path); }
void mgio_gWriteMesh(Ptr<Grid> const& g, char const* path) { gWriteMesh(mgio_grid(g, "gWriteMesh"), path); }
void mgio_gWriteGrid(Ptr<Grid> const& g, char const* path) { gWriteGrid(mgio_grid(g, "gWriteGrid"), path); }
void mgio_gWriteXGrid(Ptr<Grid> const& g, char const* path) { gWriteXGrid(mgio_grid(g, "gWriteXGrid"), path); }
void mgio_gWriteELEB(Ptr<Grid> const& g, char const* path) { gWriteELEB(mgio_grid(g, "gWriteELEB"), path); }
int mgio_gDump(Ptr<Grid> const& g, char const* path) { return gDump(mgio_grid(g, "gDump"), path); }
Ptr<Grid> mgio_gSortCoord(Ptr<Grid> const& g) { return gSortCoord(mgio_grid(g, "gSortCoord")); }
%}
