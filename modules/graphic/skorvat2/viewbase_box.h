// The toolbox of a three-dimensional view: the light, plane and shrink mouse
// modes, the view objects it owns (cutting plane, frame, lights, plane
// navigator), and the blocking of their drawing while no file is loaded.
#pragma once

#include "skorvat2/glframe_draw.h"
#include "skorvat2/gllight_draw.h"
#include "skorvat2/glplane_draw.h"
#include "skorvat2/glplane_gui.h"
#include "skorvat2/glplane_win.h"
#include "skorvat2/glv2widgetskeep.h"
#include "skorvat2/gtoolbox.h"
#include "skorvat2/gtoolboxmenupart.h"
#include "skorvat2/viewbase_box_menu.h"
#include "wincxx/wwindow.h"
#include "luacxx/luacxx.h"
#include "wincxx/wglwindow.h"
#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wmousehandle.h"
#include "wincxx/wradio.h"

class gToolBoxViewbase;

// The three mode buttons, stacked 30 pixels apart; they join the radio
// toolbox's group, which the group points to but does not own.
class wToolBoxViewbase : public wSignalDelete {
public:
  wToolBoxViewbase(gToolBoxViewbase const& toolbox, wRadio* radio);
  ~wToolBoxViewbase();
  wToolBoxViewbase(wToolBoxViewbase const&) = delete;
  wToolBoxViewbase& operator=(wToolBoxViewbase const&) = delete;
  void add(Fl_Group& group);
  void move(int x, int y);

  int x, y, w;
  wRadio* radio;
  // Owned; made outside any open group, the toolbox column takes them in add.
  wRadioButton* b_light;
  wRadioButton* b_plane;
  wRadioButton* b_shrink;

private:
  glv2WidgetsKeep keep;
};

class gToolBoxViewbase : public gToolBox {
public:
  explicit gToolBoxViewbase(LuaObj const& table);
  ~gToolBoxViewbase() override;
  gToolBoxViewbase(gToolBoxViewbase const&) = delete;
  gToolBoxViewbase& operator=(gToolBoxViewbase const&) = delete;

  void activate() override;
  void deactivate() override;
  bool create_wid() const override { return true; }
  bool create_mnu() const override { return true; }
  void g_wid_create(int x, int y) override;
  void g_wid_connect(Signal& s) override;
  int w() const override { return _width; }
  int h() const override { return _height; }
  void called_in_init() override;
  void called_in_show() override {}
  void add(Fl_Group& g) override;
  void move(int x, int y) override;
  void called_in_show_for_mnu() override;
  void refresh() override;

  // ---- view sync: copies view, plane and lights from another viewer's
  // settings into this toolbox's viewer, for the components switched on.
  void sync(LuaObjRef const& components, PtrWeak<GLViewer2> const& source) override;
  // ---- end of view sync

  // True while the widget group exists and its shrink button is active.
  bool active() const;
  // Drawing of plane, frame, lights and the unit stage stops until unblock.
  void block();
  void unblock();

  void on_light_changed();
  void on_light_rays();
  void on_spotlight_on();
  void on_spotlight_off();
  void on_hide_box();
  void on_hide_plane();
  void on_gl_unit();
  void on_radio();
  void on_reset();
  // The mouse mode of the radio group: 10 plane, 11 shrink, 12 light.
  int mode() const;
  void plane_drag_disconnect(Ptr<wMouseHandle> const& mouse);

  // The setting at `path` below the toolbox's settings table.
  LuaObj key(std::string const& path) const;
  bool flag(std::string const& path) const;
  wGlWindow* gl() const;

  PtrDel<wToolBoxViewbase> _w;
  LuaObjRef _obj;
  int _x, _y;
  int _width, _height;
  Ptr<int> _block_rays;
  Ptr<int> _block_box;
  Slot<gToolBoxViewbase> sl_spotlight_on, sl_spotlight_off, sl_light_changed, sl_light_rays,
      sl_hide_plane, sl_hide_box;
  Ptr<int> _block_plane_hide;
  Slot<gToolBoxViewbase> sl_gl_unit;
  Ptr<DrawPlane> _plane;
  Ptr<DrawFrame> _frame;
  Ptr<wGlLight> _light;
  Ptr<int> _block_gl_unit;
  Ptr<int> _block_light, _block_frame, _block_plane;
  Ptr<wGlPlaneNavi> _plane_navi;
  Signal2<double, double> sig_shrink;
  Signal sig_shrink_reset;
  Signal sig_gl_pre_draw, sig_gl_signal;
  Slot<gToolBoxViewbase> sl_radio, sl_reset;

  // ---- The View menu and the settings window ----
  void g_mnu_create(wMenu& menu) override;
  void called_in_init_for_mnu() override;
  // Opens the settings window, or raises it while it is open.
  void on_settings();
  // The eleven View entries from "Plane..." to "Shrink" usable or greyed.
  void switch_menu(bool on);
  // "Hide Tics" and "Hide Labels" usable or greyed.
  void switch_box_entries(bool on);
  // Shuts the settings window and sets the check marks from the table.
  void refresh_menu();
  // Picks the usable entry of the viewer's menu that carries the shortcut
  // just typed, as the menu bar does; false when none carries it.
  bool pick_menu_shortcut() const;

