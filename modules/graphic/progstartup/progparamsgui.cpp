// The start-up dialog's controller: opening and closing its window, program
// selection with the window growing by the shown parameter group, the
// per-program parameter line and working directory, and run requests.
#include "progstartup/progparamsgui.h"
#include "progstartup/progstate.h"

#include "stdsys/file.h"
#include "wincxx/wchooser.h"
#include "wincxx/wincxx_fluid.h"

#include <FL/Fl.H>

#include <algorithm>

static const char* const progstartup_fl = "graphic/progstartup.fl";

static Ptr<LuaType> lua_bool(bool b) { return Ptr<LuaType>(new LuaBool(b)); }
static Ptr<LuaType> lua_string(std::string const& s) { return Ptr<LuaType>(new LuaString(s)); }

// Connects `slot` to the change signal of `o` exactly once, however often
// the window is reopened.
static void connect_once(LuaObj const& o, SigSlotBase const& slot) {
  Ptr<Signal> s = o.force_changed_signal();
  s->disconnect(slot, false);
  s->connect(slot, false);
}

namespace {
// Lives in the window's user slot; deletes the window after it was shut.
class WindowReaper : public wWindowGUI {
public:
  explicit WindowReaper(wWindow* w) : win(w) {}
  void reap() { Fl::delete_widget(win); }
  wWindow* win;
  Slot<WindowReaper> sl_reap{this, &WindowReaper::reap};
};
}  // namespace

void progDeleteWhenShut(wWindow* w) {
  WindowReaper* r = new WindowReaper(w);
  w->wgui_user = r;
  w->sig_shut.connect(r->sl_reap);
}

ProgParamsGUI::ProgParamsGUI(LuaObjRef const& progs, LuaObjRef const& gui)
    : po_progs(progs),
      po_gui(gui),
      dialog(false),
      sl_toggle_td(this, &ProgParamsGUI::on_toggle_td),
      sl_values_changed(this, &ProgParamsGUI::on_values_changed),
      sl_params_changed(this, &ProgParamsGUI::on_params_changed),
      sl_wrkdir_changed(this, &ProgParamsGUI::on_wrkdir_changed),
      sl_run_changed(this, &ProgParamsGUI::on_run_changed),
      sl_prog(this, &ProgParamsGUI::on_prog),
      sl_dir(this, &ProgParamsGUI::on_dir),
      sl_win_shut(this, &ProgParamsGUI::on_win_shut) {
  change_wrkdir();
}

// The groups' widgets are children of the window, which stays: they leave
// it before anything else goes.
ProgParamsGUI::~ProgParamsGUI() {
  sl_win_shut.disconnect();
  group = nullptr;
  groups.clear();
}

void ProgParamsGUI::change_wrkdir() {
  std::string dir;
  if (!LuaObjGet(dir, (*po_gui)["wrkdir"]))
    dir = fileWrkDir();
  bool ok = fileWrkDir(dir);
  (*po_gui)["wrkdir_valid"] = lua_bool(ok);
}

// The run request is heard before the window opens: opening lets the
// toolkit handle pending events, and a press among them must not be lost.
void ProgParamsGUI::show() {
  bool d = false;
  dialog = LuaObjGet(d, (*po_gui)["progstartup_dialog"]) && d;
  connect_once((*po_gui)["run"], sl_run_changed);
  if (dialog)
    on_toggle_td();
}

void ProgParamsGUI::on_toggle_td() {
  if (win) {
    (*po_gui)["progstartup_dialog"] = lua_bool(false);
    shut_window();
  } else {
    open_window();
  }
}

void ProgParamsGUI::shut_window() {
  if (wWindow* w = win)
    w->sl_do_shut();
}

void ProgParamsGUI::on_win_shut() {
  group = nullptr;
  groups.clear();
}

