// The numbers of the cutting plane that every plane object may act on: a
// normal must have a direction and every value must be finite. A normal of
// three zeros (typed into the dialog, one field at a time) or an overflowed
// offset is treated as unreadable, so that no division by its length runs
// and no NaN or infinity is written back into the settings.
#pragma once

#include "skorvat2/viewobj_keys.h"
#include "wincxx/wglmath.h"

#include <cmath>

inline bool plane_finite(wGlVector3 const& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// True and the unit vector of v when v has a usable direction.
inline bool plane_unit(wGlVector3 const& v, wGlVector3& unit) {
  if (!plane_finite(v))
    return false;
  double len = v.norm();
  if (!(len > 1e-150) || !std::isfinite(len))
    return false;
  unit = v * (1 / len);
  return true;
}

// Reads a finite number; anything else leaves d as it was.
inline bool plane_get(double& d, LuaObj const& o) {
  double t = 0;
  if (!LuaObjGet(t, o) || !std::isfinite(t))
    return false;
  d = t;
  return true;
}

// Reads a vector of three finite numbers; anything else leaves v.
inline bool plane_get(wGlVector3& v, LuaObj const& o) {
  wGlVector3 t;
  if (!LuaObjGet(t, o) || !plane_finite(t))
    return false;
  v = t;
  return true;
}

// The same for a key of a kept table (see key_get).
template <class T>
bool plane_get(T& v, LuaObjRef const& table, const char* key) {
  LuaObj t = *table;
  return plane_get(v, LuaObj(t, key));
}

