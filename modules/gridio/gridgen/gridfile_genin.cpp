// Writers of generator input: ".poly", "PolyX 1.0" and the record script.
//
// Both text forms refuse a record that is not plane before they open the
// file, so a refused record leaves an existing file as it was. A field the
// record lacks is written as no items (points, segments, region points) or
// as 0 (a segment's region, a region point's number or bound); the script
// leaves its block out, so that the rebuilt record lacks it too.
#include "gridgen/gridfile_genin.h"

#include <cstdio>

#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_lua.h"
#include "gridgen/qembra/qembragen.h"
#include "stdcxx/error.h"

namespace {

template <class A>
int rows(Ptr<A> const& a) {
  return a ? a->nrow() : 0;
}

// Entry i of a per-item list, 0 where the list lacks it.
template <class T>
T item(Ptr<TArray1<T>> const& a, int i) {
  return a && i <= a->nrow() ? (*a)(i) : T(0);
}

int dimension(Ptr<GridGenIO> const& in) { return in ? ggDim(in) : 0; }

// False, after the fatal refusal, for a record that is not plane.
bool plane(int d) {
  if (d == 2) return true;
  ErrorMsg("grid", true, "only 2D supported (param 1)");
  return false;
}

// Running number, then d coordinates of row i, each followed by a blank.
void coordinates(FILE* f, TArray2<double> const& p, int i, int d) {
  fprintf(f, "%d ", i);
  for (int j = 1; j <= d; ++j) fprintf(f, "%.12g ", p(i, j));
}

void point_lines(FILE* f, GridGenIO const& in, int d) {
  for (int i = 1; i <= rows(in.points); ++i) {
    coordinates(f, *in.points, i, d);
    fputs("\n", f);
  }
}

// Running number, the first d node numbers, the region.
void segment_lines(FILE* f, GridGenIO const& in, int d) {
  int const nodes = in.facets && in.facets->ncol() < d ? in.facets->ncol() : d;
  for (int i = 1; i <= rows(in.facets); ++i) {
    fprintf(f, "%d ", i);
    for (int j = 1; j <= nodes; ++j) fprintf(f, "%d ", (*in.facets)(i, j));
    fprintf(f, "%d \n", item(in.facetregions, i));
  }
}

// Running number, coordinates, region number and volume bound.
void region_lines(FILE* f, GridGenIO const& in, int d) {
  for (int i = 1; i <= rows(in.regionpoints); ++i) {
    coordinates(f, *in.regionpoints, i, d);
    fprintf(f, "%d %.12g \n", item(in.regionnumbers, i), item(in.regionvolumes, i));
  }
}

void head(FILE* f, char const* comment, char const* writer) {
  fprintf(f, "%s Created by %s of vandok2 %s\n", comment, writer, GFILE_VERSION);
  fprintf(f, "%s Creation date: %s", comment, gfile_creation_time().c_str());
}

void poly(FILE* f, GridGenIO const& in, int d) {
  head(f, "#", "ggWritePoly");
  fprintf(f, "#\nvertices\n%d %d %d %d\n", rows(in.points), d, 0, 0);
  point_lines(f, in, d);
  fprintf(f, "#\nsegments\n%d %d \n", rows(in.facets), 1);
  segment_lines(f, in, d);
  fprintf(f, "\n0\n#\nregions\n%d\n", rows(in.regionpoints));
  region_lines(f, in, d);
}

void polyx(FILE* f, GridGenIO const& in, int d) {
  fputs("PolyX 1.0\n", f);
  head(f, "#", "ggWritePolyx");
  fprintf(f, "#\nDIMENSION %d\n", d);
  fprintf(f, "#\nNODES %d\n", rows(in.points));
  point_lines(f, in, d);
  fprintf(f, "#\nSEGMENTS %d\n", rows(in.facets));
  segment_lines(f, in, d);
  fprintf(f, "\nREGIONS %d\n", rows(in.regionpoints));
  region_lines(f, in, d);
  fputs("\nEND\n", f);
}

template <class A>
void block(FILE* f, char const* key, Ptr<A> const& a) {
  if (a) gfile_text_block(f, key, a);
}

void script(FILE* f, GridGenIO const& gg) {
  head(f, "--", "ggWriteGrid");
  fputs("_gridgenio={}\n", f);
  block(f, "_gridgenio.points", gg.points);
  block(f, "_gridgenio.facets", gg.facets);
  block(f, "_gridgenio.facetregions", gg.facetregions);
  block(f, "_gridgenio.regionpoints", gg.regionpoints);
  block(f, "_gridgenio.regionnumbers", gg.regionnumbers);
  block(f, "_gridgenio.regionvolumes", gg.regionvolumes);
  fputs("return GridGenIO(_gridgenio)\n", f);
}

template <class Write>
void write_file(char const* path, Write write) {
  gfile_write(path, write);
}

// The generator writes a record with cells as a mesh; its input files are
// wanted, so the cells are set aside while it writes and put back even if
// the writing unwinds.
class CellsAside {
 public:
  explicit CellsAside(GridGenIO& in) : in_(in), cells_(in.cells) { in_.cells = Ptr<TArray2<int>>(); }
  ~CellsAside() { in_.cells = cells_; }
  CellsAside(CellsAside const&) = delete;
  CellsAside& operator=(CellsAside const&) = delete;

 private:
  GridGenIO& in_;
  Ptr<TArray2<int>> cells_;
};

}  // namespace

void ggWritePoly(Ptr<GridGenIO> in, const char* path) {
  ErrorCallStack ecs("ggWritePoly(in,%s)", path);
  int const d = dimension(in);
  if (d == 3) {
    CellsAside aside(*in);
    ggDumpQembra(in, path);
    return;
  }
  if (!plane(d)) return;
  write_file(path, [&](FILE* f) { poly(f, *in, d); });
}

void ggWritePolyx(Ptr<GridGenIO> in, const char* path) {
  ErrorCallStack ecs("ggWritePolyx(in,%s)", path);
  int const d = dimension(in);
  if (!plane(d)) return;
  write_file(path, [&](FILE* f) { polyx(f, *in, d); });
}

void ggWriteGG(Ptr<GridGenIO> gg, const char* path) {
  ErrorCallStack ecs("ggWriteGG(gg,%s)", path);
  if (!gg) return;
  write_file(path, [&](FILE* f) { script(f, *gg); });
}
