// The input-range check of point coordinates, the copy of one input point,
// the bounding box and the overflow-free length of its diagonal, shared by
// every generator version's transfer of the input points.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_MESH_INPUTRANGE_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_MESH_INPUTRANGE_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_MESH_INPUTRANGE_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_MESH_INPUTRANGE_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_MESH_INPUTRANGE_H
#else
#define QEMBRA143_MESH_INPUTRANGE_H
#endif

namespace QEMBRA_NS {

// Coordinate `axis` (0-2) of the point numbered `number`: one that is not
// finite, or nonzero with a magnitude outside 2^-100 .. 2^100, prints an
// input error naming the point and throws 1.
void checkcoordinate(double v, int number, int axis);

// Input point i of the lists into the record p: its three coordinates,
// each checked as above (the point numbered i + firstnumber), then its
// nattr attributes.
void copyinputpoint(double* p, const double* pointlist, const double* attributelist, int nattr,
                    int i, int firstnumber);

// The bounding box of the points so far: the first point sets it, every
// later one widens it.
void widenbox(const double* p, bool first, double& xmin, double& xmax, double& ymin,
              double& ymax, double& zmin, double& zmax);

// The length of (dx, dy, dz) for non-negative extents, without overflow or
// underflow in the squares; 0 exactly when all three are 0.
double boxdiagonal(double dx, double dy, double dz);

}  // namespace QEMBRA_NS

#endif
