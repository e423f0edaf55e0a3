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
  // Commits a change typed but not yet entered; false when it was refused.
  virtual bool commit() { return true; }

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

// "int", "double", "string": a text field labelled above with "desc". A
// stored number its type does not hold is refused as a typed one is: the
// field shows the definition's default in the refusal tint.
class ValueParam : public ParamBase {
public:
  ValueParam(LuaObjRef const& def, LuaObjRef const& value, int x, int y, int w,
             std::string const& typ);
  void enable(bool on) override;
  void add(wWindow* win) override;
  bool commit() override { return !field.pending() || field.commit(); }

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
  bool commit() override { return !field.pending() || field.commit(); }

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
  // definition's default) when the program has none yet. A default that
  // cannot be stored (a table, a function) is reported and left out.
  LuaObjRef value(LuaObjRef const& def);
  // Builds one parameter per definition below the window's current height.
  void on_params();
  // Replaces `words` with the program's argument words.
  void compose_values(std::vector<std::string>& words);
  // Commits every field's pending change; false when one was refused.
  bool commit();

  SignalDelete sig_delete;
  // The program's name, for reports about its parameters.
  std::string program;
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

// "%f" of x, however long the text, when it reads back as x; otherwise the
// shortest text that does, so that no digit the field showed is lost.
std::string progFormatDouble(double x);

// The number a value holds when its type holds it: an "int" is a whole
// number within the int range, a "double" a finite number. A string with
// such a number in it counts, as the fields store their text.
bool progNumberOf(LuaObj const& value, std::string const& typ, double& x);

// Append definitions to a list (the counter restarts when `defs` is nil).
void progParamValue(LuaObjRef const& defs, const char* desc, const char* name, const char* typ);
void progParamSwitch(LuaObjRef const& defs, const char* name, const char* switch_true,
                     const char* switch_false);
void progParamIndexReset();
