// The axis settings dialog: opening it from its design file, binding the
// widgets to the selected axis table with their activity conditions, the
// colour button, the tic-mode flags and the window of user tic rows.
#include "skorvat2/glplot_axis_dialog.h"

#include "skorvat2/glplot_design.h"
#include "skorvat2/wcolorchooser.h"
#include "wincxx/wincxx_fluid.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include <memory>
#include <vector>

namespace {

// Runs the axis settings dialog on a plot table. DialogGlAxis builds the window from its design,
// checks that the widgets exist and hands over to glplotBindSelector, which makes the first
// selection. Each selection goes through SelGlAxisGUI::on_axis_sel to set_obj, which moves the
// widgets, their activity conditions and the change signals to the chosen axis table. Edits go
// into that table, and its change signals come back as redraws, a repainted colour button or new
// mode flags. The user tic rows live in a second window that is shut along with the dialog.
const char* const axis_design = "graphic/skorvat2/axis.fl";

const glplotSelectorKeys selector_keys = {"axis_sel", "axis", "axis_gui"};

// Fl::delete_widget puts the deletion off until the event loop runs again, so a window can ask for
// it from within its own shut signal.
void delete_later(wWindow* w) {
  if (w)
    Fl::delete_widget(w);
}

// The rows of an Axis Tics window, owned by the window; the window goes once
// it is shut.
class TicsRowsGUI : public wWindowGUI {
public:
  explicit TicsRowsGUI(wWindow* w) : win(w) { w->sig_shut.connect(sl_shut); }
  void on_shut() { delete_later(win); }
  // A plain pointer, because the window owns this holder through wgui_user; an owning pointer back
  // would form a cycle.
  wWindow* win;
  // The window code is given raw row pointers, so the rows are allocated one by one: growing the
  // vector moves the owners and not the rows.
  std::vector<std::unique_ptr<wGlAxisTicsUserGroup> > rows;
  Slot<TicsRowsGUI> sl_shut{this, &TicsRowsGUI::on_shut};
};

}  // namespace

// ---------------------------------------------------------------- rows

wGlAxisTicsUserGroup::wGlAxisTicsUserGroup(wWindow* win, LuaObjRef const& elem, int index)
    : wGroupBase(win, elem, index),
      e_value(45, 50 + 25 * index, 100, 25, "value"),
      e_label(190, 50 + 25 * index, 100, 25, "label"),
      bc_hide(300, 50 + 25 * index, 65, 25, "hide") {
  e_value.set_obj(glplotSub(elem, "value"), true);
  e_label.set_obj(glplotSub(elem, "label"), true);
  bc_hide.set_obj(glplotSub(elem, "hide"));
  // The row is built with no group open, so its widgets join the window only through these calls.
  win->add(static_cast<Fl_Input&>(e_value));
  win->add(static_cast<Fl_Input&>(e_label));
  win->add(static_cast<Fl_Check_Button&>(bc_hide));
  e_value.type(FL_FLOAT_INPUT);
  LuaObj e = *elem;
  // An element without a value starts as 0 with the label "N". One that already has a value is
  // left alone, even if its label is nil.
  if (LuaObj(e, "value").is_nil()) {
    LuaObj(e, "value") = Ptr<LuaType>(new LuaNumber(0));
    LuaObj(e, "label") = Ptr<LuaType>(new LuaString("N"));
  }
}

void wGlAxisTicsUserGroup::hide() {
  e_value.hide();
  e_label.hide();
  bc_hide.hide();
}

void wGlAxisTicsUserGroup::show() {
  e_value.show();
  e_label.show();
  bc_hide.show();
}

void wGlAxisTicsUserGroup::set_activeobj(LuaObjRef const& cond) {
  LuaObj c = *cond;
  e_value.set_activeobj(c);
  e_label.set_activeobj(c);
  bc_hide.set_activeobj(c);
}

wGroupBase* wGlAxisTicsUserGroup_ctor(wWindow* win, LuaObjRef const& elem, int index) {
  // The first row installs the holder and later rows find it by the cast.
  TicsRowsGUI* holder = dynamic_cast<TicsRowsGUI*>(win->wgui_user.get());
  if (!holder) {
    holder = new TicsRowsGUI(win);
    win->wgui_user = Ptr<wWindowGUI>(holder);
  }
  // With a group still open, FLTK would put the new widgets into that group as they are
  // constructed.
  Fl_Group::current(nullptr);
  holder->rows.emplace_back(new wGlAxisTicsUserGroup(win, elem, index));
  // The holder keeps ownership; the caller must not delete the row.
  return holder->rows.back().get();
}

