// The protecting point that splits a missing subsegment, placed from its
// reference point by the rule of the segment's type and moved a little by
// a seeded random amount.
#include <cmath>
#include <cstdio>
#include <utility>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

double dist(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// a + f (b - a) into v.
void along(const double* a, const double* b, double f, double* v) {
  for (int i = 0; i < 3; i++) v[i] = a[i] + f * (b[i] - a[i]);
}

// The input has no valid split point here: it is refused.
[[noreturn]] void nosplitpoint() {
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  Hint:  Use -d switch to check it.\n");
  throw 1;
}

}  // namespace

// The two ends of the segment that split point p lies inside, from the
// subsegment its shell link names; false for a point that is no split point.
bool qembramesh::segmentthrough(point p, point ends[2]) {
  if (pointtype(p) != SEGMENT_STEINER && pointtype(p) != SEGMENT_CORNER) return false;
  if (point2sh(p) == nullptr) return false;
  face seg{decodeptr(point2sh(p)), 0};
  // A live subsegment (a subface has an apex).
  if (seg.sh == dummysh || seg.sh[3] == nullptr || seg.sh[5] != nullptr) return false;
  ends[0] = getsubsegfarorg(&seg);
  ends[1] = getsubsegfardest(&seg);
  return p != ends[0] && p != ends[1];
}

// The vertex a split of seg from refpoint goes on the sphere around, when
// the two segments leave it as a fan (fanprotection); else null. `acute` is
// the end the usual rule measures from.
qembramesh::point qembramesh::fanvertex(face seg, point refpoint, point acute) {
  point t[2];
  if (refpoint == nullptr || !segmentthrough(refpoint, t)) return nullptr;
  const point s[2] = {getsubsegfarorg(&seg), getsubsegfardest(&seg)};
  return fansplits.fanend(s, t, acute);
}

// The ladder of splits from refpoint has grown longer than any legal
// input needs: the two segments are refused, named by the vertex they
// share where they have one.
void qembramesh::refuseladder(face seg, point refpoint) {
  point t[2] = {refpoint, refpoint};
  if (!segmentthrough(refpoint, t)) t[0] = t[1] = refpoint;
  const point s[2] = {getsubsegfarorg(&seg), getsubsegfardest(&seg)};
  fanprotection::refuseladder(s, t, [this](point p) { return pointmark(p); });
}

qembramesh::point qembramesh::getsplitpoint(face* splitseg, double* refpoint) {
  face& seg = *splitseg;
  face rev = seg;
  sesym(rev);
  const point farorg = getsegmentorigin(&seg), fardest = getsegmentorigin(&rev);
  const bool acuteorg = pointtype(farorg) == ACUTE_CORNER;
  const bool acutedest = pointtype(fardest) == ACUTE_CORNER;
  const int type = acuteorg && acutedest ? 3 : (acuteorg || acutedest ? 2 : 1);
  point ek = nullptr;
  if (type == 2) {
    // The acute end goes to the origin side.
    if (acutedest) sesym(seg);
    ek = acutedest ? fardest : farorg;
  }
  const point ei = sorg(seg), ej = sdest(seg), r = refpoint;
  if (behavior->verbose > 1) {
    std::printf("  Splitting segment (%d, %d) type-%d with refpoint %d.\n", pointmark(ei),
                pointmark(ej), type, r != nullptr ? pointmark(r) : -1);
  }
  double v[3];
  const double* ec = ei;
  const double* other = ej;
  double split = 0.0;
  const int rung = r != nullptr ? fansplits.rungabove(r) : 1;
  if (rung == 0) refuseladder(seg, r);
  const double tol = behavior->coplanartol * bboxdiagonal;
  const point fan = fanvertex(seg, r, ek);
  const bool onfan = fan != nullptr && fanprotection::onsphere(fan, ei, ej, r, tol, v);
  // Across from the reference point, unshifted: a shift along the segment
  // would put the reference point back in a diametral ball.
  const bool across = !onfan && type != 2 && r != nullptr &&
                      fanprotection::climbsout(rung, fanprotection::ruleonestep(ei, ej, r)) &&
                      fanprotection::across(ei, ej, r, tol, v);
  if (onfan) {
    // Measured from the fan's vertex as from an acute end (rule 2).
    ec = ek = fan;
    r2count++;
    split = dist(v, ei) / dist(ej, ei);
  } else if (across) {
    r1count++;
    split = dist(v, ei) / dist(ej, ei);
  } else if (type != 2 || r == nullptr) {
    // Rule 1; without a reference point the midpoint.
    const double lij = dist(ei, ej);
    double d = lij / 2.0;
    if (r != nullptr) {
      const double lip = dist(ei, r), ljp = dist(ej, r);
      if (lip < ljp && lip < lij / 2.0) {
        d = lip;
      } else if (ljp < lip && ljp < lij / 2.0) {
        ec = ej;
        other = ei;
        d = ljp;
      }
    }
    along(ec, other, d / lij, v);
    r1count++;
    split = dist(v, ec) / dist(other, ec);
  } else {
    // Rule 2 on the sphere around the acute end through r, else rule 3.
    ec = ek;
    const double lki = dist(ek, ei), lkj = dist(ek, ej), lkp = dist(ek, r);
    if (!(lki < lkp && lkp < lkj)) nosplitpoint();
    along(ek, ej, lkp / lkj, v);
    const double lvj = lkj - lkp, lvp = dist(v, r);
    if (lvp > lvj) {
      const double liv = dist(ei, v);
      const double d = lvp <= liv / 2.0 ? lki + liv - lvp : lki + liv / 2.0;
      along(ek, ej, d / lkj, v);
      if (behavior->verbose > 1) std::printf("    Using rule-3.\n");
      r3count++;
    } else {
      r2count++;
    }
    split = dist(v, ei) / dist(ej, ei);
  }
  // Crossing segments are split again and again towards their common point
  // until a subsegment's length underflows to 0: its split point is then
  // 0/0. No point can be placed on such a subsegment.
  if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) nosplitpoint();
  int chase;
  const nearendchase::verdict near =
      nearendsplits.judge(ei, ej, r, v, behavior->coplanartol * bboxdiagonal, &chase);
  if (near == nearendchase::HOPELESS) nosplitpoint();
  if (behavior->verbose > 1) std::printf("    Split = %.12g.\n", split);

  point np = nullptr;
  makepoint(&np);
  const double l = dist(v, ec);
  const double q = across                                 ? 0.0
                   : (type == 2 || onfan) && r != nullptr ? randgenerator(dist(v, r) * 0.00001)
                                                          : randgenerator(l * 0.001);
  const double f = l > 0.0 ? 1.0 + q / l : 1.0;
  for (int i = 0; i < 3; i++) np[i] = ec[i] + f * (v[i] - ec[i]);
  setpointtype(np, type == 3 && !onfan ? SEGMENT_CORNER : SEGMENT_STEINER);
  fansplits.keeprung(np, rung);
  setpoint2sh(np, encode(seg.sh, seg.shver));
  if (near == nearendchase::NEAREND) nearendsplits.keep(np, chase);
  return np;
}

}  // namespace qembra_141
