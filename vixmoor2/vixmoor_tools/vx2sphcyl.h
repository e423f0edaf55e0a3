// The sphere and cylinder dialogs: one list of the model's spheres (or
// cylinders) with a check box each, "all", "none" and the model's "on"
// switch, and what the model toolbox needs to fill and read their rows.
#ifndef VIXMOOR_TOOLS_VX2SPHCYL_H
#define VIXMOOR_TOOLS_VX2SPHCYL_H

#include <vector>

#include "luacxx/luacxx.h"
#include "stdcxx/ptrguarded.h"
#include "wincxx/wbutton.h"
#include "wincxx/wcheckbrowser.h"
#include "wincxx/wwindow.h"

class gToolBoxVixmoor;
class vixmoor2;

class wSphCylDialog : public wWindow {
public:
  // settings is the dialog's table ("sphere" or "cylinder" of the viewer's
  // settings); the dialog is not shown.
  wSphCylDialog(LuaObjRef const& settings, const char* title);
  ~wSphCylDialog() override;

  wButton all;
  wButton none;
  wButtonCheck on;
  wCheckBrowser list;
};

// One object of the model's sphere or cylinder list, as the rows show it.
struct vx2ShownObject {
  const char* name;
  bool* show;
};

// What differs between the sphere and the cylinder variant.
struct vx2SphCylKind {
  const char* table;       // the dialog's table in the viewer's settings
  const char* switch_key;  // the model's switch that "on" refers to
  const char* win_pos;
  const char* title;
  const char* debug_line;
  PtrGuarded<wSphCylDialog> gToolBoxVixmoor::*dialog;
  Slot<gToolBoxVixmoor> gToolBoxVixmoor::*changed;
  std::vector<vx2ShownObject> (*objects)(vixmoor2& m);
};

vx2SphCylKind const& vx2SphereKind();
vx2SphCylKind const& vx2CylinderKind();

// Writes one row {name, shown} per object of the model, ends the rows after
// them with nil and sets the model's switch when there is any object.
void vx2RowsFromModel(gToolBoxVixmoor& tb, vx2SphCylKind const& k);

#endif
