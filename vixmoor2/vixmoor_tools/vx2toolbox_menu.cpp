// The model toolbox's menu part and the three menu hooks the viewer calls:
// building and merging the entries, wiring them and the model to the GL
// window and the view-base toolbox, and bringing them up to date.
#include "vixmoor_tools/vx2toolbox.h"

#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2key.h"
#include "skorvat2/glviewer2.h"
#include "vx2model/vx2model.h"

namespace {

LuaObj switch_key(LuaObjRef const& vixmoor, const char* key) { return glv2Key(vixmoor, key); }

// The settings reference of T."vixmoor" of the toolbox's viewer.
LuaObjRef vixmoor_table(gToolBoxVixmoor const& toolbox) {
  Ptr<GLViewer2> v = toolbox.viewer;
  glv2_assert(v, "viewer");
  return LuaObjRef(glv2Key(v->po, "vixmoor"));
}

}  // namespace

// FLTK matches an uppercase code only with Shift held; the codes are kept
// as the menu has always had them.
mToolBoxVixmoor::mToolBoxVixmoor(gToolBoxVixmoor const& toolbox)
    : settings(vixmoor_table(toolbox)),
      shade(switch_key(settings, "switch_facetfill"), menu_view, "Shade", 'f'),
      transparent(switch_key(settings, "switch_transparent"), menu_view, "Transparent", 0),
      grid(menu_grid, "Grid", 0),
      segments(switch_key(settings, "switch_segment"), menu_grid, "Segments", 'L'),
      vertices(switch_key(settings, "switch_vertex"), menu_grid, "Vertices", FL_SHIFT + 'V'),
      verticeslabel(switch_key(settings, "switch_vertexlabel"), menu_grid, "VerticesLabel",
                    FL_SHIFT + 'P'),
      facetlabel(switch_key(settings, "switch_facetlabel"), menu_grid, "FacetLabel", FL_SHIFT + 'F'),
      edges(switch_key(settings, "switch_edge"), menu_grid, "Edges", FL_CTRL + 'e'),
      vector(switch_key(settings, "switch_vector"), menu_grid, "Vector", 'v'),
      material(switch_key(settings, "switch_material"), menu_grid, "Material", FL_CTRL + 'm'),
      boundarymarker(switch_key(settings, "switch_boundarymarker"), menu_grid, "BoundaryMarker",
                     FL_CTRL + 'b'),
      subboundary(switch_key(settings, "switch_bound"), menu_grid, "Subboundary", 'B'),
      highlights(switch_key(settings, "switch_highlight"), menu_grid, "Highlights", 'H'),
      vorovertex(switch_key(settings, "switch_vorovertex"), menu_grid, "Voronoi vertices",
                 FL_CTRL + 'V'),
      voroedge(switch_key(settings, "switch_voroedge"), menu_grid, "Voronoi edges", FL_CTRL + 'E'),
      voroface(switch_key(settings, "switch_voroface"), menu_grid, "Voronoi faces", FL_CTRL + 'F'),
      vorofaceclr(switch_key(settings, "switch_vorofaceclr"), menu_grid, "Voronoi faces colored",
                  FL_CTRL + 'L'),
      vorocell(switch_key(settings, "switch_vorocell"), menu_grid, "Voronoi cells", FL_CTRL + 'C'),
      sphere(menu_grid, "Sphere...", 0, 0),
      cylinder(menu_grid, "Cylinder...", 0, 0),
      grid_end(grid),
      windows(menu_grid, "Windows", 0),
      terminal(menu_grid, "Lua Terminal", FL_COMMAND + 'i', 0),
      windows_end(windows) {
  windows.set_activeobj(switch_key(settings, "have_terminal"));
  terminal.set_activeobj(switch_key(settings, "have_terminal"));
}

