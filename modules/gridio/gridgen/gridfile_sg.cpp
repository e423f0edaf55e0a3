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

// One section if the next token names one; false when none does (`ok`
// false: it named one that could not be read). Cells and faces carry their
// region, then numbers the reader ignores.
bool read_section(GFileTokens& in, int& d, GFileSimplices& a, bool& ok) {
  struct_tks* s = in.tks;
  if (tksTry(s, "DIMENSION")) {
    d = gfile_next_int(s);
  } else if (tksTry(s, "NODES")) {
    int const n = gfile_next_int(s);
    if (gfile_next_int(s) != d) ErrorMsg("grid", true, "dimension error (DIMENSION %i) in section NODES", d);
    ok = gfile_read_coords(in, "NODES", n, d, 0, a.coord);
  } else if (tksTry(s, "CELLS")) {
    ok = gfile_read_items(in, "CELLS", gfile_next_int(s), d + 1, d + 1, a.cells, &a.regions);
  } else if (tksTry(s, "FACES")) {
    ok = gfile_read_items(in, "FACES", gfile_next_int(s), d, d + 2, a.bfaces, &a.bregions);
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
  GFileTokens in(f, path);
  int d = 0;
  GFileSimplices a;
  if (!gfile_expect(in.tks, "SimplexGrid") || !gfile_expect(in.tks, "2.0", "SimplexGrid 2.0") ||
      !gfile_read_sections(in.tks, [&](bool& ok) { return read_section(in, d, a, ok); }, "END"))
    return Ptr<Grid>();
  return a.grid(in, d, "NODES", "CELLS", "FACES");
}
