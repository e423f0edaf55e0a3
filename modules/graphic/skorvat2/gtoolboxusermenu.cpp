// The user menu: entries are collected first and become items of the
// viewer's menu when the viewer builds it.
#include "skorvat2/gtoolboxusermenu.h"
#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/toolboxinsertpost.h"

#include "wincxx/wincxxdbg.h"

// Callers hand a slot, a path and a label to glv2MenuItem, which stores them in the viewer's user
// menu toolbox; g_mnu_create later turns each stored entry into a menu item that fires sl_mnu and
// the caller's slot. Entries refer to the slot without copying it. Once _m exists, add_item
// refuses further entries.
gToolBoxUserMenu::gToolBoxUserMenu(LuaObj const& s)
    : sl_mnu(this, &gToolBoxUserMenu::on_mnu), settings(s) {}

gToolBoxUserMenu::~gToolBoxUserMenu() {}

void gToolBoxUserMenu::add_item(SigSlotBase0& slot, std::string path, std::string label,
                                int shortcut, int flags) {
  // Entries join only before the viewer has built its menu.
  glv2_assert(!_m, "!_m");
  if (!items)
    items = new std::list<Ptr<glvUserMenuItem>>;
  items->push_back(Ptr<glvUserMenuItem>(new glvUserMenuItem(path, label, shortcut, flags, slot)));
}

void gToolBoxUserMenu::g_mnu_create(wMenu& menu) {
  _m = new mToolBoxUserMenu(*this);
  if (!items)
    return;
  for (auto const& it : *items) {
    // Each item gets a scratch menu of its own, because every entry may go to a different path. _m
    // keeps both alive after this loop.
    Ptr<wMenu> scratch(new wMenu);
    _m->menus.push_back(scratch);
    Ptr<wMenuItem> item(new wMenuItem(*scratch, it->label, it->shortcut, it->flags));
    _m->mitems.push_back(item);
    item->sig_picked.connect(sl_mnu);
    item->sig_picked.connect(it->slot);
    if (it->path.empty()) {
      menu.append(*scratch, "");
      continue;
    }
    if (!menu.ppos(it->path))
      menu.append_sub(it->path);
    menu.append_into(*scratch, it->path);
  }
}

void gToolBoxUserMenu::on_mnu() { wDbgPrintf("view2", "gToolBoxUserMenu::on_mnu()\n"); }

void glv2MenuItem(Ptr<GLViewer2> viewer, SigSlotBase0& slot, std::string path, std::string label,
                  int shortcut, int flags) {
  glv2_assert(viewer, "viewer");
  gToolBoxUserMenu* um = nullptr;
  // Only inserted toolboxes are found here; one that is still queued is not, so another call
  // before the insertion queues a further toolbox.
  for (auto const& e : viewer->toolboxes.entries)
    if ((um = dynamic_cast<gToolBoxUserMenu*>(e->tb.get())))
      break;
  if (!um) {
    Ptr<gToolBoxUserMenu> fresh(new gToolBoxUserMenu(LuaObj(*viewer->po, "usermenu")));
    ToolBoxInsertPost::schedule(viewer, Ptr<gToolBox>(fresh));
    um = fresh.get();
  }
  um->add_item(slot, path, label, shortcut, flags);
}

void glv2MenuViewerManager(Ptr<GLViewer2> viewer, char const* path, char const* label,
                           int shortcut) {
  Ptr<OpenViewerManager> m(new OpenViewerManager);
  glv2MenuItem(viewer, m->sl_open, path ? path : "", label ? label : "", shortcut, 0);
  // The menu entry holds only a reference to m->sl_open, so the module's list has to keep the
  // manager alive after this function returns.
  view2_module().open_viewer_managers.push_back(m);
}

void OpenViewerManager::on_usermenu_open_viewer() {
  glv2ViewerRegis& r = glv2Regis();
  if (r.vd_win)
    r.vd_win->make_foreground();
  else
    r.on_toggle_vd();
}
