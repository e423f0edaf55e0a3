// The drivers that empty a queue of faces by flips (every face locally
// Delaunay afterwards, or every face not carrying a subface; flips that
// circle end the pass, flipcycle), and the replay of recorded flips
// backwards.
#include "qembra141/qembramesh.h"
#include "qembra/flips/flips_note.h"
#include "qembra/surface/surface_flipcycle.h"

#include <cstdio>

namespace qembra_141 {

namespace {
long flipsum(const qembramesh& m) { return m.flip23s + m.flip32s + m.flip22s + m.flip44s; }

// The corners of the tetrahedron a popped entry names, when it still has
// the recorded face and a tetrahedron on its other side: that tetrahedron's
// far corner; null for a stale, dead or hull entry.
qembramesh::point livefar(qembramesh& m, const qembramesh::badface& entry) {
  const qembramesh::triface& t = entry.tt;
  if (t.tet == nullptr || t.tet == m.dummytet || t.tet[4] == nullptr) return nullptr;
  if (qembramesh::org(t) != entry.forg || qembramesh::dest(t) != entry.fdest ||
      qembramesh::apex(t) != entry.fapex) {
    return nullptr;
  }
  if (qembramesh::oppo(t) == nullptr) return nullptr;
  qembramesh::triface n;
  qembramesh::sym(t, n);
  if (n.tet == m.dummytet) return nullptr;
  return qembramesh::oppo(n);
}
}  // namespace

long qembramesh::flip(queue* flipqueue, badface** plastflip) {
  if (behavior->verbose > 1) {
    std::printf("    Do flipface queue: %ld faces.\n", (long)flipqueue->len());
  }
  const long before = flipsum(*this);
  if (plastflip != nullptr) {
    if (flippool == nullptr) {
      flippool = new memorypool((int)sizeof(badface), 1024, WORD_POINTER, 8);
    }
    flippool->restart();
    *plastflip = nullptr;
  }

  flipcycle cycle;
  while (!flipqueue->empty()) {
    const badface entry = *static_cast<badface*>(flipqueue->pop());
    const point e = livefar(*this, entry);
    if (e == nullptr) continue;
    triface t = entry.tt;
    if ((t.ver & 1) == 0) t.ver++;
    const point a = org(t), b = dest(t), c = apex(t), d = oppo(t);
    const double s = insphere_sos(a, b, c, d, e, pointmark(a), pointmark(b), pointmark(c),
                                  pointmark(d), pointmark(e));
    // Zero: the perturbation could not separate the points; such a face
    // is left as it is.
    if (s <= 0.0) continue;

    flipcase fc;
    if (!respectsubfaces) {
      fc = categorizeface(t);
    } else {
      const double tol = behavior->coplanartol;
      int tries = 0;
      fc = categorizeface(t);
      while (fc == DEGENERATE && ++tries < 32) {
        behavior->coplanartol *= 0.1;
        fc = categorizeface(t);
      }
      behavior->coplanartol = tol;
      if (fc == DEGENERATE && behavior->verbose > 0) {
        std::printf("Warning:  Can't flip a degenerate tetrahedron.\n");
      }
    }
    if (!flipbycategory(&t, fc, flipqueue)) continue;
    if (plastflip != nullptr) pushflip(flippool, t, fc, plastflip);
    if (cycle.flipped(a, b, c)) {
      if (behavior->verbose > 0) {
        flipcycle::say(pointmark(a), pointmark(b), pointmark(c), flipqueue->len());
      }
      flipqueue->clear();
      break;
    }
  }

  const long flips = flipsum(*this) - before;
  if (behavior->verbose > 1) std::printf("    %ld flips.\n", flips);
  return flips;
}

void qembramesh::repairflips(queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    Repair flip %ld faces.\n", (long)flipqueue->len());
  }
  const long before = flipsum(*this);
  while (!flipqueue->empty()) {
    const badface entry = *static_cast<badface*>(flipqueue->pop());
    const point e = livefar(*this, entry);
    if (e == nullptr) continue;
    triface t = entry.tt;
    if (carriessubface(t)) continue;
    if ((t.ver & 1) == 0) t.ver++;
    const point a = org(t), b = dest(t), c = apex(t), d = oppo(t);
    const double s = insphere_sos(a, b, c, d, e, pointmark(a), pointmark(b), pointmark(c),
                                  pointmark(d), pointmark(e));
    if (s <= 0.0) continue;
    respectsubfaces = 0;
    const flipcase fc = categorizeface(t);
    respectsubfaces = 1;
    switch (fc) {
      case T23: flip23(&t, flipqueue); break;
      case T32:
        if (!subfaceahead(t, 2)) flip32(&t, flipqueue);
        break;
      case T22: {
        triface back = t;
        reverseedge(back);
        if (!subfaceahead(t, 1) && !subfaceahead(back, 1)) flip22(&t, flipqueue);
        break;
      }
      case T44:
        if (!subfaceahead(t, 3)) flip22(&t, flipqueue);
        break;
      default: break;
    }
  }
  if (behavior->verbose > 1) std::printf("    %ld flips.\n", flipsum(*this) - before);
}

void qembramesh::undoflip(badface* lastflip) {
  for (badface* rec = lastflip; rec != nullptr; rec = rec->nextitem) {
    triface t = rec->tt;
    findface(&t, rec->forg, rec->fdest, rec->fapex);
    switch ((flipcase)(int)rec->key) {
      case T23: flip32(&t, nullptr); break;
      case T32: flip23(&t, nullptr); break;
      case T22:
      case T44: flip22(&t, nullptr); break;
      default: break;
    }
  }
}

}  // namespace qembra_141
