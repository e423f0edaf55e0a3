// Helpers that the break points in facets and on subsegments share: the
// current above point, the start of an insertion, the insertion of a new
// point into the tetrahedralization, and new points shifted at random.
#ifndef QEMBRA141_RECOVERY_RECOVERY_PERTURB_H
#define QEMBRA141_RECOVERY_RECOVERY_PERTURB_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace perturbation {

typedef qembramesh Q;

// The above point of s's facet becomes the current one; it is made when
// the facet has none yet.
void useabovepoint(Q& m, const Q::face& s);
// The live tetrahedron linked to a, else the one linked to b (b may be
// null); the outer space (a null handle) when neither has one.
Q::triface startat(const Q& m, Q::point a, Q::point b);
// p into the tetrahedralization from `start`, one Steiner point spent, its
// tetrahedron link set and the Delaunay flips done.
void insertvolume(Q& m, Q::point p, Q::triface start, Q::queue* flipqueue);
// A new point at c + (q / rho) (c - o), q drawn at random below about
// 0.001 rho: moved from c away from o by at most about 0.1% of rho.
Q::point shiftedpoint(Q& m, const double* c, double rho, const double* o);
// A point that is not used after all goes back to the pool as dead.
void discard(Q& m, Q::point p);
// Whether a shell record is live (its corners are cleared when freed).
inline bool liveshell(const Q::face& s) { return s.sh != nullptr && s.sh[3] != nullptr; }

}  // namespace perturbation
}  // namespace qembra_141

#endif
