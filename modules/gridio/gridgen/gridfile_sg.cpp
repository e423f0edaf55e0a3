// Writing "SimplexGrid 2.0" files through the plain-record grid, and
// reading them.
#include "gridgen/gridfile_sg.h"

#include <memory>

#include "grid/sxgrid/sxgrid.h"
#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_tokens.h"
#include "stdcxx/error.h"

namespace {

// One section if the next token names one; false when none does (`ok`
// false: it named one that could not be read). Cells and faces carry their
// region, then numbers the reader ignores.
bool read_section(GFileTokens& in, int& d, GFileSimplices& a, bool& ok) {
  struct_tks* s = in.tks;
  if (tksTry(s, "DIMENSION")) {
    ok = gfile_read_dimension(in, "DIMENSION", 1, 3, d);
  } else if (tksTry(s, "NODES")) {
    ok = gfile_read_nodes(in, d, a.coord);
  } else if (tksTry(s, "CELLS")) {
    ok = gfile_need_dimension(in, "CELLS", "DIMENSION", d) &&
         gfile_read_items(in, "CELLS", d + 1, d + 1, a.cells, &a.regions);
  } else if (tksTry(s, "FACES")) {
    ok = gfile_need_dimension(in, "FACES", "DIMENSION", d) &&
         gfile_read_items(in, "FACES", d, d + 2, a.bfaces, &a.bregions);
  } else {
    return gfile_unused_section(in, "END", ok);
  }
  return true;
}

}  // namespace

void gWriteSG(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteSG(g,%s)", path);
  // The format leaves out the cells and boundary faces of region 0; a grid
  // with no other cell would be a file without cells, which no reader takes.
  Ptr<IArray1> const regions = gCellRegions(g);
  if (regions->nall() > 0 && gfile_find_region0(regions, false) == 0) {
    ErrorMsg("grid", true,
             "%s: every cell is in region 0 (outside every region), which SimplexGrid files leave "
             "out: nothing written",
             path);
    return;
  }
  // Held so that a failed write raised to a script frees it too.
  std::unique_ptr<sxGridStruct, void (*)(sxGridStruct*)> sx(sxCreate2(g), sxDestroy);
  gfile_write(path, [&](FILE* f) { sxDump(sx.get(), f); });
}

Ptr<Grid> gReadSG(const char* path) {
  ErrorCallStack ecs("gReadSG(%s)", path);
  FILE* f = gfile_open_read(path);
  if (!f) return Ptr<Grid>();
  GFileTokens in(f, path);
  int d = 0;
  GFileSimplices a;
  if (!in.expect("SimplexGrid") || !in.expect("2.0", "SimplexGrid 2.0") ||
      !gfile_read_sections(in, [&](bool& ok) { return read_section(in, d, a, ok); }, "END"))
    return Ptr<Grid>();
  return a.grid(in, d, "NODES", "CELLS", "FACES");
}
