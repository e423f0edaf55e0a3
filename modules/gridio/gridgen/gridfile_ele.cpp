// The element-file writer and reader.
#include "gridgen/gridfile_ele.h"

#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_eleb.h"
#include "gridgen/gridgridgen.h"
#include "gridgen/qembra/qembragen.h"
#include "stdcxx/error.h"

void gWriteELE(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteELE(g,%s)", path);
  if (gSpaceDim(g) == 3) {
    ggDumpQembra(ggCreateG(g), path);
    return;
  }
  gfile_write_ele_files(g, path, Ptr<IArray1>());
}

Ptr<Grid> gReadELE(const char* path) {
  ErrorCallStack ecs("gReadELE(%s)", path);
  Ptr<GridGenIO> gg = ggLoadQembra(path);
  // A grid needs its boundary faces, which come from the .face file.
  if (gg && gg->cells && (!gg->facets || gg->facets->nrow() == 0)) {
    ErrorMsg("grid", ErrorRaising(), "unable to read %s: no boundary faces (no %s.face)", path,
             gfile_basename(path).c_str());
    return Ptr<Grid>();
  }
  return gCreateGG(gg);
}
