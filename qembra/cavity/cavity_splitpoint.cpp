// Protecting points of missing segments: the reference point that sees a
// segment at the largest angle from inside its diametral ball, and the
// split point on the subsegment chosen by the acuteness of its ends.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// Tracks the vertex inside the segment's diametral ball whose circle
// through the segment's ends is largest; the first one to reach a size
// wins a tie.
struct refsearch {
  const qembramesh& m;
  qembramesh::point o, q;
  qembramesh::point best = nullptr;
  double bestsize = 0.0;

  // The vertex nearest the ball outside it, and how far out, while
  // nothing lies inside.
  qembramesh::point rim = nullptr;
  double rimexcess = 0.0;

  static bool candidate(const double* o, const double* q, const double* p) {
    double u[3], v[3];
    vec::sub(o, p, u);
    vec::sub(q, p, v);
    return vec::dot(u, v) <= 0.0;  // false for a dot product that is no number
  }
  // Whether p is in the ball; one outside is kept as the rim while it is
  // the nearest so far.
  bool inball(qembramesh::point p) {
    if (candidate(o, q, p)) return true;
    double u[3], v[3];
    vec::sub(o, p, u);
    vec::sub(q, p, v);
    double most = 0.0;
    const double* ends[3] = {o, q, p};
    for (const double* x : ends) {
      for (int k = 0; k < 3; k++) most = std::max(most, std::fabs(x[k]));
    }
    // The dot product in units of the rounding it may carry: the corners
    // of a turned rectangle lie on one sphere only up to that.
    const double lu = vec::len(u), lv = vec::len(v);
    const double excess = vec::dot(u, v) / (DBL_EPSILON * (most * (lu + lv) + lu * lv));
    if (excess == excess && (rim == nullptr || excess < rimexcess)) {
      rim = p;
      rimexcess = excess;
    }
    return false;
  }
  // The reference point found: with none inside the ball, a vertex on its
  // sphere up to rounding (the other diagonal of a turned rectangle, which
  // the segment crosses).
  qembramesh::point found() const {
    if (best != nullptr) return best;
    return rim != nullptr && rimexcess <= kRimUnits ? rim : nullptr;
  }
  static constexpr double kRimUnits = 16.0;
  // False when no circle passes through o, q and p (p on the segment).
  bool offer(qembramesh::point p) {
    double cent[3], size = 0.0;
    const bool circle = m.circumsphere(o, q, p, nullptr, cent, &size);
    if (!circle) size = 0.0;
    if (best == nullptr || size > bestsize) {
      best = p;
      bestsize = size;
    }
    return circle;
  }
};

void along(const double* from, const double* to, double s, double* out) {
  for (int k = 0; k < 3; k++) out[k] = from[k] + s * (to[k] - from[k]);
}

}  // namespace

qembramesh::point qembramesh::scoutrefpoint(triface* searchtet, point tend) {
  const point o = org(*searchtet);
  if (behavior->verbose > 2) {
    std::printf("  Scout the reference point of segment (%d, %d).\n", pointmark(o),
                pointmark(tend));
  }
  refsearch rs{*this, o, tend};
  const point first[3] = {apex(*searchtet), dest(*searchtet), oppo(*searchtet)};
  for (point p : first) {
    if (rs.inball(p)) rs.offer(p);
  }
  triface nb;
  tetneighbor(*searchtet, nb);
  if (nb.tet != dummytet) {
    point p = oppo(nb);
    if (rs.inball(p)) rs.offer(p);
  }

  // Enter the tetrahedron beyond the face opposite o.
  triface cur = *searchtet;
  for (cur.loc = 0; cur.loc < 4 && oppo(cur) != o; cur.loc++) {
  }
  long steps = 0;
  for (;;) {
    tetneighborself(cur);
    cur.ver = 0;
    // The walk ends at the hull or, should the tetrahedra around the
    // segment form a loop, after visiting them all.
    if (cur.tet == dummytet || ++steps > tetpool->livecount) return rs.found();
    const point x = oppo(cur);
    if (x == tend) return rs.found();
    if (x != o && x != rs.best && rs.inball(x) && !rs.offer(x)) return x;
    // The exit face: the first face (a, b, x) with the segment's end
    // strictly beyond it.
    int i = 0;
    while (i < 3 && !(orient3d(org(cur), dest(cur), x, tend) < 0.0)) {
      nextedge(cur);
      i++;
    }
    // A crossing through an edge or a vertex gives no strict exit: the
    // walk cannot advance and stops with what it has found.
    if (i == 3) return rs.found();
    nextfaceinside(cur);
  }
}

// The two ends of the segment that split point p lies inside, from the
// subsegment its shell link names; false for a point that is no split point.
bool qembramesh::segmentthrough(point p, point ends[2]) {
  if (pointtype(p) != SEGSTEINERPOINT && pointtype(p) != SEGMENTPOINT) return false;
  if (point2sh(p) == nullptr) return false;
  const shellface sh = decodeptr(point2sh(p));
  // A live subsegment (a subface has an apex).
  if (sh == dummysh || sh[3] == nullptr || sh[5] != nullptr) return false;
  ends[0] = segmentend(sh, sh[3], false, "segmentthrough");
  ends[1] = segmentend(sh, sh[4], false, "segmentthrough");
  return p != ends[0] && p != ends[1];
}

