// Test support for the removal of a segment point: the lists and pools the
// removal works with, owned together, the removal run on them, and the
// subsegment that leads to a point.
#ifndef QEMBRA142_STEINER_TESTS_STEINER_SEGMENT_FIXTURE_H
#define QEMBRA142_STEINER_TESTS_STEINER_SEGMENT_FIXTURE_H

#include <string>

#include "qembra142/flips/tests/flips_fixture.h"
#include "qembra142/recovery/tests/recovery_fixture.h"

namespace qembra_142 {
namespace testing_mesh {

struct segmentremoval {
  facelist spin, newsegsubs;
  trifacelist fronts, misfronts;
  pointlist pts;
  qembramesh::list conlist{(int)(2 * sizeof(point)), nullptr, 8, 8};
  qembramesh::memorypool viri{(int)sizeof(qembramesh::shellface), 1024, WORD_POINTER, 0};
  flipqueue flipq;
  // suppresssegpoint on seg (no optimisation); the integer thrown (0 for
  // none), what it printed in `printed` and its result in `removed`.
  int run(qembramesh& m, face seg, bool noreloc, bool* removed, std::string* printed);
};

// A live subsegment from `from` (any point when null) to p, turned so that
// p is its destination; a null record when there is none.
face pieceto(qembramesh& m, point from, point p);

}  // namespace testing_mesh
}  // namespace qembra_142

#endif
