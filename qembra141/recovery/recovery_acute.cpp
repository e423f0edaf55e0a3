// The corner types of segment endpoints: acute where two subsegments meet
// at the given angle or less.
#include <cmath>
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// The unit vector from p to q.
void unitfrom(const double* p, const double* q, double* u) {
  double l = 0.0;
  for (int i = 0; i < 3; i++) {
    u[i] = q[i] - p[i];
    l += u[i] * u[i];
  }
  l = std::sqrt(l);
  for (int i = 0; i < 3; i++) u[i] /= l;
}

// Whether two of the subsegments ending at p make an angle whose cosine is
// at least cb.
bool hasacutepair(Q& m, Q::point p, const int* idx2seglist, Q::shellface* segsperverlist,
                  double cb) {
  const int i = m.pointmark(p) - m.input->firstnumber;
  for (int a = idx2seglist[i]; a < idx2seglist[i + 1]; a++) {
    const Q::point pa = Q::sorg(Q::face{segsperverlist[a], 0}) == p
                            ? Q::sdest(Q::face{segsperverlist[a], 0})
                            : Q::sorg(Q::face{segsperverlist[a], 0});
    double ua[3];
    unitfrom(p, pa, ua);
    for (int b = a + 1; b < idx2seglist[i + 1]; b++) {
      const Q::point pb = Q::sorg(Q::face{segsperverlist[b], 0}) == p
                              ? Q::sdest(Q::face{segsperverlist[b], 0})
                              : Q::sorg(Q::face{segsperverlist[b], 0});
      double ub[3];
      unitfrom(p, pb, ub);
      if (ua[0] * ub[0] + ua[1] * ub[1] + ua[2] * ub[2] >= cb) return true;
    }
  }
  return false;
}

}  // namespace

void qembramesh::markacutevertices(double angle) {
  if (behavior->verbose > 0) std::printf("  Marking segments have acute corners.\n");
  const double cb = std::cos(angle * 3.14159265358979323846 / 180.0);
  int* idx2seglist = nullptr;
  shellface* segsperverlist = nullptr;
  makesegmentmap(idx2seglist, segsperverlist);
  subsegpool->traversalinit();
  for (shellface s = shellfacetraverse(subsegpool); s != nullptr;
       s = shellfacetraverse(subsegpool)) {
    for (int k = 0; k < 2; k++) {
      const point p = k == 0 ? sorg(face{s, 0}) : sdest(face{s, 0});
      const int t = pointtype(p);
      // A point typed by an earlier stage (or an earlier subsegment) keeps it.
      if (t == ACUTE_CORNER || t == SEGMENT_CORNER || t == SEGMENT_STEINER) continue;
      const bool acute = hasacutepair(*this, p, idx2seglist, segsperverlist, cb);
      setpointtype(p, acute ? ACUTE_CORNER : SEGMENT_CORNER);
    }
  }
  delete[] idx2seglist;
  delete[] segsperverlist;
}

}  // namespace qembra_141
