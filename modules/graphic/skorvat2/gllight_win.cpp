// The light settings group and its window. Ranges are set last, with
// clamping, so a stored value outside a range is written back at once.
#include "skorvat2/gllight_win.h"
#include "skorvat2/viewobj_keys.h"

// Binds each control to its own key of one shared table, so a change made here reaches the viewer
// through that table. Activation conditions are then stacked on the controls: first those between
// the group's own keys, later one that a caller adds through set_activeobj().
wLightWidgets::wLightWidgets(LuaObjRef const& t, int x, int y, const char* label)
    : Fl_Group(x, y, 290, 160, label),
      table(t),
      light_on(key_ref(t, "light_on"), x + 110, y + 10, 90, 30, "Light on"),
      diffusive(key_ref(t, "diffusive"), x + 10, y + 10, 90, 30, "Diffusive"),
      specular(key_ref(t, "specular"), x + 10, y + 40, 90, 30, "Specular"),
      rays(key_ref(t, "rays"), x + 110, y + 40, 90, 30, "Show rays"),
      uniform(key_ref(t, "uniform"), x + 210, y + 10, 90, 30, "Uniform"),
      intensity(key_ref(t, "intensity"), x + 130, y + 80, 150, 20, "Balance (left/right)"),
      distance(key_ref(t, "distance"), x + 130, y + 105, 150, 20, "Position (down/up)"),
      light_z(key_ref(t, "light_z"), x + 130, y + 130, 150, 20, "Position (near/far)") {
  for (wSlider* s : {&intensity, &distance, &light_z}) s->align(FL_ALIGN_LEFT);
  LuaObj tab = *table;
  intensity.set_activeobj(LuaObj(tab, "diffusive"));
  // light_on is left out of this list: if it depended on its own key, it could not be switched on
  // again once off.
  for (wButtonCheck* b : {&diffusive, &specular, &rays, &uniform})
    b->set_activeobj(LuaObj(tab, "light_on"));
  // The balance slider gets its second condition here, so it needs both diffusive and light_on.
  for (wSlider* s : {&intensity, &distance, &light_z}) s->set_activeobj(LuaObj(tab, "light_on"));
  intensity.range(0.01, 0.99, true);
  distance.range(-12.0, 12.0, true);
  light_z.range(-22.0, 22.0, true);
}

wLightWidgets::~wLightWidgets() {}

void wLightWidgets::set_activeobj(LuaObj const& cond) {
  // Unlike in the constructor, light_on is included, so an outside condition governs the whole
  // group.
  for (wButtonCheck* b : {&light_on, &diffusive, &specular, &rays, &uniform})
    b->wActivate::set_activeobj(cond);
  for (wSlider* s : {&intensity, &distance, &light_z}) s->wActivate::set_activeobj(cond);
}

wLightDialog::wLightDialog(LuaObjRef const& table)
    : wWindow(100, 100, 290, 160, "Light"), widgets(table, 0, 0, nullptr) {}

wLightDialog::~wLightDialog() {}
