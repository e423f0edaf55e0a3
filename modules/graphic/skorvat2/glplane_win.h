// The plane dialogs: wPlaneDialog, built from the design file
// "graphic/skorvat2/plane.fl", binds the plane's point, normal, offset,
// switches and drag mode of a viewer's `plane` table; wPlaneNormalDialog, a
// smaller window built in code, edits the normal and the offset only.
#pragma once

#include "wincxx/wbutton.h"
#include "wincxx/wedittext.h"
#include "wincxx/wradio.h"
#include "wincxx/wwindow.h"

class wPlaneDialog {
public:
  explicit wPlaneDialog(LuaObj const& plane);
  wPlaneDialog(wPlaneDialog const&) = delete;
  wPlaneDialog& operator=(wPlaneDialog const&) = delete;

  void on_more();
  void on_100();
  void on_010();
  void on_001();

  LuaObjRef data;
  LuaObjRef gui;
  wWindow* window;
  Slot<wPlaneDialog> sl_window_guard;
  PtrWeak<wButton> b_resetP;
  PtrWeak<wButton> b_invert;
  Slot<wPlaneDialog> sl_more;
  Slot<wPlaneDialog> sl_100;
  Slot<wPlaneDialog> sl_010;
  Slot<wPlaneDialog> sl_001;

private:
  void on_window_deleted() { window = nullptr; }
};

class wPlaneNormalDialog : public wWindow {
public:
  explicit wPlaneNormalDialog(LuaObj const& plane);
  ~wPlaneNormalDialog() override;

  int current_state() const;
  void update_radio();
  void on_abc();
  void set_default();
  void on_radio();
  void on_scale();

  LuaObjRef data;
  Slot<wPlaneNormalDialog> sl_abc;
  wEditText x_field;
  wEditText y_field;
  wEditText z_field;
  wEditText scale_field;
  int radio_value;
  wRadio radio;
  wRadioRound r_x;
  wRadioRound r_y;
  wRadioRound r_z;
  wRadioRound r_free;
  Slot<wPlaneNormalDialog> sl_radio;
  double remembered_scale;
  Slot<wPlaneNormalDialog> sl_scale;
  wButton invert;
};

// The path of the plane dialog's design file below the resource directory.
extern const char* const wPlaneDialog_design;
