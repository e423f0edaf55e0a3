// The model toolbox: the viewer's part that belongs to the mesh model. It
// has no widgets, only menu entries (its menu part mToolBoxVixmoor), keeps
// them in step with what the model holds, loads files into the model and
// adapts the view to them, and opens the terminal and the sphere and
// cylinder dialogs.
#ifndef VIXMOOR_TOOLS_VX2TOOLBOX_H
#define VIXMOOR_TOOLS_VX2TOOLBOX_H

#include <string>

#include "luacxx/luacxx.h"
#include "qembra/qembraio.h"
#include "skorvat2/gtoolbox.h"
#include "skorvat2/gtoolboxmenupart.h"
#include "skorvat2/viewbase_box.h"
#include "stdcxx/ptrguarded.h"
#include "wincxx/wmenuitem.h"

class vixmoor2;
class gToolBoxVixmoor;
class wLuaTermWindow;
class wSphCylDialog;

// The model's menu entries: "Shade" and "Transparent" for the View menu,
// the submenus "Grid" and "Windows" for the menu bar. Each check item is
// bound to its key of the model's switch table T."vixmoor".
class mToolBoxVixmoor {
public:
  explicit mToolBoxVixmoor(gToolBoxVixmoor const& toolbox);
  mToolBoxVixmoor(mToolBoxVixmoor const&) = delete;
  mToolBoxVixmoor& operator=(mToolBoxVixmoor const&) = delete;

  // The check item bound to a switch key; null for a key without one.
  wMenuItemCheck* check_item(std::string const& key);

  LuaObjRef settings;
  wMenu menu_grid;
  wMenu menu_view;
  wMenuItemCheck shade;
  wMenuItemCheck transparent;
  wMenuSub grid;
  wMenuItemCheck segments;
  wMenuItemCheck vertices;
  wMenuItemCheck verticeslabel;
  wMenuItemCheck facetlabel;
  wMenuItemCheck edges;
  wMenuItemCheck vector;
  wMenuItemCheck material;
  wMenuItemCheck boundarymarker;
  wMenuItemCheck subboundary;
  wMenuItemCheck highlights;
  wMenuItemCheck vorovertex;
  wMenuItemCheck voroedge;
  wMenuItemCheck voroface;
  wMenuItemCheck vorofaceclr;
  wMenuItemCheck vorocell;
  wMenuItem sphere;
  wMenuItem cylinder;
  wMenuSubEnd grid_end;
  wMenuSub windows;
  wMenuItem terminal;
  wMenuSubEnd windows_end;
};

class gToolBoxVixmoor : public gToolBox {
public:
  explicit gToolBoxVixmoor(Ptr<vixmoor2> const& model);
  ~gToolBoxVixmoor() override;
  gToolBoxVixmoor(gToolBoxVixmoor const&) = delete;
  gToolBoxVixmoor& operator=(gToolBoxVixmoor const&) = delete;

  bool create_mnu() const override { return true; }
  void g_wid_create(int, int) override {}
  int w() const override { return 0; }
  int h() const override { return 0; }
  void called_in_show() override {}
  void add(Fl_Group&) override {}
  void move(int, int) override {}
  void g_mnu_create(wMenu& menu) override;
  void called_in_init_for_mnu() override;
  void called_in_show_for_mnu() override;
  void show() override;
  void hide() override;
  void refresh() override { called_in_show_for_mnu(); }

  // The viewer's view-base toolbox; there is always one.
  Ptr<gToolBoxViewbase> viewbase() const;
  // The viewer's settings table T.
  LuaObj table() const;
  wGlWindow* gl() const;

  void gui_update_acitivate();
  void gui_init_state();
  void on_vixmoor_apply() { gui_update_acitivate(); }
  void on_terminal();

  // Loading (vx2toolbox_load.cpp).
  bool known_file_format(std::string name);
  // One report for a file of a kind the viewer does not show: the file
  // and what to do with it.
  void report_unshown(std::string const& name);
  bool reload(std::string name);
  void reload(std::string name, qembra_142::qembraio& io);
  void reload(qembra_142::qembraio& io);
  void after_fileload(bool new_file);

  // Sphere and cylinder dialogs (vx2sphcyl.cpp).
  void on_sphere();
  void on_cylinder();
  void on_sphere_changed();
  void on_cylinder_changed();

  // Null while the viewer has no menu: the part goes when the menu goes.
  gToolBoxMenuPart<mToolBoxVixmoor> _m;
  Slot<gToolBoxVixmoor> sl_apply;
  Slot<gToolBoxVixmoor> sl_sphere;
  Slot<gToolBoxVixmoor> sl_sphere_changed;
  Slot<gToolBoxVixmoor> sl_cylinder;
  Slot<gToolBoxVixmoor> sl_cylinder_changed;
  PtrGuarded<wLuaTermWindow> term_window;
  Slot<gToolBoxVixmoor> sl_terminal;
  Ptr<vixmoor2> model;
  PtrGuarded<wSphCylDialog> sphere_dialog;
  PtrGuarded<wSphCylDialog> cylinder_dialog;

private:
  bool have_terminal() const;
  void show_entries(bool on);
  // The name of the loaded file as the settings remember it; empty when none.
  std::string loaded_file() const;
  void fill_io(qembra_142::qembraio& io);
  void legend_decide();
};

// Adds the model toolbox for `model` to the viewer unless it has one; binds
// the model's shrink and cut-plane switches to the view-base settings.
void glv2AppendVixmoor(LuaObjRef const& settings, Ptr<GLViewer2> viewer, Ptr<vixmoor2> model);

#endif
