// The state toolbox: its File-menu entries, the save modes, the State
// dialog and its handlers (the Sync dialog's are in glv2sync.cpp).
#include "skorvat2/gtoolboxstate.h"
#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"

#include "stdsys/file.h"
#include "wincxx/wchooser.h"
#include "wincxx/wdialogboxes.h"
#include "wincxx/wincxx_fluid.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>

#include <memory>
#include <string>

namespace {

// Menu picks and button presses reach gToolBoxState through its slots, and the handlers read their
// choices from the settings table. g_mnu_create has to run before called_in_init_for_mnu, which
// connects the slots to the items made by the former. The save mode and the open State dialog are
// kept in the View2Module rather than in the toolbox, so the toolboxes of several viewers share
// them. Loads asked for here run from a zero timeout, whose data is a heap string that
// load_state_now owns and frees.
void load_state_now(void* data) {
  std::unique_ptr<std::string> name(static_cast<std::string*>(data));
  glv2LoadState_(*name);
}

// A loaded state refreshes every toolbox, and this one shuts its dialog on
// refresh: were the load run inside the press of the dialog's own button,
// the button would be handled on after its dialog is gone. The load runs
// once the press has returned.
void load_state_after_press(std::string const& name) {
  // The name is copied to the heap because the caller's string may be gone when the timeout fires.
  Fl::add_timeout(0.0, load_state_now, new std::string(name));
}

}  // namespace

mToolBoxState::mToolBoxState(gToolBoxState const& owner)
    : item_state(*this, "State...", 0, 0),
      item_save_state(*this, "Save state", FL_CTRL + 's', 0),
      item_sync(*this, "Sync...", 0, 0) {
  Ptr<GLViewer2> v = owner.viewer;
  glv2_assert(v && glv2Regis().registered(v), "registered(viewer)");
  if (glv2Regis().is_offline(v))
    item_sync.set_flag(FL_MENU_INVISIBLE, true);
}

gToolBoxState::gToolBoxState(LuaObj const& s)
    : sl_reset_now(this, &gToolBoxState::on_reset_now),
      sl_load(this, &gToolBoxState::on_load),
      sl_save(this, &gToolBoxState::on_save),
      sl_state(this, &gToolBoxState::on_state),
      sl_sync(this, &gToolBoxState::on_sync),
      sl_save_now(this, &gToolBoxState::on_save_now),
      sl_save_radio(this, &gToolBoxState::on_save_radio),
      sl_sync_master(this, &gToolBoxState::on_sync_master),
      sl_sync_now(this, &gToolBoxState::on_sync_now),
      settings(s) {}

gToolBoxState::~gToolBoxState() {}

void glv2AppendState(Ptr<GLViewer2> viewer) {
  glv2_assert(viewer, "viewer");
  for (auto const& e : viewer->toolboxes.entries)
    if (dynamic_cast<gToolBoxState*>(e->tb.get()))
      return;
  // Each toolbox made here gets the same state_options table, so a mode chosen in one viewer holds
  // for the others too.
  Ptr<gToolBox> tb(new gToolBoxState((*ini()->pstate())["state_options"]));
  viewer->toolboxes.insert_below(tb, "", "win_statebox", -1);
}

void gToolBoxState::g_mnu_create(wMenu& menu) {
  // Lets the old part go first: the assignment below builds its right side before it drops the old
  // value, so both would exist for a while.
  _m = Ptr<mToolBoxState>();
  _m = new mToolBoxState(*this);
  // A submenu made by path has no element behind it: look for the entry.
  if (!menu.ppos("File"))
    menu.append_sub("File");
  menu.insert_into(*_m, "File");
}

void gToolBoxState::called_in_init_for_mnu() {
  glv2_assert(_m, "_m");
  _m->item_state.sig_picked.connect(sl_state);
  _m->item_save_state.sig_picked.connect(sl_save_now);
  _m->item_sync.sig_picked.connect(sl_sync);
  LuaObj table = *settings;
  LuaObj mode(table, "save_radio");
  // A table without save_radio gets mode 1 written, so the key holds a value before its changed
  // signal is taken.
  if (mode.is_nil())
    mode = Ptr<LuaType>(new LuaNumber(1));
  // Disconnecting first keeps the slot from being connected twice when the menu is built again.
  // The direct call at the end applies the present mode, since connecting alone reports no value.
  sl_save_radio.disconnect();
  mode.force_changed_signal()->connect(sl_save_radio);
  on_save_radio();
}

int gToolBoxState::setting(const char* key, int dflt) const {
  int v = dflt;
  // Sets the default again, so the result does not depend on what a failed read left in v.
  if (!LuaObjGet(v, LuaObj(*settings, key)))
    v = dflt;
  return v;
}

