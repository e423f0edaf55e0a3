// Segments inside the volume a hair apart: a piece encroached by a split
// point of another such segment lying nearly on its line is split at that
// point's foot, so that the two segments' vertices pair up across the gap.
#include <algorithm>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"
#include "qembra/refine/refine_cascade.h"

namespace QEMBRA_NS {

namespace {

// A split at the middle lands up to a thousandth of half the piece off it,
// and each segment's splits land off by their own amounts; a vertex of the
// other segment that far beside a piece's end, a gap h away, lies in the
// piece's sphere while the piece is longer than about fifty times h, so
// the two segments split each other down to the gap along their whole
// length. A vertex whose foot lies at least this many times its distance
// from either end is paired: nearer an end, the sphere holds it no more.
const double pairedfoot = 16.0;

}  // namespace

// A split point of a segment inside the volume (its subsegment bounds no
// facet).
bool qembramesh::loosesplitpoint(point p) {
  if (pointtype(p) != SEGSTEINERPOINT || point2sh(p) == nullptr) return false;
  const shellface sh = decodeptr(point2sh(p));
  if (sh == dummysh || isdeadshell(sh) || sh[3] == nullptr || sh[5] != nullptr) return false;
  return shellword(sh, 0).sh == dummysh;
}

bool qembramesh::pairedsplitpoint(const face& seg, point newpt, point* paired) {
  // Judged within reach once, no piece is split at a foot again, and the
  // look round each piece is spared.
  if (looseapart && !hairbeyondreach) return false;
  if (loosesegs.empty() || shellword(seg.sh, 0).sh != dummysh) return false;
  const point e1 = sorg(seg), e2 = sdest(seg);
  std::vector<point> apexes;
  if (!subsegringapexes(seg, e1, e2, apexes)) return false;

  double cent[3], u[3];
  for (int k = 0; k < 3; k++) cent[k] = 0.5 * (e1[k] + e2[k]);
  const double r = vec::dist(e1, cent);
  vec::sub(e2, e1, u);
  const double length2 = vec::dot(u, u);
  if (!(length2 > 0.0)) return false;
  const double hair =
      cascade::finestshare * boxdiagonal(xmax - xmin, ymax - ymin, zmax - zmin);
  double best = 0.0;
  bool found = false;
  for (point a : apexes) {
    if (a == nullptr || !loosesplitpoint(a) || !insphereof(cent, r, a)) continue;
    double w[3], foot[3];
    vec::sub(a, e1, w);
    const double s = vec::dot(w, u) / length2;
    const double nearend = std::min(s, 1.0 - s) * std::sqrt(length2);
    for (int k = 0; k < 3; k++) foot[k] = e1[k] + s * u[k];
    const double h = vec::dist(a, foot);
    if (!(h <= hair) || !(pairedfoot * h <= nearend)) continue;
    // Of several, the foot nearest the middle.
    if (!found || nearend > best) {
      best = nearend;
      found = true;
      *paired = a;
      for (int k = 0; k < 3; k++) newpt[k] = foot[k];
    }
  }
  return found;
}

// Round segments stopped alone refinement goes on while it pays: beside
// two segments 1e-4 apart the cavities of refused centres take about a
// third of the tetrahedra the inserted ones take, all told. Beside three
// or more segments 1e-6 apart the flat tetrahedra round the spent pieces
// have centres far off, whose cavities take a tenth of the mesh each and
// are refused (they encroach the box's faces or take every tetrahedron
// round a piece) one after another, for minutes: once the refused work
// passes sixteen times the inserted work and the mesh's tetrahedra,
// refinement stops everywhere, as when any other budget is spent.
// A subface's centre counts as a tetrahedron's does: beside two segments
// 1e-5 apart along a box edge, 1e-3 from both its faces, the centres of
// the faces' subfaces were refused one after another, each cavity some
// six thousand flat tetrahedra, for minutes, and no tetrahedron's centre
// was ever tried.
void qembramesh::noteloneworkof(bool inserted, int n, list** tetlists) {
  long cavity = 0;
  for (int i = 0; i < n; i++) cavity += tetlists[i]->len();
  (inserted ? loneinsertedwork : lonerefusedwork) += cavity;
}

bool qembramesh::lonestopunpaid() const {
  const long workshare = 16;
  return hairbeyondreach &&
         lonerefusedwork > workshare * (loneinsertedwork + tetpool->livecount);
}

// The first pairing judges whether the bound is within reach of the split
// budget the segments inside the volume share: the flat tetrahedra across
// the gap meet it once the pieces of every such segment are about two gaps
// long, and the volume round them takes some five points per split. Two
// segments 8 long 3e-4 apart in a box 10 on a side meet it in seconds;
// 1.5e-4 apart their splits fit the budget too, but the 230,000 points of
// the volume round them took four times as long, seven times as long as
// the same pair slightly tilted took to spend the budget and stop: the
// splits are within reach only while half the budget left holds them.
// Four segments on the corners of a square pair each with its neighbours
// and across the diagonal, and each of their pieces asks for that: the
// lengths of all of them count, not only the two that paired first, which
// alone put four segments 1e-4 apart within reach, and their splits spent
// the whole budget with most of the box above the bound. Beyond reach
// every split more adds tetrahedra beside the gap with the same share of
// them above the bound, so the segments may make the splits of one
// segment's first part, and stop alone. Within reach nothing changes:
// the pieces split where any other segment's would (true: beyond reach,
// the paired split is taken).
bool qembramesh::pairsapart(const face& seg, point paired) {
  if (looseapart || !segbudgets.local()) return hairbeyondreach;
  looseapart = true;
  const point e1 = sorg(seg), e2 = sdest(seg);
  double u[3], w[3], c[3];
  vec::sub(e2, e1, u);
  vec::sub(paired, e1, w);
  vec::cross(u, w, c);
  const double gap = vec::len(c) / vec::len(u);
  const double length = looselength();
  if (!(gap > 0.0) || length / gap > (double)segbudgets.sharedleft()) {
    hairbeyondreach = true;
    segbudgets.capshared(cascade::persegment);
  }
  return hairbeyondreach;
}

// The length of all segments inside the volume.
double qembramesh::looselength() {
  double length = 0.0;
  subsegpool->traversalinit();
  while (shellface sh = shellfacetraverse(subsegpool)) {
    const face s{sh, 0};
    if (shellword(sh, 0).sh == dummysh) length += vec::dist(sorg(s), sdest(s));
  }
  return length;
}

}  // namespace QEMBRA_NS
