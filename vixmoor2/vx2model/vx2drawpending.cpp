// Stand-ins for the drawings that need the model's geometry queries (point
// lists of spheres, circles and cylinders; the geometry and selection
// boxes). They draw nothing and give no box until those queries exist.
#include "vx2model/vx2drawsteps.h"

void vixmoor2::spheredraw() {}
void vixmoor2::cylinderdraw() {}

namespace vx2draw {

bool geometry_box(vixmoor2&, double*, double*) { return false; }
bool selection_box(vixmoor2&, double*, double*) { return false; }

}  // namespace vx2draw
