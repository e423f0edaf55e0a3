// The standard toolbox's widget group: built from its design file, joined to
// the radio toolbox's group, placed by rows of 30 pixels.
#include "skorvat2/viewbase_tools_group.h"

#include "stdcxx/error.h"
#include "stdsys/file.h"

const char* const wToolBoxDefault_design = "graphic/skorvat2/tb_default.fl";

wToolBoxDefault::wToolBoxDefault(gToolBoxDefault const&, wRadio* r) : radio(r) {
  const char* path = fileResFile(wToolBoxDefault_design);
  Ptr<wFluid> f = path ? wFluidCreate(path) : Ptr<wFluid>();
  if (!f || !f->window()) {
    ErrorMsg("GLViewer2", false, "missing resource file: %s (wToolBoxDefault)",
             wToolBoxDefault_design);
    return;
  }
  wWindow* design = f->window().get();
  rb_sel = f->RadioButton("rb_sel");
  bt_sync = f->Button("bt_sync");
  rb_rot = f->RadioButton("rb_rot");
  bt_rot = f->Button("bt_rot");
  rb_trans = f->RadioButton("rb_trans");
  rb_zoom = f->RadioButton("rb_zoom");
  rb_zoomR = f->RadioButton("rb_zoomR");
  rb_aspect = f->RadioButton("rb_aspect");
  for (Fl_Widget* w : buttons())
    if (!w) {
      ErrorMsg("GLViewer2", false, "incomplete resource file: %s (wToolBoxDefault)",
               wToolBoxDefault_design);
      // The design goes whole, its window and what it holds.
      f = Ptr<wFluid>();
      delete design;
      return;
    }
  // Released, the reader hands the buttons to the window's keeper. The
  // buttons must live exactly as long as this group, so the group takes the
  // keeper; the window only carried them and goes.
  f = Ptr<wFluid>();
  gui = design->wgui_fluid;
  design->wgui_fluid = Ptr<wWindowGUI>();
  for (Fl_Widget* w : buttons())
    design->remove(w);
  delete design;
  complete = true;
  rb_sel->radio_init(*radio, 1);
  rb_rot->radio_init(*radio, 2);
  rb_trans->radio_init(*radio, 3);
  rb_zoom->radio_init(*radio, 4);
  rb_zoomR->radio_init(*radio, 41);
  rb_aspect->radio_init(*radio, 5);
  rb_sel->clear_visible_focus();
  bt_sync->clear_visible_focus();
  rb_rot->clear_visible_focus();
  bt_rot->clear_visible_focus();
  rb_trans->clear_visible_focus();
  rb_zoom->clear_visible_focus();
  rb_zoomR->clear_visible_focus();
  rb_aspect->clear_visible_focus();
}

wToolBoxDefault::~wToolBoxDefault() {
  rb_aspect = PtrWeak<wRadioButton>();
  rb_zoomR = PtrWeak<wRadioButton>();
  rb_zoom = PtrWeak<wRadioButton>();
  rb_trans = PtrWeak<wRadioButton>();
  bt_rot = PtrWeak<wButton>();
  rb_rot = PtrWeak<wRadioButton>();
  bt_sync = PtrWeak<wButton>();
  rb_sel = PtrWeak<wRadioButton>();
  gui = Ptr<wWindowGUI>();
}

std::vector<Fl_Widget*> wToolBoxDefault::buttons() const {
  return {rb_sel.get(), bt_sync.get(), rb_rot.get(), bt_rot.get(),
          rb_trans.get(), rb_zoom.get(), rb_zoomR.get(), rb_aspect.get()};
}

void wToolBoxDefault::add(Fl_Group& group) {
  if (complete)
    keep.add(group, buttons());
}

void wToolBoxDefault::move(int x, int y, int w) {
  if (!complete)
    return;
  rb_sel->resize(x, y, w / 2, 30);
  bt_sync->resize(x + w / 2, y, w / 2, 30);
  rb_rot->resize(x, y + 30, w - 20, 30);
  bt_rot->resize(x + w - 20, y + 30, 20, 30);
  rb_trans->resize(x, y + 60, w, 30);
  rb_zoom->resize(x, y + 90, w - 20, 30);
  rb_zoomR->resize(x + w - 20, y + 90, 20, 30);
  rb_aspect->resize(x, y + 120, w, 30);
}
