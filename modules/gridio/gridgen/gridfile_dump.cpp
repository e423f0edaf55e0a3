// The text dump of a grid's coordinates and incidences.
#include "gridgen/gridfile_dump.h"

#include "grid/gridfaces.h"
#include "grid/gridgeom.h"
#include "gridgen/gridfile_common.h"

namespace {

// Nodes in parentheses, edges plain, faces in brackets; every blank counts.
char const* const picture[] = {
    "        (4)                (3)     ", "        / \\                / \\     ",
    "       2   4              2   1    ", "      / [3] \\            /     \\   ",
    "    (2)--6--(1)        (1)--3--(2) ", "    / \\ [4] / \\      ",
    "   2   3   5   4     ",               "  / [1] \\ / [2] \\    ",
    "(4)--1--(3)--1--(4)  "};

void title(FILE* f, char const* t) { fprintf(f, "------------------\n%s\n", t); }

// A null table leaves its title with no rows, because the loop tests `a` before it asks for the
// row count. Titles therefore appear in the same order in every dump, whichever incidences the
// grid has.
void write_rows(FILE* f, char const* t, Ptr<IArray2> const& a) {
  title(f, t);
  for (int i = 1; a && i <= a->nrow(); ++i) {
    fprintf(f, "%d:", i);
    for (int j = 1; j <= a->ncol(); ++j) fprintf(f, " %5d", (*a)(i, j));
    fprintf(f, "\n");
  }
}

void write_dump(FILE* f, Ptr<Grid> const& g) {
  for (char const* line : picture) fprintf(f, "%s\n", line);
  title(f, "Coordintes:");
  Ptr<DArray2> const& x = g->coord;
  for (int i = 1; i <= x->nrow(); ++i) {
    fprintf(f, "%d:", i);
    // The blank flag puts a blank where a minus would stand, so columns line up: 1.5 gives "
    // 1.50000e+00" and -1.5 gives "-1.50000e+00", each after one separating blank.
    for (int j = 1; j <= x->ncol(); ++j) fprintf(f, " % 10.5e", (*x)(i, j));
    fprintf(f, "\n");
  }
  write_rows(f, "CellNodes:", g->adj[gCell][gNode]);
  write_rows(f, "CellEdges:", g->adj[gCell][gEdge]);
  write_rows(f, "CellFaces:", g->adj[gCell][gFace]);
  write_rows(f, "FaceNodes:", g->adj[gFace][gNode]);
  write_rows(f, "BFaceNodes:", g->adj[gBFace][gNode]);
  write_rows(f, "BFaceEdges:", g->adj[gBFace][gEdge]);
  write_rows(f, "BFaceFacets:", g->adj[gBFace][gFace]);
  write_rows(f, "EdgeNodes:", g->adj[gEdge][gNode]);
}

}  // namespace

int gDump(Ptr<Grid> g, const char* path) {
  // These calls come before the writing because write_dump only reads g->adj: an incidence still
  // absent when the body runs is dumped as a bare title. They work on the caller's grid, not on a
  // copy.
  gPrepareEdges(g);
  gPrepareFaces(g);
  gPrepareBFNormals(g);
  return gfile_write(path, [&](FILE* f) { write_dump(f, g); }) ? 0 : -1;
}