void ProgParamsGUI::open_window() {
  {
    LuaObj gui = *po_gui;
    if (gui["prog"].is_nil())
      gui["prog"] = Ptr<LuaType>(new LuaNumber(1));
  }
  groups.clear();
  Ptr<wFluidRead> settings(new wFluidRead(true, true));
  settings->when_flags[4] = false;
  const char* found = fileResFile(progstartup_fl);
  Ptr<wFluid> fluid = found ? wFluidCreate(std::string(found).c_str(), settings) : Ptr<wFluid>();
  if (!fluid) {
    ErrorMsg("wincxx", false, "missing resource file: %s (ProgParamsGUI)", progstartup_fl);
    return;
  }
  wWindow* w = fluid->window().get();
  PtrWeak<wBrowser> br_progs = fluid->Browser("br_progs");
  PtrWeak<wTextDisplay> e_info = fluid->TextDisplay("e_info");
  PtrWeak<wEditText> e_params = fluid->EditText("e_params");
  PtrWeak<wEditText> e_wrkdir = fluid->EditText("e_wrkdir");
  PtrWeak<wButton> b_run = fluid->Button("b_run");
  PtrWeak<wButton> b_dir = fluid->Button("b_dir");
  const char* missing = !w ? "window" : !br_progs ? "br_progs" : !e_info ? "e_info"
                      : !e_params ? "e_params" : !e_wrkdir ? "e_wrkdir"
                      : !b_run ? "b_run" : !b_dir ? "b_dir" : nullptr;
  if (missing) {
    fluid = Ptr<wFluid>();
    delete w;
    ErrorMsg("wincxx", false, "no %s in resource file %s (ProgParamsGUI)", missing,
             progstartup_fl);
    return;
  }
  win = w;
  cut_h = 0;
  w->resizable(nullptr);
  {
    LuaObj progs = *po_progs;
    LuaObj gui = *po_gui;
    w->set_sizeobj(gui["progstartup_dialog_win_pos"]);
    w->size_range(685, 285, Fl::w(), Fl::h(), 0, 0, 0);
    br_progs->set_obj(LuaObjRef(progs["progs"]), 0);
    br_progs->set_selobj(LuaObjRef(gui["prog"]));
    e_info->set_obj(LuaObjRef(progs["info"]));
    e_params->set_obj(LuaObjRef(gui["params"]), true);
    e_wrkdir->set_obj(LuaObjRef(gui["wrkdir"]), true);
    b_run->sig_pressed.connect(*gui["run"].force_changed_signal());
    b_dir->sig_pressed.connect(sl_dir);
    b_run->set_activeobj(gui["wrkdir_valid"]);
    b_run->set_activeobj(gui["params_valid"]);
  }
  w->sig_shut.connect(sl_win_shut);
  progDeleteWhenShut(w);
  w->resizable(e_info.get());
  w->show();
  on_prog();
  {
    LuaObj gui = *po_gui;
    connect_once(gui["prog"], sl_prog);
    connect_once(gui["params"], sl_params_changed);
    connect_once(gui["wrkdir"], sl_wrkdir_changed);
  }
  fluid = Ptr<wFluid>();
  settings = Ptr<wFluidRead>();
  (*po_gui)["progstartup_dialog"] = lua_bool(true);
  Fl::wait(0);
}

int ProgParamsGUI::get_selected_prog_id() {
  LuaObj progs = *po_progs;
  if (prog_ids.empty()) {
    for (int i = 1;; ++i) {
      std::string p;
      if (!LuaObjGet(p, progs["progs"][i]))
        break;
      for (int j = 1;; ++j) {
        std::string n;
        if (!LuaObjGet(n, progs["defs"][j]["name"]))
          break;
        if (n == p)
          prog_ids.push_back(j);
      }
    }
  }
  LuaObj gui = *po_gui;
  if (prog_ids.empty()) {
    gui["params_valid"] = lua_bool(false);
    return 0;
  }
  // A definition exists: a false flag kept from an earlier program table
  // must not leave the run button dead.
  bool valid = false;
  if (!LuaObjGet(valid, gui["params_valid"]) || !valid)
    gui["params_valid"] = lua_bool(true);
  int n = 0;
  if (!LuaObjGet(n, gui["prog"]) || n < 1 || n > int(prog_ids.size()))
    return 0;
  return prog_ids[size_t(n - 1)];
}

// The window grows by a group's rows, but no further than the screen's work
// area holds (rows below it could not be seen anyway, and a window beyond it
// gets a back buffer the display may not make). The height the screen did
// not take is kept, so that giving a group's rows back ends at the design's.
void ProgParamsGUI::grow(wWindow* w, int dh) {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, w->x(), w->y());
  int full = w->h() + cut_h + dh;
  int h = std::min(full, sh);
  cut_h = full - h;
  int y = std::max(sy, std::min(w->y(), sy + sh - h));
  w->resize(w->x(), y, w->w(), h);
}

