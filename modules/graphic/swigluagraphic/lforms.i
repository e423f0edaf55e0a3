// The forms binding module: the forms-style functions, three widget handle
// classes and the constants. Argument errors say "argument %d incorrect/
// missing", a handle of the wrong class names the class expected, and nil
// is no string. Only new_Fl_Window and new_Fl_Group make owning handles.
// A guard watches the widget of every handle made here: one deleted
// elsewhere (by its parent, fl_free_* or delete_*) is never deleted again
// at collection, and a command given its handle answers with an error.
%module lforms

%{
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <stdexcept>

#include "forms/forms.h"
#include "luacxx/swigext_raise.h"

Fl_Widget* lforms_add_button(uchar t, int x, int y, int w, int h, const char* l) {
  fl_check_type(t, false, "fl_add_button", 1);
  return fl_labelled(reinterpret_cast<Fl_Widget*>(fl_add_button(t, x, y, w, h, nullptr)), l);
}

// Ending a form when none is open is refused rather than followed. Every
// group still open is ended as fl_end_group ends it, which also takes a
// group that lies in no window.
void lforms_end_form() {
  if (!Fl_Group::current())
    throw std::invalid_argument("no form is open");
  while (Fl_Group::current()) fl_end_group();
}

// The form keeps its own copy of the title.
void lforms_show_form(Fl_Window* f, int place, int border, const char* name) {
  fl_check_showable(f, "fl_show_form");
  fl_show_form(f, place, border, name);
  f->copy_label(name);
}
%}

// Errors of the forms layer (an object of another kind, an item outside
// its list) and fatal reports of the code it reaches become Lua errors.
%exception {
  try {
    ErrorRaiseScope lforms_raise_scope;
    $action
  } catch (ErrorFatal const& e) {
    lua_pushstring(L, e.text.c_str());
    SWIG_fail;
  } catch (std::exception const& e) {
    lua_pushstring(L, e.what());
    SWIG_fail;
  }
}

%runtime %{
// Argument errors in the module's own words.
#undef SWIG_check_num_args
#define SWIG_check_num_args(func_name, a, b)                                          \
  if (lua_gettop(L) < a || lua_gettop(L) > b) {                                       \
    lua_pushfstring(L, "argument %d incorrect/missing", lua_gettop(L) < a ? lua_gettop(L) + 1 : b + 1); \
    goto fail;                                                                        \
  }
#undef SWIG_fail_arg
#define SWIG_fail_arg(func_name, argnum, type)                                         \
  {                                                                                    \
    if (lua_isuserdata(L, argnum))                                                     \
      lua_pushfstring(L, "Error in %s, expected a %s at argument number %d\n", func_name, type, argnum); \
    else                                                                               \
      lua_pushfstring(L, "argument %d incorrect/missing", argnum);                     \
    goto fail;                                                                         \
  }
%}

typedef unsigned char uchar;

// Numbers at the edge, by the shared checks: inside their type's range
// (NaN and infinities outside every one), the fraction cut toward zero as
// the forms functions take their numbers.
%include "swigext_int.i"
%fragment("swigext_number");
%apply int FRACTION_DROPPED { int };
%apply long FRACTION_DROPPED { long };
%apply unsigned int FRACTION_DROPPED { unsigned int, unsigned };
%apply unsigned char FRACTION_DROPPED { unsigned char, uchar };

// The commands that answer through number cells, and the bitmaps' bytes.
%include "swigext_cells.i"
%apply int* CELL { int* };
%apply long* CELL { long* };
%apply float* CELL { float* };
%apply unsigned char* BYTES { unsigned char*, uchar*, const unsigned char*, const uchar* };

// Strings: a Lua string or number; nil is refused.
%typemap(in, checkfn="lua_isstring") const char*, char* %{ $1 = ($1_ltype)lua_tostring(L, $input); %}
%typemap(typecheck, precedence=SWIG_TYPECHECK_STRING) const char*, char* %{ $1 = lua_isstring(L, $input); %}
// A char is the first character of a string, 0 for an empty one; as a
// result it is a one-character string, empty for 0.
// A text the toolkit draws in one piece (a label, a title, a browser,
// choice or menu line, a message) goes to the display as one request: past
// what the display takes, the connection is lost and the program aborted.
// Such a text is cut to what can be drawn (at a character's start); an
// input's value and a help text are drawn in parts and keep any length.
%{
#include <string>
size_t const LFORMS_MOST_DRAWN = 65536;
const char* lforms_drawable(lua_State* L, int i, std::string& cut) {
  size_t n = 0;
  const char* t = lua_tolstring(L, i, &n);
  if (!t || n <= LFORMS_MOST_DRAWN)
    return t;
  n = LFORMS_MOST_DRAWN;
  while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
  cut.assign(t, n);
  return cut.c_str();
}
%}
%typemap(in, checkfn="lua_isstring") const char* l (std::string drawn), const char* s (std::string drawn),
    const char* name (std::string drawn), const char* m1 (std::string drawn),
    const char* m2 (std::string drawn), const char* m3 (std::string drawn),
    const char* s1 (std::string drawn), const char* s2 (std::string drawn),
    const char* s3 (std::string drawn), const char* b1 (std::string drawn),
    const char* b2 (std::string drawn), const char* b3 (std::string drawn)
