// The dump dialogs: "OpenGL Dump" (target, format, count, record mode,
// single dump) and "MPEG Options" (encoder settings), laid out in code and
// bound to the tables `dump` and `dump.options.mpeg`.
#pragma once

#include "wincxx/wbutton.h"
#include "wincxx/wchoice.h"
#include "wincxx/wedittext.h"
#include "wincxx/wradio.h"
#include "wincxx/wwindow.h"

class wDumpDialog : public wWindow {
public:
  explicit wDumpDialog(LuaObj const& dump);
  ~wDumpDialog() override;

  void on_fname();
  void on_video();
  void on_dump_name();
  void on_record();

  LuaObjRef table;
  wEditText target;
  wButton file;
  wRadio record;
  wRadioRound record_buttons[4];
  wChoice format;
  wEditText count;
  wButton options;
  wButton dump;
  Slot<wDumpDialog> sl_fname, sl_video, sl_dump_name, sl_record;
};

class wDumpMPEGDialog : public wWindow {
public:
  explicit wDumpMPEGDialog(LuaObj const& mpeg);
  ~wDumpMPEGDialog() override;

  LuaObjRef table;
  Fl_Group buttons;
  wButton reset;
  wButton mult16;
  wEditText pause;
  wEditText command;
  wEditText param;
};
