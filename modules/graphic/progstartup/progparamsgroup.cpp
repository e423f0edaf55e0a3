// A program's parameter group: stored values found by name, the widgets
// laid out below the dialog, and the argument words composed from values.
#include "progstartup/progparams.h"
#include "progstartup/progstate.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

ParamsGroup::ParamsGroup()
    : window(nullptr), active(false), height(0), sl_params(this, &ParamsGroup::on_params) {}

// The parameters (and their widgets) go before the references; the
// deletion notice is sent last, by the member's own destructor.
ParamsGroup::~ParamsGroup() {
  sl_params.disconnect();
  params.clear();
  values = Ptr<LuaObjRef>();
  defs = Ptr<LuaObjRef>();
}

// The stored values live in the settings file's interpreter, the
// definitions in the start-up script's: only plain values cross.
static bool storable(LuaObj const& v) {
  std::string t = v.type();
  return t == "nil" || t == "boolean" || t == "number" || t == "string";
}

// Writes the definition's default into `slot`, or reports why it cannot.
static void store_default(LuaObj& slot, LuaObj const& def, std::string const& program,
                          std::string const& name) {
  LuaObj d = def["default"];
  if (storable(d)) {
    slot = d;
    return;
  }
  ErrorMsg("wincxx", false,
           "program '%s', parameter '%s': can not move a %s between different Lua states "
           "(a default is a number, a string or a boolean)",
           program.c_str(), name.c_str(), d.type().c_str());
}

LuaObjRef ParamsGroup::value(LuaObjRef const& def) {
  LuaObj d = *def;
  std::string name = progText(d["name"]);
  LuaObj list = **values;
  for (int i = 1;; ++i) {
    LuaObj entry = list[i];
    std::string n;
    if (!LuaObjGet(n, entry["name"])) {
      entry["name"] = d["name"];
      LuaObj slot = entry["value"];
      store_default(slot, d, program, name);
      return LuaObjRef(slot);
    }
    if (n == name) {
      LuaObj slot = entry["value"];
      if (slot.is_nil())
        store_default(slot, d, program, name);
      return LuaObjRef(slot);
    }
  }
}

void ParamsGroup::on_params() {
  if (!window || !defs || !values)
    return;
  int h0 = window->h();
  int y = h0;
  int w = window->w() - prog_D;
  // The parameter widgets are members of their parameters and join the
  // window through add(), never through whatever group is open.
  Fl_Group* current = Fl_Group::current();
  Fl_Group::current(nullptr);
  LuaObj list = **defs;
  for (int i = 1;; ++i) {
    std::string typ;
    if (!LuaObjGet(typ, list[i]["typ"]))
      break;
    LuaObjRef def(list[i]);
    Ptr<ParamBase> p;
    if (typ == "file") {
      p = new FileParam(def, value(def), 10, y + prog_D, w);
      y += prog_D + prog_H;
    } else if (typ == "int" || typ == "double" || typ == "string") {
      p = new ValueParam(def, value(def), 10, y + prog_D, w, typ);
      y += prog_D + prog_H;
    } else if (typ == "bool") {
      p = new SwitchParam(def, value(def), 10, y + 10, w);
      y += 10 + prog_D;
    } else {
      std::printf("progstartup warning: unknown type <%s>", typ.c_str());
      continue;
    }
    p->add(window);
    params.push_back(p);
  }
  Fl_Group::current(current);
  height = y - h0;
}

void ParamsGroup::compose_values(std::vector<std::string>& words) {
  words.clear();
  if (!defs || !values)
    return;
  progComposeValues(**defs, **values, words);
}

static std::string formatted(const char* format, int precision, double x) {
  int n = std::snprintf(nullptr, 0, format, precision, x);
  std::string s(size_t(n > 0 ? n : 0) + 1, '\0');
  std::snprintf(&s[0], s.size(), format, precision, x);
  s.resize(size_t(n > 0 ? n : 0));
  return s;
}

