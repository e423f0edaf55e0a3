// The macro dialog and the macro runner: the text of `macro.code` edited,
// loaded from a file, recorded and run in the process-wide interpreter with
// the global `macro` as the context of the one macro running.
#include "skorvat2/viewbase_tools.h"
#include "skorvat2/viewbase_tools_dialog.h"

#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2takeback.h"
#include "skorvat2/viewbase_tools_macrotrust.h"
#include "wincxx/wluawatch.h"
#include "luacxx/luacxxu.h"
#include "luacxx/swigext_lua.h"
#include "swigluabase/swl_base_open.h"
#include "swigluagraphic/swl_graphic_open.h"
#include "swigluagrid/swl_grid_open.h"
#include "luacxx/macro.h"
#include "stdcxx/error.h"
#include "wincxx/wchooser.h"
#include "wincxx/wdialogboxes.h"
#include "wincxx/wincxxdbg.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

// The Lua modules a macro uses, each opened once per process on the
// interpreter that opened it first.
int skorvat2_open(lua_State* L) {
  glv2_assert(luacxx_open_static(L, swl_base_open, "mbase"),
              "luacxx_open_static(L,swl_base_open,\"mbase\")");
  glv2_assert(luacxx_open_static(L, swl_grid_open, "mgrid"),
              "luacxx_open_static(L,swl_grid_open,\"mgrid\")");
  glv2_assert(luacxx_open_static(L, swl_graphic_open, "mgraphic"),
              "luacxx_open_static(L,swl_graphic_open,\"mgraphic\")");
  return 1;
}

LuaObj macro_key(gToolBoxDefault const& tb, const char* key) {
  return tb.key(std::string("macro.") + key);
}

// The whole file, read as bytes; false when it cannot be read.
bool read_whole(std::string const& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad())
    return false;
  text = all.str();
  return true;
}

// The start-up check box: its own write, then the mark that the user set
// the macro here (a state read from a file never passes this way).
void startup_pressed(Fl_Widget* w, void* tb) {
  if (auto* b = dynamic_cast<wButtonCheck*>(w))
    b->update_obj();
  static_cast<gToolBoxDefault*>(tb)->on_macro_startup_set();
}

}  // namespace

void gToolBoxDefault::on_macro() {
  if (macro_dialog) {
    macro_dialog->make_foreground();
    return;
  }
  // None of the dialog's own widgets is recorded.
  macro_register_active(false);
  tbDesign d(*viewer, "graphic/skorvat2/macro.fl", "win_pos_macro", macro_dialog);
  PtrWeak<wTextEditor> text;
  PtrWeak<wEditText> fname;
  PtrWeak<wButtonCheck> startup;
  PtrWeak<wButton> open, run, reload, record;
  if (d.design) {
    text = d.design->TextEditor("te_macro");
    fname = d.design->EditText("e_filename");
    startup = d.design->ButtonCheck("cb_startup");
    open = d.design->Button("b_open");
    run = d.design->Button("b_run");
    reload = d.design->Button("b_reload");
    record = d.design->Button("b_record");
  }
  if (d.complete({tbw(text), tbw(fname), tbw(startup), tbw(open), tbw(run), tbw(reload),
                  tbw(record)})) {
    text->set_obj(LuaObjRef(macro_key(*this, "code")));
    fname->set_obj(LuaObjRef(macro_key(*this, "fname")), true);
    startup->set_obj(LuaObjRef(macro_key(*this, "startup")));
    startup->callback(startup_pressed, this);
    open->sig_pressed.connect(sl_macro_open);
    run->sig_pressed.connect(sl_macro_run);
    reload->sig_pressed.connect(sl_macro_reload);
    record->sig_pressed.connect(sl_macro_record);
    d.window->show();
  }
  macro_register_active(true);
}

void gToolBoxDefault::on_macro_open() {
  LuaState tmp;
  tmp.Do("names_exts = {{\"Macro files\", \"{lmcr}\"}}");
  wFileChooser("Open Macro", tmp["names_exts"], macro_key(*this, "fname"));
  on_macro_reload();
}

// The file is read here, never by a chunk built from its name: a name is
// data, whatever quotes or code it holds.
void gToolBoxDefault::on_macro_reload() {
  ErrorCallStack context("gToolBoxDefault::on_macro_reload()");
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_macro_reload()\n");
  std::string name;
  LuaObjGet(name, macro_key(*this, "fname"));
  if (name.empty())
    return;
  std::string text;
  if (!read_whole(name, text)) {
    ErrorMsg("glviewer2", false, "cannot read the macro file %s", name.c_str());
    return;
  }
  macro_key(*this, "code") = Ptr<LuaType>(new LuaString(text));
}

