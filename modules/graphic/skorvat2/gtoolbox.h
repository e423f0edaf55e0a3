// The contract between a viewer and the toolboxes it hosts: widgets beside
// the GL window, menu entries, and hooks that run at fixed moments of the
// viewer's life. The viewer drives a toolbox only through these virtuals.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wmenu.h"
#include "wincxx/wshutsync.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

class GLViewer2;
// Viewers are deleted where their class is complete (the viewer's source),
// so that a toolbox's pointer may name an incomplete viewer.
template <>
void PtrDelete<GLViewer2>(GLViewer2* v);

class gToolBox : public wActivate {
public:
  gToolBox();

  // The defaults that belong to widgets or menus assert that the toolbox
  // really has none: a subclass answering true to create_wid()/create_mnu()
  // must override them.
  void activate() override;
  void deactivate() override;
  ~gToolBox() override;
  virtual bool create_wid() const { return false; }
  virtual bool create_mnu() const { return false; }
  virtual void g_wid_create(int x, int y);
  virtual void g_wid_connect(Signal&) {}
  virtual void g_mnu_create(wMenu& menu);
  virtual void g_connect_shut_sigs(wShutSync&, Fl_Widget&) {}
  virtual int w() const;
  virtual int h() const;
  virtual void called_in_init() {}
  virtual void called_in_show() {}
  virtual void add(Fl_Group& parent);
  virtual void move(int x, int y);
  virtual void called_in_init_for_mnu() {}
  virtual void called_in_show_for_mnu() {}
  virtual void show() { visible = true; }
  virtual void hide() { visible = false; }
  virtual void refresh() {}
  virtual void sync(LuaObjRef const& components, PtrWeak<GLViewer2> const& master);

  // Attaches the toolbox to its viewer without keeping the viewer alive.
  void init(GLViewer2* v);

  bool visible;
  PtrWeak<GLViewer2> viewer;
};
