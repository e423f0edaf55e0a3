// The forms functions that make widgets and work on one widget family:
// browsers, buttons, charts, choices, menus, clock, counters, dials,
// sliders, positioners, inputs, timers, help views and the GL canvas.
#include <FL/Fl.H>
#include <FL/Fl_Bitmap.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Chart.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_FormsBitmap.H>
#include <FL/Fl_FormsPixmap.H>
#include <FL/Fl_Free.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Positioner.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Timer.H>
#include <FL/Fl_Value_Slider.H>

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "stdsys/textline.h"
#include "wincxx/wtoolkittables.h"
#include "skorvat/GLWindow.h"

namespace {

// A type is checked before the widget is made: the toolkit would read a
// widget with a window's type as a window at once.
void check_type(long t, const char* command) { fl_check_type(t, false, command, 1); }

// The type is checked before the widget exists because a toolkit widget joins the group being
// built as soon as it is constructed, so a refused type leaves that group as it was. W must have a
// constructor taking a geometry and a label; it gets a null label here, and fl_labelled supplies
// the text once the type is set.
template <class W>
Fl_Widget* typed(const char* command, uchar t, int x, int y, int w, int h, const char* l) {
  // The type is argument 1 of the calling function, which is the number a refusal reports.
  check_type(t, command);
  W* o = new W(x, y, w, h, nullptr);
  o->type(t);
  return fl_labelled(o, l);
}

// Short form of fl_kind, through which the functions below reach the methods of one widget family.
template <class W>
W* as(Fl_Widget* o) {
  return fl_kind<W>(o);
}

// Item n (from 0) of a menu or choice, refused outside its items.
int item(Fl_Widget* o, int n, int argnum) {
  // Fl_Menu_ is the common base of Fl_Choice and Fl_Menu_Button, so one range check serves both.
  // With three items size() is 4, so 0 to 2 pass and 3 is refused; an empty menu refuses every
  // number.
  Fl_Menu_* m = as<Fl_Menu_>(o);
  // size() counts the closing entry too.
  if (n < 0 || n >= m->size() - 1)
    fl_bad_argument(argnum);
  // Returning n unchanged lets callers put the check straight into the toolkit call's argument
  // list.
  return n;
}

// The chosen item's number from 1, 0 when nothing is chosen.
int chosen(Fl_Widget* o) { return as<Fl_Menu_>(o)->value() + 1; }

// The text belongs to the menu and is not copied for the caller.
const char* chosen_text(Fl_Widget* o) {
  Fl_Menu_* m = as<Fl_Menu_>(o);
  // value() is -1 with nothing chosen, which chosen turns into 0 and this function into a null
  // pointer.
  return m->value() >= 0 ? m->text() : nullptr;
}

// The format codes that open a browser line pick its font and size, which
// the toolkit opens unchecked while it measures the line as it is added
// (a font outside its table is read past the table's end, a size it cannot
// open ends the program). The codes are read as the toolkit reads them,
// from the browser's format character, font and size.
bool line_format_known(char fc, long font, long size, const char* s) {
  // Codes are read only while they stand at the front of the line. A zero format character turns
  // them off, a doubled one starts literal text, and a dot after one ends the codes. With '@' and
  // font 0, "@b@iHi" gives font 1, then 3, and stops at the H. A line without codes passes without
  // its font or size being looked at.
  while (fc && s[0] == fc && s[1] && s[1] != fc && s[1] != '.') {
    const char code = s[1];
    // Unless strtol moves it past a number, end stays just behind the code letter, so a plain code
    // is two characters long. The cast is there because strtol takes a pointer to a non-const
    // pointer.
    char* end = const_cast<char*>(s + 2);
    switch (code) {
      // Bold and italic are bits added to the font reached so far, so the order of codes matters:
      // "@f@b" is bold Courier, whereas "@b@f" is plain Courier because the later assignment drops
      // the bold bit.
      case 'b': font |= FL_BOLD; break;
      case 'i': font |= FL_ITALIC; break;
      case 'f': case 't': font = FL_COURIER; break;
      // The number replaces the font outright, including bold and italic bits set earlier. With no
      // digits after the letter strtol gives 0, hence font 0.
      case 'F': font = std::strtol(s + 2, &end, 10); break;
      case 'S': size = std::strtol(s + 2, &end, 10); break;
      // These numbers affect neither font nor size, but they must be skipped for the next code to
      // be found.
      case 'B': case 'C': std::strtol(s + 2, &end, 10); break;
      default: break;
    }
    // Checked after every code and not just once at the end: "@F999@f" is refused although its
    // last code would select Courier.
    if (!wFontKnown(font) || !wFontSizeKnown(size))
      return false;
    // end lies at least two characters further on, so the loop always advances.
    s = end;
  }
  return true;
}

// Worded to follow "is no", which both fl_check_table and the message in fl_load_browser put in
// front of it.
const char* const line_what =
    "browser line whose format codes name a font the toolkit has and a size from 0 to 4095";

// Reads the line under the browser's present settings. A setting that is about to change is
// checked with the longer overload instead, which takes the new value as a parameter.
bool line_format_known(Fl_Browser* b, const char* s) {
  return line_format_known(b->format_char(), b->textfont(), b->textsize(), s);
}

// Returns the browser only when the line has passed, so callers can chain the change onto the call
// and nothing is altered on a refusal. argnum is the line's place in the caller's own argument
// list: 2 when adding, 3 when inserting or replacing.
Fl_Browser* with_line(Fl_Widget* o, const char* s, const char* command, int argnum) {
  Fl_Browser* b = as<Fl_Browser>(o);
  fl_check_table(line_format_known(b, s), command, argnum, line_what);
  return b;
}

// A new format character or font changes what the lines already there
// name (their bold and italic codes add to the browser's font), and the
// toolkit measures them all again at once.
void check_lines(Fl_Browser* b, char fc, long font, const char* command, const char* what) {
  // Browser lines are numbered from 1. An empty browser accepts any setting here, since there is
  // nothing to measure again.
  for (int i = 1; i <= b->size(); ++i)
    fl_check_table(line_format_known(fc, font, b->textsize(), b->text(i)), command, 2, what);
}

}  // namespace

