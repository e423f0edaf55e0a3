// Writing "SimplexGrid 2.0" files through the plain-record grid, and
// reading them.
#include "gridgen/gridfile_sg.h"

#include <memory>

#include "grid/sxgrid/sxgrid.h"
#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_tokens.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

struct SgSections {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
};

// n rows of m numbers, the region, then `skip` tokens the reader ignores.
void read_items(struct_tks* s, int m, int skip, Ptr<IArray2>& nodes, Ptr<IArray1>& regions) {
  int const n = gfile_next_int(s);
  nodes = ia2Create(n < 0 ? 0 : n, m);
  regions = ia1Create(n < 0 ? 0 : n);
  for (int i = 1; i <= nodes->nrow(); ++i) {
    for (int j = 1; j <= m; ++j) (*nodes)(i, j) = gfile_next_int(s);
    (*regions)(i) = gfile_next_int(s);
    gfile_skip(s, skip);
  }
}

bool read_section(struct_tks* s, int& d, SgSections& a) {
  if (tksTry(s, "DIMENSION")) {
    d = gfile_next_int(s);
  } else if (tksTry(s, "NODES")) {
    int const n = gfile_next_int(s);
    if (gfile_next_int(s) != d) ErrorMsg("grid", true, "dimension error (DIMENSION %i) in section NODES", d);
    a.coord = gfile_read_reals(s, n, d);
  } else if (tksTry(s, "CELLS")) {
    read_items(s, d + 1, d + 1, a.cells, a.regions);
  } else if (tksTry(s, "FACES")) {
    read_items(s, d, d + 2, a.bfaces, a.bregions);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void gWriteSG(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteSG(g,%s)", path);
  // Held so that a failed write raised to a script frees it too.
  std::unique_ptr<sxGridStruct, void (*)(sxGridStruct*)> sx(sxCreate2(g), sxDestroy);
  gfile_write(path, [&](FILE* f) { sxDump(sx.get(), f); });
}

Ptr<Grid> gReadSG(const char* path) {
  ErrorCallStack ecs("gReadSG(%s)", path);
  dbgSet("tokenstream-debug", 0);
  FILE* f = gfile_open_read(path);
  if (!f) return Ptr<Grid>();
  GFileTokens in(f);
  int d = 0;
  SgSections a;
  if (!gfile_expect(in.tks, "SimplexGrid") || !gfile_expect(in.tks, "2.0", "SimplexGrid 2.0") ||
      !gfile_read_sections(in.tks, [&] { return read_section(in.tks, d, a); }, "END"))
    return Ptr<Grid>();
  return gCreate(a.coord, a.cells, a.regions, a.bfaces, a.bregions);
}
