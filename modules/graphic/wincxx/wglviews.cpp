// The views of a split GL widget: the grid, growing and shrinking the chain
// of views behind the head, synchronisation, selection and the legend split.
#include <string>

#include "wincxx/wglreadval.h"
#include "wincxx/wglwindow.h"

namespace {

// A handle taken out of use leaves the list too, so it no longer sees events.
void drop_handle(Ptr<wHandleList>& list, Ptr<wMouseHandleClip>& h) {
  // Entries are matched by pointer, so h has to keep its value until the search is done and is
  // cleared only afterwards.
  if (list && h)
    list->handles.remove_if([&h](Ptr<wHandle> const& e) { return e.p == h.p; });
  h = Ptr<wMouseHandleClip>();
}

// A fresh multi-select and clip handle for view v.
void attach_select(wGlWindow* v) {
  v->multi_select = Ptr<wGlMultiSelect>();
  // The old clip handle has to leave the list before the new one joins, or both would receive
  // events.
  drop_handle(v->handles, v->clip_handle);
  v->multi_select = Ptr<wGlMultiSelect>(new wGlMultiSelect(v));
  v->clip_handle = Ptr<wMouseHandleClip>(new wMouseHandleClip(v));
  wAddHandle(v->handles, v->clip_handle);
}

}  // namespace

// All views share one widget, and its owner is the head. Without such a widget or owner, the view
// counts as its own head.
wGlWindow* wGlWindow::head() const {
  HGlWindow* h = dynamic_cast<HGlWindow*>(widget);
  return h && h->owner ? h->owner : const_cast<wGlWindow*>(this);
}

void wGlWindow::v_rect(int nr, int nc) {
  int n = nr * nc;
  wincxx_assert_text(n > 0, "nrow*ncol>0");
  // The old count is taken before nrow and ncol change; it decides between shrinking and growing
  // and numbers the new views. An equal count takes the growing path, which adds no view but
  // renews the select handles.
  int o = nrow * ncol;
  if (HGlWindow* h = dynamic_cast<HGlWindow*>(widget))
    h->delete_dl();
  if (n < o) {
    nrow = nr;
    ncol = nc;
    for (wGlWindow* v = this; v;) {
      wGlWindow* after = v->next;
      if (after && after->view_index > n) {
        // The view is unlinked before it is deleted, and v stays put to test its new successor.
        // Going from 2 by 2 to 1 by 2 removes views 3 and 4 this way.
        v->next = after->next;
        after->next = nullptr;
        delete after;
        continue;
      }
      if (after) {
        after->nrow = nr;
        after->ncol = nc;
      }
      v = after;
    }
    if (n == 1) {
      multi_select = Ptr<wGlMultiSelect>();
      drop_handle(handles, clip_handle);
    }
    return;
  }
  attach_select(this);
  wGlWindow* last = this;
  for (wGlWindow* v = this; v; v = v->next) {
    v->nrow = nr;
    v->ncol = nc;
    last = v;
  }
  for (int i = 1; i <= n - o; ++i) {
    wGlWindow* v;
    if (settings) {
      Ptr<LuaObjRef> ref;
      {
        LuaObj t = **settings;
        // The key carries the number of the view before the new one: view 2 reads its settings
        // from "v1", view 3 from "v2". An absent table is created.
        LuaObj sub(t, "v" + std::to_string(last->view_index));
        if (sub.is_nil())
          sub = Ptr<LuaType>(new LuaTable);
        ref = Ptr<LuaObjRef>(new LuaObjRef(sub));
      }
      v = new wGlWindow(**ref);
    } else
      v = new wGlWindow();
    // The constructor sets the grid to 1 by 1 and the index to 1, so the real values must follow
    // it.
    v->nrow = nr;
    v->ncol = nc;
    v->view_index = o + i;
    v->widget = widget;
    attach_select(v);
    last->next = v;
    last = v;
  }
}

void wGlWindow::v_set_win() {
  for (wGlWindow* v = next; v; v = v->next) v->widget = widget;
}

void wGlWindow::v_delete() {
  for (wGlWindow* v = next; v;) {
    // The successor is read before the delete; a view behind the head does not delete the ones
    // after it.
    wGlWindow* after = v->next;
    v->next = nullptr;
    delete v;
    v = after;
  }
  next = nullptr;
}

void wGlWindow::v_sync(wGlWindow const& o) {
  aspxy = o.aspxy;
  aspz = o.aspz;
  sense_factor = o.sense_factor;
  zoom_factor = o.zoom_factor;
  trans_x = o.trans_x;
  trans_y = o.trans_y;
  rot_x = o.rot_x;
  rot_y = o.rot_y;
  rot_z = o.rot_z;
  pers_factor = o.pers_factor;
  projection_mode = o.projection_mode;
  // The scene is replaced only if the copied projection mode calls for the other kind.
  update_scene(projection_mode != 0);
}

void wGlWindow::on_vsync() {
  if (clip_handle)
    clip_handle->click_synced = true;
  // The walk starts at the head, so any view can pass on its settings. Only selected views take
  // them, but click_mode flips in every view that has a multi-select, this one included.
  for (wGlWindow* v = head(); v; v = v->next) {
    if (v != this && v->vselected)
      v->v_sync(*this);
    if (v->multi_select) {
      v->multi_select->click_mode = !v->multi_select->click_mode;
      v->multi_select->reconnect_enter_leave();
      v->multi_select->reconnect_click();
    }
  }
}

void wGlWindow::on_vselected() {
  // on_vsync sets click_synced, and while it is set the selection does not toggle.
  if (clip_handle && clip_handle->click_synced)
    return;
  vselected = !vselected;
  if (!settings)
    return;
  LuaObj t = **settings;
  LuaObj key(t, "vselected");
  Ptr<Signal> sig = key.changed_signal();
  Ptr<int> b;
  // The block lives as long as b, so it still holds during the write on the last line.
  if (sig)
    b = sig->block();
  key = Ptr<LuaType>(new LuaBool(vselected));
}

void wGlWindow::on_legend(double value) {
  gl_legsplit = value;
  if (!settings)
    return;
  // Only this view's own slot is blocked, so the write below does not come back through
  // on_legend_changed.
  Ptr<int> b = sl_legend_changed.block();
  LuaObj(**settings, "gl_legsplit") = Ptr<LuaType>(new LuaNumber(value));
}
