// Input while a dialog waits. A wait runs the toolkit's loop, so anything a
// window behind the dialog does with a key or a click would run inside that
// wait, and a second dialog or a closed window there leaves the first one
// unable to return. Such input is dropped, never queued: what it would have
// done is no longer wanted once the dialog has been answered.
#include "wincxx/wmodalwait.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <vector>

namespace {

std::vector<Fl_Window*> waiting;
Fl_Event_Dispatch outer_dispatch = nullptr;
bool installed = false;

bool is_input(int event) {
  switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOVE:
    case FL_ENTER:
    case FL_MOUSEWHEEL:
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_CLOSE:
    case FL_PASTE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
      return true;
    default:
      return false;
  }
}

bool inside(Fl_Widget* wd, Fl_Window* top) { return wd && (wd == top || top->contains(wd)); }

// The toolkit offers a key first to the focus widget and then to the widget
// under the pointer, wherever they are: both are kept inside the waiting
// window, so that a key typed into the dialog cannot act on the window the
// pointer rests on.
void keep_keys_inside(int event, Fl_Window* top) {
  if (event != FL_KEYBOARD && event != FL_KEYUP && event != FL_SHORTCUT)
    return;
  if (Fl::belowmouse() && !inside(Fl::belowmouse(), top))
    Fl::belowmouse(nullptr);
  if (!inside(Fl::focus(), top))
    Fl::focus(top);
}

// A dropped event counts as used: later handlers (the global shortcuts
// served on key release) must not act on it either.
int dispatch_during_wait(int event, Fl_Window* w) {
  if (!wWaitAllows(event, w))
    return 1;
  if (Fl_Window* top = wWaitTop())
    if (w == top)
      keep_keys_inside(event, top);
  return outer_dispatch ? outer_dispatch(event, w) : Fl::handle_(event, w);
}

}  // namespace

// The rule is served from the toolkit's dispatch, installed at the first
// wait of the widget layer or at the first toolkit box (wInstallWaitRule).
void wInstallWaitRule() {
  if (!installed) {
    outer_dispatch = Fl::event_dispatch();
    Fl::event_dispatch(dispatch_during_wait);
    installed = true;
  }
}

void wWaitBegin(Fl_Window* w) {
  wInstallWaitRule();
  waiting.push_back(w);
}

void wWaitEnd(Fl_Window* w) {
  auto it = std::find(waiting.rbegin(), waiting.rend(), w);
  if (it != waiting.rend())
    waiting.erase(std::next(it).base());
}

// The toolkit's own boxes (message, choice, colour) wait in a loop of
// their own as the modal window: that window is the one that waits then.
Fl_Window* wWaitTop() { return waiting.empty() ? Fl::modal() : waiting.back(); }

bool wWaitAllows(int event, Fl_Window* w) {
  Fl_Window* top = wWaitTop();
  if (!top || !is_input(event))
    return true;
  if (w == top || (Fl::modal() && w == Fl::modal()) || Fl::grab())
    return true;
  // A window inside the dialog (a subwindow) gets its events through the
  // dialog's toplevel.
  return w && top->contains(w);
}
