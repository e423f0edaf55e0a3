// The drawings over the model's geometry queries: spheres and circles,
// cylinders, and the view boxes of the drawn geometry and the selection.
// Point lists are computed for one drawing and released at its end.
#include "vx2model/vx2drawsteps.h"

using namespace vx2draw;

namespace {

// Point i (1 to N - 2) of meridian m of a sphere's list.
struct SphereGrid {
  const vx2Point* p;
  int N;
  int meridians() const { return 2 * N - 2; }
  V3 top() const { return v3(p[0]); }
  V3 bottom() const { return v3(p[1]); }
  V3 at(int m, int i) const { return v3(p[2 + (m % meridians()) * (N - 2) + (i - 1)]); }
};

void wireframe(const SphereGrid& g) {
  int M = g.meridians(), N = g.N;
  vx2gl().LineWidth(1);
  vx2gl().Begin(GL_LINES);
  for (int m = 0; m < M; m++) {
    line(g.at(m, 1), g.at(m + 1, 1));
    line(g.at(m, 1), g.at(m, 2));
    line(g.at(m, 1), g.top());
  }
  for (int i = 2; i <= N - 3; i++)
    for (int m = 0; m < M; m++) {
      line(g.at(m, i), g.at(m + 1, i));
      line(g.at(m, i), g.at(m, i + 1));
    }
  for (int m = 0; m < M; m++) {
    line(g.at(m, N - 2), g.at(m + 1, N - 2));
    line(g.at(m, N - 2), g.bottom());
  }
  vx2gl().End();
}

void facets(const SphereGrid& g) {
  int M = g.meridians(), N = g.N;
  blend_on();
  vx2gl().Begin(GL_TRIANGLES);
  for (int m = 0; m < M; m++) face(g.top(), g.at(m, 1), g.at(m + 1, 1));
  for (int i = 1; i <= N - 3; i++)
    for (int m = 0; m < M; m++) {
      face(g.at(m, i), g.at(m + 1, i), g.at(m + 1, i + 1));
      face(g.at(m, i), g.at(m + 1, i + 1), g.at(m, i + 1));
    }
  for (int m = 0; m < M; m++) face(g.bottom(), g.at(m, N - 2), g.at(m + 1, N - 2));
  vx2gl().End();
  blend_off();
}

// The disc lies parallel to the x-y plane whatever the circle's normal.
void disc(const vx2Sphere& c) {
  vx2gl().PushMatrix();
  vx2gl().Translated(c.cent[0], c.cent[1], c.cent[2]);
  vx2gl().Disk(0, c.radius, c.ppuc, c.ppuc);
  vx2gl().PopMatrix();
}

void sphere(vixmoor2& m, const vx2Sphere& x) {
  vx2gl().Color4dv(m.sphcolor);
  SphereGrid g{x.plist, x.ppuc};
  if (x.drawmode == 0) wireframe(g);
  if (x.drawmode == 1) ball(v3(x.cent), x.radius, x.ppuc);
  if (x.drawmode == 2) facets(g);
}

void circle(vixmoor2& m, const vx2Sphere& x) {
  if (x.drawmode == 0) {
    vx2gl().Color3dv(m.cylcolor);
    vx2gl().LineWidth(2);
    vx2gl().Begin(GL_LINES);
    int n = 2 * x.ppuc - 2;
    for (int j = 0; j < n; j++) line(v3(x.plist[j]), v3(x.plist[(j + 1) % n]));
    vx2gl().End();
  } else if (x.drawmode == 1) {
    vx2gl().Color3dv(m.cylcolor);
    disc(x);
  } else if (x.drawmode == 2) {
    vx2gl().Color3dv(m.cylcolor);
    vx2gl().Color4dv(m.cylcolor);
    blend_on();
    disc(x);
    blend_off();
  }
}

// A list too short for its drawing would be read past its end: a sphere
// needs N >= 4 (the second ring), a circle N >= 2 (two points).
bool drawable(const vx2Sphere& x) {
  if (x.drawmode == 1) return true;
  if (x.drawmode != 0 && x.drawmode != 2) return false;
  return x.type == 's' ? x.ppuc >= 4 : x.ppuc >= 2;
}

}  // namespace

void vixmoor2::spheredraw() {
  say(*this, "  Draw spheres & circles.\n");
  for (int i = 0; i < length(dsphlist); i++) {
    vx2Sphere* x = item<vx2Sphere>(dsphlist, i);
    if (!x->show || !drawable(*x)) continue;
    bool list = x->drawmode != 1;
    if (list && !calc_sphere_pts(x)) continue;
    if (x->type == 's')
      sphere(*this, *x);
    else
      circle(*this, *x);
    if (list) vx2life::release_points(x->plist);
  }
}

void vixmoor2::cylinderdraw() {
  say(*this, "  Draw cylinders.\n");
  for (int i = 0; i < length(dcyllist); i++) {
    vx2Cylinder* x = item<vx2Cylinder>(dcyllist, i);
    if (!x->show || x->ppuc < 1) continue;
    if (!calc_cylinder_pts(x)) continue;
    int n = x->ppuc;
    const vx2Point* q0 = x->plist;
    const vx2Point* q1 = x->plist + n;
    vx2gl().Color3d(47 / 255.0, 79 / 255.0, 79 / 255.0);
    vx2gl().LineWidth(1);
    vx2gl().Begin(GL_LINES);
    for (const vx2Point* q : {q0, q1})
      for (int j = 0; j < n; j++) line(v3(q[j]), v3(q[(j + 1) % n]));
    for (int j = 0; j < n; j++) line(v3(q0[j]), v3(q1[j]));
    vx2gl().End();
    vx2life::release_points(x->plist);
  }
}

namespace vx2draw {

// Preset with the model's box: with no drawing item the query leaves the
// six values as they are, and the frame shows the model's box.
bool geometry_box(vixmoor2& m, double* min, double* max) {
  min[0] = m.xmin, min[1] = m.ymin, min[2] = m.zmin;
  max[0] = m.xmax, max[1] = m.ymax, max[2] = m.zmax;
  m.calc_geom_bbox(min[0], max[0], min[1], max[1], min[2], max[2]);
  return true;
}

// The selected tetrahedra when there are any, else the selected boundary
// triangles. The query looks at the triangles only while the region switch
// is off, so an empty region selection steps aside for the call.
bool selection_box(vixmoor2& m, double* min, double* max) {
  if (on(m.switch_region) && m.regiontetlistlen != 0)
    return m.calc_sel_bbox(min[0], max[0], min[1], max[1], min[2], max[2]);
  if (!on(m.switch_bound) || m.boundtrilistlen == 0) return false;
  unsigned int region = m.switch_region;
  m.switch_region = 0;
  bool found = m.calc_sel_bbox(min[0], max[0], min[1], max[1], min[2], max[2]);
  m.switch_region = region;
  return found;
}

}  // namespace vx2draw
