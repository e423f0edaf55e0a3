// The registry of every viewer of the process: identity, title, visibility
// kept in a Lua table of its own (which the viewers dialog shows as check
// boxes), restored from and written back to the view state.
#pragma once

#include "skorvat2/glv2viewer.h"

#include <string>
#include <vector>

class glv2ViewerRegis {
public:
  struct regis_entry_type {
    Ptr<LuaObjRef> po;  // element 2 of the entry's record
    GLViewer2* v = nullptr;
    std::string id;
    std::string ctor_name;
    std::string title;
    bool offline = false;
    bool visible = false;
    bool initialized = false;
    Slot<regis_entry_type> sl_shut{this, &regis_entry_type::on_shut};
    Slot<regis_entry_type> sl_changed{this, &regis_entry_type::on_changed};

    void on_changed();
    void on_shut();
    // Binds the entry to record n of the registry table.
    void bind(LuaState& own, int n);
  };

  glv2ViewerRegis();
  ~glv2ViewerRegis();
  glv2ViewerRegis(glv2ViewerRegis const&) = delete;
  glv2ViewerRegis& operator=(glv2ViewerRegis const&) = delete;

  void register_viewer(Ptr<GLViewer2> const& viewer, std::string name, bool offline, bool visible);
  bool registered(Ptr<GLViewer2> const& viewer) const;
  bool no_one_visible() const;
  std::string get_ctor_name(Ptr<GLViewer2> const& viewer) const;
  void set_ctor_name(Ptr<GLViewer2> const& viewer, std::string const& name);
  bool is_visible(Ptr<GLViewer2> const& viewer) const;
  bool is_offline(Ptr<GLViewer2> const& viewer) const;
  void refresh();
  void on_die(GLViewer2* viewer);
  void write_visible_state_to_ini();
  void write_winpos();
  void set_initialized(Ptr<GLViewer2> const& viewer);
  void show(Ptr<GLViewer2> const& viewer, bool b);
  void on_toggle_vd();
  // The entry of the viewer; null when it has none.
  regis_entry_type* entry(GLViewer2 const* viewer) const;
  // The first entry whose viewer is titled so now; null when none.
  regis_entry_type* entry_titled(std::string const& title) const;
  // The viewer's title as its window shows it now (a load changes it); the
  // title at registration when the viewer has no settings.
  std::string shown_title(regis_entry_type const& e) const;
  // The viewers' list shows the titles of now.
  void refresh_titles();

  LuaState own;
  LuaObjRef visible_ref;
  std::vector<Ptr<regis_entry_type>> entries;
  PtrGuarded<wWindow> vd_win;
  Slot1<glv2ViewerRegis, GLViewer2*> sl_die{this, &glv2ViewerRegis::on_die};
  Slot<glv2ViewerRegis> sl_toggle_vd{this, &glv2ViewerRegis::on_toggle_vd};

private:
  void open_dialog();
  void first_online_viewer();
  void rebind_from(size_t k);
};

// The registry; created by the framework's start-up.
glv2ViewerRegis& glv2Regis();
bool glv2RegisExists();

std::string vid(Ptr<GLViewer2> const& viewer);
LuaObj viewer_ini(Ptr<GLViewer2> const& viewer);
bool viewer_update(Ptr<GLViewer2> const& viewer, std::string const& tools_name);
bool viewer_regis_is_offline(Ptr<GLViewer2> const& viewer);
bool viewer_regis_is_visible(Ptr<GLViewer2> const& viewer);
void viewer_regis_set_initialized(Ptr<GLViewer2> const& viewer);
void viewer_regis_show(Ptr<GLViewer2> const& viewer, bool b);
bool glv2IsVisible(Ptr<GLViewer2> const& viewer);
void glv2DumpRequest(Ptr<GLViewer2> const& viewer);
int ini_viewer_pos(int idx, std::string const& title);
bool ini_is_viewer_visible(int idx, std::string const& title, bool dflt);
