// The corners a self-intersection check names in the faces it writes: the
// input's own points, and for a face that is an input triangle that
// triangle's own corners, not the one point the generator kept of each set
// of repeated corners (an STL file repeats every shared corner).
#ifndef VX2MODEL_VX2FACECORNERS_H
#define VX2MODEL_VX2FACECORNERS_H

#include <array>
#include <vector>

#include "qembra142/qembramesh.h"

namespace vx2facecorners {

typedef std::array<int, 3> corners;

// What the renaming needs of the input, taken before the generator runs:
// its surface meshing rewrites repeated corners in the input's facets and
// may drop repeated points from its count.
struct input {
  int first = 0, count = 0;        // the numbering of the input's points
  std::vector<corners> triangles;  // by facet; -1s for a facet that is no triangle
};
input take(const qembra_142::qembraio& in);

// Renames the faces of `out` (numbered as its point list), each keeping its
// corner order: a face at the place of an input triangle by that
// triangle's corners (two faces at one place take the input's triangles
// there in file order), any other corner by the first input point at its
// coordinates. `points` are the input's coordinates.
void renumber(const double* points, const input& in, qembra_142::qembraio& out);

}  // namespace vx2facecorners

#endif
