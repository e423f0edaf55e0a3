// The viewer framework's process-wide state in one holder, so that process
// exit releases it in a fixed order: dialogs and the registry first, then
// the view state (which writes its file), and only then the hooks and the
// save block that its final write still needs.
#pragma once

#include "luacxx/luacxxp.h"
#include "stdcxx/ptrguarded.h"
#include "wincxx/wwindow.h"

#include <list>
#include <string>

class glv2ViewerRegis;
class OpenViewerManager;

struct View2Module {
  // Members are destroyed in reverse order: everything below `ini` goes
  // before the view state, everything above it after.
  Slot1<View2Module, bool&> sl_pre_pstate{this, &View2Module::on_pre_pstate};
  Slot<View2Module> sl_pre_pout{this, &View2Module::on_pre_pout};
  Slot<View2Module> sl_gui_update{this, &View2Module::on_gui_update};
  Slot<View2Module> sl_exit_request{this, &View2Module::on_exit_request};
  Ptr<int> state_save_block;  // held while save mode 0 blocks the final write
  Ptr<LuaStatePersistent> ini;
  Ptr<glv2ViewerRegis> regis;
  std::list<Ptr<OpenViewerManager>> open_viewer_managers;
  PtrGuarded<wWindow> state_dialog;
  PtrGuarded<wWindow> sync_dialog;

  // Flags and names of the view state and the loop.
  bool ini_read = true;
  bool ini_secure_check = true;
  bool initialized_state_file = false;
  std::string last_statefile;
  bool framework_initialized = false;
  bool interactive = false;
  bool state_save_on_update = false;
  bool first_window_seen = false;
  bool program_run = true;
  // States loaded with Load State so far: a start-up macro the user set
  // before a load is not the one the load brought.
  int state_loads = 0;
  bool with_interact = true;
  bool regis_shortcut_done = false;
  bool registered_online_viewer = false;

  View2Module() = default;
  ~View2Module();
  View2Module(View2Module const&) = delete;
  View2Module& operator=(View2Module const&) = delete;

  void on_pre_pstate(bool& read);
  void on_pre_pout();
  void on_gui_update();
  void on_exit_request();
  // Closes the open dialogs while the view state can still take their
  // geometry.
  void shut_dialogs();
};

View2Module& view2_module();

// Releases everything as process exit would (the view state writes its file
// unless save mode 0 blocks it) and restores every flag, so that the next
// use starts as a new run. For tests.
void view2Reset();
