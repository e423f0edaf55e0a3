// What a start-up macro changed, taken back whole when it is stopped or the
// program ends under it: the viewer starts as its state file left it.
#pragma once

#include "luacxx/luacxx.h"
#include "luacxx/luasnapshot.h"
#include "luacxx/macrojournal.h"

#include <FL/Fl_Window.H>

#include <vector>

class glv2TakeBack {
public:
  // Notes the settings of the state holding the viewer's (the view state
  // in the program) and the windows shown.
  explicit glv2TakeBack(LuaState const& settings);
  glv2TakeBack(glv2TakeBack const&) = delete;
  glv2TakeBack& operator=(glv2TakeBack const&) = delete;

  // Once: shuts the dialogs opened since, puts back the settings noted by
  // the journal (values in any interpreter) and the whole view state as it
  // was (the view steps' rotation, zoom and sensitivity, the tables of the
  // dialogs); `refresh`: the viewers then re-read their settings, as after
  // loading a state (not when the program ends right after).
  void restore(bool refresh);

private:
  void shut_new_windows();
  bool put_state_back();

  MacroJournal journal;
  LuaSnapshot state;
  std::vector<Fl_Window*> shown;
  bool done = false;
};
