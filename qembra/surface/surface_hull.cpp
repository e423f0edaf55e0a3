// Attaching a point outside the tetrahedralization: the hull faces it sees
// are covered by new tetrahedra glued to each other, so that the mesh is
// convex again; every covered face goes to the flip queue.
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cstdio>
#include <vector>

namespace QEMBRA_NS {

// The tetrahedron (a, b, c, p) over a hull face of `from`: face 0 is
// (a, b, c), and it takes the attributes and volume bound of `from`.
qembramesh::tetrahedron qembramesh::newhulltet(point a, point b, point c, point p,
                                               tetrahedron from) {
  triface t;
  maketetrahedron(&t);
  const point corners[4] = {a, b, c, p};
  for (int i = 0; i < 4; i++) settetcorner(t.tet, i, corners[i]);
  copyattributes(from, t.tet);
  return t.tet;
}

void qembramesh::inserthullsite(point p, triface* horiz, queue* flipqueue) {
  triface g = *horiz;
  g.ver |= 1;
  point a = org(g), b = dest(g), c = apex(g);
  const triface t = {newhulltet(a, b, c, p, g.tet), 0, 0};
  bondfaces(t, g);
  enqueueflipface(g, flipqueue);
  hullfacecount--;
  const point side[3][2] = {{a, b}, {b, c}, {c, a}};
  for (const auto& e : side) {
    triface f = faceat(t.tet, e[0], e[1], p), n;
    tetneighbor(f, n);
    if (n.tet == dummytet) closeopenface(&f, flipqueue);
  }
  *horiz = g;
}

// The recursion of the covering runs on an explicit stack: a point that
// sees a large part of the hull must not exhaust the call stack. Faces are
// taken in the order the recursion would take them, and a face glued in
// the meantime is skipped when its turn comes. Every step covers, glues or
// leaves one face, so the hull size bounds the number of steps.
void qembramesh::closeopenface(triface* openface, queue* flipqueue) {
  std::vector<triface> open(1, *openface);
  const long limit = 2 * (hullfacecount + 2) + 1;
  long steps = 0;
  while (!open.empty()) {
    triface f = open.back(), n;
    open.pop_back();
    tetneighbor(f, n);
    if (n.tet != dummytet) continue;
    walkguard(steps, limit, "closeopenface");
    closeoneface(f, flipqueue, open);
  }
}

// f = (a, b, p) is open, its edge on the old hull. Turning around ab from
// f's tetrahedron reaches the other hull face h = (b, a, d) at that edge.
void qembramesh::closeoneface(const triface& f, queue* flipqueue, std::vector<triface>& open) {
  const point a = org(f), b = dest(f), p = apex(f);
  triface cur = f, h;
  long steps = 0;
  for (;;) {
    findedge(&cur, a, b);
    h = otherfaceatedge(cur);
    triface n;
    tetneighbor(h, n);
    if (n.tet == dummytet) break;
    cur = n;
    walkguard(steps, tetpool->livecount + 1, "closeopenface");
  }
  if (h.tet == f.tet && h.loc == f.loc) {
    internalerror("Internal error in closeopenface():  The open face's edge is not on the hull.\n");
  }
  findedge(&h, b, a);
  const point d = apex(h);
  if (d == p) {
    // Another new tetrahedron's open face: the two are glued.
    bondfaces(f, h);
    triface q = f;
    enqueueflipface(q, flipqueue);
    return;
  }
  if (orient3d(b, a, d, p) >= 0.0) {
    // h is not visible from p: f stays on the hull.
    hullfacecount++;
    dummytet[0] = encode(f.tet, f.loc);
    return;
  }
  const triface t2 = {newhulltet(b, a, d, p, h.tet), 0, 0};
  bondfaces(t2, h);
  bondfaces(f, faceat(t2.tet, b, a, p));
  enqueueflipface(h, flipqueue);
  hullfacecount--;
  open.push_back(faceat(t2.tet, d, b, p));
  open.push_back(faceat(t2.tet, a, d, p));
}

}  // namespace QEMBRA_NS
