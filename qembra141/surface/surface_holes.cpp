// Carving a facet: the subfaces on the hull of its triangulation whose hull
// edge carries no subsegment, and those holding a hole point, are marked;
// the marks spread across edges without subsegments, and the marked
// subfaces go, with the subsegments no kept subface borders.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

void addinfected(Q::memorypool* infected, const Q::face& s) {
  Q::sinfect(s);
  *static_cast<Q::shellface*>(infected->alloc()) = s.sh;
}

// The neighbour across the handle's edge turned to the same edge, or the
// null shell where there is none (a subface alone at an edge may link to
// itself).
Q::face across(Q& m, const Q::face& s) {
  Q::face n;
  Q::spivot(s, n);
  if (n.sh == m.dummysh || n.sh == s.sh) return nullshell(m);
  m.findedge(&n, Q::sorg(s), Q::sdest(s));
  return n;
}

bool inbox(const Q& m, const double* p) {
  return p[0] >= m.xmin && p[0] <= m.xmax && p[1] >= m.ymin && p[1] <= m.ymax && p[2] >= m.zmin &&
         p[2] <= m.zmax;
}

// A hull edge of the facet of the null shell's first link: one of that
// subface's edges when it is on the hull, else the first found by a search
// through the facet (the link need not name a hull subface once flips have
// moved the records' corners).
bool findhulledge(Q& m, Q::face* hull) {
  Q::face start = Q::shellword(m.dummysh, 0);
  if (start.sh == m.dummysh || start.sh == nullptr) return false;
  Q::list subs(sizeof(Q::face), nullptr, 256, 128);
  subs.append(&start);
  Q::sinfect(start);
  bool found = false;
  for (int i = 0; i < subs.len() && !found; i++) {
    const Q::face f = *static_cast<Q::face*>(subs[i]);
    for (int v = 0; v < 6 && !found; v += 2) {
      const Q::face e{f.sh, v};
      const Q::face n = across(m, e);
      if (n.sh == m.dummysh) {
        *hull = e;
        found = true;
      } else if (!Q::sinfected(n)) {
        Q::sinfect(n);
        subs.append(&n);
      }
    }
  }
  for (int i = 0; i < subs.len(); i++) Q::suninfect(*static_cast<Q::face*>(subs[i]));
  return found;
}

}  // namespace

void qembramesh::carveholessub(int holecount, double* holes, memorypool* infected) {
  infecthullsub(infected);
  for (int i = 0; i < holecount; i++) {
    const double* h = holes + 3 * i;
    if (!inbox(*this, h)) continue;
    face s = nullshell(*this);
    if (locatesub(h, &s, 0, 0.0) == OUTSIDE) continue;
    if (!sinfected(s)) addinfected(infected, s);
  }
  if (infected->livecount > 0) plaguesub(infected);
}

// Around the hull: from a hull edge a -> b, turn around b through the
// subfaces until the edge leaving b has no neighbour: the next hull edge.
void qembramesh::infecthullsub(memorypool* infected) {
  face start;
  if (!findhulledge(*this, &start)) return;
  const point a0 = sorg(start), b0 = sdest(start);
  face cur = start;
  const long limit = 3 * (subfacepool->livecount + 1);
  long steps = 0;
  do {
    face seg;
    sspivot(cur, seg);
    if (!sinfected(cur) && seg.sh == dummysh) addinfected(infected, cur);
    const point b = sdest(cur);
    senext(cur);  // b -> c
    for (face n = across(*this, cur); n.sh != dummysh; n = across(*this, cur)) {
      if (++steps > limit) {
        internalerror(
            "Internal error in infecthullsub():  The walk around the hull does not end.\n");
      }
      findedge(&n, b, sapex(n));  // b -> the corner of n off the edge crossed
      cur = n;
    }
    if (++steps > limit) {
      internalerror(
          "Internal error in infecthullsub():  The walk around the hull does not end.\n");
    }
  } while (!(cur.sh == start.sh && sorg(cur) == a0 && sdest(cur) == b0));
}

void qembramesh::plaguesub(memorypool* infected) {
  // Spread; the items added here are visited by the same traversal.
  infected->traversalinit();
  while (void* item = infected->traverse()) {
    const shellface sh = *static_cast<shellface*>(item);
    for (int v = 0; v < 6; v += 2) {
      const face s{sh, v};
      face n = across(*this, s), g;
      sspivot(s, g);
      if (n.sh == dummysh || sinfected(n)) {
        if (g.sh != dummysh) {
          shellfacedealloc(subsegpool, g.sh);
          if (n.sh != dummysh) ssdissolve(*this, n);
        }
      } else if (g.sh == dummysh) {
        addinfected(infected, n);
      } else {
        ssbond(n, g);  // n stays behind the subsegment
      }
    }
  }
  // Delete. The null shell's first link ends on a kept subface, or on
  // nothing when none is left, never on a freed one.
  face kept = nullshell(*this);
  infected->traversalinit();
  while (void* item = infected->traverse()) {
    const shellface sh = *static_cast<shellface*>(item);
    for (int v = 0; v < 6; v += 2) {
      const face s{sh, v};
      const face n = across(*this, s);
      if (n.sh == dummysh) continue;
      setspivot(n, nullshell(*this));
      if (!sinfected(n)) kept = n;
    }
    shellfacedealloc(subfacepool, sh);
  }
  dummysh[0] = encode(kept.sh, kept.shver);
  infected->restart();
}

}  // namespace qembra_141
