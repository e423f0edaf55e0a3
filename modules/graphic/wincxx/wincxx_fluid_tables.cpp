// The box-type and subtype tables of the design file, their look-ups, the
// reading of its integers, and the range checks of numbers that index the
// toolkit's own tables.
#include "wincxx/wincxx_fluid_internal.h"

#include <FL/Fl.H>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace wfluid {

#define WFLUID_ROW(text, value) \
  { text, 0, nullptr, (void*)(long)(value), 0, 0, 0, 0, 0 }
#define WFLUID_END \
  { nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0 }

const Fl_Menu_Item window_type_menu[] = {
    WFLUID_ROW("Single", 240), WFLUID_ROW("Double", 241), WFLUID_END};
const Fl_Menu_Item buttontype_menu[] = {
    WFLUID_ROW("Normal", 0), WFLUID_ROW("Toggle", 1), WFLUID_ROW("Radio", 102), WFLUID_END};
const Fl_Menu_Item input_type_menu[] = {
    WFLUID_ROW("Normal", 0), WFLUID_ROW("Multiline", 4), WFLUID_ROW("Secret", 5),
    WFLUID_ROW("Int", 2),    WFLUID_ROW("Float", 1),     WFLUID_END};
const Fl_Menu_Item output_type_menu[] = {
    WFLUID_ROW("Normal", 8), WFLUID_ROW("Multiline", 12), WFLUID_END};
const Fl_Menu_Item slider_type_menu[] = {
    WFLUID_ROW("Vertical", 0),  WFLUID_ROW("Horizontal", 1), WFLUID_ROW("Vert Fill", 2),
    WFLUID_ROW("Horz Fill", 3), WFLUID_ROW("Vert Knob", 4),  WFLUID_ROW("Horz Knob", 5),
    WFLUID_END};
const Fl_Menu_Item dial_type_menu[] = {
    WFLUID_ROW("Dot", 0), WFLUID_ROW("Line", 1), WFLUID_ROW("Fill", 2), WFLUID_END};
const Fl_Menu_Item counter_type_menu[] = {
    WFLUID_ROW("Normal", 0), WFLUID_ROW("Simple", 1), WFLUID_END};
const Fl_Menu_Item browser_type_menu[] = {
    WFLUID_ROW("No Select", 0), WFLUID_ROW("Select", 1), WFLUID_ROW("Hold", 2),
    WFLUID_ROW("Multi", 3),     WFLUID_END};

