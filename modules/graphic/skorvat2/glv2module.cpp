// The framework's process-wide holder and its reset.
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/gtoolboxusermenu.h"

#include <FL/Fl.H>

View2Module& view2_module() {
  static View2Module m;
  return m;
}

void View2Module::shut_dialogs() {
  if (state_dialog)
    state_dialog->do_shut();
  if (sync_dialog)
    sync_dialog->do_shut();
  if (regis && regis->vd_win)
    regis->vd_win->do_shut();
  // A shut dialog is deleted at the toolkit's next wait, which exit never
  // reaches.
  Fl::do_widget_deletion();
}

// The dialogs write their geometry into the view state, so they close while
// it lives; the members then go in reverse order of declaration.
View2Module::~View2Module() { shut_dialogs(); }

void view2Reset() {
  View2Module& m = view2_module();
  m.shut_dialogs();
  m.open_viewer_managers.clear();
  m.regis = Ptr<glv2ViewerRegis>();
  m.ini = Ptr<LuaStatePersistent>();
  m.state_save_block = Ptr<int>();
  m.sl_pre_pstate.disconnect();
  m.sl_pre_pout.disconnect();
  m.sl_gui_update.disconnect();
  m.sl_exit_request.disconnect();
  m.ini_read = true;
  m.ini_secure_check = true;
  m.initialized_state_file = false;
  m.last_statefile.clear();
  m.framework_initialized = false;
  m.interactive = false;
  m.state_save_on_update = false;
  m.first_window_seen = false;
  m.program_run = true;
  m.with_interact = true;
  m.regis_shortcut_done = false;
  m.registered_online_viewer = false;
}
