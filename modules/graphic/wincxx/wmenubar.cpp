// Menu bars over a wMenu's entry array, and the rule that a greyed entry
// keeps its key.
#include "wincxx/wmenubar.h"

#include <FL/Fl.H>

#include <cctype>

// Fl_Menu_ keeps its ownership of the array in a protected flag; a pointer
// to that member, taken in a derived class, clears it on any menu widget.
namespace {
struct menu_owner : Fl_Menu_ {
  static void clear_owner(Fl_Menu_* w) { w->*(&menu_owner::alloc) = 0; }
};
}  // namespace

void wShowMenu(Fl_Menu_* w, Fl_Menu_Item* items) {
  menu_owner::clear_owner(w);
  w->menu(items);
  menu_owner::clear_owner(w);
}

// The delete signal is emitted by the wSignalDelete base, which goes before
// the toolkit bar (reverse order of the bases).
wMenuBar::wMenuBar(wMenu& m, wWindow& win) : wMenuBar(m, win.w()) {}

wMenuBar::wMenuBar(wMenu& m, int w) : Fl_Menu_Bar(0, 0, w, 30) { show(m); }

static int current_group_width() {
  Fl_Group* g = Fl_Group::current();
  return g ? g->w() : 10;
}

wMenuBarSys::wMenuBarSys(wMenu& m) : wMenuBar(m, current_group_width()) {}

wMenuBar::~wMenuBar() { menu_owner::clear_owner(this); }

void wMenuBar::show(wMenu& m) { wShowMenu(this, m.items); }

void wMenuBar::hide() { wShowMenu(this, nullptr); }

namespace {

// True when some entry, greyed or not, has the shortcut the event makes.
bool key_has_entry(const Fl_Menu_Item* m) {
  for (int depth = 0; m && (m->text || depth > 0); ++m) {
    if (!m->text) {
      --depth;
      continue;
    }
    if (m->shortcut_ && Fl::test_shortcut(m->shortcut_))
      return true;
    if (m->flags & FL_SUBMENU)
      ++depth;
  }
  return false;
}

// The toolkit, when no widget took a letter key, offers it again with the
// letter's case swapped: Shift+F would then reach an entry of plain F.
bool is_case_swapped_retry() {
  const char* t = Fl::event_text();
  if (!t || Fl::event_length() != 1 || !std::isalpha(static_cast<unsigned char>(t[0])))
    return false;
  bool upper = std::isupper(static_cast<unsigned char>(t[0])) != 0;
  bool shifted = ((Fl::event_state() & FL_SHIFT) != 0) != ((Fl::event_state() & FL_CAPS_LOCK) != 0);
  return upper != shifted;
}

}  // namespace

// A key whose entry is greyed does nothing: the swapped-case retry is
// refused when the key as typed belongs to an entry.
int wMenuBar::handle(int event) {
  if (event == FL_SHORTCUT && menu() && is_case_swapped_retry()) {
    char* t = const_cast<char*>(Fl::event_text());
    unsigned char c = static_cast<unsigned char>(t[0]);
    t[0] = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
    bool owned = key_has_entry(menu());
    t[0] = static_cast<char>(c);
    if (owned)
      return 1;
  }
  return Fl_Menu_Bar::handle(event);
}
