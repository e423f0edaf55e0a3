// What a removal of a facet or segment point holds per facet polygon, per
// side (or wedge) of its facets and for the joined segment while it runs;
// private to the removals.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_STEINER_STEINER_SUPPRESS_H
#define QEMBRA142_STEINER_STEINER_SUPPRESS_H

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// The subfaces around the point in one facet and those that replace them.
struct qembramesh::suppresspolygon {
  list oldsubs{(int)sizeof(face), nullptr, 256, 128};
  list newsubs{(int)sizeof(face), nullptr, 256, 128};
};

// One side of a facet, or one wedge between two facets at a segment: the
// old star, the new tetrahedra that fill it and the point relocated there.
struct qembramesh::suppressside {
  list oldtets{(int)sizeof(triface), nullptr, 256, 128};
  list newtets{(int)sizeof(triface), nullptr, 256, 128};
  point relocated = nullptr;
  bool used = false;
};

// The subsegment (a, b) that replaces s = (a, p) and n = (p, b), with the
// chain neighbours of s at a and of n at b and their links to s and n as
// they were, for the undo.
struct qembramesh::segmentjoin {
  face s, n, joined;
  face before, after;
  face beforelink, afterlink;
};

}  // namespace QEMBRA_NS

#endif
