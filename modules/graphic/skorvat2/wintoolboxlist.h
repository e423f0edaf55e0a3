// A viewer's toolboxes in display order: how each is placed relative to the
// one before it, the layout pass that turns that into positions, the docks,
// and the viewer's life-cycle hooks forwarded to every toolbox in order.
#pragma once

#include "skorvat2/wintoolbox.h"

#include <list>
#include <memory>
#include <string>

class winToolBoxList {
public:
  using entries_type = std::list<std::unique_ptr<winToolBox>>;
  using position = entries_type::iterator;

  // A list lives on its viewer's settings table; there is no list without.
  winToolBoxList();
  explicit winToolBoxList(LuaObj const& settings);
  winToolBoxList(winToolBoxList const&) = delete;
  winToolBoxList& operator=(winToolBoxList const&) = delete;

  // Insertion; a gap below 0 stands for the list's default gap.
  void insert(Ptr<gToolBox> const& tb, std::string const& name, std::string const& ident,
              int gap_x, int gap_y);
  void insert_right(Ptr<gToolBox> const& tb, std::string const& name, std::string const& ident,
                    int gap);
  void insert_below(Ptr<gToolBox> const& tb, std::string const& name, std::string const& ident,
                    int gap);
  void insert_above(Ptr<gToolBox> const& tb, std::string const& name, std::string const& ident,
                    int gap);
  void insert_pos(Ptr<gToolBox> const& tb, std::string const& name, std::string const& ident,
                  int px, int py);
  void insert_dock_right(Ptr<gToolBox> const& tb, std::string const& name);
  void insert_dock_bottom(Ptr<gToolBox> const& tb, std::string const& name);
  void set_insert_pos(position at);
  void clear_insert_pos() { insert_at_set = false; }

  winToolBox* get_dock_right() const;
  winToolBox* get_dock_bottom() const;
  bool need_mnu() const;
  void set_Y_mnu(int y) { y_mnu = y; }
  void create_mnu(wMenu& menu);
  void set(PtrGuarded<wWindow> const& p) { parent = p; }

  // Layout.
  void wh_wid(int& w, int& h);
  void create_wid(int x0, int y0);
  void create_wid_docks();
  void update_wid();
  void add(Fl_Group& g);
  void add_docks(Fl_Group& g);
  void add();
  void add_docks(int x, int y);
  void show(Ptr<gToolBox> const& tb);
  void hide(Ptr<gToolBox> const& tb);

  // Hooks forwarded in list order.
  void called_in_init();
  void called_in_show();
  void called_in_show_for_mnu();
  void refresh();
  void sync(LuaObjRef const& components, PtrWeak<GLViewer2> const& master);
  void set_esc_sht(wShutSync& sync, Fl_Widget& w);
  void write_winpos();
  void set_viewer(GLViewer2* v);
  void do_shut();

  entries_type entries;
  int gap_x = 10, gap_y = 10;
  int y_mnu = 0;
  int width = 0;
  int dock_right_w = 0;
  int dock_bottom_h = 0;
  PtrGuarded<wWindow> parent;
  LuaObjRef statusobj;
  position insert_at;
  bool insert_at_set = false;

private:
  enum class Pass { create, measure, update };
  void layout(Pass pass, int x0, int y0, int& extent, int& gx_end, int& gy_end, int& bottom);
  winToolBox& insert_tb(Ptr<gToolBox> const& tb, std::string const& name,
                        std::string const& ident);
  void insert_next(Ptr<gToolBox> const& tb, std::string const& name, std::string const& ident,
                   int gap, bool winToolBox::*mode, int winToolBox::*gap_field, int default_gap);
  void insert_dock(Ptr<gToolBox> const& tb, std::string const& name, const char* ident,
                   bool winToolBox::*dock);
  winToolBox* first(bool winToolBox::*flag) const;
  winToolBox* find(Ptr<gToolBox> const& tb) const;
};

// A counted copy of the toolbox at a position.
Ptr<gToolBox> get_tb(winToolBoxList::position at);
Ptr<gToolBox> get_tb(winToolBoxList::entries_type::const_iterator at);

// The first toolbox of class T (or derived from it) in list order, sharing
// the list's count; empty when there is none.
template <class T>
Ptr<T> wGetToolBox(winToolBoxList const& list) {
  for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
    Ptr<T> p = PtrCast<T>(get_tb(it));
    if (p)
      return p;
  }
  return Ptr<T>();
}
