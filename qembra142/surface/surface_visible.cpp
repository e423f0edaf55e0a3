// Attaching a point outside a facet's current triangulation: a fan of new
// subfaces from the point to every boundary edge it sees, on both sides of
// the given one; every covered edge goes to the flip queue.
#include "qembra142/mesh/mesh_assert.h"
#include "qembra142/predicates/predicates.h"
#include "qembra142/qembramesh.h"

namespace qembra_142 {

namespace {
// A new subface (o, d, p) at version 0 with the fields a fan inherits.
qembramesh::face fansubface(qembramesh& m, int shmark, const qembramesh::face& from,
                            qembramesh::point o, qembramesh::point d, qembramesh::point p) {
  qembramesh::face s;
  m.makeshellface(m.subfacepool, &s);
  qembramesh::setsorg(s, o);
  qembramesh::setsdest(s, d);
  qembramesh::setsapex(s, p);
  m.setshellmark(s, shmark);
  if (m.behavior->quality && m.hasconstraints) m.setareabound(s, m.areabound(from));
  if (m.haspbc) m.setshellpbcgroup(s, m.shellpbcgroup(from));
  return s;
}
}  // namespace

void qembramesh::collectvisiblesubs(int shmark, point p, face* horiz, queue* flipqueue) {
  horiz->shver &= ~1;
  const face e = *horiz;
  const point horg = sorg(e), hdest = sdest(e), q = abovepoint;
  const double s = orient3d(horg, hdest, sapex(e), q) > 0.0 ? -1.0 : 1.0;
  const face first = fansubface(*this, shmark, e, hdest, horg, p);
  sbond(first, e);
  face queued = e;
  enqueueflipedge(queued, flipqueue);
  // Both fans together turn around each boundary vertex once.
  const long limit = 6 * (subfacepool->livecount + 2);

  // Around horg: each boundary edge (x, h) that p sees strictly gets the
  // subface (h, x, p), bonded at (p, h) to the previous one.
  face spin = e, prev = first;
  prev.shver = 2;  // (horg, p)
  point h = horg;
  long steps = 0;
  for (;;) {
    face edge = spin;
    sprevedge(edge);
    face n;
    sneighbor(edge, n);
    if (n.sh != dummysh) {
      if (sorg(n) != h) sreverse(n);
      QEMBRA_MESH_ASSERT("qembra.cxx", sorg(n) == h);  // sorg(spinedge) == horg
      spin = n;
      walkguard(steps, limit, "collectvisiblesubs");
      continue;
    }
    const point x = sorg(edge);
    if (s * orient3d(x, h, q, p) >= 0.0) break;
    face made = fansubface(*this, shmark, edge, h, x, p);
    sbond(made, edge);
    made.shver = 4;  // (p, h)
    sbond(made, prev);
    enqueueflipedge(edge, flipqueue);
    made.shver = 2;  // (x, p)
    prev = made;
    spin = edge;  // runs x -> h
    h = x;
    walkguard(steps, limit, "collectvisiblesubs");
  }

  // Around hdest, mirrored: boundary edges (h, y) get (y, h, p).
  spin = e;
  prev = first;
  prev.shver = 4;  // (p, hdest)
  h = hdest;
  for (;;) {
    face edge = spin;
    snextedge(edge);
    face n;
    sneighbor(edge, n);
    if (n.sh != dummysh) {
      if (sdest(n) != h) sreverse(n);
      QEMBRA_MESH_ASSERT("qembra.cxx", sdest(n) == h);  // sdest(spinedge) == hdest
      spin = n;
      walkguard(steps, limit, "collectvisiblesubs");
      continue;
    }
    const point y = sdest(edge);
    if (!(s * orient3d(h, y, q, p) < 0.0)) break;
    face made = fansubface(*this, shmark, edge, y, h, p);
    sbond(made, edge);
    made.shver = 2;  // (h, p)
    sbond(made, prev);
    enqueueflipedge(edge, flipqueue);
    made.shver = 4;  // (p, y)
    prev = made;
    spin = edge;  // runs h -> y
    h = y;
    walkguard(steps, limit, "collectvisiblesubs");
  }
  prev.shver = 4;
  dummysh[0] = encode(prev.sh, 4);
}

}  // namespace qembra_142