// Widgets whose constructors take no type are made through typed. The string passed along is the
// command name that a refusal shows, so it has to match the function's own name.
Fl_Widget* fl_add_browser(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Browser>("fl_add_browser", t, x, y, w, h, l);
}
Fl_Widget* fl_add_valslider(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Value_Slider>("fl_add_valslider", t, x, y, w, h, l);
}
Fl_Widget* fl_add_positioner(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Positioner>("fl_add_positioner", t, x, y, w, h, l);
}
Fl_Widget* fl_add_menu(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Menu_Button>("fl_add_menu", t, x, y, w, h, l);
}
Fl_Widget* fl_add_input(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Input>("fl_add_input", t, x, y, w, h, l);
}
Fl_Widget* fl_add_dial(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Dial>("fl_add_dial", t, x, y, w, h, l);
}
Fl_Widget* fl_add_counter(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Counter>("fl_add_counter", t, x, y, w, h, l);
}
Fl_Widget* fl_add_choice(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Choice>("fl_add_choice", t, x, y, w, h, l);
}
Fl_Widget* fl_add_chart(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Chart>("fl_add_chart", t, x, y, w, h, l);
}
Fl_Widget* fl_add_checkbutton(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Check_Button>("fl_add_checkbutton", t, x, y, w, h, l);
}
Fl_Widget* fl_add_round3dbutton(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Round_Button>("fl_add_round3dbutton", t, x, y, w, h, l);
}
Fl_Widget* fl_add_roundbutton(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Round_Button>("fl_add_roundbutton", t, x, y, w, h, l);
}
Fl_Widget* fl_add_lightbutton(uchar t, int x, int y, int w, int h, const char* l) {
  return typed<Fl_Light_Button>("fl_add_lightbutton", t, x, y, w, h, l);
}
// The constructors of the clock, timer and slider take the type themselves, so typed cannot make
// them; the check is written out and still comes before the new.
Fl_Widget* fl_add_clock(uchar t, int x, int y, int w, int h, const char* l) {
  check_type(t, "fl_add_clock");
  return fl_labelled(new Fl_Clock(t, x, y, w, h, nullptr), l);
}
Fl_Widget* fl_add_timer(uchar t, int x, int y, int w, int h, const char* l) {
  check_type(t, "fl_add_timer");
  return fl_labelled(new Fl_Timer(t, x, y, w, h, nullptr), l);
}
Fl_Widget* fl_add_slider(uchar t, int x, int y, int w, int h, const char* l) {
  check_type(t, "fl_add_slider");
  return fl_labelled(new Fl_Slider(t, x, y, w, h, nullptr), l);
}
// From here argument 1 is a box type instead of a widget type. It is checked as an int, before the
// cast to Fl_Boxtype, so an unknown number never reaches the constructor.
Fl_Widget* fl_add_pixmap(int b, int x, int y, int w, int h, const char* l) {
  fl_check_table(wBoxtypeKnown(b), "fl_add_pixmap", 1, "box type the toolkit has");
  return fl_labelled(new Fl_FormsPixmap(Fl_Boxtype(b), x, y, w, h, nullptr), l);
}
Fl_Widget* fl_add_bitmap(int b, int x, int y, int w, int h, const char* l) {
  fl_check_table(wBoxtypeKnown(b), "fl_add_bitmap", 1, "box type the toolkit has");
  return fl_labelled(new Fl_FormsBitmap(Fl_Boxtype(b), x, y, w, h, nullptr), l);
}
Fl_Widget* fl_add_box(int b, int x, int y, int w, int h, const char* l) {
  fl_check_table(wBoxtypeKnown(b), "fl_add_box", 1, "box type the toolkit has");
  return fl_labelled(new Fl_Box(Fl_Boxtype(b), x, y, w, h, nullptr), l);
}
// The label is aligned left here, and Fl_XFormsText::draw adds FL_ALIGN_INSIDE when it draws, so
// the text ends up within the box at its left edge.
Fl_Widget* fl_add_text(int b, int x, int y, int w, int h, const char* l) {
  fl_check_table(wBoxtypeKnown(b), "fl_add_text", 1, "box type the toolkit has");
  Fl_XFormsText* o = fl_labelled(new Fl_XFormsText(x, y, w, h), l);
  o->box(Fl_Boxtype(b));
  o->align(FL_ALIGN_LEFT);
  return o;
}
Fl_Widget* fl_add_frame(int b, int x, int y, int w, int h, const char* l) {
  fl_check_table(wBoxtypeKnown(b), "fl_add_frame", 1, "box type the toolkit has");
  // The frame lies 3 pixels outside the geometry given, which must leave room.
  fl_check_table(x > INT_MIN + 3 && y > INT_MIN + 3 && w < INT_MAX - 6 && h < INT_MAX - 6,
                 "fl_add_frame", 2, "geometry that leaves room for the frame");
  // A geometry of 10, 10, 100, 50 becomes 7, 7, 106, 56: three pixels more on each side. The
  // widget therefore reports the larger geometry when asked for its position and size.
  return fl_labelled(new Fl_Box(Fl_Boxtype(b), x - 3, y - 3, w + 6, h + 6, nullptr), l);
}
// Built by fl_add_frame, so the same limits and the same 3-pixel margin apply, and a refusal
// carries that function's name.
Fl_Widget* fl_add_labelframe(int b, int x, int y, int w, int h, const char* l) {
  Fl_Widget* o = fl_add_frame(b, x, y, w, h, l);
  o->align(FL_ALIGN_TOP_LEFT);
  return o;
}
// t is checked as an int before it is narrowed to uchar; unchecked, 256 would silently become type
// 0. The button is made without a label so that fl_labelled sets it.
Fl_Widget* fl_add_bitmapbutton(int t, int x, int y, int w, int h, const char* l) {
  check_type(t, "fl_add_bitmapbutton");
  return fl_labelled<Fl_Widget>(fl_add_button(uchar(t), x, y, w, h, nullptr), l);
}
Fl_Widget* fl_add_pixmapbutton(int t, int x, int y, int w, int h, const char* l) {
  check_type(t, "fl_add_pixmapbutton");
  return fl_labelled<Fl_Widget>(fl_add_button(uchar(t), x, y, w, h, nullptr), l);
}
// The coordinates come as doubles and are cut towards zero, so 10.9 becomes 10. The type is
// checked before it is narrowed, and the handler is passed on to Fl_Free, which calls it for the
// widget's events.
Fl_Widget* fl_add_free(int t, double x, double y, double w, double h, const char* l,
                       int (*handle)(Fl_Widget*, int, float, float, char)) {
  check_type(t, "fl_add_free");
  return fl_labelled(new Fl_Free(uchar(t), int(x), int(y), int(w), int(h), nullptr, handle), l);
}
Fl_Widget* fl_add_helpview(int x, int y, int w, int h, const char* l) {
  return fl_labelled(new Fl_Help_View(x, y, w, h, nullptr), l);
}
// The canvas joins the group being built, as every object does; in a group
// that lies in no window it would be a window with nothing to be shown in.
Fl_Window* fl_add_glcanvas(int x, int y, int w, int h, const char* l) {
  // Climbs from the open group to its outermost ancestor. With no group open top stays null, and
  // the canvas is allowed as a window of its own.
  Fl_Widget* top = Fl_Group::current();
  while (top && top->parent()) top = top->parent();
  // Thrown before the canvas is constructed, since construction alone would already put it into
  // the open group.
  if (top && !top->as_window())
    throw std::invalid_argument("fl_add_glcanvas: the open group lies in no window");
  return new GLWindow(x, y, w, h, l);  // the window copies its title
}

