// Writing a grid as node, element and boundary text files.
#include "gridgen/gridfile_eleb.h"

#include <string>

#include "gridgen/gridfile_common.h"
#include "stdcxx/error.h"

namespace {

// Both lines begin with '#', which gfile_ele_is_planar skips on its way to the counts. The date
// brings its own newline.
void write_head(FILE* f) {
  fprintf(f, "# Created by gWriteELE of vandok2 %s\n", GFILE_VERSION);
  fprintf(f, "# Creation date: %s", gfile_creation_time().c_str());
}

// The marker count in the header and the marker column must change together, since read_nodes
// works out the row length from the header. Coordinates keep 8 significant digits, so 1/3 is
// written as 0.33333333 and does not read back as the same double.
void write_nodes(FILE* f, Ptr<DArray2> const& x, Ptr<IArray1> const& markers) {
  int const d = x->ncol();
  fprintf(f, "%d %d %d %d\n", x->nrow(), d, 0, markers ? 1 : 0);
  for (int i = 1; i <= x->nrow(); ++i) {
    fprintf(f, "%d ", i);
    for (int j = 1; j <= d; ++j) fprintf(f, "%.8g ", (*x)(i, j));
    if (markers) fprintf(f, "%d", (*markers)(i));
    fprintf(f, "\n");
  }
}

// Without nodes nothing is written and `regions` is not touched; otherwise it needs an entry for
// every row.
void write_items(FILE* f, Ptr<IArray2> const& nodes, Ptr<IArray1> const& regions) {
  int const n = nodes ? nodes->nrow() : 0;
  for (int i = 1; i <= n; ++i) {
    fprintf(f, "%d ", i);
    for (int j = 1; j <= nodes->ncol(); ++j) fprintf(f, "%d ", (*nodes)(i, j));
    fprintf(f, "%d\n", (*regions)(i));
  }
}

// The largest boundary region of the faces at each node, 0 off the boundary.
Ptr<IArray1> node_markers(Ptr<Grid> const& g) {
  Ptr<IArray1> m = ia1Create(g->coord->nrow());
  for (int i = 1; i <= m->nrow(); ++i) (*m)(i) = 0;
  Ptr<IArray2> const& bf = gBFaceNodes(g);
  Ptr<IArray1> const br = gBFaceRegions(g);
  for (int i = 1; bf && i <= bf->nrow(); ++i)
    for (int j = 1; j <= bf->ncol(); ++j) {
      // A node shared by faces of regions 2 and 5 ends with 5, whatever the order of the faces. As
      // markers start at 0, a negative region never shows.
      int& k = (*m)((*bf)(i, j));
      if ((*br)(i) > k) k = (*br)(i);
    }
  return m;
}

}  // namespace

bool gfile_write_ele_files(Ptr<Grid> const& g, const char* path, Ptr<IArray1> const& markers) {
  std::string const base = gfile_basename(path);
  int const d = g->coord->ncol();
  // The three belong together: none replaces an older file unless all
  // were written.
  auto nodes = [&](FILE* f) {
    write_head(f);
    write_nodes(f, g->coord, markers);
  };
  auto cells = [&](FILE* f) {
    write_head(f);
    Ptr<IArray2> const& c = gCellNodes(g);
    // A cell has d + 1 corners: 3 for a triangle, 4 for a tetrahedron. The final 1 announces the
    // region that write_items puts at the end of each row.
    fprintf(f, "%d %d %d\n", c ? c->nrow() : 0, d + 1, 1);
    write_items(f, c, gCellRegions(g));
  };
  auto bfaces = [&](FILE* f) {
    write_head(f);
    Ptr<IArray2> const& b = gBFaceNodes(g);
    // No corner count here, unlike the cells: read_items expects one only for rows of three nodes.
    fprintf(f, "%d %d\n", b ? b->nrow() : 0, 1);
    write_items(f, b, gBFaceRegions(g));
    // This stands after the counted rows, where read_rows has already stopped.
    fprintf(f, "0\n");
  };
  return gfile_write_set({base + ".node", base + ".ele", base + ".edge"}, {nodes, cells, bfaces});
}

void gWriteELEB(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteELEB(g,%s)", path);
  gfile_write_ele_files(g, path, node_markers(g));
}
