// The two passes that empty a flip queue: `flip` classifies each failing
// face (with a shrinking tolerance where subfaces are linked) and may
// record its flips; `lawson` decides by orientation tests alone and keeps
// subsegments, queuing those its flips remove as missing.
#include <cstdio>
#include <vector>

#include "qembra/flips/flips_note.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/surface/surface_flipcycle.h"

namespace QEMBRA_NS {

namespace {

// The corner of face f that is neither x nor y.
qembramesh::point thirdcorner(const qembramesh::triface& f, qembramesh::point x,
                              qembramesh::point y) {
  qembramesh::point c[3] = {qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f)};
  for (qembramesh::point p : c) {
    if (p != x && p != y) return p;
  }
  return nullptr;
}

}  // namespace

// The face of t read against its tetrahedron's orientation, (dest, org,
// apex) of the even version, then the opposite corner and e: positive when
// e lies inside the circumsphere. The perturbation by the points' indices
// makes it nonzero for distinct points; the indices are read only then, as
// a cospherical five is rare and every read may miss the cache.
double qembramesh::insphereacross(triface t, point e) const {
  t.ver &= ~1;
  point a = org(t), b = dest(t), c = apex(t), d = oppo(t);
  const double sign = insphere(b, a, c, d, e);
  if (sign != 0.0) return sign;
  return insphere_sos(b, a, c, d, e, pointmark(b), pointmark(a), pointmark(c), pointmark(d),
                      pointmark(e));
}

// Entries are never searched for and removed: one whose tetrahedron died
// or whose neighbour changed since it was queued is dropped here.
bool qembramesh::takeflipface(queue* flipqueue, triface& t) {
  const badface b = *static_cast<badface*>(flipqueue->pop());
  t = b.tt;
  if (t.tet == nullptr || isdead(t.tet)) return false;
  triface n;
  tetneighbor(t, n);
  if (n.tet == dummytet) return false;
  return oppo(n) == b.foppo;
}

// With subfaces linked, an undecidable face is asked again with a tenth of
// the tolerance, 32 answers at most; the tolerance is restored.
qembramesh::facecategory qembramesh::categorizetolerant(triface& t) {
  if (!checksubfaces) return categorizeface(t);
  const double saved = behavior->coplanartolerance;
  facecategory fc = categorizeface(t);
  for (int asked = 1; fc == N40 && asked < 32; asked++) {
    behavior->coplanartolerance *= 0.1;
    fc = categorizeface(t);
  }
  behavior->coplanartolerance = saved;
  if (fc == N40 && behavior->verbose) std::printf("Warning:  Can't flip a degenerate tetrahedron.\n");
  return fc;
}

void qembramesh::recordflip(const triface& t, facecategory fc, badface** plastflip) {
  pushflip(fliprecpool, t, fc, plastflip);
}

long qembramesh::flip(queue* flipqueue, badface** plastflip) {
  if (behavior->verbose > 1) {
    std::printf("    Do flipface queue: %ld faces.\n", (long)flipqueue->len());
  }
  const long before = flipcount();
  if (plastflip != nullptr) {
    if (fliprecpool == nullptr) {
      fliprecpool = new memorypool((int)sizeof(badface), 1020, WORD_POINTER, 0);
    } else {
      fliprecpool->restart();
    }
    *plastflip = nullptr;
  }
  flipcycle cycle;
  while (!flipqueue->empty()) {
    triface t;
    if (!takeflipface(flipqueue, t)) continue;
    t.ver |= 1;
    triface n;
    tetneighbor(t, n);
    double sign = insphereacross(t, oppo(n));
    QEMBRA_MESH_ASSERT("qembra142/delaunay_flip", sign != 0.0);
    if (sign <= 0.0) continue;
    const point a = org(t), b = dest(t), c = apex(t);
    facecategory fc = categorizetolerant(t);
    if (!flipbycategory(&t, fc, flipqueue)) continue;
    if (plastflip != nullptr) recordflip(t, fc, plastflip);
    if (cycle.flipped(a, b, c)) {
      if (behavior->verbose > 0) {
        flipcycle::say(pointmark(a), pointmark(b), pointmark(c), flipqueue->len());
      }
      flipqueue->clear();
      break;
    }
  }
  const long done = flipcount() - before;
  if (behavior->verbose > 1) std::printf("    %ld flips.\n", done);
  return done;
}