// The toolkit's bitmap refers to the bits without copying them, so the array must live as long as
// the widget shows it.
void fl_set_bitmap_data(Fl_Widget* o, int w, int h, const uchar* bits) {
  as<Fl_FormsBitmap>(o)->set(w, h, bits);
}
void fl_set_pixmap_data(Fl_Widget* o, char* const* data) { as<Fl_FormsPixmap>(o)->set(data); }
// Only the alignment is used; the two margins are accepted and ignored.
void fl_set_pixmap_align(Fl_Widget* o, int a, int, int) { o->align(Fl_Align(a)); }
// The new Fl_Bitmap points at the caller's bits, which must stay in place while the button shows
// them.
void fl_set_bitmapbutton_data(Fl_Widget* o, int w, int h, uchar* bits) {
  o->image(new Fl_Bitmap(bits, w, h));
}
// As with bitmaps, the strings are referred to and not copied, so they must outlast their use by
// the button.
void fl_set_pixmapbutton_data(Fl_Widget* o, const char* const* data) {
  o->image(new Fl_Pixmap(data));
}

int fl_get_button(Fl_Widget* o) { return as<Fl_Button>(o)->value(); }
void fl_set_button(Fl_Widget* o, int v) { as<Fl_Button>(o)->value(v); }
// Answers with the mouse button of the toolkit's latest event, whichever widget is passed, so it
// is meaningful only while that event is being handled, as in a callback.
int fl_get_button_numb(Fl_Widget*) { return Fl::event_button(); }
// fl_old_shortcut turns the forms notation for a key into the toolkit's shortcut value.
void fl_set_button_shortcut(Fl_Widget* o, const char* s) {
  as<Fl_Button>(o)->shortcut(fl_old_shortcut(s));
}

