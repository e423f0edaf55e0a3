// The loop: updates that wait while the interactive flag is set, the
// blocking interaction, the exit signal once the last window is gone, and
// the save after each update in save-on-update mode.
#include "skorvat2/glv2loop.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2viewer.h"

#include "wincxx/wkeyboardhandle.h"

#include <FL/Fl.H>

// Runs the toolkit's events, once or for as long as the interactive flag in View2Module stays set
// and a window exists. glv2Interact(int) does the waiting; glv2Update and the parameterless
// glv2Interact add the save in save-on-update mode, and glv2Update also emits the exit signal. The
// continue button and the space key flip the flag through glv2ToggleInteractive, which ends a
// wait.
Signal sig_glv2Update;

// The blocking wait is bounded: a timeout callback that clears the flag is
// no event, and an unbounded wait would only see the change at the next one.
static const double wait_slice = 0.05;

void glv2Interact(int blocking) {
  View2Module& m = view2_module();
  if (blocking) {
    if (!m.interactive) {
      m.interactive = true;
      // The button shows the reverse of the flag: released while waiting, pressed while running
      // on.
      glv2SetInteractive(false);
    }
    sig_glv2Update();
    Fl::wait(wait_slice);
  } else {
    sig_glv2Update();
    Fl::wait(0.0);
  }
  // Without the window test, closing the last window with the flag still set would keep this loop
  // running forever.
  while (m.interactive && Fl::first_window())
    Fl::wait(wait_slice);
  Fl::wait(0.0);
}

void glv2Update() {
  View2Module& m = view2_module();
  glv2Interact(0);
  if (m.state_save_on_update)
    state_save_now();
  // Having no window counts as the end only after one has been seen; otherwise an update before
  // the first viewer opens would emit the exit signal.
  if (!m.first_window_seen) {
    m.first_window_seen = Fl::first_window() != nullptr;
    if (!m.first_window_seen)
      return;
  }
  if (!Fl::first_window())
    sig_exit();
}

void glv2Interact() {
  View2Module& m = view2_module();
  if (glv2RegisExists() && !glv2Regis().no_one_visible()) {
    glv2Interact(1);
    if (m.state_save_on_update)
      state_save_now();
    return;
  }
  glv2Update();
}

void glv2Run() { Fl::run(); }

void View2Module::on_gui_update() { glv2Update(); }
void View2Module::on_exit_request() { program_run = false; }

void glv2SetInteractive(bool pressed) {
  if (!glv2RegisExists())
    return;
  for (auto const& e : glv2Regis().entries) {
    if (!e->v)
      continue;
    for (auto const& t : e->v->toolboxes.entries) {
      auto* it = dynamic_cast<gToolBoxInteract*>(t->tb.get());
      if (!it)
        continue;
      if (it->widget)
        it->widget->button->value(pressed ? 1 : 0);
      break;
    }
  }
}

void glv2ToggleInteractive() {
  View2Module& m = view2_module();
  // The old flag value is also the new button state: when a wait ends, the flag goes from true to
  // false and the button becomes pressed.
  bool old = m.interactive;
  m.interactive = !old;
  glv2SetInteractive(old);
}

bool glv2Interactive() { return view2_module().interactive; }
void glv2WithInteract(bool on) { view2_module().with_interact = on; }
bool glv2WithInteract() { return view2_module().with_interact; }

void glv2ProgramExitListen(bool listen) {
  View2Module& m = view2_module();
  // Disconnecting first means repeated calls with true do not pile up connections.
  sig_exit.disconnect(m.sl_exit_request);
  if (listen)
    sig_exit.connect(m.sl_exit_request);
}

bool glv2ProgramExit() { return !view2_module().program_run; }

// ---------------------------------------------------------------- the interact toolbox

wToolBoxInteract::wToolBoxInteract(gToolBoxInteract& tb) {
  button = new wInteractButton(this, tb.bx, tb.by, tb.bw, tb.bh);
  button->type(FL_TOGGLE_BUTTON);
  button->visible_focus(0);
}

wToolBoxInteract::~wToolBoxInteract() {
  if (!button)
    return;
  // With its owner cleared, the button's destructor returns early instead of deleting this holder
  // a second time. The button's destructor does the same in the other direction.
  button->owner = nullptr;
  delete button;
}

wInteractButton::~wInteractButton() {
  if (!owner)
    return;
  owner->button = nullptr;
  delete owner;
}

void wToolBoxInteract::add(Fl_Group& parent) { parent.add(button); }

gToolBoxInteract::gToolBoxInteract(int w)
    : bx(0), by(0), bw(w), bh(30), sl_conti(this, &gToolBoxInteract::on_conti) {}

gToolBoxInteract::~gToolBoxInteract() {}

void gToolBoxInteract::g_wid_create(int x, int y) {
  if (widget)
    return;
  bx = x;
  by = y;
  widget = new wToolBoxInteract(*this);
}

void gToolBoxInteract::g_wid_connect(Signal& s) { s.connect(widget.slot); }

void gToolBoxInteract::called_in_init() {
  GLViewer2* v = viewer.get();
  if (v && v->w_gl && v->w_gl->handles) {
    for (auto const& h : v->w_gl->handles->handles)
      if (auto* k = dynamic_cast<wKeyboardHandle*>(h.get())) {
        k->shortcut(' ', 0, sl_conti);
        break;
      }
  }
  if (!widget)
    return;
  // A toolbox set up while nothing waits starts pressed, in line with the cleared flag.
  if (!view2_module().interactive)
    widget->button->value(1);
  widget->button->sig_pressed.connect(sl_conti);
  widget->button->take_focus();
}

void gToolBoxInteract::add(Fl_Group& parent) {
  if (widget)
    widget->add(parent);
}

void gToolBoxInteract::move(int x, int y) {
  if (widget)
    widget->button->resize(x, y, bw, bh);
}

void gToolBoxInteract::on_conti() { glv2ToggleInteractive(); }
