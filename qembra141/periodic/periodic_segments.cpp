// The segment group list: each segment of a periodic facet paired with its
// image on the partner facet, the pairs reached through two groups added
// with the composed maps, and the index of the records by segment number.
#include "qembra141/qembramesh.h"

#include "qembra141/periodic/periodic_internal.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace qembra_141 {

namespace {

// A copy: appending to the list may move its storage.
qembramesh::pbcdata record(const qembramesh::list* l, int i) {
  return *static_cast<const qembramesh::pbcdata*>((*l)[i]);
}

bool paired(const qembramesh::list* l, int u, int w) {
  for (int i = 0; i < l->len(); i++) {
    const qembramesh::pbcdata r = record(l, i);
    if ((r.segid[0] == u && r.segid[1] == w) || (r.segid[0] == w && r.segid[1] == u)) return true;
  }
  return false;
}

void addpair(qembramesh::list* l, int u, int w, const qembramesh::face& su,
             const qembramesh::face& sw, int fu, int fw, const double a[4][4],
             const double b[4][4]) {
  qembramesh::pbcdata r;
  r.fmark[0] = fu;
  r.fmark[1] = fw;
  r.segid[0] = u;
  r.segid[1] = w;
  r.ss[0] = su;
  r.ss[1] = sw;
  std::memcpy(r.transmat[0], a, sizeof(r.transmat[0]));
  std::memcpy(r.transmat[1], b, sizeof(r.transmat[1]));
  l->append(&r);
}

}  // namespace

void qembramesh::createsegpbcgrouptable() {
  delete segpbctable;
  delete[] segpbcindex;
  delete[] segpbclist;
  segpbcindex = nullptr;
  segpbclist = nullptr;
  segpbctable = new list(sizeof(pbcdata), nullptr, 256, 128);

  // Direct pairs: the midpoint of a subsegment mapped from each periodic
  // subface of its ring lands on the partner subsegment.
  subsegpool->traversalinit();
  while (shellface rec = shellfacetraverse(subsegpool)) {
    face s;
    s.sh = rec;
    const point a = sorg(s), b = sdest(s);
    const int k1 = shellmark(rec);
    const face start = shellword(rec, 0);
    if (start.sh == dummysh || start.sh == nullptr) continue;
    face ring = start;
    long steps = 0;
    do {
      findedge(&ring, a, b);
      if (shellpbcgroup(ring.sh) != -1) {
        double mid[3], image[3];
        for (int k = 0; k < 3; k++) mid[k] = 0.5 * (a[k] + b[k]);
        face here = ring, there;
        getsubpbcsympoint(mid, &here, image, &there);
        face partner;
        partner.sh = nullptr;
        if (there.sh != nullptr && there.sh != dummysh) sspivot(there, partner);
        // An image that is on no subsegment pairs nothing.
        if (partner.sh != nullptr && partner.sh != dummysh) {
          partner.shver = 0;
          const int k2 = shellmark(partner.sh);
          if (!paired(segpbctable, k1, k2)) {
            pbcdata* g = nullptr;
            int side = 0, other = 1;
            getsubpbcgroup(&ring, &g, &side, &other);
            addpair(segpbctable, k1, k2, s, partner, g->fmark[side], g->fmark[other],
                    g->transmat[side], g->transmat[other]);
          }
        }
      }
      face next;
      spivot(ring, next);
      ring = next;
      if (++steps > subfacepool->livecount) {
        internalerror(
            "Internal error in createsegpbcgrouptable():  A ring of subfaces does not close.\n");
      }
    } while (ring.sh != start.sh && ring.sh != dummysh);
  }

  // Composed pairs: records (u, x) and (x, w) give (u, w). Records
  // appended here are walked too.
  for (int i = 0; i < segpbctable->len(); i++) {
    for (int f1 = 0; f1 < 2; f1++) {
      for (int j = 0; j < segpbctable->len(); j++) {
        if (j == i) continue;
        const pbcdata ri = record(segpbctable, i), rj = record(segpbctable, j);
        for (int f2 = 0; f2 < 2; f2++) {
          if (rj.segid[f2] != ri.segid[f1]) continue;
          const int u = ri.segid[1 - f1], w = rj.segid[1 - f2];
          if (paired(segpbctable, u, w)) continue;
          double uw[4][4], wu[4][4];
          periodic::matmul(rj.transmat[f2], ri.transmat[1 - f1], uw);
          periodic::matmul(ri.transmat[f1], rj.transmat[1 - f2], wu);
          addpair(segpbctable, u, w, ri.ss[1 - f1], rj.ss[1 - f2], 0, 0, uw, wu);
        }
      }
    }
  }

  // Index: the records of segment s are segpbclist[segpbcindex[s - 1]]
  // up to (not including) segpbclist[segpbcindex[s]].
  int top = (int)subsegpool->livecount;
  const int records = segpbctable->len();
  for (int i = 0; i < records; i++) {
    const pbcdata r = record(segpbctable, i);
    for (int s : r.segid) top = s > top ? s : top;
  }
  segpbcindex = new int[top + 1]();
  segpbclist = new int[2 * records + 1];
  for (int i = 0; i < records; i++) {
    const pbcdata r = record(segpbctable, i);
    for (int s : r.segid) {
      if (s >= 1) segpbcindex[s]++;
    }
  }
  for (int s = 1; s <= top; s++) segpbcindex[s] += segpbcindex[s - 1];
  std::unique_ptr<int[]> fill(new int[top + 1]);
  fill[0] = 0;
  for (int s = 1; s <= top; s++) fill[s] = segpbcindex[s - 1];
  for (int i = 0; i < records; i++) {
    const pbcdata r = record(segpbctable, i);
    for (int s : r.segid) {
      if (s >= 1) segpbclist[fill[s]++] = i;
    }
  }
}

}  // namespace qembra_141
