// The GL view object and its FLTK widget. A wGlWindow owns the scene, the
// model transformation, typed copies of its settings, the stage signals that
// drawing code hooks into and the redraw slots; HGlWindow is the widget that
// FLTK shows and feeds, and forwards drawing and events to its head view.
// Members are declared in the order that their destruction needs: slots and
// signals go first, the settings reference and the scene last.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include <string>
#include <vector>

#include "wincxx/wbase.h"
#include "wincxx/wgldisplaylist.h"
#include "wincxx/wglfb.h"
#include "wincxx/wglgrab.h"
#include "wincxx/wglinteract.h"
#include "wincxx/wglscene.h"
#include "wincxx/wgltrackball.h"
#include "wincxx/whandle.h"

class HGlWindow;

class wGlWindow : public wSignalDelete {
public:
  wGlWindow();
  wGlWindow(int x, int y, int w, int h);
  explicit wGlWindow(LuaObj const& settings);
  wGlWindow(LuaObj const& settings, int x, int y, int w, int h);
  wGlWindow(wGlWindow const&) = delete;
  wGlWindow& operator=(wGlWindow const&) = delete;

  virtual void handle(int event);
  virtual void draw();
  virtual void draw_overlay();
  virtual ~wGlWindow();

  // Structure and lifecycle.
  void update_scene(bool perspective);
  HGlWindow* hgl() const;
  int gl_font_size_object() const { return object_font_size; }
  void on_title(std::string t) { title = t; }
  void delete_gl();
  void add_to_current_group();

  // The feedback buffer, held only while a vector picture is made.
  void enable_fb();
  void disable_fb();

  // Settings.
  void readobj();
  void connectobj();
  void on_redraw_mode_changed();
  void on_rot_mode_changed();
  void on_record_changed();
  void on_legend_changed();
  void on_font_changed();
  void on_clear_color_changed();

  // Drawing cycle and redraw.
  bool gl_dump_queued() const;
  void on_invalidate();
  void on_invalidate_redraw();
  void on_redraw();
  void on_redraw_overlay();
  void on_redraw_mode();
  void on_flush();
  void on_hide(bool on) { reduced = on; }
  void on_dump_request() { dump_requested = true; }
  void on_projection_multiview();
  void on_idle_redraw();
  bool multiview_idle_redraw_connect();
  bool multiview_idle_redraw_in_process();

  // The views of the widget: this window is view 1 of a 1 x 1 grid unless
  // further views are chained behind it.
  void v_init0();
  void v_draw();
  wGlWindow* vget(int n) const;
  int vir() const { return (view_index - 1) / ncol + 1; }
  int vic() const { return (view_index - 1) % ncol + 1; }
  int vw() const;
  int vh() const;
  int vx() const { return vw() * (vic() - 1); }
  int vy() const { return vh() * (nrow - vir()); }
  // Width of the scene's viewport: the view without the legend.
  int scene_vw() const { return int(vw() * gl_legsplit); }
  // World size of a screen pixel, across and up, in the plane through the
  // model's origin; false while the view has no area to draw into.
  bool pixel_size(double& across, double& up) const;

  // Mouse interaction: each acts on this view when it is selected; the head
  // then passes the same call to every view behind it.
  void v_do_handle(int event) { wGlWindow::handle(event); }
  void on_rot(double dx, double dy);
  void on_trans(double dx, double dy);
  void on_zoom(double dx, double dy);
  void on_aspect(double dx, double dy);
  void on_sense(double value);
  void on_pers(double value);
  void on_rot_default();
  void on_trans_default();
  void on_zoom_default();
  void on_aspect_default();
  void reset_mouse_modelview();
  void apply_rot_W_to_XYZ();

  // Grabs of the model drawing (view 1 with display lists only).
  void set_grabobj(LuaObjRef const& ref);
  void grab_clear();

  // Views of a split widget.
  void v_rect(int nrow, int ncol);
  void v_set_win();
  void v_delete();
  void v_full() {}
  void v_draw_overlay() {}
  void v_sync(wGlWindow const& other);
  void on_vselected();
  void on_vsync();
  void on_legend(double value);
  // The view owning the shared widget.
  wGlWindow* head() const;

  // Whether the current GL context draws stereo; tests put a probe here.
  static bool (*gl_stereo_probe)();
  // The view whose drawing stages run now, null outside a drawing: slots
  // hooked into a stage learn from it which view they draw over.
  static wGlWindow* drawing_view;

