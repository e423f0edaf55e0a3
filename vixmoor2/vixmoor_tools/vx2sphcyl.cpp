// The sphere and cylinder dialogs and the model toolbox's slots that open
// them and carry their check boxes back into the model.
#include "vixmoor_tools/vx2sphcyl.h"

#include <FL/Fl_Group.H>

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2windowkeep.h"
#include "skorvat2/glviewer2.h"
#include "vixmoor_tools/vx2toolbox.h"
#include "vx2model/vx2model.h"
#include "wincxx/wincxxdbg.h"

// Both bound widgets work on keys of the dialog's table: the list on "switches", the check button
// on "on". open_dialog makes "on" a reference to the model's switch before it constructs the
// dialog, so the button acts on that switch.
wSphCylDialog::wSphCylDialog(LuaObjRef const& settings, const char* title)
    : wWindow(200, 200, title),
      all(10, 10, 50, 25, "all"),
      none(70, 10, 50, 25, "none"),
      on(LuaObjRef(glv2Key(settings, "on")), 130, 10, 50, 25, "on"),
      list(LuaObjRef(glv2Key(settings, "switches")), 10, 45, 180, 145) {
  // Closes the window's group, so widgets created later do not become its children.
  end();
  all.sig_pressed.connect(list.sl_value_all);
  none.sig_pressed.connect(list.sl_value_none);
}

wSphCylDialog::~wSphCylDialog() {}

namespace {

// The list's elements are addresses of slots that hold object pointers, hence the cast to a double
// pointer. The result points into the model's objects and copies nothing, so it is good only while
// they exist; callers fetch it anew for each use. A null list gives an empty vector.
std::vector<vx2ShownObject> spheres(vixmoor2& m) {
  std::vector<vx2ShownObject> out;
  for (int i = 0; m.dsphlist && i < m.dsphlist->len(); i++) {
    vx2Sphere* s = *static_cast<vx2Sphere**>((*m.dsphlist)[i]);
    out.push_back({s->name, &s->show});
  }
  return out;
}

// Same contract as spheres(): the order is that of the model's list, and row numbers are derived
// from it.
std::vector<vx2ShownObject> cylinders(vixmoor2& m) {
  std::vector<vx2ShownObject> out;
  for (int i = 0; m.dcyllist && i < m.dcyllist->len(); i++) {
    vx2Cylinder* c = *static_cast<vx2Cylinder**>((*m.dcyllist)[i]);
    out.push_back({c->name, &c->show});
  }
  return out;
}

LuaObjRef settings_of(gToolBoxVixmoor const& tb) {
  Ptr<GLViewer2> v = tb.viewer;
  return v->po;
}

// Opens the dialog of kind k, or raises the open one.
void open_dialog(gToolBoxVixmoor& tb, vx2SphCylKind const& k) {
  // The kind's member pointers select the toolbox's own dialog and slot, so one body serves both
  // variants.
  PtrGuarded<wSphCylDialog>& dialog = tb.*k.dialog;
  if (dialog) {
    dialog->make_foreground();
    return;
  }
  LuaObjRef t = settings_of(tb);
  std::string table = k.table;
  LuaObjRef target(glv2KeyRaw(t, std::string("vixmoor.") + k.switch_key));
  glv2KeyRaw(t, table + ".on") = Ptr<LuaType>(new LuaRef(target));
  // Change signals count every connect: disconnect first, so that however
  // often the dialog opens, one change runs the slot once.
  Slot<gToolBoxVixmoor>& changed = tb.*k.changed;
  // Both keys lead to the same slot: a change of "on" also copies the rows and redraws.
  for (const char* key : {".switches", ".on"}) {
    Ptr<Signal> s = glv2Key(t, table + key).force_changed_signal();
    s->disconnect(changed);
    s->connect(changed);
  }
  wSphCylDialog* d;
  {
    glv2OpenGroupKeep keep;
    // Without a current group the new window cannot be added as a child to a group that happens to
    // be open.
    Fl_Group::current(nullptr);
    d = new wSphCylDialog(LuaObjRef(glv2KeyRaw(t, table)), k.title);
  }
  dialog = d;
  glv2KeepUntilShut(*d);
  glv2BindGeometry(*d, t, k.win_pos);
  Ptr<GLViewer2> v = tb.viewer;
  v->shut_sync.sig_shut_all.connect(d->sl_do_shut);
  d->show();
}

// Copies the rows' check boxes into the objects' show flags and redraws.
void rows_to_model(gToolBoxVixmoor& tb, vx2SphCylKind const& k) {
  wDbgPrintf("vixmoor", "%s", k.debug_line);
  LuaObjRef t = settings_of(tb);
  std::vector<vx2ShownObject> objects = k.objects(*tb.model);
  // Rows and objects are matched by position alone. Object 0 of the spheres reads
  // "sphere.switches.#1.#2": row 1, second field, the check box.
  for (size_t i = 0; i < objects.size(); i++) {
    std::string row = std::string(k.table) + ".switches.#" + std::to_string(i + 1) + ".#2";
    bool b;
    // If no boolean can be read from the row, the object keeps its present show flag.
    if (LuaObjGet(b, glv2Key(t, row)))
      *objects[i].show = b;
  }
  if (wGlWindow* g = tb.gl())
    g->on_invalidate_redraw();
}

}  // namespace

