// The Delaunay triangulation of one facet's vertices in the facet's plane:
// a first subface on three vertices that span the plane, then every other
// vertex inserted (splitting a subface or an edge, or growing the hull) and
// the queued edges flipped.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"
#include "qembra/geometry/geometry.h"

#include <cmath>
#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

Q::point& at(Q::list* l, int i) { return *static_cast<Q::point*>((*l)[i]); }

void swapitems(Q::list* l, int i, int j) {
  const Q::point t = at(l, i);
  at(l, i) = at(l, j);
  at(l, j) = t;
}

double dist2(const double* a, const double* b) {
  const double x = b[0] - a[0], y = b[1] - a[1], z = b[2] - a[2];
  return x * x + y * y + z * z;
}

// Moves two vertices that span the plane with the first one into positions
// 1 and 2: the first vertex farther than eps * L from p0, then the first
// later one off the line by more than the angle tolerance. False when the
// vertices are collinear within the tolerance.
bool spanningvertices(Q::list* l, double eps, double L) {
  const int n = l->len();
  const Q::point p0 = at(l, 0);
  const double near2 = (eps * L) * (eps * L);
  int j = 1;
  while (j < n && !(std::sqrt(dist2(p0, at(l, j))) > eps * L)) j++;
  if (j == n) return false;
  swapitems(l, 1, j);
  const Q::point p1 = at(l, 1);
  const double l1 = dist2(p0, p1);
  for (int k = j + 1; k < n; k++) {
    const Q::point pk = at(l, k);
    const double lk = dist2(p0, pk);
    if (!(l1 >= near2 && lk >= near2)) continue;
    const double dot = (p0[0] - p1[0]) * (p0[0] - pk[0]) + (p0[1] - p1[1]) * (p0[1] - pk[1]) +
                       (p0[2] - p1[2]) * (p0[2] - pk[2]);
    const double cos2 = dot * dot / (l1 * lk);
    if (1.0 - std::sqrt(std::fmin(1.0, cos2)) > eps) {
      swapitems(l, 2, k);
      return true;
    }
  }
  return false;
}

// The angle test takes a long narrow facet (a side of a box 10^4 times
// longer than wide) for a line at the given tolerance; as the other
// versions do, the tolerance is lowered step by step, up to 17 times,
// before the facet counts as degenerate.
bool spanningtriangle(Q::list* l, double eps, double L) {
  for (int attempt = 1;; attempt++) {
    if (spanningvertices(l, eps, L)) return true;
    if (eps == 0.0 || attempt == 18) return false;
    eps *= 0.01;
  }
}

// Whether the cosine of the angle at a corner rounds to 1 in doubles: the
// facet's above point is chosen by that cosine at a corner, and takes such
// corners for one line however exact tests find them.
bool flatcorner(const double* a, const double* b, const double* c) {
  double u[3], v[3];
  for (int k = 0; k < 3; k++) {
    u[k] = b[k] - a[k];
    v[k] = c[k] - a[k];
  }
  const double lu = std::sqrt(dist2(a, b)), lv = std::sqrt(dist2(a, c));
  if (lu == 0.0 || lv == 0.0) return true;
  return !(std::fabs(u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv) < 1.0);
}

// A triangle whose corners pass no tolerance test can still be a true
// facet: a needle triangle of a fine surface. Unless its corners lie on one
// line, exactly or as far as doubles can tell at one of its corners, it is
// its own first subface. A polygon of more corners is not: its other
// corners could not be inserted by tests that take it for a line.
bool needletriangle(Q::list* l) {
  const Q::point a = at(l, 0), b = at(l, 1), c = at(l, 2);
  return l->len() == 3 && !exactlycollinear(a, b, c) && !flatcorner(a, b, c) &&
         !flatcorner(b, c, a) && !flatcorner(c, a, b);
}

void printfacet(const Q& m, Q::list* l, int facet) {
  if (m.givencornercount == 3) {
    std::printf("  Facet %d (%d, %d, %d", facet, m.givencorners[0], m.givencorners[1],
                m.givencorners[2]);
  } else {
    std::printf("  Facet %d (%d, %d, %d", facet, m.pointmark(at(l, 0)), m.pointmark(at(l, 1)),
                m.pointmark(at(l, 2)));
  }
  if (l->len() > 3) std::printf(", ...");
  std::printf(") is not a valid polygon.\n");
}

