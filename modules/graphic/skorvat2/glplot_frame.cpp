// The three-axis frame: the rows it writes for each count of box directions,
// the axes it creates on them, and their placement along the box edges.
#include "skorvat2/glplot_frame.h"

#include "stdcxx/error.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wincxxdbg.h"

#include <FL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Starting values for one axis row. write_rows copies them only into a row whose name is nil, so a
// row that already has a name keeps its own angles and sign.
struct row_defaults {
  const char* name;
  double tics_angle_deg, name_angle_deg, ticline_sign;
};

// Indexed by the direction count, then the axis.
const row_defaults defaults[4][3] = {
    {},
    {{"x", 270, 315, 1}},
    {{"x", 270, 315, 1}, {"y", 180, 135, -1}},
    {{"x", 270, 360, 1}, {"y", 270, 90, -1}, {"z", 180, 90, 1}},
};

double coordinate(wGlVector3 const& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

void put(LuaObj const& row, const char* key, Ptr<LuaType> const& v) { LuaObj(row, key) = v; }

}  // namespace

DrawFrame2::DrawFrame2(LuaObjRef const& s)
    : settings(s),
      dim(-1),
      valid(false),
      invalid_reported(false),
      readobj_slot(this, &DrawFrame2::readobj),
      gl_draw_slot(this, &DrawFrame2::on_draw_gl_object) {
  // Connecting alone reads nothing, so the first read is a direct call. It blocks readobj_slot,
  // which the initializer list has built by then.
  readobj();
  connectobj();
}

// Leaves valid, the axes and the settings as they are; dim stays -1 until the next readobj counts
// the extents again.
void DrawFrame2::init0() {
  dim = -1;
  Bmin.set0();
  Bmax.set0();
}

void DrawFrame2::connectobj() {
  LuaObj t = *settings;
  for (const char* key : {"Bmin", "Bmax", "hide_tics", "hide_labels"})
    LuaObj(t, key).force_changed_signal()->connect(readobj_slot);
}

// Counts named rows from the first without a gap: names in rows 1 and 3 give 1, and a name in row
// 2 alone gives 0.
int DrawFrame2::named_rows() {
  bool named[3];
  for (int i = 0; i < 3; ++i) {
    LuaObj t = *settings;
    named[i] = !LuaObj(LuaObj(LuaObj(t, "axis"), i + 1), "name").is_nil();
  }
  if (named[0] && named[1] && named[2])
    return 3;
  if (named[0] && named[1])
    return 2;
  if (named[0])
    return 1;
  return 0;
}

// Rows below a cleared `axis` come into existence through the writes, as
// every key path write of the script layer creates its missing tables.
void DrawFrame2::write_rows(bool hide_tics, bool hide_labels) {
  // These six keys are overwritten on every read, so a value set by hand in one of them lasts only
  // until the next readobj.
  for (int i = 0; i < dim; ++i) {
    LuaObj t = *settings;
    LuaObj list(t, "axis");
    LuaObj row(list, i + 1);
    put(row, "range_all", Ptr<LuaType>(new LuaBool(false)));
    put(row, "range_min", Ptr<LuaType>(new LuaNumber(coordinate(Bmin, i))));
    put(row, "range_max", Ptr<LuaType>(new LuaNumber(coordinate(Bmax, i))));
    put(row, "name_show", Ptr<LuaType>(new LuaBool(!hide_labels)));
    put(row, "tics_show", Ptr<LuaType>(new LuaBool(!hide_tics)));
    put(row, "thickness", Ptr<LuaType>(new LuaNumber(1.0)));
  }
  for (int i = 0; i < dim; ++i) {
    LuaObj t = *settings;
    LuaObj list(t, "axis");
    LuaObj row(list, i + 1);
    if (!LuaObj(row, "name").is_nil())
      continue;
    // The defaults depend on the count as well as the axis. When a box grows from two directions
    // to three, readobj clears the list, and y then gets 270 and 90 in place of 180 and 135.
    row_defaults const& d = defaults[dim][i];
    put(row, "name", Ptr<LuaType>(new LuaString(d.name)));
    put(row, "tics_angle_deg", Ptr<LuaType>(new LuaNumber(d.tics_angle_deg)));
    put(row, "name_angle_deg", Ptr<LuaType>(new LuaNumber(d.name_angle_deg)));
    put(row, "ticline_sign", Ptr<LuaType>(new LuaNumber(d.ticline_sign)));
  }
}