void gToolBoxState::on_save_radio() {
  wDbgPrintf("view2", "gToolBoxState::on_save_radio()\n");
  View2Module& m = view2_module();
  int mode = setting("save_radio", 1);
  // Both effects are cleared before one is chosen: going from 0 to 2 drops the block handle and
  // then sets the flag, and mode 1 leaves neither in force.
  m.state_save_block = Ptr<int>();
  m.state_save_on_update = false;
  if (mode == 0)
    m.state_save_block = ini()->sl_pout.block();
  else if (mode == 2)
    m.state_save_on_update = true;
}

void gToolBoxState::refresh() {
  wDbgPrintf("view2", "gToolBoxState::refresh()\n");
  View2Module& m = view2_module();
  if (m.state_dialog)
    m.state_dialog->do_shut();
}

void gToolBoxState::on_save_now() {
  wDbgPrintf("view2", "gToolBoxState::on_save_now()\n");
  state_save_now();
}

void gToolBoxState::on_reset_now() {
  wDbgPrintf("view2", "gToolBoxState::on_reset_now()\n");
  // With reset_radio 0 the last state file is loaded without a question. Any other value, or none,
  // leads to the question, where the answer 1 is the second button, "Yes".
  if (setting("reset_radio", 1) == 0) {
    load_state_after_press(glv2LastStateFile());
    return;
  }
  if (wDialogQuestion("Changes will only take effect on restart.\n\nContinue reset?", "No",
                      "Yes") == 1)
    glv2ClearState();
  state_save_now();
}

// Callers take an empty result as no file chosen. Saving and loading pass different keys, so each
// has its own entry in the settings.
std::string gToolBoxState::chosen_file(const char* title, const char* key) {
  LuaState filters;
  filters.luaopen();
  filters.Do("state_names_exts={{\"GLV files\",\"{glv2}\"}}");
  return wFileChooser(title, filters["state_names_exts"], LuaObj(*settings, key));
}

void gToolBoxState::on_save() {
  wDbgPrintf("view2", "gToolBoxState::on_save()\n");
  std::string name = chosen_file("Save State", "state_fname_save");
  if (!name.empty())
    glv2SaveState(name.c_str());
}

void gToolBoxState::on_load() {
  wDbgPrintf("view2", "gToolBoxState::on_load()\n");
  std::string name = chosen_file("Load State", "state_fname_load");
  if (!name.empty())
    load_state_after_press(glv2StateFileName(name));
}

// Connects `slot` to the button's press exactly once; a missing button is
// left out.
static void press_once(PtrWeak<wButton> const& b, SigSlotBase0& slot) {
  if (!b)
    return;
  b->sig_pressed.disconnect(slot);
  b->sig_pressed.connect(slot);
}

static void join_round(wFluid& d, PtrWeak<wRadio> const& r, const char* name, int value) {
  PtrWeak<wRadioRound> b = d.RadioRound(name);
  if (b && r)
    b->radio_init(*r, value);
}

void gToolBoxState::on_state() {
  wDbgPrintf("view2", "gToolBoxState::on_state()\n");
  View2Module& m = view2_module();
  if (m.state_dialog) {
    m.state_dialog->make_foreground();
    return;
  }
  const char* path = fileResFile("graphic/view2/state.fl");
  Ptr<wFluid> d = path ? wFluidCreate(path) : Ptr<wFluid>();
  // A missing resource, an unreadable file and a file without a window all end as a null win, so
  // one test covers the three.
  PtrGuarded<wWindow> win = d ? d->window() : PtrGuarded<wWindow>();
  if (!win) {
    ErrorMsg("view2", false, "the State dialog cannot be read (graphic/view2/state.fl)");
    return;
  }
  m.state_dialog = win.get();
  glv2KeepUntilShut(*win);
  win->set_sizeobj(LuaObj(*settings, "win_pos"));
  // The radio works on the key whose changed signal called_in_init_for_mnu connected to
  // on_save_radio, so these buttons need no slot here. Their values 0, 1 and 2 are the modes
  // tested there.
  PtrWeak<wRadio> save = d->Radio(LuaObj(*settings, "save_radio"));
  join_round(*d, save, "rb_no", 0);
  join_round(*d, save, "rb_terminate", 1);
  join_round(*d, save, "rb_update", 2);
  if (GLViewer2* v = viewer.get())
    v->shut_sync.sig_shut_all.connect(win->sl_do_shut);
  press_once(d->Button("bt_save_now"), sl_save_now);
  press_once(d->Button("bt_load"), sl_load);
  press_once(d->Button("bt_save"), sl_save);
  press_once(d->Button("bt_reset"), sl_reset_now);
  // Nothing listens to this key here: on_reset_now reads it when the reset button is pressed.
  PtrWeak<wRadio> reset = d->Radio(LuaObj(*settings, "reset_radio"));
  join_round(*d, reset, "r_last", 0);
  join_round(*d, reset, "r_defaults", 1);
  win->show();
}
