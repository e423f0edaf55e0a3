// The subfaces around each edge of a given mesh linked into rings in their
// order of rotation, and the test that tells the ring edges where facets
// meet, which carry a subsegment.
#include <functional>
#include <memory>

#include "qembra/mesh/mesh_structure.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

namespace {

bool hascorner(qembramesh::shellface s, qembramesh::point p) {
  return s[3] == p || s[4] == p || s[5] == p;
}

}  // namespace

void qembramesh::ringsubfaces() {
  int* rawstart = nullptr;
  shellface* rawlist = nullptr;
  makesubfacemap(rawstart, rawlist);
  std::unique_ptr<int[]> start(rawstart);
  std::unique_ptr<shellface[]> incident(rawlist);
  list ring(sizeof(face), nullptr, 256, 128);

  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      if (decodeptr(s.sh[s.shver >> 1]) != dummysh) continue;
      point p = sorg(s), q = sdest(s);
      ring.append(&s);
      const int row = pointposition(p);
      for (int i = start[row]; i < start[row + 1]; i++) {
        if (incident[i] == rec || !hascorner(incident[i], q)) continue;
        face n;
        n.sh = incident[i];
        findedge(&n, p, q);
        int at = ring.len();
        for (int k = 0; k + 1 < ring.len(); k++) {
          point ak = sapex(*static_cast<face*>(ring[k]));
          point anext = sapex(*static_cast<face*>(ring[k + 1]));
          if (facedihedral(p, q, ak, sapex(n)) < facedihedral(p, q, ak, anext)) {
            at = k + 1;
            break;
          }
        }
        ring.insert(at, &n);
      }
      for (int k = 0; k < ring.len(); k++) {
        setsneighbor(*static_cast<face*>(ring[k]), *static_cast<face*>(ring[(k + 1) % ring.len()]));
      }
      ring.clear();
    }
  }
}

// One subface, three or more, a change of marker or a crease.
bool qembramesh::ringneedssegment(const face& s, double eps) const {
  face seg;
  ssubseg(s, seg);
  if (seg.sh != dummysh) return false;
  face n, after;
  sneighbor(s, n);
  sneighbor(n, after);
  if (n.sh == s.sh || after.sh != s.sh || shellmark(s) != shellmark(n)) return true;
  point p = sorg(s), q = sdest(s), r = sapex(s), d = sapex(n);
  return !iscoplanar(p, q, r, d, orient3d(p, q, r, d), eps);
}

void qembramesh::foreachsegmentedge(double eps, const std::function<void(const face& s)>& f) {
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      if (ringneedssegment(s, eps)) f(s);
    }
  }
}

}  // namespace QEMBRA_NS
