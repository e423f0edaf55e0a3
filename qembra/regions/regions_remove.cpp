// Deleting the tetrahedra marked for removal: their neighbours face the
// outside, points no kept tetrahedron uses become orphans, and segments
// bounding no facet whose edges go with them are freed.
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "qembra/mesh/mesh_edgering.h"
#include "qembra/regions/regions_internal.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh Q;

// Frees a loose subsegment, its chain cut there; an end point linked to
// it is linked to the chain's record at that end, or to none.
void freeloose(Q& m, Q::shellface gone) {
  for (int e = 3; e < 5; e++) {
    const Q::point p = gone[e];
    if (Q::decodeptr(m.point2sh(p)) != gone) continue;
    double* keep = nullptr;
    for (int k = 1; k < 3; k++) {
      const Q::shellface n = Q::decodeptr(gone[k]);
      if (n != nullptr && n != m.dummysh && !Q::isdeadshell(n) && (n[3] == p || n[4] == p)) {
        keep = Q::encode(n, 0);
      }
    }
    m.setpoint2sh(p, keep);
  }
  m.freelooseseg(gone);
}

// Frees the loose subsegments whose every tetrahedron is marked for
// removal (a segment inside a hole), cutting their chains there: left in
// place, one would send the edge searches of refinement to end points
// outside the mesh.
void freelooseinside(Q& m, Q::memorypool* viri) {
  if (m.subsegpool == nullptr || m.subsegpool->livecount == 0) return;
  // The table is filled when refinement starts; the carving fills it for
  // its own look-ups and empties it again, so that the steps before
  // refinement find no loose subsegment there, as they never did.
  const bool filled = !m.loosesegs.empty();
  if (!filled) m.collectloosesegs();
  // Freed in the order found (the pool's free list, hence the numbering of
  // later records, follows it); the set only answers "already found".
  std::vector<Q::shellface> gone;
  std::unordered_set<Q::shellface> found;
  viri->traversalinit();
  while (void* item = viri->traverse()) {
    Q::triface h;
    h.tet = regions::poolitem(item);
    if (Q::isdead(h.tet)) continue;
    for (h.loc = 0; h.loc < 4; h.loc++) {
      for (h.ver = 0; h.ver < 6; h.ver += 2) {
        const Q::face g = m.looseseg(Q::org(h), Q::dest(h));
        if (g.sh == m.dummysh || found.count(g.sh) != 0) continue;
        if (aroundedge(m, h, [](const Q::triface& at) { return Q::infected(at); }) == edgering::every) {
          gone.push_back(g.sh);
          found.insert(g.sh);
        }
      }
    }
  }
  for (Q::shellface g : gone) freeloose(m, g);
  if (!filled) m.loosesegs.clear();
}

}  // namespace

void qembramesh::removeholetets(memorypool* viri) {
  if (behavior->verbose) std::printf("  Deleting marked tetrahedra.\n");
  // Live tetrahedra at every point, by point number.
  int maxmark = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    if (pointmark(p) > maxmark) maxmark = pointmark(p);
  }
  std::vector<int> uses((size_t)maxmark + 2, 0);
  auto usesof = [&](point p) -> int* {
    int k = pointmark(p);
    return (k >= 0 && (size_t)k < uses.size()) ? &uses[(size_t)k] : nullptr;
  };
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) {
      if (int* u = usesof(tetcorner(rec, i))) ++*u;
    }
  }

  // A segment bounding no facet inside a hole goes with it; its points
  // go with their tetrahedra as any other's do.
  freelooseinside(*this, viri);

  triface kepthull;  // a kept face that now lies on the hull
  viri->traversalinit();
  while (void* item = viri->traverse()) {
    triface t;
    t.tet = regions::poolitem(item);
    if (isdead(t.tet)) continue;  // never freed twice
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      if (n.tet == dummytet) {
        hullfacecount--;
        continue;
      }
      // A cavity placeholder only loses its link; it is no hull face.
      tetdissolve(n);
      if (regions::meshtet(*this, n)) {
        hullfacecount++;
        if (!infected(n)) kepthull = n;
      }
    }
    for (int i = 0; i < 4; i++) {
      point p = tetcorner(t.tet, i);
      int* u = usesof(p);
      if (u == nullptr || --*u != 0) continue;
      // A point inserted in the volume goes with its tetrahedra even when
      // orphans are kept.
      if (pointtype(p) == VOLUMEPOINT || !behavior->nojettison) {
        setpointtype(p, UNUSEDPOINT);
        unusedcount++;
      }
    }
    tetrahedrondealloc(t.tet);
  }
  // dummytet's link 0 must keep naming a hull face of the mesh.
  tetrahedron start = decodeptr(dummytet[0]);
  if (start != dummytet && isdead(start)) {
    dummytet[0] = kepthull.tet != nullptr ? encode(kepthull.tet, kepthull.loc) : encode(dummytet, 0);
  }
}

}  // namespace QEMBRA_NS
