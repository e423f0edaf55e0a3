#include "wincxx/wmenu.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---- elements --------------------------------------------------------------

static char* copy_text(std::string const& t) {
  char* c = static_cast<char*>(std::malloc(t.size() + 1));
  wincxx_assert(c);
  std::memcpy(c, t.c_str(), t.size() + 1);
  return c;
}

wMenuElem::wMenuElem(wMenu& m, std::string const& t)
    : menu(&m), text(t), ctext(copy_text(t)), index(-1) {}

namespace {

// An entry with a shortcut measures one em wider than its text: the menu
// then keeps a gap between the text and the shortcut's, at every size.
void gap_label_draw(const Fl_Label* o, int x, int y, int w, int h, Fl_Align align) {
  fl_font(o->font, o->size);
  fl_color(o->color);
  fl_draw(o->value, x, y, w, h, align, o->image);
}

void gap_label_measure(const Fl_Label* o, int& w, int& h) {
  fl_font(o->font, o->size);
  fl_measure(o->value, w, h);
  w += o->size;
}

Fl_Labeltype gap_label() {
  static const Fl_Labeltype type = [] {
    Fl::set_labeltype(FL_FREE_LABELTYPE, gap_label_draw, gap_label_measure);
    return FL_FREE_LABELTYPE;
  }();
  return type;
}

}  // namespace

void wMenuElem::add_entry(int shortcut, int flags, Fl_Callback* cb) {
  menu->add();
  Fl_Menu_Item* e = menu->last;
  e->text = ctext;
  e->shortcut_ = shortcut;
  if (shortcut && !(flags & FL_SUBMENU))
    e->labeltype_ = gap_label();
  e->callback_ = cb;
  e->user_data_ = this;
  e->flags = flags;
  menu->texts.push_back(ctext);
  index = menu->nitems - 1;
}

void wMenuElem::as(Fl_Menu_Item* m) const {
  wincxx_assert_text(m->text && strcmp(text.c_str(), m->text) == 0,
                     "strcmp(text.c_str(),m->text)==0");
}

Fl_Menu_Item* wMenuElem::entry() const {
  Fl_Menu_Item* m = &menu->items[index];
  as(m);
  return m;
}

void wMenuElem::set_flag(int flag, bool on) const {
  Fl_Menu_Item* m = entry();
  if (on)
    m->flags |= flag;
  else
    m->flags &= ~flag;
}

wMenuSub::wMenuSub(wMenu& m, std::string const& t, int shortcut) : wMenuElem(m, t) {
  macro_level_push(t.c_str());
  add_entry(shortcut, FL_SUBMENU, nullptr);
}

void wMenuSub::end() {
  macro_level_pop();
  menu->add();
}

wMenuDivider::wMenuDivider(wMenu& m) {
  wincxx_assert(m.last);
  m.last->flags |= FL_MENU_DIVIDER;
}

// ---- navigation ------------------------------------------------------------

bool is_submenu(Fl_Menu_Item const* e) { return (e->flags & (FL_SUBMENU | FL_SUBMENU_POINTER)) != 0; }

std::string next_mnu(std::string& path, char sep) {
  std::string::size_type p = path.find(sep);
  std::string first;
  if (p == std::string::npos) {
    first.swap(path);
  } else {
    first = path.substr(0, p);
    path.erase(0, p + 1);
  }
  return first;
}

Fl_Menu_Item* next_mnu(Fl_Menu_Item* e, int level) {
  if (level == 0) {
    Fl_Menu_Item* n = is_submenu(e) ? next_mnu(e + 1, 1) : e + 1;
    return n->text ? n : nullptr;
  }
  while (e->text)
    e = is_submenu(e) ? next_mnu(e + 1, 1) : e + 1;
  return e + 1;
}

Fl_Menu_Item* prev_mnu(Fl_Menu_Item* e, int, Fl_Menu_Item* first) {
  while (e > first) {
    --e;
    if (e->text && !is_submenu(e))
      return e;
  }
  return nullptr;
}

Fl_Menu_Item* size_mnu(Fl_Menu_Item* e, int& n, int level) {
  if (level == 0) {
    if (!is_submenu(e)) {
      n += 1;
      return e;
    }
    n += 1;
    return size_mnu(e + 1, n, 1);
  }
  while (e->text) {
    if (is_submenu(e)) {
      n += 1;
      e = size_mnu(e + 1, n, 1);
    } else {
      n += 1;
      ++e;
    }
  }
  n += 1;  // the terminator
  return e + 1;
}

// The first entry of the level starting at e whose text is t; null at the
// level's terminator.
static Fl_Menu_Item* find_in_level(Fl_Menu_Item* e, std::string const& t) {
  while (e && e->text) {
    if (strcmp(e->text, t.c_str()) == 0)
      return e;
    e = is_submenu(e) ? next_mnu(e + 1, 1) : e + 1;
  }
  return nullptr;
}

