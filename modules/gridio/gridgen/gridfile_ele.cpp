// The element-file writer and reader.
#include "gridgen/gridfile_ele.h"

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
  return gCreateGG(ggLoadQembra(path));
}
