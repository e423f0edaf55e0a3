// The framework's default keys of a viewer's table and the typed access to
// single keys: a write never creates a key nor changes its type.
#include "skorvat2/glv2settings.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2state.h"

#include <cstdio>

namespace {

// One default: a boolean, or a number when `number` is set.
struct Default {
  const char* key;
  bool number;
  double value;
};

// In the order they are checked: the table's own keys, then `light`, then
// `state_freeze`.
const Default defaults[] = {
    {"shrink", false, 1},
    {"show_boundary", false, 1},
    {"show_interior", false, 1},
    {"plane_cut", false, 1},
    {"light.diffusive", false, 1},
    {"light.light_on", false, 1},
    {"light.specular", false, 1},
    {"light.light_z", true, -22},
    {"light.distance", true, 4.3357664233577},
    {"light.intensity", true, 0.47496350364964},
    {"state_freeze.plane", false, 0},
    {"state_freeze.legend", false, 0},
    {"state_freeze.light", false, 0},
    {"state_freeze.raster", false, 0},
    {"state_freeze.roi", false, 0},
    {"state_freeze.arrow", false, 0},
};

// The value at `key` of the viewer's table, by its full path in the view
// state (the viewer's identifier, ".", the key).
LuaObj viewer_key(Ptr<GLViewer2> const& viewer, std::string const& key) {
  return (*ini()->pstate())[vid(viewer) + "." + key];
}

template <class T>
void set_state(Ptr<GLViewer2> const& viewer, std::string const& key, T value) {
  if (key.empty())
    return;
  LuaObj o = viewer_key(viewer, key);
  T current;
  if (LuaObjGet(current, o)) {
    o = Ptr<LuaType>(new LuaTypeX(value));
    return;
  }
  printf("glv2SetState: WARNING: variable <%s> unknown or diffrent type\n", key.c_str());
  fflush(stdout);
}

template <class T>
void set_state_default(Ptr<GLViewer2> const& viewer, std::string const& key, T value) {
  if (key.empty())
    return;
  LuaObj o = viewer_key(viewer, key);
  if (o.is_nil())
    o = Ptr<LuaType>(new LuaTypeX(value));
}

}  // namespace

void view_set_gui_defaults(LuaObjRef const& settings) {
  LuaObj t = *settings;
  for (Default const& d : defaults) {
    LuaObj o(t, d.key);
    if (d.number) {
      double x;
      if (!LuaObjGet(x, o))
        o = Ptr<LuaType>(new LuaNumber(d.value));
    } else {
      bool b;
      if (!LuaObjGet(b, o))
        o = Ptr<LuaType>(new LuaBool(d.value != 0));
    }
  }
}

void glv2SetState(Ptr<GLViewer2> v, const char* key, std::string value) { set_state(v, key ? key : "", value); }
void glv2SetState(Ptr<GLViewer2> v, const char* key, double value) { set_state(v, key ? key : "", value); }
void glv2SetState(Ptr<GLViewer2> v, const char* key, int value) { set_state(v, key ? key : "", value); }
void glv2SetState(Ptr<GLViewer2> v, const char* key, bool value) { set_state(v, key ? key : "", value); }

void glv2SetStateDefault(Ptr<GLViewer2> v, const char* key, std::string value) {
  set_state_default(v, key ? key : "", value);
}
void glv2SetStateDefault(Ptr<GLViewer2> v, const char* key, double value) {
  set_state_default(v, key ? key : "", value);
}
void glv2SetStateDefault(Ptr<GLViewer2> v, const char* key, int value) {
  set_state_default(v, key ? key : "", value);
}
void glv2SetStateDefault(Ptr<GLViewer2> v, const char* key, bool value) {
  set_state_default(v, key ? key : "", value);
}

bool glv2StateVariableNil(Ptr<GLViewer2> v, const char* key) {
  return viewer_key(v, key ? key : "").is_nil();
}
