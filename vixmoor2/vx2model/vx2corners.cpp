// One point for each corner an STL surface repeats: the form in which the
// batch conversions write such a surface for the generator; and the hash of
// the places that tells repeated corners apart.
#include <cstring>
#include <vector>

#include "vx2model/vx2cornerplaces.h"
#include "vx2model/vx2loaded.h"

size_t vx2cornerplaces::hash::operator()(const coords& c) const {
  size_t h = 0;
  for (double v : c) {
    unsigned long long bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = h * 1000003u ^ (size_t)(bits ^ (bits >> 29));
  }
  return h;
}

int vx2_merge_repeated_corners(qembra_142::qembraio& io) {
  vx2cornerplaces first((size_t)(io.numberofpoints > 0 ? io.numberofpoints : 0));
  // newindex[i]: the position, among the points kept, of point i's corner.
  std::vector<int> newindex((size_t)(io.numberofpoints > 0 ? io.numberofpoints : 0));
  int kept = 0;
  for (int i = 0; i < io.numberofpoints; i++) {
    const double* p = io.pointlist + 3 * i;
    newindex[(size_t)i] = first.add(p, kept);
    if (newindex[(size_t)i] == kept) {
      std::memmove(io.pointlist + 3 * kept, p, 3 * sizeof(double));
      kept++;
    }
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
