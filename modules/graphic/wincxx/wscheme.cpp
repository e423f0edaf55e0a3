// The scheme registry and the application of the selected look.
#include "wincxx/wscheme.h"

#include <FL/Fl.H>

Ptr<wGlSchemeInfo> wincxx_scheme;

wGlSchemeInfo::wGlSchemeInfo()
    : next_pos(1), sl_scheme_changed(this, &wGlSchemeInfo::on_scheme_changed) {
  state.Do("names = {}");
}

void wGlSchemeInfo::append(const char* name) {
  LuaObj names = state["names"];
  names[next_pos++] = Ptr<LuaType>(new LuaString(name));
}

void wGlSchemeInfo::set_selobj(LuaObjRef const& selection) {
  // Drops the previous selection's signal, so that only the new value steers the look.
  sl_scheme_changed.disconnect();
  selobj = Ptr<LuaObjRef>(new LuaObjRef(selection));
  if ((*selection).is_nil())
    *selection = Ptr<LuaType>(new LuaString("none"));
  if (Signal* s = (*selection).force_changed_signal())
    s->connect(sl_scheme_changed);
  // Applies the look at once, without waiting for a change.
  on_scheme_changed();
}

void wGlSchemeInfo::on_scheme_changed() {
  if (!selobj)
    return;
  std::string name;
  {
    LuaObj sel = **selobj;
    int n;
    // A number is taken as a position, so 2 gives "plastic"; otherwise the value must be a string,
    // which is used as the name itself.
    if (LuaObjGet(n, sel)) {
      LuaObj names = state["names"];
      if (!LuaObjGet(name, names[n]))
        return;  // no scheme at that position: the look stays
    } else if (!LuaObjGet(name, sel)) {
      return;
    }
  }
  Fl::scheme(name.c_str());
  Fl::redraw();
}

void init_wincxx_schemes() {
  if (wincxx_scheme)
    return;
  wincxx_scheme = Ptr<wGlSchemeInfo>(new wGlSchemeInfo);
  // The order fixes the positions 1, 2 and 3: inserting a name before the end would change what a
  // stored number selects.
  wincxx_scheme->append("none");
  wincxx_scheme->append("plastic");
  wincxx_scheme->append("gtk+");
}

LuaObjRef wSchemeNames() {
  init_wincxx_schemes();
  return LuaObjRef(wincxx_scheme->state["names"]);
}

void wSchemeSelect(LuaObjRef const& selection) {
  init_wincxx_schemes();
  wincxx_scheme->set_selobj(selection);
  macro_register(selection, nullptr);
}

// Null before the registry exists and also until a selection has been bound.
Ptr<LuaObjRef> wSchemeSelect() {
  if (!wincxx_scheme)
    return Ptr<LuaObjRef>();
  return wincxx_scheme->selobj;
}
