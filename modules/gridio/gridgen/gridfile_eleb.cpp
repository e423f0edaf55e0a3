// Writing a grid as node, element and boundary text files.
#include "gridgen/gridfile_eleb.h"

#include <string>

#include "gridgen/gridfile_common.h"
#include "stdcxx/error.h"

namespace {

void write_head(FILE* f) {
  fprintf(f, "# Created by gWriteELE of vandok2 %s\n", GFILE_VERSION);
  fprintf(f, "# Creation date: %s", gfile_creation_time().c_str());
}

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
      int& k = (*m)((*bf)(i, j));
      if ((*br)(i) > k) k = (*br)(i);
    }
  return m;
}

}  // namespace

bool gfile_write_ele_files(Ptr<Grid> const& g, const char* path, Ptr<IArray1> const& markers) {
  std::string const base = gfile_basename(path);
  std::string const names[3] = {base + ".node", base + ".ele", base + ".edge"};
  // All three are opened before anything is written, and a refused one
  // takes the others with it before it is reported (a fatal report ends
  // the process): no half set is left behind.
  FILE* f[3] = {nullptr, nullptr, nullptr};
  for (int k = 0; k < 3; ++k)
    if (!(f[k] = fopen(names[k].c_str(), "w"))) {
      for (int l = 0; l < k; ++l) {
        fclose(f[l]);
        remove(names[l].c_str());
      }
      gfile_write_refused();
      return false;
    }
  int const d = g->coord->ncol();
  write_head(f[0]);
  write_nodes(f[0], g->coord, markers);
  write_head(f[1]);
  Ptr<IArray2> const& cells = gCellNodes(g);
  fprintf(f[1], "%d %d %d\n", cells ? cells->nrow() : 0, d + 1, 1);
  write_items(f[1], cells, gCellRegions(g));
  write_head(f[2]);
  Ptr<IArray2> const& bfaces = gBFaceNodes(g);
  fprintf(f[2], "%d %d\n", bfaces ? bfaces->nrow() : 0, 1);
  write_items(f[2], bfaces, gBFaceRegions(g));
  fprintf(f[2], "0\n");
  for (FILE* h : f) fclose(h);
  return true;
}

void gWriteELEB(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteELEB(g,%s)", path);
  gfile_write_ele_files(g, path, node_markers(g));
}
