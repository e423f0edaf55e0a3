// Forms-style functions over the toolkit's widgets: a form is a window, an
// object any widget, a group a group. Scripts reach them through lforms.
// Never include the toolkit's forms header next to this one: its inline
// functions carry the same names.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

class Fl_Group;
class Fl_Window;

// A label or title given to a command is the widget's own copy: the
// caller's text (a script's string among them) may go away at once.
// Windows copy through their own copy_label, which also names the window.
template <class W>
W* fl_labelled(W* o, const char* l) {
  o->copy_label(l);
  return o;
}

// A command given the wrong kind of object, or an item outside its list,
// throws std::invalid_argument "argument <argnum> incorrect/missing".
[[noreturn]] void fl_bad_argument(int argnum);

// A number that indexes one of the toolkit's tables (wtoolkittables.h) and
// is not in it: throws std::invalid_argument "<command>: argument <argnum>
// is no <what>", before the toolkit sees the number.
void fl_check_table(bool known, const char* command, int argnum, const char* what);
// The same for a widget's type byte, held to the window types for a window
// and below them for any other widget (wWidgetTypeKnown).
void fl_check_type(long t, bool window, const char* command, int argnum);

// The object as the kind a command works on: another kind is the caller's
// mistake, answered with an error rather than a cast that would reach into
// the wrong object.
template <class W>
W* fl_kind(Fl_Widget* o) {
  W* w = dynamic_cast<W*>(o);
  if (!w)
    fl_bad_argument(1);
  return w;
}

// Ends the form or group o before it is deleted when it, or a group inside
// it, is the one being built: the next object would otherwise join freed
// memory. The group around o, if any, is the one being built afterwards.
// The toolkit's current window, when it is o or lies inside it, is
// forgotten as well (wForgetCurrentWindow).
void fl_end_open_in(Fl_Widget* o);

// The window w, made as a top-level window while the group `open` was being
// built, hands the building back to `open` when it is ended or freed while
// it is being built (a sub-window of a form: the next object goes into the
// form again). Nothing happens when either has gone meanwhile.
void fl_resume_after(Fl_Window* w, Fl_Group* open);

// A window inside a group that lies in no window has nothing to be shown
// in: showing it is refused (std::invalid_argument "<command>: ...").
void fl_check_showable(Fl_Widget* o, const char* command);

// The text object: box as given, label drawn inside (the inside bit is set
// into its alignment at the first drawing).
class Fl_XFormsText : public Fl_Widget {
public:
  Fl_XFormsText(int x, int y, int w, int h, const char* l = nullptr) : Fl_Widget(x, y, w, h, l) {}
  ~Fl_XFormsText() override {}
  void draw() override;
};

// The toolkit's compiled forms functions and bytes.
Fl_Widget* fl_do_forms();
// The forms loop while a form is shown: the next object with something to
// report, or null once no form is shown (the toolkit's own loop would end
// the program then).
Fl_Widget* fl_do_shown_forms();
Fl_Widget* fl_check_forms();
void fl_end_form();
void fl_show_form(Fl_Window* f, int place, int border, const char* name);
void fl_set_graphics_mode(int, int);
class Fl_Button;
Fl_Button* fl_add_button(uchar t, int x, int y, int w, int h, const char* l);
void fl_gettime(long* sec, long* usec);
extern char fl_flip;
extern char fl_modal_next;

// Event loop, timers and settings.
void fl_init();
void fl_finish();
Fl_Widget* fl_do_only_forms();
Fl_Widget* fl_check_only_forms();
int fl_double_click();
int fl_mouse_button();
void fl_draw();
void fl_set_idle_callback(void (*cb)());
void fl_add_timeout(long msec, void (*cb)(void*), void* data);
void fl_remove_timeout(int);
void fl_add_io_callback(int fd, short when, void (*cb)(int, void*), void* data);
void fl_remove_io_callback(int fd, short when, void (*cb)(int, void*));
void fl_freeze_object(Fl_Widget* o);
void fl_unfreeze_object(Fl_Widget* o);
void fl_freeze_form(Fl_Window* f);
void fl_unfreeze_form(Fl_Window* f);
void fl_freeze_all_forms();
void fl_unfreeze_all_forms();
void fl_set_border_width(int);
int fl_get_border_width();
void fl_set_object_dblbuffer(Fl_Widget* o, int);
void fl_set_form_dblbuffer(Fl_Window* f, int);
void fl_adjust_form_size(Fl_Window* f);
void fl_show_form_window(Fl_Window* f);
void fl_activate_all_forms();
void fl_deactivate_all_forms();
void fl_flip_yorigin();
void fl_set_goodies_font(uchar style, uchar size);
void fl_set_font_name(int n, const char* name);
void fl_mapcolor(int col, uchar r, uchar g, uchar b);

