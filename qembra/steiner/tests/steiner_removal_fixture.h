// Test support for the removal of facet and segment points: the lists and
// pools a removal works with, owned together, the removals run on them,
// the handles they start from, and the steps of a run before them.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_STEINER_TESTS_STEINER_REMOVAL_FIXTURE_H
#define QEMBRA142_STEINER_TESTS_STEINER_REMOVAL_FIXTURE_H

#include <string>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/recovery/tests/recovery_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {

struct removallists {
  facelist spin, newsegsubs;
  trifacelist fronts, misfronts;
  pointlist pts;
  qembramesh::list conlist{(int)(2 * sizeof(point)), nullptr, 8, 8};
  qembramesh::memorypool viri{(int)sizeof(qembramesh::shellface), 1024, WORD_POINTER, 0};
  flipqueue flipq;
  // suppresssegpoint on seg, or suppressfacetpoint on sub (no
  // optimisation); the integer thrown (0 for none), what it printed in
  // `printed` and its result in `removed`.
  int segment(qembramesh& m, face seg, bool noreloc, bool* removed, std::string* printed);
  int facet(qembramesh& m, face sub, bool noreloc, bool* removed, std::string* printed);
};

// A live subsegment from `from` (any point when null) to p, turned so that
// p is its destination; a null record when there is none.
face pieceto(qembramesh& m, point from, point p);
// A live subface turned so that p is its apex; a null record when none.
face subfacewithapex(qembramesh& m, point p);

// A run's steps before its boundary points are removed: the Delaunay
// tetrahedralization, the surface, segments and facets recovered, holes
// carved, the repair. With `refine` the quality refinement follows (which
// a run does after the removal): it puts further points on segments and
// facets, with stars away from the hull.
void stepsbeforeremoval(qembramesh& m, bool refine);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
