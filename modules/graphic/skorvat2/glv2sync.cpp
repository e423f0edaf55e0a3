// The Sync dialog: copies chosen parts of a master viewer's state into the
// ticked slave viewers through each slave toolbox's `sync`.
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"
#include "skorvat2/gtoolboxstate.h"

#include "stdsys/file.h"
#include "wincxx/wincxx_fluid.h"
#include "wincxx/wincxxdbg.h"

// Runs one window, shared by the whole module, whose choices live in the toolbox's settings under
// master, slave and components. Opening it seeds those tables, binds the widgets to them and
// builds the slave rows; a change of the master or of the registry's viewer list rebuilds the
// rows. Pressing the button reads the tables afresh and finds master and slaves by title, so the
// tables hold no viewer pointers.
static std::string text_at(LuaObj const& o) {
  std::string s;
  if (!LuaObjGet(s, o))
    s.clear();
  return s;
}

static const char* const component_names[] = {"rot/trans/zoom", "plane", "light"};

void gToolBoxState::on_sync() {
  wDbgPrintf("view2", "gToolBoxState::on_sync()\n");
  View2Module& m = view2_module();
  // The dialog pointer is module-wide, so opening from a second viewer shuts the dialog of the
  // first.
  if (m.sync_dialog)
    m.sync_dialog->do_shut();
  glv2Regis().refresh_titles();
  LuaObj opts = *settings;
  std::string title;
  if (GLViewer2* v = viewer.get())
    title = text_at(LuaObj(*v->po, "dialog_bar"));
  LuaObj(opts, "master") = Ptr<LuaType>(new LuaString(title));
  // Opening again must not stack connections: the old ones go first, then each signal is connected
  // once.
  sl_sync_master.disconnect();
  LuaObj(opts, "master").force_changed_signal()->connect(sl_sync_master);
  glv2Regis().own["viewer_regis.visible"].force_changed_signal()->connect(sl_sync_master);
  for (int i = 0; i < 3; ++i) {
    std::string row = "components.#" + std::to_string(i + 1);
    LuaObj(opts, row + ".#1") = Ptr<LuaType>(new LuaString(component_names[i]));
    // The labels are rewritten at each opening, but a tick becomes true only when it is nil, so a
    // stored false survives.
    LuaObj tick(opts, row + ".#2");
    if (tick.is_nil())
      tick = Ptr<LuaType>(new LuaBool(true));
  }
  if (LuaObj(opts, "slave").is_nil())
    LuaObj(opts, "slave") = Ptr<LuaType>(new LuaTable);
  const char* path = fileResFile("graphic/view2/sync.fl");
  Ptr<wFluid> d = path ? wFluidCreate(path) : Ptr<wFluid>();
  PtrGuarded<wWindow> win = d ? d->window() : PtrGuarded<wWindow>();
  if (!win) {
    ErrorMsg("view2", false, "the Sync dialog cannot be read (graphic/view2/sync.fl)");
    return;
  }
  if (PtrWeak<wButton> b = d->Button("b_sync")) {
    b->sig_pressed.disconnect(sl_sync_now);
    b->sig_pressed.connect(sl_sync_now);
  }
  if (PtrWeak<wCheckBrowser> cb = d->CheckBrowser("cbr_slave"))
    cb->set_obj(LuaObjRef(LuaObj(opts, "slave")));
  if (PtrWeak<wCheckBrowser> cb = d->CheckBrowser("cbr_components"))
    cb->set_obj(LuaObjRef(LuaObj(opts, "components")));
  if (PtrWeak<wBrowser> br = d->Browser("br_master")) {
    br->set_obj(glv2Regis().visible_ref, 1);
    br->set_selobj(LuaObjRef(LuaObj(opts, "master")));
  }
  // Set before on_sync_master(), which returns at once while no dialog is recorded and would leave
  // the rows unbuilt.
  m.sync_dialog = win.get();
  on_sync_master();
  glv2KeepUntilShut(*win);
  win->set_sizeobj(LuaObj(opts, "win_pos"));
  if (GLViewer2* v = viewer.get())
    v->shut_sync.sig_shut_all.connect(win->sl_do_shut);
  win->show();
}

// The list of slaves is the dialog's: a change of the viewers after the
// dialog is gone writes nothing.
void gToolBoxState::on_sync_master() {
  wDbgPrintf("view2", "gToolBoxState::on_sync_master()\n");
  if (!view2_module().sync_dialog)
    return;
  LuaObj opts = *settings;
  std::string master = text_at(LuaObj(opts, "master"));
  LuaState& own = glv2Regis().own;
  int j = 1;
  for (int i = 1;; ++i) {
    std::string rec = "viewer_regis.visible.#" + std::to_string(i);
    if (own[rec].is_nil())
      break;
    std::string t = text_at(own[rec + ".#1"]);
    // The master gets no row, so j falls behind i: with viewers A, B, C and master B, A goes to
    // row 1 and C to row 2.
    if (t == master)
      continue;
    std::string row = "slave.#" + std::to_string(j);
    LuaObj(opts, row + ".#1") = Ptr<LuaType>(new LuaString(t));
    LuaObj tick(opts, row + ".#2");
    if (tick.is_nil())
      tick = Ptr<LuaType>(new LuaBool(false));
    ++j;
  }
  // Ends the list at the first free row, row 3 in that example; on_sync_now() stops at the first
  // nil row, so older rows beyond it are not read.
  LuaObj(opts, "slave.#" + std::to_string(j)) = Ptr<LuaType>(new LuaNil);
}

void gToolBoxState::on_sync_now() {
  wDbgPrintf("view2", "gToolBoxState::on_sync_now()\n");
  LuaObj opts = *settings;
  glv2ViewerRegis& r = glv2Regis();
  // Without a registered master there is nothing to copy from.
  glv2ViewerRegis::regis_entry_type* master = r.entry_titled(text_at(LuaObj(opts, "master")));
  if (!master || !master->v) {
    ErrorMsg("view2", false, "sync: no viewer is titled '%s'",
             text_at(LuaObj(opts, "master")).c_str());
    return;
  }
  LuaObjRef components(LuaObj(opts, "components"));
  for (int j = 1;; ++j) {
    std::string row = "slave.#" + std::to_string(j);
    if (LuaObj(opts, row).is_nil())
      break;
    bool ticked = false;
    if (!LuaObjGet(ticked, LuaObj(opts, row + ".#2")) || !ticked)
      continue;
    // Looked up by title at each press; a row without a live viewer is skipped and the others go
    // on.
    glv2ViewerRegis::regis_entry_type* slave = r.entry_titled(text_at(LuaObj(opts, row + ".#1")));
    if (!slave || !slave->v)
      continue;
    // Taken before the sync; a hidden slave gets the settings without a refresh.
    bool shown = slave->visible && slave->po;
    slave->v->toolboxes.sync(components, PtrWeak<GLViewer2>(master->v));
    if (shown)
      slave->v->refresh();
  }
}
