// The periodic segment groups: every segment on a periodic facet related
// to its image segment on the partner facet with the transformations both
// ways, the relation closed under composition, and an index that gives the
// records of a segment mark at once.
#include <cmath>
#include <memory>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"
#include "qembra/regions/regions_internal.h"

namespace QEMBRA_NS {

namespace {

const qembramesh::pbcdata& record(const qembramesh::list* l, int i) {
  return *static_cast<const qembramesh::pbcdata*>((*l)[i]);
}

// The side of record r that carries segment mark m, or -1.
int sideof(const qembramesh::pbcdata& r, int m) {
  return r.sidesegmark[0] == m ? 0 : r.sidesegmark[1] == m ? 1 : -1;
}

}  // namespace

bool qembramesh::relates(int m, int w) const {
  for (int i = 0; i < segmentpbcgroups->len(); i++) {
    const pbcdata& r = record(segmentpbcgroups, i);
    if ((r.sidesegmark[0] == m && r.sidesegmark[1] == w) ||
        (r.sidesegmark[0] == w && r.sidesegmark[1] == m)) {
      return true;
    }
  }
  return false;
}

void qembramesh::addsegmentgroup(int m, int w, const face& g, const face& h, int fm1, int fm2,
                                 const double a[4][4], const double b[4][4]) {
  pbcdata r;
  r.sidemark[0] = fm1;
  r.sidemark[1] = fm2;
  r.sidesegmark[0] = m;
  r.sidesegmark[1] = w;
  r.sidehandle[0] = g;
  r.sidehandle[1] = h;
  std::memcpy(r.sidematrix[0], a, sizeof(r.sidematrix[0]));
  std::memcpy(r.sidematrix[1], b, sizeof(r.sidematrix[1]));
  segmentpbcgroups->append(&r);
}

// The image h of subsegment `seg` seen from subface s of a periodic facet;
// false when the image is not found (s then adds no record). groupside is
// s's side in its facet group. A reconstructed mesh passes its
// point-to-subsegment map.
bool qembramesh::segmentimage(face seg, face s, face* image, int* groupside,
                              const int* segstart, shellface* segitems) {
  pbcdata* pd = nullptr;
  int f1 = 0, f2 = 1;
  getsubpbcgroup(&s, &pd, &f1, &f2);
  *groupside = f1;
  const point a = sorg(seg), b = sdest(seg);
  if (!behavior->reconstruct) {
    double mid[3], q[3];
    for (int k = 0; k < 3; k++) mid[k] = 0.5 * (a[k] + b[k]);
    face partner;
    if (getsubpbcsympoint(mid, &s, q, &partner) == OUTSIDE) return false;
    ssubseg(partner, *image);
    return image->sh != dummysh;
  }
  // A reconstructed mesh: the partner of a is a vertex, and the image is
  // the subsegment there whose other end is b's image.
  const double(*M)[4] = pd->sidematrix[f1];
  double a2[3], b2[3];
  regions::transform(M, a, a2);
  regions::transform(M, b, b2);
  const double tol = diagonal * behavior->coplanartolerance;
  point p = point2pbcpt(a);
  if (p == nullptr || vec::dist(p, a2) > tol) {
    double q[3];
    face partner;
    if (getsubpbcsympoint(a, &s, q, &partner) != ONVERTEX) {
      meshassertfailed("qembra142/regions_seggroups", __LINE__, "0");
    }
    p = sorg(partner);
  }
  const int j = pointmark(p) - input->firstnumber;
  int i = segstart[j];
  for (; i < segstart[j + 1]; i++) {
    shellface cand = segitems[i];
    point other = cand[3] == p ? cand[4] : cand[3];
    if (vec::dist(other, b2) <= tol) break;
  }
  if (!(i < segstart[j + 1])) {
    meshassertfailed("qembra142/regions_seggroups", __LINE__, "i < idx2seglist[j + 1]");
  }
  image->sh = segitems[i];
  image->shver = 0;
  return true;
}

void qembramesh::createsegpbcgrouptable() {
  delete segmentpbcgroups;
  segmentpbcgroups = new list((int)sizeof(pbcdata), nullptr, 256, 128);
  // Made before the walk over the subsegments: making it walks them too.
  incidencemap map;
  if (behavior->reconstruct) makesegmentmap(map.start, map.items);
  subsegpool->traversalinit();
  while (shellface segsh = shellfacetraverse(subsegpool)) {
    const face g = {segsh, 0};
    const int m = shellmark(g);
    face start = shellword(segsh, 0);
    if (start.sh == dummysh) continue;
    face s = start;
    long steps = 0;
    do {
      if (shellpbcgroup(s) != -1) {
        face h;
        int side = 0;
        if (segmentimage(g, s, &h, &side, map.start, map.items)) {
          const int w = shellmark(h);
          if (!relates(m, w)) {
            const pbcdata& G = subfacepbcgroups[shellpbcgroup(s)];
            addsegmentgroup(m, w, g, h, G.sidemark[side], G.sidemark[1 - side],
                            G.sidematrix[side], G.sidematrix[1 - side]);
          }
        }
      }
      sneighborself(s);
      walkguard(steps, subfacepool->livecount + 1, "createsegpbcgrouptable");
    } while (s.sh != start.sh && s.sh != dummysh);
  }
  composesegmentgroups();
  indexsegmentgroups();
}

// For records E (marks k, x) and F (marks x, n) a record (k, n) with the
// composed transformations, until no new pair appears.
void qembramesh::composesegmentgroups() {
  for (int e = 0; e < segmentpbcgroups->len(); e++) {
    for (int i = 0; i < 2; i++) {
      for (int f = 0; f < segmentpbcgroups->len(); f++) {
        if (f == e) continue;
        // Copies: appending may move the list's storage.
        const pbcdata E = record(segmentpbcgroups, e), F = record(segmentpbcgroups, f);
        const int x = E.sidesegmark[i], k = E.sidesegmark[1 - i];
        const int jf = sideof(F, x);
        if (jf < 0) continue;
        const int n = F.sidesegmark[1 - jf];
        if (relates(k, n)) continue;
        double kn[4][4], nk[4][4];
        regions::matmul(F.sidematrix[jf], E.sidematrix[1 - i], kn);
        regions::matmul(E.sidematrix[i], F.sidematrix[1 - jf], nk);
        addsegmentgroup(k, n, E.sidehandle[1 - i], F.sidehandle[1 - jf], 0, 0, kn, nk);
      }
    }
  }
}

// segpbcgroupstart[m] .. segpbcgroupstart[m + 1] - 1 index, in
// segpbcgroupitems, the records naming segment mark m (ascending).
void qembramesh::indexsegmentgroups() {
  int top = (int)subsegpool->livecount;
  for (int i = 0; i < segmentpbcgroups->len(); i++) {
    const pbcdata& r = record(segmentpbcgroups, i);
    for (int m : r.sidesegmark) top = m > top ? m : top;
  }
  delete[] segpbcgroupstart;
  delete[] segpbcgroupitems;
  segpbcgroupstart = new int[top + 2]();
  segpbcgroupitems = new int[2 * segmentpbcgroups->len() + 1]();
  for (int i = 0; i < segmentpbcgroups->len(); i++) {
    const pbcdata& r = record(segmentpbcgroups, i);
    for (int m : r.sidesegmark) {
      if (m >= 0) segpbcgroupstart[m + 1]++;
    }
  }
  for (int m = 0; m <= top; m++) segpbcgroupstart[m + 1] += segpbcgroupstart[m];
  std::unique_ptr<int[]> fill(new int[top + 1]);
  for (int m = 0; m <= top; m++) fill[m] = segpbcgroupstart[m];
  for (int i = 0; i < segmentpbcgroups->len(); i++) {
    const pbcdata& r = record(segmentpbcgroups, i);
    for (int m : r.sidesegmark) {
      if (m >= 0) segpbcgroupitems[fill[m]++] = i;
    }
  }
}

}  // namespace QEMBRA_NS
