// The framework's start-up and the creation of registered viewers.
#include "skorvat2/glv2create.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2settings.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2statecheck.h"

#include "wincxx/wincxxdbg.h"
#include "wincxx/wscheme.h"

#include <FL/Fl.H>

void initialize() {
  View2Module& m = view2_module();
  if (m.framework_initialized)
    return;
  // Set before the work starts, so a call arriving during start-up returns at once instead of
  // starting over.
  m.framework_initialized = true;
  static const char* const channels[] = {"OpenGL",   "wincxxgl", "glplane",  "glselect", "glviewer2",
                                         "viewbase", "planemark", "gridview", "vixmoor",  "ggview",
                                         "arrayview", "vfview",   "view2"};
  // Happens only on the first call, so a channel switched on later stays on when further viewers
  // are created.
  for (const char* c : channels)
    wDbgSet(c, false);
  // Disconnecting first leaves a single connection even if the slot was already connected.
  sig_macro.disconnect(m.sl_gui_update);
  sig_macro.connect(m.sl_gui_update);
  glv2DefaultStateFile();
  wSchemeSelect(LuaObjRef((*ini()->pstate())["scheme"]));
  glv2Regis();
}

std::string glv2NextViewerId() {
  // Identifiers of dead viewers are free again; a live viewer's never is,
  // so no two viewers share one settings table by accident.
  for (int n = 1;; ++n) {
    // Takes the lowest free number: with viewer_1 and viewer_3 registered, the result is viewer_2.
    std::string id = "viewer_" + std::to_string(n);
    bool taken = false;
    for (auto const& e : glv2Regis().entries)
      taken = taken || e->id == id;
    if (!taken)
      return id;
  }
}

static Ptr<GLViewer2> create(int x, int y, int w, int h, const char* title, bool offline,
                             bool visible, const char* id) {
  initialize();
  // A visual the server refuses leaves the toolkit's default in place.
  Fl::visual(FL_DOUBLE | FL_INDEX);
  // A null id asks for the first free identifier; any other is used as given and names the
  // settings table.
  std::string ident = id ? id : glv2NextViewerId();
  // Runs before the viewer is built, because the constructor is handed the settings stored under
  // this identifier.
  glv2CheckViewerValues(ini()->pstate()->L(), ident, ini()->fname);
  LuaObj settings = (*ini()->pstate())[ident];
  Ptr<GLViewer2> v(new GLViewer2(settings, x, y, w, h, false));
  LuaObj(*v->po, "dialog_bar") = Ptr<LuaType>(new LuaString(title ? title : ""));
  glv2Regis().register_viewer(v, ident, offline, visible);
  view_set_gui_defaults(LuaObjRef((*ini()->pstate())[ident]));
  return v;
}

Ptr<GLViewer2> glv2Create(const char* title, bool offline, bool visible, const char* id) {
  return create(-1, -1, -1, -1, title, offline, visible, id);
}

Ptr<GLViewer2> glv2Create(int x, int y, const char* title, bool offline, bool visible,
                          const char* id) {
  return create(x, y, -1, -1, title, offline, visible, id);
}

Ptr<GLViewer2> glv2Create(int x, int y, int w, int h, const char* title, bool offline,
                          bool visible, const char* id) {
  return create(x, y, w, h, title, offline, visible, id);
}

// Writes gl_title under the viewer's identifier, a different key from the dialog_bar that create
// fills from its own title.
void glv2SetTitle(Ptr<GLViewer2> viewer, const char* title) {
  (*ini()->pstate())[vid(viewer) + ".gl_title"] = Ptr<LuaType>(new LuaString(title ? title : ""));
}

// The name becomes the last part of a key path: "notes" gives user_area.notes.
LuaObjRef glv2UserArea(const char* name) {
  return LuaObjRef((*ini()->pstate())[std::string("user_area.") + (name ? name : "")]);
}

// Drops the module's hold on the persistent state. framework_initialized stays set, so a later
// initialize does not repeat the start-up.
void view2Finish() { view2_module().ini = Ptr<LuaStatePersistent>(); }
