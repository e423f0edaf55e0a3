// A corner of one facet that lies on another facet up to the rounding of
// the coordinates where that facet has no corner (inside one of its edges,
// or inside it), found in the kept input surface, and the refusal that
// names the two facets and the point.
#include "qembra/qembra_ns.h"
#include "qembra/intersection/intersection_search.h"
// One guard per version: the declarations live in the version's namespace.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_INTERSECTION_TOUCHING_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_INTERSECTION_TOUCHING_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_INTERSECTION_TOUCHING_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_INTERSECTION_TOUCHING_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_INTERSECTION_TOUCHING_H
#else
#define QEMBRA143_INTERSECTION_TOUCHING_H
#endif

#include <vector>

namespace QEMBRA_NS {

// The corner (its number), the facet it is a corner of, and the facet and
// the triangle of it that the corner lies on.
struct touchingcorner {
  int corner = 0;
  int cornerfacet = 0;
  int facet = 0;
  int triangle[3] = {0, 0, 0};
  bool given = false;  // the user gave the triangle's three corners
  // Where the corner is an end of a segment that bounds no facet: its
  // ends (cornerfacet is then unused).
  int segment[2] = {0, 0};
};

// The first corner of a triangle of `tris` that lies within the rounding
// of its coordinates of a triangle of another facet that has no corner
// there. Two such facets touch where neither can be meshed with a vertex
// of the other: the tetrahedra between them are flat up to the rounding.
// `units`: how far off it may lie, in units of the rounding of the largest
// coordinate; by default as far as a corner turned off another facet's
// edge lies off it. INSIDE: only a corner that lies inside the other
// facet, off its boundary, whose triangle rises out of the other's plane
// (not one on the other's edge, nor a facet folded onto its plane).
enum touchkind { ANYTOUCH, INSIDE };
bool findtouchingcorner(const std::vector<searchtriangle>& tris, touchingcorner* found,
                        double units = 16.0, touchkind kind = ANYTOUCH);

// The same for the ends of the segments of `segs` that bound no facet: an
// end within the rounding of a triangle of a facet that has no corner
// there. INSIDE: only an end off the facet's boundary, the segment rising
// out of the triangle's plane.
bool findtouchingend(const std::vector<searchsegment>& segs,
                     const std::vector<searchtriangle>& tris, touchingcorner* found,
                     double units = 16.0, touchkind kind = ANYTOUCH);

// Whether a triangle of the corner's facet at the corner lies in the plane
// of the triangle it touches, or shares another corner with it: the two
// facets overlap there, folded onto one plane or along an edge, rather
// than touch at the corner alone.
bool overlapsat(const std::vector<searchtriangle>& tris, const touchingcorner& t);

// The squared distance from p to the triangle abc.
double triangledist2(const double* p, const double* a, const double* b, const double* c);

// The squared distance between two triangles that do not cross: the
// least of their corners' distances to the other and of their edges'.
double trianglesdist2(const searchtriangle& t, const searchtriangle& u);

// A corner put on a facet and turned with it lies within a unit or two of
// the rounding of the largest coordinate off it.
inline constexpr double kTurnedCornerUnits = 2.0;

// The hint of a refusal for such a corner where no other hint is at hand.
inline constexpr char kTouchingHint[] =
    "Make the point a corner of both facets, or move it off the other.";

// The same for an end of a segment that bounds no facet.
inline constexpr char kTouchingEndHint[] =
    "Make the point a corner of the facet, or move it off the facet.";

// Prints "Error:  Invalid PLC.", the point, the two facets (or the
// segment and the facet) and the hint,
// and throws 1.
[[noreturn]] void refusetouchingcorner(const touchingcorner& t, const char* hint);

}  // namespace QEMBRA_NS

#endif
