// The view-base toolbox's light and legend controls: the two spotlights'
// hooks on the main view's camera stage, their rays shown only while
// wanted, and the legend's room in the GL window kept in step with the flag
// hide_legend.
#include "skorvat2/viewbase_box.h"

#include "wincxx/wincxxdbg.h"

namespace {

// The ratio of the window's width that the scene takes when nothing says.
const double default_legsplit = 0.78;
// Above this ratio the legend has no room.
const double legsplit_hidden = 0.999;

}  // namespace

// A repeated init connects the light hook more than once; the light must
// still go off with one call, so its pairs are cut whole.
void gToolBoxViewbase::on_light_on() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_light_on()\n");
  wGlWindow* g = gl();
  if (!g || !_light)
    return;
  bool on = flag("light.light_on");
  g->sig_gl_camera.disconnect(_light->sl_gl_light, true);
  g->sig_gl_camera.disconnect(_light->sl_gl_spotlight, true);
  if (on)
    on_light_rays();
  g->sl_redraw();
}

// The lights are set up before their rays are drawn: the light hook is
// connected first.
void gToolBoxViewbase::on_light_rays() {
  wGlWindow* g = gl();
  if (!g || !_light)
    return;
  g->sig_gl_camera.disconnect(_light->sl_gl_spotlight, true);
  g->sig_gl_camera.disconnect(_light->sl_gl_light, true);
  g->sig_gl_camera.connect(_light->sl_gl_light);
  if (flag("light.rays")) {
    g->sig_gl_camera.connect(_light->sl_gl_spotlight);
    if (_block_rays)
      _block_rays = Ptr<int>();
  }
  g->sl_redraw();
}

void gToolBoxViewbase::on_spotlight_on() {
  if (_block_rays)
    _block_rays = Ptr<int>();
}

void gToolBoxViewbase::on_spotlight_off() {
  if (!_light || flag("light.rays"))
    return;
  _block_rays = _light->sl_gl_spotlight.block();
}

// The split changes made here must not write hide_legend back; a hidden
// legend keeps the ratio to restore, unless it had no room already.
void gToolBoxViewbase::on_hide_legend() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_hide_legend()\n");
  wGlWindow* g = gl();
  if (!g)
    return;
  Ptr<int> quiet = sl_legend_changed.block();
  double r = default_legsplit;
  LuaObjGet(r, key("win_gl_status.gl_legsplit"));
  if (flag("hide_legend")) {
    if (r <= legsplit_hidden)
      key("win_gl_status.gl_legsplit_hide") = Ptr<LuaType>(new LuaNumber(r));
    g->sl_legend(1.0);
  } else {
    LuaObjGet(r, key("win_gl_status.gl_legsplit_hide"));
    g->sl_legend(r);
    key("win_gl_status.gl_legsplit_hide") = Ptr<LuaType>(new LuaNil);
  }
  g->sl_redraw();
}

// A ratio set from the legend page turns hide_legend on or off with it.
void gToolBoxViewbase::on_legend_changed() {
  double r = 0;
  if (!LuaObjGet(r, key("win_gl_status.gl_legsplit")))
    return;
  bool hidden = r > legsplit_hidden;
  if (hidden == flag("hide_legend"))
    return;
  Ptr<int> quiet = sl_hide_legend.block();
  key("hide_legend") = Ptr<LuaType>(new LuaBool(hidden));
}
