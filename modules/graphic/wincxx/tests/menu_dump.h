// Text listing of a menu's flat entry array, for comparing menus whole.
#pragma once

#include "wincxx/wmenu.h"

#include <string>

// One line per counted entry: indentation by depth, the text (or "-" for a
// level's terminator) and the flags as letters: s submenu, t toggle,
// r radio, v marked, i inactive, d divider below.
std::string dump_menu(wMenu const& m);

// Empty when every element's `menu` and `index` name its entry and the entry
// carries its text; otherwise a description of the first mismatch.
std::string check_elements(wMenu const& m);
