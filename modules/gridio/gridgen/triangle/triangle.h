/* The planar constrained mesher: the triangulateio exchange record and
   triangulate(). Callable from C. Output lists are allocated with malloc()
   and belong to the caller, who releases each with free().

   A call never ends the process and never throws. When it cannot do what
   the switches ask (a letter it does not honour, input it cannot read) it
   leaves every field of `out` zero or NULL and triangulate_error() returns
   the reason, naming the letter or the datum (collinear or coincident
   points, segments enclosing nothing, a hole point that eats every
   triangle, coordinates that are not finite); after a successful call
   triangulate_error() returns "". Warnings (a refinement stopped short of
   the requested angle) are printed to stderr unless Q is given and are also
   kept in triangulate_warning() until the next call. Both strings belong to
   the calling thread.

   Switches, in any order:
     p        mesh the planar straight-line graph of points and segments;
              triangles are eaten from the hole points and from the outside
              up to the segments
     c        keep the whole convex hull (no eating from the outside); the hull
              becomes segments with marker 1
     r        start from the given triangles: their attributes and area bounds
              are kept by the triangles inside them
     q[deg]   minimum angle, 20 degrees without a number. Refinement is
              certain to end only up to about 20.7 degrees; above that (and
              where that left angles to widen) it goes on with a budget of
              new points. Angles the input fixes are left alone: the
              triangle at the corner of two segments meeting at less than
              60 degrees, the inside of wedges too narrow for the
              arithmetic (below about 0.005 degrees), and the concentric
              shells of a small wedge between the boundary and an inner
              segment or bounded by a segment with a free end (a spike of
              the domain and a wedge between two inner segments that close
              it are filled towards the corner). A triangle or segment
              whose new point cannot be placed is left as it is and
              refinement goes on everywhere else. A missed angle gives a
              warning with the angle kept, what stopped and where, and the
              new points of both rounds; the mesh is valid
     a<area>  area bound on every triangle ("a0.5", "a1e-05")
     a        area bound per region (regionlist) or, under r, per triangle
              (trianglearealist); zero or negative means none
     A        one more triangle attribute: the attribute of the region whose
              point reaches the triangle, 0 where none does
     u        ask triunsuitable() about every triangle; true refines it
     Q, V     quiet, verbose
     Y        no new point on a boundary segment (YY: on any segment); a
              triangle too large beside one is split at its centroid, and a
              bound that cannot then be met is warned of
     L        accepted and ignored
   Any other letter ("z", "o2", "v", "N", "E", "P", "B", "e", "n", ...) is
   refused. Points are numbered from 1; the output starts with the input
   points in their order; new points follow. Segments split by refinement
   keep their marker; segments given without markers get marker 1. */
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_H
#define GRIDGEN_TRIANGLE_TRIANGLE_H

#ifdef __cplusplus
extern "C" {
#endif

#ifndef REAL
#define REAL double
#endif

struct triangulateio {
  REAL* pointlist;               /* 2 per point */
  REAL* pointattributelist;      /* numberofpointattributes per point */
  int* pointmarkerlist;          /* 1 per point */
  int numberofpoints;
  int numberofpointattributes;

  int* trianglelist;             /* numberofcorners per triangle, counterclockwise */
  REAL* triangleattributelist;   /* numberoftriangleattributes per triangle */
  REAL* trianglearealist;        /* input only (r with a) */
  int* neighborlist;             /* not produced */
  int numberoftriangles;
  int numberofcorners;
  int numberoftriangleattributes;

  int* segmentlist;              /* 2 per segment */
  int* segmentmarkerlist;        /* 1 per segment */
  int numberofsegments;

  REAL* holelist;                /* input only: 2 per hole */
  int numberofholes;

  REAL* regionlist;              /* input only: x, y, attribute, area bound */
  int numberofregions;

  int* edgelist;                 /* not produced */
  int* edgemarkerlist;
  REAL* normlist;
  int numberofedges;
};

/* Meshes `in` as the switches say and fills `out` (its previous pointers
   are overwritten, not freed). `vorout` is not used. */
void triangulate(char* switches, struct triangulateio* in,
                 struct triangulateio* out, struct triangulateio* vorout);

/* The reason the last call on this thread returned an empty result, or "". */
const char* triangulate_error(void);

/* The warnings of the last call on this thread, or "". */
const char* triangulate_warning(void);

/* The user test of switch u, defined by the program: nonzero when the
   triangle (counterclockwise origin, destination, apex, each pointing to x
   and y; the origin is the corner with the smallest x, then y) of the given
   area must be refined. A program that defines none gets one that always
   answers 0. */
int triunsuitable(REAL* triorg, REAL* tridest, REAL* triapex, REAL area);

#ifdef __cplusplus
}
#endif

#endif
