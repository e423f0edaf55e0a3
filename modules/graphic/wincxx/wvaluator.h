// Number widgets bound to Lua numbers: slider, dial, counter, value input.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Counter.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>

// The binding every valuator shares. `clamps` tells whether a user change
// is kept inside the range before it is written (all but the dial).
template <class FL>
class wValuator : public FL, public wActivate {
public:
  // A derived class passes the callback that casts to its own wValuator base; the constructor
  // registers this object as the callback's data.
  wValuator(int x, int y, int w, int h, const char* label, bool clamps, Fl_Callback* cb);

  // Loads the object's number into the widget, then follows its change signal.
  void set_obj(LuaObjRef const& ref);
  void on_changed();
  // Entry point for user changes: writes the value to the bound object, or emits sigp when there
  // is none.
  void update_obj();
  // Sets the value as if the user had entered it, including clamping and the write.
  void on_value(double v);
  void activate() override { FL::activate(); }
  void deactivate() override { FL::deactivate(); }

  // Null until set_obj(); this decides whether update_obj() writes or only signals.
  Ptr<LuaObjRef> w_status;
  Signal sig_changed;
  // Points at sig_changed until set_obj() replaces it; may be null afterwards.
  Signal* sigp;
  Slot<wValuator> sl_changed;
  Slot1<wValuator, double> sl_value;
  wWidgetBuf wbuf;

protected:
  // Returns 1 when the value had to be moved to a bound, 0 when it was inside; the bounds
  // themselves count as inside.
  int clamp_value();
  void apply_range(double min, double max, bool force);

private:
  bool clamps;
};

// Valuators with a range that a user change is kept inside.
template <class FL>
class wRangedValuator : public wValuator<FL> {
public:
  using wValuator<FL>::wValuator;
  // Moves only the widget's value; the bound object is not written.
  int force_range() { return this->clamp_value(); }
};

class wSlider : public wRangedValuator<Fl_Slider> {
public:
  wSlider(int x, int y, int w, int h, const char* label = nullptr);
  wSlider(LuaObjRef const& ref, int x, int y, int w, int h, const char* label = nullptr);
  void set_defaults();
  void set_range(double min, double max, bool force) { apply_range(min, max, force); }
  void range(double min, double max, bool force) { apply_range(min, max, force); }
  // Chosen for int arguments; also sets the step to 1.
  void range(int min, int max, bool force);
  // Makes the current value the lower bound: at 3 in a range of 0 to 10, the range becomes 3 to
  // 10.
  void on_set_range_lhs() { minimum(value()); }
  void on_set_range_rhs() { maximum(value()); }

  Slot<wSlider> sl_set_range_lhs;
  Slot<wSlider> sl_set_range_rhs;
};

class wDial : public wValuator<Fl_Dial> {
public:
  wDial(int x, int y, int w, int h, const char* label = nullptr);
  wDial(LuaObjRef const& ref, int x, int y, int w, int h, const char* label = nullptr);
  void set_defaults();
};

class wCounter : public wRangedValuator<Fl_Counter> {
public:
  wCounter(int x, int y, int w, int h, const char* label = nullptr);
  wCounter(LuaObjRef const& ref, int x, int y, int w, int h, const char* label = nullptr);
  void set_defaults();
  // There is no force argument here: a value outside the new range is always moved and written.
  void set_range(double min, double max) { apply_range(min, max, true); }
  void range(double min, double max) { apply_range(min, max, true); }
  void range(int min, int max);
};

class wValueInput : public wRangedValuator<Fl_Value_Input> {
public:
  wValueInput(int x, int y, int w, int h, const char* label = nullptr);
  wValueInput(LuaObjRef const& ref, int x, int y, int w, int h, const char* label = nullptr);
  void set_defaults();
  void set_range(double min, double max) { apply_range(min, max, true); }
  void range(double min, double max) { apply_range(min, max, true); }
  void range(int min, int max);
};
