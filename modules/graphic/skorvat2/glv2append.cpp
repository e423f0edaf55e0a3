// The viewer assembly functions: which toolboxes a viewer gets, in which
// order and under which identity keys, and the aliases written beside them.
#include "skorvat2/glv2append.h"

#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2key.h"
#include "skorvat2/viewbase_box.h"
#include "skorvat2/viewbase_tools.h"
#include "stdcxx/error.h"

namespace {

// Referring key, referenced key: the plane works on the frame's box, the
// plane dialog's cut switch is the viewer's, and the settings dialog edits
// the GL window's fonts.
const char* const aliases[][2] = {
    {"plane.data.Bmin", "frame.Bmin"},
    {"plane.data.Bmax", "frame.Bmax"},
    {"plane.gui.cut", "plane_cut"},
    {"gl_font_title", "win_gl_status.gl_font_title"},
    {"gl_font_object", "win_gl_status.gl_font_object"},
};

bool has_viewbase(winToolBoxList const& list) {
  for (auto const& e : list.entries)
    if (dynamic_cast<gToolBoxViewbase*>(e->tb.get()))
      return true;
  return false;
}

// The referring key is written as it stands: a reference it held before is
// replaced, not followed into the key it named.
void write_alias(LuaObjRef const& table, const char* from, const char* to) {
  LuaObjRef target(table.state.wrap, table.key_path + "." + to);
  glv2KeyRaw(table, from) = Ptr<LuaType>(new LuaRef(target));
}

}  // namespace

void glv2AppendViewbase(LuaObjRef const& table, Ptr<GLViewer2> viewer) {
  glv2_assert(viewer, "viewer");
  if (!wGetToolBox<gToolBoxDefault>(viewer->toolboxes))
    ErrorMsg("GLViewer2", "tool-box gToolBoxDefault required for gToolBoxViewbase", true);
  if (has_viewbase(viewer->toolboxes))
    return;
  for (auto const& a : aliases)
    write_alias(table, a[0], a[1]);
  Ptr<gToolBox> box(new gToolBoxViewbase(*table));
  viewer->toolboxes.insert_below(box, "", "win_basebox", -1);
}

void glv2AppendOpenGLNavi(LuaObjRef const& table, Ptr<GLViewer2> viewer) {
  glv2_assert(viewer, "viewer");
  if (wGetToolBox<gToolBoxDefault>(viewer->toolboxes))
    return;
  // The standard toolbox joins the radio group when it builds its buttons:
  // the radio toolbox goes first.
  viewer->toolboxes.insert_below(Ptr<gToolBox>(new gToolBoxRadio(*table)), "", "win_tool_pos_radio",
                                 -1);
  viewer->toolboxes.insert_below(Ptr<gToolBox>(new gToolBoxDefault), "", "win_tool_pos", -1);
  LuaObj display_list = glv2KeyRaw(table, "win_gl_status.display_list");
  if (display_list.is_nil())
    display_list = Ptr<LuaType>(new LuaBool(true));
}
