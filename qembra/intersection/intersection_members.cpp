// The mesh's classifier members: the shared classifiers (contact.h) under
// the mesh's names and result kinds, with the machine epsilon as the
// perturbation unit, and the handle form tritritest.
#include <cmath>

#include "qembra/intersection/contact.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// Gives the mesh its own contact classifiers by forwarding each call to the free function of the
// same name and turning the answer into the mesh's result kind. The forms that take a reference
// point r pass it on as the caller gave it, while tri_edge_inter_tail(), tri_edge_inter() and
// tri_tri_inter() add perturbationunit() as the last argument. Results are converted by number
// alone, so this assertion holds the two enumerations together: renumbering either one stops the
// build instead of silently changing what a result means.
static_assert(int(qembramesh::INTER_APART) == int(APART) &&
                  int(qembramesh::INTER_ATVERTEX) == int(TOUCHVERTEX) &&
                  int(qembramesh::INTER_ATEDGE) == int(TOUCHEDGE) &&
                  int(qembramesh::INTER_SAMETRIANGLE) == int(TOUCHFACE) &&
                  int(qembramesh::INTER_CROSSING) == int(INTERSECTING),
              "the mesh's result kinds name the shared contact kinds");

namespace {
// A plain cast with no table: a contact kind added to contactresult needs a mesh kind of equal
// value and its own line in the assertion above.
qembramesh::intersectionresult kind(contactresult r) {
  return static_cast<qembramesh::intersectionresult>(r);
}
}  // namespace

// The machine epsilon once the run has it, 2^-53 for a mesh driven without it.
double qembramesh::perturbationunit() const {
  // A zero, negative or NaN machineepsilon fails the comparison and takes the fallback, so the
  // unit is positive in every case.
  return machineepsilon > 0.0 ? machineepsilon : std::ldexp(1.0, -53);
}

qembramesh::intersectionresult qembramesh::edge_vert_col_inter(const double* a, const double* b,
                                                               const double* p) const {
  // The namespace qualifier is needed here and in the members below: inside the class the bare
  // name finds the member, which hides the free function.
  return kind(QEMBRA_NS::edge_vert_col_inter(a, b, p));
}

qembramesh::intersectionresult qembramesh::tri_vert_cop_inter(const double* a, const double* b,
                                                              const double* c, const double* p,
                                                              const double* r) const {
  return kind(QEMBRA_NS::tri_vert_cop_inter(a, b, c, p, r));
}

qembramesh::intersectionresult qembramesh::edge_edge_cop_inter(const double* a, const double* b,
                                                               const double* p, const double* q,
                                                               const double* r) const {
  return kind(QEMBRA_NS::edge_edge_cop_inter(a, b, p, q, r));
}

qembramesh::intersectionresult qembramesh::tri_edge_cop_inter(const double* a, const double* b,
                                                              const double* c, const double* p,
                                                              const double* q,
                                                              const double* r) const {
  return kind(QEMBRA_NS::tri_edge_cop_inter(a, b, c, p, q, r));
}

// sp and sq are taken from the caller, not computed here, and must stay in the order of p and q.
qembramesh::intersectionresult qembramesh::tri_edge_inter_tail(const double* a, const double* b,
                                                               const double* c, const double* p,
                                                               const double* q, double sp,
                                                               double sq) const {
  return kind(
      QEMBRA_NS::tri_edge_inter_tail(a, b, c, p, q, sp, sq, perturbationunit()));
}

qembramesh::intersectionresult qembramesh::tri_edge_inter(const double* a, const double* b,
                                                          const double* c, const double* p,
                                                          const double* q) const {
  return kind(QEMBRA_NS::tri_edge_inter(a, b, c, p, q, perturbationunit()));
}

qembramesh::intersectionresult qembramesh::tri_tri_inter(const double* a, const double* b,
                                                         const double* c, const double* p,
                                                         const double* q, const double* r) const {
  return kind(QEMBRA_NS::tri_tri_inter(a, b, c, p, q, r, perturbationunit()));
}

// True for INTER_CROSSING alone: triangles classed as apart, meeting at a vertex or an edge, or
// the same give false. t is dereferenced unchecked, so it must not be null.
bool qembramesh::tritritest(triface* t, point p, point q, point r) const {
  return tri_tri_inter(org(*t), dest(*t), apex(*t), p, q, r) == INTER_CROSSING;
}

}  // namespace QEMBRA_NS
