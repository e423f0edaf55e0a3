// A toolbox's part of the viewer's menu, kept only while that menu lives.
// The part's items serve entries merged into the viewer's menu, and its
// check and radio items follow keys of the settings table. The viewer
// deletes its menu when its window is shut while the keys live on, so a
// later write of one would reach freed entries: the part goes with the menu,
// and the next menu the viewer makes gets a new part.
#pragma once

#include "stdcxx/ptr.h"
#include "stdcxx/sig.h"
#include "wincxx/wmenu.h"

#include <utility>

template <class M>
class gToolBoxMenuPart {
public:
  gToolBoxMenuPart() : sl_menu_gone(this, &gToolBoxMenuPart::release) {}
  gToolBoxMenuPart(gToolBoxMenuPart const&) = delete;
  gToolBoxMenuPart& operator=(gToolBoxMenuPart const&) = delete;

  // Lets the present part go before the new one, M(args...), is made: the
  // old items would otherwise still hear the new ones' first writes of
  // their keys. The caller merges the part into `menu`.
  template <class... A>
  M& make(wMenu& menu, A&&... args) {
    release();
    _part = new M(std::forward<A>(args)...);
    sl_menu_gone.disconnect();
    menu.sig_delete.connect(sl_menu_gone);
    return *_part;
  }
  void release() {
    if (_part)
      sig_going();
    _part = Ptr<M>();
  }

  M* operator->() const { return _part.get(); }
  M& operator*() const { return *_part; }
  M* get() const { return _part.get(); }
  operator M*() const { return _part.get(); }

  // Emitted while a part is still there, just before it is let go: whoever
  // keeps the address of one of its items lets go of it here.
  Signal sig_going;

private:
  Ptr<M> _part;
  Slot<gToolBoxMenuPart> sl_menu_gone;
};
