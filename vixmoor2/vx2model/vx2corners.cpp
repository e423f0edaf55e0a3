// One point for each corner an STL surface repeats, or gives twice closer
// than the generator tells points apart: the form in which the batch
// conversions write such a surface for the generator; and the hash of the
// places that tells repeated corners apart.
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

// The points kept so far, in cells as wide as the tolerance, so that the
// points near one are in its own cell and the 26 around it.
class near_points {
 public:
  near_points(const double* origin, double tolerance) : origin_(origin), tol_(tolerance) {}
  // The first kept point (by number) within the tolerance of p, or -1.
  int find(const double* kept, const double* p) const {
    std::array<long long, 3> c = cell(p);
    int best = -1;
    for (int dx = -1; dx <= 1; dx++)
      for (int dy = -1; dy <= 1; dy++)
        for (int dz = -1; dz <= 1; dz++) {
          auto at = cells_.find({c[0] + dx, c[1] + dy, c[2] + dz});
          if (at == cells_.end()) continue;
          for (int k : at->second) {
            double d = distance(kept + 3 * k, p);
            if ((d < tol_ || d == 0.0) && (best < 0 || k < best)) best = k;
          }
        }
    return best;
  }
  void add(const double* p, int number) { cells_[cell(p)].push_back(number); }

 private:
  typedef std::array<long long, 3> key;
  struct hash {
    size_t operator()(const key& k) const {
      return (size_t)(k[0] * 73856093LL ^ k[1] * 19349663LL ^ k[2] * 83492791LL);
    }
  };
  key cell(const double* p) const {
    key k;
    // Within the bounding box a coordinate is at most 1e8 cells from the
    // origin, so the cell numbers fit.
    for (int a = 0; a < 3; a++)
      k[a] = tol_ > 0.0 ? (long long)std::floor((p[a] - origin_[a]) / tol_) : 0;
    return k;
  }
  const double* origin_;
  double tol_;
  std::unordered_map<key, std::vector<int>, hash> cells_;
};

}  // namespace

int vx2_merge_repeated_corners(qembra_142::qembraio& io) {
  if (io.numberofpoints <= 0) return 0;
  double origin[3] = {io.pointlist[0], io.pointlist[1], io.pointlist[2]};
  near_points kept_near(origin, unify_tolerance * box_diagonal(io));
  // newindex[i]: the position, among the points kept, of point i's corner.
  std::vector<int> newindex((size_t)io.numberofpoints);
  int kept = 0, moved = 0;
  for (int i = 0; i < io.numberofpoints; i++) {
    const double* p = io.pointlist + 3 * i;
    int k = kept_near.find(io.pointlist, p);
    if (k < 0) {
      std::memmove(io.pointlist + 3 * kept, p, 3 * sizeof(double));
      kept_near.add(io.pointlist + 3 * kept, kept);
      k = kept++;
    } else if (distance(io.pointlist + 3 * k, p) != 0.0) {
      moved++;
    }
    newindex[(size_t)i] = k;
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
    vx2printf("  Corners merged with an earlier one nearer than the generator tells "
              "points apart: %d.\n", moved);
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
