/*
 * Keeps one integer and the marks of its member buttons in step. A picked member runs do_update,
 * which writes its own value through pval, publishes it with update_obj and has on_changed set the
 * marks again; a change of a bound Lua value comes in through sl_changed to on_changed. Group and
 * members point at each other without owning, so each destructor cuts the link held by the other
 * side.
 */
#include "wincxx/wradio.h"

#include <algorithm>

wRadio::wRadio() : val(0), pval(&val), sigp(&sig_changed), sl_changed(this, &wRadio::on_changed) {}

// Nothing is connected to sl_changed here: a direct change of v shows only once on_changed or
// update_buttons runs.
wRadio::wRadio(int& v, Signal* s)
    : val(0), pval(&v), sigp(s ? s : &sig_changed), sl_changed(this, &wRadio::on_changed) {}

wRadio::wRadio(LuaObjRef const& ref) : val(0), pval(&val), sl_changed(this, &wRadio::on_changed) {
  sigp = (*ref).force_changed_signal();
  if (sigp)
    sigp->connect(sl_changed);
  macro_register(ref, nullptr);
  w_status = new LuaObjRef(ref);
  init();
}

wRadio::~wRadio() {
  // Members outliving their group must not reach it any more.
  for (wRadioBase* b : buttons)
    b->rb_radio = nullptr;
}

// A number already in the Lua value wins; anything else is overwritten with the current integer,
// which is 0 for a newly made group. Writing val is enough, because pval points to it whenever a
// Lua value is bound.
void wRadio::init() {
  if (!w_status)
    return;
  int n;
  if (LuaObjGet(n, **w_status))
    val = n;
  else
    **w_status = Ptr<LuaType>(new LuaNumber(*pval));
}

void wRadio::set_obj(LuaObjRef const& ref) {
  // Disconnected first, so that the group no longer follows the value it was bound to before.
  sl_changed.disconnect();
  w_status = new LuaObjRef(ref);
  // A caller's integer is given up here and no longer read or written.
  pval = &val;
  sigp = (*ref).force_changed_signal();
  if (sigp)
    sigp->connect(sl_changed);
  init();
  update_buttons();
  macro_register(ref, nullptr);
}

void wRadio::on_changed() {
  if (w_status) {
    // Starts at 0 so that it is defined even when the Lua value holds no number.
    int n = 0;
    LuaObjGet(n, **w_status);
    *pval = n;
  }
  update_buttons();
}

// Publishes by one way only: a bound Lua value is written, otherwise the signal is emitted.
void wRadio::update_obj() {
  if (w_status)
    **w_status = Ptr<LuaType>(new LuaNumber(*pval));
  else if (sigp)
    (*sigp)();
}

void wRadio::value(int v) {
  if (w_status) {
    **w_status = Ptr<LuaType>(new LuaNumber(v));
    // The integer and the marks are not touched here; they follow when the value's changed signal
    // reaches on_changed.
    return;
  }
  *pval = v;
  // Unlike a pick, setting the value this way does not emit sigp.
  update_buttons();
}

// A value that no member has clears them all: 5 with members 0, 1 and 2 leaves none selected.
void wRadio::update_buttons() {
  for (wRadioBase* b : buttons) {
    if (b->rb_value == *pval)
      b->set();
    else
      b->clear();
  }
}

bool wRadio::unique_val(int v) const {
  for (wRadioBase* b : buttons)
    if (b->rb_value == v)
      return false;
  return true;
}

wRadioBase::wRadioBase(Fl_Widget* w)
    : rb_widget(w), rb_radio(nullptr), rb_value(-1), sl_do_update(this, &wRadioBase::do_update) {}

