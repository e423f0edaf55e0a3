// The removal of the outside and the holes of a PLC and the spreading of its
// regions (carveholes), with the marking of the unprotected hull and the
// location of hole and region points.
#include <cstdio>
#include <vector>

#include "qembra141/regions/regions_pool.h"

namespace qembra_141 {

using regions::addtet;

namespace {

typedef qembramesh Q;

bool inbox(const Q& m, const double* p) {
  return p[0] >= m.xmin && p[0] <= m.xmax && p[1] >= m.ymin && p[1] <= m.ymax && p[2] >= m.zmin &&
         p[2] <= m.zmax;
}

// The tetrahedron of each of the n points (stride doubles apart), or null
// for a point outside the box, outside the tetrahedralization or in a
// marked tetrahedron. All are located before any is used, so every walk
// sees the same marks.
std::vector<Q::tetrahedron> locatepoints(Q& m, const double* points, int n, int stride) {
  std::vector<Q::tetrahedron> found((size_t)(n > 0 ? n : 0), nullptr);
  if (points == nullptr || m.tetpool->livecount == 0) return found;
  for (int i = 0; i < n; i++) {
    const double* p = points + (size_t)stride * (size_t)i;
    if (!inbox(m, p)) continue;
    Q::triface t;
    t.tet = m.dummytet;
    if (m.locate(p, &t) == Q::OUTSIDE || Q::infected(t)) continue;
    found[(size_t)i] = t.tet;
  }
  return found;
}

void spreadregions(Q& m) {
  const qembraio* in = m.input;
  if (!m.behavior->quiet) m.sayspreading();
  const std::vector<Q::tetrahedron> found = locatepoints(m, in->regionlist, in->numberofregions, 5);
  Q::memorypool pool((int)sizeof(Q::tetrahedron), regions::kPoolBlock, WORD_POINTER, 0);
  for (int i = 0; i < in->numberofregions; i++) {
    Q::triface t;
    t.tet = found[(size_t)i];
    if (t.tet == nullptr || regions::deadtet(t.tet)) continue;
    Q::infect(t);
    addtet(&pool, t.tet);
    m.regionplague(&pool, in->regionlist[5 * i + 3], in->regionlist[5 * i + 4]);
  }
}

}  // namespace

void qembramesh::infecthull(memorypool* pool) {
  if (behavior->verbose) std::printf("  Marking concavities for elimination.\n");
  // A tetrahedron is marked at its first hull face without a subface; its
  // other faces are not looked at.
  tetrahedron marked = nullptr;
  foreachface([&](const triface& t, bool hull) {
    if (!hull || t.tet == marked) return;
    face s;
    tspivot(t, s);
    if (s.sh == dummysh) {
      if (infected(t)) return;
      infect(t);
      addtet(pool, t.tet);
      marked = t.tet;
      return;
    }
    // A hull face of the PLC bounds the domain whatever its facet said.
    if (shellmark(s.sh) == 0) setshellmark(s.sh, 1);
  });
}

void qembramesh::carveholes() {
  const qembrabehavior* b = behavior;
  qembraio* in = input;
  if (!b->quiet) saycarving();
  memorypool holes((int)sizeof(tetrahedron), regions::kPoolBlock, WORD_POINTER, 0);
  infecthull(&holes);
  for (tetrahedron rec : locatepoints(*this, in->holelist, in->numberofholes, 3)) {
    triface t;
    t.tet = rec;
    // Two hole points in one tetrahedron add it once.
    if (rec == nullptr || infected(t)) continue;
    infect(t);
    addtet(&holes, rec);
  }
  plague(&holes);

  // The region attribute follows the input's own attributes.
  const int regionslot = in->numberoftetrahedronattributes;
  if (b->regionattributes) {
    tetpool->traversalinit();
    while (tetrahedron rec = tetrahedrontraverse()) setelemattribute(rec, regionslot, 0.0);
  }
  if (in->numberofregions > 0) spreadregions(*this);
  removeholetets(&holes);
  // Later stages may now take every hull face for a face of the domain.
  hullcarved = 1;

  if (b->regionattributes) {
    if (b->regionattributes > 1) assignregionattribs();
    in->numberoftetrahedronattributes++;
  }
}

}  // namespace qembra_141