// Built on first use: several box types exist only once the toolkit has
// defined them at run time.
const Fl_Menu_Item* boxmenu() {
  static const Fl_Menu_Item table[] = {
      WFLUID_ROW("NO_BOX", 1000),
      {"boxes", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
      WFLUID_ROW("UP_BOX", FL_UP_BOX),
      WFLUID_ROW("DOWN_BOX", FL_DOWN_BOX),
      WFLUID_ROW("FLAT_BOX", FL_FLAT_BOX),
      WFLUID_ROW("BORDER_BOX", FL_BORDER_BOX),
      WFLUID_ROW("THIN_UP_BOX", FL_THIN_UP_BOX),
      WFLUID_ROW("THIN_DOWN_BOX", FL_THIN_DOWN_BOX),
      WFLUID_ROW("ENGRAVED_BOX", FL_ENGRAVED_BOX),
      WFLUID_ROW("EMBOSSED_BOX", FL_EMBOSSED_BOX),
      WFLUID_ROW("ROUND_UP_BOX", FL_ROUND_UP_BOX),
      WFLUID_ROW("ROUND_DOWN_BOX", FL_ROUND_DOWN_BOX),
      WFLUID_ROW("DIAMOND_UP_BOX", FL_DIAMOND_UP_BOX),
      WFLUID_ROW("DIAMOND_DOWN_BOX", FL_DIAMOND_DOWN_BOX),
      WFLUID_ROW("SHADOW_BOX", FL_SHADOW_BOX),
      WFLUID_ROW("ROUNDED_BOX", FL_ROUNDED_BOX),
      WFLUID_ROW("RSHADOW_BOX", FL_RSHADOW_BOX),
      WFLUID_ROW("RFLAT_BOX", FL_RFLAT_BOX),
      WFLUID_ROW("OVAL_BOX", FL_OVAL_BOX),
      WFLUID_ROW("OSHADOW_BOX", FL_OSHADOW_BOX),
      WFLUID_ROW("OFLAT_BOX", FL_OFLAT_BOX),
      WFLUID_ROW("PLASTIC_UP_BOX", FL_PLASTIC_UP_BOX),
      WFLUID_ROW("PLASTIC_DOWN_BOX", FL_PLASTIC_DOWN_BOX),
      WFLUID_ROW("PLASTIC_THIN_UP_BOX", FL_PLASTIC_THIN_UP_BOX),
      WFLUID_ROW("PLASTIC_THIN_DOWN_BOX", FL_PLASTIC_THIN_DOWN_BOX),
      WFLUID_END,
      {"frames", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
      WFLUID_ROW("UP_FRAME", FL_UP_FRAME),
      WFLUID_ROW("DOWN_FRAME", FL_DOWN_FRAME),
      WFLUID_ROW("THIN_UP_FRAME", FL_THIN_UP_FRAME),
      WFLUID_ROW("THIN_DOWN_FRAME", FL_THIN_DOWN_FRAME),
      WFLUID_ROW("ENGRAVED_FRAME", FL_ENGRAVED_FRAME),
      WFLUID_ROW("EMBOSSED_FRAME", FL_EMBOSSED_FRAME),
      WFLUID_ROW("BORDER_FRAME", FL_BORDER_FRAME),
      WFLUID_ROW("SHADOW_FRAME", FL_SHADOW_FRAME),
      WFLUID_ROW("ROUNDED_FRAME", FL_ROUNDED_FRAME),
      WFLUID_ROW("OVAL_FRAME", FL_OVAL_FRAME),
      WFLUID_ROW("PLASTIC_UP_FRAME", FL_PLASTIC_UP_FRAME),
      WFLUID_ROW("PLASTIC_DOWN_FRAME", FL_PLASTIC_DOWN_FRAME),
      WFLUID_END,
      WFLUID_END};
  static_assert(sizeof table / sizeof table[0] == 41, "box table rows");
  return table;
}

static const char* skip_fl(const char* s) {
  return std::strncmp(s, "FL_", 3) ? s : s + 3;
}

static int row_value(const Fl_Menu_Item& m) {
  return int((long)m.user_data_);
}

bool box_row(const char* name, int& value) {
  name = skip_fl(name);
  const Fl_Menu_Item* table = boxmenu();
  for (int i = 0; i < 41; ++i)
    if (table[i].text && !std::strcmp(table[i].text, name)) {
      value = row_value(table[i]);
      return true;
    }
  return false;
}

int boxnumber(const char* name) {
  int v = 0;
  return box_row(name, v) ? v : 0;
}

int item_number(const Fl_Menu_Item* table, const char* word) {
  if (table && word) {
    word = skip_fl(word);
    for (; table->text; ++table)
      if (!std::strcmp(table->text, word))
        return row_value(*table);
  }
  int n = 0;
  return word && scan_ints(word, &n, 1) == 1 ? n : 0;
}

// A number beyond the int range would otherwise wrap around to another,
// valid-looking one (a box, font or position the file never gave).
int scan_ints(const char* v, int* out, int n) {
  int k = 0;
  for (; v && k < n; ++k) {
    char* end = nullptr;
    errno = 0;
    long x = std::strtol(v, &end, 10);
    if (end == v || errno == ERANGE || x < INT_MIN || x > INT_MAX)
      break;
    out[k] = int(x);
    v = end;
  }
  return k;
}

}  // namespace wfluid
