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
  // Takes the geometry stored at `o` (kept within the screen) and binds it.
  void set_sizeobj(LuaObj const& o);
  void write_sizeobj();
  // x, y, w, h moved and shrunk into the work area of the screen at (x, y).
  void fit_to_screen(int* v) const;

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
  bool waiting = false;  // inside show(), waiting for the modal window's answer
  void fit_if_beyond_screen();
};

// Writes the geometry of every shown window to its bound size, as a shut
// does: for an end that shuts nothing (a termination request).
void wWriteShownSizes();

// Registers (true) or removes (false) the toolkit idle callback that emits
// the global idle signal; registered at most once at a time.
void wConnectIdle(bool on);
