// The sharp segments and feature-point sizes of a rebuilt mesh: each
// straight chain of its subsegments stands for the segment it was cut
// from, its ends for that segment's vertices and its inner points for the
// Steiner points on it.
#include <cmath>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// Whether the point at `row` lies inside the chain numbered `chain`:
// exactly two subsegments end there, both of that chain.
bool insidechain(const qembramesh& m, const qembramesh::incidencemap& map, int row, int chain) {
  if (map.start[row + 1] - map.start[row] != 2) return false;
  for (int i = map.start[row]; i < map.start[row + 1]; i++) {
    if (m.shellmark(qembramesh::face{map.items[i], 0}) != chain) return false;
  }
  return true;
}

}  // namespace

// The two ends of every chain (marksegmentchains()), by its number; a
// closed chain has none and its points are measured as feature points.
qembramesh::segmentchains qembramesh::rebuiltchains(const incidencemap& map) {
  segmentchains c{&map, std::vector<std::array<point, 2>>((size_t)inputsegmentcount + 1,
                                                          {{nullptr, nullptr}})};
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    const int chain = shellmark(face{g, 0});
    if (chain <= 0 || chain > inputsegmentcount) continue;
    std::array<point, 2>& at = c.ends[(size_t)chain];
    for (int k = 3; k < 5; k++) {
      const point e = g[k];
      if (insidechain(*this, map, pointposition(e), chain)) continue;
      if (at[0] == nullptr) {
        at[0] = e;
      } else if (at[0] != e) {
        at[1] = e;
      }
    }
  }
  return c;
}

// A segment is sharp as a whole, but a rebuilt mesh's subsegments are not
// linked along their chains, so marksharpsegments() marks only the pieces
// at the small corners: the rest of the chain, the far end of a fin's side
// among it, would get no size. Every piece of a chain with a sharp piece
// is marked.
void qembramesh::sharpenchains() {
  std::vector<bool> sharp((size_t)inputsegmentcount + 1, false);
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    const int chain = shellmark(face{g, 0});
    if (chain > 0 && chain <= inputsegmentcount && shelltype(face{g, 0}) == SHARP) {
      sharp[(size_t)chain] = true;
    }
  }
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    const int chain = shellmark(face{g, 0});
    if (chain > 0 && chain <= inputsegmentcount && sharp[(size_t)chain]) {
      setshelltype(face{g, 0}, SHARP);
    }
  }
}

// The chain with two ends that p lies inside, or 0.
int qembramesh::chainthrough(point p, const segmentchains& c) const {
  const int row = pointposition(p);
  if (row < 0 || row >= pointpool->livecount) return 0;
  const incidencemap& map = *c.map;
  if (map.start[row] == map.start[row + 1]) return 0;
  const int chain = shellmark(face{map.items[map.start[row]], 0});
  if (chain <= 0 || (size_t)chain >= c.ends.size() || c.ends[(size_t)chain][1] == nullptr) return 0;
  return insidechain(*this, map, row, chain) ? chain : 0;
}

// Were the inner points of chains measured as feature points, the two
// sides of a thin fin, split where they lie a hair apart, would each keep
// the other's points only that hair away, and the splits across the
// wedge would cascade along the fin where the same shape meshed from its
// facets stops at its protected corners. So the ends of the chains are
// measured with inner points standing for their chains' far ends, and the
// inner points of sharp chains get sizes interpolated between their ends.
int qembramesh::chainpointsizes(const incidencemap& map, list* tetlist, list* ptlist,
                                double fixedlimit) {
  const segmentchains c = rebuiltchains(map);
  int features = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    const shellface g = sharpsegmentat(p, map);
    if (g == nullptr || chainthrough(p, c) != 0) {
      p[pointmtrindex] = 0.0;
      continue;
    }
    featurepointsize(p, g, tetlist, ptlist, fixedlimit, &c);
    features++;
  }
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    const int chain = chainthrough(p, c);
    if (chain == 0 || sharpsegmentat(p, map) == nullptr) continue;
    const point s0 = c.ends[(size_t)chain][0], s1 = c.ends[(size_t)chain][1];
    const double P = vec::dist(p, s0), L = vec::dist(s1, s0);
    // Between the ends P < L; rounding may make them meet.
    const double t = P < L ? P / L : 1.0;
    p[pointmtrindex] = s0[pointmtrindex] + t * (s1[pointmtrindex] - s0[pointmtrindex]);
  }
  return features;
}

// What v stands for when measuring the end p of a chain: an inner point of
// a chain stands for the end of that chain that is not p (itself when p
// is neither end); a point on no subsegment for nothing (null), since a
// rebuilt mesh cannot tell its input vertices inside facets and the
// volume from the points an earlier refinement put there, which would
// shrink p's size to their spacing.
qembramesh::point qembramesh::chainneighbour(point p, point v, const segmentchains& c) const {
  const int row = pointposition(v);
  if (row < 0 || row >= pointpool->livecount || c.map->start[row] == c.map->start[row + 1]) {
    return nullptr;
  }
  const int chain = chainthrough(v, c);
  if (chain == 0) return v;
  const std::array<point, 2>& at = c.ends[(size_t)chain];
  if (at[0] == p) return at[1];
  if (at[1] == p) return at[0];
  return v;
}

}  // namespace QEMBRA_NS
