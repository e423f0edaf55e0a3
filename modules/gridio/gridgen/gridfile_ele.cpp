// The element-file writer and reader.
#include "gridgen/gridfile_ele.h"

#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_ele2d.h"
#include "gridgen/gridfile_eleb.h"
#include "gridgen/gridgridgen.h"
#include "gridgen/qembra/qembragen.h"
#include "stdcxx/error.h"

void gWriteELE(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWriteELE(g,%s)", path);
  if (gSpaceDim(g) == 3) {
    // The generator's face files mark inner faces with 0: a boundary face
    // of region 0 would come back as none.
    if (int const f = gfile_find_region0(gBFaceRegions(g), true)) {
      ErrorMsg("grid", true,
               "%s: boundary face %d is in region 0, which element files read back as an inner "
               "face: nothing written",
               path, f);
      return;
    }
    ggDumpQembra(ggCreateG(g), path);
    return;
  }
  gfile_write_ele_files(g, path, Ptr<IArray1>());
}

Ptr<Grid> gReadELE(const char* path) {
  ErrorCallStack ecs("gReadELE(%s)", path);
  // What gWriteELE writes for a planar grid is its own three files.
  if (gfile_ele_is_planar(path)) return gfile_read_ele_planar(path);
  Ptr<GridGenIO> gg = ggLoadQembra(path);
  // A grid needs its boundary faces, which come from the .face file.
  if (gg && gg->cells && (!gg->facets || gg->facets->nrow() == 0)) {
    std::string const face = gfile_basename(path) + ".face";
    if (gg->facets)
      ErrorMsg("grid", ErrorRaising(),
               "unable to read %s: no boundary faces (every face of %s has marker 0, an inner face)",
               path, face.c_str());
    else
      ErrorMsg("grid", ErrorRaising(), "unable to read %s: no boundary faces (no %s)", path,
               face.c_str());
    return Ptr<Grid>();
  }
  return gCreateGG(gg);
}
