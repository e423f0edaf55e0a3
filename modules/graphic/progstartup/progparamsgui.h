// The start-up dialog's controller: builds the dialog from its design file,
// binds it to the program table and the dialog-state table, keeps one
// parameter group per program and announces selection and run requests.
#pragma once

#include "progstartup/progparams.h"

#include "wincxx/wwindow.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ProgParamsGUI {
public:
  ProgParamsGUI(LuaObjRef const& progs, LuaObjRef const& gui);
  ~ProgParamsGUI();
  ProgParamsGUI(ProgParamsGUI const&) = delete;
  ProgParamsGUI& operator=(ProgParamsGUI const&) = delete;

  void show();
  void on_toggle_td();
  void on_prog();
  // The 1-based index in "defs" of the selected row; 0 when nothing valid
  // is selected.
  int get_selected_prog_id();
  void run_prog();
  void on_run_changed();
  void on_params_changed();
  void on_wrkdir_changed();
  void on_values_changed();
  void on_dir();
  void change_wrkdir();
  void compose_values(std::vector<std::string>& words);

  ParamsGroup* get_ParamsGroup(std::string const& name);
  ParamsGroup* get_ParamsGroup(std::string const& name, wWindow* window);
  void activate_ParamsGroup(std::string const& name);
  void resize0_ParamsGroup();

  LuaObjRef po_progs;
  LuaObjRef po_gui;
  // Owned here; a group goes before the window whose children its widgets
  // are (see on_win_shut).
  std::vector<std::pair<std::string, std::unique_ptr<ParamsGroup>>> groups;
  PtrGuarded<ParamsGroup> group;
  std::string e_name;
  std::vector<int> prog_ids;
  bool dialog;
  PtrGuarded<wWindow> win;
  // Of the window's height with its shown group, what the screen did not hold.
  int cut_h = 0;
  Signal sig_run;
  Signal sig_info;
  Slot<ProgParamsGUI> sl_toggle_td;
  Slot<ProgParamsGUI> sl_values_changed;
  Slot<ProgParamsGUI> sl_params_changed;
  Slot<ProgParamsGUI> sl_wrkdir_changed;
  Slot<ProgParamsGUI> sl_run_changed;
  Slot<ProgParamsGUI> sl_prog;
  Slot<ProgParamsGUI> sl_dir;
  Slot<ProgParamsGUI> sl_win_shut;

private:
  void open_window();
  void shut_window();
  void on_win_shut();
  void grow(wWindow* w, int dh);
};

// Deletes a window soon after it was shut (once the toolkit is back in its
// event loop, so that a callback of the window may still finish).
void progDeleteWhenShut(wWindow* w);
