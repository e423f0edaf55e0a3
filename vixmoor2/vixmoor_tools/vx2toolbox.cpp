// The model toolbox itself: its insertion into a viewer, showing and hiding
// its entries, the terminal, and the two passes that keep the menus in step
// with the model (which entries are usable, which are checked).
#include "vixmoor_tools/vx2toolbox.h"

#include <FL/Fl.H>

#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2key.h"
#include "skorvat2/glviewer2.h"
#include "vixmoor_tools/vx2sphcyl.h"
#include "vx2model/vx2model.h"
#include "wincxx/wincxxdbg.h"

gToolBoxVixmoor::gToolBoxVixmoor(Ptr<vixmoor2> const& m)
    : sl_apply(this, &gToolBoxVixmoor::on_vixmoor_apply),
      sl_sphere(this, &gToolBoxVixmoor::on_sphere),
      sl_sphere_changed(this, &gToolBoxVixmoor::on_sphere_changed),
      sl_cylinder(this, &gToolBoxVixmoor::on_cylinder),
      sl_cylinder_changed(this, &gToolBoxVixmoor::on_cylinder_changed),
      sl_terminal(this, &gToolBoxVixmoor::on_terminal),
      model(m) {}

// Open dialogs and an open terminal belong to their windows, not to the
// toolbox: the guards only forget them.
gToolBoxVixmoor::~gToolBoxVixmoor() {}

void glv2AppendVixmoor(LuaObjRef const& settings, Ptr<GLViewer2> viewer, Ptr<vixmoor2> model) {
  glv2_assert(viewer && model, "viewer && vixmoor");
  glv2_assert(wGetToolBox<gToolBoxViewbase>(viewer->toolboxes), "viewbase_toolbox");
  if (wGetToolBox<gToolBoxVixmoor>(viewer->toolboxes))
    return;
  glv2Key(settings, "vixmoor.switch_highlight") = Ptr<LuaType>(new LuaBool(false));
  // The model's shrink and cut switches are the view-base toolbox's own
  // settings under another name: one value each, two menu entries.
  LuaObjRef shrink(glv2KeyRaw(settings, "shrink"));
  glv2KeyRaw(settings, "vixmoor.switch_shrink") = Ptr<LuaType>(new LuaRef(shrink));
  LuaObjRef cut(glv2KeyRaw(settings, "plane_cut"));
  glv2KeyRaw(settings, "vixmoor.switch_cutplane") = Ptr<LuaType>(new LuaRef(cut));
  viewer->toolboxes.insert_below(Ptr<gToolBox>(new gToolBoxVixmoor(model)), "", "win_vixmoor", -1);
}

Ptr<gToolBoxViewbase> gToolBoxVixmoor::viewbase() const {
  Ptr<GLViewer2> v = viewer;
  Ptr<gToolBoxViewbase> tb;
  if (v)
    tb = wGetToolBox<gToolBoxViewbase>(v->toolboxes);
  glv2_assert(tb, "tb");
  return tb;
}

LuaObj gToolBoxVixmoor::table() const {
  Ptr<GLViewer2> v = viewer;
  glv2_assert(v, "viewer");
  return *v->po;
}

wGlWindow* gToolBoxVixmoor::gl() const {
  Ptr<GLViewer2> v = viewer;
  return v && v->w_gl ? v->w_gl.get() : nullptr;
}

bool gToolBoxVixmoor::have_terminal() const {
  Ptr<GLViewer2> v = viewer;
  bool b = false;
  return v && LuaObjGet(b, glv2Key(v->po, "vixmoor.have_terminal")) && b;
}

void gToolBoxVixmoor::show_entries(bool on) {
  if (!_m)
    return;
  mToolBoxVixmoor& m = *_m;
  wMenuElem* entries[] = {&m.shade,      &m.transparent,   &m.grid,           &m.segments,
                          &m.vertices,   &m.verticeslabel, &m.facetlabel,     &m.edges,
                          &m.vector,     &m.material,      &m.boundarymarker, &m.subboundary,
                          &m.highlights, &m.vorovertex,    &m.voroedge,       &m.voroface,
                          &m.vorofaceclr, &m.vorocell,     &m.sphere,         &m.cylinder};
  for (wMenuElem* e : entries)
    e->set_flag(FL_MENU_INVISIBLE, !on);
  if (have_terminal()) {
    m.windows.set_flag(FL_MENU_INVISIBLE, !on);
    m.terminal.set_flag(FL_MENU_INVISIBLE, !on);
  }
}

void gToolBoxVixmoor::show() {
  gToolBox::show();
  show_entries(true);
  model->unblock();
}

void gToolBoxVixmoor::hide() {
  gToolBox::hide();
  show_entries(false);
  model->block();
}

