// Test support for the removal of a segment point.
#include "qembra142/steiner/tests/steiner_segment_fixture.h"

#include "qembra142/surface/tests/surface_fixture.h"

namespace qembra_142 {
namespace testing_mesh {

// The integer returned is whatever `thrown` reports for the call. `*removed` is assigned only when
// suppresssegpoint returns, so after a throw it still holds the caller's value.
int segmentremoval::run(qembramesh& m, face seg, bool noreloc, bool* removed,
                        std::string* printed) {
  return thrown(
      [&] {
        *removed = m.suppresssegpoint(&seg, &spin, &newsegsubs, &fronts, &misfronts, &pts,
                                      &conlist, &viri, &flipq, noreloc, false);
      },
      printed);
}

// Slots 3 and 4 of a subsegment hold its two ends. When p sits in slot 3 the version returned is
// 1, which reverses the direction.
face pieceto(qembramesh& m, point from, point p) {
  for (qembramesh::shellface g : livesubseglist(m)) {
    if (g[4] == p && (from == nullptr || g[3] == from)) return {g, 0};
    if (g[3] == p && (from == nullptr || g[4] == from)) return {g, 1};
  }
  return {nullptr, 0};
}

}  // namespace testing_mesh
}  // namespace qembra_142
