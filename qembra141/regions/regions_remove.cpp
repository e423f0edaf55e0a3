// Deleting the tetrahedra marked for removal: their kept neighbours face
// the outside, and volume points no kept tetrahedron uses become unused.
#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qembra/mesh/mesh_edgering.h"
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

// Whether every tetrahedron around t's edge is one of `removed`, turning
// both ways from t where the edge lies on the hull.
bool edgeremoved(Q& m, const Q::triface& t, const std::unordered_set<Q::tetrahedron>& removed) {
  return aroundedge(m, t, [&](const Q::triface& at) { return removed.count(at.tet) != 0; }) ==
         edgering::every;
}

// The loose subsegments (bounding no facet) whose edge goes with the
// tetrahedra of the pool are freed, their chains cut there; their end
// points go to `ends`.
void freelooseinside(Q& m, Q::memorypool* pool, std::unordered_set<Q::point>& ends) {
  std::unordered_set<Q::tetrahedron> removed;
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    const Q::tetrahedron t = regions::poolitem(item);
    if (!regions::deadtet(t)) removed.insert(t);
  }
  std::vector<Q::shellface> gone;
  for (Q::tetrahedron rec : removed) {
    Q::triface h{rec, 0, 0};
    for (h.loc = 0; h.loc < 4; h.loc++) {
      for (h.ver = 0; h.ver < 6; h.ver += 2) {
        const Q::face g = m.looseseg(Q::org(h), Q::dest(h));
        if (g.sh == m.dummysh || !edgeremoved(m, h, removed)) continue;
        if (std::find(gone.begin(), gone.end(), g.sh) == gone.end()) gone.push_back(g.sh);
      }
    }
  }
  for (Q::shellface g : gone) {
    ends.insert(g[3]);
    ends.insert(g[4]);
    m.freelooseseg(g);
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

  // A segment bounding no facet inside a hole goes with it, and so do its
  // points when no tetrahedron is left at them.
  std::unordered_set<point> looseends;
  if (!loosesegs.empty()) freelooseinside(*this, pool, looseends);

  triface kept;  // a kept face that now lies on the hull
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    triface t;
    t.tet = regions::poolitem(item);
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
      if (type == VOLUME_VERTEX || type == VOLUME_STEINER || looseends.count(p) != 0) {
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
