/*
 * Offers a widget event to the handles in list order and merges their replies.
 */
#include "wincxx/whandle.h"

void wHandleList::do_handle(Fl_Widget* w, int event) {
  handled = false;
  for (auto& h : handles) {
    if (!h)
      continue;
    // Without this, a handle ignoring the event would repeat its previous answer.
    h->handled = false;
    h->handle(w, event);
    handled = handled || h->handled;
  }
}

void wAddHandle(Ptr<wHandleList>& list, Ptr<wHandle> const& h) {
  if (!h)
    return;
  if (!list)
    list = new wHandleList;
  for (auto& e : list->handles) {
    if (!e || (wHandle*)e == (wHandle*)h) {
      e = h;
      return;
    }
  }
  // Appended here, h runs after the handles already listed.
  list->handles.push_back(h);
}