vx2SphCylKind const& vx2SphereKind() {
  // The initialisers are positional and must follow the field order of vx2SphCylKind; several
  // neighbours are strings, so a swap would still compile. The static object is built once, and
  // the returned reference stays valid between calls.
  static const vx2SphCylKind k{"sphere",
                               "switch_sphere",
                               "sphere_win_pos",
                               "Sphere",
                               "gToolBoxVixmoor::on_sphere_changed()\n",
                               &gToolBoxVixmoor::sphere_dialog,
                               &gToolBoxVixmoor::sl_sphere_changed,
                               spheres};
  return k;
}

vx2SphCylKind const& vx2CylinderKind() {
  static const vx2SphCylKind k{"cylinder",
                               "switch_cylinder",
                               "cylinder_win_pos",
                               "Cylinder",
                               "gToolBoxVixmoor::on_cylinder_changed()\n",
                               &gToolBoxVixmoor::cylinder_dialog,
                               &gToolBoxVixmoor::sl_cylinder_changed,
                               cylinders};
  return k;
}

// The block is held in a local until the function returns, so it also covers the final write to
// the switch, which the dialog's "on" refers to.
void vx2RowsFromModel(gToolBoxVixmoor& tb, vx2SphCylKind const& k) {
  // The dialog's own slot must not copy these writes straight back.
  Ptr<int> quiet = (tb.*k.changed).block();
  LuaObjRef t = settings_of(tb);
  std::vector<vx2ShownObject> objects = k.objects(*tb.model);
  std::string rows = std::string(k.table) + ".switches.#";
  for (size_t i = 0; i < objects.size(); i++) {
    std::string row = rows + std::to_string(i + 1);
    glv2Key(t, row + ".#1") = Ptr<LuaType>(new LuaString(objects[i].name));
    glv2Key(t, row + ".#2") = Ptr<LuaType>(new LuaBool(*objects[i].show));
  }
  // With three objects this sets "#4" to nil, which cuts off rows left by a longer list; with
  // none, "#1" becomes nil. Later rows are not touched.
  glv2Key(t, rows + std::to_string(objects.size() + 1)) = Ptr<LuaType>(new LuaNil);
  // The switch is written in both cases: a model without such objects turns it off.
  glv2Key(t, std::string("vixmoor.") + k.switch_key) =
      Ptr<LuaType>(new LuaBool(!objects.empty()));
}

void gToolBoxVixmoor::on_sphere() { open_dialog(*this, vx2SphereKind()); }
void gToolBoxVixmoor::on_cylinder() { open_dialog(*this, vx2CylinderKind()); }
void gToolBoxVixmoor::on_sphere_changed() { rows_to_model(*this, vx2SphereKind()); }
void gToolBoxVixmoor::on_cylinder_changed() { rows_to_model(*this, vx2CylinderKind()); }