namespace {

// An entry of the view-base toolbox's View menu, by its label; null while
// that toolbox has not put it there.
Fl_Menu_Item* view_entry(GLViewer2& v, const char* label) {
  return v.menu ? v.menu->ppos(std::string("View/") + label) : nullptr;
}

void set_entry_flag(Fl_Menu_Item* e, int flag, bool on) {
  if (!e)
    return;
  if (on)
    e->flags |= flag;
  else
    e->flags &= ~flag;
}

bool is_on(unsigned int sw) { return sw == 1; }

}  // namespace

void gToolBoxVixmoor::gui_update_acitivate() {
  wDbgPrintf("vixmoor", "gToolBoxVixmoor::gui_update_acitivate()\n");
  Ptr<gToolBoxViewbase> tb = viewbase();
  Ptr<GLViewer2> v = viewer;
  if (!_m || !v)
    return;
  mToolBoxVixmoor& m = *_m;
  vixmoor2& p = *model;
  auto own = [&](const char* key, wActivate& entry) {
    if (p.have_feature(key))
      entry.activate();
    else
      entry.deactivate();
  };
  auto based = [&](const char* key, const char* label) {
    set_entry_flag(view_entry(*v, label), FL_MENU_INACTIVE, !p.have_feature(key));
  };
  own("switch_edge", m.edges);
  own("switch_facetfill", m.shade);
  own("switch_transparent", m.transparent);
  own("switch_segment", m.segments);
  own("switch_vertex", m.vertices);
  own("switch_vertexlabel", m.verticeslabel);
  own("switch_facetlabel", m.facetlabel);
  based("switch_cutplane", "Plane...");
  based("switch_cutplane", "Hide Plane");
  based("switch_cutplane", "Plane Cut");
  based("switch_shrink", "Shrink");
  own("switch_material", m.material);
  own("switch_boundarymarker", m.boundarymarker);
  own("switch_highlight", m.highlights);
  own("switch_vorovertex", m.vorovertex);
  own("switch_voroedge", m.voroedge);
  own("switch_voroface", m.voroface);
  own("switch_vorofaceclr", m.vorofaceclr);
  own("switch_vorocell", m.vorocell);
  own("switch_sphere", m.sphere);
  own("switch_cylinder", m.cylinder);
  own("switch_bound", m.subboundary);
  own("switch_vector", m.vector);

  bool legend = p.trianglelistlen > 0 && p.boundtable && p.boundtable->len() > 0;
  set_entry_flag(view_entry(*v, "Hide Legend"), FL_MENU_INACTIVE, !legend);
  // Closing the area for a model without legend is not the user hiding
  // the legend: the view-base toolbox must not record it as such, or the
  // next model with markers would find its legend hidden.
  if (!legend && gl()) {
    Ptr<int> quiet = tb->sl_legend_changed.block();
    gl()->on_legend(1.0);
  }

  if (p.have_feature("switch_sphere"))
    vx2RowsFromModel(*this, vx2SphereKind());
  else if (sphere_dialog)
    sphere_dialog->do_shut();
  if (p.have_feature("switch_cylinder"))
    vx2RowsFromModel(*this, vx2CylinderKind());
  else if (cylinder_dialog)
    cylinder_dialog->do_shut();
}

void gToolBoxVixmoor::gui_init_state() {
  Ptr<gToolBoxViewbase> tb = viewbase();
  Ptr<GLViewer2> v = viewer;
  if (!_m || !v)
    return;
  mToolBoxVixmoor& m = *_m;
  vixmoor2& p = *model;
  // Only the marks change: the bound keys are left as they are.
  const std::pair<wMenuElem*, unsigned int> own[] = {
      {&m.edges, p.switch_edge},           {&m.shade, p.switch_facetfill},
      {&m.transparent, p.switch_transparent}, {&m.segments, p.switch_segment},
      {&m.vertices, p.switch_vertex},      {&m.verticeslabel, p.switch_vertexlabel},
      {&m.facetlabel, p.switch_facetlabel}, {&m.material, p.switch_material},
      {&m.boundarymarker, p.switch_boundarymarker}, {&m.highlights, p.switch_highlight},
      {&m.vorovertex, p.switch_vorovertex}, {&m.voroedge, p.switch_voroedge},
      {&m.voroface, p.switch_voroface},    {&m.vorofaceclr, p.switch_vorofaceclr},
      {&m.vorocell, p.switch_vorocell},    {&m.subboundary, p.switch_bound},
      {&m.vector, p.switch_vector}};
  for (auto const& e : own)
    e.first->set_flag(FL_MENU_VALUE, is_on(e.second));
  set_entry_flag(view_entry(*v, "Plane Cut"), FL_MENU_VALUE, is_on(p.switch_cutplane));
  set_entry_flag(view_entry(*v, "Shrink"), FL_MENU_VALUE, is_on(p.switch_shrink));
}