// Objects.
void fl_set_object_boxtype(Fl_Widget* o, int b);
void fl_set_object_lsize(Fl_Widget* o, int s);
void fl_set_object_lstyle(Fl_Widget* o, int a);
void fl_set_object_lcol(Fl_Widget* o, unsigned col);
void fl_set_object_lalign(Fl_Widget* o, int a);
void fl_set_object_color(Fl_Widget* o, unsigned col1, unsigned col2);
void fl_set_object_label(Fl_Widget* o, const char* l);
void fl_set_object_position(Fl_Widget* o, int x, int y);
void fl_set_object_size(Fl_Widget* o, int w, int h);
void fl_set_object_geometry(Fl_Widget* o, int x, int y, int w, int h);
void fl_get_object_geometry(Fl_Widget* o, int* x, int* y, int* w, int* h);
void fl_get_object_position(Fl_Widget* o, int* x, int* y);
void fl_set_object_callback(Fl_Widget* o, void (*cb)(Fl_Widget*, long), long arg);
void fl_call_object_callback(Fl_Widget* o);
void fl_trigger_object(Fl_Widget* o);
void fl_set_object_return(Fl_Widget* o, int v);
void fl_redraw_object(Fl_Widget* o);
void fl_show_object(Fl_Widget* o);
void fl_hide_object(Fl_Widget* o);
void fl_activate_object(Fl_Widget* o);
void fl_deactivate_object(Fl_Widget* o);
void fl_free_object(Fl_Widget* o);
void fl_delete_object(Fl_Widget* o);
void fl_add_object(Fl_Window* f, Fl_Widget* o);
void fl_insert_object(Fl_Widget* o, Fl_Widget* before);
Fl_Window* FL_ObjWin(Fl_Widget* o);
int fl_object_is_visible(Fl_Widget* o);
void fl_set_focus_object(Fl_Window* f, Fl_Widget* o);
void fl_reset_focus_object(Fl_Widget* o);
Fl_Widget* fl_add_new(Fl_Widget* o);
Fl_Widget* fl_add_new(uchar t, Fl_Widget* o);

// Forms and groups.
Fl_Window* fl_bgn_form(int b, int w, int h);
void fl_addto_form(Fl_Window* f);
void fl_free_form(Fl_Window* f);
void fl_redraw_form(Fl_Window* f);
Fl_Group* fl_bgn_group();
void fl_end_group();
void fl_addto_group(Fl_Group* g);
void fl_scale_form(Fl_Window* f, double sx, double sy);
void fl_set_form_position(Fl_Window* f, int x, int y);
void fl_set_form_size(Fl_Window* f, int w, int h);
void fl_set_form_geometry(Fl_Window* f, int x, int y, int w, int h);
void fl_set_form_hotspot(Fl_Window* f, int x, int y);
void fl_set_form_hotobject(Fl_Window* f, Fl_Widget* o);
void fl_raise_form(Fl_Window* f);
void fl_pop_form(Fl_Window* f);
void fl_hide_form(Fl_Window* f);
void fl_activate_form(Fl_Window* f);
void fl_deactivate_form(Fl_Window* f);
void fl_set_form_title(Fl_Window* f, const char* s);
void fl_title_form(Fl_Window* f, const char* s);
void fl_set_form_callback(Fl_Window* f, void (*cb)(Fl_Widget*));
int fl_form_is_visible(Fl_Window* f);
void fl_set_cursor(Fl_Window* f, Fl_Cursor cur);
void fl_set_group_label(Fl_Group* g, const char* s);
Fl_Group* fl_bgn_tabs(int x, int y, int w, int h, const char* l);
void fl_end_tabs();
void fl_tabs_set_visible(Fl_Group* tabs, Fl_Group* child);
Fl_Group* fl_tabs_visible(Fl_Group* tabs);
Fl_Group* fl_tabs_visibleW(Fl_Widget* tabs);
Fl_Group* fl_bgn_pack(int x, int y, int w, int h, const char* l);
void fl_end_pack();
void fl_set_pack_spacing(Fl_Group* p, int s);
void fl_set_pack_type(Fl_Group* p, int d);

// Drawing.
void fl_drw_box(int b, int x, int y, int w, int h, unsigned col);
void fl_drw_frame(int b, int x, int y, int w, int h, unsigned col);
void fl_drw_text(int align, int x, int y, int w, int h, unsigned col, int size, int style,
                 const char* s);
void fl_drw_text_beside(int align, int x, int y, int w, int h, unsigned col, int size, int style,
                        const char* s);