// The components of a path up to the first empty one.
static std::vector<std::string> split_path(std::string path) {
  std::vector<std::string> r;
  for (;;) {
    std::string c = next_mnu(path, '/');
    if (c.empty())
      break;
    r.push_back(c);
  }
  return r;
}

// ---- the menu ----------------------------------------------------------------

wMenu::wMenu() : items(nullptr), last(nullptr), nitems(0) {}

wMenu::~wMenu() {
  for (char* t : texts)
    std::free(t);
  for (wMenuSub* s : subs)
    delete s;
  free_menu();
}

void wMenu::resize(int n) {
  Fl_Menu_Item* t = new Fl_Menu_Item[n + 1]();
  wincxx_assert(t);
  if (items)
    copy(t, items, nitems);
  free_menu();
  items = t;
  nitems = n;
  last = n > 0 ? &items[n - 1] : nullptr;
}

void wMenu::add() { resize(nitems + 1); }

void wMenu::copy(Fl_Menu_Item* dst, Fl_Menu_Item* src, int n) {
  if (n > 0)
    std::memcpy(static_cast<void*>(dst), src, n * sizeof(Fl_Menu_Item));
}

void wMenu::move(Fl_Menu_Item* dst, Fl_Menu_Item* src, int n) {
  if (n > 0)
    std::memmove(static_cast<void*>(dst), src, n * sizeof(Fl_Menu_Item));
}

void wMenu::free_menu() { delete[] items; }

void wMenu::shift_i(Fl_Menu_Item* first, int n, int d) {
  for (int i = 0; i < n; ++i)
    if (first[i].user_data_)
      static_cast<wMenuElem*>(first[i].user_data_)->index += d;
}

void wMenu::set_memuitems() {
  for (int i = 0; i < nitems; ++i)
    if (items[i].user_data_)
      static_cast<wMenuElem*>(items[i].user_data_)->menu = this;
}

// Places n entries of src at position i; entries from i on move up by n.
void wMenu::splice(Fl_Menu_Item* src, int n, int i, bool empty_target) {
  wincxx_assert(n >= 0 && i >= 0 && i <= nitems);
  Fl_Menu_Item* t = new Fl_Menu_Item[nitems + n + 1]();
  wincxx_assert(t);
  if (empty_target) {
    free_menu();  // an empty menu may still hold its all-zero array
    copy(t, src, n);
  } else {
    copy(t, items, i);
    copy(t + i + n, items + i, nitems - i);
    shift_i(t + i + n, nitems - i, n);
    free_menu();
    copy(t + i, src, n);
    shift_i(t + i, n, i);
  }
  items = t;
  nitems += n;
  last = nitems > 0 ? &items[nitems - 1] : nullptr;
  set_memuitems();
}

// A menu without counted entries (none made yet, or only empty menus taken
// over) takes the entries as they are, wherever it is asked to put them.
void wMenu::append(Fl_Menu_Item* src, int n, Fl_Menu_Item* after) {
  if (nitems == 0) {
    splice(src, n, 0, true);
    return;
  }
  wincxx_assert(after);
  splice(src, n, int(after - items) + 1, false);
}

void wMenu::insert(Fl_Menu_Item* src, int n, Fl_Menu_Item* before) {
  if (nitems == 0) {
    splice(src, n, 0, true);
    return;
  }
  splice(src, n, before ? int(before - items) : 0, false);
}

bool wMenu::text_inserted(void* p) const {
  return std::find(texts.begin(), texts.end(), p) != texts.end();
}

bool wMenu::sub_inserted(wMenuSub* s) const {
  return std::find(subs.begin(), subs.end(), s) != subs.end();
}

void wMenu::detach_text(wMenu& o) {
  for (char* t : o.texts)
    if (!text_inserted(t))
      texts.push_back(t);
  o.texts.clear();
}

void wMenu::detach_sub(wMenu& o) {
  for (wMenuSub* s : o.subs)
    if (!sub_inserted(s))
      subs.push_back(s);
  o.subs.clear();
}

void wMenu::detach(wMenu& o) {
  detach_text(o);
  detach_sub(o);
}

// ---- paths -------------------------------------------------------------------

Fl_Menu_Item* wMenu::ppos(std::string path) const {
  std::string comp = next_mnu(path, '/');
  Fl_Menu_Item* e = find_in_level(items, comp);
  while (e) {
    if (comp.empty())
      break;
    comp = next_mnu(path, '/');
    if (comp.empty())
      break;
    e = find_in_level(e + 1, comp);
  }
  return e;
}

wMenuElem* wMenu::mitem(std::string const& path) const {
  Fl_Menu_Item* e = ppos(path);
  return e ? static_cast<wMenuElem*>(e->user_data_) : nullptr;
}

