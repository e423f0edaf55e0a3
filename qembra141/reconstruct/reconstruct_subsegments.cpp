// The subfaces around each edge of a given mesh linked into rings in their
// order of rotation, and the subsegments on the edges where the surface
// creases, changes its marker or branches.
#include "qembra141/qembramesh.h"

#include <cstdio>
#include <memory>

namespace qembra_141 {

namespace {

bool hascorner(qembramesh::shellface s, qembramesh::point p) {
  return s[3] == p || s[4] == p || s[5] == p;
}

qembramesh::face ringitem(const qembramesh::list& ring, int i) {
  return *static_cast<const qembramesh::face*>(ring[i]);
}

}  // namespace

void qembramesh::reconsubfacerings() {
  const int first = input->firstnumber;
  int* rawstart = nullptr;
  shellface* rawsubs = nullptr;
  makesubfacemap(rawstart, rawsubs);
  std::unique_ptr<int[]> start(rawstart);
  std::unique_ptr<shellface[]> subs(rawsubs);
  list ring(sizeof(face), nullptr, 256, 128);

  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      face link;
      spivot(s, link);
      if (link.sh != dummysh) continue;
      const point a = sorg(s), b = sdest(s);
      ring.append(&s);
      const int row = pointmark(a) - first;
      for (int i = start[row]; i < start[row + 1]; i++) {
        if (subs[i] == rec || !hascorner(subs[i], b)) continue;
        face n;
        n.sh = subs[i];
        findedge(&n, a, b);
        // Into the first gap, seen from its first member, that n's angle
        // falls inside; after the last member otherwise.
        int at = ring.len();
        for (int j = 0; j + 1 < ring.len(); j++) {
          const point here = sapex(ringitem(ring, j));
          if (facedihedral(a, b, here, sapex(ringitem(ring, j + 1))) >
              facedihedral(a, b, here, sapex(n))) {
            at = j + 1;
            break;
          }
        }
        ring.insert(at, &n);
      }
      // A single subface links the edge to itself.
      for (int k = 0; k < ring.len(); k++) {
        setspivot(ringitem(ring, k), ringitem(ring, (k + 1) % ring.len()));
      }
      ring.clear();
    }
  }
}

void qembramesh::reconsubsegments() {
  const double eps = behavior->coplanartol;
  int number = 1;
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      face seg;
      sspivot(s, seg);
      if (seg.sh != dummysh) continue;
      const point a = sorg(s), b = sdest(s), c = sapex(s);
      face n, back;
      spivot(s, n);
      spivot(n, back);
      // One subface, three or more, a crease or a change of marker.
      bool segment = n.sh == s.sh || back.sh != s.sh || shellmark(n.sh) != shellmark(s.sh);
      if (!segment) {
        const point d = sapex(n);
        segment = !iscoplanar(a, b, c, d, orient3d(a, b, c, d), eps);
      }
      if (!segment) continue;
      makeshellface(subsegpool, &seg);
      seg.sh[3] = a;
      seg.sh[4] = b;
      setshellmark(seg.sh, number++);
      // Round the ring from s; a ring is never longer than the pool.
      face cur = s;
      long steps = 0;
      do {
        ssbond(cur, seg);
        face next;
        spivot(cur, next);
        cur = next;
        if (++steps > subfacepool->livecount) {
          std::printf("Internal error in reconstructmesh():  A ring of subfaces does not close.\n");
          internalerror();
        }
      } while (cur.sh != s.sh);
    }
  }
}

}  // namespace qembra_141