void fl_clear_browser(Fl_Widget* o) { as<Fl_Browser>(o)->clear(); }
// The line is checked under the browser's current font, size and format character. The settings
// that could change its meaning later, fl_set_browser_fontstyle and fl_set_browser_specialkey,
// check the stored lines again.
void fl_add_browser_line(Fl_Widget* o, const char* s) {
  with_line(o, s, "fl_add_browser_line", 2)->add(s);
}
void fl_addto_browser(Fl_Widget* o, const char* s) { with_line(o, s, "fl_addto_browser", 2)->add(s); }
void fl_insert_browser_line(Fl_Widget* o, int n, const char* s) {
  with_line(o, s, "fl_insert_browser_line", 3)->insert(n, s);
}
void fl_delete_browser_line(Fl_Widget* o, int n) { as<Fl_Browser>(o)->remove(n); }
void fl_replace_browser_line(Fl_Widget* o, int n, const char* s) {
  with_line(o, s, "fl_replace_browser_line", 3)->text(n, s);
}
const char* fl_get_browser_line(Fl_Widget* o, int n) { return as<Fl_Browser>(o)->text(n); }
// Only a regular file is loaded: a folder would load as one empty line and
// a device or a FIFO might never end. Its lines are read and checked before
// the browser gets any, so that a line the toolkit could not measure
// refuses the file, named with the line, and the browser keeps its lines.
int fl_load_browser(Fl_Widget* o, const char* file) {
  // Converted before the file is opened, so a failure here has no open file to clean up.
  Fl_Browser* b = as<Fl_Browser>(o);
  struct stat st;
  // A null name, a missing file or one that is not regular gives 0 and leaves the browser's lines
  // alone. stat follows symbolic links, so a link to a regular file is accepted.
  if (!file || stat(file, &st) != 0 || !S_ISREG(st.st_mode))
    return 0;
  FILE* f = std::fopen(file, "r");
  if (!f)
    return 0;
  // Lines as every text file's: LF, CRLF and a lone CR end a line and are
  // none of it, a byte-order mark is none of the first; and as the
  // toolkit's own loading counts them, what follows the last line end
  // (nothing, at the least) is a line. A zero byte, UTF-16 text or a line
  // beyond the reader's bound refuses the file, named with the line.
  std::vector<std::string> lines;
  // Starts true so that an empty file, for which the loop never runs, still yields its one empty
  // line.
  bool ended = true;
  std::string line;
  // The last argument is true only while no line has been stored, which marks the first line, the
  // one place where a byte-order mark is dropped.
  for (TextLine got; (got = textline_read(f, line, lines.empty())) != TextLine::end;) {
    if (got != TextLine::line) {
      std::fclose(f);
      throw std::invalid_argument(std::string("fl_load_browser: ") + file + ":" +
                                  std::to_string(lines.size() + 1) + ": the line " +
                                  textline_refusal(got));
    }
    // content is the length without the line end, so ended is true when something was cut off.
    // "a\nb" leaves it false and gives two lines; "a\nb\n" leaves it true and gives a third, empty
    // one.
    std::size_t const content = textline_content(line);
    ended = content < line.size();
    lines.push_back(line.substr(0, content));
  }
  if (ended)
    lines.emplace_back();
  // The error flag has to be read before fclose, after which f may no longer be used. On a read
  // error the function returns 0 instead of showing part of a file.
  bool const read = !std::ferror(f);
  std::fclose(f);
  if (!read)
    return 0;
  // Every line is tested before clear is called, so a bad last line costs the browser nothing. The
  // index is raised by one to give the line number as an editor counts it.
  for (size_t i = 0; i < lines.size(); ++i)
    if (!line_format_known(b, lines[i].c_str()))
      throw std::invalid_argument(std::string("fl_load_browser: ") + file + ":" +
                                  std::to_string(i + 1) + ": the line is no " + line_what);
  // First change to the browser; the refusals above have all been passed by now.
  b->clear();
  for (std::string const& line : lines) b->add(line.c_str());
  return 1;
}
void fl_select_browser_line(Fl_Widget* o, int n) { as<Fl_Browser>(o)->select(n, 1); }
void fl_deselect_browser_line(Fl_Widget* o, int n) { as<Fl_Browser>(o)->select(n, 0); }
void fl_deselect_browser(Fl_Widget* o) { as<Fl_Browser>(o)->deselect(0); }
int fl_isselected_browser_line(Fl_Widget* o, int n) { return as<Fl_Browser>(o)->selected(n); }
int fl_get_browser_topline(Fl_Widget* o) { return as<Fl_Browser>(o)->topline(); }
// The line number counts from 1, and 0 means that no line is selected.
int fl_get_browser(Fl_Widget* o) { return as<Fl_Browser>(o)->value(); }
int fl_get_browser_maxline(Fl_Widget* o) { return as<Fl_Browser>(o)->size(); }
void fl_set_browser_topline(Fl_Widget* o, int n) {
  as<Fl_Browser>(o)->lineposition(n, Fl_Browser::TOP);
}
// The stored lines need no second check here: a size code replaces the browser's size instead of
// building on it, so a known new size cannot turn an accepted line into a bad one.
void fl_set_browser_fontsize(Fl_Widget* o, int s) {
  fl_check_table(wFontSizeKnown(s), "fl_set_browser_fontsize", 2, "font size (0 to 4095)");
  as<Fl_Browser>(o)->textsize(s);
}
void fl_set_browser_fontstyle(Fl_Widget* o, int f) {
  // The font itself is tested as well as the lines, because check_lines passes an empty browser
  // and any line without codes.
  fl_check_table(wFontKnown(f), "fl_set_browser_fontstyle", 2, "font the toolkit has (0 to 15, or one named by fl_set_font_name)");
  Fl_Browser* b = as<Fl_Browser>(o);
  // A stored "@b" line draws in the new font with the bold bit added, so the new font can be known
  // while the bold one is not. The check runs before textfont changes anything.
  check_lines(b, b->format_char(), f, "fl_set_browser_fontstyle",
              "font whose bold and italic forms the browser's lines name are fonts the toolkit has");
  b->textfont(f);
}
// The new character is tried on the stored lines together with the present font. Text that was
// plain until now may become codes, such as "#F999" when k is '#'. A zero k turns codes off, so
// every line passes.
void fl_set_browser_specialkey(Fl_Widget* o, char k) {
  Fl_Browser* b = as<Fl_Browser>(o);
  check_lines(b, k, b->textfont(), "fl_set_browser_specialkey",
              "format character that reads the browser's lines as lines the toolkit can draw");
  // Set only after the lines have passed, since the toolkit measures them under the new character
  // straight away.
  b->format_char(k);
}
void fl_setdisplayed_browser_line(Fl_Widget* o, int n, int i) { as<Fl_Browser>(o)->display(n, i); }
int fl_isdisplayed_browser_line(Fl_Widget* o, int n) { return as<Fl_Browser>(o)->displayed(n); }

