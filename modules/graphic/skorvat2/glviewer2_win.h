// The legend and sensitivity settings groups of a viewer (the split between
// scene and legend; mouse and arrow-key sensitivity) and the plain groups
// that hold one of them on its own.
#pragma once

#include "wincxx/wbutton.h"
#include "wincxx/wvaluator.h"

#include <FL/Fl_Group.H>

class wLegendWidgets : public Fl_Group {
public:
  wLegendWidgets(LuaObjRef const& table, int x, int y, const char* label);
  ~wLegendWidgets() override;
  wLegendWidgets(wLegendWidgets const&) = delete;
  wLegendWidgets& operator=(wLegendWidgets const&) = delete;

  wButtonCheck freeze;
  wSlider split;
};

class wSensetiveWidgets : public Fl_Group {
public:
  wSensetiveWidgets(LuaObjRef const& table, int x, int y, const char* label);
  ~wSensetiveWidgets() override;
  wSensetiveWidgets(wSensetiveWidgets const&) = delete;
  wSensetiveWidgets& operator=(wSensetiveWidgets const&) = delete;

  wSlider drag;
  wSlider wheel;
  wSlider arrows;
};

class wLegendDialog : public Fl_Group {
public:
  explicit wLegendDialog(LuaObjRef const& table);
  ~wLegendDialog() override;

  wLegendWidgets widgets;
};

class wSensetiveDialog : public Fl_Group {
public:
  explicit wSensetiveDialog(LuaObjRef const& table);
  ~wSensetiveDialog() override;

  wSensetiveWidgets widgets;
};
