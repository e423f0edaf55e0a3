// Top-level windows with bound title and geometry, a vetoable close and
// shut signals; the user objects a window owns; the idle hook.
#pragma once

#include "wincxx/wbase.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Double_Window.H>
#include <string>

// An object whose lifetime is tied to a window.
class wWindowGUI {
public:
  virtual ~wWindowGUI();
};

class wWindow : public Fl_Double_Window, public virtual wSignalDelete {
public:
  wWindow(int w, int h, const char* label);
  wWindow(int x, int y, int w, int h, const char* label);
  ~wWindow() override;

  void set_labelobj(LuaObj const& o);
  void on_label();
  void set_sizeobj(LuaObj const& o);
  void write_sizeobj();

  void show() override;
  void end();
  void modal(bool on);
  void make_foreground();
  void do_shut();
  virtual void draw_overlay();

  Ptr<wWindowGUI> wgui_user;
  Ptr<wWindowGUI> wgui_fluid;
  bool shown;
  Ptr<LuaObjRef> w_size;
  Ptr<LuaObjRef> w_label;
  bool ended;
  std::string label_text;
  Slot<wWindow> sl_label;
  Signal1<bool&> sig_close;
  Slot<wWindow> sl_do_shut;
  Signal sig_shut;
  Signal sig_draw_overlay;
  wWidgetBuf wbuf;

private:
  void init(const char* label);
};

// Registers (true) or removes (false) the toolkit idle callback that emits
// the global idle signal; registered at most once at a time.
void wConnectIdle(bool on);
