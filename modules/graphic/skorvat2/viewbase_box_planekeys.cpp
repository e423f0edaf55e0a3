// The stored cutting plane checked before anything reads it: a key the
// plane dialog or a script left as text that is no number would otherwise
// make every frame fail. Such a key goes back to its default with one
// warning; a missing key stays missing (a load writes the defaults).
#include "skorvat2/viewbase_box.h"

#include "wincxx/wglmathlua.h"

#include <cstdio>

namespace {

// The text of a stored value, for the warning.
std::string shown(LuaObj const& o) {
  std::string s;
  if (LuaObjGet(s, o))
    return "\"" + s + "\"";
  return "of type " + o.type();
}

void warn(LuaObj const& o, const char* path, const char* fallback) {
  std::printf("Warning: stored %s %s is no number; %s is used.\n", path, shown(o).c_str(),
              fallback);
  std::fflush(stdout);
}

}  // namespace

void gToolBoxViewbase::check_plane_keys() {
  wGlVector3 bmin(0, 0, 0), bmax(1, 1, 1);
  if (!LuaObjGet(bmin, key("frame.Bmin")) || !LuaObjGet(bmax, key("frame.Bmax"))) {
    bmin = wGlVector3(0, 0, 0);
    bmax = wGlVector3(1, 1, 1);
  }
  wGlVector3 centre = (bmin + bmax) * 0.5;
  LuaObj sn = key("plane.data.sn");
  double d;
  if (!sn.is_nil() && !LuaObjGet(d, sn)) {
    warn(sn, "plane.data.sn", "the box centre");
    sn = Ptr<LuaType>(new LuaNumber(centre.x));
  }
  wGlVector3 v;
  LuaObj pn = key("plane.data.Pn");
  if (!pn.is_nil() && !LuaObjGet(v, pn)) {
    warn(pn, "plane.data.Pn", "the x direction");
    pn = Ptr<LuaType>(new LuaGlVector3(wGlVector3(1, 0, 0)));
  }
  LuaObj p = key("plane.data.P");
  if (!p.is_nil() && !LuaObjGet(v, p)) {
    warn(p, "plane.data.P", "the box centre");
    p = Ptr<LuaType>(new LuaGlVector3(centre));
  }
}