void wMenu::divider_after(std::string const& path, bool on) {
  Fl_Menu_Item* e = ppos(path);
  if (!e)
    return;
  if (on)
    e->flags |= FL_MENU_DIVIDER;
  else
    e->flags &= ~FL_MENU_DIVIDER;
}

void wMenu::divider_before(std::string const& path, bool on) {
  Fl_Menu_Item* e = ppos(path);
  if (!e || e == items)
    return;
  Fl_Menu_Item* d = e - 1;
  if (!d->text)
    d = prev_mnu(d, 1, items);
  if (!d)
    return;
  if (on)
    d->flags |= FL_MENU_DIVIDER;
  else
    d->flags &= ~FL_MENU_DIVIDER;
}

// The terminator that closes the level of the submenu entry `sub`.
Fl_Menu_Item* wMenu::submenu_end(Fl_Menu_Item* sub) const { return next_mnu(sub + 1, 1) - 1; }

// ---- submenu chains ----------------------------------------------------------

void wMenu::chain(std::string const& path, Fl_Menu_Item* at, bool before) {
  wMenu tmp;
  std::vector<wMenuSub*> made;
  for (std::string const& c : split_path(path)) {
    wMenuSub* s = new wMenuSub(tmp, c, 0);
    tmp.subs.push_back(s);
    made.push_back(s);
  }
  for (auto s = made.rbegin(); s != made.rend(); ++s)
    (*s)->end();
  detach_text(tmp);
  detach_sub(tmp);
  if (before)
    insert(tmp.items, tmp.nitems, at);
  else
    append(tmp.items, tmp.nitems, at);
}

void wMenu::insert_sub(std::string const& path, Fl_Menu_Item* before) { chain(path, before, true); }

void wMenu::append_sub(std::string const& path, Fl_Menu_Item* after) { chain(path, after, false); }

struct wMenu::walk_result {
  Fl_Menu_Item* match = nullptr;  // the deepest existing entry
  std::string first;              // the first missing component
  std::string rest;               // the components after it
};

// Walks the existing part of a path as ppos does; false when every
// component exists.
bool wMenu::walk(std::string const& path, walk_result& r) const {
  std::vector<std::string> comps = split_path(path);
  Fl_Menu_Item* start = items;
  size_t j = 0;
  for (; j < comps.size(); ++j) {
    Fl_Menu_Item* e = find_in_level(start, comps[j]);
    if (!e)
      break;
    r.match = e;
    start = e + 1;
  }
  if (j == comps.size())
    return false;
  r.first = comps[j];
  for (size_t k = j + 1; k < comps.size(); ++k)
    r.rest += (k > j + 1 ? "/" : "") + comps[k];
  if (j == 0)
    r.match = nullptr;
  return true;
}

bool wMenu::append_sub(std::string const& path) {
  walk_result r;
  if (mitem(path) || !walk(path, r))
    return false;
  std::string chain_path = r.rest.empty() ? r.first : r.first + "/" + r.rest;
  if (!r.match) {
    append_sub(chain_path, last);
    return true;
  }
  if (!is_submenu(r.match))
    return false;
  insert_sub(chain_path, submenu_end(r.match));
  return true;
}

bool wMenu::insert_sub(std::string const& path) {
  walk_result r;
  if (mitem(path) || !walk(path, r))
    return false;
  std::string chain_path = r.rest.empty() ? r.first : r.first + "/" + r.rest;
  if (!r.match) {
    insert_sub(chain_path, items);
    return true;
  }
  if (!is_submenu(r.match))
    return false;
  insert_sub(chain_path, r.match + 1);
  return true;
}

// ---- taking over another menu ------------------------------------------------

bool wMenu::append(wMenu& o, std::string const& path) {
  Fl_Menu_Item* at = last;
  if (!path.empty() && !(at = ppos(path)))
    return false;
  detach(o);
  append(o.items, o.nitems, at);
  return true;
}

bool wMenu::insert(wMenu& o, std::string const& path) {
  Fl_Menu_Item* at = items;
  if (!path.empty() && !(at = ppos(path)))
    return false;
  detach(o);
  insert(o.items, o.nitems, at);
  return true;
}

bool wMenu::append_into(wMenu& o, std::string const& path) {
  if (path.empty())
    return append(o, path);
  Fl_Menu_Item* e = ppos(path);
  if (!e || !is_submenu(e))
    return false;
  detach(o);
  insert(o.items, o.nitems, submenu_end(e));
  return true;
}

bool wMenu::insert_into(wMenu& o, std::string const& path) {
  if (path.empty())
    return insert(o, path);
  Fl_Menu_Item* e = ppos(path);
  if (!e || !is_submenu(e))
    return false;
  detach(o);
  append(o.items, o.nitems, e);
  return true;
}
