// The view-base toolbox as a whole: construction, the widget group with its
// three mode buttons, placement and activity, and the box's hiding.
#include "skorvat2/viewbase_box.h"

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"
#include "skorvat2/viewbase_tools_radio.h"
#include "stdcxx/error.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Enumerations.H>

namespace {

// A mode button whose label letter gives way to the viewer's menu: "&plane"
// and the View menu's "Hide Plane" both answer Alt+P, and the window offers
// the key to the buttons before the menu bar.
class ModeButton : public wRadioButton {
public:
  ModeButton(gToolBoxViewbase const& toolbox, wRadio& radio, int x, int y, int w, const char* label, int mode)
      : wRadioButton(radio, x, y, w, 30, label, mode), toolbox(toolbox) {}
  int handle(int event) override {
    if (event == FL_SHORTCUT && test_shortcut() && toolbox.pick_menu_shortcut())
      return 1;
    return wRadioButton::handle(event);
  }

private:
  // Owns the group that owns the button.
  gToolBoxViewbase const& toolbox;
};

wRadioButton* new_mode_button(gToolBoxViewbase const& toolbox, wRadio& radio, int x, int y, int w,
                              const char* label, int mode) {
  wRadioButton* b = new ModeButton(toolbox, radio, x, y, w, label, mode);
  // A click must leave the keyboard focus in the GL window.
  b->clear_visible_focus();
  return b;
}

}  // namespace

wToolBoxViewbase::wToolBoxViewbase(gToolBoxViewbase const& toolbox, wRadio* r)
    : x(toolbox._x), y(toolbox._y), w(toolbox._width), radio(r) {
  glv2OpenGroupKeep keep_open;
  Fl_Group::current(nullptr);
  b_light = new_mode_button(toolbox, *radio, x, y, w, "lig&ht", 12);
  b_plane = new_mode_button(toolbox, *radio, x, y + 30, w, "&plane", 10);
  b_shrink = new_mode_button(toolbox, *radio, x, y + 60, w, "&shrink", 11);
  b_light->set_activeobj(toolbox.key("light.light_on"));
  b_light->set_activeobj(toolbox.key("have_light"));
  b_plane->set_activeobj(toolbox.key("have_plane"));
  b_shrink->set_activeobj(toolbox.key("have_shrink"));
}

wToolBoxViewbase::~wToolBoxViewbase() {
  delete b_shrink;
  delete b_plane;
  delete b_light;
}

void wToolBoxViewbase::add(Fl_Group& group) { keep.add(group, {b_light, b_plane, b_shrink}); }

void wToolBoxViewbase::move(int nx, int ny) {
  b_light->resize(nx, ny, w, 30);
  b_plane->resize(nx, ny + 30, w, 30);
  b_shrink->resize(nx, ny + 60, w, 30);
}

gToolBoxViewbase::gToolBoxViewbase(LuaObj const& table)
    : _obj(table), _x(0), _y(0), _width(70), _height(90),
      sl_spotlight_on(this, &gToolBoxViewbase::on_spotlight_on),
      sl_spotlight_off(this, &gToolBoxViewbase::on_spotlight_off),
      sl_light_changed(this, &gToolBoxViewbase::on_light_changed),
      sl_light_rays(this, &gToolBoxViewbase::on_light_rays),
      sl_hide_plane(this, &gToolBoxViewbase::on_hide_plane),
      sl_hide_box(this, &gToolBoxViewbase::on_hide_box),
      sl_gl_unit(this, &gToolBoxViewbase::on_gl_unit),
      sl_radio(this, &gToolBoxViewbase::on_radio),
      sl_reset(this, &gToolBoxViewbase::on_reset) {}

// No viewer hands a signal to g_wid_connect for every toolbox, so the group
// goes with the toolbox (a window showing it has let go of it).
gToolBoxViewbase::~gToolBoxViewbase() { _w.del(); }

LuaObj gToolBoxViewbase::key(std::string const& path) const { return glv2Key(_obj, path); }

// A setting that holds no boolean, a missing one too, counts as false.
bool gToolBoxViewbase::flag(std::string const& path) const {
  bool b = false;
  return LuaObjGet(b, key(path)) && b;
}

wGlWindow* gToolBoxViewbase::gl() const {
  return viewer && viewer->w_gl ? viewer->w_gl.get() : nullptr;
}

void gToolBoxViewbase::g_wid_create(int nx, int ny) {
  if (_w)
    return;
  _x = nx;
  _y = ny;
  Ptr<gToolBoxRadio> r = viewer ? wGetToolBox<gToolBoxRadio>(viewer->toolboxes) : Ptr<gToolBoxRadio>();
  if (!r || !r->wid) {
    // Without the radio group the buttons have nothing to join: no group.
    ErrorMsg("GLViewer2", "tool-box gToolBoxRadio required for gToolBoxViewbase", true);
    return;
  }
  _w = new wToolBoxViewbase(*this, &r->wid->radio);
}

void gToolBoxViewbase::g_wid_connect(Signal& s) { s.connect(_w.slot); }

// Without a radio toolbox there is no group (reported when it was to be
// made), and the toolbox's cell stays empty.
void gToolBoxViewbase::add(Fl_Group& g) {
  if (_w)
    _w->add(g);
}

void gToolBoxViewbase::move(int nx, int ny) {
  if (_w)
    _w->move(nx, ny);
}

void gToolBoxViewbase::activate() {
  if (_w)
    for (Fl_Widget* b : {_w->b_light, _w->b_plane, _w->b_shrink})
      b->activate();
  switch_menu(true);
}

void gToolBoxViewbase::deactivate() {
  if (_w)
    for (Fl_Widget* b : {_w->b_light, _w->b_plane, _w->b_shrink})
      b->deactivate();
  switch_menu(false);
}

bool gToolBoxViewbase::active() const { return _w && _w->b_shrink->active(); }

void gToolBoxViewbase::on_light_changed() {
  if (wGlWindow* g = gl())
    g->on_redraw();
}

void gToolBoxViewbase::on_hide_box() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_hide_box()\n");
  if (!_frame)
    return;
  if (flag("hide_box")) {
    _block_box = _frame->sl_draw_gl_object.block();
    key("frame.hide_tics") = Ptr<LuaType>(new LuaBool(false));
    key("frame.hide_labels") = Ptr<LuaType>(new LuaBool(false));
    switch_box_entries(false);
  } else {
    _block_box = Ptr<int>();
    switch_box_entries(true);
  }
  on_light_changed();
}
