// Mouse controls of the viewer: the control class, the predefined controls
// and the GL area's event handler with its keys.
#include <FL/Fl.H>
#include <FL/Fl_Slider.H>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "skorvat/GLViewer.h"

glvMouseControl::glvMouseControl(const char* name, int key, glvMouseFunc f, void* data)
    : label_(), tooltip_(), init_x(0), init_y(0), x(0), y(0), scale_factor(1.0), scale_base(0),
      min_x(-1e30), max_x(1e30), min_y(-1e30), max_y(1e30), shortcut(key), invalidates(0),
      func(f), func_data(data), viewer(nullptr) {
  std::snprintf(label_, sizeof label_, "%s", name ? name : "");
}

void glvMouseControl::tooltip(const char* text) {
  std::snprintf(tooltip_, sizeof tooltip_, "%s", text ? text : "");
}

void glvMouseControl::set_state(double nx, double ny) {
  x = nx;
  y = ny;
  if (viewer)
    viewer->glredraw();
}

void glvMouseControl::init(double nx, double ny) {
  init_x = x = nx;
  init_y = y = ny;
}

void glvMouseControl::clamp() {
  if (x > max_x) x = max_x;
  if (y > max_y) y = max_y;
  if (x < min_x) x = min_x;
  if (y < min_y) y = min_y;
}

void glvMouseControl::constrain(double xmin, double xmax, double ymin, double ymax) {
  min_x = xmin;
  max_x = xmax;
  min_y = ymin;
  max_y = ymax;
  clamp();
}

void glvMouseControl::move(double dx, double dy) {
  if (scale_base == 0) {
    x += dx * scale_factor;
    y += dy * scale_factor;
  } else {
    x *= std::pow(scale_base, dx * scale_factor);
    y *= std::pow(scale_base, dy * scale_factor);
  }
  clamp();
  if (invalidates && viewer)
    viewer->invalidate_object();
  if (func)
    func(Ptr<glViewer>(static_cast<glViewer*>(viewer), PtrUncounted), func_data, x, y);
}

void GLViewer::add_mouse_control(glvMouseControl* c) {
  c->viewer = this;
  mouse_controls.push_back(c);
}

namespace {

struct Predef {
  const char* name;
  const char* label;
  int key;
  const char* tip;
  double ix, iy, factor, base, x0, x1, y0, y1;
  int invalidates;
};

const Predef predefs[] = {
    {"tran", "&tran", 't', "Translate object in x/y direction on screen.", 0, 0, 0.01, 0, -1e30,
     1e30, -1e30, 1e30, 0},
    {"rot", "&rot", 'r', "Rotate object around x/z axis.", 0, 0, 1.0, 0, -1e30, 1e30, -1e30, 1e30,
     0},
    {"zoom", "&zoom", 'z', "Zoom object.", 1, 1, 0.2, 0, 0.01, 2000, 0.01, 2000, 0},
    {"plane", "&plane", 'p', "Move cut plane.", 0, -0.5, 0.01, 0, 0, 0, -1, 0, 1},
    {"level", "&level", 'l', "Change isolevel.", 0, 0.5, 0.01, 0, 0, 0, 0, 1, 1},
    {"vscale", "&vscale", 'v', "Change elevation scale.", 0, 0.5, -0.01, 0, 0, 0, 0, 1, 1},
    {"aspect", "&aspect", 'a', "Change aspect ratio.", 1, 1, 0.01, 0.01, 0.01, 100, 0.01, 100, 0},
    {"light", "li&ght", 'g', "Change Diffusive Light Position", 0.5, 12, 0.005, 0.1, 0, 1, 0, 12,
     0},
};

}  // namespace

glvMouseControl* GLViewer::add_predef_mouse_control(const char* name) {
  for (Predef const& p : predefs) {
    if (!name || std::strcmp(name, p.name) != 0)
      continue;
    glvMouseControl* c = new glvMouseControl(p.label, p.key, nullptr, nullptr);
    c->tooltip(p.tip);
    // The shift puts a wide window's picture back to the left edge.
    double ix = std::strcmp(p.name, "tran") == 0 ? double(w()) / h() - 1 : p.ix;
    c->init(ix, p.iy);
    c->scale(p.factor, p.base);
    c->constrain(p.x0, p.x1, p.y0, p.y1);
    c->invalidate(p.invalidates);
    add_mouse_control(c);
    return c;
  }
  return nullptr;
}

glvMouseControl* GLViewer::mouse_control(const char* name) {
  for (glvMouseControl* c : mouse_controls)
    if (glvLabelMatch(c->label(), name))
      return c;
  return nullptr;
}

void GLViewer::_cb_mouse_activate(Fl_Widget*, void* control) {
  glvMouseControl* c = static_cast<glvMouseControl*>(control);
  c->viewer->active_control = c;
  if (c->viewer->glwindow)
    c->viewer->glwindow->take_focus();
}

double GLViewer::sensitivity_factor() const {
  double s = sensitivity ? sensitivity->value() : 0.5;
  return std::pow(10.0, (s - 0.5) * 5);
}

int GLViewer::glhandle(int event) {
  glvMouseControl* c = active_control;
  switch (event) {
    case FL_PUSH:
      glwindow->take_focus();
      moving = 1;
      last_x = Fl::event_x();
      last_y = Fl::event_y();
      if (c)
        c->push(last_x, last_y);
      if (GLWindow::interactive()) {
        glwindow->cursor(FL_CURSOR_HAND, FL_BLACK, FL_WHITE);
        glredraw();
      } else {
        toggle_interactive();
      }
      return 1;
    case FL_DRAG:
    case FL_RELEASE: {
      int dx = Fl::event_x() - last_x, dy = Fl::event_y() - last_y;
      last_x = Fl::event_x();
      last_y = Fl::event_y();
      if (event == FL_RELEASE) {
        moving = 0;
        glwindow->cursor(FL_CURSOR_DEFAULT, FL_BLACK, FL_WHITE);
        if (c)
          c->release();
        dx = dy = 0;
      }
      double f = sensitivity_factor();
      if (c)
        c->move(f * dx, f * dy);
      glredraw();
      return 1;
    }
    case FL_KEYDOWN: {
      // "+" on the main keyboard is a shifted key ("=" on many layouts):
      // the typed text tells it from the key that carries it.
      const char* typed = Fl::event_text();
      int k = Fl::event_key();
      if (k < FL_KP && typed && (typed[0] == '+' || typed[0] == '-') && !typed[1])
        k = typed[0];
      return key(k);
    }
    case FL_FOCUS:
    case FL_UNFOCUS:
      return 1;
    case FL_SHOW:
      glredraw();
      return 1;
    default:
      return 0;
  }
}

int GLViewer::key(int k) {
  glvMouseControl* c = active_control;
  if (k == ' ') {
    toggle_interactive();
    return 1;
  }
  if (k == '+' || k == '-' || k == FL_KP + '+' || k == FL_KP + '-') {
    if (sensitivity) {
      double v = sensitivity->value() + ((k == '+' || k == FL_KP + '+') ? 0.05 : -0.05);
      sensitivity->value(sensitivity->clamp(v));
    }
    return 1;
  }
  double dx = 0, dy = 0;
  switch (k) {
    case FL_Left: dx = -1; break;
    case FL_Up: dy = -1; break;
    case FL_Right: dx = 1; break;
    case FL_Down: dy = 1; break;
    default: return 0;
  }
  if (c)
    c->move(dx, dy);
  glredraw();
  return 1;
}
