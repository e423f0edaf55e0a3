// Writing and reading Medit mesh files of grids.
#include "gridgen/gridfile_mesh.h"

#include <cstring>

#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_tokens.h"
#include "stdcxx/error.h"

namespace {

void write_items(FILE* f, char const* keyword, Ptr<IArray2> const& nodes, Ptr<IArray1> const& regions) {
  int const n = nodes ? nodes->nrow() : 0;
  fprintf(f, "\n%s\n%d\n", keyword, n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= nodes->ncol(); ++j) fprintf(f, "%d ", (*nodes)(i, j));
    fprintf(f, " %d\n", (*regions)(i));
  }
}

void write_body(FILE* f, Ptr<Grid> const& g, int d) {
  // Version 2 declares double precision, so a peer reads the 17 digits
  // written as the doubles they are; counts stand on their own lines.
  fprintf(f, "MeshVersionFormatted 2\n\n");
  fprintf(f, "# Created by gfile of vandok2 %s\n", GFILE_VERSION);
  fprintf(f, "# Creation date: %s", gfile_creation_time().c_str());
  fprintf(f, "Dimension  %d\n", d);
  Ptr<DArray2> const& x = g->coord;
  fprintf(f, "\nVertices\n%d\n", x->nrow());
  for (int i = 1; i <= x->nrow(); ++i) {
    for (int j = 1; j <= d; ++j) fprintf(f, "%.17g ", (*x)(i, j));
    fprintf(f, " 0\n");
  }
  write_items(f, d == 2 ? "Triangles" : "Tetrahedra", gCellNodes(g), gCellRegions(g));
  write_items(f, d == 2 ? "Edges" : "Triangles", gBFaceNodes(g), gBFaceRegions(g));
  fprintf(f, "\nEnd\n");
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

// One section if the next token names one; false when none does (`ok`
// false: it named one that could not be read). Vertices carry a reference
// the reader ignores; elements their region.
bool read_section(GFileTokens& in, int& d, GFileSimplices& a, bool& ok) {
  struct_tks* s = in.tks;
  auto need_d = [&](char const* section) { return gfile_need_dimension(in, section, "Dimension", d); };
  if (tksTry(s, "Dimension")) {
    ok = gfile_read_dimension(in, "Dimension", 2, 3, d);
  } else if (tksTry(s, "Vertices")) {
    int n;
    ok = need_d("Vertices") && in.count(n, "Vertices") && gfile_read_coords(in, "Vertices", n, d, 1, a.coord);
  } else if (tksTry(s, "Triangles")) {
    ok = need_d("Triangles") && (d == 2 ? gfile_read_items(in, "Triangles", 3, 0, a.cells, &a.regions)
                                        : gfile_read_items(in, "Triangles", 3, 0, a.bfaces, &a.bregions));
  } else if (tksTry(s, "Tetrahedra")) {
    // A tetrahedron has four corners: in the plane it has no place.
    if (d == 2) ErrorMsg("gReadMesh", true, "unable to process tetrahedra in 2D");
    ok = d != 2 && need_d("Tetrahedra") && gfile_read_items(in, "Tetrahedra", 4, 0, a.cells, &a.regions);
  } else if (d != 3 && tksTry(s, "Edges")) {
    ok = need_d("Edges") && gfile_read_items(in, "Edges", 2, 0, a.bfaces, &a.bregions);
  } else {
    // Sections with no place in a simplex grid: empty ones are skipped.
    char const* why = nullptr;
    char* t = tksGetToken(s);
    s->pushed = t;
    if (t && d == 3 && std::strcmp(t, "Edges") == 0) why = "unable to process edges in 3D";
    for (Refused const& r : refused)
      if (t && std::strcmp(t, r.keyword) == 0) why = r.message;
    return gfile_unused_section(in, "End", ok, "gReadMesh", why);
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
  FILE* f = gfile_open_read(path);
  if (!f) return Ptr<Grid>();
  GFileTokens in(f, path);
  // The version says the precision; both are read as written.
  if (!in.expect("MeshVersionFormatted") ||
      !in.skip(1, GFileField{nullptr, "the version after MeshVersionFormatted", 0, 0}))
    return Ptr<Grid>();
  int d = 0;
  GFileSimplices a;
  if (!gfile_read_sections(in, [&](bool& ok) { return read_section(in, d, a, ok); }, "End"))
    return Ptr<Grid>();
  return a.grid(in, d, "Vertices", d == 2 ? "Triangles" : "Tetrahedra", d == 2 ? "Edges" : "Triangles");
}