%{ $1 = ($1_ltype)lforms_drawable(L, $input, drawn); %}
%typemap(in, checkfn="lua_isstring") char %{ $1 = lua_tostring(L, $input)[0]; %}
%typemap(out) char %{
  if ($1) lua_pushlstring(L, &$1, 1); else lua_pushstring(L, "");
  SWIG_arg++;
%}
%typemap(varin) char %{ $1 = lua_tostring(L, $input)[0]; %}

%nodefaultctor Fl_Widget;
%nodefaultctor Fl_Group;
%nodefaultctor Fl_Window;
class Fl_Widget { public: virtual ~Fl_Widget(); };
class Fl_Group : public Fl_Widget { public: virtual ~Fl_Group(); };
class Fl_Window : public Fl_Group { public: virtual ~Fl_Window(); };
class Fl_Cursor {};

// Unbound: they take function pointers or image data.
%ignore fl_set_idle_callback;
%ignore fl_add_timeout;
%ignore fl_remove_timeout;
%ignore fl_add_io_callback;
%ignore fl_remove_io_callback;
%ignore fl_set_object_callback;
%ignore fl_set_form_callback;
%ignore fl_add_free;
%ignore fl_set_pixmap_data;
%ignore fl_set_pixmapbutton_data;
%ignore fl_data;
%ignore fl_add_button;
%ignore fl_bad_argument;
%ignore fl_check_table;
%ignore fl_check_type;
%ignore fl_end_open_in;
%ignore fl_check_showable;
%ignore fl_resume_after;
%ignore fl_show_input(const char*);
%ignore fl_show_input(const char*, const char*);
%ignore fl_add_new(Fl_Widget*);
%ignore fl_add_new(uchar, Fl_Widget*);
%ignore Fl_XFormsText;
%rename(fl_show_message) lforms_show_message;
%rename(fl_show_choice) lforms_show_choice;
%rename(fl_show_file_selector) lforms_show_file_selector;
%rename(fl_add_button) lforms_add_button;
%ignore fl_end_form;
%rename(fl_end_form) lforms_end_form;
%ignore fl_show_form;
%rename(fl_show_form) lforms_show_form;
// The forms loop returns nil when no form is shown, and the script goes on.
%ignore fl_do_forms;
%rename(fl_do_forms) fl_do_shown_forms;

// A handle emptied by delete_*, or nil, is no widget; only the two free
// functions take none.
%typemap(check) Fl_Widget*, Fl_Group*, Fl_Window* %{
  if (!$1 || !lforms_alive(L, $argnum)) SWIG_fail_arg("$symname", $argnum, "$1_type");
%}
%typemap(check) Fl_Widget* nullable, Fl_Window* nullable %{
  if ($1 && !lforms_alive(L, $argnum)) SWIG_fail_arg("$symname", $argnum, "$1_type");
%}
// Every widget handed out is watched, so that its handle knows when the
// widget has gone.
%typemap(out) Fl_Widget*, Fl_Group*, Fl_Window* %{
  SWIG_NewPointerObj(L, $1, $descriptor, $owner);
  lforms_watch(L, -1, $1, false);
  SWIG_arg++;
%}
%ignore fl_free_object;
%ignore fl_free_form;

%rename(fl_free_object) lforms_free_object;
%rename(fl_free_form) lforms_free_form;
%inline %{
void lforms_free_object(Fl_Widget* nullable) { fl_free_object(nullable); }
void lforms_free_form(Fl_Window* nullable) { fl_free_form(nullable); }
%}

%include "forms/forms.h"
Fl_Widget* lforms_add_button(uchar t, int x, int y, int w, int h, const char* l);
void lforms_end_form();
void lforms_show_form(Fl_Window* f, int place, int border, const char* name);

%include "lforms_constants.i"
%include "lforms_native.i"
