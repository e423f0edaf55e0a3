// The start-up module's process-wide state: the state file and its `gui`
// table, the open start-up dialog, the runner's slots, the error dialog's
// window guard, the wait flag and the parameter layout heights.
#pragma once

#include "luacxx/luacxxp.h"
#include "stdcxx/ptrguarded.h"
#include "wincxx/wwindow.h"

class ProgParamsGUI;

// Members in the order the module creates them; destroying the holder at
// exit releases them in reverse: the error window guard, the two slots, the
// dialog, the `gui` reference and last the state file, which writes itself.
struct ProgModuleState {
  Ptr<LuaStatePersistent> prog_state;
  Ptr<LuaObjRef> prog_gui_state;
  Ptr<ProgParamsGUI> progstartup_gui;
  Slot<ProgModuleState> sl_prog_run{this, &ProgModuleState::on_prog_run};
  Slot<ProgModuleState> sl_prog_info{this, &ProgModuleState::on_prog_info};
  PtrGuarded<wWindow> static_ErrorPublisherGUI_w;

  ProgModuleState();
  ~ProgModuleState();
  ProgModuleState(ProgModuleState const&) = delete;
  ProgModuleState& operator=(ProgModuleState const&) = delete;

  void on_prog_run();
  void on_prog_info();
};

ProgModuleState& prog_module();

// The wait loop of the start-up dialog goes on while this is true.
extern bool is_interactive;
// Heights of a parameter's text field and of its check box or label row.
extern int prog_H;
extern int prog_D;

// Opens the state file and the reference to its `gui` table on first use.
void progStateOpen();

// Releases the module's state as process exit does (the state file is
// written) and restores the initial layout heights and wait flag: the next
// use starts as a new run would. For tests and an orderly shutdown.
void progStartupReset();

// The name of the state file in the preference directory.
extern const char* const prog_state_file_name;
