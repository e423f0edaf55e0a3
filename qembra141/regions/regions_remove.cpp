// Deleting the tetrahedra marked for removal: their kept neighbours face
// the outside, and volume points no kept tetrahedron uses become unused.
#include <cstdio>
#include <unordered_map>

#include "qembra141/regions/regions_pool.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// Word 0 of the outer-space tetrahedron names the hull face walks start
// from; after a removal it must name a live one.
void renewhullentry(Q& m, const Q::triface& kept) {
  Q::tetrahedron start = Q::decodeptr(m.dummytet[0]);
  if (start == m.dummytet || start == nullptr || !regions::deadtet(start)) return;
  if (kept.tet != nullptr) {
    m.dummytet[0] = Q::encode(kept.tet, kept.loc);
    return;
  }
  m.tetpool->traversalinit();
  while (Q::tetrahedron rec = m.tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      if (Q::decodeptr(rec[loc]) == m.dummytet) {
        m.dummytet[0] = Q::encode(rec, loc);
        return;
      }
    }
  }
}

}  // namespace

void qembramesh::removeholetets(memorypool* pool) {
  if (behavior->verbose) std::printf("  Deleting marked tetrahedra.\n");
  std::unordered_map<point, long> uses;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) uses[tetcorner(rec, i)]++;
  }

  triface kept;  // a kept face that now lies on the hull
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    triface t;
    t.tet = regions::pooltet(item);
    if (regions::deadtet(t.tet)) continue;  // never freed twice
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      sym(t, n);
      if (n.tet == dummytet) {
        hullfacecount--;
        continue;
      }
      setneighbor(n, dummytet, 0);
      hullfacecount++;
      if (!infected(n)) kept = n;
    }
    for (int i = 0; i < 4; i++) {
      point p = tetcorner(t.tet, i);
      if (--uses[p] != 0) continue;
      const int type = pointtype(p);
      if (type == VOLUME_VERTEX || type == VOLUME_STEINER) {
        setpointtype(p, UNUSED_POINT);
        unusedcount++;
      }
    }
    tetrahedrondealloc(t.tet);
  }
  renewhullentry(*this, kept);
  // Nothing left (an open surface): no point is part of the result, so
  // none is written without a tetrahedron.
  if (tetpool->livecount > 0 || behavior->keepallpoints) return;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    if (pointtype(p) == UNUSED_POINT) continue;
    setpointtype(p, UNUSED_POINT);
    unusedcount++;
  }
}

}  // namespace qembra_141
