// Volume centres refused on part of their cavity, for subsegments there
// whose splits the size test refused in this very mesh. Beside a
// triangle's corner a rounding from a square's edge (turned) the flat
// tetrahedra there have their centres far off, in the ball of a short
// piece whose ends' sizes refuse its split: run after run of them, with no
// point added between, each formed a cavity of a thousand tetrahedra, met
// the piece, was refused, and the piece's split was refused again.
//
// The early answer is the full test's, and so is what follows it. A face
// that the growth puts on the cavity's boundary stays there. Every
// subsegment that the centre encroaches (or, frozen, reaches) is a
// remembered one, and the growth stops once all of those it encroaches
// are on the boundary: the test on the part formed finds them in the
// order the full walk does, queues them as it does, and their splits are
// refused again by the size test (a split point and its ends' sizes being
// those of this mesh), each drawing its split point's shift as before.
#include <algorithm>
#include <vector>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// The remembered subsegments that p encroaches; none unless every other
// subsegment whose ball reaches p leaves it alone.
std::vector<qembramesh::shellface> qembramesh::heldencroached(point p) {
  std::vector<shellface> held, reach;
  // Once segments stop alone, the work of refused cavities is what stops
  // refinement (lonestopunpaid), and in the volume rounds their spread
  // (noteroundcavity): they are counted whole.
  if (!unsplitmaydecide() || hairbeyondreach || roundsbudgets) return held;
  held = unsplitencroached(unsplitvolume, p);
  if (held.empty()) return held;
  if (!segmentsreaching(p, &reach)) return {};
  for (shellface g : reach) {
    if (std::find(held.begin(), held.end(), g) != held.end()) continue;
    face f{g, 0};
    frozenencroached = false;
    if (checkseg4encroach(&f, p, nullptr, false) || frozenencroached) return {};
  }
  return held;
}

// Forms the cavity of p from the tetrahedra in tetlist; true (p refused,
// the cavity formed only in part) when its boundary meets every
// remembered subsegment that p encroaches.
bool qembramesh::formbadtetcavity(point p, list* tetlist, list* ceillist) {
  const std::vector<shellface> held = heldencroached(p);
  if (held.empty()) {
    formbowatcavityquad(p, tetlist, ceillist);
    return false;
  }
  return formbowatcavityquaduntil(p, tetlist, ceillist, held);
}

}  // namespace QEMBRA_NS
