// The model toolbox's terminal: a console on the model's own interpreter,
// opened once and raised afterwards, shut with the viewer.
#include "vixmoor_tools/vx2toolbox.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2windowkeep.h"
#include "skorvat2/glviewer2.h"
#include "vixmoor_tools/vx2term.h"
#include "vx2model/vx2model.h"
#include "wincxx/wincxxdbg.h"

void gToolBoxVixmoor::on_terminal() {
  wDbgPrintf("vixmoor", "gToolBoxVixmoor::on_terminal()\n");
  if (term_window) {
    term_window->make_foreground();
    return;
  }
  Ptr<GLViewer2> v = viewer;
  wLuaTermWindow* w;
  {
    glv2OpenGroupKeep keep;
    Fl_Group::current(nullptr);
    w = new wLuaTermWindow(model->lstate, 10, 400, 400, 300, "Lua Terminal");
  }
  term_window = w;
  // A shut terminal goes at the next event round; the guard forgets it.
  glv2KeepUntilShut(*w);
  glv2BindGeometry(*w, LuaObjRef(glv2Key(v->po, "vixmoor")), "wterm_win_pos");
  v->shut_sync.sig_shut_all.connect(w->sl_do_shut);
  w->apply->sig_pressed.connect(model->sig_changed);
  w->show();
  Fl::wait(0);
}