void ProgParamsGUI::on_prog() {
  int d = get_selected_prog_id();
  if (d == 0)
    return;
  {
    LuaObj progs = *po_progs;
    LuaObj gui = *po_gui;
    e_name = progText(progs["defs"][d]["name"]);
    if (gui["wrkdir_list"][e_name].is_nil())
      gui["wrkdir_list"][e_name] = lua_string(fileWrkDir());
  }
  (*po_gui)["params"] = (*po_gui)["params_list"][e_name];
  (*po_gui)["wrkdir"] = (*po_gui)["wrkdir_list"][e_name];
  (*po_progs)["info"] = (*po_progs)["defs"][d]["info"];
  sig_info();
  Ptr<int> quiet = sl_prog.block();
  // A closed dialog has no window for the group's widgets: the selection
  // is taken, the widgets come when the dialog opens again.
  wWindow* w = win;
  if (!w)
    return;
  resize0_ParamsGroup();
  group = get_ParamsGroup(e_name);
  if (!group) {
    ParamsGroup* g = get_ParamsGroup(e_name, w);
    group = g;
    g->defs = new LuaObjRef((*po_progs)["defs"][d]["params"]);
    g->values = new LuaObjRef((*po_gui)["values"][e_name]);
    g->on_params();
    (*po_gui)["values"][e_name].force_changed_signal()->connect(sl_values_changed);
    // A program without a line of its own starts from the values its
    // fields show, so that Run passes them unedited.
    if ((*po_gui)["params_list"][e_name].is_nil())
      on_values_changed();
  }
  activate_ParamsGroup(e_name);
  w->redraw();
}

// Gives back the height of every shown group except the one of the selected
// program, which stays shown and is not grown again.
void ProgParamsGUI::resize0_ParamsGroup() {
  wWindow* w = win;
  if (!w)
    return;
  Fl_Widget* r = w->resizable();
  w->resizable(nullptr);
  for (auto& g : groups)
    if (g.second->active && g.second->height != 0 && g.first != e_name)
      grow(w, -(g.second->height + 10));
  w->resizable(r);
  w->init_sizes();
}

void ProgParamsGUI::activate_ParamsGroup(std::string const& name) {
  wWindow* w = win;
  if (!w)
    return;
  Fl_Widget* r = w->resizable();
  w->resizable(nullptr);
  for (auto& g : groups) {
    ParamsGroup& pg = *g.second;
    bool match = g.first == name;
    if (pg.active == match)
      continue;
    for (auto& p : pg.params)
      p->enable(match);
    if (!pg.active && match)
      grow(w, pg.height + 10);
    pg.active = match;
  }
  w->resizable(r);
  w->init_sizes();
}

ParamsGroup* ProgParamsGUI::get_ParamsGroup(std::string const& name) {
  for (auto& g : groups)
    if (g.first == name)
      return g.second.get();
  return nullptr;
}

ParamsGroup* ProgParamsGUI::get_ParamsGroup(std::string const& name, wWindow* window) {
  if (ParamsGroup* g = get_ParamsGroup(name))
    return g;
  std::unique_ptr<ParamsGroup> g(new ParamsGroup);
  g->program = name;
  g->window = window;
  groups.emplace_back(name, std::move(g));
  return groups.back().second.get();
}

void ProgParamsGUI::compose_values(std::vector<std::string>& words) {
  words.clear();
  if (group)
    group->compose_values(words);
}

void ProgParamsGUI::run_prog() {
  if (!e_name.empty())
    (*po_gui)["params_list"][e_name] = (*po_gui)["params"];
  sig_run();
  Ptr<int> quiet = sl_run_changed.block();
  (*po_gui)["run"] = lua_bool(true);
}

void ProgParamsGUI::on_run_changed() {
  // The program gets what the fields show: a change typed without Enter is
  // committed now, and a refused one keeps the dialog open on it.
  if (group && win && !group->commit())
    return;
  is_interactive = false;
  shut_window();
  run_prog();
}

// The handlers below record under the selected program's name; with none
// selected there is nothing to record.
void ProgParamsGUI::on_params_changed() {
  if (!e_name.empty())
    (*po_gui)["params_list"][e_name] = (*po_gui)["params"];
}

void ProgParamsGUI::on_wrkdir_changed() {
  if (!e_name.empty())
    (*po_gui)["wrkdir_list"][e_name] = (*po_gui)["wrkdir"];
  change_wrkdir();
}

void ProgParamsGUI::on_values_changed() {
  if (e_name.empty())
    return;
  Ptr<int> quiet = sl_params_changed.block();
  std::vector<std::string> words;
  compose_values(words);
  std::string line;
  for (auto const& word : words) {
    if (line.empty())
      line = word;
    else
      line += " " + word;
  }
  (*po_gui)["params_list"][e_name] = lua_string(line);
  (*po_gui)["params"] = (*po_gui)["params_list"][e_name];
}

void ProgParamsGUI::on_dir() { wDirChooser("Program working directory", (*po_gui)["wrkdir"]); }