void fl_clear_chart(Fl_Widget* o) { as<Fl_Chart>(o)->clear(); }
void fl_add_chart_value(Fl_Widget* o, double v, const char* s, uchar col) {
  as<Fl_Chart>(o)->add(v, s, col);
}
void fl_insert_chart_value(Fl_Widget* o, int i, double v, const char* s, uchar col) {
  as<Fl_Chart>(o)->insert(i, v, s, col);
}
void fl_replace_chart_value(Fl_Widget* o, int i, double v, const char* s, uchar col) {
  as<Fl_Chart>(o)->replace(i, v, s, col);
}
void fl_set_chart_bounds(Fl_Widget* o, double a, double b) { as<Fl_Chart>(o)->bounds(a, b); }
void fl_set_chart_maxnumb(Fl_Widget* o, int m) { as<Fl_Chart>(o)->maxsize(m); }
void fl_set_chart_autosize(Fl_Widget* o, int v) { as<Fl_Chart>(o)->autosize(uchar(v)); }
void fl_set_chart_lstyle(Fl_Widget* o, int f) {
  fl_check_table(wFontKnown(f), "fl_set_chart_lstyle", 2, "font the toolkit has (0 to 15, or one named by fl_set_font_name)");
  as<Fl_Chart>(o)->textfont(f);
}
void fl_set_chart_lsize(Fl_Widget* o, int s) { as<Fl_Chart>(o)->textsize(s); }
void fl_set_chart_lcolor(Fl_Widget* o, unsigned col) { as<Fl_Chart>(o)->textcolor(col); }

