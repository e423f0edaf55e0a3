// The user menu: entries that code outside the toolboxes puts into a
// viewer's menu, each calling the caller's slot, and the entry that opens
// the viewers dialog.
#pragma once

#include "skorvat2/gtoolbox.h"
#include "wincxx/wmenuitem.h"

#include <list>
#include <string>

class gToolBoxUserMenu;

struct mToolBoxUserMenu {
  explicit mToolBoxUserMenu(gToolBoxUserMenu const& owner) : tb(owner) {}
  gToolBoxUserMenu const& tb;
  std::list<Ptr<wMenu>> menus;
  std::list<Ptr<wMenuItem>> mitems;
};

class gToolBoxUserMenu : public gToolBox {
public:
  struct glvUserMenuItem {
    glvUserMenuItem(std::string p, std::string l, int sc, int f, SigSlotBase0& s)
        : path(std::move(p)), label(std::move(l)), shortcut(sc), flags(f), slot(s) {}
    std::string path;
    std::string label;
    int shortcut;
    int flags;
    SigSlotBase0& slot;  // the caller keeps it alive while the menu exists
  };

  explicit gToolBoxUserMenu(LuaObj const& settings);
  ~gToolBoxUserMenu() override;

  void add_item(SigSlotBase0& slot, std::string path, std::string label, int shortcut, int flags);
  bool create_wid() const override { return false; }
  bool create_mnu() const override { return true; }
  void g_mnu_create(wMenu& menu) override;
  int w() const override { return 0; }
  int h() const override { return 0; }
  void on_mnu();

  Ptr<mToolBoxUserMenu> _m;
  Slot<gToolBoxUserMenu> sl_mnu;
  Ptr<std::list<Ptr<glvUserMenuItem>>> items;
  LuaObjRef settings;
};

// Opens the viewers dialog, or brings it to the front when it is open.
class OpenViewerManager {
public:
  OpenViewerManager() : sl_open(this, &OpenViewerManager::on_usermenu_open_viewer) {}
  void on_usermenu_open_viewer();
  Slot<OpenViewerManager> sl_open;
};

void glv2MenuItem(Ptr<GLViewer2> viewer, SigSlotBase0& slot, std::string path, std::string label,
                  int shortcut, int flags);
void glv2MenuViewerManager(Ptr<GLViewer2> viewer, char const* path, char const* label,
                           int shortcut = 0);
