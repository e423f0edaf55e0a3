// The file toolbox: "Open...", the file chooser, and the no-file and file
// states of the viewer.
#include "vixmoor_tools/vx2filebox.h"

#include <FL/Fl.H>

#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2key.h"
#include "skorvat2/glviewer2.h"
#include "skorvat2/viewbase_box.h"
#include "vixmoor_tools/vx2toolbox.h"
#include "vx2model/vx2model.h"
#include "wincxx/wincxxdbg.h"

gToolBoxFileVixmoor::gToolBoxFileVixmoor(LuaObj const& s)
    : sl_open(this, &gToolBoxFileVixmoor::on_open), settings(s) {}

gToolBoxFileVixmoor::~gToolBoxFileVixmoor() {}

void gToolBoxFileVixmoor::g_mnu_create(wMenu& menu) {
  glv2_assert(!_m, "!_m");
  _m = new mToolBoxFileGrid;
  // A submenu made by path has no element behind it: look for the entry.
  if (!menu.ppos("File"))
    menu.append_sub("File");
  menu.insert_into(*_m, "File");
}

void gToolBoxFileVixmoor::called_in_init_for_mnu() {
  glv2_assert(_m, "_m");
  _m->open.sig_picked.connect(sl_open);
  glv2Key(settings, "dialog_bar") = Ptr<LuaType>(new LuaString("Vixmoor"));
}

void gToolBoxFileVixmoor::on_open() {
  wDbgPrintf("vixmoor", "gToolBoxFileVixmoor::on_open()\n");
  std::string chosen = vx2_file_chooser(glv2KeyRaw(settings, "file_chooser"));
  // Cancel or Escape is no choice: the shown model, legend and title stay.
  if (chosen.empty())
    return;
  set_inputfilename(chosen);
  Ptr<GLViewer2> v = viewer;
  if (v && v->w_gl)
    v->w_gl->on_invalidate_redraw();
  Fl::redraw();
}

void gToolBoxFileVixmoor::set_inputfilename(std::string name) {
  inputfilename = name;
  Ptr<GLViewer2> v = viewer;
  Ptr<gToolBoxVixmoor> vixmoor_toolbox;
  Ptr<gToolBoxViewbase> viewbase_toolbox;
  if (v) {
    vixmoor_toolbox = wGetToolBox<gToolBoxVixmoor>(v->toolboxes);
    viewbase_toolbox = wGetToolBox<gToolBoxViewbase>(v->toolboxes);
  }
  glv2_assert(vixmoor_toolbox && viewbase_toolbox, "vixmoor_toolbox && viewbase_toolbox");
  if (name.empty()) {
    vixmoor_toolbox->model->block();
    viewbase_toolbox->block();
    glv2Key(settings, "dialog_bar") = Ptr<LuaType>(new LuaString("Vixmoor"));
    return;
  }
  vixmoor_toolbox->model->unblock();
  viewbase_toolbox->unblock();
  // Nothing shown before: the viewer stays empty instead of drawing a
  // frame and a plane around no data.
  auto stay_empty = [&] {
    if (vixmoor_toolbox->model->pointlistlen <= 0) {
      vixmoor_toolbox->model->block();
      viewbase_toolbox->block();
    }
  };
  if (!vixmoor_toolbox->known_file_format(name)) {
    vixmoor_toolbox->report_unshown(name);
    stay_empty();
    return;
  }
  if (!vixmoor_toolbox->reload(name)) {
    stay_empty();
    return;
  }
  glv2Key(settings, "dialog_bar") = Ptr<LuaType>(new LuaString("Vixmoor - " + name));
  glv2Key(settings, "loaded_file") = Ptr<LuaType>(new LuaString(name));
}

void glv2AppendToolBoxFileVixmoor(LuaObj const& settings, Ptr<GLViewer2> viewer) {
  glv2_assert(viewer, "viewer");
  if (wGetToolBox<gToolBoxFileVixmoor>(viewer->toolboxes))
    return;
  viewer->toolboxes.insert_below(Ptr<gToolBox>(new gToolBoxFileVixmoor(settings)), "",
                                 "win_vxfile", -1);
}