// Widget constructors.
Fl_Widget* fl_add_browser(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_valslider(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_positioner(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_menu(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_input(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_dial(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_counter(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_choice(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_chart(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_checkbutton(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_round3dbutton(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_roundbutton(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_lightbutton(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_clock(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_timer(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_slider(uchar t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_pixmap(int b, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_bitmap(int b, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_box(int b, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_text(int b, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_frame(int b, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_labelframe(int b, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_bitmapbutton(int t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_pixmapbutton(int t, int x, int y, int w, int h, const char* l);
Fl_Widget* fl_add_free(int t, double x, double y, double w, double h, const char* l,
                       int (*handle)(Fl_Widget*, int, float, float, char));
Fl_Widget* fl_add_helpview(int x, int y, int w, int h, const char* l);
Fl_Window* fl_add_glcanvas(int x, int y, int w, int h, const char* l);

// Images.
void fl_set_bitmap_data(Fl_Widget* o, int w, int h, const uchar* bits);
void fl_set_pixmap_data(Fl_Widget* o, char* const* data);
void fl_set_pixmap_align(Fl_Widget* o, int a, int, int);
void fl_set_bitmapbutton_data(Fl_Widget* o, int w, int h, uchar* bits);
void fl_set_pixmapbutton_data(Fl_Widget* o, const char* const* data);

// Buttons.
int fl_get_button(Fl_Widget* o);
void fl_set_button(Fl_Widget* o, int v);
int fl_get_button_numb(Fl_Widget* o);
void fl_set_button_shortcut(Fl_Widget* o, const char* s);

// Browsers, lines from 1.
void fl_clear_browser(Fl_Widget* o);
void fl_add_browser_line(Fl_Widget* o, const char* s);
void fl_addto_browser(Fl_Widget* o, const char* s);
void fl_insert_browser_line(Fl_Widget* o, int n, const char* s);
void fl_delete_browser_line(Fl_Widget* o, int n);
void fl_replace_browser_line(Fl_Widget* o, int n, const char* s);
const char* fl_get_browser_line(Fl_Widget* o, int n);
int fl_load_browser(Fl_Widget* o, const char* file);
void fl_select_browser_line(Fl_Widget* o, int n);
void fl_deselect_browser_line(Fl_Widget* o, int n);
void fl_deselect_browser(Fl_Widget* o);
int fl_isselected_browser_line(Fl_Widget* o, int n);
int fl_get_browser_topline(Fl_Widget* o);
int fl_get_browser(Fl_Widget* o);
int fl_get_browser_maxline(Fl_Widget* o);
void fl_set_browser_topline(Fl_Widget* o, int n);
void fl_set_browser_fontsize(Fl_Widget* o, int s);
void fl_set_browser_fontstyle(Fl_Widget* o, int f);
void fl_set_browser_specialkey(Fl_Widget* o, char k);
void fl_setdisplayed_browser_line(Fl_Widget* o, int n, int i);
int fl_isdisplayed_browser_line(Fl_Widget* o, int n);

// Charts.
void fl_clear_chart(Fl_Widget* o);
void fl_add_chart_value(Fl_Widget* o, double v, const char* s, uchar col);
void fl_insert_chart_value(Fl_Widget* o, int i, double v, const char* s, uchar col);
void fl_replace_chart_value(Fl_Widget* o, int i, double v, const char* s, uchar col);
void fl_set_chart_bounds(Fl_Widget* o, double a, double b);
void fl_set_chart_maxnumb(Fl_Widget* o, int m);
void fl_set_chart_autosize(Fl_Widget* o, int v);
void fl_set_chart_lstyle(Fl_Widget* o, int f);
void fl_set_chart_lsize(Fl_Widget* o, int s);
void fl_set_chart_lcolor(Fl_Widget* o, unsigned col);

// Choices, items from 1.
void fl_clear_choice(Fl_Widget* o);
void fl_addto_choice(Fl_Widget* o, const char* s);
void fl_replace_choice(Fl_Widget* o, int n, const char* s);
void fl_delete_choice(Fl_Widget* o, int n);
void fl_set_choice(Fl_Widget* o, int n);
int fl_get_choice(Fl_Widget* o);
const char* fl_get_choice_text(Fl_Widget* o);
void fl_set_choice_fontsize(Fl_Widget* o, int s);
void fl_set_choice_fontstyle(Fl_Widget* o, int f);

// Menus, items from 1 but for the two getters by index from 0.
void fl_clear_menu(Fl_Widget* o);
void fl_set_menu(Fl_Widget* o, const char* s);
void fl_addto_menu(Fl_Widget* o, const char* s);
void fl_replace_menu_item(Fl_Widget* o, int n, const char* s);
void fl_delete_menu_item(Fl_Widget* o, int n);
void fl_set_menu_item_shortcut(Fl_Widget* o, int n, const char* s);
void fl_set_menu_item_mode(Fl_Widget* o, int n, long m);
void fl_show_menu_symbol(Fl_Widget* o, int);
int fl_get_menu(Fl_Widget* o);
const char* fl_get_menu_item_text(Fl_Widget* o, int i);
int fl_get_menu_maxitems(Fl_Widget* o);
int fl_get_menu_item_mode(Fl_Widget* o, int i);
const char* fl_get_menu_text(Fl_Widget* o);

// Clock, counters, dials, sliders, positioners.
void fl_get_clock(Fl_Widget* o, int* h, int* m, int* s);
void fl_set_counter_value(Fl_Widget* o, double v);
double fl_get_counter_value(Fl_Widget* o);
void fl_set_counter_bounds(Fl_Widget* o, double a, double b);
void fl_get_counter_bounds(Fl_Widget* o, float* a, float* b);
void fl_set_counter_step(Fl_Widget* o, double s, double ls);
void fl_set_counter_precision(Fl_Widget* o, int p);
void fl_set_counter_return(Fl_Widget* o, int v);
void fl_set_dial_value(Fl_Widget* o, double v);
double fl_get_dial_value(Fl_Widget* o);
void fl_set_dial_bounds(Fl_Widget* o, double a, double b);
void fl_get_dial_bounds(Fl_Widget* o, float* a, float* b);
void fl_set_dial_angles(Fl_Widget* o, int a1, int a2);
void fl_set_dial_step(Fl_Widget* o, double s);
void fl_set_dial_return(Fl_Widget* o, int v);
void fl_set_slider_value(Fl_Widget* o, double v);
double fl_get_slider_value(Fl_Widget* o);
void fl_set_slider_bounds(Fl_Widget* o, double a, double b);
void fl_get_slider_bounds(Fl_Widget* o, float* a, float* b);
void fl_set_slider_step(Fl_Widget* o, double s);
void fl_set_slider_size(Fl_Widget* o, double v);
void fl_set_slider_precision(Fl_Widget* o, int p);
void fl_set_slider_return(Fl_Widget* o, int v);
void fl_set_positioner_xvalue(Fl_Widget* o, double v);
double fl_get_positioner_xvalue(Fl_Widget* o);
void fl_set_positioner_xbounds(Fl_Widget* o, double a, double b);
void fl_get_positioner_xbounds(Fl_Widget* o, float* a, float* b);
void fl_set_positioner_xstep(Fl_Widget* o, double s);
void fl_set_positioner_yvalue(Fl_Widget* o, double v);
double fl_get_positioner_yvalue(Fl_Widget* o);
void fl_set_positioner_ybounds(Fl_Widget* o, double a, double b);
void fl_get_positioner_ybounds(Fl_Widget* o, float* a, float* b);
void fl_set_positioner_ystep(Fl_Widget* o, double s);
void fl_set_positioner_return(Fl_Widget* o, int v);

// Inputs.
void fl_set_input(Fl_Widget* o, const char* value);
const char* fl_get_input(Fl_Widget* o);
void fl_set_input_color(Fl_Widget* o, unsigned col1, unsigned col2);
void fl_set_input_cursorpos(Fl_Widget* o, int x, int y);
int fl_get_input_cursorpos(Fl_Widget* o, int* x, int* y);
void fl_set_input_return(Fl_Widget* o, int v);

// Timers.
void fl_set_timer(Fl_Widget* o, double v);
double fl_get_timer(Fl_Widget* o);
void fl_suspend_timer(Fl_Widget* o);
void fl_resume_timer(Fl_Widget* o);
void fl_set_timer_countup(Fl_Widget* o, char d);

// Help views and the GL canvas.
void fl_set_helpview_value(Fl_Widget* o, const char* text);
void fl_set_helpview_url(Fl_Widget* o, const char* name);
int fl_data(Fl_Window* canvas, void (*draw)(Fl_Window*, void*), void* data);
int fl_valid(Fl_Window* canvas);

// Message boxes and the file selector, each asked of the widget layer's
// dialog answerer first; texts are shown as they stand.
int fl_show_question(const char* s);
const char* fl_show_input(const char* s);
const char* fl_show_input(const char* s, const char* def);
void fl_show_alert(const char* s1, const char* s2, const char* s3);
int fl_show_choices(const char* s, int n, const char* b1, const char* b2, const char* b3, int);
void lforms_show_message(const char* s1, const char* s2, const char* s3);
int lforms_show_choice(const char* m1, const char* m2, const char* m3, int n, const char* b1,
                       const char* b2, const char* b3);
const char* lforms_show_file_selector(const char* message, const char* dir, const char* pattern,
                                      const char* name);
const char* fl_get_directory();
const char* fl_get_pattern();
const char* fl_get_filename();
int do_matching(char* name, const char* pattern);
