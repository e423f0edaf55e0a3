// The 1.4.1 mesh's contact classifiers: the exact classifiers every version
// shares (qembra/intersection/contact.h) under the mesh's names, lifting
// flat configurations by kPerturbationUnit.
#include "qembra/intersection/contact.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

// Passes each call on to the free function of the same name in the namespace and returns its
// result unchanged, so the members add no geometry of their own. The qembra_141:: prefix is
// needed: inside a member the plain name finds the member first, which would call itself or fail
// to match the extra argument. tritritest is the exception, reducing the triangle test to a yes or
// no.
contactresult qembramesh::edge_vert_col_inter(const double* a, const double* b,
                                              const double* p) const {
  return qembra_141::edge_vert_col_inter(a, b, p);
}

// r comes from the caller and is handed on as it is; no perturbation unit is passed here.
contactresult qembramesh::tri_vert_cop_inter(const double* a, const double* b, const double* c,
                                             const double* p, const double* r) const {
  return qembra_141::tri_vert_cop_inter(a, b, c, p, r);
}

contactresult qembramesh::edge_edge_cop_inter(const double* a, const double* b, const double* p,
                                              const double* q, const double* r) const {
  return qembra_141::edge_edge_cop_inter(a, b, p, q, r);
}

contactresult qembramesh::tri_edge_cop_inter(const double* a, const double* b, const double* c,
                                             const double* p, const double* q,
                                             const double* r) const {
  return qembra_141::tri_edge_cop_inter(a, b, c, p, q, r);
}

contactresult qembramesh::tri_edge_inter_tail(const double* a, const double* b, const double* c,
                                              const double* p, const double* q, double sp,
                                              double sq) const {
  return qembra_141::tri_edge_inter_tail(a, b, c, p, q, sp, sq, kPerturbationUnit);
}

// Unlike tri_edge_inter_tail, this takes no sp and sq from the caller.
contactresult qembramesh::tri_edge_inter(const double* a, const double* b, const double* c,
                                         const double* p, const double* q) const {
  return qembra_141::tri_edge_inter(a, b, c, p, q, kPerturbationUnit);
}

contactresult qembramesh::tri_tri_inter(const double* a, const double* b, const double* c,
                                        const double* o, const double* p, const double* q) const {
  return qembra_141::tri_tri_inter(a, b, c, o, p, q, kPerturbationUnit);
}

// Tests the face t currently stands for, read through org, dest and apex, against triangle p, q,
// r. Only INTERSECTING gives true; every other contact result gives false, so callers that must
// tell those apart need tri_tri_inter.
bool qembramesh::tritritest(triface* t, point p, point q, point r) const {
  return tri_tri_inter(org(*t), dest(*t), apex(*t), p, q, r) == INTERSECTING;
}

}  // namespace qembra_141
