/*
 * Turns a menu's flat entry array into indented text and cross-checks it against the elements that
 * its entries' user data point to. Both functions walk the counted entries in array order and
 * change nothing in the menu.
 */
#include "menu_dump.h"

#include <cstring>

std::string dump_menu(wMenu const& m) {
  std::string out;
  int depth = 0;
  for (int i = 0; i < m.nitems; ++i) {
    Fl_Menu_Item const& e = m.items[i];
    if (!e.text)
      --depth;
    // A terminator has already lowered the depth, so it lines up with its submenu's own entry. The
    // clamp keeps a surplus terminator from producing a negative repeat count.
    out += std::string(2 * std::max(depth, 0), ' ');
    out += e.text ? e.text : "-";
    std::string f;
    if (e.flags & FL_SUBMENU) f += 's';
    if (e.flags & FL_MENU_TOGGLE) f += 't';
    if (e.flags & FL_MENU_RADIO) f += 'r';
    if (e.flags & FL_MENU_VALUE) f += 'v';
    if (e.flags & FL_MENU_INACTIVE) f += 'i';
    if (e.flags & FL_MENU_DIVIDER) f += 'd';
    if (!f.empty())
      out += " [" + f + "]";
    out += "\n";
    if (e.text && is_submenu(&e))
      ++depth;
  }
  return out;
}

std::string check_elements(wMenu const& m) {
  for (int i = 0; i < m.nitems; ++i) {
    Fl_Menu_Item const& e = m.items[i];
    if (!e.user_data_)
      continue;
    auto* el = static_cast<wMenuElem*>(e.user_data_);
    if (el->menu != &m)
      return "entry " + std::to_string(i) + " reports another menu";
    if (el->index != i)
      return "entry " + std::to_string(i) + " reports index " + std::to_string(el->index);
    if (el->ctext != e.text || el->text != e.text)
      return "entry " + std::to_string(i) + " does not carry its element's text";
  }
  if (m.items && m.items[m.nitems].text)
    return "array not closed by an empty entry";
  return "";
}
