// The light settings group: check buttons and sliders bound to the keys of
// a viewer's `light` table, and a window holding the group on its own.
#pragma once

#include "wincxx/wbutton.h"
#include "wincxx/wvaluator.h"
#include "wincxx/wwindow.h"

#include <FL/Fl_Group.H>

// The group stays the toolkit's current group after construction: widgets
// made next become its children until the builder ends it.
class wLightWidgets : public Fl_Group {
public:
  wLightWidgets(LuaObjRef const& table, int x, int y, const char* label);
  ~wLightWidgets() override;
  wLightWidgets(wLightWidgets const&) = delete;
  wLightWidgets& operator=(wLightWidgets const&) = delete;

  // One more activation condition for all eight widgets.
  void set_activeobj(LuaObj const& cond);

  LuaObjRef table;
  wButtonCheck light_on;
  wButtonCheck diffusive;
  wButtonCheck specular;
  wButtonCheck rays;
  wButtonCheck uniform;
  wSlider intensity;
  wSlider distance;
  wSlider light_z;
};

class wLightDialog : public wWindow {
public:
  explicit wLightDialog(LuaObjRef const& table);
  ~wLightDialog() override;

  wLightWidgets widgets;
};
