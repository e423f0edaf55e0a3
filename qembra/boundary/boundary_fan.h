// Segments whose splits chase each other in segment recovery: those that
// leave one vertex at a small angle (a fan of needle triangles) split on
// spheres around the vertex they share, those that run side by side a hair
// apart split across from each other, the same way in every version.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_BOUNDARY_FAN_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_BOUNDARY_FAN_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_BOUNDARY_FAN_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_BOUNDARY_FAN_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_BOUNDARY_FAN_H
#else
#define QEMBRA143_BOUNDARY_FAN_H
#endif

#include <cmath>
#include <cstdio>
#include <map>

namespace QEMBRA_NS {

// Two segments that leave vertex v at a small angle run side by side for
// their whole length. Split points on both at equal distances from v never
// fall in each other's diametral balls, however long the pieces between
// them; split points measured from their other ends (acute corners of their
// own, a few thousandths apart) each fall a little beyond the other's last
// one and climb the pair without end. A split of one from a reference point
// on the other is counted for v when it is not measured from v; after
// kLadder of them v is a fan vertex, and every such split of its segments
// goes on the sphere around v through the reference point.
class fanprotection {
 public:
  // Whether splits between two segments at v go on v's spheres; counts one
  // split that did not.
  bool protects(const double* v) {
    int& n = crossings[v];
    if (n >= kLadder) return true;
    n++;
    return false;
  }

  // The point of subsegment ei-ej (on a segment through v, v beyond one of
  // them) at r's distance from v, into s; false when that distance is not
  // strictly between the subsegment's ends' distances, or when the point
  // would lie within a few tolerances `tol` of r: where the segments run
  // that close, points on one sphere are one point to the generator.
  static bool onsphere(const double* v, const double* ei, const double* ej, const double* r,
                       double tol, double* s) {
    const double R = dist(r, v), di = dist(ei, v), dj = dist(ej, v);
    const double* far = di > dj ? ei : ej;
    const double dfar = di > dj ? di : dj, dnear = di > dj ? dj : di;
    if (!(R > dnear) || !(R < dfar)) return false;
    for (int k = 0; k < 3; k++) s[k] = v[k] + (far[k] - v[k]) * (R / dfar);
    return dist(s, r) > 4.0 * tol;
  }

  // Two segments side by side a gap h apart climb each other by rule 1
  // when neither has an end there: the point of one at distance |r - ei|
  // from its end lies h/sqrt(3) beyond the reference point r of the other,
  // and each new point is the reference of the next split, which walks
  // both segments in steps of h/sqrt(3) (a million steps at h = 1e-5 on a
  // length of 6). Such a ladder that has climbed past kLadder rungs with
  // steps too short to reach the subsegment's far end below the longest
  // ladder, `step` the part of the subsegment the rule-1 split goes on,
  // climbs out.
  static bool climbsout(int rung, double step) {
    return rung > kLadder && step * (kLongestLadder - rung) < 1.0;
  }
  // The part of subsegment ei-ej that rule 1 puts the split from r on:
  // the distance of r from the nearer end, where that is under half the
  // subsegment, else its middle.
  static double ruleonestep(const double* ei, const double* ej, const double* r) {
    const double L = dist(ei, ej), d1 = dist(r, ei), d2 = dist(r, ej);
    if (d2 > d1 && d1 < 0.5 * L) return d1 / L;
    if (d1 > d2 && d2 < 0.5 * L) return d2 / L;
    return 0.5;
  }
  // Points across from each other lie outside each other's diametral
  // balls: a split of a ladder that climbs out goes across from its
  // reference, the foot of r on subsegment ei-ej, into s. False when the
  // foot is not a few tolerances `tol` inside the subsegment.
  static bool across(const double* ei, const double* ej, const double* r, double tol,
                     double* s) {
    double d[3], len2 = 0.0, t = 0.0;
    for (int k = 0; k < 3; k++) {
      d[k] = ej[k] - ei[k];
      len2 += d[k] * d[k];
      t += (r[k] - ei[k]) * d[k];
    }
    if (!(len2 > 0.0)) return false;
    t /= len2;
    for (int k = 0; k < 3; k++) s[k] = ei[k] + t * d[k];
    return t > 0.0 && t < 1.0 && dist(s, ei) > 4.0 * tol && dist(s, ej) > 4.0 * tol;
  }

