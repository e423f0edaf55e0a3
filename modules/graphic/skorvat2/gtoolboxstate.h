// The state toolbox: "State...", "Save state" and "Sync..." first in the
// viewer's "File" menu, the save modes, and the State and Sync dialogs (one
// of each per process, whichever viewer opened them).
#pragma once

#include "skorvat2/gtoolbox.h"
#include "wincxx/wmenuitem.h"

class gToolBoxState;

// The menu part: built for a registered viewer; "Sync..." is hidden in an
// offline viewer.
class mToolBoxState : public wMenu {
public:
  explicit mToolBoxState(gToolBoxState const& owner);
  wMenuItem item_state;
  wMenuItem item_save_state;
  wMenuItem item_sync;
};

class gToolBoxState : public gToolBox {
public:
  explicit gToolBoxState(LuaObj const& settings);
  ~gToolBoxState() override;

  bool create_wid() const override { return false; }
  bool create_mnu() const override { return true; }
  void g_mnu_create(wMenu& menu) override;
  int w() const override { return 0; }
  int h() const override { return 0; }
  void called_in_init_for_mnu() override;
  void called_in_show_for_mnu() override {}
  void refresh() override;

  void on_state();
  void on_save_now();
  void on_reset_now();
  void on_save();
  void on_load();
  void on_save_radio();
  void on_sync();
  void on_sync_master();
  void on_sync_now();

  Ptr<mToolBoxState> _m;
  Slot<gToolBoxState> sl_reset_now;
  Slot<gToolBoxState> sl_load;
  Slot<gToolBoxState> sl_save;
  Slot<gToolBoxState> sl_state;
  Slot<gToolBoxState> sl_sync;
  Slot<gToolBoxState> sl_save_now;
  Slot<gToolBoxState> sl_save_radio;
  Slot<gToolBoxState> sl_sync_master;
  Slot<gToolBoxState> sl_sync_now;
  LuaObjRef settings;

private:
  // The integer at `key` of the settings; `dflt` when it holds no number.
  int setting(const char* key, int dflt) const;
  std::string chosen_file(const char* title, const char* key);
};

// Gives the viewer a state toolbox unless it has one.
void glv2AppendState(Ptr<GLViewer2> viewer);
