// What the repair stages share: the entries of their pool of tetrahedra to
// remove, the other face of a tetrahedron at an edge, and the corner line
// of a handle in messages.
#ifndef QEMBRA141_REPAIR_REPAIR_POOL_H
#define QEMBRA141_REPAIR_REPAIR_POOL_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace repairing {

typedef qembramesh Q;

// Appends an entry for handle t with `key` to badtetpool.
void queueentry(Q& m, const Q::triface& t, double key);
// The other face of t's tetrahedron at t's edge, in its even version.
Q::triface otherface(const Q::triface& t);
// `head` then "(o, d, a, p)" of the handle, without a line end.
void printcorners(const Q& m, const char* head, const Q::triface& t);

// The pair of faces (index into `pairs`) at the largest angle of a flat
// tetrahedron, and its cosine -1; nothing changes when none is found.
void flatworst(Q::tetrahedron t, const int (*pairs)[2], int* worst, double* cosmin);

}  // namespace repairing
}  // namespace qembra_141

#endif
