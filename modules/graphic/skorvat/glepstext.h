// Texts of a GL window as a PostScript page shows them: in a font whose
// encoding is Latin-1, with the characters beyond it drawn by glyph name.
#pragma once

#include <string>

// The prologue line that gives the page font (Fontname) the Latin-1
// encoding; written after the drawing procedures.
extern const char* const gleps_latin1_font;

// The PostScript that shows the text at the current point: "(...) LBshow"
// with the text's bytes read as the window reads them (UTF-8, a byte that
// is none as its own character), characters beyond ASCII as octal escapes
// of their Latin-1 code or by glyph name, a backslash and parentheses
// escaped. At most `limit` characters of text and glyph names are written,
// the text cut before the first character that would not fit.
std::string gleps_show_text(const char* text, std::size_t limit);
