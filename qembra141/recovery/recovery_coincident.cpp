// Subsegments of two facets on one edge, left by the segment recovery
// splitting a facet's edge at another facet's corner on it, joined into one.
#include <map>
#include <utility>
#include <vector>

#include "qembra/mesh/mesh_loosesegs.h"
#include "qembra141/insertion/insertion_handles.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// A subsegment that is a whole segment: no piece of it on either side.
bool wholesegment(const Q& m, Q::shellface s) {
  return Q::shellword(s, 1).sh == m.dummysh && Q::shellword(s, 2).sh == m.dummysh;
}

}  // namespace

// A facet edge through the corners of another facet, the other's edge
// lying along it between them, is split at those corners; the piece
// between them then ends where that edge does and carries the same edge of
// the tetrahedralization. Kept apart, the refinement splits one of them and
// the other is left on an edge that is gone. The whole segment's subfaces
// join the piece's ring, and the whole segment's record is freed.
void qembramesh::joincoincidentsegments() {
  std::map<std::pair<point, point>, shellface> first;
  std::vector<std::pair<shellface, shellface>> pairs;
  subsegpool->traversalinit();
  while (shellface s = shellfacetraverse(subsegpool)) {
    const face f{s, 0};
    const auto at = first.emplace(qembra_loose::loosekey(sorg(f), sdest(f)), s);
    if (!at.second) pairs.emplace_back(at.first->second, s);
  }
  for (const auto& p : pairs) joinsegment(p.first, p.second);
}

void qembramesh::joinsegment(shellface kept, shellface dropped) {
  // A third record on the edge may name one freed by an earlier join.
  if (kept[3] == nullptr || dropped[3] == nullptr) return;
  if (!wholesegment(*this, dropped)) std::swap(kept, dropped);
  // Two pieces of longer segments are left as they are: each chain runs
  // through its own record.
  if (!wholesegment(*this, dropped)) return;
  const face keptsub = shellword(kept, 0), droppedsub = shellword(dropped, 0);
  // A segment that bounds no facet has no ring to join.
  if (keptsub.sh == dummysh || droppedsub.sh == dummysh) return;
  const face seg{kept, 0};
  const point o = sorg(seg), d = sdest(seg);
  std::vector<face> around;
  splitting::subfacesaround(*this, keptsub, o, d, around);
  splitting::subfacesaround(*this, droppedsub, o, d, around);
  list ring(sizeof(face), nullptr, 8, 8);
  for (const face& f : around) insertaround(&ring, f, o, d);
  for (const point p : {o, d}) {
    if (point2sh(p) != nullptr && decodeptr(point2sh(p)) == dropped) setpoint2sh(p, encode(kept, 0));
  }
  bondaround(&ring, seg);
}

}  // namespace qembra_141
