// Facets and segments of the input that the unification of points closer
// than the tolerance makes one: two facets whose corners become the same
// points, or a segment whose ends become those of another segment or of a
// facet's edge. Of two such with one marker the mesh keeps one for both,
// as a wall given twice; of two with different markers it would keep one
// and the other's marker would be gone without a word: the run refuses
// them by name instead. Written on the mesh and exchange types of any
// version.
#include "qembra/qembra_ns.h"
#include "qembra/surface/surface_innerpoints.h"
// One guard per version: the helpers live in the version's namespace.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_SURFACE_MERGEDINPUT_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_SURFACE_MERGEDINPUT_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_SURFACE_MERGEDINPUT_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_SURFACE_MERGEDINPUT_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_SURFACE_MERGEDINPUT_H
#else
#define QEMBRA143_SURFACE_MERGEDINPUT_H
#endif

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace QEMBRA_NS {
namespace mergedinput {

// Whether some input point was unified with a point at another place
// (points given twice at one place change nothing).
template <class Mesh, class In>
bool unifiedapart(const Mesh& m, const In* in, const typename Mesh::point* idx2point) {
  for (int i = 0; i < in->numberofpoints; i++) {
    const typename Mesh::point p = idx2point[i];
    if (p == nullptr || m.pointtype(p) != Mesh::DUPLICATEPOINT) continue;
    const typename Mesh::point q = m.point2ppt(p);
    if (q != nullptr && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])) return true;
  }
  return false;
}

// The corners of the one polygon of facet f (two for a segment), sorted,
// as given (`unified` false) or with a unified point's partner in its
// place; none for a facet of several polygons or holes.
template <class Mesh, class In>
std::vector<typename Mesh::point> corners(const Mesh& m, const In* in,
                                          const typename Mesh::point* idx2point,
                                          const typename In::facet& f, bool unified) {
  std::vector<typename Mesh::point> c;
  if (f.numberofpolygons != 1 || f.numberofholes > 0) return c;
  const auto& pg = f.polygonlist[0];
  if (pg.numberofvertices < 2 || pg.vertexlist == nullptr) return c;
  for (int k = 0; k < pg.numberofvertices; k++) {
    const int v = pg.vertexlist[k];
    if (!innerpoints::given(in, v)) return {};
    c.push_back(unified ? innerpoints::facetpoint(m, in, idx2point, v) : idx2point[v - in->firstnumber]);
  }
  std::sort(c.begin(), c.end());
  c.erase(std::unique(c.begin(), c.end()), c.end());
  return c;
}

// A facet's marker (index from 0), 0 where the input gives none.
template <class In>
int marker(const In* in, int i) {
  return in->facetmarkerlist != nullptr ? in->facetmarkerlist[i] : 0;
}

// The first two facets (numbers from 1) of different markers that the
// unification makes one, in `pair`; false when none.
template <class Mesh, class In>
bool find(const Mesh& m, const In* in, const typename Mesh::point* idx2point, int facets,
          std::pair<int, int>* pair) {
  typedef typename Mesh::point Point;
  if (!unifiedapart(m, in, idx2point)) return false;
  std::map<std::vector<Point>, std::pair<int, std::vector<Point>>> seen;
  // A segment's ends, unified, against every facet edge.
  std::map<std::vector<Point>, int> segments;
  for (int i = 0; i < facets; i++) {
    const auto& f = in->facetlist[i];
    const std::vector<Point> given = corners(m, in, idx2point, f, false);
    const std::vector<Point> one = corners(m, in, idx2point, f, true);
    if (given.size() < 2 || one.size() < 2) continue;
    auto at = seen.find(one);
    if (at != seen.end() && at->second.second != given &&
        marker(in, at->second.first) != marker(in, i)) {
      *pair = {at->second.first + 1, i + 1};
      return true;
    }
    seen.emplace(one, std::make_pair(i, given));
    if (one.size() == 2 && given.size() == 2) segments.emplace(one, i);
  }
  for (int i = 0; i < facets && !segments.empty(); i++) {
    const auto& f = in->facetlist[i];
    for (int j = 0; j < f.numberofpolygons; j++) {
      const auto& pg = f.polygonlist[j];
      if (pg.vertexlist == nullptr || pg.numberofvertices < 3) continue;
      for (int k = 0; k < pg.numberofvertices; k++) {
        const int a = pg.vertexlist[k], b = pg.vertexlist[(k + 1) % pg.numberofvertices];
        if (!innerpoints::given(in, a) || !innerpoints::given(in, b)) continue;
        std::vector<Point> e = {innerpoints::facetpoint(m, in, idx2point, a),
                                innerpoints::facetpoint(m, in, idx2point, b)};
        std::vector<Point> g = {idx2point[a - in->firstnumber], idx2point[b - in->firstnumber]};
        std::sort(e.begin(), e.end());
        std::sort(g.begin(), g.end());
        auto s = segments.find(e);
        if (s == segments.end() || s->second == i) continue;
        if (marker(in, s->second) == marker(in, i)) continue;
        if (corners(m, in, idx2point, in->facetlist[s->second], false) == g) continue;
        *pair = {std::min(i, s->second) + 1, std::max(i, s->second) + 1};
        return true;
      }
    }
  }
  return false;
}

// Refuses the first two facets the unification makes one (1 thrown).
template <class Mesh, class In>
void refuse(const Mesh& m, const In* in, const typename Mesh::point* idx2point, int facets) {
  std::pair<int, int> pair;
  if (!find(m, in, idx2point, facets, &pair)) return;
  std::printf("Error:  Facets #%d and #%d (markers %d and %d) become one: their points closer "
              "than the tolerance are unified.\n",
              pair.first, pair.second, marker(in, pair.first - 1), marker(in, pair.second - 1));
  std::printf("  Hint:  Move them further apart, or give a smaller tolerance (-T).\n");
  throw 1;
}

}  // namespace mergedinput
}  // namespace QEMBRA_NS

#endif
