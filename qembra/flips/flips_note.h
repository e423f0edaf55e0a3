// What every version keeps of a flip: the line at -VVV and the counter of
// a 2-to-2 or 4-to-4 flip, and the record of a flip to be undone.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_FLIPS_FLIPS_NOTE_H
#define QEMBRA_FLIPS_FLIPS_NOTE_H

#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

// The flip of the edge ab; t44: four tetrahedra around it, else two.
inline void noteflip22(qembramesh& m, bool t44, qembramesh::point a, qembramesh::point b) {
  if (m.behavior->verbose > 2) {
    std::printf("    Do %s on edge (%d, %d).\n", t44 ? "T44" : "T22", m.pointmark(a), m.pointmark(b));
  }
  if (t44) {
    m.flip44s++;
  } else {
    m.flip22s++;
  }
}

// The flip made at face t, of kind `kind`, kept for undoing: its face, kind
// and corners in a fresh record of `pool` (its other fields cleared), in
// front of *plastflip.
inline void pushflip(qembramesh::memorypool* pool, const qembramesh::triface& t, int kind,
                     qembramesh::badface** plastflip) {
  qembramesh::badface* r = static_cast<qembramesh::badface*>(pool->alloc());
  *r = qembramesh::badface();
  r->tt = t;
  r->key = (double)kind;
  r->forg = qembramesh::org(t);
  r->fdest = qembramesh::dest(t);
  r->fapex = qembramesh::apex(t);
  r->nextitem = *plastflip;
  *plastflip = r;
}

}  // namespace QEMBRA_NS

#endif
