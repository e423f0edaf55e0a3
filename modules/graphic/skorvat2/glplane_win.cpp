// The plane dialog from its design file. A widget the file lacks is left
// out with a note on standard error; the dialog works with the rest.
#include "skorvat2/glplane_win.h"
#include "skorvat2/viewobj_keys.h"

#include "stdsys/file.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wincxx_fluid.h"

#include <FL/Fl_Input.H>

#include <cstdio>
#include <string>

// The extern declaration in the header gives this constant external linkage. Without that header a
// const pointer at namespace scope would be local to this file.
const char* const wPlaneDialog_design = "graphic/skorvat2/plane.fl";

namespace {

void note_missing(const char* what) {
  std::fprintf(stderr, "wPlaneDialog: %s missing in %s\n", what, wPlaneDialog_design);
}

// Passes a missing widget on as a null pointer after noting it, so each caller has to test the
// result before using it.
template <class T>
T* found(PtrWeak<T> const& w, const char* name) {
  if (!w)
    note_missing(name);
  return w.get();
}

// Replaces the whole `Pn` value instead of writing three elements, so no mixture of old and new
// components is ever stored.
void write_normal(LuaObjRef const& data, double x, double y, double z) {
  LuaObj t = *data;
  wGlVector3 n(x, y, z);
  LuaObj(t, "Pn") = Ptr<LuaType>(new LuaGlVector3(n));
}

Ptr<wFluid> read_design() {
  const char* path = fileResFile(wPlaneDialog_design);
  // An unresolved path yields a null pointer just as a failed load does, so one test below covers
  // both cases.
  Ptr<wFluid> f = path ? wFluidCreate(std::string(path).c_str()) : Ptr<wFluid>();
  if (!f)
    note_missing("the design file");
  return f;
}

void bind_checks(wFluid& f, LuaObjRef const& gui) {
  for (const char* k : {"view", "hide", "cut", "more"}) {
    // The widget name is derived from the key: "view" gives the check button "b_view", bound to
    // gui.view.
    std::string name = std::string("b_") + k;
    if (wButtonCheck* b = found(f.ButtonCheck(name.c_str()), name.c_str()))
      b->set_obj(key_ref(gui, k));
  }
}

// Written on Enter only, as the text typed (a numeric string).
void bind_inputs(wFluid& f, LuaObjRef const& data) {
  struct {
    const char* name;
    const char* key;
    int element;
  } inputs[] = {{"e_Px", "P", 1},   {"e_Py", "P", 2},   {"e_Pz", "P", 3}, {"e_Pnx", "Pn", 1},
                {"e_Pny", "Pn", 2}, {"e_Pnz", "Pn", 3}, {"e_sn", "sn", 0}};
  for (auto const& in : inputs) {
    wEditText* e = found(f.EditText(in.name), in.name);
    if (!e)
      continue;
    // Element 0 stands for the key itself. "e_Pny" is bound to element 2 of data.Pn, while "e_sn"
    // is bound to data.sn directly.
    e->set_obj(in.element ? element_ref(data, in.key, in.element) : key_ref(data, in.key), true);
    e->type(FL_FLOAT_INPUT);
  }
}

void bind_radio(wFluid& f, LuaObjRef const& gui) {
  LuaObj g = *gui;
  // The group is looked up by the `radio` object of the gui table. When there is none, the buttons
  // are still checked for presence but join no group.
  PtrWeak<wRadio> radio = f.Radio(LuaObj(g, "radio"));
  struct {
    const char* name;
    int index;
    bool needs_view;
  } members[] = {{"r_scale", 0, false}, {"r_edit_n", 2, false}, {"r_rotnav_n", 3, true},
                 {"r_move_P", 1, true}};
  for (auto const& m : members) {
    wRadioRound* r = found(f.RadioRound(m.name), m.name);
    // The index is given explicitly because the order of the list differs from it: r_move_P stands
    // last but has index 1.
    if (r && radio)
      r->radio_init(*radio, m.index);
  }
  // These two depend on the `view` switch. They are fetched without found(), since the loop above
  // has already noted a missing one.
  for (const char* name : {"r_move_P", "r_rotnav_n"})
    if (wRadioRound* r = f.RadioRound(name).get())
      r->set_activeobj(LuaObj(g, "view"));
}

}  // namespace

wPlaneDialog::wPlaneDialog(LuaObj const& plane)
    : data(LuaObj(plane, "data")),
      gui(LuaObj(plane, "gui")),
      window(nullptr),
      sl_window_guard(this, &wPlaneDialog::on_window_deleted),
      sl_more(this, &wPlaneDialog::on_more),
      sl_100(this, &wPlaneDialog::on_100),
      sl_010(this, &wPlaneDialog::on_010),
      sl_001(this, &wPlaneDialog::on_001) {
  Ptr<wFluid> f = read_design();
  if (f) {
    window = found(PtrWeak<wWindow>(f->window().get()), "the window");
    // The dialog keeps a plain pointer to the window. This connection clears it when the window is
    // deleted, and on_more() relies on that null.
    if (window)
      window->sig_delete.connect(sl_window_guard);
    bind_checks(*f, gui);
    bind_inputs(*f, data);
    bind_radio(*f, gui);
    b_resetP = f->Button("b_resetP");
    b_invert = f->Button("b_invert");
    // Called for the note alone; the weak pointers are already stored and may be empty.
    found(b_resetP, "b_resetP");
    found(b_invert, "b_invert");
    // The two arrays run in parallel, so their order must agree: "b_010" goes with sl_010, which
    // writes the normal (0, 1, 0).
    Slot<wPlaneDialog>* axes[] = {&sl_100, &sl_010, &sl_001};
    const char* names[] = {"b_100", "b_010", "b_001"};
    for (int i = 0; i < 3; ++i)
      if (wButton* b = found(f->Button(names[i]), names[i]))
        b->sig_pressed.connect(*axes[i]);
  }
  LuaObj g = *gui;
  LuaObj(g, "more").force_changed_signal()->connect(sl_more);
  // Gives the window its starting width from the stored switch, without waiting for a change. With
  // no window the call returns at once.
  on_more();
}

// A value that is not a boolean gives the narrow form.
void wPlaneDialog::on_more() {
  if (!window)
    return;
  bool more = false;
  LuaObj g = *gui;
  // The result of the read is not tested; `more` starts as false so that a failed read selects the
  // width 150.
  LuaObjGet(more, LuaObj(g, "more"));
  window->resize(window->x(), window->y(), more ? 385 : 150, window->h());
}

void wPlaneDialog::on_100() { write_normal(data, 1, 0, 0); }
void wPlaneDialog::on_010() { write_normal(data, 0, 1, 0); }
void wPlaneDialog::on_001() { write_normal(data, 0, 0, 1); }
