// The first-generation viewer: the script interface glViewer, the viewer
// window GLViewer with its menus, mouse controls, drawing, dialogs and state
// text, and its GL area HGLWindow.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Item.H>

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "skorvat/GLWindow.h"
#include "stdcxx/ptr.h"

class Fl_Group;
class Fl_Menu_Bar;
class Fl_Button;
class Fl_Slider;
class Fl_Widget;
class GLViewer;

// What scripts hold: a bare glViewer is the viewer of batch mode.
class glViewer {
public:
  glViewer() : docallv(0) {}
  virtual void drawobject();
  virtual ~glViewer() {}
  int docallv;
};

typedef void (*glvObjectFunc)(Ptr<glViewer> v, void* data);
typedef void (*glvObjectFuncV)(GLViewer* v, void* data);
typedef void (*glvMouseFunc)(Ptr<glViewer> v, void* data, double x, double y);
typedef void (*glvFreeFunc)(void* data);

// A named two-number state moved by mouse drags and arrow keys.
class glvMouseControl {
public:
  glvMouseControl(const char* name, int shortcut, glvMouseFunc func, void* data);
  virtual void move(double dx, double dy);
  virtual void push(int, int) {}
  virtual void release() {}
  virtual ~glvMouseControl() {}

  const char* label() const { return label_; }
  const char* tooltip() const { return tooltip_; }
  void tooltip(const char* text);
  void get_state(double* px, double* py) const {
    *px = x;
    *py = y;
  }
  void set_state(double nx, double ny);
  void init(double nx, double ny);
  void reset() {
    x = init_x;
    y = init_y;
  }
  void scale(double factor, double base) {
    scale_factor = factor;
    scale_base = base;
  }
  void constrain(double xmin, double xmax, double ymin, double ymax);
  void invalidate(int flag) { invalidates = flag; }
  void callback(glvMouseFunc f, void* data) {
    func = f;
    func_data = data;
  }
  void clamp();

  char label_[32];
  char tooltip_[256];
  double init_x, init_y, x, y;
  double scale_factor, scale_base;
  double min_x, max_x, min_y, max_y;
  int shortcut;
  int invalidates;
  glvMouseFunc func;
  void* func_data;
  GLViewer* viewer;
};

// The GL area of a viewer: its events go to the viewer.
class HGLWindow : public GLWindow {
public:
  HGLWindow(GLViewer* v, int x, int y, int w, int h, const char* label);
  ~HGLWindow() override {}
  int handle(int event) override;
  GLViewer* viewer;
};

class GLViewer : public Fl_Double_Window, public glViewer {
public:
  enum { slots = 11 };
  // A size beyond the screen (less the 20 pixels of the size range's
  // maximum) is brought within it, here and at every later resize.
  GLViewer(int x, int y, int w, int h, const char* title);
  GLViewer(GlwGeometry const& g, const char* title);
  ~GLViewer() override;
  void resize(int x, int y, int w, int h) override;

  static GLViewer* _anchor;
  static void _insert(GLViewer* v);
  static void _remove(GLViewer* v);

  // Decoration.
  void redecorate();
  void _decorate();
  void _undecorate();
  void _delete_gui();

  // Object, legend and extension.
  void object(glvObjectFunc func, void* data);
  void object(glvObjectFuncV func, void* data);
  void object();
  void legend(glvObjectFunc func, void* data) {
    legend_func = func;
    legend_data = data;
  }
  void init_draw_cb(glvObjectFunc func, void* data) {
    init_draw_func = func;
    init_draw_data = data;
  }
  void invalidate_object() { object_valid_ = 0; }
  int object_valid() const { return object_valid_; }
  void do_lists(int flag) { use_lists = flag; }
  int does_lists() const { return use_lists; }
  void define_extension(void* data, glvFreeFunc free) {
    extension_data = data;
    extension_free = free;
  }
  const char* get_extension_name() const { return extension_name; }
  void* get_extension_data() const { return extension_data; }
  int reset_extension(const char* name, int gui_dim);

  // Object slots.
  void grab(int k);
  void reset(int k);
  void toggle_vis(int k);
  int object_visible(int k) const { return visible[k]; }
  int object_grabbed(int k) const { return grabbed[k]; }

