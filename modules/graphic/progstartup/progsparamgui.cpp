// The start-up dialog as an argument chooser, its wait loop and the
// parameter layout setting.
#include "progstartup/progstartup.h"

#include "stdsys/file.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>

std::vector<std::string> progsParamSplit(std::string const& line) {
  std::vector<std::string> words;
  std::string rest = line;
  for (;;) {
    std::string word;
    size_t blank = rest.find(' ');
    if (blank == std::string::npos) {
      word = rest;
      rest.clear();
    } else {
      word = rest.substr(0, blank);
      rest = rest.substr(blank + 1);
    }
    if (word.empty())
      return words;
    words.push_back(word);
  }
}

static bool dialog_open() {
  ProgParamsGUI* g = prog_module().progstartup_gui.get();
  return g && g->win;
}

// Without a dialog window there is nothing to wait for: a blocking wait
// would sleep until some unrelated event arrived.
void progstartup_wait() {
  if (!is_interactive)
    is_interactive = true;
  if (dialog_open())
    Fl::wait();
  while (is_interactive && Fl::first_window() && dialog_open())
    Fl::wait();
  Fl::wait(0);
}

void progstartup_gui_begin() {
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
  Fl_Tooltip::delay(1.0f);
  error_publisher = Ptr<ErrorPublisher>();
  error_publisher = Ptr<ErrorPublisher>(new ErrorPublisherGUI);
}

// Showing can already close the dialog (its callbacks run), so each step
// checks that it is still open.
void progstartup_show_and_wait(ProgParamsGUI* g) {
  ProgModuleState& m = prog_module();
  g->show();
  if (m.progstartup_gui && !g->win && g->dialog)
    g->on_toggle_td();
  if (m.progstartup_gui)
    progstartup_wait();
}

void progsParamGUI(LuaObjRef const& progs, LuaObjRef const& gui, std::vector<std::string>& words) {
  progstartup_gui_begin();
  ProgModuleState& m = prog_module();
  m.prog_gui_state = Ptr<LuaObjRef>();
  m.prog_gui_state = new LuaObjRef(gui);
  LuaObjRef state = *m.prog_gui_state;
  if ((*state)["progstartup_dialog"].is_nil())
    (*state)["progstartup_dialog"] = Ptr<LuaType>(new LuaBool(true));
  (*state)["run"] = Ptr<LuaType>(new LuaBool(false));
  m.progstartup_gui = Ptr<ProgParamsGUI>();
  m.progstartup_gui = new ProgParamsGUI(progs, state);
  progstartup_show_and_wait(m.progstartup_gui.get());
  bool run = false;
  if (!LuaObjGet(run, (*state)["run"]) || !run)
    sig_exit();
  m.prog_gui_state = Ptr<LuaObjRef>();
  std::string line;
  if (!LuaObjGet(line, (*state)["params"]))
    line.clear();
  words = progsParamSplit(line);
}

void progsParamGUI(LuaObjRef const& progs, LuaObjRef const& gui, int& argc, char**& argv) {
  std::vector<std::string> words;
  progsParamGUI(progs, gui, words);
  argc = int(words.size()) + 1;
  argv = file_argv_create0(argc);
  file_argv_insert(&argv[0], fileBinFile());
  for (size_t i = 0; i < words.size(); ++i)
    file_argv_insert(&argv[i + 1], words[i].c_str());
}

int progParamWidgetH(int height) {
  prog_H = height;
  prog_D = int(height / 1.25);
  return prog_D;
}
