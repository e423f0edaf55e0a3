// Flips that clear the way for a missing subface: faces crossing it are
// flipped away, walking from face to face toward a front.
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

// Makes at most one flip, not always of the face passed in, and returns true once it is made. A
// null front limits the attempt to this one face.
bool qembramesh::constrainedflip(triface* flipface, triface* front, queue* flipqueue) {
  triface n;
  if (carriessubface(*flipface) || !flipneighbor(*flipface, &n)) return false;
  flipface->ver &= ~1;
  const point a = org(*flipface), b = dest(*flipface), c = apex(*flipface), d = oppo(*flipface);
  const point e = oppo(n);
  const double s = insphere_sos(b, a, c, d, e, pointmark(b), pointmark(a), pointmark(c),
                                pointmark(d), pointmark(e));
  // The reverse of the test in flip: a face qualifies when e is not inside the sphere of abcd. For
  // a, b, c at (0,0,0), (1,0,0), (0,1,0) and d, e at (0.3, 0.3, ±1), e is outside and the 2-3 flip
  // runs; at ±0.2 it is inside.
  if (s <= 0.0) {
    // Classified by geometry alone, so the cases below must look for subfaces themselves.
    respectsubfaces = 0;
    const flipcase fc = categorizeface(*flipface);
    respectsubfaces = 1;
    triface back = *flipface;
    reverseedge(back);
    switch (fc) {
      case T23: flip23(flipface, flipqueue); return true;
      case T32:
        // The handle now names the edge that vanishes; its two other faces vanish too, so neither
        // may carry a subface.
        if (!subfaceahead(*flipface, 2)) {
          flip32(flipface, flipqueue);
          return true;
        }
        break;
      case T22:
        if (!subfaceahead(*flipface, 1) && !subfaceahead(back, 1)) {
          flip22(flipface, flipqueue);
          return true;
        }
        break;
      case T44:
        if (!subfaceahead(*flipface, 3)) {
          flip22(flipface, flipqueue);
          return true;
        }
        break;
      case UNFLIPPABLE:
        if (front != nullptr) {
          // A face around the blocking edge may be flippable instead.
          triface spin = *flipface;
          const point own = apex(*flipface);
          while (getnextface(&spin, nullptr) && apex(spin) != own) {
            // A copy, since classification turns the handle; the null front keeps this from
            // spinning or walking further.
            triface tryface = spin;
            if (constrainedflip(&tryface, nullptr, flipqueue)) return true;
          }
        }
        break;
      default: break;
    }
    if (front == nullptr) return false;
  } else if (front == nullptr) {
    return false;
  }

  // Walk on through the neighbour toward the front.
  const point p = org(*front), q = dest(*front), r = apex(*front);
  sym(*flipface, n);
  if (n.tet == dummytet || oppo(n) == r) return false;
  findedge(&n, dest(*flipface), org(*flipface));
  n.ver &= ~1;
  for (int k = 0; k < 3; k++) {
    triface g;
    getnextface(&n, &g);
    // The walk leaves through the first face that has r strictly beyond it and meets the front's
    // triangle.
    if (orient3d(org(g), dest(g), apex(g), r) < 0.0 &&
        tri_tri_inter(org(g), dest(g), apex(g), p, q, r) == INTERSECTING) {
      if (behavior->verbose > 2) {
        std::printf("    Next crossface (%d, %d, %d).\n", pointmark(org(g)), pointmark(dest(g)),
                    pointmark(apex(g)));
      }
      return constrainedflip(&g, front, flipqueue);
    }
    nextedge(n);
  }
  return false;
}

}  // namespace qembra_141
