// How two simplices meet, decided exactly: the result kinds and the
// classifiers every generator version shares (each version's mesh class
// reaches them under its own member names). Only the signs of orient3d and
// coordinate comparisons decide; two points are the same vertex when their
// coordinates are equal. r is a lifted point off the common plane of the
// coplanar tests. Where both ends of a segment lie in a triangle's plane
// the classifier lifts a point itself; `unit` is the step it grows the
// normal by when that normal is too small to move a corner (positive: with
// 0 a flat triangle never gets a lifted point).
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_CONTACT_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_CONTACT_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_CONTACT_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_CONTACT_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_CONTACT_H
#else
#define QEMBRA143_CONTACT_H
#endif

namespace QEMBRA_NS {

// APART: no common point. TOUCHVERTEX: one common point that is a vertex.
// TOUCHEDGE: a whole common edge. TOUCHFACE: the same triangle.
// INTERSECTING: any other contact (a crossing, a vertex or edge inside the
// other's edge or face, an overlap).
enum contactresult { APART = 0, TOUCHVERTEX = 1, TOUCHEDGE = 2, TOUCHFACE = 3, INTERSECTING = 4 };

// p on the line ab: APART, TOUCHVERTEX or INTERSECTING (a = b is APART).
contactresult edge_vert_col_inter(const double* a, const double* b, const double* p);
// p in the plane of abc.
contactresult tri_vert_cop_inter(const double* a, const double* b, const double* c, const double* p,
                                 const double* r);
// ab and pq in one plane.
contactresult edge_edge_cop_inter(const double* a, const double* b, const double* p,
                                  const double* q, const double* r);
// pq in the plane of abc.
contactresult tri_edge_cop_inter(const double* a, const double* b, const double* c, const double* p,
                                 const double* q, const double* r);
// A point r off the plane of abc, for the coplanar tests (see `unit`
// above).
void liftpoint(const double* a, const double* b, const double* c, double unit, double* r);
// pq against abc, with sp = orient3d(a, b, c, p) and sq = orient3d(a, b, c, q).
contactresult tri_edge_inter_tail(const double* a, const double* b, const double* c,
                                  const double* p, const double* q, double sp, double sq,
                                  double unit);
contactresult tri_edge_inter(const double* a, const double* b, const double* c, const double* p,
                             const double* q, double unit);
contactresult tri_tri_inter(const double* a, const double* b, const double* c, const double* p,
                            const double* q, const double* r, double unit);

}  // namespace QEMBRA_NS

#endif
