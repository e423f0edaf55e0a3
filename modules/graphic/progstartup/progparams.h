// Typed program parameters of the start-up dialog: the widgets that edit
// one parameter, the group of a program's parameters inside the dialog
// window, the stored values and the program's argument words.
#pragma once

#include "wincxx/wbutton.h"
#include "wincxx/wedittext.h"
#include "wincxx/wwindow.h"

#include <string>
#include <vector>

// The Lua value as text: a string, or a number in its text form; "" for
// anything else.
std::string progText(LuaObj const& o);

// One parameter: its definition record, the Lua value its widget edits,
// and its name (widget labels point into it).
class ParamBase {
public:
  ParamBase(LuaObjRef const& def, LuaObjRef const& value);
  virtual ~ParamBase();
  ParamBase(ParamBase const&) = delete;
  ParamBase& operator=(ParamBase const&) = delete;

  virtual void enable(bool on) = 0;
  virtual void add(wWindow* win) = 0;

  LuaObjRef def;
  LuaObjRef value;
  std::string name;
};

// "bool": a check box labelled with the name.
class SwitchParam : public ParamBase {
public:
  SwitchParam(LuaObjRef const& def, LuaObjRef const& value, int x, int y, int w);
  void enable(bool on) override;
  void add(wWindow* win) override;

  wButtonCheck check;
};

// "int", "double", "string": a text field labelled above with "desc".
class ValueParam : public ParamBase {
public:
  ValueParam(LuaObjRef const& def, LuaObjRef const& value, int x, int y, int w,
             std::string const& typ);
  void enable(bool on) override;
  void add(wWindow* win) override;

  std::string desc;
  wEditText field;
};

// "file": a text field and a button that opens the file chooser.
class FileParam : public ParamBase {
public:
  FileParam(LuaObjRef const& def, LuaObjRef const& value, int x, int y, int w);
  void enable(bool on) override;
  void add(wWindow* win) override;
  void on_file();

  wEditText field;
  wButton button;
  Slot<FileParam> sl_file{this, &FileParam::on_file};
};

// The parameters of one program in the dialog window.
class ParamsGroup {
public:
  ParamsGroup();
  ~ParamsGroup();
  ParamsGroup(ParamsGroup const&) = delete;
  ParamsGroup& operator=(ParamsGroup const&) = delete;

  // The stored value of a definition, found by name; appended (with the
  // definition's default) when the program has none yet.
  LuaObjRef value(LuaObjRef const& def);
  // Builds one parameter per definition below the window's current height.
  void on_params();
  // Replaces `words` with the program's argument words.
  void compose_values(std::vector<std::string>& words);

  SignalDelete sig_delete;
  wWindow* window;
  Ptr<LuaObjRef> defs;
  Ptr<LuaObjRef> values;
  bool active;
  int height;
  std::vector<Ptr<ParamBase>> params;
  Slot<ParamsGroup> sl_params;
};

// The argument words of a definition list and its stored values; values are
// found by name, so a stored list in another order still composes right.
void progComposeValues(LuaObj const& defs, LuaObj const& values,
                       std::vector<std::string>& words);

// "%f" of x, however long the text.
std::string progFormatDouble(double x);

// Append definitions to a list (the counter restarts when `defs` is nil).
void progParamValue(LuaObjRef const& defs, const char* desc, const char* name, const char* typ);
void progParamSwitch(LuaObjRef const& defs, const char* name, const char* switch_true,
                     const char* switch_false);
void progParamIndexReset();