// A facet whose vertices are collinear within the tolerance (and not a
// needle triangle) is refused, as a subface of zero area would break every
// later planar test.
[[noreturn]] void invalidfacet(const Q& m, Q::list* l, int facet) {
  std::printf("Error:  Invalid PLC.\n");
  printfacet(m, l, facet);
  throw 1;
}

// A facet with no third vertex within the tolerance: warned about only
// when the tolerance is exactly 0 (the user asked for exact tests).
void degeneratefacet(const Q& m, Q::list* l, int facet, double eps) {
  if (!needletriangle(l)) invalidfacet(m, l, facet);
  if (eps == 0.0 && !m.behavior->quiet) {
    std::printf("Warning:");
    printfacet(m, l, facet);
  }
}

// The facet's marker from the input's list; 0 without a list.
int facetmarker(const Q& m, int facet) {
  const int* markers = m.input->facetmarkerlist;
  return markers != nullptr ? markers[facet - 1] : 0;
}

// The first subface p0 p1 p2 of the facet, the start of every later point
// location in it, with its area bound and periodic groups.
Q::face firstsubface(Q& m, int facet, Q::list* l) {
  Q::face s;
  m.makeshellface(m.subfacepool, &s);
  setsorg(s, at(l, 0));
  setsdest(s, at(l, 1));
  setsapex(s, at(l, 2));
  m.setshellmark(s.sh, facet);
  for (int i = 0; i < 3; i++) markfacetvertex(m, at(l, i));
  m.dummysh[0] = Q::encode(s.sh, 0);
  const int marker = facetmarker(m, facet);
  const qembraio* in = m.input;
  if (m.behavior->quality && m.hasconstraints && in->facetconstraintlist != nullptr) {
    for (int i = 0; i < in->numberoffacetconstraints; i++) {
      const double* c = in->facetconstraintlist + 2 * i;
      if ((int)c[0] == marker) {
        m.setareabound(s.sh, c[1]);
        break;
      }
    }
  }
  if (m.haspbc && m.facetpbctable != nullptr) {
    for (int g = 0; g < in->numberofpbcgroups; g++) {
      Q::pbcdata& pd = m.facetpbctable[g];
      for (int k = 0; k < 2; k++) {
        if (pd.fmark[k] != marker) continue;
        m.setshellpbcgroup(s.sh, g);
        pd.ss[k] = s;
      }
    }
  }
  return s;
}

}  // namespace

void qembramesh::invalidfacet(list* vertices, int facetnumber) {
  qembra_141::invalidfacet(*this, vertices, facetnumber);
}

bool qembramesh::refusesfacet(const point* corners, int n, double eps) {
  if (n < 3) return false;
  list copy(sizeof(point), nullptr, n, 128);
  for (int i = 0; i < n; i++) copy.append(&corners[i]);
  return !spanningtriangle(&copy, eps, bboxdiagonal) && !needletriangle(&copy);
}

void qembramesh::incrflipdelaunaysub(int shmark, double eps, list* ptlist, int holes, double* holelist,
                                     queue* flipqueue) {
  const int n = ptlist->len();
  if (n < 3) return;
  if (!spanningtriangle(ptlist, eps, bboxdiagonal)) degeneratefacet(*this, ptlist, shmark, eps);
  face first = firstsubface(*this, shmark, ptlist);
  if (n > 3) {
    point h = facetabovepts != nullptr ? facetabovepts[shmark] : nullptr;
    if (h == nullptr) {
      getfacetabovepoint(&first);
    } else {
      abovepoint = h;
    }
  }
  const point p0 = at(ptlist, 0), p1 = at(ptlist, 1), p2 = at(ptlist, 2);
  for (int i = 0; i < holes; i++) {
    double* hole = holelist + 3 * i;
    double q[3];
    projpt2face(hole, p0, p1, p2, q);
    for (int k = 0; k < 3; k++) hole[k] = q[k];
  }
  for (int i = 3; i < n; i++) {
    const point p = at(ptlist, i);
    placefacetpoint(shmark, p, flipqueue);
    markfacetvertex(*this, p);
    flipsub(flipqueue);
  }
}

}  // namespace qembra_141