wRadioBase::~wRadioBase() {
  // Null when the member never joined or when the group was destroyed first.
  if (rb_radio) {
    auto& l = rb_radio->buttons;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
}

void wRadioBase::rbase_init(wRadio& r, const char* label, int v) {
  if (rb_radio) {
    ErrorMsg("wincxx", "radio button already initialized (wRadioBase) ", true);
    auto& l = rb_radio->buttons;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
  rb_radio = &r;
  rb_value = v;
  // Must run before the member is added, or it would find itself. A duplicate is only reported: it
  // still joins, and both members are then marked together.
  if (!r.unique_val(v))
    ErrorMsg("wincxx", true, "no unique value %i of radio '%s' (wRadioBase)", v,
             label ? label : "");
  r.buttons.push_back(this);
  // Calls the virtual set, so this has to run from the body of the final class's constructor or
  // later, not from wRadioBase's constructor, where set is still pure.
  if (r.value() == v)
    set();
}

void wRadioBase::do_update() {
  if (!rb_radio) {
    ErrorMsg("wincxx", "radio button initialization required, use rbase_init() (wRadioBase)", true);
    return;
  }
  *rb_radio->pval = rb_value;
  rb_radio->update_obj();
  // Needed besides update_obj, which without a Lua value only emits the signal and leaves the old
  // member marked.
  rb_radio->on_changed();
}

// Members show the pressed look on a push even when already selected; the
// release then restores it and calls back only when the value changed.
static int radio_handle(Fl_Button* b, int event, int (*base)(Fl_Button*, int)) {
  if (event != FL_PUSH)
    return base(b, event);
  b->type(FL_RADIO_BUTTON);
  // Handling the push may run code that deletes the button; the tracker tells whether it may still
  // be touched.
  Fl_Widget_Tracker alive(b);
  int r = base(b, event);
  if (!alive.deleted())
    b->type(FL_NORMAL_BUTTON);
  return r;
}

wRadioButton::wRadioButton(int x, int y, int w, int h, const char* label)
    : wButton(x, y, w, h, label), wRadioBase(static_cast<Fl_Button*>(this)) {
  sig_pressed.connect(sl_do_update);
  type(FL_NORMAL_BUTTON);
}

wRadioButton::wRadioButton(wRadio& r, int x, int y, int w, int h, const char* label, int v)
    : wButton(x, y, w, h, label), wRadioBase(static_cast<Fl_Button*>(this)) {
  rbase_init(r, label, v);
  sig_pressed.connect(sl_do_update);
  type(FL_NORMAL_BUTTON);
}

int wRadioButton::handle(int event) {
  // The qualified call avoids the virtual handle, which would lead straight back here.
  return radio_handle(this, event, [](Fl_Button* b, int e) {
    return static_cast<wRadioButton*>(b)->wButton::handle(e);
  });
}

wRadioButton& wRadioButton::set_defaults() {
  type(FL_NORMAL_BUTTON);
  return *this;
}

wRadioRound::wRadioRound(int x, int y, int w, int h, const char* label)
    : wButtonBase(this),
      Fl_Round_Button(x, y, w, h, label),
      wRadioBase(static_cast<Fl_Round_Button*>(this)),
      wbuf(static_cast<Fl_Round_Button*>(this)) {
  finish();
}

wRadioRound::wRadioRound(wRadio& r, int x, int y, int w, int h, const char* label, int v)
    : wButtonBase(this),
      Fl_Round_Button(x, y, w, h, label),
      wRadioBase(static_cast<Fl_Round_Button*>(this)),
      wbuf(static_cast<Fl_Round_Button*>(this)) {
  rbase_init(r, label, v);
  finish();
}

void wRadioRound::finish() {
  // The data passes through a void pointer, so it is converted to wButtonBase first: with several
  // bases, that part's address can differ from the widget's.
  callback(wButton_callback, static_cast<wButtonBase*>(this));
  type(FL_NORMAL_BUTTON);
  sig_pressed.connect(sl_do_update);
}

int wRadioRound::handle(int event) {
  return radio_handle(this, event, [](Fl_Button* b, int e) {
    auto* r = static_cast<wRadioRound*>(b);
    return r->handle_with(b, [&] { return r->Fl_Round_Button::handle(e); }, e);
  });
}

wRadioRound& wRadioRound::set_defaults() {
  type(FL_NORMAL_BUTTON);
  return *this;
}
