// The dump controller of a viewer: prepares the table `dump`, owns the dump
// engine while the dump dialog is open, asks before overwriting, and serves
// the MPEG options.
#pragma once

#include "skorvat2/wdumpdialog.h"
#include "wincxx/wgldump.h"

#include <string>

class GLViewer2;

class wDumpGUI {
public:
  explicit wDumpGUI(PtrWeak<GLViewer2> const& viewer);
  wDumpGUI(wDumpGUI const&) = delete;
  wDumpGUI& operator=(wDumpGUI const&) = delete;

  void on_dump();
  void on_dump_single_dump();
  void on_dump_record();
  void on_dump_fname_changed();
  void on_dump_count(int n);
  void on_dump_error(std::string text);
  void on_dump_options();
  void on_dump_mpeg_reset();
  void on_dump_mpeg_mult16();
  // Shuts the open dump dialog (and with it the engine and the options).
  void shut_dialog();

  PtrWeak<GLViewer2> viewer;
  Slot<wDumpGUI> sl_dump_options, sl_dump_mpeg_mult16, sl_dump_mpeg_reset, sl_dump_single_dump,
      sl_dump_record, sl_dump_fname_changed;
  Slot1<wDumpGUI, int> sl_dump_count;
  Slot1<wDumpGUI, std::string> sl_dump_error;
  PtrDel<wGlDumpUI> engine;
  PtrGuarded<wDumpDialog> dialog;
  PtrGuarded<wDumpMPEGDialog> mpeg_dialog;
  Slot<wDumpGUI> sl_dump;

private:
  LuaObj dump_key(std::string const& k) const;
  LuaObjRef mpeg_table() const;
};

// The drawing area rounded down to multiples of 16, at least 16 each way.
void wDumpRound16(int& w, int& h);