  gToolBoxMenuPart<mToolBoxViewbase> _m;
  PtrGuarded<wWindow> _settings_win;
  Slot<gToolBoxViewbase> sl_settings{this, &gToolBoxViewbase::on_settings};
  // ---- end of the View menu and the settings window ----
  // ---- Cutting plane, light and legend controls ----
  // The plane dialog, F1 and Alt+x/y/z, the split plane view, the plane's
  // mouse edit modes and its queries.
  void on_plane();
  void on_plane_changed();
  void on_plane_clip();
  void on_plane_cut_F1();
  void on_plane_secx();
  void on_plane_secy();
  void on_plane_secz();
  void on_plane_viewsplit();
  void on_plane2_shut();
  void on_plane_radio();
  void plane_drag_connect(Ptr<wMouseHandle> const& mouse);
  void plane_navi_activate();
  void plane_navi_deactivate();
  void on_plane_invert();
  void on_plane_resetP();
  void on_shrink_changed();
  // The plane as a*x + b*y + c*z + d = 0 with (a, b, c) the unit normal.
  void on_plane_request(double* coeff);
  void on_plane_P_request(wGlVector3& v);
  void on_plane_L_request(wGlVector3& v);
  void on_plane_M_request(wGlVector3& v);
  void on_plane_N_request(wGlVector3& v);
  // The light's hooks on the camera stage and the legend's room.
  void on_light_on();
  void on_hide_legend();
  void on_legend_changed();

  Ptr<wPlaneDialog> _plane_dialog;
  // The plane request reported its unusable data; again only after a
  // request found the data usable.
  bool _plane_request_reported = false;
  // The global shortcuts are registered once per toolbox, not per init.
  bool _shortcuts_made = false;
  Slot<gToolBoxViewbase> sl_plane{this, &gToolBoxViewbase::on_plane};
  Slot<gToolBoxViewbase> sl_plane_changed{this, &gToolBoxViewbase::on_plane_changed};
  Slot<gToolBoxViewbase> sl_plane_clip{this, &gToolBoxViewbase::on_plane_clip};
  Slot<gToolBoxViewbase> sl_plane_cut_F1{this, &gToolBoxViewbase::on_plane_cut_F1};
  Slot<gToolBoxViewbase> sl_plane_secx{this, &gToolBoxViewbase::on_plane_secx};
  Slot<gToolBoxViewbase> sl_plane_secy{this, &gToolBoxViewbase::on_plane_secy};
  Slot<gToolBoxViewbase> sl_plane_secz{this, &gToolBoxViewbase::on_plane_secz};
  Slot<gToolBoxViewbase> sl_plane_viewsplit{this, &gToolBoxViewbase::on_plane_viewsplit};
  Slot<gToolBoxViewbase> sl_plane2_shut{this, &gToolBoxViewbase::on_plane2_shut};
  Slot<gToolBoxViewbase> sl_plane_radio{this, &gToolBoxViewbase::on_plane_radio};
  Slot<gToolBoxViewbase> sl_plane_invert{this, &gToolBoxViewbase::on_plane_invert};
  Slot<gToolBoxViewbase> sl_plane_resetP{this, &gToolBoxViewbase::on_plane_resetP};
  Slot<gToolBoxViewbase> sl_shrink_changed{this, &gToolBoxViewbase::on_shrink_changed};
  Slot1<gToolBoxViewbase, double*> sl_plane_request{this, &gToolBoxViewbase::on_plane_request};
  Slot1<gToolBoxViewbase, wGlVector3&> sl_plane_P_request{this, &gToolBoxViewbase::on_plane_P_request};
  Slot1<gToolBoxViewbase, wGlVector3&> sl_plane_L_request{this, &gToolBoxViewbase::on_plane_L_request};
  Slot1<gToolBoxViewbase, wGlVector3&> sl_plane_M_request{this, &gToolBoxViewbase::on_plane_M_request};
  Slot1<gToolBoxViewbase, wGlVector3&> sl_plane_N_request{this, &gToolBoxViewbase::on_plane_N_request};
  Slot<gToolBoxViewbase> sl_light_on{this, &gToolBoxViewbase::on_light_on};
  Slot<gToolBoxViewbase> sl_hide_legend{this, &gToolBoxViewbase::on_hide_legend};
  Slot<gToolBoxViewbase> sl_legend_changed{this, &gToolBoxViewbase::on_legend_changed};

private:
  void register_shortcuts();
  bool open_plane_dialog();
  void standard_buttons(bool on);
  void plane_arrows(wGlWindow& v2, bool on);
  // ---- end of the cutting plane, light and legend controls ----

private:
  // Stored plane keys that are no numbers go back to their defaults.
  void check_plane_keys();
  void make_view_objects();
  void wire_stages(wGlWindow& g);
  void wire_settings(wGlWindow& g);
  void unwire_mouse(wGlWindow& g, Ptr<wMouseHandle> const& m);
  void wire_mouse(wGlWindow& g, Ptr<wMouseHandle> const& m);
};

// ---- Reference-system size and mouse sense of the plane navigator ----
// Into `table` (the plane's gui table): `rw`, the axis length of the
// reference system, and `rwx`, `rwy`, the GL widget's size, all in pixels
// over the zoom; nothing for a null view, a zoom not above 0 or a result
// that is not finite (the saved view state must stay readable).
void set_size_of_refsystem(wGlWindow* window, LuaObj const& table);
// The view's zoom into `table` as `scale_sense_glwin`, on the same terms.
void set_scale_sense(wGlWindow* window, LuaObj const& table);
// Disconnects slot from s, then connects it: a pair that stays single.
inline void vbConnectOnce(SigSlotBase const& s, SigSlotBase const& slot) {
  s.disconnect(slot);
  s.connect(slot);
}
// Calls f with each of the keyboard handle's four arrow-key signals.
template <class F>
void vbEachArrow(wKeyboardHandle& k, F f) {
  for (Signal2<double, double>* s : {&k.sig_right, &k.sig_left, &k.sig_down, &k.sig_up})
    f(*s);
}