  // Volume, range, colours, light, texts.
  void volume(double x0, double x1);
  void volume(double x0, double x1, double y0, double y1);
  void volume(double x0, double x1, double y0, double y1, double z0, double z1);
  int dim() const { return dim_; }
  void dim(int d) { dim_ = d; }
  double imin(int i) const { return vmin[i]; }
  double imax(int i) const { return vmax[i]; }
  void imin(int i, double v) { vmin[i] = v; }
  void imax(int i, double v) { vmax[i] = v; }
  double fmin() const { return fmin_; }
  double fmax() const { return fmax_; }
  void fmin(double v) { fmin_ = v; }
  void fmax(double v) { fmax_ = v; }
  void color(int i, double r, double g, double b);
  const double* color(int i) const { return colors[i]; }
  void color_table(int n);
  double light_z() const { return light_z_; }
  void light_z(double z) { light_z_ = z; }
  void title(const char* text);
  void xlabel(const char* text);

  // GL area.
  void glredraw();
  int gldamaged();
  bool dump_ppm(const char* path);
  bool dump_eps(const char* path);
  void dump_mpg_start(const char* base, const char* parameters);
  void dump_mpg();
  void dump_mpg_stop();
  // Interactive picture dump through a file chooser; ext "ppm" or "eps".
  void dump(const char* ext);
  // Picks the base name and count of the next dump from a chosen name.
  void dump_next_name(const char* chosen);

  // Paused state.
  static void toggle_interactive();
  static void _cb_continue(Fl_Widget* button, void* viewer);
  void _show_interactive();
  static void _cb_file_exit(Fl_Widget* menu, void* data);
  static void _cb_focus(Fl_Widget* w, void* viewer);

  // Menus.
  void add_submenu(const char* name);
  void add_submenu_entry(const char* menu, const char* label, int shortcut, int flags,
                         Fl_Callback* callback, void* data);
  void submenu_entry_activate(const char* menu, const char* entry);
  void submenu_entry_deactivate(const char* menu, const char* entry);
  int submenu_entry_active(const char* menu, const char* entry);
  void submenu_callback(const char* menu, const char* entry, Fl_Callback* callback, void* data);
  void submenu_entry_state(const char* menu, const char* entry, int on);
  int submenu_entry_state(const char* menu, const char* entry);
  Fl_Menu_Item* find_menu(const char* name);
  Fl_Menu_Item* find_entry(const char* menu, const char* entry);
  int checked(const char* menu, const char* entry) { return submenu_entry_state(menu, entry) != 0; }
  static void cb_invalidate(Fl_Widget* menu, void* data);
  static void cb_redraw(Fl_Widget* menu, void* data);
  static void cb_light(Fl_Widget* menu, void* data);

  // Mouse controls and events.
  void add_mouse_control(glvMouseControl* c);
  glvMouseControl* add_predef_mouse_control(const char* name);
  glvMouseControl* mouse_control(const char* name);
  static void _cb_mouse_activate(Fl_Widget* button, void* control);
  int glhandle(int event);
  // A key in the GL area: 1 when the viewer used it.
  int key(int k);
  double sensitivity_factor() const;

  // Dialogs.
  static void cb_object_manager(Fl_Widget* menu, void* data);
  static void cb_set_plane(Fl_Widget* menu, void* data);
  static void cb_light_settings(Fl_Widget* menu, void* data);
  static void cb_color_chooser(Fl_Widget* menu, void* which);
  static void _cb_file_dump_ppm(Fl_Widget* menu, void* data);
  static void _cb_file_dump_eps(Fl_Widget* menu, void* data);
  // The plane dialog's answer: the plane set, or false with the alert shown.
  bool set_plane_position(double v);

  // Drawing.
  static void _wdraw(glWindow* window, void* viewer);
  void _wdraw(int w, int h);
  void _draw_frame();
  void _place_frame(double const k[3]);
  void _light();
  void _draw_spotlight();
  int get_plane(double* a, double* b, double* c, double* d);

