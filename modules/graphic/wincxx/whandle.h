// Event handles: behaviour attached to a widget without deriving from it.
#pragma once

#include "wincxx/wbase.h"

#include <FL/Fl_Widget.H>
#include <list>

class wHandle {
public:
  wHandle() : handled(false) {}
  virtual void handle(Fl_Widget* w, int event) = 0;
  virtual ~wHandle() {}
  bool handled;  // set by handle() when it used the event
};

class wHandleList {
public:
  // Every handle sees every event; the list reports whether any used it.
  void do_handle(Fl_Widget* w, int event);

  std::list<Ptr<wHandle>> handles;
  bool handled = false;
};

// Adds h to a widget's list (made on first use); a handle is listed once,
// and emptied entries are reused.
void wAddHandle(Ptr<wHandleList>& list, Ptr<wHandle> const& h);

template <class T>
Ptr<T> wGetHandle(Ptr<wHandleList> const& list) {
  if (!list)
    return Ptr<T>();
  for (auto const& h : list->handles)
    if (h && ptr_dynamic_cast<T>(h))
      return PtrCast<T>(h);
  return Ptr<T>();
}