void fl_clear_choice(Fl_Widget* o) { as<Fl_Choice>(o)->clear(); }
// The toolkit's one-argument add splits the string at each '|', so "A|B" appends two items.
void fl_addto_choice(Fl_Widget* o, const char* s) { as<Fl_Choice>(o)->add(s); }
// Callers count items from 1 and the toolkit from 0, hence n - 1. With three items 1 to 3 are
// accepted, while 0 and 4 are refused as argument 2.
void fl_replace_choice(Fl_Widget* o, int n, const char* s) {
  as<Fl_Choice>(o)->replace(item(o, n - 1, 2), s);
}
// Items behind the removed one move down, so numbers the caller has kept for them are then one too
// high.
void fl_delete_choice(Fl_Widget* o, int n) { as<Fl_Choice>(o)->remove(item(o, n - 1, 2)); }
// 0 is refused here although fl_get_choice returns it when nothing is chosen, so a saved answer
// can be restored only if it is not 0.
void fl_set_choice(Fl_Widget* o, int n) { as<Fl_Choice>(o)->value(item(o, n - 1, 2)); }
int fl_get_choice(Fl_Widget* o) { return chosen(o); }
const char* fl_get_choice_text(Fl_Widget* o) { return chosen_text(o); }
void fl_set_choice_fontsize(Fl_Widget* o, int s) { as<Fl_Choice>(o)->textsize(s); }
void fl_set_choice_fontstyle(Fl_Widget* o, int f) {
  fl_check_table(wFontKnown(f), "fl_set_choice_fontstyle", 2, "font the toolkit has (0 to 15, or one named by fl_set_font_name)");
  as<Fl_Choice>(o)->textfont(f);
}

void fl_clear_menu(Fl_Widget* o) { as<Fl_Menu_>(o)->clear(); }
// Clearing first makes s the whole menu: "A|B|C" leaves three items whatever was there before,
// whereas fl_addto_menu appends to them.
void fl_set_menu(Fl_Widget* o, const char* s) {
  as<Fl_Menu_>(o)->clear();
  as<Fl_Menu_>(o)->add(s);
}
void fl_addto_menu(Fl_Widget* o, const char* s) { as<Fl_Menu_>(o)->add(s); }
void fl_replace_menu_item(Fl_Widget* o, int n, const char* s) {
  as<Fl_Menu_>(o)->replace(item(o, n - 1, 2), s);
}
void fl_delete_menu_item(Fl_Widget* o, int n) { as<Fl_Menu_>(o)->remove(item(o, n - 1, 2)); }
// The item counts from 1, as in fl_replace_menu_item, and the key is given in the forms notation
// that fl_set_button_shortcut takes.
void fl_set_menu_item_shortcut(Fl_Widget* o, int n, const char* s) {
  as<Fl_Menu_>(o)->shortcut(item(o, n - 1, 2), fl_old_shortcut(s));
}
void fl_set_menu_item_mode(Fl_Widget* o, int n, long m) {
  as<Fl_Menu_>(o)->mode(item(o, n - 1, 2), int(m));
}
void fl_show_menu_symbol(Fl_Widget*, int) {}
int fl_get_menu(Fl_Widget* o) { return chosen(o); }
// i goes to item unshifted and so counts from 0: the item that fl_get_menu reports as 2 has index
// 1 here. fl_get_menu_item_mode counts the same way.
const char* fl_get_menu_item_text(Fl_Widget* o, int i) { return as<Fl_Menu_>(o)->text(item(o, i, 2)); }
int fl_get_menu_maxitems(Fl_Widget* o) { return as<Fl_Menu_>(o)->size(); }
int fl_get_menu_item_mode(Fl_Widget* o, int i) { return as<Fl_Menu_>(o)->mode(item(o, i, 2)); }
const char* fl_get_menu_text(Fl_Widget* o) { return chosen_text(o); }

// These are the hour, minute and second the widget holds, which need not be the system's time at
// the moment of the call.
void fl_get_clock(Fl_Widget* o, int* h, int* m, int* s) {
  Fl_Clock* c = as<Fl_Clock>(o);
  *h = c->hour();
  *m = c->minute();
  *s = c->second();
}

