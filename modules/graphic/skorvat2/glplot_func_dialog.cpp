// The function style dialog: opening it from its design file, binding the
// widgets to the selected style table with their activity conditions, and
// its three colour buttons.
#include "skorvat2/glplot_func_dialog.h"

#include "skorvat2/glplot_design.h"
#include "skorvat2/wcolorchooser.h"
#include "wincxx/wincxx_fluid.h"

#include <FL/Fl.H>
#include <FL/Fl_Slider.H>

namespace {

const char* const funcs_design = "graphic/skorvat2/funcs.fl";

// The selection lookup, the window fitting and the final binding all take this one set, so they
// work on the same keys.
const glplotSelectorKeys selector_keys = {"func_sel", "func_styles", "funcs_gui"};

// set_obj runs again for each newly selected style while the buttons stay the same. A second
// connection would run the colour handler twice for one press.
void connect_once(wButton& b, SigSlotBase const& slot) {
  if (!b.sig_pressed.find(slot))
    b.sig_pressed.connect(slot);
}

}  // namespace

// Binds the slots only. The widget pointers are still empty here and are filled by
// DialogGlFunction, so set_obj must not run before that.
DialogGlFunctionGUI::DialogGlFunctionGUI()
    : sl_redraw(this, &DialogGlFunctionGUI::on_redraw),
      sl_point_colors(this, &DialogGlFunctionGUI::set_point_colors),
      sl_line_colors(this, &DialogGlFunctionGUI::set_line_colors),
      sl_fill_colors(this, &DialogGlFunctionGUI::set_fill_colors),
      sl_bn_point_color(this, &DialogGlFunctionGUI::on_bn_point_color),
      sl_bn_line_color(this, &DialogGlFunctionGUI::on_bn_line_color),
      sl_bn_fill_color(this, &DialogGlFunctionGUI::on_bn_fill_color),
      sl_shut(this, &DialogGlFunctionGUI::on_shut) {}

void DialogGlFunctionGUI::on_shut() {
  // FLTK puts this deletion off until the event loop runs again, so the window may be shut from
  // inside one of its own callbacks.
  if (dialog_win)
    Fl::delete_widget(dialog_win.get());
}