void DrawFrame2::readobj() {
  // Held to the end of the call, so that a signal raised by the writes below does not run readobj
  // again through this slot.
  Ptr<int> b = readobj_slot.block();
  bool hide_tics = false, hide_labels = false;
  {
    LuaObj t = *settings;
    valid = LuaObjGet(Bmin, LuaObj(t, "Bmin"));
    valid = valid && LuaObjGet(Bmax, LuaObj(t, "Bmax"));
    valid = valid && std::isfinite(Bmin.x) && std::isfinite(Bmin.y) && std::isfinite(Bmin.z) &&
            std::isfinite(Bmax.x) && std::isfinite(Bmax.y) && std::isfinite(Bmax.z);
    if (valid)
      invalid_reported = false;
    LuaObjGet(hide_tics, LuaObj(t, "hide_tics"));
    LuaObjGet(hide_labels, LuaObj(t, "hide_labels"));
  }
  // Each coordinate that differs counts as one: corners (0,0,0) and (4,2,0) give 1 + 1 + 0 = 2.
  dim = (Bmax.x != Bmin.x) + (Bmax.y != Bmin.y) + (Bmax.z != Bmin.z);
  if (named_rows() != dim) {
    LuaObj t = *settings;
    LuaObj(t, "axis") = Ptr<LuaType>(new LuaNil);
  }
  write_rows(hide_tics, hide_labels);
  // Comes after write_rows so that a new axis is built on a filled row. An axis is kept when dim
  // shrinks; the dim tests in on_draw_gl_object leave it undrawn.
  for (int i = 0; i < dim; ++i)
    if (!axes[i]) {
      LuaObj t = *settings;
      axes[i] = new DrawGlAxis(LuaObjRef(LuaObj(LuaObj(t, "axis"), i + 1)));
    }
}

void DrawFrame2::on_draw_gl_object() {
  wDbgPrintf("OpenGL", "DrawFrame2::on_draw_gl_object()\n");
  // A malformed corner is the caller's data: reported once, nothing drawn,
  // the program goes on.
  if (!valid) {
    if (!invalid_reported)
      ErrorMsg("DrawFrame2", false, "no valid data from readobj()");
    invalid_reported = true;
    return;
  }
  // One scale serves all directions, the largest extent in use: extents 4 and 2 give s = 4.
  double s = 0;
  if (dim >= 1) {
    s = Bmax.x - Bmin.x;
    if (dim > 1)
      s = std::max(s, Bmax.y - Bmin.y);
    if (dim > 2)
      s = std::max(s, Bmax.z - Bmin.z);
  }
  double t = 0;
  {
    LuaObj st = *settings;
    LuaObjGet(t, LuaObj(LuaObj(LuaObj(st, "axis"), 1), "thickness"));
  }
  wGlTransform tr;
  tr.gl_matrix_update();
  wGlVector3 a, b;
  tr.transform_win2obj(wGlVector3(0, 0, 0), a);
  tr.transform_win2obj(wGlVector3(t, 0, 0), b);
  // Length in object space of t window units along x. It is measured before the matrix is changed
  // below, because o is given in the same coordinates as the box corners.
  double d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  wGlVector3 o = Bmin;
  // With d = 0.04, one or two axes are lifted by 0.02 in z, while three axes move 0.01 below Bmin
  // in each coordinate.
  if (dim == 1 || dim == 2)
    o.z += 0.5 * d;
  else if (dim == 3) {
    o.x -= 0.25 * d;
    o.y -= 0.25 * d;
    o.z -= 0.25 * d;
  }
  glPushMatrix();
  glTranslated(o.x, o.y, o.z);
  glScaled(s, s, s);
  if (dim > 0 && axes[0]) {
    glPushMatrix();
    axes[0]->gl_draw_slot();
    glPopMatrix();
  }
  if (dim > 1 && axes[1]) {
    glPushMatrix();
    // Turns the x direction onto y; the push and pop around it keep the turn from reaching the
    // next axis.
    glRotated(90, 0, 0, 1);
    axes[1]->gl_draw_slot();
    glPopMatrix();
  }
  if (dim > 2 && axes[2]) {
    glPushMatrix();
    // 270 degrees about y takes +x to +z; 90 degrees would take it to -z.
    glRotated(270, 0, 1, 0);
    axes[2]->gl_draw_slot();
    glPopMatrix();
  }
  glPopMatrix();
}
