// The small plane dialog built in code: the normal's three elements, the
// offset, radio buttons for the three positive axes and "free".
#include "skorvat2/glplane_win.h"
#include "skorvat2/viewobj_keys.h"

#include "wincxx/wglmathlua.h"

#include <FL/Fl_Input.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The longest leading numeric part of a field's text; 0 when it has none.
double number_in(wEditText const& e) { return std::strtod(e.value(), nullptr); }

// The tolerance absorbs rounding in typed or formatted numbers: 0.9999995 counts as 1, 0.999 does
// not. A NaN compares false here, so current_state() then falls through to "free".
bool near(double a, double b) { return std::fabs(a - b) <= 1e-6; }

}  // namespace

wPlaneNormalDialog::wPlaneNormalDialog(LuaObj const& plane)
    : wWindow(260, 195, "Plane"),
      data(LuaObj(plane, "data")),
      sl_abc(this, &wPlaneNormalDialog::on_abc),
      x_field(element_ref(data, "Pn", 1), 20, 10, 150, 25, "x", true),
      y_field(element_ref(data, "Pn", 2), 20, 45, 150, 25, "y", true),
      z_field(element_ref(data, "Pn", 3), 20, 80, 150, 25, "z", true),
      scale_field(key_ref(data, "sn"), 50, 160, 150, 25, "scale", true),
      radio_value(0),
      radio(radio_value, nullptr),
      r_x(radio, 190, 10, 70, 20, "x-sec", 0),
      r_y(radio, 190, 40, 70, 20, "y-sec", 1),
      r_z(radio, 190, 70, 70, 20, "z-sec", 2),
      r_free(radio, 190, 100, 70, 20, "free", 3),
      sl_radio(this, &wPlaneNormalDialog::on_radio),
      remembered_scale(0),
      sl_scale(this, &wPlaneNormalDialog::on_scale),
      invert(30, 115, 70, 25, "invert") {
  radio.sig_changed.connect(sl_radio);
  // FLTK adds new widgets to the group that is still open. The members above were built while this
  // window was open, and end() closes it so that widgets made later do not land in it.
  end();
  for (wEditText* e : {&x_field, &y_field, &z_field, &scale_field}) e->type(FL_FLOAT_INPUT);
  // The defaults go in before the connections below, so that a missing normal has been filled in
  // when its three elements are looked up.
  set_default();
  LuaObj d = *data;
  LuaObj pn(d, "Pn");
  for (int i = 1; i <= 3; ++i) LuaObj(pn, i).force_changed_signal()->connect(sl_abc);
}

wPlaneNormalDialog::~wPlaneNormalDialog() {}

// Only the positive axes count: (-1, 0, 0) is "free".
int wPlaneNormalDialog::current_state() const {
  // The state comes from the text in the fields, not from the table, and the length is not
  // normalised: (0, 0, 2) gives 3, "free", although it points along z.
  double x = number_in(x_field), y = number_in(y_field), z = number_in(z_field);
  if (near(x, 1) && near(y, 0) && near(z, 0))
    return 0;
  if (near(x, 0) && near(y, 1) && near(z, 0))
    return 1;
  if (near(x, 0) && near(y, 0) && near(z, 1))
    return 2;
  return 3;
}

void wPlaneNormalDialog::update_radio() { radio.value(current_state()); }
void wPlaneNormalDialog::on_abc() { update_radio(); }

void wPlaneNormalDialog::set_default() {
  LuaObj d = *data;
  // Only a missing normal brings in the defaults, (1, 0, 0), and the offset is then set to 0 along
  // with it. An existing normal leaves all four fields alone.
  if (LuaObj(d, "Pn").is_nil()) {
    x_field.on_value("1.0");
    y_field.on_value("0.0");
    z_field.on_value("0.0");
    scale_field.on_value("0.0");
  }
  remembered_scale = number_in(scale_field);
  radio.value(current_state());
}

void wPlaneNormalDialog::on_radio() {
  // Breaks the circle between radio and fields: when the fields already describe the chosen state,
  // as after update_radio(), no normal is written back.
  if (radio_value == current_state())
    return;
  static const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // "free" has index 3 and no axis of its own. Choosing it keeps the present normal, and the test
  // also guards the index into axes.
  if (radio_value < 0 || radio_value > 2)
    return;
  wGlVector3 n(axes[radio_value][0], axes[radio_value][1], axes[radio_value][2]);
  LuaObj d = *data;
  LuaObj(d, "Pn") = Ptr<LuaType>(new LuaGlVector3(n));
}

// The offset's change as a vector along the normal, in `dPn`.
void wPlaneNormalDialog::on_scale() {
  std::printf("on_scale()\n");
  double s = number_in(scale_field);
  double ds = s - remembered_scale;
  LuaObj d = *data;
  wGlVector3 pn;
  if (LuaObjGet(pn, LuaObj(d, "Pn")) && pn.norm() > 0) {
    wGlVector3 v = pn * (ds / pn.norm());
    LuaObj(d, "dPn") = Ptr<LuaType>(new LuaGlVector3(v));
  }
  remembered_scale = s;
}