// Moves the whole dialog to another style table and may be called repeatedly. It dereferences the
// widget pointers without testing them, relying on the completeness test in DialogGlFunction.
void DialogGlFunctionGUI::set_obj(LuaObjRef const& style) {
  // Without these disconnects, changes in the previously selected style would still repaint the
  // buttons and emit redraws, and binding the same style twice would run each slot twice.
  sl_point_colors.disconnect();
  sl_line_colors.disconnect();
  sl_fill_colors.disconnect();
  sl_redraw.disconnect();
  obj = new LuaObjRef(style);
  LuaObjRef const& s = *obj;
  // Slots run in connection order: a colour change repaints its button
  // before the redraw signal goes out.
  glplotConnectChange(s, "point_color", sl_point_colors);
  glplotConnectChange(s, "point_color", sl_redraw);
  glplotConnectChange(s, "line_color", sl_line_colors);
  glplotConnectChange(s, "line_color", sl_redraw);
  glplotConnectChange(s, "fill_color", sl_fill_colors);
  glplotConnectChange(s, "fill_color", sl_redraw);

  vi_point_thickness->set_obj(glplotSub(s, "point_thickness"));
  vi_line_thickness->set_obj(glplotSub(s, "line_thickness"));
  si_name_x->set_obj(glplotSub(s, "name_x"));
  si_name_y->set_obj(glplotSub(s, "name_y"));
  si_nameline_x->set_obj(glplotSub(s, "nameline_x"));
  bc_point->set_obj(glplotSub(s, "point"));
  bc_line->set_obj(glplotSub(s, "line"));
  bc_fill->set_obj(glplotSub(s, "fill"));
  bc_fill_above->set_obj(glplotSub(s, "fill_above"));
  si_fill_trans_color->set_obj(glplotSub(s, "fill_trans_color"));
  bc_fill_transparent->set_obj(glplotSub(s, "fill_transparent"));
  bc_name_show->set_obj(glplotSub(s, "name_show"));
  bc_nameline->set_obj(glplotSub(s, "nameline"));

  // The thirteen keys bound to widgets just above. The colour keys are absent because they were
  // connected earlier, and listing them again would send two redraws per change. A newly bound
  // widget needs its key here too, or its edits emit no redraw.
  for (const char* k : {"point_thickness", "line_thickness", "name_x", "name_y", "nameline_x", "point", "line",
                        "fill", "fill_above", "fill_trans_color", "fill_transparent", "name_show", "nameline"})
    glplotConnectChange(s, k, sl_redraw);

  // The same twelve widgets that receive conditions below, so that none keeps one from the
  // previous style. The two lists have to be changed together.
  wActivate* cleared[] = {b_point_color.get(),      b_line_color.get(),      vi_point_thickness.get(),
                          vi_line_thickness.get(),  bc_fill_above.get(),     b_fill_color.get(),
                          si_fill_trans_color.get(), bc_fill_transparent.get(), si_name_x.get(),
                          si_name_y.get(),          bc_nameline.get(),       si_nameline_x.get()};
  for (wActivate* w : cleared)
    w->clear_activeobj();
  // Ties a widget to the style key that governs its activity. The check boxes for point, line,
  // fill and name_show have no entry, since they are the switches the others depend on.
  struct condition {
    wActivate* widget;
    const char* key;
  };
  // si_nameline_x is listed twice because it depends on two switches, name_show and nameline.
  for (condition const& c : {condition{b_point_color.get(), "point"}, condition{b_line_color.get(), "line"},
                             condition{vi_point_thickness.get(), "point"},
                             condition{vi_line_thickness.get(), "line"}, condition{bc_fill_above.get(), "fill"},
                             condition{b_fill_color.get(), "fill"}, condition{si_fill_trans_color.get(), "fill"},
                             condition{bc_fill_transparent.get(), "fill"},
                             condition{si_name_x.get(), "name_show"}, condition{si_name_y.get(), "name_show"},
                             condition{bc_nameline.get(), "name_show"},
                             condition{si_nameline_x.get(), "name_show"},
                             condition{si_nameline_x.get(), "nameline"}}) {
    LuaObj t = *s;
    c.widget->set_activeobj(LuaObj(t, c.key));
  }
  connect_once(*b_point_color, sl_bn_point_color);
  connect_once(*b_line_color, sl_bn_line_color);
  connect_once(*b_fill_color, sl_bn_fill_color);
  // The connections above act on later changes only, so the colours the new table already holds
  // are painted here.
  set_point_colors();
  set_line_colors();
  set_fill_colors();
}

// Listeners connect to sig_redraw, which stays the same when the style changes; only sl_redraw is
// moved from table to table.
void DialogGlFunctionGUI::on_redraw() { sig_redraw(); }

// Reached both from the colour key's signal and by direct calls. obj is null until the first
// set_obj, and then nothing is painted.
void DialogGlFunctionGUI::set_point_colors() {
  if (obj)
    wColorButtonPaint(b_point_color.get(), glplotSub(*obj, "point_color"));
}

void DialogGlFunctionGUI::set_line_colors() {
  if (obj)
    wColorButtonPaint(b_line_color.get(), glplotSub(*obj, "line_color"));
}

void DialogGlFunctionGUI::set_fill_colors() {
  if (obj)
    wColorButtonPaint(b_fill_color.get(), glplotSub(*obj, "fill_color"));
}

void DialogGlFunctionGUI::on_bn_point_color() {
  if (!obj)
    return;
  wColorChooser("Point", glplotSub(*obj, "point_color"));
  // Repaints once the chooser returns, without relying on the key's change signal to have done so.
  set_point_colors();
}

void DialogGlFunctionGUI::on_bn_line_color() {
  if (!obj)
    return;
  wColorChooser("Line", glplotSub(*obj, "line_color"));
  set_line_colors();
}

void DialogGlFunctionGUI::on_bn_fill_color() {
  if (!obj)
    return;
  wColorChooser("Fill", glplotSub(*obj, "fill_color"));
  set_fill_colors();
}

