// The function style dialog of a plot: a window from the design file
// "graphic/skorvat2/funcs.fl" whose widgets edit the style table chosen by
// the plot table's `func_sel` (0-based), with three colour buttons. Every
// change of a bound key emits the dialog's redraw signal.
#pragma once

#include "luacxx/luacxx.h"
#include "stdcxx/ptrguarded.h"
#include "wincxx/wbutton.h"
#include "wincxx/wvaluator.h"
#include "wincxx/wwindow.h"

class DialogGlFunctionGUI : public wWindowGUI {
public:
  DialogGlFunctionGUI();
  DialogGlFunctionGUI(DialogGlFunctionGUI const&) = delete;
  DialogGlFunctionGUI& operator=(DialogGlFunctionGUI const&) = delete;

  void set_obj(LuaObjRef const& style);
  void on_redraw();
  void set_point_colors();
  void set_line_colors();
  void set_fill_colors();
  void on_bn_point_color();
  void on_bn_line_color();
  void on_bn_fill_color();
  void on_shut();

  Ptr<LuaObjRef> obj;
  Slot<DialogGlFunctionGUI> sl_redraw, sl_point_colors, sl_line_colors, sl_fill_colors, sl_bn_point_color,
      sl_bn_line_color, sl_bn_fill_color;
  PtrGuarded<wWindow> dialog_win;
  PtrWeak<wValueInput> vi_point_thickness, vi_line_thickness;
  PtrWeak<wSlider> si_name_x, si_name_y, si_nameline_x, si_fill_trans_color;
  PtrWeak<wButtonCheck> bc_point, bc_line, bc_fill, bc_fill_above, bc_fill_transparent, bc_name_show,
      bc_nameline;
  PtrWeak<wButton> b_point_color, b_line_color, b_fill_color;
  Signal sig_redraw;
  // The dialog window goes once it is shut.
  Slot<DialogGlFunctionGUI> sl_shut;
};

class SelGlFunctionGUI : public DialogGlFunctionGUI {
public:
  explicit SelGlFunctionGUI(LuaObjRef const& obj);
  void on_func_sel();
  void on_more();

  LuaObjRef plot;
  Slot<SelGlFunctionGUI> sl_func_sel;
  Slot<SelGlFunctionGUI> sl_more;
};

// Builds the dialog on the plot table `obj` (not shown) and connects its
// redraw signal to `redraw`; empty, after a non-fatal report, when the design
// file is missing or lacks one of the widgets.
PtrGuarded<wWindow> DialogGlFunction(LuaObjRef const& obj, SigSlotBase0& redraw);
