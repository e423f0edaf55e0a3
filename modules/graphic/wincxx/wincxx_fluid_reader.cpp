// The design-file reading loop: header keywords, nodes with their property
// and child lists, and the entry point wFluidCreate.
#include "wincxx/wincxx_fluid_internal.h"

#include <cstdlib>
#include <cstring>

namespace wfluid {

double read_version = 0;
std::string static_current_file_fl;
Ptr<wFluidRead> current_fluidread;

// Header settings: read and kept, used by nothing else.
static int include_H_from_C = 1;
static int i18n_type = 0;
static std::string i18n_function, i18n_file, i18n_set, i18n_include;
static std::string header_file_name, code_file_name;

// Handles a header keyword with its value word; false for any other word.
static bool read_header(const char* c) {
  struct Setting {
    const char* key;
    std::string* value;
  };
  static const Setting texts[] = {
      {"i18n_function", &i18n_function}, {"i18n_file", &i18n_file},
      {"i18n_set", &i18n_set},           {"i18n_include", &i18n_include},
      {"header_name", &header_file_name}, {"code_name", &code_file_name},
  };
  if (!std::strcmp(c, "do_not_include_H_from_C")) {
    include_H_from_C = 0;
    return true;
  }
  bool version = !std::strcmp(c, "version");
  bool i18n = !std::strcmp(c, "i18n_type");
  bool dropped = !std::strcmp(c, "snap") || !std::strcmp(c, "gridx") || !std::strcmp(c, "gridy");
  std::string* text = nullptr;
  for (auto const& s : texts)
    if (!std::strcmp(c, s.key))
      text = s.value;
  if (!version && !i18n && !dropped && !text)
    return false;
  const char* v = read_word();
  if (!v)
    return true;  // the loop meets the end of input next
  if (version) {
    read_version = std::strtod(v, nullptr);
    if (read_version <= 0 || read_version > 1.03)
      read_error("unknown version '%s'", v);
  } else if (i18n) {
    i18n_type = std::atoi(v);
  } else if (text) {
    *text = v;
  }
  return true;
}

// The end of input inside a level that is still open.
static void missing_brace(Fl_Type* parent, int paste) {
  if (parent && !paste)
    read_error("Missing '}'");
}

// A push button without its property list was never linked: nothing can
// reach it, so it goes now with its provisional widget.
static void drop_unlinked(Fl_Type* t) {
  if (t->linked())
    return;
  if (Fl_Widget_Type* w = dynamic_cast<Fl_Widget_Type*>(t))
    delete w->o;
  delete t;
}

void read_children(Fl_Type* parent, int paste, int depth) {
  Fl_Type::current = parent;
  const char* c = read_word();
  for (;;) {
    if (!c) {
      missing_brace(parent, paste);
      return;
    }
    if (!std::strcmp(c, "}")) {
      if (!parent)
        read_error("Unexpected '}'");
      return;
    }
    if (read_header(c)) {
      c = read_word();
      continue;
    }
    Fl_Type* t = Fl_Type_make(c);
    if (!t) {
      read_error("Unknown word \"%s\"", c);
      c = read_word();
      continue;
    }
    t->name(read_word());

    c = read_word(1);
    if (!c || std::strcmp(c, "{")) {
      read_error("Missing property list for %s\n", t->title());
      drop_unlinked(t);
      continue;
    }
    t->open_ = 0;
    for (;;) {
      const char* p = read_word();
      if (!p || !std::strcmp(p, "}"))
        break;
      t->read_property(p);
    }
    if (!t->is_parent()) {
      wincxx_post_create(t);
      c = read_word();
      continue;
    }
    c = read_word(1);
    if (!c || std::strcmp(c, "{")) {
      read_error("Missing child list for %s\n", t->title());
      continue;
    }
    if (depth + 1 >= max_nesting) {
      read_error("Groups nested deeper than %d levels: the children of %s are skipped",
                 int(max_nesting), t->title());
      skip_block();
    } else {
      read_children(t, 0, depth + 1);
    }
    wincxx_post_create(t);
    Fl_Type::current = parent;
    c = read_word();
  }
}

}  // namespace wfluid

using namespace wfluid;

wFluidRead::wFluidRead(bool type, bool when) {
  skip_all_type(type);
  skip_all_when(when);
}

void wFluidRead::skip_all_type(bool on) {
  for (bool& f : type_flags)
    f = on;
}

void wFluidRead::skip_all_when(bool on) {
  for (bool& f : when_flags)
    f = on;
}

Ptr<wFluid> wFluidCreate(const char* path, Ptr<wFluidRead> settings) {
  static_current_file_fl = path ? path : "";
  if (!settings)
    settings = Ptr<wFluidRead>(new wFluidRead(true, true));
  current_fluidread = settings;
  read_version = 0;
  if (!open_read(path))
    return Ptr<wFluid>();
  Ptr<wFluid> f(new wFluid(path));
  Fl_Group* callers_group = Fl_Group::current();
  Fl_Type::first = f->first;
  Fl_Type::last = f->last;
  Fl_Type::current = nullptr;
  read_children(nullptr, 0);
  Fl_Type::current = nullptr;
  f->first = Fl_Type::first;
  f->last = Fl_Type::last;
  // Building cleared the toolkit's current group; the caller gets its own
  // back, never a group of this file.
  Fl_Group::current(callers_group);
  if (!close_read())
    ErrorMsg("wincxx", "close_read() failed (wFluidCreate)", true);
  return f;
}
