// Whether a number names an entry of one of the toolkit's tables (box
// types, label types, fonts, colour map): the toolkit indexes its tables
// with these numbers unchecked, so a script's or a design file's number is
// held to the table before any widget or drawing call sees it.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <set>
#include <string>

// A box type with a drawing function: the built-in ones and any a program
// defined since (the rest of the table is empty and would be called).
inline bool wBoxtypeKnown(long b) {
  return b >= 0 && b <= 255 && Fl::get_boxtype(Fl_Boxtype(b)) != nullptr;
}

// The label types that draw a widget's text label. The multi, icon and
// image types read the label as another kind of object, and the free slots
// after them are empty.
inline bool wLabeltypeKnown(long t) { return t >= FL_NORMAL_LABEL && t <= _FL_EMBOSSED_LABEL; }

// Font numbers that may be named (wFontName): the toolkit grows its font
// table to the number given, so an unbounded one would ask for gigabytes.
constexpr long wFontNumberLimit = 256;
inline bool wFontNumberAllowed(long n) { return n >= 0 && n < wFontNumberLimit; }

// The free font numbers given a name through wFontName; a free slot
// without one has no font to draw with.
inline std::set<long>& wNamedFonts() {
  static auto* named = new std::set<long>;
  return *named;
}

// The toolkit keeps the name's pointer, not a copy: the names live here for
// the whole run, since a caller's text (a script's string) may go at once,
// and past it: they are never destroyed, as windows that draw with them
// are still hidden and deleted by the handlers that run at the program's
// end, after the destructors of statics.
inline void wFontName(long n, const char* name) {
  static auto* names = new std::set<std::string>;
  Fl::set_font(Fl_Font(n), names->insert(name ? name : "").first->c_str());
  wNamedFonts().insert(n);
}

// One of the toolkit's standard fonts: all a design file can rely on, since
// free fonts exist only once a program names them.
inline bool wFontBuiltin(long f) { return f >= 0 && f < FL_FREE_FONT; }

// A font that can be drawn with: a built-in one or a named free one.
inline bool wFontKnown(long f) { return wFontBuiltin(f) || wNamedFonts().count(f) > 0; }

// A font size the font layer can open. Beyond 16 bits no font is found at
// all, and the toolkit ends the program when it cannot find one; long
// before that a glyph no longer fits the largest request the display
// server takes, and the text is not drawn. No screen shows a glyph taller
// than this.
constexpr long wFontSizeLimit = 4096;
inline bool wFontSizeKnown(long s) { return s >= 0 && s < wFontSizeLimit; }

// A widget's type byte: from FL_WINDOW up the toolkit takes it as the mark
// of a window and reads the widget as one, so a window keeps such a type
// and any other widget one below it.
inline bool wWidgetTypeKnown(long t, bool window) {
  return window ? t >= FL_WINDOW && t <= 255 : t >= 0 && t < FL_WINDOW;
}

// An index of the colour map (colours above it are RGB values, any of
// which is a colour).
inline bool wColorIndexKnown(long c) { return c >= 0 && c <= 255; }

// A colour as a widget holds it: a colour-map index, or red, green and blue
// in the three high bytes with the low byte 0.
inline bool wColorKnown(long c) {
  unsigned long const u = (unsigned long)(unsigned)c;
  return c == (long)(int)c && (u <= 255 || (u & 0xffu) == 0);
}