namespace {

// The toolkit keeps bounds as doubles and the forms interface hands out floats, so a bound such as
// 0.1 comes back rounded to float precision. V needs minimum() and maximum(); the positioner has a
// pair for each axis and is read separately.
template <class V>
void bounds_of(Fl_Widget* o, float* a, float* b) {
  *a = float(as<V>(o)->minimum());
  *b = float(as<V>(o)->maximum());
}

}  // namespace

void fl_set_counter_value(Fl_Widget* o, double v) { as<Fl_Counter>(o)->value(v); }
double fl_get_counter_value(Fl_Widget* o) { return as<Fl_Counter>(o)->value(); }
// Changes the range only; a current value outside the new bounds stays as it is.
void fl_set_counter_bounds(Fl_Widget* o, double a, double b) {
  as<Fl_Counter>(o)->minimum(a);
  as<Fl_Counter>(o)->maximum(b);
}
void fl_get_counter_bounds(Fl_Widget* o, float* a, float* b) { bounds_of<Fl_Counter>(o, a, b); }
// s is the step of the counter's single arrows and ls that of its double arrows.
void fl_set_counter_step(Fl_Widget* o, double s, double ls) {
  as<Fl_Counter>(o)->step(s);
  as<Fl_Counter>(o)->lstep(ls);
}
// The toolkit turns the number of decimals into a step, so 2 means 0.01 and replaces the step set
// by fl_set_counter_step. Of the two calls the later one counts; the same holds for the slider's
// pair.
void fl_set_counter_precision(Fl_Widget* o, int p) { as<Fl_Counter>(o)->precision(p); }
// Goes through fl_set_object_return, which adds FL_WHEN_RELEASE to v, so even 0 still gives a
// callback on release.
void fl_set_counter_return(Fl_Widget* o, int v) { fl_set_object_return(o, v); }
void fl_set_dial_value(Fl_Widget* o, double v) { as<Fl_Dial>(o)->value(v); }
double fl_get_dial_value(Fl_Widget* o) { return as<Fl_Dial>(o)->value(); }
void fl_set_dial_bounds(Fl_Widget* o, double a, double b) {
  as<Fl_Dial>(o)->minimum(a);
  as<Fl_Dial>(o)->maximum(b);
}
void fl_get_dial_bounds(Fl_Widget* o, float* a, float* b) { bounds_of<Fl_Dial>(o, a, b); }
// The angles are in degrees and are narrowed to short for the toolkit.
void fl_set_dial_angles(Fl_Widget* o, int a1, int a2) {
  as<Fl_Dial>(o)->angles(short(a1), short(a2));
}
void fl_set_dial_step(Fl_Widget* o, double s) { as<Fl_Dial>(o)->step(s); }
void fl_set_dial_return(Fl_Widget* o, int v) { fl_set_object_return(o, v); }
void fl_set_slider_value(Fl_Widget* o, double v) { as<Fl_Slider>(o)->value(v); }
double fl_get_slider_value(Fl_Widget* o) { return as<Fl_Slider>(o)->value(); }
void fl_set_slider_bounds(Fl_Widget* o, double a, double b) { as<Fl_Slider>(o)->bounds(a, b); }
void fl_get_slider_bounds(Fl_Widget* o, float* a, float* b) { bounds_of<Fl_Slider>(o, a, b); }
void fl_set_slider_step(Fl_Widget* o, double s) { as<Fl_Slider>(o)->step(s); }
void fl_set_slider_size(Fl_Widget* o, double v) { as<Fl_Slider>(o)->slider_size(v); }
void fl_set_slider_precision(Fl_Widget* o, int p) { as<Fl_Slider>(o)->precision(p); }
void fl_set_slider_return(Fl_Widget* o, int v) { fl_set_object_return(o, v); }
void fl_set_positioner_xvalue(Fl_Widget* o, double v) { as<Fl_Positioner>(o)->xvalue(v); }
double fl_get_positioner_xvalue(Fl_Widget* o) { return as<Fl_Positioner>(o)->xvalue(); }
void fl_set_positioner_xbounds(Fl_Widget* o, double a, double b) {
  as<Fl_Positioner>(o)->xbounds(a, b);
}
void fl_get_positioner_xbounds(Fl_Widget* o, float* a, float* b) {
  *a = float(as<Fl_Positioner>(o)->xminimum());
  *b = float(as<Fl_Positioner>(o)->xmaximum());
}
void fl_set_positioner_xstep(Fl_Widget* o, double s) { as<Fl_Positioner>(o)->xstep(s); }
void fl_set_positioner_yvalue(Fl_Widget* o, double v) { as<Fl_Positioner>(o)->yvalue(v); }
double fl_get_positioner_yvalue(Fl_Widget* o) { return as<Fl_Positioner>(o)->yvalue(); }
void fl_set_positioner_ybounds(Fl_Widget* o, double a, double b) {
  as<Fl_Positioner>(o)->ybounds(a, b);
}
void fl_get_positioner_ybounds(Fl_Widget* o, float* a, float* b) {
  *a = float(as<Fl_Positioner>(o)->yminimum());
  *b = float(as<Fl_Positioner>(o)->ymaximum());
}
void fl_set_positioner_ystep(Fl_Widget* o, double s) { as<Fl_Positioner>(o)->ystep(s); }
void fl_set_positioner_return(Fl_Widget* o, int v) { fl_set_object_return(o, v); }