  Ptr<wGlScene> scene;
  bool handled;
  double aspxy;
  double aspz;
  bool gl_line_smooth;
  double sense_factor;
  double zoom_factor;
  double trans_x, trans_y;
  double rot_x, rot_y, rot_z;
  wGlTrackball trackball;
  wGlMatrix4 rot_W;
  wGlVector3 model_x, model_y, model_z;
  int rot_mode;
  Slot<wGlWindow> sl_rot_mode_changed;
  std::string title_font_name;
  std::string object_font_name;
  int title_font_size;
  int object_font_size;
  Slot<wGlWindow> sl_font_changed;
  double clear_color[3];
  double clear_color_alpha;
  Slot<wGlWindow> sl_clear_color_changed;
  bool gl_hide_title;
  std::string title;
  double gl_legsplit;
  int legend_ref_width;
  bool legend_freeze;
  Slot<wGlWindow> sl_legend_changed;
  int record;
  bool dump_requested;
  Slot<wGlWindow> sl_record_changed;
  int invalidate_redraw_call;
  wGlMatrix4 camera_matrix;
  wGlMatrix4 object_matrix;
  wGlMatrix4 first_object_matrix;
  Slot<wGlWindow> sl_projection_multiview;
  Slot<wGlWindow> sl_idle_redraw;
  int projection_mode;
  double pers_factor;
  bool display_list;
  bool stereo;
  bool have_stereo;
  bool list_valid;
  bool reduced;
  bool redrawn_while_active;
  bool invalidated_while_active;
  int redraw_mode;
  bool interaction_active;
  Slot<wGlWindow> sl_redraw_mode_changed;
  Slot<wGlWindow> sl_readobj;
  Ptr<LuaObjRef> settings;
  Ptr<wGlFB> fb;
  Fl_Gl_Window* widget;  // not owned: the FLTK group holding it owns it
  Signal sig_gl_camera, sig_gl_camera_post, sig_gl_signal, sig_gl_nodisp, sig_gl_legend,
      sig_gl_dump, sig_gl_unit, sig_gl_pre_draw, sig_gl_post_draw, sig_gl_post_ortho;
  Slot1<wGlWindow, bool> sl_hide;
  Slot<wGlWindow> sl_invalidate, sl_invalidate_redraw, sl_redraw, sl_redraw_overlay,
      sl_redraw_mode, sl_flush, sl_dump_request;
  Signal sig_gl_hidden;
  Signal sig_gl_overlay;
  Slot1<wGlWindow, std::string> sl_title;
  wGlMatrix4 modelview;
  Ptr<wHandleList> handles;
  wGlWindow* next;
  int nrow, ncol;
  int view_index;
  bool vselected;

  Slot2<wGlWindow, double, double> sl_rot{this, &wGlWindow::on_rot};
  Slot2<wGlWindow, double, double> sl_trans{this, &wGlWindow::on_trans};
  Slot2<wGlWindow, double, double> sl_zoom{this, &wGlWindow::on_zoom};
  Slot2<wGlWindow, double, double> sl_aspect{this, &wGlWindow::on_aspect};
  Slot1<wGlWindow, double> sl_sense{this, &wGlWindow::on_sense};
  Slot1<wGlWindow, double> sl_pers{this, &wGlWindow::on_pers};
  Slot<wGlWindow> sl_rot_default{this, &wGlWindow::on_rot_default};
  Slot<wGlWindow> sl_trans_default{this, &wGlWindow::on_trans_default};
  Slot<wGlWindow> sl_zoom_default{this, &wGlWindow::on_zoom_default};
  Slot<wGlWindow> sl_aspect_default{this, &wGlWindow::on_aspect_default};
  Slot<wGlWindow> sl_vselected{this, &wGlWindow::on_vselected};
  Slot<wGlWindow> sl_vsync{this, &wGlWindow::on_vsync};
  Slot1<wGlWindow, double> sl_legend{this, &wGlWindow::on_legend};
  Slot<wGlWindow> sl_grab_clear{this, &wGlWindow::grab_clear};
  // The multi-select goes before the clip handle whose signals it unhooks.
  Ptr<wMouseHandleClip> clip_handle;
  Ptr<wGlMultiSelect> multi_select;

private:
  void init_members();
  void create_widget(int x, int y, int w, int h);
  void request_redraw();
  void invalidate_flags();
  void draw_pass(int buffer, int sw);
  void draw_stages(int buffer, int sw);
  void keep_legend_width();
  void apply_object_transform();
  void draw_model_stage();
  void draw_title();
  void draw_legend(int sw);
  void connect_idle_redraw();
};

class HGlWindow : public Fl_Gl_Window {
public:
  HGlWindow(wGlWindow* owner, int x, int y, int w, int h);
  ~HGlWindow() override;
  void draw() override;
  int handle(int event) override;
  void draw_overlay() override;
  void delete_dl();
  void set_grabobj(LuaObjRef const& ref);
  // Rebuilds the block of grab lists after a new grab list; with
  // take_requests, also takes the pending grab and reset requests.
  void update_grab(bool take_requests);
  void call_grabs();
  void delete_grabs();

  wGlWindow* owner;  // null once the owner let go of this widget
  wGlDisplayList* view_lists;
  int grab_count = 0;
  bool grab_changed = false;
  int current_grab = 0;
  wGlDisplayList* grab_lists = nullptr;
  std::vector<Ptr<grab_info>> grabs;
};

// The drawing stages by which draw hooks name the stage signals.
enum glv2GlSignal {
  glv2_gl_null = 0,
  glv2_gl_camera = 1,
  glv2_gl_camera_post = 2,
  glv2_gl_unit = 3,
  glv2_gl_pre_draw = 4,
  glv2_gl_signal = 5,
  glv2_gl_nodisp = 6,
  glv2_gl_post_draw = 7,
  glv2_gl_post_ortho = 8,
  glv2_gl_legend = 9,
  glv2_gl_dump = 10
};
