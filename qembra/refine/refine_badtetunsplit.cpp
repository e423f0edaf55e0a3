// Volume centres refused on part of their cavity, for a subsegment there
// whose split was refused in this very mesh. Beside a triangle's corner a
// rounding from a square's edge (turned) the flat tetrahedra there have
// their centres far off, in the ball of a short piece whose ends' sizes
// refuse its split: run after run of them, with no point added between,
// each formed a cavity of a thousand tetrahedra, met the piece, was
// refused, and the piece's split was refused again.
//
// The early answer is the full test's: a face that the growth puts on the
// cavity's boundary stays there, so the full walk meets the subsegment on
// it, finds it encroached and refuses the centre; the subsegment is queued
// as the full walk queues it, and its split is refused again, since its
// split point and its ends' sizes are those of this mesh.
#include <vector>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// Forms the cavity of p from the tetrahedra in tetlist; true (p refused,
// the cavity formed only in part) when its boundary meets a remembered
// subsegment that p encroaches, which is then queued.
bool qembramesh::formbadtetcavity(point p, list* tetlist, list* ceillist) {
  const std::vector<shellface> near =
      unsplitmaydecide() ? unsplitencroached(p) : std::vector<shellface>{};
  if (near.empty()) {
    formbowatcavityquad(p, tetlist, ceillist);
    return false;
  }
  if (!growbowatquad(p, tetlist, ceillist, false, &near)) {
    reportcavity("BC_i", p, tetlist->len(), "tets", ceillist->len(), "faces");
    return false;
  }
  if (roundsbudgets) noteroundcavity(tetlist->len());
  frozenencroached = false;
  for (shellface g : near) {
    face f{g, 0};
    if (shellqueue(g) == nullptr) checkseg4encroach(&f, p, nullptr, true);
  }
  return true;
}

}  // namespace QEMBRA_NS
