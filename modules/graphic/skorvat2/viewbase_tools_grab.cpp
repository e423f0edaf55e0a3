// Opening the object manager: ten fresh grab entries handed to the GL
// window, cleared again when the dialog shuts.
#include "skorvat2/viewbase_tools.h"

#include "skorvat2/glv2windowkeep.h"
#include "wincxx/wincxxdbg.h"

namespace {

// Opens one grab dialog at a time over the settings table `grab.grabs`, whose entries the dialog
// edits and the GL window reads. The tables are made parent first, then the dialog, and last the
// GL window is given the list and told to redraw on changes.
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
  for (const char* t : {"grab", "grab.grabs"})
    if (!key(t).has_iter())
      key(t) = Ptr<LuaType>(new LuaTable);
  for (int i = 1; i <= grab_objects; ++i) {
    std::string e = "grab.grabs.#" + std::to_string(i);
    if (!key(e).has_iter())
      key(e) = Ptr<LuaType>(new LuaTable);
    // Written at each opening, so flags left from an earlier dialog return to true, false, true
    // even where the entry's table is kept.
    const bool values[3] = {true, false, true};
    for (int j = 0; j < 3; ++j)
      key(e + ".#" + std::to_string(j + 1)) = Ptr<LuaType>(new LuaBool(values[j]));
  }
  wGrabDialog* d;
  {
    glv2OpenGroupKeep keep;
    Fl_Group::current(nullptr);
    d = new wGrabDialog(LuaObjRef(key("grab")), grab_objects);
  }
  grab_dialog = d;
  glv2KeepUntilShut(*d);
  viewer->shut_sync.sig_shut_all.connect(d->sl_do_shut);
  d->sig_shut.connect(g->sl_grab_clear);
  d->sig_shut.connect(g->sl_invalidate_redraw);
  g->set_grabobj(LuaObjRef(key("grab.grabs")));
  g->on_redraw();
  key("grab.grabs").force_changed_signal()->connect(g->sl_invalidate_redraw);
  d->show();
}
