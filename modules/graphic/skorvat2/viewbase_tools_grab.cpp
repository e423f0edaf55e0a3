// Opening the object manager: ten fresh grab entries handed to the GL
// window, cleared again when the dialog shuts.
#include "skorvat2/viewbase_tools.h"

#include "skorvat2/glv2windowkeep.h"
#include "wincxx/wincxxdbg.h"

namespace {

const int grab_objects = 10;

}  // namespace

void gToolBoxDefault::on_grab() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_grab()\n");
  if (grab_dialog) {
    grab_dialog->make_foreground();
    return;
  }
  wGlWindow* g = gl();
  if (!g)
    return;
  LuaObj grab(settings(), "grab");
  if (!grab.has_iter())
    grab = Ptr<LuaType>(new LuaTable);
  LuaObj grabs(grab, "grabs");
  if (!grabs.has_iter())
    grabs = Ptr<LuaType>(new LuaTable);
  for (int i = 1; i <= grab_objects; ++i) {
    LuaObj e(grabs, i);
    if (!e.has_iter())
      e = Ptr<LuaType>(new LuaTable);
    LuaObj(e, 1) = Ptr<LuaType>(new LuaBool(true));
    LuaObj(e, 2) = Ptr<LuaType>(new LuaBool(false));
    LuaObj(e, 3) = Ptr<LuaType>(new LuaBool(true));
  }
  wGrabDialog* d;
  {
    glv2OpenGroupKeep keep;
    Fl_Group::current(nullptr);
    d = new wGrabDialog(LuaObjRef(grab), grab_objects);
  }
  grab_dialog = d;
  glv2KeepUntilShut(*d);
  viewer->shut_sync.sig_shut_all.connect(d->sl_do_shut);
  d->sig_shut.connect(g->sl_grab_clear);
  d->sig_shut.connect(g->sl_invalidate_redraw);
  g->set_grabobj(LuaObjRef(LuaObj(grab, "grabs")));
  g->on_redraw();
  LuaObj(grab, "grabs").force_changed_signal()->connect(g->sl_invalidate_redraw);
  d->show();
}
