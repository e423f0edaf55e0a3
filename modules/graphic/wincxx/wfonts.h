// The font registry: font names and the toolkit's font numbers, and the
// named fonts (such as the default one) with their sizes.
#pragma once

#include "wincxx/wbase.h"

#include <string>

// Its tables live in a private interpreter, so that they can be handed to
// widgets as ordinary Lua values: names[p], ids[p], named[role] = {name, size}.
class wFontsInfo {
public:
  wFontsInfo();
  void regis(std::string const& name, int id);
  void set_named_font(std::string const& role, std::string const& name, int size);
  // The toolkit font number of `name` (exact, case-sensitive); -1 when none.
  int get_fontid(std::string const& name) const;

  LuaState state;
  int next_pos;
};

extern Ptr<wFontsInfo> wincxx_fonts;

void init_wincxx_fonts();
int wFontID(std::string const& name);
// A value that cannot be read as text names no font: -1.
int wFontID(LuaObj const& fontname);
LuaObjRef wFontDefault();
// Each output is left as it is when its entry cannot be read.
void wFontDefault(std::string& name, int& size);
LuaObjRef wFonts();
