// The font registry and its lookups.
#include "wincxx/wfonts.h"

#include <FL/Enumerations.H>

// Keeps font names and toolkit font numbers in Lua tables and answers lookups from them. names and
// ids are parallel lists that share one position, while named maps a role to a name and a size.
// The other free functions call init_wincxx_fonts first, so the registry is created and filled on
// first use, whichever of them comes first.
Ptr<wFontsInfo> wincxx_fonts;

wFontsInfo::wFontsInfo() : next_pos(1) {
  state.Do("names = {}; ids = {}; named = {}");
}

void wFontsInfo::regis(std::string const& name, int id) {
  LuaObj names = state["names"];
  names[next_pos] = Ptr<LuaType>(new LuaString(name));
  LuaObj ids = state["ids"];
  ids[next_pos] = Ptr<LuaType>(new LuaNumber(id));
  // Advances only after both lists have been written, so they stay equally long and without gaps.
  // get_fontid relies on this, as it takes the first nil name for the end.
  ++next_pos;
}

void wFontsInfo::set_named_font(std::string const& role, std::string const& name, int size) {
  LuaObj named = state["named"];
  // A role set again keeps its table and has its two entries overwritten.
  if (!LuaObj(named, role).has_iter())
    named[role] = Ptr<LuaType>(new LuaTable);
  LuaObj entry = named[role];
  entry[1] = Ptr<LuaType>(new LuaString(name));
  entry[2] = Ptr<LuaType>(new LuaNumber(size));
}

int wFontsInfo::get_fontid(std::string const& name) const {
  LuaObj names = state["names"];
  LuaObj ids = state["ids"];
  // Linear search from 1, the first position regis fills. Of two equal names the one registered
  // first wins.
  for (int p = 1;; ++p) {
    LuaObj e = names[p];
    if (e.is_nil())
      return -1;
    std::string s;
    wincxx_assert_text(LuaObjGet(s, e), "names[p] is a string");
    if (s != name)
      continue;
    int id = -1;
    wincxx_assert_text(LuaObjGet(id, ids[p]), "ids[p] is a number");
    return id;
  }
}

void init_wincxx_fonts() {
  if (wincxx_fonts)
    return;
  wincxx_fonts = Ptr<wFontsInfo>(new wFontsInfo);
  static const struct {
    const char* name;
    int id;
  } fonts[] = {
      {"helvetica", FL_HELVETICA},
      {"helvetica bold", FL_HELVETICA_BOLD},
      {"helvetica italic", FL_HELVETICA_ITALIC},
      {"helvetica bold italic", FL_HELVETICA_BOLD_ITALIC},
      {"courier", FL_COURIER},
      {"courier bold", FL_COURIER_BOLD},
      {"courier italic", FL_COURIER_ITALIC},
      {"courier bold italic", FL_COURIER_BOLD_ITALIC},
      {"times", FL_TIMES},
      {"times bold", FL_TIMES_BOLD},
      {"times italic", FL_TIMES_ITALIC},
      {"times bold italic", FL_TIMES_BOLD_ITALIC},
      // The symbol font (12) and the dingbats (15) are left out.
      {"screen", FL_SCREEN},
      {"screen bold", FL_SCREEN_BOLD},
  };
  for (auto const& f : fonts)
    wincxx_fonts->regis(f.name, f.id);
  // Stores named.default = {"helvetica bold", 14}, so wFontDefault yields that name and size 14
  // until the entry is changed.
  wincxx_fonts->set_named_font("default", "helvetica bold", 14);
}

int wFontID(std::string const& name) {
  init_wincxx_fonts();
  return wincxx_fonts->get_fontid(name);
}

int wFontID(LuaObj const& fontname) {
  init_wincxx_fonts();
  std::string s;
  if (!LuaObjGet(s, fontname))
    return -1;
  return wincxx_fonts->get_fontid(s);
}

LuaObjRef wFontDefault() {
  init_wincxx_fonts();
  return LuaObjRef(wincxx_fonts->state["named.default"]);
}

void wFontDefault(std::string& name, int& size) {
  init_wincxx_fonts();
  LuaObj d = wincxx_fonts->state["named.default"];
  std::string n;
  if (LuaObjGet(n, d[1]))
    name = n;
  int s;
  if (LuaObjGet(s, d[2]))
    size = s;
}

LuaObjRef wFonts() {
  init_wincxx_fonts();
  return LuaObjRef(wincxx_fonts->state["names"]);
}
