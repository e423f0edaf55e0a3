// The view state file: its choice, the unclean-exit guard, the writes and
// the ".glv2" state files.
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2statecheck.h"

#include "luacxx/luadata.h"
#include "stdsys/args.h"
#include "stdsys/file.h"
#include "wincxx/wdialogboxes.h"

#include <cstdio>

const char* const glv2_default_state_file = "vandok2_view.ini";

static const char* const marker_key = "LuaStatePersistent_ini_state";

Ptr<LuaStatePersistent> ini() {
  View2Module& m = view2_module();
  if (!m.ini) {
    m.ini = new LuaStatePersistent(glv2_default_state_file);
    m.ini->sig_pre_pstate.connect(m.sl_pre_pstate);
  }
  return m.ini;
}

void View2Module::on_pre_pstate(bool& read) { read = !argSwitch("nohist") && ini_read; }

void View2Module::on_pre_pout() {
  if (ini && ini->lstate)
    (*ini->lstate)[marker_key] = Ptr<LuaType>(new LuaString("closed"));
}

void glv2ReadStateFile(bool read) { view2_module().ini_read = read; }
void glv2SecureCheck(bool check) { view2_module().ini_secure_check = check; }
std::string const& glv2LastStateFile() { return view2_module().last_statefile; }

bool glv2SetStateFile(const char* name) {
  View2Module& m = view2_module();
  m.initialized_state_file = true;
  m.last_statefile = name ? name : "";
  Ptr<LuaStatePersistent> s = ini();
  if (s->lstate)
    return false;
  s->fname = m.last_statefile;
  secure_state(*s);
  return true;
}

void glv2DefaultStateFile() {
  View2Module& m = view2_module();
  if (m.initialized_state_file)
    return;
  const char* pref = filePrefFile(glv2_default_state_file);
  m.last_statefile = pref ? pref : glv2_default_state_file;
  Ptr<LuaStatePersistent> s = ini();
  if (!s->lstate)
    s->fname = m.last_statefile;
  secure_state(*s);
}

std::string glv2UncleanExitMessage(std::string const& fname) {
  return "Warning: application terminated abnormal!\n\n"
         "The following ini-file was not closed correctly:\n\n " +
         fname + "\n\nLoad settings anyway?";
}

static std::string marker_of(LuaStatePersistent& state) {
  std::string v;
  if (!LuaObjGet(v, (*state.pstate())[marker_key]))
    v.clear();
  return v;
}

// A state file that did not load is kept and never written: the user has
// to know, at the terminal and in the window, which file and why. The
// settings layer has said so on the standard error with the whole path;
// the window names the file by its name.
static void report_unloaded(LuaStatePersistent& state) {
  if (!state.load_failed || state.fname.empty())
    return;
  std::string why = state.load_why.empty() ? "its settings could not be taken" : state.load_why;
  ErrorMsg("skorvat2", false,
           "Settings file %s did not load (%s); it is kept as it is, and the settings of this run are not saved.",
           fileBaseename(state.fname.c_str()), why.c_str());
}

void secure_state(LuaStatePersistent& state) {
  View2Module& m = view2_module();
  if (!m.ini_secure_check)
    return;
  std::string marker = marker_of(state);
  report_unloaded(state);
  // Another instance runs on these settings: its "opened" is no unclean
  // exit, and the file is its own to write (the settings layer has said so).
  if (state.in_use)
    return;
  if (marker == "opened") {
    // The path goes into the message as text: a '%' in it stays a '%'.
    if (wDialogQuestion(glv2UncleanExitMessage(state.fname), "No", "Yes") == 0) {
      state.clear_inifile();
      state.clear_state();
    }
  }
  m.sl_pre_pout.disconnect();
  (*state.pstate())[marker_key] = Ptr<LuaType>(new LuaString("opened"));
  state.pout();
  state.sig_pre_pout.connect(m.sl_pre_pout);
}

// Positions, the viewers dialog's size and the visibility, into the state.
static void store_viewer_state() {
  glv2ViewerRegis* r = view2_module().regis.get();
  if (!r)
    return;
  r->write_winpos();
  if (r->vd_win)
    r->vd_win->write_sizeobj();
  r->write_visible_state_to_ini();
}

void state_save_now() {
  store_viewer_state();
  ini()->pout();
}

std::string glv2StateFileName(std::string const& name) {
  if (name.rfind(".glv2") != std::string::npos)
    return name;
  return name + ".glv2";
}

void glv2SaveState(const char* name) {
  std::string fname = glv2StateFileName(name ? name : "");
  Ptr<LuaStatePersistent> s = ini();
  if (fname == s->fname) {
    printf("error: glv2SaveState(): save on current internal state file not allowed!\n");
    fflush(stdout);
    return;
  }
  store_viewer_state();
  // A failed write has printed its own line.
  if (LuaStateDump(*s->pstate(), fname)) {
    printf("glv2SaveState(): saved %s\n", fname.c_str());
    fflush(stdout);
  }
}

void glv2LoadState(const char* name) { glv2LoadState_(glv2StateFileName(name ? name : "")); }

// The file is read as data (luacxx/luadata.h): a state from elsewhere runs
// no code, and one that does not read leaves the viewers as they are.
void glv2LoadState_(std::string name) {
  View2Module& m = view2_module();
  ++m.state_loads;
  if (fileExist(name.c_str())) {
    printf("glv2LoadState(): DoFile: %s\n", name.c_str());
    fflush(stdout);
    LuaDataChunk data;
    if (!data.run_file(name)) {
      printf("glv2LoadState(): %s did not load (%s); the viewer settings are kept\n", name.c_str(),
             data.why().c_str());
      fflush(stdout);
      return;
    }
    glv2ClearState();
    if (!data.copy_globals(ini()->pstate()->L())) {
      printf("glv2LoadState(): %s did not load whole (%s)\n", name.c_str(), data.why().c_str());
      fflush(stdout);
    }
    glv2CheckStateValues(ini()->pstate()->L(), name);
  } else {
    glv2ClearState();
    // The viewer tables are gone already: say why nothing came back.
    printf("glv2LoadState(): WARNING: no file %s, the viewer settings are cleared\n", name.c_str());
    fflush(stdout);
  }
  if (glv2ViewerRegis* r = m.regis.get())
    r->refresh();
}

void glv2ClearState() {
  LuaState* L = ini()->pstate();
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "viewer_%i", n);
    if ((*L)[name].is_nil())
      return;
    L->Do(std::string(name) + "=nil");
  }
}
