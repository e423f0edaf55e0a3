// The coordinate-only geometry every generator version shares: LU, normals,
// projections, distances, angles, line, plane and sphere intersections,
// tetrahedron measures and the tolerance and perturbed in-sphere tests. Each
// version's mesh class reaches them under its own member names and passes
// what it reads from the mesh (tolerances, the box diagonal) as arguments.
// Points are arrays of three doubles that are only read; results go through
// the output arguments, optional ones may be null.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_GEOMETRY_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_GEOMETRY_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_GEOMETRY_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_GEOMETRY_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_GEOMETRY_H
#else
#define QEMBRA143_GEOMETRY_H
#endif

#include "qembra/geometry/geometry_lu.h"

namespace QEMBRA_NS {

// n = (b - a) x (c - a), not normalised; len gets its length.
void facenormal(const double* a, const double* b, const double* c, double* n, double* len);
// Whether the triangle pqr of the plane of abc (or near it) turns as abc
// does: 1 the same way, -1 the other way, 0 when either is flat. Decided
// exactly on the coordinate plane where abc's shadow is largest, so the
// answer does not depend on how small the triangles are beside their
// coordinates.
int sameturn(const double* a, const double* b, const double* c, const double* p, const double* q,
             const double* r);
// Orthogonal projections of p onto the line ab and the plane abc.
void projpt2edge(const double* p, const double* a, const double* b, double* q);
void projpt2face(const double* p, const double* a, const double* b, const double* c, double* q);
// Distance from p to the line ab, and to the plane abc.
double shortdistance(const double* p, const double* a, const double* b);
double shortdistance(const double* p, const double* a, const double* b, const double* c);
// The unit vector in the plane abc perpendicular to ab, towards c.
void edgeorthonormal(const double* a, const double* b, const double* c, double* v);
// The angle at o between p1 and p2; with a normal n, 2 pi minus it when
// orient3d(p1, o, o + n, p2) is positive.
double interiorangle(const double* o, const double* p1, const double* p2, const double* n);
// The dihedral angle at ab between abc1 and abc2, in [0, 2 pi].
double facedihedral(const double* a, const double* b, const double* c1, const double* c2);

// out[0] counts the points found (0, 1, 2 as doubles), out[1..3] and
// out[4..6] hold them. linelineint: the closest points of the lines ab and
// cd (count 0 for parallel lines or a zero direction); spherelineint: where
// the line p1 p2 meets the sphere (c, r), the larger line parameter first.
void linelineint(const double* a, const double* b, const double* c, const double* d, double* out);
void spherelineint(const double* p1, const double* p2, const double* c, double r, double* out);
// Where the line e1 e2 meets the plane abc: ip = e1 + u (e2 - e1); for a
// parallel line u is 0 and ip is left as it was.
void planelineint(const double* a, const double* b, const double* c, const double* e1,
                  const double* e2, double* ip, double* u);
// Turns p by angle (right-hand rule about p1 -> p2) about the line p1 p2.
// An axis component pair no longer than tol counts as no turn of the
// alignment it would need (the mesh passes 0.01 x coplanar tolerance x box
// diagonal).
void rotatepoint(double* p, double angle, const double* p1, const double* p2, double tol);

// Circumsphere of abcd, or with d null the circumcircle of abc (centre in
// their plane); false, with radius 0 and the centre untouched, when the
// points admit none.
bool circumsphere(const double* a, const double* b, const double* c, const double* d, double* cent,
                  double* radius);
// N[i] is normal to the face opposite corner i, points to it and has the
// length 1 / height; volume the tetrahedron's volume. A flat tetrahedron
// gives zero normals and volume.
void tetallnormal(const double* a, const double* b, const double* c, const double* d,
                  double N[4][3], double* volume);
void inscribedsphere(const double* a, const double* b, const double* c, const double* d,
                     double* cent, double* radius);
// Cosines of the dihedral angles at ab, bc, ca, ad, bd, cd; cosmaxd gets the
// smallest (largest angle), cosmind the largest.
void tetalldihedral(const double* a, const double* b, const double* c, const double* d,
                    double* cosdd, double* cosmaxd, double* cosmind);
// Circumradius over the smallest height; 1e200 for a flat tetrahedron.
double tetaspectratio(const double* a, const double* b, const double* c, const double* d);

// Tolerance tests on a value v the caller took from the exact predicates:
// true when the points count as coplanar (v = orient3d(k, l, m, n)) or
// cospherical (v = insphere(k, l, m, n, o)). iscollinear measures its
// near-coincidence against eps x diagonal.
bool iscoplanar(const double* k, const double* l, const double* m, const double* n, double v,
                double eps);
bool iscollinear(const double* a, const double* b, const double* c, double eps, double diagonal);
// Whether the triangles abc and abd, which share ab, continue one another
// in one plane (v = orient3d(a, b, c, d)): exactly coplanar, or c and d
// on either side of ab, coplanar within eps, and folded along ab by an angle whose sine is
// within a hundred times eps. The coplanar test alone scales by the mean
// edge length, which a needle (one edge next to nothing, as a thin solid's
// walls are cut into) passes at any angle.
bool isflatfold(const double* a, const double* b, const double* c, const double* d, double v,
                double eps);
// Whether the tetrahedron abcd (v = orient3d(a, b, c, d)) is flat up to
// the rounding of its corners' coordinates: its height over its largest
// face is within 64 units in the last place of its largest coordinate.
bool flatbyrounding(const double* a, const double* b, const double* c, const double* d,
                    double v);
// Whether the tetrahedron abcd, which the exact predicates find of a
// volume other than 0, reads as flat or turned over in double arithmetic:
// a determinant of its edges from some corner in some order, expanded
// along its rows or its columns, is 0 or of the sign opposite to the
// exact volume's (counting the order's parity), or its volume by
// elimination is 0. Every reader of the mesh computes its volumes in one
// of those orders.
bool unsoundindouble(const double* a, const double* b, const double* c, const double* d);
// The normal (twice the area long) of the widest face of the tetrahedron p
// into n, and its length.
double widestfacenormal(const double* const p[4], double n[3]);
// Whether a, b and c lie exactly on one line: so in each of the three
// coordinate planes, by the exact 2-D orientation.
bool exactlycollinear(const double* a, const double* b, const double* c);
bool iscospheric(const double* k, const double* l, const double* m, const double* n,
                 const double* o, double v, double eps);
// Whether the vertex v counts as lying on the segment ab: within eps x
// diagonal of a, or at an angle from ab whose cosine is within eps of one
// and off the line ab by no more than eps x diagonal.
bool nearsegment(const double* a, const double* b, const double* v, double eps, double diagonal);
// The index of the first of p[from..n) off the line p[0] p[1], n when all
// lie on it: the first at an angle from it (iscollinear false), so that
// the first triangle of a mesh is as wide as the input allows; where every
// one is within the angle, the first farther from the line than eps x
// diagonal (nearsegment false): the angle alone takes a point 1e-4 of the
// length off the line for one on it.
long firstoffline(double* const* p, long n, long from, double eps, double diagonal);
// insphere(a, b, c, d, e), a zero resolved by the point indices ia..ie; 0
// only when both orientations of the tie-break vanish.
double insphere_sos(const double* a, const double* b, const double* c, const double* d,
                    const double* e, int ia, int ib, int ic, int id, int ie);

}  // namespace QEMBRA_NS

#endif
