/*
 * Couples FLTK number widgets to a Lua number in both directions. A user change enters through a
 * static toolkit callback, which casts its data pointer to the wValuator base and calls
 * update_obj(); that clamps where asked and writes a new LuaNumber through w_status. A change on
 * the Lua side arrives over the signal that set_obj() connects to sl_changed, and on_changed()
 * reads the number back into the widget. Until set_obj() has bound an object, a user change only
 * emits sig_changed.
 */
#include "wincxx/wvaluator.h"

template <class FL>
wValuator<FL>::wValuator(int x, int y, int w, int h, const char* label, bool clamps_,
                         Fl_Callback* cb)
    : FL(x, y, w, h, label),
      sigp(&sig_changed),
      sl_changed(this, &wValuator::on_changed),
      sl_value(this, &wValuator::on_value),
      wbuf(this),
      clamps(clamps_) {
  // The data pointer must be a wValuator<FL>*, the very type valuator_callback() casts the void*
  // back to.
  FL::callback(cb, this);
}

template <class FL>
void wValuator<FL>::set_obj(LuaObjRef const& ref) {
  w_status = new LuaObjRef(ref);
  double v;
  if (LuaObjGet(v, *ref))
    FL::value(v);
  // From here sigp is the object's own signal instead of sig_changed, and it can be null, hence
  // the test.
  sigp = (*ref).force_changed_signal();
  if (sigp)
    sigp->connect(sl_changed);
  macro_register(ref, nullptr);
}

template <class FL>
void wValuator<FL>::on_changed() {
  double v;
  // An object that does not read as a number leaves the widget as it is. Setting value() does not
  // run the FLTK callback, so reading back starts no new write.
  if (w_status && LuaObjGet(v, **w_status))
    FL::value(v);
}

template <class FL>
void wValuator<FL>::update_obj() {
  if (!w_status) {
    // Without a bound object the value is announced but neither clamped nor stored.
    if (sigp)
      (*sigp)();
    return;
  }
  // Clamping comes before the write: with a range of 0 to 1, an entry of 1.5 reaches Lua as 1.
  if (clamps)
    clamp_value();
  **w_status = Ptr<LuaType>(new LuaNumber(FL::value()));
}

template <class FL>
void wValuator<FL>::on_value(double v) {
  FL::value(v);
  update_obj();
  // Reads the object back, so the widget ends up showing what is stored.
  on_changed();
}

template <class FL>
int wValuator<FL>::clamp_value() {
  double v = FL::value();
  if (v < FL::minimum()) {
    FL::value(FL::minimum());
    return 1;
  }
  if (v > FL::maximum()) {
    FL::value(FL::maximum());
    return 1;
  }
  return 0;
}

template <class FL>
void wValuator<FL>::apply_range(double min, double max, bool force) {
  FL::minimum(min);
  FL::maximum(max);
  // Without force only the bounds move, and the value may lie outside them until a later change.
  if (!force)
    return;
  // A value of 0.5 under a new range of 2 to 10 becomes 2 and is written at once; a value inside
  // the range causes no write.
  if (min > FL::value()) {
    FL::value(min);
    update_obj();
  } else if (FL::value() > max) {
    FL::value(max);
    update_obj();
  }
}

// The member bodies live in this file, so each toolkit base in use needs its instantiation here to
// link.
template class wValuator<Fl_Slider>;
template class wValuator<Fl_Dial>;
template class wValuator<Fl_Counter>;
template class wValuator<Fl_Value_Input>;

// Toolkit callbacks; a call without its widget is a program error.
template <class W>
static void valuator_callback(void* data, const char* name) {
  if (!data) {
    ErrorMsg("wincxx", name, true);
    return;
  }
  static_cast<W*>(data)->update_obj();
}

static void wSlider_callback(Fl_Widget*, void* d) { valuator_callback<wValuator<Fl_Slider>>(d, "wSlider_callback()"); }
static void wDial_callback(Fl_Widget*, void* d) { valuator_callback<wValuator<Fl_Dial>>(d, "wDial_callback()"); }
static void wCounter_callback(Fl_Widget*, void* d) {
  valuator_callback<wValuator<Fl_Counter>>(d, "wCounter_callback()");
}
static void wValueInput_callback(Fl_Widget*, void* d) {
  valuator_callback<wValuator<Fl_Value_Input>>(d, "wValueInput_callback()");
}

wSlider::wSlider(int x, int y, int w, int h, const char* label)
    : wRangedValuator(x, y, w, h, label, true, wSlider_callback),
      sl_set_range_lhs(this, &wSlider::on_set_range_lhs),
      sl_set_range_rhs(this, &wSlider::on_set_range_rhs) {
  set_defaults();
}

wSlider::wSlider(LuaObjRef const& ref, int x, int y, int w, int h, const char* label)
    : wSlider(x, y, w, h, label) {
  set_obj(ref);
}

void wSlider::set_defaults() {
  type(FL_HOR_SLIDER);
  when(FL_WHEN_CHANGED);
  Fl_Slider::range(0, 1);
}

// Integer bounds also select whole steps; the double overload leaves the step alone.
void wSlider::range(int min, int max, bool force) {
  apply_range(min, max, force);
  step(1);
}

wDial::wDial(int x, int y, int w, int h, const char* label)
    : wValuator(x, y, w, h, label, false, wDial_callback) {
  set_defaults();
}

wDial::wDial(LuaObjRef const& ref, int x, int y, int w, int h, const char* label)
    : wDial(x, y, w, h, label) {
  set_obj(ref);
}

void wDial::set_defaults() {
  type(FL_NORMAL_DIAL);
  when(FL_WHEN_CHANGED);
}

wCounter::wCounter(int x, int y, int w, int h, const char* label)
    : wRangedValuator(x, y, w, h, label, true, wCounter_callback) {
  set_defaults();
}

wCounter::wCounter(LuaObjRef const& ref, int x, int y, int w, int h, const char* label)
    : wCounter(x, y, w, h, label) {
  set_obj(ref);
}

void wCounter::set_defaults() {
  type(FL_SIMPLE_COUNTER);
  when(FL_WHEN_CHANGED);
  // Qualified on purpose: a plain range(0, 1) would pick this class's int overload, which goes
  // through apply_range() and sets the step to 1.
  Fl_Counter::range(0, 1);
  step(0.1);
}

void wCounter::range(int min, int max) {
  apply_range(min, max, true);
  step(1);
}

wValueInput::wValueInput(int x, int y, int w, int h, const char* label)
    : wRangedValuator(x, y, w, h, label, true, wValueInput_callback) {
  set_defaults();
}

wValueInput::wValueInput(LuaObjRef const& ref, int x, int y, int w, int h, const char* label)
    : wValueInput(x, y, w, h, label) {
  set_obj(ref);
}

void wValueInput::set_defaults() {
  type(FL_HORIZONTAL);
  when(FL_WHEN_CHANGED);
  Fl_Value_Input::range(0, 1);
  step(0.1);
}

void wValueInput::range(int min, int max) {
  apply_range(min, max, true);
  step(1);
}