wMenuItemCheck* mToolBoxVixmoor::check_item(std::string const& key) {
  const struct {
    const char* key;
    wMenuItemCheck mToolBoxVixmoor::*item;
  } items[] = {
      {"switch_facetfill", &mToolBoxVixmoor::shade},
      {"switch_transparent", &mToolBoxVixmoor::transparent},
      {"switch_segment", &mToolBoxVixmoor::segments},
      {"switch_vertex", &mToolBoxVixmoor::vertices},
      {"switch_vertexlabel", &mToolBoxVixmoor::verticeslabel},
      {"switch_facetlabel", &mToolBoxVixmoor::facetlabel},
      {"switch_edge", &mToolBoxVixmoor::edges},
      {"switch_vector", &mToolBoxVixmoor::vector},
      {"switch_material", &mToolBoxVixmoor::material},
      {"switch_boundarymarker", &mToolBoxVixmoor::boundarymarker},
      {"switch_bound", &mToolBoxVixmoor::subboundary},
      {"switch_highlight", &mToolBoxVixmoor::highlights},
      {"switch_vorovertex", &mToolBoxVixmoor::vorovertex},
      {"switch_voroedge", &mToolBoxVixmoor::voroedge},
      {"switch_voroface", &mToolBoxVixmoor::voroface},
      {"switch_vorofaceclr", &mToolBoxVixmoor::vorofaceclr},
      {"switch_vorocell", &mToolBoxVixmoor::vorocell},
  };
  for (auto const& i : items)
    if (key == i.key)
      return &(this->*i.item);
  return nullptr;
}

void gToolBoxVixmoor::g_mnu_create(wMenu& menu) {
  mToolBoxVixmoor& m = _m.make(menu, *this);
  menu.append(m.menu_grid, "");
  // A submenu made by path has no element behind it: look for the entry.
  for (const char* sub : {"File", "View"})
    if (!menu.ppos(sub))
      menu.append_sub(sub);
  menu.append_into(m.menu_view, "View");
  for (const char* path : {"View/Plane...", "View/Light On", "View/Shrink", "View/Settings..."})
    menu.divider_before(path, true);
  menu.divider_after("View/Settings...", true);
}

void gToolBoxVixmoor::called_in_init_for_mnu() {
  glv2_assert(_m, "_m");
  _m->sphere.sig_picked.connect(sl_sphere);
  _m->cylinder.sig_picked.connect(sl_cylinder);
  wGlWindow* g = gl();
  // Every change of a display switch redraws the scene.
  static const char* const redrawn[] = {
      "switch_vertex",     "switch_vertexlabel", "switch_edge",        "switch_material",
      "switch_boundarymarker", "switch_segment", "switch_facetlabel",  "switch_vector",
      "switch_bound",      "switch_highlight",   "switch_vorovertex",  "switch_voroedge",
      "switch_voroface",   "switch_vorofaceclr", "switch_vorocell",    "switch_facetfill",
      "switch_transparent"};
  if (g)
    for (const char* key : redrawn)
      switch_key(_m->settings, key).force_changed_signal()->connect(g->sl_invalidate_redraw);
  _m->terminal.sig_picked.connect(sl_terminal);
  Ptr<gToolBoxViewbase> tb = viewbase();
  model->set_switchobj(*_m->settings);
  model->connectobj();
  // A viewer built before its first file has no markers yet: the load
  // decides the legend then.
  if (g && model->trianglelistlen > 0 && model->boundtable && model->boundtable->len() > 0) {
    g->sig_gl_legend.connect(model->sl_legenddraw);
    tb->on_hide_legend();
  }
  if (g) {
    model->sig_title.connect(g->sl_title);
    model->sig_changed.connect(sl_apply);
    model->sig_changed.connect(g->sl_invalidate_redraw);
  }
  // The model's cuts and writers ask the view for the current plane.
  model->sig_plane_request.connect(tb->sl_plane_request);
  tb->sig_shrink.connect(model->sl_shrink_3d);
  tb->sig_shrink_reset.connect(model->sl_shrink_3d_default);
  tb->sig_gl_pre_draw.connect(model->sl_draw_gl_object_pre);
  tb->sig_gl_signal.connect(model->sl_draw_gl_object);
}

// The light handler applies the light setting and redraws; the scene's
// cached drawing is dropped as well, since a load runs this with new content.
void gToolBoxVixmoor::called_in_show_for_mnu() {
  Ptr<gToolBoxViewbase> tb = viewbase();
  gui_update_acitivate();
  gui_init_state();
  tb->on_light_on();
  if (wGlWindow* g = gl())
    g->on_invalidate_redraw();
}