// Connects to the plot table without selecting a style, as the widgets are not there yet. set_obj
// disconnects only the slots of the base class, so these two connections outlast every change of
// style.
SelGlFunctionGUI::SelGlFunctionGUI(LuaObjRef const& o)
    : plot(o), sl_func_sel(this, &SelGlFunctionGUI::on_func_sel), sl_more(this, &SelGlFunctionGUI::on_more) {
  glplotConnectChange(plot, "func_sel", sl_func_sel);
  LuaObj t = *plot;
  LuaObj(LuaObj(t, "funcs_gui"), "more").force_changed_signal()->connect(sl_more);
}

// A selection that is no number or names no style table binds nothing new.
void SelGlFunctionGUI::on_func_sel() {
  LuaObjRef entry;
  if (glplotSelected(plot, selector_keys, entry))
    set_obj(entry);
}

void SelGlFunctionGUI::on_more() { glplotFitMore(dialog_win.get(), plot, selector_keys, 260, 130); }

PtrGuarded<wWindow> DialogGlFunction(LuaObjRef const& obj, SigSlotBase0& redraw) {
  Ptr<wFluid> design = glplotReadDesign(funcs_design);
  if (!design) {
    glplotRefuseDesign(funcs_design, nullptr);
    return PtrGuarded<wWindow>();
  }
  Ptr<SelGlFunctionGUI> gui(new SelGlFunctionGUI(obj));
  SelGlFunctionGUI& g = *gui;
  // These members are weak pointers: the dialog object refers to the widgets without keeping them
  // alive.
  g.vi_point_thickness = design->ValueInput("vi_point_thickness");
  g.vi_line_thickness = design->ValueInput("vi_line_thickness");
  g.si_name_x = design->Slider("si_name_x");
  g.si_name_y = design->Slider("si_name_y");
  g.si_nameline_x = design->Slider("si_nameline_x");
  g.bc_point = design->ButtonCheck("bc_point");
  g.bc_line = design->ButtonCheck("bc_line");
  g.bc_fill = design->ButtonCheck("bc_fill");
  g.bc_fill_above = design->ButtonCheck("bc_fill_above");
  g.bc_fill_transparent = design->ButtonCheck("bc_fill_transparent");
  g.si_fill_trans_color = design->Slider("si_fill_trans_color");
  g.bc_name_show = design->ButtonCheck("bc_name_show");
  g.bc_nameline = design->ButtonCheck("bc_nameline");
  g.b_point_color = design->Button("b_point_color");
  g.b_line_color = design->Button("b_line_color");
  g.b_fill_color = design->Button("b_fill_color");
  PtrWeak<wChoice> ch_func = design->Choice("ch_func");
  PtrWeak<wButtonCheck> bc_more = design->ButtonCheck("bc_more");
  wWindow* win = design->window().get();
  // Covers the window, the two selector widgets and all sixteen widget pointers of the dialog
  // object. A widget added to the class belongs in this test, because set_obj uses it unchecked.
  bool complete = win && ch_func && bc_more && g.vi_point_thickness && g.vi_line_thickness && g.si_name_x &&
                  g.si_name_y && g.si_nameline_x && g.bc_point && g.bc_line && g.bc_fill && g.bc_fill_above &&
                  g.bc_fill_transparent && g.si_fill_trans_color && g.bc_name_show && g.bc_nameline &&
                  g.b_point_color && g.b_line_color && g.b_fill_color;
  if (!complete) {
    design = Ptr<wFluid>();
    glplotRefuseDesign(funcs_design, win);
    return PtrGuarded<wWindow>();
  }
  // Has to follow the test above, since si_name_y may be empty before it.
  g.si_name_y->type(FL_VERT_SLIDER);
  // The dialog object is passed as a Ptr because the local one ends with this call. ch_func and
  // bc_more go separately, as the object has no members for them.
  return glplotBindSelector(gui, &SelGlFunctionGUI::on_func_sel, design, win, *ch_func, *bc_more, obj, selector_keys,
                            redraw);
}
