// Moving a point inside its star so that the star's worst aspect ratio
// drops: a search without derivatives along up to ten directions in steps
// of one percent; and the smoothing of a sliver's volume Steiner corners.
// The tetrahedra each search measures are counted in smoothwork, the
// budget of the sliver passes.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
const double kdegree = 180.0 / 3.14159265358979323846;

qembramesh::triface starhandle(const qembramesh::list* star, int i, bool invtori) {
  qembramesh::triface t = *static_cast<qembramesh::triface*>((*star)[i]);
  // A handle of the other parity is reversed before use.
  if (((t.ver & 1) != 0) != invtori) t.ver ^= 1;
  return t;
}

// The largest aspect ratio of the star with p at x, the tetrahedron at
// *lead taken first and the others in list order; stops early at `limit`.
// Negative when x leaves a tetrahedron inverted or flat. A candidate is
// taken only when it inverts none and its largest ratio stays below the
// limit, and then every tetrahedron is measured: the order decides only
// how soon a losing candidate is given up. Most candidates of a search
// lose, and mostly at the tetrahedron that was worst or stopped the last
// one, so *lead is left at the tetrahedron that ended this evaluation
// (the worst one when all were measured).
double ledstarvalue(const qembramesh::list* star, bool invtori, const double* x, double limit,
                    int* lead, long* measured) {
  const int n = star->len();
  const int first = *lead < n ? *lead : 0;
  double worst = 0.0;
  for (int k = 0; k < n; k++) {
    (*measured)++;
    const int i = k == 0 ? first : (k - 1 < first ? k - 1 : k);
    const qembramesh::triface t = starhandle(star, i, invtori);
    const qembramesh::point a = qembramesh::org(t), b = qembramesh::dest(t),
                            c = qembramesh::apex(t);
    if (!(orient3d(a, b, c, x) < 0.0)) {
      *lead = i;
      return -1.0;
    }
    const double r = tetaspectratio(a, b, c, x);
    if (r > worst) {
      worst = r;
      *lead = i;
    }
    if (worst >= limit) return worst;
  }
  return worst;
}
// Each step lowers the worst ratio by a thousandth at least, which alone
// ends the search only after thousands of steps from a star of
// near-flat tetrahedra; by this many steps of a hundredth of the way to a
// face a point has gone nearly all of it.
const int maxsmoothsteps = 1000;
}  // namespace

// The largest aspect ratio of the star with p at x; stops early at
// `limit`. Negative when x leaves a tetrahedron inverted or flat.
double qembramesh::starvalue(const list* star, bool invtori, const double* x, double limit) {
  int lead = 0;
  long measured = 0;
  return ledstarvalue(star, invtori, x, limit, &lead, &measured);
}

bool qembramesh::smoothpoint(point smthpt, point e1, point e2, list* starlist, bool invtori,
                             double* key) {
  const bool segment = e1 != nullptr;
  const int n = starlist->len();
  const int dirs = segment ? 2 : (n > 10 ? 10 : n);
  double x[3] = {smthpt[0], smthpt[1], smthpt[2]};
  double M = 0.0;
  int lead = 0;
  smoothwork += n;
  for (int i = 0; i < n; i++) {
    triface t = starhandle(starlist, i, invtori);
    double r = tetaspectratio(org(t), dest(t), apex(t), smthpt);
    if (r > M) {
      M = r;
      lead = i;
    }
  }
  if (behavior->verbose > 1) {
    std::printf("    Smooth %s point %d (%g, %g, %g).\n", segment ? "seg" : "vol",
                pointmark(smthpt), x[0], x[1], x[2]);
    std::printf("    Initial max L/h = %g.\n", M);
  }
  int iterations = 0;
  // An empty star has a worst ratio of 0, which no step lowers and whose
  // relative change is not a number: it never stopped the search.
  while (M > 0.0 && iterations < maxsmoothsteps) {
    const double Mold = M;
    double best[3] = {x[0], x[1], x[2]};
    for (int j = 0; j < dirs; j++) {
      double target[3];
      if (segment) {
        point e = j == 0 ? e1 : e2;
        for (int k = 0; k < 3; k++) target[k] = e[k];
      } else {
        int f = n > 10 ? (int)randomnation((uint32_t)n) : j;
        triface t = starhandle(starlist, f, invtori);
        for (int k = 0; k < 3; k++) target[k] = (org(t)[k] + dest(t)[k] + apex(t)[k]) / 3.0;
      }
      double cand[3];
      for (int k = 0; k < 3; k++) cand[k] = x[k] + 0.01 * (target[k] - x[k]);
      double v = ledstarvalue(starlist, invtori, cand, M, &lead, &smoothwork);
      if (v >= 0.0 && v < M) {
        M = v;
        for (int k = 0; k < 3; k++) best[k] = cand[k];
      }
    }
    if (std::fabs(M - Mold) / Mold < 0.001) break;
    for (int k = 0; k < 3; k++) x[k] = best[k];
    iterations++;
  }
  if (iterations == 0) {
    if (behavior->verbose > 1) std::printf("    Not smoothed.\n");
    return false;
  }
  if (key != nullptr) {
    double worst = 1.0;
    for (int i = 0; i < n; i++) {
      triface t = starhandle(starlist, i, invtori);
      double q = dihedralquality(org(t), dest(t), apex(t), x);
      if (q < *key) {
        if (behavior->verbose > 1) std::printf("    Not smoothed.\n");
        return false;
      }
      if (q < worst) worst = q;
    }
    *key = worst;
  }
  if (segment) {
    smoothsegpoints++;
  } else {
    smoothvolpoints++;
  }
  for (int k = 0; k < 3; k++) smthpt[k] = x[k];
  if (behavior->verbose > 1) {
    std::printf("    Move to new location (%g, %g, %g).\n", x[0], x[1], x[2]);
    std::printf("    Final max L/h = %g. (%d iterations)\n", M, iterations);
    if (key != nullptr) std::printf("    Max. dihed = %g (degree).\n", std::acos(*key) * kdegree);
  }
  return true;
}

bool qembramesh::smoothsliver(badface* remedge, list* starlist) {
  for (int i = 0; i < 4; i++) {
    point p = tetcorner(remedge->tt.tet, i);
    if (pointtype(p) != VOLUMEPOINT || pointposition(p) < input->numberofpoints) continue;
    triface t{remedge->tt.tet, 0, 0};
    starlist->append(&t);
    formstarpolyhedron(p, starlist, nullptr, false);
    // The star's infection marks are only the walk's own.
    for (int j = 0; j < starlist->len(); j++) uninfect(*static_cast<triface*>((*starlist)[j]));
    double key = remedge->key;
    const bool moved = smoothpoint(p, nullptr, nullptr, starlist, false, &key);
    if (moved) {
      for (int j = 0; j < starlist->len(); j++) {
        triface s = *static_cast<triface*>((*starlist)[j]);
        checktet4opt(&s, true);
      }
    }
    starlist->clear();
    if (moved) return true;
  }
  return false;
}

}  // namespace QEMBRA_NS
