// Attaching a point outside a facet's current triangulation: a fan of new
// subfaces from the point to every boundary edge it sees, on both sides of
// the given one; every covered edge goes to the flip queue.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// A new subface (o, d, p) at version 0 with the fields a fan inherits from
// the boundary subface it covers.
qembramesh::face qembramesh::fansubface(int shmark, const face& from, point o, point d,
                                        point p) {
  face s;
  makeshellface(subfacepool, &s);
  setsorg(s, o);
  setsdest(s, d);
  setsapex(s, p);
  setshellmark(s, shmark);
  copyshellfields(from, s, false, true);
  return s;
}

void qembramesh::collectvisiblesubs(int shmark, point p, face* horiz, queue* flipqueue) {
  horiz->shver &= ~1;
  const face e = *horiz;
  const point horg = sorg(e), hdest = sdest(e);
  const double s = orient3d(horg, hdest, sapex(e), abovepoint) > 0.0 ? -1.0 : 1.0;
  face first = fansubface(shmark, e, hdest, horg, p);
  sbond(first, e);
  face queued = e;
  enqueueflipedge(queued, flipqueue);
  // Both fans together turn around each boundary vertex once.
  const long limit = 6 * (subfacepool->livecount + 2);
  long steps = 0;
  first.shver = 2;  // (horg, p)
  fanout(false, shmark, p, s, e, first, steps, limit, flipqueue);
  first.shver = 4;  // (p, hdest)
  face last = fanout(true, shmark, p, s, e, first, steps, limit, flipqueue);
  dummysh[0] = encode(last.sh, 4);
}

// One fan, turning around the boundary vertex h at one end of e: at its
// origin the boundary edges (x, h) p sees strictly get the subfaces
// (h, x, p); at its destination the edges (h, y) get (y, h, p). Each new
// subface is bonded at its edge with p to the one made before (`prev`,
// held at that edge); the last one made, or `prev`, is returned.
qembramesh::face qembramesh::fanout(bool atdest, int shmark, point p, double s, const face& e,
                                    face prev, long& steps, long limit, queue* flipqueue) {
  face spin = e;
  point h = atdest ? sdest(e) : sorg(e);
  const int bondver = atdest ? 2 : 4;  // the new subface's edge (h, p) or (p, h)
  for (;;) {
    face edge = spin;
    if (atdest) {
      snextedge(edge);
    } else {
      sprevedge(edge);
    }
    face spinedge;
    sneighbor(edge, spinedge);
    if (spinedge.sh != dummysh) {
      if (atdest) {
        const point hdest = h;
        if (sdest(spinedge) != hdest) sreverse(spinedge);
        QEMBRA_MESH_ASSERT("qembra.cxx", sdest(spinedge) == hdest);
      } else {
        const point horg = h;
        if (sorg(spinedge) != horg) sreverse(spinedge);
        QEMBRA_MESH_ASSERT("qembra.cxx", sorg(spinedge) == horg);
      }
      spin = spinedge;
      walkguard(steps, limit, "collectvisiblesubs");
      continue;
    }
    const point x = atdest ? sdest(edge) : sorg(edge);
    const double o = atdest ? orient3d(h, x, abovepoint, p) : orient3d(x, h, abovepoint, p);
    if (!(s * o < 0.0)) return prev;
    face made = atdest ? fansubface(shmark, edge, x, h, p) : fansubface(shmark, edge, h, x, p);
    sbond(made, edge);
    made.shver = bondver;
    sbond(made, prev);
    enqueueflipedge(edge, flipqueue);
    made.shver = 6 - bondver;
    prev = made;
    spin = edge;
    h = x;
    walkguard(steps, limit, "collectvisiblesubs");
  }
}

}  // namespace QEMBRA_NS
