// Segments inside the volume a hair apart: a piece encroached by a split
// point of another such segment lying nearly on its line is split at that
// point's foot, so that the two segments' vertices pair up across the gap.
#include <algorithm>
#include <functional>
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

// Beyond so many pieces the look for the segments near a pair costs more
// than it can spare: all of them count.
const size_t nearlookpieces = 4096;

}  // namespace

double qembramesh::hairapart() const {
  return cascade::finestshare * boxdiagonal(xmax - xmin, ymax - ymin, zmax - zmin);
}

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
  return apexfootpoint(seg, [this](point a) { return loosesplitpoint(a); }, newpt, paired);
}

// The foot on seg of an apex round it that `pairs` takes, lies in its
// sphere a hair off its line and far enough from both ends; of several,
// the foot nearest the middle.
bool qembramesh::apexfootpoint(const face& seg, const std::function<bool(point)>& pairs,
                               point newpt, point* paired) {
  const point e1 = sorg(seg), e2 = sdest(seg);
  std::vector<point> apexes;
  if (!subsegringapexes(seg, e1, e2, apexes)) return false;

  double cent[3], u[3];
  for (int k = 0; k < 3; k++) cent[k] = 0.5 * (e1[k] + e2[k]);
  const double r = vec::dist(e1, cent);
  vec::sub(e2, e1, u);
  const double length2 = vec::dot(u, u);
  if (!(length2 > 0.0)) return false;
  const double hair = hairapart();
  double best = 0.0;
  bool found = false;
  for (point a : apexes) {
    if (a == nullptr || !pairs(a) || !insphereof(cent, r, a)) continue;
    double w[3], foot[3];
    vec::sub(a, e1, w);
    const double s = vec::dot(w, u) / length2;
    const double nearend = std::min(s, 1.0 - s) * std::sqrt(length2);
    for (int k = 0; k < 3; k++) foot[k] = e1[k] + s * u[k];
    const double h = vec::dist(a, foot);
    if (!(h <= hair) || !(pairedfoot * h <= nearend)) continue;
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
  // A refused try may have released some of its cavities already.
  for (int i = 0; i < n; i++) {
    if (tetlists[i] != nullptr) cavity += tetlists[i]->len();
  }
  (inserted ? loneinsertedwork : lonerefusedwork) += cavity;
}

// Inserted centres pay only while their cavities stay small: beside two
// segments 2e-7 apart with free points among them (ends a hair apart fall
// together) the centres taken have cavities of thousands of flat
// tetrahedra, a tenth of the mesh each, which the points put back as flat
// as before, and the refused ones kept under sixteen times their work for
// a quarter of a minute. Once all of the work passes 256 times the mesh's
// tetrahedra refinement stops too (that pair passes 500; a 2 x 2 grid of
// segments 1e-5 apart, whose refinement goes on to a sixth of its
// tetrahedra above the bound, passes 64, and stopped there it left twice
// as many).
bool qembramesh::lonestopunpaid() const {
  const long workshare = 16, meshshare = 256;
  if (!hairbeyondreach) return false;
  return lonerefusedwork > workshare * (loneinsertedwork + tetpool->livecount) ||
         lonerefusedwork + loneinsertedwork > meshshare * tetpool->livecount;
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
  const double length = looselengthnear(seg);
  if (!(gap > 0.0) || length / gap > (double)segbudgets.sharedleft()) {
    hairbeyondreach = true;
    segbudgets.capshared(cascade::persegment);
  }
  return hairbeyondreach;
}

// The length of the segments inside the volume a hair from seg's, directly
// or through others. Segments farther off split as any other: a pair 3e-4
// apart meets the bound alone, and six segments 3 from it, whose lengths
// counted too, put it beyond reach and left a tenth of the mesh above the
// bound beside it.
double qembramesh::looselengthnear(const face& seg) {
  std::vector<shellface> pieces;
  subsegpool->traversalinit();
  while (shellface sh = shellfacetraverse(subsegpool)) {
    if (shellword(sh, 0).sh == dummysh) pieces.push_back(sh);
  }
  const double hair2 = hairapart() * hairapart();
  std::vector<char> near(pieces.size(), pieces.size() > nearlookpieces ? 1 : 0);
  std::vector<size_t> todo;
  for (size_t i = 0; i < pieces.size() && todo.empty(); i++) {
    if (pieces[i] == seg.sh) {
      near[i] = 1;
      todo.push_back(i);
    }
  }
  while (!todo.empty()) {
    const face a{pieces[todo.back()], 0};
    todo.pop_back();
    for (size_t j = 0; j < pieces.size(); j++) {
      const face b{pieces[j], 0};
      if (near[j] || vec::segmentsdist2(sorg(a), sdest(a), sorg(b), sdest(b)) > hair2) continue;
      near[j] = 1;
      todo.push_back(j);
    }
  }
  double length = 0.0;
  for (size_t i = 0; i < pieces.size(); i++) {
    const face s{pieces[i], 0};
    if (near[i]) length += vec::dist(sorg(s), sdest(s));
  }
  return length;
}

}  // namespace QEMBRA_NS