// ---------------------------------------------------------------- the dialog

DialogGlAxisGUI::DialogGlAxisGUI()
    : sl_redraw(this, &DialogGlAxisGUI::on_redraw),
      sl_set_colors(this, &DialogGlAxisGUI::set_colors),
      sl_tics_mode(this, &DialogGlAxisGUI::on_tics_mode),
      sl_bn_color(this, &DialogGlAxisGUI::on_bn_color),
      sl_bn_tics_by_user(this, &DialogGlAxisGUI::on_bn_tics_by_user),
      sl_shut(this, &DialogGlAxisGUI::on_shut) {}

// The window owns this object through wgui_user, so deleting it on the spot would destroy the
// object whose slot is still running.
void DialogGlAxisGUI::on_shut() { delete_later(dialog_win.get()); }

// Runs again for each selection. The slots leave the previous axis first, otherwise changes to
// that table would still reach this dialog.
void DialogGlAxisGUI::set_obj(LuaObjRef const& axis) {
  sl_redraw.disconnect();
  sl_set_colors.disconnect();
  sl_tics_mode.disconnect();
  obj = new LuaObjRef(axis);
  LuaObjRef const& a = *obj;
  glplotConnectChange(a, "color", sl_set_colors);
  glplotConnectChange(a, "color", sl_redraw);
  glplotConnectChange(a, "tics_mode", sl_tics_mode);

  bc_log10->set_obj(glplotSub(a, "log10"));
  radio_tics_mode->set_obj(glplotSub(a, "tics_mode"));
  e_tics_n->set_obj(glplotSub(a, "tics_n"), true);
  e_tics_dt->set_obj(glplotSub(a, "tics_dt"), true);
  e_range_min->set_obj(glplotSub(a, "range_min"), true);
  e_range_max->set_obj(glplotSub(a, "range_max"), true);
  vi_thickness->set_obj(glplotSub(a, "thickness"));
  bc_axis_arrow->set_obj(glplotSub(a, "arrows_show"));
  bc_axis_name->set_obj(glplotSub(a, "name_show"));
  bc_axis_tics->set_obj(glplotSub(a, "tics_show"));
  bc_tic_lines->set_obj(glplotSub(a, "ticlines_show"));
  bc_tic_lines_dotted->set_obj(glplotSub(a, "ticlines_dotted"));
  bc_range_all->set_obj(glplotSub(a, "range_all"));

  for (const char* k : {"log10", "tics_mode", "tics_n", "tics_dt", "range_min", "range_max", "thickness",
                        "arrows_show", "name_show", "tics_show", "ticlines_show", "ticlines_dotted",
                        "range_all"})
    glplotConnectChange(a, k, sl_redraw);

  // Conditions from the previous axis table must go before new ones are set. A widget that gets a
  // condition below has to be in this list too.
  wActivate* cleared[] = {bc_log10.get(), rb_tics_by_n.get(), rb_tics_by_dt.get(), rb_tics_by_user.get(),
                          e_tics_n.get(), e_tics_dt.get(),    e_range_min.get(),   e_range_max.get(),
                          vi_thickness.get(), bc_tic_lines.get(), bc_tic_lines_dotted.get()};
  for (wActivate* w : cleared)
    w->clear_activeobj();
  LuaObj t = *a;
  for (wActivate* w : {static_cast<wActivate*>(rb_tics_by_n.get()), static_cast<wActivate*>(rb_tics_by_dt.get()),
                       static_cast<wActivate*>(rb_tics_by_user.get()), static_cast<wActivate*>(e_tics_n.get()),
                       static_cast<wActivate*>(e_tics_dt.get()), static_cast<wActivate*>(bc_tic_lines.get()),
                       static_cast<wActivate*>(bc_tic_lines_dotted.get())})
    w->set_activeobj(LuaObj(t, "tics_show"));
  // The count field depends on tics_show and on its own mode flag, and the step field likewise
  // with flag 1.
  e_tics_n->set_activeobj(LuaObj(LuaObj(t, "gui"), "is_tics_mode_0"));
  e_tics_dt->set_activeobj(LuaObj(LuaObj(t, "gui"), "is_tics_mode_1"));
  // The range ends are tied to the negated flag: they can be edited while range_all is off.
  e_range_min->set_activeobj_not(LuaObj(t, "range_all"));
  e_range_max->set_activeobj_not(LuaObj(t, "range_all"));
  bc_log10->set_activeobj(LuaObj(t, "have_log10_range"));
  bc_log10->set_activeobj(LuaObj(t, "have_log10"));
  bc_tic_lines_dotted->set_activeobj(LuaObj(t, "ticlines_show"));

  // These slots are not disconnected above, so without the test a second selection would connect
  // them again and one press would run the handler twice.
  if (!b_color->sig_pressed.find(sl_bn_color))
    b_color->sig_pressed.connect(sl_bn_color);
  if (!b_tics_by_user->sig_pressed.find(sl_bn_tics_by_user))
    b_tics_by_user->sig_pressed.connect(sl_bn_tics_by_user);
  // The signals report later changes only, so the flags and the button colour are brought up to
  // date for the new axis here.
  on_tics_mode();
  set_colors();
}

