// One point for each corner an STL surface repeats, or gives twice closer
// than the generator tells points apart: the form in which the batch
// conversions write such a surface for the generator; and the hash of the
// places that tells repeated corners apart. A corner costs a probe or two
// of the cells around it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "vx2model/vx2cornerplaces.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"

size_t vx2cornerplaces::hash::operator()(const coords& c) const {
  size_t h = 0;
  for (double v : c) {
    unsigned long long bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = h * 1000003u ^ (size_t)(bits ^ (bits >> 29));
  }
  return h;
}

namespace {

// The generator's default tolerance for telling points apart, relative to
// the diagonal of the points' bounding box (the same in every version):
// closer points are unified as they are inserted, with a warning for every
// input but an STL one.
const double unify_tolerance = 1e-8;

double box_diagonal(const qembra_142::qembraio& io) {
  double lo[3], hi[3];
  for (int a = 0; a < 3; a++) lo[a] = hi[a] = io.pointlist[a];
  for (int i = 1; i < io.numberofpoints; i++)
    for (int a = 0; a < 3; a++) {
      lo[a] = std::min(lo[a], io.pointlist[3 * i + a]);
      hi[a] = std::max(hi[a], io.pointlist[3 * i + a]);
    }
  double d2 = 0.0;
  for (int a = 0; a < 3; a++) d2 += (hi[a] - lo[a]) * (hi[a] - lo[a]);
  return std::sqrt(d2);
}

double distance(const double* p, const double* q) {
  double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The points kept so far, in cells eight tolerances wide, each chaining its
// points by number. The points near one are in its own cell and, along an
// axis where it lies within a tolerance (and a margin) of a wall, in the
// cell beyond: one or two cells at most places. A kept point at the very
// place of p is the answer and ends the search in p's own cell: kept points
// are never within the tolerance of each other, so no other is near p.
class near_points {
 public:
  near_points(const double* origin, double tolerance, size_t expected)
      : origin_(origin), tol_(tolerance), width_(8 * tolerance) {
    // A tolerance of zero, infinite or none puts every point in one cell.
    if (!(width_ > 0.0 && std::isfinite(width_))) width_ = 0.0;
    cells_.reserve(expected);
    next_.reserve(expected);
  }
  // The first kept point (by number) within the tolerance of p, or -1.
  int find(const double* kept, const double* p) const {
    key own;
    long long lo[3], hi[3];
    for (int a = 0; a < 3; a++) {
      double f = scaled(p, a), c = std::floor(f), frac = f - c;
      own[a] = (long long)c;
      lo[a] = own[a] - (frac < 0.135 ? 1 : 0);
      hi[a] = own[a] + (frac > 0.865 ? 1 : 0);
    }
    int best = -1;
    if (scan(own, kept, p, best)) return best;
    for (long long x = lo[0]; x <= hi[0]; x++)
      for (long long y = lo[1]; y <= hi[1]; y++)
        for (long long z = lo[2]; z <= hi[2]; z++)
          if (x != own[0] || y != own[1] || z != own[2]) scan({x, y, z}, kept, p, best);
    return best;
  }
  // Points are added in rising numbers.
  void add(const double* p, int number) {
    next_.resize((size_t)number + 1, -1);
    key k;
    for (int a = 0; a < 3; a++) k[a] = (long long)std::floor(scaled(p, a));
    auto at = cells_.emplace(k, number);
    if (!at.second) {
      next_[(size_t)number] = at.first->second;
      at.first->second = number;
    }
  }

 private:
  typedef std::array<long long, 3> key;
  struct hash {
    size_t operator()(const key& k) const {
      unsigned long long h = 0;
      for (long long c : k) {
        h ^= (unsigned long long)c + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
      }
      return (size_t)(h ^ (h >> 32));
    }
  };
  // Lowers best to the first point of the cell within the tolerance of p;
  // true when one is at p's very place.
  bool scan(const key& cell, const double* kept, const double* p, int& best) const {
    auto at = cells_.find(cell);
    if (at == cells_.end()) return false;
    for (int k = at->second; k >= 0; k = next_[(size_t)k]) {
      const double* q = kept + 3 * k;
      if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) {
        best = k;
        return true;
      }
      double d = distance(q, p);
      if ((d < tol_ || d == 0.0) && (best < 0 || k < best)) best = k;
    }
    return false;
  }
  // Within the bounding box a coordinate is at most 1.25e7 cells from the
  // origin, so the cell numbers fit.
  double scaled(const double* p, int a) const {
    return width_ > 0.0 ? (p[a] - origin_[a]) / width_ : 0.0;
  }
  const double* origin_;
  double tol_, width_;
  std::unordered_map<key, int, hash> cells_;  // the highest number in each cell
  std::vector<int> next_;                     // the next lower number in its cell
};

bool finite(const double* p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

}  // namespace

int vx2_merge_repeated_corners(qembra_142::qembraio& io) {
  if (io.numberofpoints <= 0) return 0;
  double origin[3] = {io.pointlist[0], io.pointlist[1], io.pointlist[2]};
  size_t n = (size_t)io.numberofpoints;
  near_points kept_near(origin, unify_tolerance * box_diagonal(io), n / 4 + 16);
  // newindex[i]: the position, among the points kept, of point i's corner.
  std::vector<int> newindex(n);
  int kept = 0, moved = 0;
  for (size_t i = 0; i < n; i++) {
    const double* p = io.pointlist + 3 * i;
    // A point off the finite range is at no distance from any other.
    bool usual = finite(p);
    int k = usual ? kept_near.find(io.pointlist, p) : -1;
    if (k < 0) {
      std::memmove(io.pointlist + 3 * kept, p, 3 * sizeof(double));
      if (usual) kept_near.add(io.pointlist + 3 * kept, kept);
      k = kept++;
    } else if (distance(io.pointlist + 3 * k, p) != 0.0) {
      moved++;
    }
    newindex[i] = k;
  }
  for (int f = 0; f < io.numberoffacets; f++) {
    qembra_142::qembraio::facet& facet = io.facetlist[f];
    for (int k = 0; k < facet.numberofpolygons; k++) {
      qembra_142::qembraio::polygon& poly = facet.polygonlist[k];
      for (int j = 0; j < poly.numberofvertices; j++) {
        int v = poly.vertexlist[j] - io.firstnumber;
        poly.vertexlist[j] = newindex[(size_t)v] + io.firstnumber;
      }
    }
  }
  if (moved > 0)
    vx2printf(
        "  Corners merged with an earlier one nearer than the generator tells "
        "points apart: %d.\n",
        moved);
  int merged = io.numberofpoints - kept;
  io.numberofpoints = kept;
  return merged;
}

bool vx2_facets_bound_something(const qembra_142::qembraio& io, const char* name) {
  for (int f = 0; f < io.numberoffacets; f++) {
    const qembra_142::qembraio::polygon& poly = io.facetlist[f].polygonlist[0];
    const int* v = poly.vertexlist;
    for (int a = 0; a < poly.numberofvertices; a++)
      for (int b = a + 1; b < poly.numberofvertices; b++) {
        if (v[a] != v[b]) continue;
        vx2printf("Error:  Facet %d of %s has its corners %d and %d at one place; "
                  "it bounds nothing.\n", f + 1, name, a + 1, b + 1);
        return false;
      }
  }
  return true;
}
