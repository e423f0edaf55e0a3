// Public header of generator version 1.4.1 (namespace qembra_141): the
// meshing entries, the switches and the exchange structure, with the robust
// predicates and the containers it shares with 1.4.2 and 1.4.3. The shared
// headers are read with QEMBRA_VERSION set to 141 for the length of this
// header, so a translation unit may include this beside the other versions'
// public headers in any order.
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 141
#include "qembra142/intersection/contact.h"
#include "qembra142/mesh/mesh_containers.h"
#include "qembra142/predicates/predicates.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")

#ifndef QEMBRA141_QEMBRAMESH_H
#define QEMBRA141_QEMBRAMESH_H

#include "qembra141/io/behavior.h"
#include "qembra141/qembraio.h"

namespace qembra_141 {

// One meshing run on `in` as the switches say; the result goes to `out`, or
// to files named after the output name when `out` is null. `bgmin` is the
// background mesh (read with -b only); points added with -i come from `in`.
// Failures are thrown integers: 0 nothing to do, 1 bad input, 2 internal.
void tetrahedralize(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* bgmin);
// The same after parsing `switches` (the switch-string form); a string the
// parser refuses throws 1.
void tetrahedralize(const char* switches, qembraio* in, qembraio* out, qembraio* bgmin);

// The mesh of one run.
class qembramesh {
 public:
  // ===================================== geometric primitives and contacts
  // Coordinate geometry and the exact contact classifiers (stages
  // geometry/, intersection/): each reaches the function of the same name
  // that every version shares (qembra142/geometry/geometry.h,
  // qembra142/intersection/contact.h). The classifiers push a lifted point
  // off a flat triangle by multiples of kPerturbationUnit, the machine
  // epsilon: a zero unit would never move it.
  static constexpr double kPerturbationUnit = 0x1p-53;

  bool lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) const;
  void lu_solve(double lu[4][4], int n, int* ps, double* b, int N) const;
  double shortdistance(const double* p, const double* a, const double* b) const;
  double shortdistance(const double* p, const double* a, const double* b, const double* c) const;
  void projpt2edge(const double* p, const double* a, const double* b, double* q) const;
  void projpt2face(const double* p, const double* a, const double* b, const double* c,
                   double* q) const;
  void facenormal(const double* a, const double* b, const double* c, double* n, double* len) const;
  void edgeorthonormal(const double* a, const double* b, const double* c, double* v) const;
  bool iscoplanar(const double* a, const double* b, const double* c, const double* d, double v,
                  double eps) const;
  bool iscospheric(const double* a, const double* b, const double* c, const double* d,
                   const double* e, double v, double eps) const;
  double interiorangle(const double* o, const double* p1, const double* p2, const double* n) const;
  double facedihedral(const double* a, const double* b, const double* c1, const double* c2) const;
  void tetallnormal(const double* a, const double* b, const double* c, const double* d,
                    double N[4][3], double* volume) const;
  void tetalldihedral(const double* a, const double* b, const double* c, const double* d,
                      double* cosdd, double* cosmaxd, double* cosmind) const;
  bool circumsphere(const double* a, const double* b, const double* c, const double* d,
                    double* cent, double* radius) const;
  void inscribedsphere(const double* a, const double* b, const double* c, const double* d,
                       double* cent, double* radius) const;
  double insphere_sos(const double* a, const double* b, const double* c, const double* d,
                      const double* e, int ia, int ib, int ic, int id, int ie) const;

  contactresult edge_vert_col_inter(const double* a, const double* b, const double* p) const;
  contactresult tri_vert_cop_inter(const double* a, const double* b, const double* c,
                                   const double* p, const double* r) const;
  contactresult edge_edge_cop_inter(const double* a, const double* b, const double* p,
                                    const double* q, const double* r) const;
  contactresult tri_edge_cop_inter(const double* a, const double* b, const double* c,
                                   const double* p, const double* q, const double* r) const;
  contactresult tri_edge_inter_tail(const double* a, const double* b, const double* c,
                                    const double* p, const double* q, double sp, double sq) const;
  contactresult tri_edge_inter(const double* a, const double* b, const double* c, const double* p,
                               const double* q) const;
  contactresult tri_tri_inter(const double* a, const double* b, const double* c, const double* o,
                              const double* p, const double* q) const;
  void linelineint(const double* p1, const double* p2, const double* p3, const double* p4,
                   double* out) const;
  void spherelineint(const double* p1, const double* p2, const double* c, double r,
                     double* out) const;
  void planelineint(const double* a, const double* b, const double* c, const double* e1,
                    const double* e2, double* ip, double* t) const;
};

}  // namespace qembra_141

#endif