// Before a flip that removes the edge xy of t: true when a subsegment on
// it forbids the flip (subfaces linked). With subsegments linked per edge,
// the subsegment is queued as missing and its words are cleared in every
// tetrahedron around xy, so the flip may go on.
bool qembramesh::keepsegment(const triface& t, list* misseglist) {
  const point x = org(t), y = dest(t);
  if (checksubfaces) {
    triface h = t;
    face seg;
    tsspivot(&h, &seg);
    return seg.sh != dummysh;
  }
  if (!subsegsattached()) return false;
  face seg = shellword(t.tet, 8 + locver2edge[t.loc][t.ver]);
  if (seg.sh == dummysh) return false;
  if (behavior->verbose > 2) {
    std::printf("    Queuing missing segment (%d, %d).\n", pointmark(x), pointmark(y));
  }
  if (misseglist != nullptr) {
    badface* b = static_cast<badface*>(misseglist->append(nullptr));
    b->ss = seg;
    b->forg = sorg(seg);
    b->fdest = sdest(seg);
  }
  std::vector<triface> ring;
  bool closed;
  collectring(x, y, t, true, ring, closed, nullptr);
  for (const triface& h : ring) h.tet[8 + locver2edge[h.loc][h.ver]] = encode(dummysh, 0);
  return false;
}

long qembramesh::lawson(list* misseglist, queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    Do flipface queue: %ld faces.\n", (long)flipqueue->len());
  }
  const long before = flipcount();
  while (!flipqueue->empty()) {
    triface t;
    if (!takeflipface(flipqueue, t)) continue;
    t.ver = 0;
    point a = org(t), b = dest(t), c = apex(t), d = oppo(t);
    triface bace;
    tetneighbor(t, bace);
    point e = oppo(bace);
    if (insphereacross(t, e) <= 0.0) continue;
    // Where the line de meets the plane of abc: inside the triangle (all
    // three positive) or beyond the edge of the last test.
    double o = orient3d(a, b, d, e);
    if (o > 0.0) {
      nextedge(t);
      o = orient3d(b, c, d, e);
      if (o > 0.0) {
        nextedge(t);
        o = orient3d(c, a, d, e);
        if (o > 0.0) nextedge(t);
      }
    }
    const point x = org(t), y = dest(t);
    if (o > 0.0) {
      if (checksubfaces) {
        face s;
        tetsubface(t, s);
        if (s.sh != dummysh) continue;
      }
      flip23(&t, flipqueue);
    } else if (o < 0.0) {
      // Exactly three tetrahedra around xy: the one across xyd holds e.
      triface xyd = otherfaceatedge(t), n;
      findedge(&xyd, x, y);
      tetneighbor(xyd, n);
      if (n.tet == dummytet || oppo(n) != e) continue;
      if (keepsegment(xyd, misseglist)) continue;
      flip32(&xyd, flipqueue);
    } else {
      // x, y, d, e coplanar: four tetrahedra around xy (a 4-4 flip), or two
      // with both side faces on the hull (a 2-2 flip).
      triface xyd = otherfaceatedge(t), n;
      tetneighbor(xyd, n);
      bool flippable = false;
      if (n.tet != dummytet) {
        findedge(&n, x, y);
        triface next;
        tetneighbor(otherfaceatedge(n), next);
        if (next.tet != dummytet) {
          findedge(&next, x, y);
          flippable = thirdcorner(otherfaceatedge(next), x, y) == e;
        }
      } else {
        findedge(&bace, x, y);
        tetneighbor(otherfaceatedge(bace), n);
        flippable = n.tet == dummytet;
      }
      if (!flippable || keepsegment(t, misseglist)) continue;
      flip22(&t, flipqueue);
    }
  }
  const long done = flipcount() - before;
  if (behavior->verbose > 1) std::printf("    %ld flips.\n", done);
  return done;
}

}  // namespace QEMBRA_NS
