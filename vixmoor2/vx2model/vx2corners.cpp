// One point for each corner an STL surface repeats: the form in which the
// batch conversions write such a surface for the generator.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "vx2model/vx2loaded.h"

namespace {

// A point's three coordinates as a key; -0 is 0, as it is to the
// comparison that decides which corners are the same.
struct Corner {
  double x[3];
  bool operator==(const Corner& o) const {
    return x[0] == o.x[0] && x[1] == o.x[1] && x[2] == o.x[2];
  }
};

struct CornerHash {
  size_t operator()(const Corner& c) const {
    size_t h = 0;
    for (double v : c.x) {
      double u = v == 0.0 ? 0.0 : v;
      unsigned long long bits;
      std::memcpy(&bits, &u, sizeof bits);
      h = h * 1000003u ^ (size_t)(bits ^ (bits >> 29));
    }
    return h;
  }
};

}  // namespace

int vx2_merge_repeated_corners(qembra_142::qembraio& io) {
  std::unordered_map<Corner, int, CornerHash> first;
  first.reserve((size_t)(io.numberofpoints > 0 ? io.numberofpoints : 0));
  // newindex[i]: the position, among the points kept, of point i's corner.
  std::vector<int> newindex((size_t)(io.numberofpoints > 0 ? io.numberofpoints : 0));
  int kept = 0;
  for (int i = 0; i < io.numberofpoints; i++) {
    const double* p = io.pointlist + 3 * i;
    Corner c{{p[0], p[1], p[2]}};
    auto found = first.emplace(c, kept);
    if (found.second) {
      std::memmove(io.pointlist + 3 * kept, p, 3 * sizeof(double));
      kept++;
    }
    newindex[(size_t)i] = found.first->second;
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
  int merged = io.numberofpoints - kept;
  io.numberofpoints = kept;
  return merged;
}
