// The axis settings dialog of a plot: a window from the design file
// "graphic/skorvat2/axis.fl" whose widgets edit the axis table chosen by the
// plot table's `axis_sel` (0-based), with a window of user tic rows. Every
// change of a bound key emits the dialog's redraw signal.
#pragma once

#include "luacxx/luacxx.h"
#include "stdcxx/ptrguarded.h"
#include "wincxx/wbutton.h"
#include "wincxx/wedittext.h"
#include "wincxx/wgroupwindow.h"
#include "wincxx/wradio.h"
#include "wincxx/wvaluator.h"
#include "wincxx/wwindow.h"

class DialogGlAxisGUI : public wWindowGUI {
public:
  DialogGlAxisGUI();
  DialogGlAxisGUI(DialogGlAxisGUI const&) = delete;
  DialogGlAxisGUI& operator=(DialogGlAxisGUI const&) = delete;

  void set_obj(LuaObjRef const& axis);
  void on_redraw();
  void set_colors();
  void on_tics_mode();
  void on_bn_color();
  void on_bn_tics_by_user();
  void on_shut();

  Ptr<LuaObjRef> obj;
  Slot<DialogGlAxisGUI> sl_redraw, sl_set_colors, sl_tics_mode, sl_bn_color, sl_bn_tics_by_user;
  PtrGuarded<wWindow> tics_user_win;
  PtrGuarded<wWindow> dialog_win;
  PtrWeak<wRadio> radio_tics_mode;
  PtrWeak<wRadioRound> rb_tics_by_n, rb_tics_by_dt, rb_tics_by_user;
  PtrWeak<wEditText> e_tics_n, e_tics_dt, e_range_min, e_range_max;
  PtrWeak<wValueInput> vi_thickness;
  PtrWeak<wButtonCheck> bc_log10, bc_axis_arrow, bc_axis_name, bc_axis_tics, bc_tic_lines,
      bc_tic_lines_dotted, bc_range_all;
  PtrWeak<wButton> b_color, b_tics_by_user;
  Signal sig_redraw;
  // The dialog window goes once it is shut.
  Slot<DialogGlAxisGUI> sl_shut;
};

class SelGlAxisGUI : public DialogGlAxisGUI {
public:
  explicit SelGlAxisGUI(LuaObjRef const& obj);
  void on_axis_sel();
  void on_more();

  LuaObjRef plot;
  Slot<SelGlAxisGUI> sl_axis_sel;
  Slot<SelGlAxisGUI> sl_more;
};

// One row of the Axis Tics window: element index+1 of `tics_user`.
class wGlAxisTicsUserGroup : public wGroupBase {
public:
  wGlAxisTicsUserGroup(wWindow* win, LuaObjRef const& elem, int index);
  void hide() override;
  void show() override;
  void set_activeobj(LuaObjRef const& cond) override;

  wEditText e_value;
  wEditText e_label;
  wButtonCheck bc_hide;
};

wGroupBase* wGlAxisTicsUserGroup_ctor(wWindow* win, LuaObjRef const& elem, int index);

// Builds the dialog on the plot table `obj` (not shown) and connects its
// redraw signal to `redraw`; empty, after a non-fatal report, when the design
// file is missing or lacks one of the widgets.
PtrGuarded<wWindow> DialogGlAxis(LuaObjRef const& obj, SigSlotBase0& redraw);
