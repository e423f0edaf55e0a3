// The GL window's interaction slots: rotation, translation, zoom, aspect,
// sensitivity, perspective and their resets. Each acts on a selected view
// and, called on the head, on every view behind it with the same arguments.
#include <FL/Fl.H>

#include <cmath>

#include "wincxx/wglreadval.h"
#include "wincxx/wglwindow.h"

namespace {

const double two_pi = 6.283185307179586;

template <class T>
void write_key(wGlWindow& w, const char* key, T const& value) {
  if (w.settings)
    writeblockobj(LuaObj(**w.settings, key), value);
}

}  // namespace

#define FORWARD(call)                                  \
  do {                                                 \
    if (view_index == 1)                               \
      for (wGlWindow* v = next; v; v = v->next) v->call; \
  } while (0)

void wGlWindow::apply_rot_W_to_XYZ() {
  wGlVector3* axes[3] = {&model_x, &model_y, &model_z};
  for (int k = 0; k < 3; ++k) {
    wGlVector4 p(k == 0, k == 1, k == 2, 1);
    wGlVector4 q = rot_W * p;
    axes[k]->set(q[0] / q[3], q[1] / q[3], q[2] / q[3]);
  }
}

void wGlWindow::on_rot(double dx, double dy) {
  if (vselected) {
    apply_rot_W_to_XYZ();
    double ax = two_pi * dx, ay = two_pi * dy;
    wGlMatrix4 M;
    bool known = true;
    switch (rot_mode) {
      case 0: {
        wGlMatrix4 rz, rx;
        rz.rotz(ax);
        rx.rotx(ay);
        M = rz * rx;
        break;
      }
      case 1: M.rot(ay, model_x); break;
      case 2: M.rot(ay, model_y); break;
      case 3: M.rot(ay, model_z); break;
      case 4:
        trackball.init_wh(1, 1);
        trackball.start_move(0.5, 0.5);
        trackball.mouse_move(0.5 + ax, 0.5 - ay);
        M = trackball.rotation;
        break;
      default:
        // An unknown mode has no increment: the model stays as it is.
        known = false;
        break;
    }
    if (known) {
      rot_W = M * rot_W;
      write_key(*this, "rot_W", rot_W);
    }
  }
  FORWARD(on_rot(dx, dy));
}

// The drawing's volume over its viewport, with the aspect as draw_pass
// gives it to the scene.
bool wGlWindow::pixel_size(double& across, double& up) const {
  int sw = scene_vw(), h = vh();
  if (!scene || sw <= 0 || h <= 0)
    return false;
  double height = scene->origin_height();
  // An eye at or behind the model's origin sees no such plane.
  if (!(height > 0))
    return false;
  across = height * (double(vw()) * gl_legsplit / h) / sw;
  up = height / h;
  return true;
}

// The drag comes as fractions of the widget; turned into pixels and then
// into world units, it keeps the grabbed point under the pointer at
// sensitivity 1. The zoom scales the translation in the model transform.
void wGlWindow::on_trans(double dx, double dy) {
  double across, up;
  // At zoom 0 the shift would be unbounded; the model stays where it is.
  if (vselected && zoom_factor > 0 && pixel_size(across, up)) {
    double k = sense_factor / zoom_factor;
    trans_x += k * dx * widget->w() * across;
    trans_y += k * dy * widget->h() * up;
    write_key(*this, "trans_x", trans_x);
    write_key(*this, "trans_y", trans_y);
  }
  FORWARD(on_trans(dx, dy));
}

void wGlWindow::on_zoom(double dx, double dy) {
  if (vselected) {
    zoom_factor += dy;
    if (zoom_factor < 0)
      zoom_factor = 0;
    write_key(*this, "zoom_factor", zoom_factor);
  }
  FORWARD(on_zoom(dx, dy));
}

void wGlWindow::on_aspect(double dx, double dy) {
  if (vselected) {
    aspxy += dx;
    aspz += dy;
    if (aspxy < 0)
      aspxy = 0;
    if (aspz < 0)
      aspz = 0;
  }
  write_key(*this, "aspxy", aspxy);
  write_key(*this, "aspz", aspz);
  FORWARD(on_aspect(dx, dy));
}

void wGlWindow::on_sense(double value) {
  if (vselected) {
    sense_factor = value;
    write_key(*this, "sense_factor", sense_factor);
  }
  FORWARD(on_sense(value));
}

void wGlWindow::on_pers(double value) {
  if (vselected) {
    pers_factor = value;
    write_key(*this, "pers_factor", pers_factor);
  }
  FORWARD(on_pers(value));
}

void wGlWindow::on_rot_default() {
  if (vselected) {
    rot_x = rot_y = rot_z = 0;
    rot_W.diag(1);
    rot_W.lu_reset();
    write_key(*this, "rot_x", rot_x);
    write_key(*this, "rot_y", rot_y);
    write_key(*this, "rot_z", rot_z);
    write_key(*this, "rot_W", rot_W);
  }
  FORWARD(on_rot_default());
}

void wGlWindow::on_trans_default() {
  if (vselected) {
    trans_x = trans_y = 0;
    write_key(*this, "trans_x", trans_x);
    write_key(*this, "trans_y", trans_y);
  }
  FORWARD(on_trans_default());
}

void wGlWindow::on_zoom_default() {
  if (vselected) {
    zoom_factor = 1.0;
    write_key(*this, "zoom_factor", zoom_factor);
  }
  FORWARD(on_zoom_default());
}

void wGlWindow::on_aspect_default() {
  if (vselected) {
    aspxy = aspz = 1.0;
    write_key(*this, "aspxy", aspxy);
    write_key(*this, "aspz", aspz);
  }
  FORWARD(on_aspect_default());
}

void wGlWindow::reset_mouse_modelview() {
  sl_zoom_default();
  sl_trans_default();
  sl_rot_default();
}

#undef FORWARD

void wMouseHandleClip::handle(Fl_Widget* widget, int event) {
  handled = false;
  int ex = Fl::event_x(), ey = Fl::event_y();
  int W = widget->w(), H = widget->h();
  int n = view->view_index, ncol = view->ncol, nrow = view->nrow;
  int vw = W / ncol, vh = H / nrow;
  int left = vw * ((n - 1) % ncol), top = vh * ((n - 1) / ncol);
  bool now_inside = left <= ex && ex < left + vw && top <= ey && ey < top + vh;
  if (!now_inside) {
    if (inside)
      sig_leave();
    inside = false;
    return;
  }
  if (inside) {
    wMouseHandle::handle(widget, event);
    click_synced = false;
    return;
  }
  sig_enter();
  inside = true;
  Ptr<int> b1 = sig_enter.block(), b2 = sig_leave.block();
  wMouseHandle::handle(widget, event);
}
