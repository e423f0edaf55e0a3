// Acute vertices: every end point of subsegments becomes a segment point,
// or an acute point where two of its subsegments meet at an angle at or
// below the bound; split points on missing segments keep away from these.
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace QEMBRA_NS {

namespace {
// The unit vector from p towards q.
void unitfrom(const double* p, const double* q, double* u) {
  vec::sub(q, p, u);
  const double l = vec::len(u);
  for (int k = 0; k < 3; k++) u[k] /= l;
}
}  // namespace

void qembramesh::markacutevertices(double acuteangle) {
  if (behavior->verbose) std::printf("  Marking acute vertices.\n");
  const double cosbound = std::cos(acuteangle * 3.141592653589793 / 180.0);

  int* startraw = nullptr;
  shellface* itemsraw = nullptr;
  makesegmentmap(startraw, itemsraw);
  std::unique_ptr<int[]> start(startraw);
  std::unique_ptr<shellface[]> items(itemsraw);

  int acutecount = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    const int row = pointposition(p);
    const int first = start[row], last = start[row + 1];
    if (first == last) continue;
    setpointtype(p, SEGMENTPOINT);
    bool acute = false;
    for (int i = first; i < last && !acute; i++) {
      double ui[3];
      unitfrom(p, items[i][3] == p ? items[i][4] : items[i][3], ui);
      for (int k = i + 1; k < last && !acute; k++) {
        double uk[3];
        unitfrom(p, items[k][3] == p ? items[k][4] : items[k][3], uk);
        // A dot product that is not a number compares false.
        acute = vec::dot(ui, uk) >= cosbound;
      }
    }
    if (acute) {
      setpointtype(p, ACUTEPOINT);
      acutecount++;
    }
  }
  if (behavior->verbose && acutecount > 0) std::printf("  %d acute vertices.\n", acutecount);
}

}  // namespace QEMBRA_NS
