// The subfaces around each edge of a given mesh linked into rings in their
// order of rotation, and the test that tells the ring edges where facets
// meet, which carry a subsegment (needle subfaces judged by what lies
// beyond them).
#include <functional>
#include <memory>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_structure.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

namespace {

bool hascorner(qembramesh::shellface s, qembramesh::point p) {
  return s[3] == p || s[4] == p || s[5] == p;
}

// Whether the corners of s lie on one line within eps: its height over its
// longest edge (three points of a segment, in coordinates that round them
// off its line, cut into a facet's triangulation). Such a subface has no
// plane of its own; its longest edge is set in e, turned to it.
bool isneedle(const qembramesh::face& s, qembramesh::face* e, double eps) {
  qembramesh::face t = s;
  double longest = -1.0;
  for (int k = 0; k < 3; k++, qembramesh::snextedge(t)) {
    const double l = vec::dist2(qembramesh::sorg(t), qembramesh::sdest(t));
    if (l > longest) {
      longest = l;
      *e = t;
    }
  }
  double ab[3], ac[3], n[3];
  vec::sub(qembramesh::sdest(s), qembramesh::sorg(s), ab);
  vec::sub(qembramesh::sapex(s), qembramesh::sorg(s), ac);
  vec::cross(ab, ac, n);
  return vec::len(n) <= eps * longest;
}

// The far corner of the subface across the edge of e (e's ring of two), or
// null where the ring holds another number.
qembramesh::point farcornerbeyond(const qembramesh::face& e) {
  qembramesh::face n, after;
  qembramesh::sneighbor(e, n);
  qembramesh::sneighbor(n, after);
  if (n.sh == e.sh || after.sh != e.sh) return nullptr;
  const qembramesh::point a = qembramesh::sorg(e), b = qembramesh::sdest(e);
  for (int k = 3; k < 6; k++) {
    if (n.sh[k] != a && n.sh[k] != b) return n.sh[k];
  }
  return nullptr;
}

// The corner that stands for s's side of its edge in the crease test: s's
// apex, or for a needle the far corner of the subface beyond its longest
// edge, along whose line s lies. Null when the edge is the needle's
// longest (a crease there would be a second segment a rounding beside the
// first) and at a needle whose neighbour there is not one subface.
qembramesh::point sidecorner(const qembramesh::face& s, double eps, bool* longest) {
  qembramesh::face e;
  *longest = false;
  if (!isneedle(s, &e, eps)) return qembramesh::sapex(s);
  if (e.sh == s.sh && (e.shver >> 1) == (s.shver >> 1)) {
    *longest = true;
    return nullptr;
  }
  return farcornerbeyond(e);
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
  if constexpr (!version::kCreasesByFold) {
    point p = sorg(s), q = sdest(s), r = sapex(s), d = sapex(n);
    return !iscoplanar(p, q, r, d, orient3d(p, q, r, d), eps);
  }
  // A thin solid's walls are cut into needles along its edges: the fold,
  // not the orientation over the mean edge length, tells the crease.
  bool longest1 = false, longest2 = false;
  const point p = sorg(s), q = sdest(s);
  const point r = sidecorner(s, eps, &longest1), d = sidecorner(n, eps, &longest2);
  if (longest1 || longest2) return false;
  if (r == nullptr || d == nullptr) return true;
  return !isflatfold(p, q, r, d, orient3d(p, q, r, d), eps);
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
