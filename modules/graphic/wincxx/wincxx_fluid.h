// Dialogs read from design files: the reader's settings, the dialog object
// that hands out windows and widgets by name, and the keeper that makes the
// widgets live exactly as long as their window.
#pragma once

#include "wincxx/wbase.h"
#include "wincxx/wbrowser.h"
#include "wincxx/wbutton.h"
#include "wincxx/wcheckbrowser.h"
#include "wincxx/wchoice.h"
#include "wincxx/wedittext.h"
#include "wincxx/wradio.h"
#include "wincxx/wscroll.h"
#include "wincxx/wtabs.h"
#include "wincxx/wtextdisplay.h"
#include "wincxx/wtexteditor.h"
#include "wincxx/wvaluator.h"
#include "wincxx/wwindow.h"

#include <FL/Fl_Box.H>
#include <list>
#include <string>

namespace wfluid {
class Fl_Type;
}

// Settings of one reading. No step of the reader consults the flags; they
// are kept for callers that set them.
class wFluidRead {
public:
  wFluidRead(bool type, bool when);
  void skip_all_type(bool on);
  void skip_all_when(bool on);
  bool skip_type(wfluid::Fl_Type*) const { return false; }
  bool skip_when(wfluid::Fl_Type*) const { return false; }

  bool type_flags[16];
  bool when_flags[16];
};

// Lives in a window's wgui_fluid slot and owns the toolbox widgets and radio
// holders that dialogs handed over, so that they go with the window.
class wFluidDestroyer : public wWindowGUI {
public:
  ~wFluidDestroyer() override;

  std::list<Ptr<wRadio>> radios;
  std::list<Ptr<Fl_Widget>> widgets;
};

// One dialog as read from a design file. Lookups return uncounted handles;
// releasing the object hands the widgets over to their windows' keepers and
// closes nothing.
class wFluid {
public:
  explicit wFluid(const char* path);
  ~wFluid();
  wFluid(wFluid const&) = delete;
  wFluid& operator=(wFluid const&) = delete;

  PtrGuarded<wWindow> window(const char* name = nullptr);
  PtrWeak<wButton> Button(const char* name);
  PtrWeak<wButtonCheck> ButtonCheck(const char* name);
  PtrWeak<wRadioButton> RadioButton(const char* name);
  PtrWeak<wRadioRound> RadioRound(const char* name);
  PtrWeak<wSlider> Slider(const char* name);
  PtrWeak<wDial> Dial(const char* name);
  PtrWeak<wCounter> Counter(const char* name);
  PtrWeak<wValueInput> ValueInput(const char* name);
  PtrWeak<wEditText> EditText(const char* name);
  PtrWeak<wTextEditor> TextEditor(const char* name);
  PtrWeak<wTextDisplay> TextDisplay(const char* name);
  PtrWeak<wBrowser> Browser(const char* name);
  PtrWeak<wCheckBrowser> CheckBrowser(const char* name);
  PtrWeak<wChoice> Choice(const char* name);
  PtrWeak<wTabs> Tabs(const char* name);
  PtrWeak<wScroll> Scroll(const char* name);
  PtrWeak<Fl_Box> Box(const char* name);

  PtrWeak<wRadio> Radio(const LuaObj& value);
  PtrWeak<wRadio> Radio(int& value, Signal* changed);
  PtrWeak<wRadio> Radio();
  void radios_pop(PtrWeak<wRadio> holder);
  void radios_delete();

  static PtrWeak<wFluidDestroyer> getFluidDestroyer(Fl_Widget* w);
  static Fl_Widget* fluid_destroyer_add_unique(Fl_Widget* w);

  // A copy of the path given to the reader; empty for standard input.
  std::string path;
  wfluid::Fl_Type* first;
  wfluid::Fl_Type* last;
  std::list<PtrWeak<wRadio>> radios;

private:
  template <class T>
  PtrWeak<T> lookup(const char* name);
  PtrWeak<wRadio> keep(wRadio* r);
  void hand_over_radio(Fl_Widget* w);
};

// Reads the design file at `path` (null: standard input) and builds its
// windows and widgets; an empty pointer when the file cannot be opened.
// An empty `settings` stands for settings with every flag set.
Ptr<wFluid> wFluidCreate(const char* path, Ptr<wFluidRead> settings = Ptr<wFluidRead>());
