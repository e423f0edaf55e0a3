// GL text drawn from the toolkit's fonts. The toolkit's own GL text goes
// through the X server's core fonts, which it picks by point size and any
// width: on a server with scalable core fonts that gives a condensed face a
// third too large, whose bitmaps lose the space and the dot of the "i".
// The toolkit's client-side fonts draw the labels everywhere else; the text
// is drawn with them into a pixmap and read back once per font, size and
// text.
#include "skorvat/gltext.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/gl.h>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Glyphs {
  int w = 0, h = 0, descent = 0;
  float advance = 0;
  std::vector<GLubyte> bits;  // rows bottom first, each (w + 7) / 8 bytes
};

using Key = std::tuple<int, int, std::string>;

// A frame draws the same few labels again and again.
std::map<Key, Glyphs>& cache() {
  static std::map<Key, Glyphs> c;
  return c;
}

// The faces the picture dumps write texts in (Helvetica, Courier, Times)
// for the toolkit's twelve standard fonts: the toolkit's own sans, mono and
// serif faces are wider, and the screen's legend would not fit its strip
// as the page's does.
int text_face(int font) {
  static const char* const names[12] = {
      " Helvetica", "BHelvetica", "IHelvetica", "PHelvetica", " Courier", "BCourier",
      "ICourier",   "PCourier",   " Times",     "BTimes",     "ITimes",   "PTimes"};
  const int base = FL_FREE_FONT + 64;
  static bool made = false;
  if (font < FL_HELVETICA || font > FL_TIMES_BOLD_ITALIC)
    return font;
  if (!made) {
    for (int i = 0; i < 12; ++i) Fl::set_font(Fl_Font(base + i), names[i]);
    made = true;
  }
  return base + font;
}

// The toolkit's font switched to the face the text is drawn in, and back.
class InTextFace {
public:
  InTextFace() : font(fl_font()), size(fl_size()) { fl_font(text_face(font), size); }
  ~InTextFace() { fl_font(font, size); }
  InTextFace(InTextFace const&) = delete;
  InTextFace& operator=(InTextFace const&) = delete;

private:
  int font, size;
};

// Without a display or a font the toolkit's GL text and its measures are
// all there is.
bool have_faces() { return fl_display && fl_size() > 0; }

Glyphs draw_glyphs(const char* text);

Glyphs render(const char* text) {
  InTextFace face;
  return draw_glyphs(text);
}

Glyphs draw_glyphs(const char* text) {
  Glyphs g;
  g.advance = float(fl_width(text));
  g.w = int(std::ceil(g.advance)) + 2;
  g.h = fl_height();
  g.descent = fl_descent();
  if (g.w <= 2 || g.h <= 0)
    return g;
  Fl_Offscreen pix = fl_create_offscreen(g.w, g.h);
  if (!pix)
    return Glyphs();
  uchar* rgb = nullptr;
  {
    fl_begin_offscreen(pix);
    fl_color(FL_BLACK);
    fl_rectf(0, 0, g.w, g.h);
    fl_color(FL_WHITE);
    fl_draw(text, 0, g.h - g.descent);
    rgb = fl_read_image(nullptr, 0, 0, g.w, g.h);
    fl_end_offscreen();
  }
  fl_delete_offscreen(pix);
  if (!rgb)
    return Glyphs();
  int row = (g.w + 7) / 8;
  g.bits.assign(size_t(row) * g.h, 0);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      uchar const* p = rgb + (size_t(y) * g.w + x) * 3;
      // Half covered or more: the glyph's pixel.
      if (int(p[0]) + p[1] + p[2] >= 3 * 128)
        g.bits[size_t(g.h - 1 - y) * row + x / 8] |= GLubyte(0x80 >> (x % 8));
    }
  delete[] rgb;
  return g;
}

}  // namespace

void glDrawText(const char* text) {
  if (!text || !*text)
    return;
  if (!have_faces()) {
    gl_draw(text);
    return;
  }
  Key key{fl_font(), fl_size(), text};
  auto& c = cache();
  auto at = c.find(key);
  if (at == c.end()) {
    if (c.size() >= 2048)
      c.clear();
    at = c.emplace(key, render(text)).first;
  }
  Glyphs const& g = at->second;
  if (g.bits.empty()) {
    gl_draw(text);
    return;
  }
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glBitmap(g.w, g.h, 0, float(g.descent), g.advance, 0, g.bits.data());
  glPopClientAttrib();
}

double glTextWidth(const char* text) {
  if (!have_faces())
    return gl_width(text);
  InTextFace face;
  return fl_width(text);
}

int glTextHeight() {
  if (!have_faces())
    return gl_height();
  InTextFace face;
  return fl_height();
}

int glTextDescent() {
  if (!have_faces())
    return gl_descent();
  InTextFace face;
  return fl_descent();
}
