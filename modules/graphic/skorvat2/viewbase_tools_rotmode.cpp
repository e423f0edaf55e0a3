// The rotation-mode dialog: five radio buttons on `win_gl_status.rot_mode`,
// opened and shut by the toolbox's bt_rot toggle.
#include "skorvat2/viewbase_tools.h"
#include "skorvat2/viewbase_tools_dialog.h"

#include "wincxx/wincxxdbg.h"

// Toggles the rotation-mode dialog: a call while it is open shuts it, otherwise the window is
// built from its design and its five buttons are tied to the setting's radio.
void gToolBoxDefault::on_rot_Y() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_rot_Y()\n");
  if (rot_mode_dialog) {
    rot_mode_dialog->do_shut();
    return;
  }
  tbDesign d(*viewer, "graphic/wincxx/rot_mode.fl", "win_pos_rot_mode", rot_mode_dialog);
  PtrWeak<wRadioRound> b[5];
  const char* names[5] = {"rb_rot_mode_xz", "rb_rot_mode_x", "rb_rot_mode_y", "rb_rot_mode_z",
                          "rb_rot_mode_trackball"};
  for (int i = 0; d.design && i < 5; ++i)
    b[i] = d.design->RadioRound(names[i]);
  // Without a complete design no dialog opens, so the toggle goes back to 0.
  if (!d.complete({tbw(b[0]), tbw(b[1]), tbw(b[2]), tbw(b[3]), tbw(b[4])})) {
    if (wid && wid->ok())
      wid->bt_rot->value(0);
    return;
  }
  d.window->sig_close.connect(sl_rot_escape);
  PtrWeak<wRadio> r = d.design->Radio(key("win_gl_status.rot_mode"));
  // The array index is the button's value: xz is 0 and trackball 4, so the order of `names` must
  // stay.
  for (int i = 0; i < 5; ++i)
    b[i]->radio_init(*r, i);
  d.window->show();
}

void gToolBoxDefault::on_rot_escape(bool&) {
  if (wid && wid->ok())
    wid->bt_rot->value(0);
}
