// The take-back of a start-up macro (see glv2takeback.h).
#include "skorvat2/glv2takeback.h"

#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2viewer.h"
#include "wincxx/wwindow.h"

#include <FL/Fl.H>

#include <algorithm>

namespace {

// The windows of the viewers themselves stay, however they were remade.
bool viewer_window(Fl_Window* w) {
  glv2ViewerRegis* r = view2_module().regis.get();
  if (!r)
    return false;
  for (auto const& e : r->entries)
    if (e->v)
      for (wWindow* own : {e->v->main_window.get(), e->v->tools_window.get(), e->v->menu_window.get(),
                           e->v->gl_frame_window.get()})
        if (own && own == w)
          return true;
  return false;
}

}  // namespace

glv2TakeBack::glv2TakeBack(LuaState const& s) : state(s) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    shown.push_back(w);
}

void glv2TakeBack::shut_new_windows() {
  std::vector<wWindow*> opened;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (std::find(shown.begin(), shown.end(), w) == shown.end() && !viewer_window(w))
      if (wWindow* ww = dynamic_cast<wWindow*>(w))
        opened.push_back(ww);
  for (wWindow* w : opened)
    w->do_shut();
  // A shut dialog goes at the next event round, and its widgets write what
  // they show as they go: before the state is put back, not after.
  if (!opened.empty())
    Fl::wait(0);
}

// Nothing changes when the settings are as they were, so a macro that
// changed nothing costs no refresh.
bool glv2TakeBack::put_state_back() {
  if (state.same())
    return false;
  state.restore();
  return true;
}

void glv2TakeBack::restore(bool refresh) {
  if (done)
    return;
  done = true;
  shut_new_windows();
  journal.undo(refresh);
  if (put_state_back() && refresh)
    if (glv2ViewerRegis* r = view2_module().regis.get())
      r->refresh();
}
