// The standard toolbox of every viewer: the navigation buttons, the "File"
// and "OpenGL" menus with their dialogs, the scene's room and logo, macros
// and dumps. It needs the mouse-mode radio toolbox in the same viewer.
#pragma once

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/gtoolbox.h"
#include "skorvat2/gtoolboxmenupart.h"
#include "skorvat2/viewbase_tools_group.h"
#include "skorvat2/viewbase_tools_menu.h"
#include "skorvat2/viewbase_tools_radio.h"
#include "skorvat2/wdumpgui.h"
#include "skorvat2/wgrabdialog.h"
#include "luacxx/luacxx.h"
#include "wincxx/wglinteract.h"
#include "wincxx/wgltexture.h"
#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wmousehandle.h"

class gToolBoxDefault : public gToolBox {
public:
  gToolBoxDefault();
  ~gToolBoxDefault() override;
  gToolBoxDefault(gToolBoxDefault const&) = delete;
  gToolBoxDefault& operator=(gToolBoxDefault const&) = delete;

  bool create_wid() const override { return true; }
  bool create_mnu() const override { return true; }
  void g_wid_create(int x, int y) override;
  void g_wid_connect(Signal& s) override;
  void g_mnu_create(wMenu& menu) override;
  void g_connect_shut_sigs(wShutSync& sync, Fl_Widget& widget) override;
  int w() const override { return width; }
  int h() const override { return height; }
  void called_in_init() override;
  void called_in_show() override;
  void add(Fl_Group& g) override;
  void move(int x, int y) override;
  void called_in_init_for_mnu() override;
  void called_in_show_for_mnu() override;
  void refresh() override;

  // The OpenGL size dialog.
  void on_glsize();
  void on_glsize_apply();
  void on_glsize_wh_changed();
  void on_glsize_sel_changed();
  // Projection, stereo and multiview.
  void on_projection();
  void on_projection_mode();
  void on_projection_multiview();
  void on_projection_idle_redraw();
  void on_stereo();
  // The scene dialog and the drawing of room and logo.
  void on_scene();
  void on_scene_background_color();
  void on_scene_logo_on();
  void on_scene_logo_draw();
  void on_scene_room_on();
  void on_scene_room_draw();
  void on_scene_room_color_back();
  void on_scene_room_color_left();
  void on_scene_room_color_right();
  void on_scene_room_color_bottom();
  void on_scene_room_color_top();
  void on_scene_room_ground();
  void on_scene_room_wall();
  // The rotation-mode dialog.
  void on_rot_Y();
  void on_rot_escape(bool& shut);
  // Navigation.
  void on_radio();
  void on_reset();
  void on_mouse(int event, bool& swallow);
  void on_sync_prepare();
  void on_sync();
  void on_view();
  void on_grab();
  // Macros.
  void on_macro();
  void on_macro_open();
  void on_macro_run();
  bool macro_run(bool at_startup);
  void on_macro_reload();
  void on_macro_record();
  void macro_state_init();
  // The start-up macro: run at show when the user set it in this program,
  // else only after a question (viewbase_tools_macrotrust.h).
  void macro_startup();
  static void macro_startup_later(void* toolbox);
  // The user ticked "start-up" in the macro dialog.
  void on_macro_startup_set();
  // Records the macro as the user's own start-up macro while it is.
  void macro_keep_own();
  // The menu part is going: the viewer's shut group forgets its Close entry.
  void on_menu_going();

  // The viewer's parts that the handlers use; null while absent.
  GLViewer2* gv() const { return viewer.get(); }
  wGlWindow* gl() const;
  // The setting at `path` below the viewer's settings table.
  LuaObj key(std::string const& path) const { return glv2Key(viewer->po, path); }
  Ptr<gToolBoxRadio> radio_toolbox() const;

  int x, y;
  int width, height;
  Slot<gToolBoxDefault> sl_glsize, sl_glsize_apply, sl_glsize_wh_changed, sl_glsize_sel_changed;
  Slot<gToolBoxDefault> sl_projection, sl_projection_mode, sl_projection_multiview,
      sl_projection_idle_redraw;
  Slot<gToolBoxDefault> sl_scene, sl_scene_background_color;
  PtrWeak<wButton> bt_background_color;
  Slot<gToolBoxDefault> sl_scene_logo_on, sl_scene_logo_draw;
  Ptr<wGlTexture> logo_texture;
  Slot<gToolBoxDefault> sl_scene_room_on, sl_scene_room_draw, sl_scene_room_color_back,
      sl_scene_room_color_left, sl_scene_room_color_right, sl_scene_room_color_bottom,
      sl_scene_room_color_top, sl_scene_room_ground, sl_scene_room_wall;
  Ptr<wGlTexture> ground_texture;
  Ptr<wGlTexture> wall_texture;
  PtrWeak<wButton> bt_room_color[5];  // back, left, right, bottom, top
  Slot<gToolBoxDefault> sl_stereo;
  Slot<gToolBoxDefault> sl_rot_Y;
  Slot1<gToolBoxDefault, bool&> sl_rot_escape;
  Ptr<LuaState> macro_state;
  // Set while the viewer's macro is one the user set or confirmed here: the
  // record to keep it in and the count of loaded states it belongs to (a
  // state loaded since then brought a macro of its own).
  std::string macro_own_file;
  int macro_own_load = -1;
  bool macro_own_watched = false;
  Slot<gToolBoxDefault> sl_macro_keep_own{this, &gToolBoxDefault::macro_keep_own};
  Slot2<gToolBoxDefault, int, bool&> sl_mouse;
  Ptr<wDumpGUI> dump_gui;
  PtrDel<wToolBoxDefault> wid;
  gToolBoxMenuPart<mToolBoxDefault> mnu;
  Slot<gToolBoxDefault> sl_menu_going{this, &gToolBoxDefault::on_menu_going};
  PtrGuarded<wGrabDialog> grab_dialog;
  PtrGuarded<wWindow> rot_mode_dialog;
  PtrGuarded<wWindow> glsize_dialog;
  PtrGuarded<wWindow> projection_dialog;
  PtrGuarded<wWindow> scene_dialog;
  PtrGuarded<wWindow> macro_dialog;
  Ptr<wGlZoomRect> zoom_rect;
  Slot<gToolBoxDefault> sl_radio, sl_reset, sl_view, sl_grab, sl_sync_prepare, sl_sync, sl_macro,
      sl_macro_open, sl_macro_run, sl_macro_reload, sl_macro_record;

private:
  void navigation_init();
  void scene_init();
  void unwire_drags(wMouseHandle& m);
  void unwire_arrows(wKeyboardHandle& k);
  // A colour button: the chooser on `key`, then the buttons and a redraw.
  void scene_color(const char* key);
  void shut_dialogs();
};

// The stereo display request of a GL widget: whether the graphics grant the
// mode. Tests replace it to reach the granted branch under a server that
// never grants stereo.
extern bool (*glv2StereoCanDo)(Fl_Gl_Window& widget, int mode);
