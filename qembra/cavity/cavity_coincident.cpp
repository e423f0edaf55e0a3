// Whether a candidate point lies, after the rounding of its coordinates,
// on a corner of its cavity: a vertex a few units in the last place away;
// and whether an element is too short for its centre to be told apart
// from its corners.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "qembra/cavity/cavity_lists.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// Units in the last place within which two points count as one: a centre
// computed in floating point lands a few such units from where it belongs.
const double coincidentulps = 4.0;

// ... and, of the shortest edge among the vertices around, the share below
// which the point is that vertex and not a neighbour of its own.
const double coincidentshare = 1e-3;

// Units in the last place of the largest coordinate within which an edge
// is too short to split its element: the centre of an element that small
// is computed no closer than a few units, so the points made there pile up
// a rounding apart (around a segment end a rounding off a facet's edge,
// tens of thousands within 1e-12) and never make the element better. The
// centre of an element no edge of which is this short lies at least half
// as far from every vertex, which bounds the points made near such a spot.
const double splitulps = 1024.0;
// ... and the share of the diagonal below which the edge must lie as well:
// a model far from the origin (a unit cube at 2^30, a box a millionth wide
// inside it) has its features a few units wide, and its refinement goes
// down to the coordinates' own spacing, where no centre piles up.
const double splitshare = 1e-12;

bool withinrounding(const double* p, const double* c) {
  double scale = 0.0;
  for (int k = 0; k < 3; k++) scale = std::max({scale, std::fabs(p[k]), std::fabs(c[k])});
  return vec::dist(p, c) <= coincidentulps * DBL_EPSILON * scale;
}

// The shortest edge of the cavity's boundary faces.
double shortestceiledge(qembramesh const& m, int n, qembramesh::list** ceillists) {
  double shortest = HUGE_VAL;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      const qembramesh::triface t = cavitylists::tetitem(ceillists[i], j);
      const qembramesh::point c[3] = {m.org(t), m.dest(t), m.apex(t)};
      for (int k = 0; k < 3; k++) shortest = std::min(shortest, vec::dist(c[k], c[(k + 1) % 3]));
    }
  }
  return shortest;
}

}  // namespace

bool qembramesh::roundingshort(const point* c, int n) const {
  double scale = 0.0;
  for (int i = 0; i < n; i++) {
    for (int k = 0; k < 3; k++) scale = std::max(scale, std::fabs(c[i][k]));
  }
  const double limit = std::min(splitulps * DBL_EPSILON * scale, splitshare * diagonal);
  for (int i = 0; i < n; i++) {
    for (int j = i + 1; j < n; j++) {
      if (vec::dist(c[i], c[j]) <= limit) return true;
    }
  }
  return false;
}

// Every vertex the new point would be joined to is a corner of a boundary
// face of its cavity. The exact location finds a point on a vertex only
// when it is that vertex; one rounded a unit beside it makes edges shorter
// than any coordinate can tell apart, ratios near 1e15 and, under o2,
// midpoint nodes shared between edges. Where the cavity's own edges are
// that short (an input a few units in the last place wide, far from the
// origin) the point is no closer than its neighbours are to each other.
bool qembramesh::roundsontocorner(point p, int n, list** ceillists) const {
  bool near = false;
  for (int i = 0; i < n && !near; i++) {
    for (int j = 0; j < ceillists[i]->len() && !near; j++) {
      const triface t = cavitylists::tetitem(ceillists[i], j);
      for (point c : {org(t), dest(t), apex(t)}) near = near || withinrounding(p, c);
    }
  }
  if (!near) return false;
  double closest = HUGE_VAL;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      const triface t = cavitylists::tetitem(ceillists[i], j);
      for (point c : {org(t), dest(t), apex(t)}) closest = std::min(closest, vec::dist(p, c));
    }
  }
  return closest < coincidentshare * shortestceiledge(*this, n, ceillists);
}

}  // namespace QEMBRA_NS
