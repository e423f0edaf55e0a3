// The OpenGL size dialog: the drawing area's size typed or picked from a
// list in the table `glsize`, applied by resizing the viewer's windows.
#include "skorvat2/viewbase_tools.h"
#include "skorvat2/viewbase_tools_dialog.h"

#include "luacxx/macro.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl_Input.H>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Works through the settings table `glsize`: the fields, the list and the Apply button are bound
// to its keys, and change signals on those keys run the handlers. Opening writes the present size
// and five list lines, then connects the signals and binds the widgets. Picking a line copies its
// numbers into w and h. A change of either decides whether Apply is active, and Apply hands both
// to the viewer.
LuaObj glsize_key(gToolBoxDefault const& tb, const char* key) {
  return tb.key(std::string("glsize.") + key);
}

void set_number(LuaObj o, double v) { o = Ptr<LuaType>(new LuaNumber(v)); }

std::string size_line(int w, int h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%4i x %4i", w, h);
  return buf;
}

// The width and height of the selected line of `glsize.sizes`; both stay as
// the caller preset them when no line is selected or it holds no "x".
void skorvat2_glsize_wh(PtrWeak<GLViewer2> const& viewer, int& w, int& h) {
  int sel = 0;
  if (!LuaObjGet(sel, glv2Key(viewer->po, "glsize.sel")) || sel < 1)
    return;
  std::string line;
  LuaObjGet(line, glv2Key(viewer->po, "glsize.sizes.#" + std::to_string(sel)));
  // For " 640 x  480" the x is at index 5: the part before it gives 640, the part after it 480, as
  // strtol skips leading blanks and stops at the first non-digit.
  std::string::size_type x = line.find('x');
  if (x == std::string::npos)
    return;
  w = int(std::strtol(line.substr(0, x).c_str(), nullptr, 10));
  h = int(std::strtol(line.c_str() + x + 1, nullptr, 10));
}

void read_wh(gToolBoxDefault const& tb, int& w, int& h) {
  // A key that holds no number leaves -1, which fails the callers' test for positive sizes.
  w = h = -1;
  LuaObjGet(w, glsize_key(tb, "w"));
  LuaObjGet(h, glsize_key(tb, "h"));
}

}  // namespace

void gToolBoxDefault::on_glsize() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_glsize()\n");
  if (glsize_dialog) {
    glsize_dialog->make_foreground();
    return;
  }
  // Zero means no line is selected. It is set before the GL test, so the key exists even without a
  // GL window.
  if (glsize_key(*this, "sel").is_nil())
    set_number(glsize_key(*this, "sel"), 0);
  wGlWindow* g = gl();
  if (g && g->widget) {
    // On a later opening the keys can still carry the connections made below. Unblocked, setting
    // sel to 1 would then copy the old first line over the size just written, because the lines
    // are refreshed last.
    Ptr<int> quiet_wh = sl_glsize_wh_changed.block();
    Ptr<int> quiet_sel = sl_glsize_sel_changed.block();
    int w = g->widget->w(), h = g->widget->h();
    set_number(glsize_key(*this, "w"), w);
    set_number(glsize_key(*this, "h"), h);
    set_number(glsize_key(*this, "sel"), 1);
    if (!glsize_key(*this, "sizes").has_iter())
      glsize_key(*this, "sizes") = Ptr<LuaType>(new LuaTable);
    const std::string lines[5] = {size_line(w, h), " 640 x  384", " 640 x  480", " 800 x  600",
                                  "1024 x  768"};
    for (int i = 0; i < 5; ++i)
      key("glsize.sizes.#" + std::to_string(i + 1)) = Ptr<LuaType>(new LuaString(lines[i]));
  }
  glsize_key(*this, "sel").force_changed_signal()->connect(sl_glsize_sel_changed);
  glsize_key(*this, "w").force_changed_signal()->connect(sl_glsize_wh_changed);
  glsize_key(*this, "h").force_changed_signal()->connect(sl_glsize_wh_changed);
  tbDesign d(*viewer, "graphic/skorvat2/glsize.fl", "win_pos_glsize", glsize_dialog);
  PtrWeak<wEditText> ew, eh;
  PtrWeak<wButton> apply;
  PtrWeak<wBrowser> sizes;
  if (d.design) {
    ew = d.design->EditText("e_size_w");
    eh = d.design->EditText("e_size_h");
    apply = d.design->Button("b_apply");
    sizes = d.design->Browser("br_sizes");
  }
  if (!d.complete({tbw(ew), tbw(eh), tbw(apply), tbw(sizes)}))
    return;
  ew->type(FL_INT_INPUT);
  eh->type(FL_INT_INPUT);
  apply->sig_pressed.connect(sl_glsize_apply);
  apply->set_activeobj(glsize_key(*this, "apply_active"));
  ew->set_obj(LuaObjRef(glsize_key(*this, "w")), true);
  eh->set_obj(LuaObjRef(glsize_key(*this, "h")), true);
  sizes->set_obj(LuaObjRef(glsize_key(*this, "sizes")), 0);
  sizes->set_selobj(LuaObjRef(glsize_key(*this, "sel")));
  // The fields start with the present size, so there is nothing to apply until one of them
  // changes.
  LuaObj(glsize_key(*this, "apply_active")) = Ptr<LuaType>(new LuaBool(false));
  macro_register(apply->sig_pressed, (macro_level() + "b_apply").c_str());
  d.window->show();
}

void gToolBoxDefault::on_glsize_sel_changed() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_glsize_sel_changed()\n");
  // With no usable line both stay -1, so the fields show -1 and Apply goes inactive.
  int w = -1, h = -1;
  skorvat2_glsize_wh(viewer, w, h);
  // Going from 640 x 480 to 800 x 600, the handler would otherwise also run on the half-changed
  // 800 x 480. It is called once below, when both numbers are in place.
  Ptr<int> quiet = sl_glsize_wh_changed.block();
  set_number(glsize_key(*this, "w"), w);
  set_number(glsize_key(*this, "h"), h);
  on_glsize_wh_changed();
}

void gToolBoxDefault::on_glsize_wh_changed() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_glsize_wh_changed()\n");
  int w, h;
  read_wh(*this, w, h);
  LuaObj(glsize_key(*this, "apply_active")) = Ptr<LuaType>(new LuaBool(w > 0 && h > 0));
}

// A replayed macro presses Apply whatever its activity: sizes that are not
// positive do nothing.
void gToolBoxDefault::on_glsize_apply() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_glsize_apply()\n");
  int w, h;
  read_wh(*this, w, h);
  if (w > 0 && h > 0 && viewer)
    viewer->resize_gl(w, h);
  LuaObj(glsize_key(*this, "apply_active")) = Ptr<LuaType>(new LuaBool(false));
}
