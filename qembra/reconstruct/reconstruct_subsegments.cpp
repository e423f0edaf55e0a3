// The subsegments of a given mesh, on the ring edges where facets meet,
// numbered by the straight chains they form, with the chains as the
// input's segments.
#include <cmath>
#include <memory>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::makesubsegments() {
  const double eps = behavior->coplanartolerance;
  const long guard = subfacepool->livecount + 1;
  foreachsegmentedge(eps, [&](const face& s) {
    point p = sorg(s), q = sdest(s);
    face seg;
    makeshellface(subsegpool, &seg);
    setsorg(seg, p);
    setsdest(seg, q);
    setpointtype(p, SEGMENTPOINT);
    setpointtype(q, SEGMENTPOINT);
    setshellmark(seg, 0);
    // Around the ring; the subsegment keeps the last subface visited.
    face cur = s;
    long steps = 0;
    do {
      ssegbond(cur, seg);
      sneighborself(cur);
      walkguard(steps, guard, "reconstructmesh");
    } while (cur.sh != s.sh);
  });
  inputsegmentcount = marksegmentchains();
}

namespace {

// Whether the subsegments a-p and p-b run on in one straight line through
// p: the sine of their angle within the tolerance, and b beyond p.
bool straightthrough(const double* a, const double* p, const double* b, double eps) {
  double u[3], w[3], n[3];
  vec::sub(p, a, u);
  vec::sub(b, p, w);
  vec::cross(u, w, n);
  return vec::dot(u, w) > 0.0 && vec::len(n) <= eps * vec::len(u) * vec::len(w);
}

}  // namespace

// A given mesh names no segments, only the subsegments its creases carry;
// an input segment split a thousand times comes back as a thousand of
// them. The splits refinement may make are budgeted per input segment, so
// each straight chain of subsegments, through points where no third one
// ends, is numbered as the one segment it was cut from.
long qembramesh::marksegmentchains() {
  int* rawstart = nullptr;
  shellface* rawitems = nullptr;
  makesegmentmap(rawstart, rawitems);
  std::unique_ptr<int[]> start(rawstart);
  std::unique_ptr<shellface[]> items(rawitems);
  const double eps = 100.0 * behavior->coplanartolerance;
  // The subsegment after g across its end p, or null where the chain ends.
  auto nextat = [&](shellface g, point p) -> shellface {
    const int row = pointposition(p);
    if (start[row + 1] - start[row] != 2) return nullptr;
    const shellface n = items[start[row]] == g ? items[start[row] + 1] : items[start[row]];
    const point a = g[3] == p ? g[4] : g[3];
    const point b = n[3] == p ? n[4] : n[3];
    return straightthrough(a, p, b, eps) ? n : nullptr;
  };
  int chains = 0;
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    if (shellmark(face{g, 0}) != 0) continue;
    setshellmark(face{g, 0}, ++chains);
    for (int side = 3; side <= 4; side++) {
      shellface cur = g;
      point p = g[side];
      // A chain closed on itself stops where it began, marked.
      for (shellface n = nextat(cur, p); n != nullptr && shellmark(face{n, 0}) == 0;
           n = nextat(cur, p)) {
        setshellmark(face{n, 0}, chains);
        p = n[3] == p ? n[4] : n[3];
        cur = n;
      }
    }
  }
  return chains;
}

}  // namespace QEMBRA_NS
