// Menus: one flat toolkit entry array, grown entry by entry, addressed by
// slash-separated paths of entry texts, and merged from other menus.
#pragma once

#include "wincxx/wactivate.h"

#include <FL/Fl_Menu_Item.H>
#include <list>
#include <string>

class wMenu;
class wMenuSub;

// The fields every menu element shares. The user data of an entry made by
// an element points at this part of the element; the menu keeps `menu` and
// `index` current whenever it moves entries.
class wMenuElem {
public:
  wMenuElem(wMenu& m, std::string const& t);
  virtual ~wMenuElem() {}

  // The element's entry, located through `menu` and `index` and checked.
  Fl_Menu_Item* entry() const;
  // Checks that the entry carries this element's text (a program error
  // otherwise: the menu would act on another element's entry).
  void as(Fl_Menu_Item* m) const;
  void set_flag(int flag, bool on) const;

  wMenu* menu;
  std::string text;
  char* ctext;  // the entry's text; owned by some menu's `texts`
  int index;

protected:
  // Appends this element's entry to its menu.
  void add_entry(int shortcut, int flags, Fl_Callback* cb);
};

class wMenu : public wSignalDelete {
public:
  wMenu();
  ~wMenu();
  wMenu(wMenu const&) = delete;
  wMenu& operator=(wMenu const&) = delete;

  void resize(int n);
  void add();
  void append(Fl_Menu_Item* src, int n, Fl_Menu_Item* after);
  void insert(Fl_Menu_Item* src, int n, Fl_Menu_Item* before);
  static void copy(Fl_Menu_Item* dst, Fl_Menu_Item* src, int n);
  static void move(Fl_Menu_Item* dst, Fl_Menu_Item* src, int n);
  void free_menu();
  static void shift_i(Fl_Menu_Item* first, int n, int d);
  void set_memuitems();
  bool text_inserted(void* p) const;
  bool sub_inserted(wMenuSub* s) const;
  void detach_text(wMenu& o);
  void detach_sub(wMenu& o);
  void detach(wMenu& o);

  Fl_Menu_Item* ppos(std::string path) const;
  wMenuElem* mitem(std::string const& path) const;
  void divider_after(std::string const& path, bool on);
  void divider_before(std::string const& path, bool on);

  void insert_sub(std::string const& path, Fl_Menu_Item* before);
  void append_sub(std::string const& path, Fl_Menu_Item* after);
  bool insert_sub(std::string const& path);
  bool append_sub(std::string const& path);

  bool append(wMenu& o, std::string const& path);
  bool insert(wMenu& o, std::string const& path);
  bool append_into(wMenu& o, std::string const& path);
  bool insert_into(wMenu& o, std::string const& path);

  std::list<char*> texts;
  std::list<wMenuSub*> subs;
  Fl_Menu_Item* items;
  Fl_Menu_Item* last;
  int nitems;

private:
  void splice(Fl_Menu_Item* src, int n, int i, bool empty_target);
  Fl_Menu_Item* submenu_end(Fl_Menu_Item* sub) const;
  struct walk_result;
  bool walk(std::string const& path, walk_result& r) const;
  void chain(std::string const& path, Fl_Menu_Item* at, bool before);
};

// A submenu entry; the entries made until end() are its children.
class wMenuSub : public wMenuElem, public virtual wActivate {
public:
  wMenuSub(wMenu& m, std::string const& text, int shortcut);
  void end();
  void activate() override { set_flag(FL_MENU_INACTIVE, false); }
  void deactivate() override { set_flag(FL_MENU_INACTIVE, true); }
};

class wMenuSubEnd {
public:
  explicit wMenuSubEnd(wMenuSub& s) { s.end(); }
};

class wMenuDivider {
public:
  explicit wMenuDivider(wMenu& m);
};

// Navigation on well-formed arrays.
std::string next_mnu(std::string& path, char sep);
Fl_Menu_Item* next_mnu(Fl_Menu_Item* e, int level);
Fl_Menu_Item* prev_mnu(Fl_Menu_Item* e, int level, Fl_Menu_Item* first);
Fl_Menu_Item* size_mnu(Fl_Menu_Item* e, int& n, int level);
bool is_submenu(Fl_Menu_Item const* e);
