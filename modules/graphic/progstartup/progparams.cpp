// The widgets of one start-up parameter: check box, value field, file field
// with its chooser button.
#include "progstartup/progparams.h"
#include "progstartup/progstate.h"

#include "wincxx/wchooser.h"

#include <FL/Fl_Input.H>

#include <cstdlib>

std::string progText(LuaObj const& o) {
  std::string s;
  if (!LuaObjGet(s, o))
    s.clear();
  return s;
}

ParamBase::ParamBase(LuaObjRef const& d, LuaObjRef const& v)
    : def(d), value(v), name(progText((*d)["name"])) {}

ParamBase::~ParamBase() {}

SwitchParam::SwitchParam(LuaObjRef const& d, LuaObjRef const& v, int x, int y, int w)
    : ParamBase(d, v), check(v, x, y, w, prog_D, "") {
  check.label(name.c_str());
}

void SwitchParam::enable(bool on) {
  if (on)
    check.show();
  else
    check.hide();
}

void SwitchParam::add(wWindow* win) { win->add(&check); }

// The label of a value field: "desc" when the definition has one.
static std::string value_label(LuaObjRef const& def, std::string const& name) {
  std::string d;
  return LuaObjGet(d, (*def)["desc"]) ? d : name;
}

// What the text fields of value and file parameters share: edit style,
// label above the field.
static void field_style(wEditText& f) {
  f.align(FL_ALIGN_TOP_LEFT);
  f.when(1);
}

// A stored number is shown with the interpreter's 14 digits, the program
// gets every digit: one that those digits do not hold is shown as the
// program will get it.
static void show_as_passed(LuaObjRef const& value, double x) {
  std::string shown;
  if ((*value).type() != "number" || !LuaObjGet(shown, *value) ||
      std::strtod(shown.c_str(), nullptr) == x)
    return;
  *value = Ptr<LuaType>(new LuaString(progFormatDouble(x)));
}

ValueParam::ValueParam(LuaObjRef const& d, LuaObjRef const& v, int x, int y, int w,
                       std::string const& typ)
    : ParamBase(d, v),
      desc(value_label(d, name)),
      field(v, x, y, w, prog_H, desc.c_str(), true) {
  field_style(field);
  if (typ == "double")
    field.type(FL_FLOAT_INPUT);
  else if (typ == "int")
    field.type(FL_INT_INPUT);
  else
    return;
  double n;
  if ((*value).is_nil())
    return;
  if (progNumberOf(*value, typ, n)) {
    show_as_passed(value, n);
    return;
  }
  // A stored value the type does not hold (a state file from elsewhere, a
  // number beyond the int range) never reaches the program.
  LuaObj definition = *def;
  LuaObj fallback = definition["default"];
  if (progNumberOf(fallback, typ, n))
    *value = fallback;
  else
    *value = Ptr<LuaType>(new LuaNil());
  field.color(wEditText_refused_color);
}

void ValueParam::enable(bool on) {
  if (on)
    field.show();
  else
    field.hide();
}

void ValueParam::add(wWindow* win) { win->add(&field); }

FileParam::FileParam(LuaObjRef const& d, LuaObjRef const& v, int x, int y, int w)
    : ParamBase(d, v),
      field(v, x, y, w - prog_H, prog_H, name.c_str(), true),
      button(x + w - prog_H, y, prog_H, prog_H, "...") {
  field_style(field);
  button.sig_pressed.connect(sl_file);
}

void FileParam::enable(bool on) {
  if (on) {
    field.show();
    button.show();
  } else {
    field.hide();
    button.hide();
  }
}

void FileParam::add(wWindow* win) {
  win->add(&field);
  win->add(&button);
}

void FileParam::on_file() { wFileChooser(name, (*def)["filter"], *value); }