std::string progFormatDouble(double x) {
  std::string s = formatted("%.*f", 6, x);
  for (int p = 1; p <= 17 && std::strtod(s.c_str(), nullptr) != x; ++p)
    s = formatted("%.*g", p, x);
  return s;
}

bool progNumberOf(LuaObj const& value, std::string const& typ, double& x) {
  if (!LuaObjGet(x, value) || !std::isfinite(x))
    return false;
  if (typ == "int")
    return x == std::floor(x) && x >= INT_MIN && x <= INT_MAX;
  return typ == "double";
}

bool ParamsGroup::commit() {
  bool ok = true;
  for (auto& p : params) ok = p->commit() && ok;
  return ok;
}

// The index of the stored value entry named `name`; 0 when there is none.
static int value_index(LuaObj const& values, std::string const& name) {
  for (int i = 1;; ++i) {
    std::string n;
    if (!LuaObjGet(n, values[i]["name"]))
      return 0;
    if (n == name)
      return i;
  }
}

// The word of one definition and its value; false when it gives none.
static bool word_of(LuaObj const& def, LuaObj const& value, std::string const& typ,
                    std::string& word) {
  std::string prefix, format;
  if (LuaObjGet(format, def["format"]) && format == "=")
    prefix = progText(def["name"]) + "=";
  if (typ == "file" || typ == "string") {
    std::string s;
    if (!LuaObjGet(s, value))
      return false;
    word = prefix + s;
  } else if (typ == "double" || typ == "int") {
    // A number its type does not hold gives no word: clamped or cut, it
    // would not be the number shown.
    double x;
    if (!progNumberOf(value, typ, x))
      return false;
    word = prefix + (typ == "int" ? std::to_string(int(x)) : progFormatDouble(x));
  } else if (typ == "bool") {
    bool b;
    if (!LuaObjGet(b, value))
      return false;
    return LuaObjGet(word, def[b ? "switch_true" : "switch_false"]);
  } else {
    return false;
  }
  return true;
}

void progComposeValues(LuaObj const& defs, LuaObj const& values,
                       std::vector<std::string>& words) {
  words.clear();
  for (int i = 1;; ++i) {
    LuaObj def = defs[i];
    std::string typ;
    if (!LuaObjGet(typ, def["typ"]))
      return;
    int k = value_index(values, progText(def["name"]));
    if (k == 0)
      continue;
    // Objects nest: the entry must outlive its value.
    LuaObj entry = values[k];
    LuaObj value = entry["value"];
    std::string word;
    if (word_of(def, value, typ, word))
      words.push_back(word);
  }
}

static int progParam_idx_ = 1;

void progParamIndexReset() { progParam_idx_ = 1; }

void progParamValue(LuaObjRef const& defs, const char* desc, const char* name, const char* typ) {
  LuaObj list = *defs;
  if (list.is_nil())
    progParam_idx_ = 1;
  LuaObj entry = list[progParam_idx_];
  entry["name"] = Ptr<LuaType>(new LuaString(name ? name : ""));
  entry["typ"] = Ptr<LuaType>(new LuaString(typ ? typ : ""));
  entry["desc"] = Ptr<LuaType>(new LuaString(desc ? desc : ""));
  entry["format"] = Ptr<LuaType>(new LuaString("="));
  ++progParam_idx_;
}

void progParamSwitch(LuaObjRef const& defs, const char* name, const char* switch_true,
                     const char* switch_false) {
  LuaObj list = *defs;
  if (list.is_nil())
    progParam_idx_ = 1;
  LuaObj entry = list[progParam_idx_];
  entry["name"] = Ptr<LuaType>(new LuaString(name ? name : ""));
  entry["typ"] = Ptr<LuaType>(new LuaString("bool"));
  if (switch_true)
    entry["switch_true"] = Ptr<LuaType>(new LuaString(switch_true));
  if (switch_false)
    entry["switch_false"] = Ptr<LuaType>(new LuaString(switch_false));
  ++progParam_idx_;
}
