// Toolboxes for the tests: a widget group of a given size, a menu-only one,
// and one that claims widgets without building any.
#pragma once

#include "skorvat2/glviewer2.h"

#include <FL/Fl_Group.H>

// A group of w x h. The group belongs to whatever window holds it.
class StubWidgets : public gToolBox {
public:
  StubWidgets(int w, int h) : bw(w), bh(h) {}
  bool create_wid() const override { return true; }
  void g_wid_create(int x, int y) override {
    group = new Fl_Group(x, y, bw, bh);
    group->end();
  }
  int w() const override { return bw; }
  int h() const override { return bh; }
  void add(Fl_Group& parent) override {
    if (group)
      parent.add(group);
  }
  void move(int x, int y) override {
    if (group)
      group->position(x, y);
  }

  int bw, bh;
  Fl_Group* group = nullptr;
};

// One entry in the viewer's menu.
class StubMenu : public gToolBox {
public:
  bool create_mnu() const override { return true; }
  void g_mnu_create(wMenu& m) override { menu = &m; }
  wMenu* menu = nullptr;
};

// Answers that it has widgets but overrides nothing that belongs to them.
class StubClaimsWidgets : public gToolBox {
public:
  bool create_wid() const override { return true; }
};

// Answers that it has a menu but cannot fill one.
class StubClaimsMenu : public gToolBox {
public:
  bool create_mnu() const override { return true; }
};
