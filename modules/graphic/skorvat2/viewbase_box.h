// The toolbox of a three-dimensional view: the light, plane and shrink mouse
// modes, the view objects it owns (cutting plane, frame, lights, plane
// navigator), and the blocking of their drawing while no file is loaded.
#pragma once

#include "skorvat2/glframe_draw.h"
#include "skorvat2/gllight_draw.h"
#include "skorvat2/glplane_draw.h"
#include "skorvat2/glplane_gui.h"
#include "skorvat2/glv2widgetskeep.h"
#include "skorvat2/gtoolbox.h"
#include "skorvat2/viewbase_box_menu.h"
#include "wincxx/wwindow.h"
#include "luacxx/luacxx.h"
#include "wincxx/wglwindow.h"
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
  void on_gl_unit() {}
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
  // The viewer's menu is going: its entries go with it.
  void on_menu_gone();

  Ptr<mToolBoxViewbase> _m;
  PtrGuarded<wWindow> _settings_win;
  Slot<gToolBoxViewbase> sl_settings{this, &gToolBoxViewbase::on_settings};
  Slot<gToolBoxViewbase> sl_menu_gone{this, &gToolBoxViewbase::on_menu_gone};
  // ---- end of the View menu and the settings window ----

private:
  void make_view_objects();
  void wire_stages(wGlWindow& g);
  void wire_settings(wGlWindow& g);
  void unwire_mouse(wGlWindow& g, Ptr<wMouseHandle> const& m);
  void wire_mouse(wGlWindow& g, wMouseHandle& m);
};
