// The base toolbox: no widgets, no menu, every hook a no-op.
#include "skorvat2/gtoolbox.h"
#include "skorvat2/glv2assert.h"

gToolBox::gToolBox() : visible(true) {}

// The viewer is only forgotten: the toolbox never owned it.
gToolBox::~gToolBox() {}

// Made uncounted: assigning a plain pointer to an empty one would own it.
void gToolBox::init(GLViewer2* v) { viewer = PtrWeak<GLViewer2>(v); }

void gToolBox::activate() { glv2_assert(!create_wid() && !create_mnu(), "!create_wid()&&!create_mnu()"); }

void gToolBox::deactivate() { glv2_assert(!create_wid() && !create_mnu(), "!create_wid()&&!create_mnu()"); }

void gToolBox::g_wid_create(int, int) { glv2_assert(!create_wid(), "!create_wid()"); }

void gToolBox::g_mnu_create(wMenu&) { glv2_assert(!create_mnu(), "!create_mnu()"); }

int gToolBox::w() const {
  glv2_assert(!create_wid(), "!create_wid()");
  return 0;
}

int gToolBox::h() const {
  glv2_assert(!create_wid(), "!create_wid()");
  return 0;
}

void gToolBox::add(Fl_Group&) { glv2_assert(!create_wid(), "!create_wid()"); }

void gToolBox::move(int, int) { glv2_assert(!create_wid(), "!create_wid()"); }

void gToolBox::sync(LuaObjRef const&, PtrWeak<GLViewer2> const&) {}
