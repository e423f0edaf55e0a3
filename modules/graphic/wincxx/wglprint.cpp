// Formatted GL text and GL font selection.
#include "wincxx/wglprint.h"
#include "wincxx/wfonts.h"

#include <FL/gl.h>

#include "skorvat/glprintf.h"
#include "skorvat/gltext.h"
#include "wincxx/wglfb.h"

#include <cstdarg>
#include <cstdio>

void wGlPrintf(char const* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  // A frame rendered for a vector picture keeps its texts instead.
  if (wGlFB::recording) {
    wGlFB::recording->print(buf);
    return;
  }
  // A first-generation GL window making its feedback buffer takes the text
  // as its own texts are taken, so that its EPS pictures and recordings
  // keep it; anywhere else the text is drawn.
  glPushAttrib(0xFFFFF);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPrint(buf);
  glPopAttrib();
}

// Measured in the face the text is drawn in.
double wGlTextWidth(char const* s) { return glTextWidth(s); }

double wGlTextHeight() { return glTextHeight(); }

bool wGlFont(std::string const& name, int size) {
  int id = wFontID(name);
  if (id < 0)
    return false;
  gl_font(id, size);
  return true;
}

bool wGlFont(LuaObj const& obj) {
  std::string name;
  int size;
  if (!LuaObjGet(name, LuaObj(obj, 1)))
    return false;
  if (!LuaObjGet(size, LuaObj(obj, 2)))
    return false;
  return wGlFont(name, size);
}