// The vertex a split of seg from refpoint goes on the sphere around, when
// the two segments leave it as a fan (fanprotection); else null. `acute` is
// the end the usual rule measures from.
qembramesh::point qembramesh::fanvertex(const face& seg, point refpoint, point acute) {
  point t[2];
  if (!segmentthrough(refpoint, t)) return nullptr;
  const point s[2] = {segmentend(seg.sh, seg.sh[3], false, "fanvertex"),
                      segmentend(seg.sh, seg.sh[4], false, "fanvertex")};
  return fansplits.fanend(s, t, acute);
}

// The ladder of splits from refpoint has grown longer than any legal
// input needs: the two segments are refused, named by the vertex they
// share where they have one.
void qembramesh::refuseladder(const face& seg, point refpoint) {
  point t[2] = {refpoint, refpoint};
  if (!segmentthrough(refpoint, t)) t[0] = t[1] = refpoint;
  const point s[2] = {segmentend(seg.sh, seg.sh[3], false, "refuseladder"),
                      segmentend(seg.sh, seg.sh[4], false, "refuseladder")};
  fanprotection::refuseladder(s, t, [this](point p) { return pointmark(p); });
}

qembramesh::point qembramesh::getsplitpoint(face* splitseg, point refpoint) {
  face rev = *splitseg;
  sreverse(rev);
  const point ends[2] = {getsegmentorigin(splitseg), getsegmentorigin(&rev)};
  const bool acute[2] = {pointtype(ends[0]) == ACUTEPOINT, pointtype(ends[1]) == ACUTEPOINT};
  int stype = 1;
  point A = nullptr;
  if (acute[0] && acute[1]) {
    stype = 3;
  } else if (acute[0]) {
    stype = 2;
    A = ends[0];
  } else if (acute[1]) {
    stype = 2;
    A = ends[1];
    sreverse(*splitseg);
  }
  const point ei = sorg(*splitseg), ej = sdest(*splitseg);
  if (behavior->verbose > 1) {
    std::printf("  Splitting segment (%d, %d) type-%d with refpoint %d.\n", pointmark(ei),
                pointmark(ej), stype, pointmark(refpoint));
  }

  const int rung = fansplits.rungabove(refpoint);
  if (rung == 0) refuseladder(*splitseg, refpoint);

  double split[3];
  const double* base;
  double ratio;
  bool shift = true;
  const double tol = behavior->coplanartolerance * diagonal;
  const point fan = fanvertex(*splitseg, refpoint, A);
  if (fan != nullptr && fanprotection::onsphere(fan, ei, ej, refpoint, tol, split)) {
    // Measured from the fan's vertex as from an acute end (rule 2).
    stype = 2;
    base = A = fan;
    ratio = vec::dist(split, ei) / vec::dist(ej, ei);
    r2count++;
  } else if (stype != 2 &&
             fanprotection::climbsout(rung, fanprotection::ruleonestep(ei, ej, refpoint)) &&
             fanprotection::across(ei, ej, refpoint, tol, split)) {
    // Across from the reference point, unshifted: a shift along the
    // segment would put the reference point back in a diametral ball.
    base = ei;
    ratio = vec::dist(split, ei) / vec::dist(ej, ei);
    shift = false;
    r1count++;
  } else if (stype != 2) {
    const double L = vec::dist(ei, ej);
    const double d1 = vec::dist(refpoint, ei), d2 = vec::dist(refpoint, ej);
    if (d2 > d1 && d1 < 0.5 * L) {
      ratio = d1 / L;
      along(ei, ej, ratio, split);
      base = ei;
    } else if (d1 > d2 && d2 < 0.5 * L) {
      ratio = d2 / L;
      along(ej, ei, ratio, split);
      base = ej;
    } else {
      ratio = 0.5;
      along(ei, ej, ratio, split);
      base = ei;
    }
    r1count++;
  } else {
    const double R = vec::dist(refpoint, A);
    const double di = vec::dist(ei, A), dj = vec::dist(ej, A);
    if (!(R > di) || !(R < dj)) {
      refuseunexplained("Use -d switch to check it.");
    }
    along(A, ej, R / dj, split);
    const double d = vec::dist(refpoint, split);
    if (d <= dj - R) {
      r2count++;
    } else {
      const double t = vec::dist(split, ei);
      const double r3 = t / 2.0 >= d ? di + t - d : di + t / 2.0;
      along(A, ej, r3 / dj, split);
      if (behavior->verbose > 1) std::printf("    Using rule-3.\n");
      r3count++;
    }
    ratio = vec::dist(split, ei) / vec::dist(ej, ei);
    base = A;
  }
  if (behavior->verbose > 1) std::printf("    Split = %.12g.\n", ratio);

  point newpoint;
  makepoint(&newpoint);
  // A small random shift away from the base point keeps later split
  // points off exactly symmetric positions.
  const double len = vec::dist(split, base);
  const double z = !shift       ? 0.0
                   : stype != 2 ? randgenerator(0.001 * len)
                                : randgenerator(0.00001 * vec::dist(split, refpoint));
  const double stretch = len > 0.0 ? 1.0 + z / len : 1.0;
  for (int k = 0; k < 3; k++) newpoint[k] = base[k] + (split[k] - base[k]) * stretch;
  setpointtype(newpoint, stype == 3 ? SEGMENTPOINT : SEGSTEINERPOINT);
  fansplits.keeprung(newpoint, rung);
  // Without link words (no -p or -r) the slot after the coordinates is the
  // point's number, which must not be overwritten.
  if (pointlinkfirst + 1 < pointmarkerslot) {
    setpoint2sh(newpoint, encode(splitseg->sh, splitseg->shver));
  }
  return newpoint;
}

}  // namespace QEMBRA_NS
