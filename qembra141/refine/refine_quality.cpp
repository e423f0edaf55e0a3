// Quality tests: a subsegment longer than its length bound, a subface with
// a small angle or above its area bound, a tetrahedron whose radius-edge
// ratio, volume or circumradius against its corners' sizes is too large.
#include <cmath>

#include "qembra141/qembramesh.h"
#include "qembra/geometry/geometry_lu.h"

namespace qembra_141 {

namespace {
double dot(const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }
void sub(const double* a, const double* b, double* out) {
  for (int k = 0; k < 3; k++) out[k] = a[k] - b[k];
}
}  // namespace

bool qembramesh::checkseg4badqual(face* testseg, bool enqflag) {
  double v[3];
  sub(sdest(*testseg), sorg(*testseg), v);
  const double len = std::sqrt(dot(v, v));
  const double bound = areaboundsinuse() ? areabound(testseg->sh) : 0.0;
  const bool bad = len > bound;
  if (bad && enqflag) enqueuebadseg(testseg, true);
  return bad;
}

bool qembramesh::checksub4badqual(face* testsub, bool enqflag) {
  const point a = sorg(*testsub), b = sdest(*testsub), c = sapex(*testsub);
  double bc[3], ab[3], ca[3];
  sub(b, c, bc);
  sub(a, b, ab);
  sub(c, a, ca);
  const double A = dot(bc, bc), D = dot(ab, ab), E = dot(ca, ca);
  // The squared cosine of the angle opposite the shortest edge.
  double F;
  if (A > D && D < E) {
    const double t = dot(bc, ca);
    F = t * t / (A * E);
  } else if (A < E) {
    const double t = dot(ab, ca);
    F = t * t / (D * E);
  } else {
    const double t = dot(ab, bc);
    F = t * t / (D * A);
  }
  // A facet corner between segments at a small angle can never lose its
  // small angle: such subfaces are judged by their area alone.
  if (shelltype(testsub->sh) == SKINNY_SHELL) F = 0.0;
  bool bad = F > behavior->faceanglecos2;
  if (!bad && areaboundsinuse()) {
    const double bound = areabound(testsub->sh);
    if (bound > 0.0) {
      const double area = std::sqrt(std::fabs(4.0 * D * A - (D + A - E) * (D + A - E))) / 4.0;
      bad = bound < area;
    }
  }
  if (bad && enqflag && shellqueue(testsub->sh) == nullptr) {
    // The centre is computed when the subface is taken off the queue.
    enqueueencsub(testsub, nullptr, 2, nullptr);
  }
  return bad;
}

bool qembramesh::tetratio(tetrahedron t, tetmeasures* m) const {
  point p[4];
  for (int i = 0; i < 4; i++) p[i] = tetcorner(t, i);
  double lu[4][4], rhs[4];
  for (int i = 0; i < 3; i++) {
    sub(p[i], p[3], lu[i]);
    rhs[i] = 0.5 * dot(lu[i], lu[i]);
  }
  int ps[4];
  double sign;
  if (!QEMBRA_NS::lu_decmp(lu, 3, ps, &sign, 0)) return false;
  m->volume = std::fabs(lu[ps[0]][0] * lu[ps[1]][1] * lu[ps[2]][2]) / 6.0;
  QEMBRA_NS::lu_solve(lu, 3, ps, rhs, 0);
  for (int k = 0; k < 3; k++) m->cent[k] = p[3][k] + rhs[k];
  m->radius2 = dot(rhs, rhs);
  double shortest2 = 0.0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      double e[3];
      sub(p[i], p[j], e);
      const double l2 = dot(e, e);
      if ((i == 0 && j == 1) || l2 < shortest2) shortest2 = l2;
    }
  }
  m->key = m->radius2 / shortest2;
  // Nearly singular rows may still overflow.
  return std::isfinite(m->key) && std::isfinite(m->cent[0]) && std::isfinite(m->cent[1]) &&
         std::isfinite(m->cent[2]);
}

bool qembramesh::checktet4badqual(triface* testtet, bool enqflag) {
  tetmeasures t;
  // A flat tetrahedron has no circumcentre; it is not bad here and is
  // left to the repair of flat tetrahedra (the count at -V names it).
  if (!tetratio(testtet->tet, &t)) return false;
  const double* cent = t.cent;
  const double volume = t.volume;
  double key = t.key;
  const qembrabehavior* b = behavior;
  bool bad = key > b->radiusedgebound * b->radiusedgebound;
  if (!bad) {
    key = 0.0;
    if (b->globalvolume) bad = volume > b->maxtetvolume;
    if (!bad && b->regionvolume) {
      const double bound = volumebound(testtet->tet);
      bad = bound > 0.0 && bound < volume;
    }
    if (!bad && b->usebgmesh && bgm != nullptr && b->edgesizeratio > 0.0) {
      const double s = std::sqrt(t.radius2) / b->edgesizeratio;
      for (int i = 0; i < 4 && !bad; i++) {
        const double size = refinesize(tetcorner(testtet->tet, i));
        bad = size > 0.0 && size < s;
      }
    }
  }
  if (bad && enqflag) enqueuebadtet(testtet, key, cent);
  return bad;
}

void qembramesh::tallbadtetrahedrons() {
  tetpool->traversalinit();
  triface t;
  while ((t.tet = tetrahedrontraverse()) != nullptr) {
    t.loc = 0;
    t.ver = 0;
    checktet4badqual(&t, true);
  }
}

}  // namespace qembra_141
