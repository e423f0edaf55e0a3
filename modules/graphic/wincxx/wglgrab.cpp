// Grab objects and the widget's block of grab lists: requests are only
// flags until the next drawing takes them.
#include "wincxx/wglgrab.h"

#include "wincxx/wglwindow.h"

grab_info::grab_info(LuaObjRef const& e)
    : entry(e), sl_grab(this, &grab_info::on_grab), sl_visible(this, &grab_info::on_visible),
      sl_reset(this, &grab_info::on_reset), grab_requested(false), reset_requested(false),
      visible(false) {
  LuaObj t = *entry;
  // Field 2 is set to false before sl_visible is connected, so this write does not reach
  // on_visible, and the entry starts out agreeing with the visible flag.
  LuaObj(t, 2) = Ptr<LuaType>(new LuaBool(false));
  LuaObj(t, 1).force_changed_signal()->connect(sl_grab);
  LuaObj(t, 2).force_changed_signal()->connect(sl_visible);
  LuaObj(t, 3).force_changed_signal()->connect(sl_reset);
}

void grab_info::on_visible() {
  LuaObj t = *entry;
  LuaObjGet(visible, LuaObj(t, 2));
}

void HGlWindow::set_grabobj(LuaObjRef const& ref) {
  int n = 0;
  {
    LuaObj list = *ref;
    for (LuaIterI it(list); it.valid; ++it.index, it.step()) ++n;
  }
  grab_count = n;
  grabs.resize(size_t(n));
  for (int i = 1; i <= n; ++i) {
    Ptr<LuaObjRef> element;
    {
      LuaObj list = *ref;
      element = Ptr<LuaObjRef>(new LuaObjRef(LuaObj(list, i)));
    }
    // The old grab_info is let go before its successor is built, because the constructor writes to
    // field 2 and a slot still connected there could react.
    grabs[size_t(i - 1)] = Ptr<grab_info>();
    grabs[size_t(i - 1)] = Ptr<grab_info>(new grab_info(*element));
  }
  // The display lists themselves are replaced only by the next update_grab.
  grab_changed = true;
}

void wGlWindow::set_grabobj(LuaObjRef const& ref) { hgl()->set_grabobj(ref); }

void wGlWindow::grab_clear() {
  if (HGlWindow* h = dynamic_cast<HGlWindow*>(widget))
    h->grab_changed = true;
}

// A changed list rebuilds the block and returns early, so pending requests keep their flags until
// a later call with take_requests.
void HGlWindow::update_grab(bool take_requests) {
  current_grab = 0;
  if (grab_changed) {
    grab_changed = false;
    delete_grabs();
    if (grab_count != 0)
      grab_lists = new wGlDisplayList(grab_count);
    return;
  }
  if (!take_requests)
    return;
  // Requests that find no block (lists switched off and on) are dropped.
  for (int i = 1; i <= grab_count; ++i) {
    grab_info& g = *grabs[size_t(i - 1)];
    // The reset comes first, so an entry with both requests is emptied and then chosen as
    // current_grab.
    if (g.reset_requested) {
      g.reset_requested = false;
      if (grab_lists)
        grab_lists->dl_reset(i);
    }
    if (g.grab_requested) {
      g.grab_requested = false;
      if (grab_lists)
        current_grab = i;
    }
  }
}

void HGlWindow::call_grabs() {
  if (!grab_lists)
    return;
  for (int i = 1; i <= grab_count; ++i)
    if (grabs[size_t(i - 1)]->visible)
      grab_lists->dl_call(i);
}

void HGlWindow::delete_grabs() {
  if (!grab_lists)
    return;
  // List names belong to a GL context, which must be current when they are deleted; with no
  // context left, the block forgets them first.
  if (context())
    make_current();
  else
    grab_lists->forget_names();
  delete grab_lists;
  grab_lists = nullptr;
}
