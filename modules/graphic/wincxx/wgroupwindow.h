// A window that edits a Lua array of records: one factory-made group per
// element and a field for the number of elements.
#pragma once

#include "wincxx/wedittext.h"
#include "wincxx/wwindow.h"

#include <vector>

// One group of widgets inside a wGroupWindow, editing element igrp+1.
class wGroupBase {
public:
  wGroupBase(wWindow* window, LuaObjRef const& elem, int index)
      : window(window), elemobj(elem), igrp(index) {}
  virtual void init0() {}
  virtual void hide() = 0;
  virtual void show() = 0;
  virtual void set_activeobj(LuaObjRef const& r) = 0;
  virtual ~wGroupBase() {}

  wWindow* window;
  LuaObjRef elemobj;
  int igrp;
};

class wGroupWindow : public wWindow {
public:
  using Factory = wGroupBase* (*)(wWindow*, LuaObjRef const&, int);

  wGroupWindow(Factory factory, LuaObjRef const& groups, int width, const char* label,
               const char* count_label);

  void on_ngrp();
  void update_groups();
  void set_activeobj(LuaObjRef const& r);

  Factory group_factory;
  LuaObjRef groupsobj;
  int grp_width;
  int max_ngrp;
  int ngrp;
  bool keep_array;
  Slot<wGroupWindow> sl_ngrp;
  wEditText ngrp_input;
  // Not owned: the window never deletes its groups.
  std::vector<wGroupBase*> groups;

private:
  void set_count_text(int n);
  void cut_after(int n);
};
