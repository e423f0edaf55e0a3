// The legend and sensitivity settings groups and their holders. Both groups
// end themselves; ranges are set last, with clamping.
#include "skorvat2/glviewer2_win.h"
#include "skorvat2/viewobj_keys.h"

// Builds groups of controls, each tied to its own key of a settings table, and holders that embed
// one such group; the members join because the Fl_Group base, constructed first, stays the open
// group until end().
wLegendWidgets::wLegendWidgets(LuaObjRef const& t, int x, int y, const char* label)
    : Fl_Group(x, y, 220, 70, label),
      freeze(key_ref(t, "legend_freeze"), x + 10, y + 10, 120, 20, "Freeze size"),
      split(key_ref(t, "gl_legsplit"), x + 90, y + 40, 120, 20, "Split ratio") {
  end();
  split.align(FL_ALIGN_LEFT);
  split.range(0.1, 1.0, true);
}

// Members are destroyed before the Fl_Group base and leave it as they go, so the base does not
// delete them again.
wLegendWidgets::~wLegendWidgets() {}

wSensetiveWidgets::wSensetiveWidgets(LuaObjRef const& t, int x, int y, const char* label)
    : Fl_Group(x, y, 220, 100, label),
      drag(key_ref(t, "sense_drag"), x + 90, y + 10, 120, 20, "Mouse drag"),
      wheel(key_ref(t, "sense_wheel"), x + 90, y + 40, 120, 20, "Mouse wheel"),
      arrows(key_ref(t, "sense_arrows"), x + 90, y + 70, 120, 20, "Key arrows") {
  end();
  for (wSlider* s : {&drag, &wheel, &arrows}) s->align(FL_ALIGN_LEFT);
  drag.range(0.1, 5.0, true);
  wheel.range(0.1, 9.0, true);
  arrows.range(0.1, 5.0, true);
}

wSensetiveWidgets::~wSensetiveWidgets() {}

wLegendDialog::wLegendDialog(LuaObjRef const& table)
    : Fl_Group(20, 20, 220, 70, "Legend"), widgets(table, 0, 0, nullptr) {
  // The inner group's end() made this holder current again; left open, it would take in widgets
  // made later.
  end();
}

wLegendDialog::~wLegendDialog() {}

wSensetiveDialog::wSensetiveDialog(LuaObjRef const& table)
    : Fl_Group(20, 20, 220, 100, "Sensetive"), widgets(LuaObjRef(*table), 0, 0, nullptr) {
  end();
}

wSensetiveDialog::~wSensetiveDialog() {}
