// Reading and refusing the design files of the plot dialogs.
#include "skorvat2/glplot_design.h"

#include "skorvat2/glv2windowkeep.h"
#include "stdcxx/error.h"
#include "stdsys/file.h"

#include <string>

Ptr<wFluid> glplotReadDesign(const char* resource) {
  const char* path = fileResFile(resource);
  if (!path)
    return Ptr<wFluid>();
  std::string p(path);
  glv2OpenGroupKeep keep;
  Fl_Group::current(nullptr);
  return wFluidCreate(p.c_str());
}

void glplotRefuseDesign(const char* resource, wWindow* win) {
  ErrorMsg("glplot", false, "missing or incomplete resource file: %s", resource);
  if (win) {
    win->end();
    glv2Retire(*win);
  }
}
