// The viewers dialog: one check box per registered viewer, bound to the
// registry's table, so that ticking a line shows or hides that viewer.
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2windowkeep.h"

#include "stdsys/file.h"
#include "wincxx/wincxx_fluid.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>

// Opens and shuts one window and keeps a boolean in the view state that tells whether it is open.
// The toggle takes vd_win as the sign of an open window: when set, it clears the flag and shuts
// the window, otherwise it loads the layout, binds it and shows it. The flag turns true only after
// show(), so a layout that cannot be loaded leaves it unchanged.
static void set_dialog_flag(bool open) {
  (*ini()->pstate())["viewer_regis.viewers_dialog"] = Ptr<LuaType>(new LuaBool(open));
}

void glv2ViewerRegis::on_toggle_vd() {
  wDbgPrintf("view2", "glv2ViewerRegis::on_toggle_vd()\n");
  if (vd_win) {
    set_dialog_flag(false);
    vd_win->do_shut();
    return;
  }
  open_dialog();
}

void glv2ViewerRegis::open_dialog() {
  const char* path = fileResFile("graphic/view2/viewers.fl");
  Ptr<wFluid> d = path ? wFluidCreate(path) : Ptr<wFluid>();
  if (!d) {
    ErrorMsg("view2", false, "the viewers dialog cannot be read (graphic/view2/viewers.fl)");
    return;
  }
  PtrGuarded<wWindow> win = d->window();
  if (!win) {
    ErrorMsg("view2", false, "the viewers dialog holds no window");
    return;
  }
  vd_win = win.get();
  glv2KeepUntilShut(*vd_win);
  vd_win->set_sizeobj((*ini()->pstate())["viewer_regis.win_pos"]);
  PtrWeak<wCheckBrowser> cb = d->CheckBrowser("cb");
  if (cb) {
    if (PtrWeak<wButton> all = d->Button("bn_all"))
      all->sig_pressed.connect(cb->sl_value_all);
    if (PtrWeak<wButton> none = d->Button("bn_clear"))
      none->sig_pressed.connect(cb->sl_value_none);
    cb->set_obj(visible_ref);
  }
  vd_win->show();
  set_dialog_flag(true);
  // Handles the events already pending, without blocking for new ones.
  Fl::wait(0);
}
