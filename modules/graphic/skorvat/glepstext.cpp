// The encoding of page texts: UTF-8 as the window decodes it, Latin-1
// octal escapes, and glyph names for the characters beyond Latin-1 that
// the standard text fonts hold.
#include "skorvat/glepstext.h"

#include <FL/fl_utf8.h>

#include <cstdio>
#include <cstring>

const char* const gleps_latin1_font =
    "/Fontname Fontname findfont dup length dict begin {1 index /FID ne {def} {pop pop} ifelse}"
    " forall /Encoding ISOLatin1Encoding def currentdict end /Fontname-Latin1 exch definefont"
    " pop /Fontname-Latin1 def";

namespace {

struct GlyphName {
  unsigned code;
  const char* name;
};

// Characters beyond Latin-1 of the standard Latin set of the text fonts.
const GlyphName glyph_names[] = {
    {0x0131, "dotlessi"},      {0x0141, "Lslash"},        {0x0142, "lslash"},
    {0x0152, "OE"},            {0x0153, "oe"},            {0x0160, "Scaron"},
    {0x0161, "scaron"},        {0x0178, "Ydieresis"},     {0x017D, "Zcaron"},
    {0x017E, "zcaron"},        {0x0192, "florin"},        {0x02C6, "circumflex"},
    {0x02C7, "caron"},         {0x02D8, "breve"},         {0x02D9, "dotaccent"},
    {0x02DA, "ring"},          {0x02DB, "ogonek"},        {0x02DC, "tilde"},
    {0x02DD, "hungarumlaut"},  {0x2013, "endash"},        {0x2014, "emdash"},
    {0x2018, "quoteleft"},     {0x2019, "quoteright"},    {0x201A, "quotesinglbase"},
    {0x201C, "quotedblleft"},  {0x201D, "quotedblright"}, {0x201E, "quotedblbase"},
    {0x2020, "dagger"},        {0x2021, "daggerdbl"},     {0x2022, "bullet"},
    {0x2026, "ellipsis"},      {0x2030, "perthousand"},   {0x2039, "guilsinglleft"},
    {0x203A, "guilsinglright"}, {0x2044, "fraction"},     {0x20AC, "Euro"},
    {0x2122, "trademark"},     {0x2212, "minus"},         {0xFB01, "fi"},
    {0xFB02, "fl"},
};

// A character's glyph name: its standard name, else the uniXXXX form
// (uXXXXX beyond the first plane) that fonts with more glyphs answer to.
std::string glyph_name(unsigned code) {
  for (GlyphName const& g : glyph_names)
    if (g.code == code)
      return g.name;
  char b[16];
  std::snprintf(b, sizeof b, code > 0xFFFF ? "u%X" : "uni%04X", code);
  return b;
}

// One character of the text as it goes into a string ("" for one that
// shows nothing), or its glyph name (glyph set).
std::string encode(unsigned code, bool& glyph) {
  glyph = false;
  if (code == '\\' || code == '(' || code == ')')
    return std::string("\\") + char(code);
  // A line end or tab inside a string would break the page's lines; as an
  // escape it is the same character.
  if (code < 0x20 || code == 0x7F) {
    char b[8];
    std::snprintf(b, sizeof b, "\\%03o", code);
    return b;
  }
  if (code < 0x80)
    return std::string(1, char(code));
  // Control characters show nothing in the window either.
  if (code < 0xA0)
    return "";
  if (code <= 0xFF) {
    char b[8];
    std::snprintf(b, sizeof b, "\\%03o", code);
    return b;
  }
  glyph = true;
  return glyph_name(code);
}

}  // namespace

std::string gleps_show_text(const char* text, std::size_t limit) {
  // The first run of string characters goes through LBshow (empty when
  // the text begins with a glyph), every later one through show.
  std::string out = "(";
  bool in_string = true, first = true;
  std::size_t used = 0;
  const char* end = text + std::strlen(text);
  for (const char* p = text; p < end;) {
    int len = 1;
    unsigned code = (unsigned char)*p;
    if (code >= 0x80)
      code = fl_utf8decode(p, end, &len);
    p += len;
    bool glyph;
    std::string piece = encode(code, glyph);
    if (used + piece.size() > limit)
      break;
    used += piece.size();
    if (glyph) {
      if (in_string)
        out += first ? ") LBshow" : ") show";
      out += " /" + piece + " glyphshow";
      in_string = first = false;
    } else if (!piece.empty()) {
      if (!in_string)
        out += " (";
      out += piece;
      in_string = true;
    }
  }
  if (in_string)
    out += first ? ") LBshow" : ") show";
  return out;
}
