// Writing and reading Medit mesh files of grids.
#include "gridgen/gridfile_mesh.h"

#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_tokens.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

void write_items(FILE* f, char const* keyword, Ptr<IArray2> const& nodes, Ptr<IArray1> const& regions) {
  int const n = nodes ? nodes->nrow() : 0;
  fprintf(f, "\n%s %d\n", keyword, n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= nodes->ncol(); ++j) fprintf(f, "%d ", (*nodes)(i, j));
    fprintf(f, " %d\n", (*regions)(i));
  }
}

void write_body(FILE* f, Ptr<Grid> const& g, int d) {
  fprintf(f, "MeshVersionFormatted 1\n\n");
  fprintf(f, "# Created by gfile of vandok2 %s\n", GFILE_VERSION);
  fprintf(f, "# Creation date: %s", gfile_creation_time().c_str());
  fprintf(f, "Dimension  %d\n", d);
  Ptr<DArray2> const& x = g->coord;
  fprintf(f, "\nVertices %d\n", x->nrow());
  for (int i = 1; i <= x->nrow(); ++i) {
    for (int j = 1; j <= d; ++j) fprintf(f, "%.15g ", (*x)(i, j));
    fprintf(f, " 0\n");
  }
  write_items(f, d == 2 ? "Triangles" : "Tetrahedra", gCellNodes(g), gCellRegions(g));
  write_items(f, d == 2 ? "Edges" : "Triangles", gBFaceNodes(g), gBFaceRegions(g));
  fprintf(f, "\nEnd\n");
}

struct MeshSections {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
};

void read_items(struct_tks* s, int m, Ptr<IArray2>& nodes, Ptr<IArray1>& regions) {
  int const n = gfile_next_int(s);
  nodes = ia2Create(n < 0 ? 0 : n, m);
  regions = ia1Create(n < 0 ? 0 : n);
  for (int i = 1; i <= nodes->nrow(); ++i) {
    for (int j = 1; j <= m; ++j) (*nodes)(i, j) = gfile_next_int(s);
    (*regions)(i) = gfile_next_int(s);
  }
}

void read_vertices(struct_tks* s, int d, Ptr<DArray2>& coord) {
  int const n = gfile_next_int(s);
  coord = da2Create(n < 0 ? 0 : n, d);
  for (int i = 1; i <= coord->nrow(); ++i) {
    for (int j = 1; j <= d; ++j) (*coord)(i, j) = gfile_next_real(s);
    gfile_skip(s, 1);
  }
}

// Element kinds that have no place in a simplex grid, with their refusals.
struct Refused {
  char const* keyword;
  char const* message;
};
Refused const refused[] = {{"Quadrilaterals", "unable to process quadrilaterals"},
                           {"Hexaedra", "unable to process hexaedra"},
                           {"Corners", "unable to process corners"},
                           {"RequiredVertices", "unable to required vertices"},
                           {"RequiredEdges", "unable to required edges"},
                           {"Ridges", "unable to process ridges"}};

bool read_section(struct_tks* s, int& d, MeshSections& a) {
  if (tksTry(s, "Dimension")) {
    d = gfile_next_int(s);
  } else if (tksTry(s, "Vertices")) {
    read_vertices(s, d, a.coord);
  } else if (tksTry(s, "Triangles")) {
    if (d == 2) read_items(s, 3, a.cells, a.regions);
    if (d == 3) read_items(s, 3, a.bfaces, a.bregions);
  } else if (tksTry(s, "Tetrahedra")) {
    read_items(s, d + 1, a.cells, a.regions);
  } else if (tksTry(s, "Edges")) {
    if (d == 2) read_items(s, 2, a.bfaces, a.bregions);
    if (d == 3) ErrorMsg("gReadMesh", true, "unable to process edges in 3D");
  } else {
    for (Refused const& r : refused)
      if (tksTry(s, r.keyword)) {
        ErrorMsg("gReadMesh", true, "%s", r.message);
        return true;
      }
    return false;
  }
  return true;
}

}  // namespace

void gWriteMesh(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteMesh(g,%s)", path);
  int const d = g->coord->ncol();
  if (d < 2 || d > 3) {
    ErrorMsg("grid", true, "mesh files have dim 2  or 3");
    return;
  }
  gfile_write(path, [&](FILE* f) { write_body(f, g, d); });
}

Ptr<Grid> gReadMesh(const char* path) {
  ErrorCallStack ecs("gReadMesh(%s)", path);
  dbgSet("tokenstream-debug", 0);
  FILE* f = gfile_open_read(path);
  if (!f) return Ptr<Grid>();
  GFileTokens in(f);
  if (!gfile_expect(in.tks, "MeshVersionFormatted")) return Ptr<Grid>();
  gfile_skip(in.tks, 1);
  int d = 0;
  MeshSections a;
  if (!gfile_read_sections(in.tks, [&] { return read_section(in.tks, d, a); }, "End"))
    return Ptr<Grid>();
  return gCreate(a.coord, a.cells, a.regions, a.bfaces, a.bregions);
}