void fl_set_input(Fl_Widget* o, const char* s) { as<Fl_Input>(o)->value(s); }
// The pointer leads into the widget's own text, so copy it before the input is edited, set again
// or deleted.
const char* fl_get_input(Fl_Widget* o) { return as<Fl_Input>(o)->value(); }
void fl_set_input_color(Fl_Widget* o, unsigned col1, unsigned col2) {
  as<Fl_Input>(o)->textcolor(col1);
  as<Fl_Input>(o)->cursor_color(col2);
}
// The position is an offset into the text; the row argument is ignored.
void fl_set_input_cursorpos(Fl_Widget* o, int x, int) { as<Fl_Input>(o)->position(x); }
// The offset is both stored in x and returned, and the row is always reported as 0.
int fl_get_input_cursorpos(Fl_Widget* o, int* x, int* y) {
  *x = as<Fl_Input>(o)->position();
  *y = 0;
  return *x;
}
void fl_set_input_return(Fl_Widget* o, int v) { fl_set_object_return(o, v); }

void fl_set_timer(Fl_Widget* o, double v) { as<Fl_Timer>(o)->value(v); }
double fl_get_timer(Fl_Widget* o) {
  double v = as<Fl_Timer>(o)->value();
  return v > 0 ? v : 0;
}
void fl_suspend_timer(Fl_Widget* o) { as<Fl_Timer>(o)->suspended(1); }
void fl_resume_timer(Fl_Widget* o) { as<Fl_Timer>(o)->suspended(0); }
// A nonzero d makes the timer count up, 0 makes it count down.
void fl_set_timer_countup(Fl_Widget* o, char d) { as<Fl_Timer>(o)->direction(d); }

void fl_set_helpview_value(Fl_Widget* o, const char* text) { as<Fl_Help_View>(o)->value(text); }
void fl_set_helpview_url(Fl_Widget* o, const char* name) { as<Fl_Help_View>(o)->load(name); }

namespace {

// Pairs the callback with its data because the canvas has room for a single pointer, which fl_data
// sets to one of these.
struct CanvasDraw {
  void (*draw)(Fl_Window*, void*);
  // Handed back to draw as given; it is neither read nor freed here.
  void* data;
};

// One entry per canvas that was given a callback; a canvas at the address
// of a deleted one takes its entry over.
std::map<GLWindow*, CanvasDraw>& canvas_draws() {
  // A std::map never moves its entries when others are added, and that is what lets a canvas keep
  // a pointer to its own. A container that relocates elements would leave those pointers dangling.
  static std::map<GLWindow*, CanvasDraw> m;
  return m;
}

// The canvas's callback gets the canvas as the window it was made as.
void canvas_draw(glWindow* w, void* d) {
  // d is the address of the map entry that fl_data passed along with this function.
  CanvasDraw* c = static_cast<CanvasDraw*>(d);
  // The downcast holds because fl_data installs this function only on a GLWindow.
  c->draw(static_cast<GLWindow*>(w), c->data);
}

}  // namespace

int fl_data(Fl_Window* canvas, void (*draw)(Fl_Window*, void*), void* data) {
  GLWindow* g = as<GLWindow>(canvas);
  // A null callback detaches the canvas. Its map entry stays behind unused until a later call for
  // the same address fills it again.
  if (!draw) {
    g->data(nullptr, nullptr);
    return 0;
  }
  // Finds the canvas's entry or makes an empty one, so a second call overwrites the first callback
  // in place and the address the canvas holds remains the same.
  CanvasDraw& c = canvas_draws()[g];
  c = CanvasDraw{draw, data};
  // The entry is filled before the canvas learns of it, so canvas_draw cannot meet an empty
  // callback.
  g->data(canvas_draw, &c);
  return 0;
}

// Only the lowest bit of the canvas's state is passed on, so the answer is 0 or 1.
int fl_valid(Fl_Window* canvas) { return as<GLWindow>(canvas)->valid() & 1; }
