// The start-up module's state: created on first use, released at exit in
// the reverse order of creation.
#include "progstartup/progstate.h"
#include "progstartup/progparamsgui.h"
#include "progstartup/progparams.h"

#include "stdsys/file.h"

bool is_interactive = false;
int prog_H = 25;
int prog_D = 20;
const char* const prog_state_file_name = "vandok2_wincxx_progstartup.ini";

ProgModuleState::ProgModuleState() {}

// Members go in reverse order of declaration; the dialog must go before the
// state whose tables it references.
ProgModuleState::~ProgModuleState() {}

ProgModuleState& prog_module() {
  static ProgModuleState state;
  return state;
}

void progStateOpen() {
  ProgModuleState& m = prog_module();
  if (!m.prog_state)
    m.prog_state = new LuaStatePersistent(filePrefFile(prog_state_file_name));
  if (!m.prog_gui_state)
    m.prog_gui_state = new LuaObjRef((*m.prog_state->pstate())["gui"]);
}

void progStartupReset() {
  ProgModuleState& m = prog_module();
  m.static_ErrorPublisherGUI_w = nullptr;
  m.sl_prog_run.disconnect();
  m.sl_prog_info.disconnect();
  m.progstartup_gui = Ptr<ProgParamsGUI>();
  m.prog_gui_state = Ptr<LuaObjRef>();
  m.prog_state = Ptr<LuaStatePersistent>();
  is_interactive = false;
  prog_H = 25;
  prog_D = 20;
  progParamIndexReset();
}
