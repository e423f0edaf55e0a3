// The plot dialogs' colour chooser, asked through the widget layer's colour
// question so that a script driver or a test can answer it, and the painting
// of their colour buttons.
#include "skorvat2/wcolorchooser.h"

#include "wincxx/wdialogboxes.h"
#include "wincxx/wglmathlua.h"

#include <FL/Enumerations.H>

#include <cmath>

void wColorChooser(std::string const& title, LuaObjRef const& colour) {
  wGlVector3 c;
  LuaObjGet(c, *colour);
  double r = c.x, g = c.y, b = c.z;
  if (!wDialogColor(title, r, g, b))
    return;
  wGlVector3 chosen(r, g, b);
  *colour = Ptr<LuaType>(new LuaGlVector3(chosen));
}

namespace {

// A component outside any byte (or no number) gives 0 instead of an
// undefined conversion.
unsigned char byte_of(double v) {
  double t = std::trunc(255 * v);
  if (!(std::fabs(t) < 2147483647.0))
    return 0;
  return static_cast<unsigned char>(static_cast<int>(t) & 0xff);
}

}  // namespace

Fl_Color wColorButtonColor(LuaObjRef const& colour) {
  wGlVector3 c;
  LuaObjGet(c, *colour);
  return fl_rgb_color(byte_of(c.x), byte_of(c.y), byte_of(c.z));
}

void wColorButtonPaint(wButton* button, LuaObjRef const& colour) {
  if (!button)
    return;
  button->color(wColorButtonColor(colour));
  button->redraw();
}