void DialogGlAxisGUI::on_redraw() { sig_redraw(); }

void DialogGlAxisGUI::set_colors() {
  if (obj)
    wColorButtonPaint(b_color.get(), glplotSub(*obj, "color"));
}

// Spreads the number tics_mode over three booleans in the axis's gui table, because an activity
// condition refers to a table entry and cannot compare numbers. Mode 1 gives false, true, false. A
// value that is no number or lies outside 0..2 leaves the flags as they were.
void DialogGlAxisGUI::on_tics_mode() {
  if (!obj)
    return;
  int mode = -1;
  {
    LuaObj t = **obj;
    LuaObj m(t, "tics_mode");
    if (m.type() != "number" || !LuaObjGet(mode, m))
      return;
  }
  if (mode < 0 || mode > 2)
    return;
  for (int i = 0; i < 3; ++i) {
    static const char* const flags[] = {"is_tics_mode_0", "is_tics_mode_1", "is_tics_mode_2"};
    LuaObj t = **obj;
    LuaObj(LuaObj(t, "gui"), flags[i]) = Ptr<LuaType>(new LuaBool(i == mode));
  }
}

void DialogGlAxisGUI::on_bn_color() {
  if (!obj)
    return;
  wColorChooser("Axis", glplotSub(*obj, "color"));
  set_colors();
}

void DialogGlAxisGUI::on_bn_tics_by_user() {
  // While the window exists, another press just raises it instead of building a second one.
  if (tics_user_win) {
    tics_user_win->make_foreground();
    return;
  }
  if (!obj)
    return;
  LuaObjRef const& a = *obj;
  // With no group open the new window is a top-level one and not a child of another window.
  Fl_Group::current(nullptr);
  wGroupWindow* w = new wGroupWindow(wGlAxisTicsUserGroup_ctor, glplotSub(a, "tics_user"), 365, "Axis Tics", "ntics");
  // A tics_user list without elements creates no row and so no holder, yet the window still needs
  // one to be deleted once it is shut.
  if (!dynamic_cast<TicsRowsGUI*>(w->wgui_user.get()))
    w->wgui_user = Ptr<wWindowGUI>(new TicsRowsGUI(w));
  // The rows can be edited in mode 2 only, the mode in which the axis draws user tics.
  w->set_activeobj(glplotSub(a, "gui", "is_tics_mode_2"));
  tics_user_win = w;
  // Closing the dialog shuts the rows window as well.
  if (dialog_win)
    dialog_win->sig_close.connect(w->sl_do_shut);
  {
    LuaObj t = *a;
    w->set_sizeobj(LuaObj(LuaObj(t, "gui"), "tics_user_win_pos"));
  }
  w->show();
  glplotConnectChange(a, "tics_user", sl_redraw);
}

// ---------------------------------------------------------------- selection

