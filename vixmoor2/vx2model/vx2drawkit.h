// What the model's drawings share: the cutting plane and its inside test,
// shrinking towards a centre, flat faces with their normals, lines, points,
// balls and labels, all through the GL table.
#ifndef VX2MODEL_VX2DRAWKIT_H
#define VX2MODEL_VX2DRAWKIT_H

#include <cmath>
#include <cstdio>

#include "vx2model/vx2gl.h"
#include "vx2model/vx2model.h"

namespace vx2draw {

// A display switch counts as on only when it is exactly 1.
inline bool on(unsigned int s) { return s == 1; }

struct V3 {
  double x[3];
};

inline V3 v3(const vx2Point* p) { return V3{{p->x, p->y, p->z}}; }
inline V3 v3(const vx2Point& p) { return V3{{p.x, p.y, p.z}}; }
inline V3 v3(const double* d) { return V3{{d[0], d[1], d[2]}}; }

// The cutting plane as one drawing sees it: fetched once when the switch is
// on. A point is inside when its plane value is at most 0; with the switch
// off every point is inside.
struct Plane {
  bool on = false;
  double a = 0, b = 0, c = 0, d = 0;
  double value(const V3& p) const { return a * p.x[0] + b * p.x[1] + c * p.x[2] + d; }
  bool inside(const V3& p) const { return !on || value(p) <= 0; }
  bool inside(const vx2Point* p) const { return inside(v3(p)); }
};

inline Plane plane_of(vixmoor2& m) {
  Plane pl;
  if (on(m.switch_cutplane)) {
    pl.on = true;
    m.get_plane(&pl.a, &pl.b, &pl.c, &pl.d);
  }
  return pl;
}

// The number of inside corners among n.
template <class P>
int inside_count(const Plane& pl, P* const* p, int n) {
  int k = 0;
  for (int i = 0; i < n; i++) k += pl.inside(p[i]) ? 1 : 0;
  return k;
}

// c + (p - c) * s when shrinking, p otherwise.
inline V3 shrunk(const V3& p, const double* c, double s, bool shrink) {
  if (!shrink) return p;
  V3 r;
  for (int i = 0; i < 3; i++) r.x[i] = c[i] + (p.x[i] - c[i]) * s;
  return r;
}

// (A - B) x (A - C), divided by its length when that is greater than 0.
inline V3 facenormal(const V3& A, const V3& B, const V3& C, bool normalise = true) {
  double u[3], w[3];
  for (int i = 0; i < 3; i++) {
    u[i] = A.x[i] - B.x[i];
    w[i] = A.x[i] - C.x[i];
  }
  V3 n{{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]}};
  double len = std::sqrt(n.x[0] * n.x[0] + n.x[1] * n.x[1] + n.x[2] * n.x[2]);
  if (normalise && len > 0)
    for (double& x : n.x) x /= len;
  return n;
}

inline void vertex(const V3& p) { vx2gl().Vertex3d(p.x[0], p.x[1], p.x[2]); }

// One flat face: its own normal, then the three corners.
inline void face(const V3& A, const V3& B, const V3& C) {
  V3 n = facenormal(A, B, C);
  vx2gl().Normal3dv(n.x);
  vertex(A);
  vertex(B);
  vertex(C);
}

// A face with a normal given by the caller (a triangle's stored one).
inline void face(const double* normal, const V3& A, const V3& B, const V3& C) {
  vx2gl().Normal3dv(normal);
  vertex(A);
  vertex(B);
  vertex(C);
}

inline void line(const V3& A, const V3& B) {
  vertex(A);
  vertex(B);
}

// A ball around a point, the way every drawing draws one.
inline void ball(const V3& p, double radius, int resolution) {
  const vx2GlCalls& gl = vx2gl();
  gl.PushMatrix();
  gl.Translated(p.x[0], p.x[1], p.x[2]);
  gl.Sphere(radius, resolution, resolution);
  gl.PopMatrix();
}

// An integer label at a point (coordinates passed as floats).
inline void label(const V3& p, int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  vx2gl().RasterPos3f((float)p.x[0], (float)p.x[1], (float)p.x[2]);
  vx2gl().Text(buf);
}

// Blending for translucent faces, in the order every drawing sets it up.
inline void blend_on() {
  const vx2GlCalls& gl = vx2gl();
  gl.Enable(GL_BLEND);
  gl.DepthMask(GL_FALSE);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.AlphaFunc(GL_GREATER, 0.1f);
}

inline void blend_off() {
  vx2gl().DepthMask(GL_TRUE);
  vx2gl().Disable(GL_BLEND);
}

// Corner j of a drawn simplex; a created point (k 0) without a corner
// record is its centre.
inline const vx2Point* corner(const vx2Simplex* x, int j) {
  return x->p[j] != nullptr ? x->p[j] : &x->cp;
}

// The item i of a list of pointers.
template <class T>
T* item(vixmoor2::list* l, int i) {
  return *static_cast<T**>((*l)[i]);
}

inline int length(const vixmoor2::list* l) { return l != nullptr ? l->len() : 0; }

}  // namespace vx2draw

#endif
