// The volume phase of the Steiner point removal: points inside the volume
// removed or collapsed (each tried at most three times a pass), and the
// smoothing of relocated points that could not be removed.
#include <cmath>
#include <cstdio>
#include <vector>

#include "qembra/qembramesh.h"
#include "qembra/steiner/steiner_remove.h"

namespace QEMBRA_NS {

namespace {
// The handle of t with p as its origin.
qembramesh::triface withorigin(qembramesh::tetrahedron t, qembramesh::point p) {
  qembramesh::triface h = {t, 0, 0};
  for (h.loc = 0; h.loc < 4; h.loc++) {
    for (h.ver = 0; h.ver < 6; h.ver++) {
      if (qembramesh::org(h) == p) return h;
    }
  }
  return {t, 0, 0};
}
}  // namespace

// The corners of the faces on the outer space. A point set meshed without
// -p has no subfaces on its hull, so its hull corners are volume points;
// their star is open to the outside, and removing one would dent the hull.
std::vector<unsigned char> qembramesh::hullcorners(size_t size) {
  const int base = input->firstnumber;
  std::vector<unsigned char> onhull(size, 0);
  for (tetrahedron t : liverecords(tetpool, true)) {
    for (int f = 0; f < 4; f++) {
      triface h = {t, f, 0}, n;
      tetneighbor(h, n);
      if (n.tet != dummytet) continue;
      for (point c : {org(h), dest(h), apex(h)}) {
        const long k = (long)pointmark(c) - base;
        if (k >= 0 && k < (long)size) onhull[k] = 1;
      }
    }
  }
  return onhull;
}

bool qembramesh::removevolumepoints(bool coarsen, removallists& w) {
  const int base = input->firstnumber;
  std::vector<unsigned char> tries((size_t)pointpool->freshcount + 1, 0);
  const std::vector<unsigned char> onhull = hullcorners(tries.size());
  bool removed = false;
  for (tetrahedron t : liverecords(tetpool, true)) {
    for (int c = 0; c < 4 && !isdead(t); c++) {
      const point p = tetcorner(t, c);
      const long k = (long)pointmark(p) - base;
      if (pointtype(p) != VOLUMEPOINT || k < 0 || k >= (long)tries.size()) continue;
      if (tries[k] >= 3 || onhull[k]) continue;
      tries[k]++;
      if (!volumepointgoes(coarsen, t, p, w)) continue;
      triface h = withorigin(t, p);
      removed |= suppressvolpoint(&h, &w.fronts, &w.misfronts, &w.vertices, &w.flips, false);
      break;
    }
  }
  return removed;
}

bool qembramesh::volumepointgoes(bool coarsen, tetrahedron t, point p, removallists& w) {
  if (!coarsen) return !inputpoint(p);
  if (behavior->sizemap == 0) return !protectedpoint(p);
  // The point goes where the mean distance to its star's corners is
  // below its size.
  triface h = {t, 0, 0};
  w.star.append(&h);
  formstarpolyhedron(p, &w.star, &w.vertices, true);
  double sum = 0.0;
  for (int i = 0; i < w.vertices.len(); i++) {
    const point v = *static_cast<point*>(w.vertices[i]);
    sum += std::sqrt((v[0] - p[0]) * (v[0] - p[0]) + (v[1] - p[1]) * (v[1] - p[1]) +
                     (v[2] - p[2]) * (v[2] - p[2]));
  }
  const double mean = sum / w.vertices.len();
  w.star.clear();
  w.vertices.clear();
  return mean < pointsize(p);
}

void qembramesh::smoothrelocated() {
  if (behavior->verbose > 0) std::printf("  Smoothing relocated points.\n");
  const int base = input->firstnumber;
  std::vector<unsigned char> done((size_t)pointpool->freshcount + 1, 0);
  list star((int)sizeof(triface), nullptr, 256, 128);
  for (tetrahedron t : liverecords(tetpool, true)) {
    for (int c = 0; c < 4; c++) {
      const point p = tetcorner(t, c);
      const long k = (long)pointmark(p) - base;
      if (pointtype(p) != VOLUMEPOINT || inputpoint(p)) continue;
      if (k < 0 || k >= (long)done.size() || done[k]) continue;
      done[k] = 1;
      triface h = {t, 0, 0};
      star.append(&h);
      formstarpolyhedron(p, &star, nullptr, false);
      smoothpoint(p, nullptr, nullptr, &star, false, nullptr);
      star.clear();
    }
  }
}

}  // namespace QEMBRA_NS