SelGlAxisGUI::SelGlAxisGUI(LuaObjRef const& o)
    : plot(o), sl_axis_sel(this, &SelGlAxisGUI::on_axis_sel), sl_more(this, &SelGlAxisGUI::on_more) {
  // Only the signals are connected here; obj stays null until on_axis_sel finds an axis table,
  // which is why the handlers test it.
  glplotConnectChange(plot, "axis_sel", sl_axis_sel);
  LuaObj t = *plot;
  LuaObj(LuaObj(t, "axis_gui"), "more").force_changed_signal()->connect(sl_more);
}

// A selection that is no number or names no axis table binds nothing new.
void SelGlAxisGUI::on_axis_sel() {
  LuaObjRef entry;
  if (glplotSelected(plot, selector_keys, entry))
    set_obj(entry);
}

// The window is 280 wide with gui.more set and 150 without.
void SelGlAxisGUI::on_more() { glplotFitMore(dialog_win.get(), plot, selector_keys, 280, 150); }

PtrGuarded<wWindow> DialogGlAxis(LuaObjRef const& obj, SigSlotBase0& redraw) {
  Ptr<wFluid> design = glplotReadDesign(axis_design);
  if (!design) {
    glplotRefuseDesign(axis_design, nullptr);
    return PtrGuarded<wWindow>();
  }
  Ptr<SelGlAxisGUI> gui(new SelGlAxisGUI(obj));
  SelGlAxisGUI& g = *gui;
  g.radio_tics_mode = design->Radio();
  g.rb_tics_by_n = design->RadioRound("rb_tics_by_n");
  g.rb_tics_by_dt = design->RadioRound("rb_tics_by_dt");
  g.rb_tics_by_user = design->RadioRound("rb_tics_by_user");
  g.e_tics_n = design->EditText("e_tics_n");
  g.e_tics_dt = design->EditText("e_tics_dt");
  g.e_range_min = design->EditText("e_range_min");
  g.e_range_max = design->EditText("e_range_max");
  g.vi_thickness = design->ValueInput("vi_thickness");
  g.bc_log10 = design->ButtonCheck("bc_log10");
  g.bc_axis_name = design->ButtonCheck("bc_axis_name");
  g.bc_axis_arrow = design->ButtonCheck("bc_axis_arrow");
  g.bc_axis_tics = design->ButtonCheck("bc_axis_tics");
  g.bc_tic_lines = design->ButtonCheck("bc_tic_lines");
  g.bc_tic_lines_dotted = design->ButtonCheck("bc_tic_lines_dotted");
  g.bc_range_all = design->ButtonCheck("bc_range_all");
  g.b_color = design->Button("b_color");
  g.b_tics_by_user = design->Button("b_tics_by_user");
  PtrWeak<wChoice> ch_axis = design->Choice("ch_axis");
  PtrWeak<wButtonCheck> bc_more = design->ButtonCheck("bc_more");
  wWindow* win = design->window().get();
  // set_obj dereferences these widgets without testing them, so a design that lacks one must be
  // turned away before the dialog is bound.
  bool complete = win && ch_axis && bc_more && g.rb_tics_by_n && g.rb_tics_by_dt && g.rb_tics_by_user &&
                  g.e_tics_n && g.e_tics_dt && g.e_range_min && g.e_range_max && g.vi_thickness &&
                  g.bc_log10 && g.bc_axis_name && g.bc_axis_arrow && g.bc_axis_tics && g.bc_tic_lines &&
                  g.bc_tic_lines_dotted && g.bc_range_all && g.b_color && g.b_tics_by_user;
  if (!complete) {
    // The design is let go before the window, the order glplotBindSelector keeps as well.
    design = Ptr<wFluid>();
    glplotRefuseDesign(axis_design, win);
    return PtrGuarded<wWindow>();
  }
  // The button values are the tics_mode numbers: 0 by count, 1 by step, 2 user rows. They must
  // agree with the flags in on_tics_mode and with the modes DrawGlAxis::on_gl_draw tests.
  g.rb_tics_by_n->radio_init(*g.radio_tics_mode, 0);
  g.rb_tics_by_dt->radio_init(*g.radio_tics_mode, 1);
  g.rb_tics_by_user->radio_init(*g.radio_tics_mode, 2);
  // This calls on_axis_sel at once, so the widget pointers must be filled in by now.
  return glplotBindSelector(gui, &SelGlAxisGUI::on_axis_sel, design, win, *ch_axis, *bc_more, obj, selector_keys,
                            redraw);
}
