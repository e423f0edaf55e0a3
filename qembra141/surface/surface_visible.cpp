// Growing a facet triangulation to a point outside it: new subfaces join
// the point to every hull edge visible from it, walking the hull both ways
// from the edge where point location left the triangulation.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

// Left of `a -> b` as the facet's subfaces see their own edges, through
// the current above point.
struct hullside {
  Q& m;
  Q::point p;
  double sign;
  bool visible(const Q::face& edge) const {
    return orient3d(Q::sorg(edge), Q::sdest(edge), m.abovepoint, p) * sign < 0.0;
  }
};

// The subface o -> x -> p (apex p) of the facet, with the area bound and
// periodic group of the hull subface it leans on.
Q::face newsubface(Q& m, int facet, Q::point o, Q::point x, Q::point p, const Q::face& hull) {
  Q::face s;
  m.makeshellface(m.subfacepool, &s);
  setsorg(s, o);
  setsdest(s, x);
  setsapex(s, p);
  m.setshellmark(s.sh, facet);
  if (m.behavior->quality && m.hasconstraints) m.setareabound(s.sh, m.areabound(hull.sh));
  if (m.haspbc) m.setshellpbcgroup(s.sh, m.shellpbcgroup(hull.sh));
  return s;
}

// From a hull handle whose origin (or destination, `forwards`) is the pivot
// v, around v across the subfaces' edges at v to the hull edge ending (or
// starting) at v.
Q::face hulledgeat(Q& m, Q::face cur, bool forwards) {
  const Q::point v = forwards ? Q::sdest(cur) : Q::sorg(cur);
  for (long steps = 0;; steps++) {
    if (steps > m.subfacepool->livecount) {
      internalerror(
          "Internal error in collectvisiblesubs():  The walk around a hull vertex does not end.\n");
    }
    Q::face edge = cur, across;
    if (forwards) {
      Q::senext(edge);
    } else {
      sprevedge(edge);
    }
    Q::spivot(edge, across);
    if (across.sh == m.dummysh) return edge;
    if ((forwards ? Q::sdest(across) : Q::sorg(across)) != v) Q::sesym(across);
    if ((forwards ? Q::sdest(across) : Q::sorg(across)) != v) {
      internalerror(
          "Internal error in collectvisiblesubs():  A subface around a hull vertex misses it.\n");
    }
    cur = across;
  }
}

}  // namespace

void qembramesh::collectvisiblesubs(int shmark, point inspoint, face* horiz, queue* flipqueue) {
  face& h = *horiz;
  if (h.shver & 1) h.shver--;
  const point o0 = sorg(h), d0 = sdest(h);
  const hullside side{*this, inspoint, orient3d(o0, d0, sapex(h), abovepoint) <= 0.0 ? 1.0 : -1.0};

  const face first = newsubface(*this, shmark, d0, o0, inspoint, h);
  sbond(first, h);
  enqueueflipedge(h, flipqueue);

  // Backwards from o along the hull: each new subface o -> x -> p is bonded
  // at p -> o to the one before.
  face newest = first, hull = h;
  while (true) {
    face r = newest;
    senext(r);  // o -> p
    const face edge = hulledgeat(*this, hull, false);  // x -> o
    if (!side.visible(edge)) {
      dummysh[0] = encode(r.sh, r.shver);
      break;
    }
    const face s = newsubface(*this, shmark, sorg(r), sorg(edge), inspoint, edge);
    sbond(s, edge);
    face back = s;
    sprevedge(back);  // p -> o
    sbond(back, r);
    face queued = edge;
    enqueueflipedge(queued, flipqueue);
    newest = s;
    hull = edge;
  }

  // Forwards from d: each new subface y -> d -> p is bonded at d -> p to
  // the one before.
  newest = first;
  hull = h;
  while (true) {
    face l = newest;
    sprevedge(l);  // p -> d
    const face edge = hulledgeat(*this, hull, true);  // d -> y
    if (!side.visible(edge)) {
      dummysh[0] = encode(l.sh, l.shver);
      break;
    }
    const face s = newsubface(*this, shmark, sdest(edge), sorg(edge), inspoint, edge);
    sbond(s, edge);
    face ahead = s;
    senext(ahead);  // d -> p
    sbond(ahead, l);
    face queued = edge;
    enqueueflipedge(queued, flipqueue);
    newest = s;
    hull = edge;
  }
}

}  // namespace qembra_141
