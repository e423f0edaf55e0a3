// The tetrahedra around an edge, found across the faces that hold it.
#include <set>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// Every tetrahedron at edge ab, reached across the faces that hold the
// edge; `start` is one of them. `onhull`, when given, tells whether one of
// those faces has the outer space behind it.
void qembramesh::tetsatedge(tetrahedron start, point a, point b, std::vector<tetrahedron>& found,
                            bool* onhull) const {
  if (onhull != nullptr) *onhull = false;
  std::set<tetrahedron> seen;
  std::vector<tetrahedron> todo = {start};
  seen.insert(start);
  while (!todo.empty()) {
    tetrahedron rec = todo.back();
    todo.pop_back();
    found.push_back(rec);
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      point opp = oppo(t);
      // Face loc holds ab exactly when its opposite corner is neither.
      if (opp == a || opp == b) continue;
      triface n;
      tetneighbor(t, n);
      if (n.tet == dummytet) {
        if (onhull != nullptr) *onhull = true;
        continue;
      }
      if (!seen.insert(n.tet).second) continue;
      todo.push_back(n.tet);
    }
  }
}

}  // namespace QEMBRA_NS
