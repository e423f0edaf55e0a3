// mgridio: grid files. gWrite and gRead choose the format by the name's
// extension; the other writers take one format each. A grid argument must
// hold a grid whose arrays the writers can read. The generator input
// writers take a record; gRefine and gref1d take a grid and its bounds.
%{
#include "gridgen/gridfile_dispatch.h"
#include "gridgen/gridfile_dump.h"
#include "gridgen/gridfile_ele.h"
#include "gridgen/gridfile_eleb.h"
#include "gridgen/gridfile_genin.h"
#include "gridgen/gridfile_lua.h"
#include "gridgen/gridfile_mesh.h"
#include "gridgen/gridfile_sg.h"
#include "gridgen/gridrefine.h"
#include "gridgen/gridsortcoord.h"
%}

%rename(gRead) mgio_gRead;
%rename(gWrite) mgio_gWrite;
%rename(gWriteSG) mgio_gWriteSG;
%rename(gWriteMesh) mgio_gWriteMesh;
%rename(gWriteGrid) mgio_gWriteGrid;
%rename(gWriteXGrid) mgio_gWriteXGrid;
%rename(gWriteELE) mgio_gWriteELE;
%rename(gReadELE) mgio_gReadELE;
%rename(gWriteELEB) mgio_gWriteELEB;
%rename(gDump) mgio_gDump;
%rename(gSortCoord) mgio_gSortCoord;
%rename(ggWritePoly) mgio_ggWritePoly;
%rename(ggWritePolyx) mgio_ggWritePolyx;
%rename(ggWriteGG) mgio_ggWriteGG;
%rename(gRefine) mgio_gRefine;
%rename(gref1d) mgio_gref1d;
%inline %{
Ptr<Grid> mgio_gRead(char const* path) { return gRead(path); }
void mgio_gWrite(Ptr<Grid> const& g, char const* path) { gWrite(mgio_grid(g, "gWrite"), path); }
void mgio_gWriteSG(Ptr<Grid> const& g, char const* path) { gWriteSG(mgio_grid(g, "gWriteSG"), path); }
void mgio_gWriteMesh(Ptr<Grid> const& g, char const* path) { gWriteMesh(mgio_grid(g, "gWriteMesh"), path); }
void mgio_gWriteGrid(Ptr<Grid> const& g, char const* path) { gWriteGrid(mgio_grid(g, "gWriteGrid"), path); }
void mgio_gWriteXGrid(Ptr<Grid> const& g, char const* path) { gWriteXGrid(mgio_grid(g, "gWriteXGrid"), path); }
void mgio_gWriteELE(Ptr<Grid> const& g, char const* path) { gWriteELE(mgio_grid(g, "gWriteELE"), path); }
Ptr<Grid> mgio_gReadELE(char const* path) { return gReadELE(path); }
void mgio_gWriteELEB(Ptr<Grid> const& g, char const* path) { gWriteELEB(mgio_grid(g, "gWriteELEB"), path); }
int mgio_gDump(Ptr<Grid> const& g, char const* path) { return gDump(mgio_grid(g, "gDump"), path); }
Ptr<Grid> mgio_gSortCoord(Ptr<Grid> const& g) { return gSortCoord(mgio_grid(g, "gSortCoord")); }

// Generator input files of a record.
void mgio_ggWritePoly(Ptr<GridGenIO> const& in, char const* path) {
  mgio_object(in, "ggWritePoly", "the record");
  ggWritePoly(in, path);
}
void mgio_ggWritePolyx(Ptr<GridGenIO> const& in, char const* path) {
  mgio_object(in, "ggWritePolyx", "the record");
  ggWritePolyx(in, path);
}
void mgio_ggWriteGG(Ptr<GridGenIO> const& gg, char const* path) {
  mgio_object(gg, "ggWriteGG", "the record");
  ggWriteGG(gg, path);
}

// Refinement: one bound per cell (the generators read as many as there
// are cells, so another length is refused here).
Ptr<Grid> mgio_gRefine(Ptr<Grid> const& g, Ptr<TArray1<double> > const& cellarea, char const* flags) {
  mgio_grid(g, "gRefine");
  int const nc = gCellNodes(g)->nrow(), nb = mgio_object(cellarea, "gRefine", "the bound array").nall();
  if (nb != nc)
    mgio_refuse("gRefine", std::to_string(nb) + " cell bounds for " + std::to_string(nc) + " cells");
  return gRefine(g, cellarea, flags);
}
// The midpoint refinement reads the first coordinate of the cells' two
// nodes: a grid of another dimension is refused, as is another length.
Ptr<Grid> mgio_gref1d(Ptr<Grid> const& g, Ptr<TArray1<double> > const& h) {
  int const nb = mgio_object(h, "gref1d", "the bound array").nall();
  mgio_grid(g, "gref1d");
  if (gSpaceDim(g) != 1)
    mgio_refuse("gref1d", "the grid has " + std::to_string(gSpaceDim(g)) + " space dimensions, not 1");
  int const nc = gCellNodes(g)->nrow();
  if (nb != nc)
    mgio_refuse("gref1d", std::to_string(nb) + " cell bounds for " + std::to_string(nc) + " cells");
  return gref1d(g, h);
}
%}
