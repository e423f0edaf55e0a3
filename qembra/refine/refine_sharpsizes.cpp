// Local sizes of the feature points, the vertices of sharp segments: the
// distance to their nearest neighbour, bounded by the volume bounds and
// the facet and segment constraints; points already on a sharp segment
// get the size interpolated between its ends, every other point none.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// The first sharp subsegment at p in the point-to-subsegment map, or null.
qembramesh::shellface qembramesh::sharpsegmentat(point p, const incidencemap& map) const {
  const int row = pointposition(p);
  // A point numbered beyond the live points is at no subsegment the map
  // knows (makesegmentmap checks that every end has its row).
  if (row < 0 || row >= pointpool->livecount) return nullptr;
  for (int i = map.start[row]; i < map.start[row + 1]; i++) {
    const shellface g = map.items[i];
    if (shelltype(face{g, 0}) == SHARP) return g;
  }
  return nullptr;
}

// What a gathered vertex v stands for when measuring p's size: an
// interior segment vertex stands for the end of its segment that is not p
// (itself when p is neither end).
qembramesh::point qembramesh::sizeneighbour(point p, point v) {
  if (pointtype(v) != SEGSTEINERPOINT) return v;
  double* link = point2sh(v);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", link != nullptr);
  face seg = {decodeptr(link), 0};
  const point s0 = getsubsegfarorg(&seg), s1 = getsubsegfardest(&seg);
  if (s0 == p) return s1;
  if (s1 == p) return s0;
  return v;
}

// The size of feature point p from the tetrahedra and vertices around it.
void qembramesh::featurepointsize(point p, shellface g, list* tetlist, list* ptlist,
                                  double fixedlimit) {
  const triface t = tetatsubseg(face{g, 0});
  tetlist->append(&t);
  formstarpolyhedron(p, tetlist, ptlist, true);
  double size = p[pointmtrindex];
  if (size == 0.0) {
    size = diagonal;
    for (int i = 0; i < ptlist->len(); i++) {
      const point v = sizeneighbour(p, *static_cast<point*>((*ptlist)[i]));
      const double d = vec::dist(p, v);
      if (d < size) size = d;
    }
  }
  if (fixedlimit > 0.0 && fixedlimit < size) size = fixedlimit;
  if (behavior->regionvolume) {
    for (int i = 0; i < tetlist->len(); i++) {
      const double b = volumebound(static_cast<triface*>((*tetlist)[i])->tet);
      if (b > 0.0) size = std::fmin(size, std::cbrt(6.0 * b));
    }
  }
  p[pointmtrindex] = size;
  tetlist->clear();
  ptlist->clear();
}

// The size of a point inserted on a sharp segment earlier (a rebuilt
// mesh's points keep theirs): linear between the segment's ends. A point
// the chain of its segment ends at (its neighbour beyond was removed, as
// coarsening does) lies at no place between two ends: it is left to be
// measured as a feature point, and endschain says so.
bool qembramesh::segmentpointsize(point p, bool& endschain) {
  endschain = false;
  double* link = point2sh(p);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", link != nullptr);
  face seg = {decodeptr(link), 0};
  if (shelltype(seg) != SHARP) {
    p[pointmtrindex] = 0.0;
    return false;
  }
  const point s0 = getsubsegfarorg(&seg), s1 = getsubsegfardest(&seg);
  if (p == s0 || p == s1) {
    endschain = true;
    return false;
  }
  const double P = vec::dist(p, s0), L = vec::dist(s1, s0);
  // Between the ends P < L; rounding may make them meet.
  const double t = P < L ? P / L : 1.0;
  p[pointmtrindex] = s0[pointmtrindex] + t * (s1[pointmtrindex] - s0[pointmtrindex]);
  return true;
}

// The facet and segment constraints bound the sizes of the feature
// points at their subfaces and subsegments.
void qembramesh::constrainfeaturesizes(const incidencemap& map) {
  auto limit = [&](point p, double bound) {
    if (sharpsegmentat(p, map) == nullptr) return;
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", p[pointmtrindex] > 0.0);
    if (bound < p[pointmtrindex]) p[pointmtrindex] = bound;
  };
  if (input->numberoffacetconstraints > 0) {
    subfacepool->traversalinit();
    while (shellface s = shellfacetraverse(subfacepool)) {
      const double A = areabound(face{s, 0});
      if (!(A > 0.0)) continue;
      for (int k = 3; k < 6; k++) limit(s[k], std::sqrt(A));
    }
  }
  if (input->numberofsegmentconstraints > 0) {
    subsegpool->traversalinit();
    while (shellface g = shellfacetraverse(subsegpool)) {
      const double L = areabound(face{g, 0});
      if (!(L > 0.0)) continue;
      for (int k = 3; k < 5; k++) limit(g[k], L);
    }
  }
}

void qembramesh::decidefeaturepointsizes() {
  if (behavior->verbose > 0) std::printf("  Deciding feature-point sizes.\n");
  if (metriccount == 0) return;  // the points have no size to set
  incidencemap map;
  makesegmentmap(map.start, map.items);
  list tetlist((int)sizeof(triface), nullptr, 256, 128);
  list ptlist((int)sizeof(point), nullptr, 256, 128);
  const double fixedlimit =
      behavior->uniformvolume && behavior->maxtetvolume > 0.0
          ? std::cbrt(6.0 * behavior->maxtetvolume)
          : -1.0;
  // Points inserted on segments become segment Steiner points, whose sizes
  // are interpolated below: not with -r (a rebuilt mesh keeps its types)
  // and, where the version says so, not with -Y.
  const bool retype = !behavior->reconstruct &&
                      !(version::kFeatureRetypeSkippedByY && behavior->nosplitboundary > 0);
  if (retype) {
    pointpool->traversalinit();
    while (point p = pointtraverse()) {
      if (pointtype(p) == SEGMENTPOINT && point2sh(p) != nullptr) {
        setpointtype(p, SEGSTEINERPOINT);
      }
    }
  }
  int features = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    if (pointtype(p) == SEGSTEINERPOINT) continue;
    const shellface g = sharpsegmentat(p, map);
    if (g == nullptr) {
      p[pointmtrindex] = 0.0;
      continue;
    }
    featurepointsize(p, g, &tetlist, &ptlist, fixedlimit);
    features++;
  }
  if (behavior->verbose > 0) std::printf("  %d feature points.\n", features);
  if (!behavior->reconstruct) {
    int steiners = 0;
    pointpool->traversalinit();
    while (point p = pointtraverse()) {
      if (pointtype(p) != SEGSTEINERPOINT || p[pointmtrindex] != 0.0) continue;
      bool endschain = false;
      if (segmentpointsize(p, endschain)) {
        steiners++;
      } else if (endschain) {
        featurepointsize(p, decodeptr(point2sh(p)), &tetlist, &ptlist, fixedlimit);
      }
    }
    if (behavior->verbose > 0 && steiners > 0) {
      std::printf("  %d Steiner feature points.\n", steiners);
    }
  }
  if (behavior->quality && hasconstraints) constrainfeaturesizes(map);
}

}  // namespace QEMBRA_NS
