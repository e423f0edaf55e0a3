// The subfaces around each edge linked into rings in their order of
// rotation, and the subsegments on the edges where facets meet.
#include <memory>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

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

void qembramesh::makesubsegments() {
  const double eps = behavior->coplanartolerance;
  const long guard = subfacepool->livecount + 1;
  int segmark = 1;
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      face seg;
      ssubseg(s, seg);
      if (seg.sh != dummysh) continue;
      point p = sorg(s), q = sdest(s), r = sapex(s);
      face n, after;
      sneighbor(s, n);
      sneighbor(n, after);
      bool make = n.sh == s.sh || after.sh != s.sh || shellmark(s) != shellmark(n);
      if (!make) {
        point d = sapex(n);
        make = !iscoplanar(p, q, r, d, orient3d(p, q, r, d), eps);
      }
      if (!make) continue;
      makeshellface(subsegpool, &seg);
      setsorg(seg, p);
      setsdest(seg, q);
      setpointtype(p, SEGMENTPOINT);
      setpointtype(q, SEGMENTPOINT);
      setshellmark(seg, segmark++);
      // Around the ring; the subsegment keeps the last subface visited.
      face cur = s;
      long steps = 0;
      do {
        ssegbond(cur, seg);
        sneighborself(cur);
        walkguard(steps, guard, "reconstructmesh");
      } while (cur.sh != s.sh);
    }
  }
  inputsegmentcount = subsegpool->livecount;
}

}  // namespace QEMBRA_NS