void gToolBoxDefault::macro_state_init() {
  if (macro_state)
    return;
  macro_state = new LuaState(luacxx_lua_state(true));
  wDbgPrintf("glviewer2", " macro.luaopen() ...\n");
  macro_state->luaopen();
  wDbgPrintf("glviewer2", " macro.usropen(skorvat2_open) ...\n");
  macro_state->usropen(skorvat2_open);
}

void gToolBoxDefault::on_macro_run() { macro_run(false); }

// A running macro stays stoppable by a termination request; one run at
// start-up is held to the limits of a state file (its own work: what the
// viewer does for its settings is not counted), and is stopped with a Lua
// error past them. True when the macro was stopped.
bool gToolBoxDefault::macro_run(bool at_startup) {
  ErrorCallStack context("gToolBoxDefault::on_macro_run()");
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_macro_run()\n");
  std::string code;
  if (macro_key(*this, "code").is_nil() || !LuaObjGet(code, macro_key(*this, "code")))
    return false;
  macro_state_init();
  LuaState& S = *macro_state;
  // One macro at a time in the interpreter, whichever viewer started it.
  if (!S["macro.viewer"].is_nil())
    return false;
  S["macro.viewer"] = Ptr<LuaType>(new LuaSwig<GLViewer2>(Ptr<GLViewer2>(viewer), "GLViewer2"));
  S["macro._lfuncd"] = Ptr<LuaType>(new LuaString(code));
  bool stopped = false;
  S.Do("macro.__lfuncd=loadstring(macro._lfuncd)");
  if (S["macro.__lfuncd"].is_nil())
    ErrorMsg("glviewer2", "syntax error in macro", false);
  else {
    // A start-up macro that is stopped takes back everything it changed
    // before its stop is reported, and so does the program that ends
    // under it: the viewer starts as the state file left it.
    std::optional<glv2TakeBack> back;
    if (at_startup)
      back.emplace(viewer->po.state);
    std::optional<wLuaWatch> watch;
    watch.emplace(S.L(), false, at_startup, "the start-up macro");
    if (back)
      watch->on_end([&back] { back->restore(false); });
    // The watch ends with the chunk: a report that waits for the user runs
    // no longer under it.
    auto ended = [&] {
      stopped = watch->stopped();
      watch.reset();
      if (stopped && back)
        back->restore(true);
      return true;
    };
    S.Do("macro.__lfuncd()", [&](const char*) { return ended(); });
    if (watch)
      ended();
  }
  S.Do("macro=nil");
  // The full collection also frees the viewer's binding value.
  lua_gc(S.L(), LUA_GCCOLLECT, 0);
  return stopped;
}

void gToolBoxDefault::on_macro_record() {
  Ptr<int> once = sl_macro_record.block();
  bool on = false;
  LuaObjGet(on, macro_key(*this, "record"));
  macro_key(*this, "record") = Ptr<LuaType>(new LuaBool(!on));
}

void gToolBoxDefault::macro_startup() {
  bool startup = false;
  std::string code;
  if (!LuaObjGet(startup, macro_key(*this, "startup")) || !startup)
    return;
  if (macro_key(*this, "code").is_nil() || !LuaObjGet(code, macro_key(*this, "code")) || code.empty())
    return;
  std::string const state = ini()->fname;
  std::string const record = macro_trust_file(state);
  std::string const name = viewer->po.key_path;
  if (!macro_trusted(record, name, code) &&
      wDialogQuestionNoByDefault(macro_startup_question(state), "No", "Yes") != 1)
    return;
  // Unrecorded while it runs: a macro that is stopped, or whose run ends
  // the program, asks again at the next start.
  macro_trust(record, name, std::string());
  if (macro_run(true) || !viewer)
    return;
  on_macro_startup_set();
}

void gToolBoxDefault::macro_startup_later(void* tb) { static_cast<gToolBoxDefault*>(tb)->macro_startup(); }

void gToolBoxDefault::on_macro_startup_set() {
  macro_own_file = macro_trust_file(ini()->fname);
  macro_own_load = view2_module().state_loads;
  // Every later edit of the user's own macro is recorded as it is made: at
  // exit the toolboxes are gone before the view state is written.
  if (!macro_own_watched) {
    macro_own_watched = true;
    for (const char* k : {"code", "startup"})
      if (Signal* changed = macro_key(*this, k).force_changed_signal())
        changed->connect(sl_macro_keep_own);
  }
  macro_keep_own();
}

void gToolBoxDefault::macro_keep_own() {
  if (macro_own_file.empty() || macro_own_load != view2_module().state_loads || !viewer)
    return;
  bool startup = false;
  std::string code;
  LuaObjGet(startup, macro_key(*this, "startup"));
  if (!macro_key(*this, "code").is_nil())
    LuaObjGet(code, macro_key(*this, "code"));
  macro_trust(macro_own_file, viewer->po.key_path, startup ? code : std::string());
}