  // The cosine of the angle at v between the directions to a and b.
  static double cosat(const double* v, const double* a, const double* b) {
    double dot = 0.0;
    for (int k = 0; k < 3; k++) dot += (a[k] - v[k]) * (b[k] - v[k]);
    return dot / (dist(a, v) * dist(b, v));
  }

  // The largest angle (radians) at which two segments form a fan: within
  // it, a point on one lies within the other's diametral balls along its
  // whole length once they are split a few times.
  static constexpr double kFanAngle = 0.0122;  // 0.7 degrees

  // Each split point made from a split point of this recovery is one rung
  // higher than its reference. Splits that climb each other without end
  // make one ladder of ever higher rungs; the recovery of a legal input
  // climbs a few dozen. The rung of the split to be made from r, or 0 once
  // the ladder is longer than any recovery needs.
  int rungabove(const double* r) const {
    const auto f = rungs.find(r);
    const int n = f == rungs.end() ? 1 : f->second + 1;
    return n > kLongestLadder ? 0 : n;
  }
  void keeprung(const double* p, int n) { rungs[p] = n; }

  // The end that segments s and t (their two ends each) share, as s[*i] ==
  // t[*j] with their other ends apart; false when they share none.
  template <class P>
  static bool sharedend(const P s[2], const P t[2], int* i, int* j) {
    for (*i = 0; *i < 2; ++*i) {
      for (*j = 0; *j < 2; ++*j) {
        if (s[*i] == t[*j] && s[1 - *i] != t[1 - *j]) return true;
      }
    }
    return false;
  }

  // The vertex a split of segment s from a point of segment t goes on the
  // sphere around: the end they share, when they leave it within the fan
  // angle, it is not `acute` (the end the usual rule measures from) and
  // their splits have climbed each other long enough; else null.
  template <class P>
  P fanend(const P s[2], const P t[2], P acute) {
    int i, j;
    if (!sharedend(s, t, &i, &j) || s[i] == acute) return nullptr;
    if (cosat(s[i], s[1 - i], t[1 - j]) < std::cos(kFanAngle)) return nullptr;
    return protects(s[i]) ? s[i] : nullptr;
  }

  // Refuses segments s and t whose splits climbed each other past the
  // longest ladder, `mark` giving a point's number.
  template <class P, class M>
  [[noreturn]] static void refuseladder(const P s[2], const P t[2], const M& mark) {
    int i, j;
    if (sharedend(s, t, &i, &j)) {
      const double c = cosat(s[i], s[1 - i], t[1 - j]);
      refuse(mark(s[i]), mark(s[1 - i]), mark(t[j]), mark(t[1 - j]), mark(s[i]),
             std::acos(c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c)));
    }
    refuse(mark(s[0]), mark(s[1]), mark(t[0]), mark(t[1]), -1, 0.0);
  }

  // Refuses the input where the segments (s0, s1) and (t0, t1) split each
  // other without end: named by the vertex v they share and their angle
  // there, or by the two segments when they share none (v < 0).
  [[noreturn]] static void refuse(int s0, int s1, int t0, int t1, int v, double angle) {
    std::printf("Error:  Invalid PLC.\n");
    if (v >= 0) {
      std::printf(
          "  Segments (%d, %d) and (%d, %d) leave vertex %d within %.3g radians of each other.\n",
          s0, s1, t0, t1, v, angle);
      std::printf("  Hint:  Merge the needle triangles at vertex %d into fewer ones.\n", v);
    } else {
      std::printf("  Segments (%d, %d) and (%d, %d) run too close to be split apart.\n", s0, s1,
                  t0, t1);
      std::printf("  Hint:  Use -d switch to check them.\n");
    }
    throw 1;
  }

  void clear() {
    crossings.clear();
    rungs.clear();
  }

 private:
  static double dist(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
  }
  static constexpr int kLadder = 128;  // splits not measured from v before v is protected
  static constexpr int kLongestLadder = 4096;
  std::map<const double*, int> crossings;
  std::map<const double*, int> rungs;
};

}  // namespace QEMBRA_NS

#endif