  // State text.
  std::ostream* state_dump(std::ostream* out);
  std::string _state_dump();
  void state_load(std::istream* in);
  void _state_load(std::string const& text);
  // Applies the lines of a state text (without their line ends).
  void state_apply(std::vector<std::string> const& lines);
  void _state_load(const char* text) { _state_load(std::string(text ? text : "")); }
  void state_reset() { _state_reset(); }
  void _state_reset();
  // The state text into a file (written whole: an older file stays when
  // the write fails) and back; false when the file cannot be written or
  // opened.
  bool state_save(const char* path);
  // ": <the system's reason>" when the last state or picture file could
  // not be written for one, else empty.
  std::string write_failure() const;
  bool state_restore(const char* path);
  void _state_save_restore(int save);
  static void _cb_file_save_restore_state(Fl_Widget* menu, void* data);
  static void _cb_file_reset_state(Fl_Widget* menu, void* data);
  static const std::string& default_state();

  Fl_Group* decor;
  Fl_Menu_Bar* menubar;
  Fl_Menu_Item* menu;
  Fl_Button* continue_button;
  HGLWindow* glwindow;
  std::vector<glvMouseControl*> mouse_controls;
  GLViewer* next;
  void* object_data;
  void* legend_data;
  void* init_draw_data;
  glvObjectFunc object_func;
  glvObjectFuncV object_func_v = nullptr;  // a plain-pointer callback, reached through object_func
  glvObjectFunc legend_func;
  glvObjectFunc init_draw_func;
  int list_slot[slots];
  int visible[slots];
  int grabbed[slots];
  char extension_name[32];
  char title_text[256];
  char label_text[256];
  glvFreeFunc extension_free;
  void* extension_data;
  double colors[256][3];
  double modelview[16], projection[16];
  int viewport[4];
  int deco_size;
  // Writes path whole by body; false (write_reason saying why) when it
  // cannot be made, filled or put in its place.
  bool write_whole(const char* path, std::function<bool(FILE*)> const& body);
  std::string write_reason;
  char dump_name[1024];
  int dump_count;
  int gui_dim;
  int dim_;
  double vmin[3], vmax[3];
  double light_z_;
  char axis_label[4][16];
  double axis_start[4][3], axis_end[4][3];
  int tic_count[4];
  double tic_scale[4];
  double tics[4][16];
  char axis_corner[4][4];
  double fmin_, fmax_;
  // Where the frame is placed (set by each frame): its points are moved by
  // -frame_origin and scaled by frame_factor in double, under frame_matrix,
  // when GL's single precision cannot place the volume (frame_far); else
  // they go in volume units under the volume's own transformation.
  int frame_far = 0;
  double frame_origin[3] = {0, 0, 0}, frame_factor[3] = {1, 1, 1};
  double frame_matrix[16] = {};
  int object_valid_;
  unsigned list_base;
  int use_lists;
  unsigned spot_list;
  Fl_Slider* sensitivity;
  double frame_color[3];
  int last_x, last_y;
  glvMouseControl* active_control;
  int moving;
  double light_color[3];
  // Labels of menus and entries added by clients, alive as long as the viewer.
  std::deque<std::string> menu_labels;
  // A dump's pause between redraws; tests set it to 0.
  static double dump_pause;
};

// File-local to the drawing in spirit: at most 8 tic values between a and b.
void autotics(double a, double b, int* n, double* tics, double* scale);
// The label of a tic value over its axis scale (a power of ten), in the
// form of "%+1.*g" with `digits` significant digits, made from the value's
// own decimal digits.
std::string tic_label(double v, int digits, double scale);
// The significant digits a row of tic labels is printed with: 2, or the
// fewest more that print no two of them alike and read every tic within
// [lo, hi] as a value within it.
int tic_label_digits(double const* tics, int n, double scale, double lo, double hi);
// Label matching: "&" in the label skipped, a blank in it matching "_".
int glvLabelMatch(const char* label, const char* name);
// The key of a label: "&" dropped, blanks turned into "_".
std::string glvKey(const char* label);
// Copies src (null: "") into dst of size bytes, cut before a character
// that does not fit whole.
void glvCopyText(char* dst, size_t size, const char* src);
// A toolkit colour from three doubles in 0 to 1 (each channel at most 255).
Fl_Color fl_rgb_color3d(double r, double g, double b);
