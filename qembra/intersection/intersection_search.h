// The one search of a triangulated surface for facets that cross, for every
// use of it: the self-intersection check keeps every triangle of a pair the
// box split reports, and a run refuses its input naming the first pair
// that crosses (1.4.1 before its boundary is recovered, every version when
// an internal error was held during recovery or refinement). The segments
// that bound no facet (two-point facets) are searched against each other,
// against the facets' edges and against the facets' triangles alike. The
// refusal's lines are here too, so that every place that meets a crossing
// says it alike.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_INTERSECTION_SEARCH_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_INTERSECTION_SEARCH_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_INTERSECTION_SEARCH_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_INTERSECTION_SEARCH_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_INTERSECTION_SEARCH_H
#else
#define QEMBRA143_INTERSECTION_SEARCH_H
#endif

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "qembra/intersection/intersection_boxsplit.h"

namespace QEMBRA_NS {

// What a refusal names: two subfaces, two segments, or a segment and a
// subface.
enum crossingkind { SUBFACES, SEGMENTS, SEGMENTSUBFACE };

// The pair a refusal names: their corners' numbers, whether the user gave
// all six corners, and their facets. A segment has its ends in corners[0,
// 1] (and, the second of two segments, corners[3, 4]) and is always named
// by them; a subface after a segment is corners[3, 5] of facets[1].
struct crossingnames {
  int corners[6];
  bool given;
  int facets[2];
  crossingkind kind = SUBFACES;
};

// One triangle searched: its corners, their numbers, whether the user gave
// all three (a corner the run added means nothing to the user), its facet.
struct searchtriangle {
  const double* corners[3];
  int numbers[3];
  bool given;
  int facet;
};

// One segment searched: a subsegment, its ends and their numbers, and
// whether it bounds no facet (a two-point facet). The search runs before
// the recovery splits it, so both ends are points the user gave.
struct searchsegment {
  const double* ends[2];
  int numbers[2];
  bool loose;
};

// The pair a and b as a refusal names it.
crossingnames namecrossing(const searchtriangle& a, const searchtriangle& b);
crossingnames namecrossing(const searchsegment& a, const searchsegment& b);
crossingnames namecrossing(const searchsegment& a, const searchtriangle& b);

// The triangle abc of `facet` in the mesh m (either version's).
template <class Mesh>
searchtriangle searchtriangleof(const Mesh& m, double* const abc[3], int facet) {
  searchtriangle t;
  t.given = true;
  for (int k = 0; k < 3; k++) {
    t.corners[k] = abc[k];
    t.numbers[k] = m.pointmark(abc[k]);
    t.given = t.given && m.pointposition(abc[k]) < m.input->numberofpoints;
  }
  t.facet = facet;
  return t;
}

// The subfaces own and other of the mesh m as a refusal names them.
template <class Mesh, class Face>
crossingnames namesubfaces(const Mesh& m, const Face& own, const Face& other) {
  double* const a[3] = {Mesh::sorg(own), Mesh::sdest(own), Mesh::sapex(own)};
  double* const b[3] = {Mesh::sorg(other), Mesh::sdest(other), Mesh::sapex(other)};
  return namecrossing(searchtriangleof(m, a, m.shellmark(own)),
                      searchtriangleof(m, b, m.shellmark(other)));
}

// Every subface of the mesh m as a triangle searched.
template <class Mesh>
std::vector<searchtriangle> subfacetriangles(Mesh& m) {
  std::vector<searchtriangle> tris;
  tris.reserve(static_cast<std::size_t>(m.subfacepool->livecount));
  m.subfacepool->traversalinit();
  while (auto sh = m.shellfacetraverse(m.subfacepool)) {
    double* const abc[3] = {(double*)sh[3], (double*)sh[4], (double*)sh[5]};
    tris.push_back(searchtriangleof(m, abc, m.shellmark(typename Mesh::face{sh, 0})));
  }
  return tris;
}

// Every subsegment of the mesh m as a segment searched; none when no
// subsegment bounds no facet, since only such a one is searched for.
template <class Mesh>
std::vector<searchsegment> searchsegments(Mesh& m) {
  std::vector<searchsegment> segs;
  bool anyloose = false;
  m.subsegpool->traversalinit();
  while (auto g = m.shellfacetraverse(m.subsegpool)) {
    const bool loose = Mesh::shellword(g, 0).sh == m.dummysh;
    anyloose = anyloose || loose;
    segs.push_back({{(const double*)g[3], (const double*)g[4]},
                    {m.pointmark((double*)g[3]), m.pointmark((double*)g[4])},
                    loose});
  }
  if (!anyloose) segs.clear();
  return segs;
}

// Which pair of triangles crosses. ANYCONTACT: any contact but a shared
// corner, a shared edge or the same triangle (an overlap in one plane, a
// corner inside the other triangle, ...). PIERCING: an edge of one passes
// through the other from one side of its plane to the other, or, the two
// in one plane, an edge of one crosses an edge of the other inside both:
// what a surface meant to be whole never does.
enum crossingrule { ANYCONTACT, PIERCING };

// The largest absolute coordinate of t's corners and of p: the scale the
// rounding of a test on them is measured against.
double largestcoordinateof(const searchtriangle& t, const double* p);

// Whether pq and uw, two segments in one plane, cross at one point inside
// both; r lies off their plane, so the sides are told by orient3d.
bool crossinplane(const double* p, const double* q, const double* u, const double* w,
                  const double* r);

// The box split over every triangle of `tris` (boxsplit::findall): the
// pairs reported are counted, printed as `how` says and marked in hit[],
// one slot per triangle.
int findsurfacepairs(const std::vector<searchtriangle>& tris, int axis, const double lo[3],
                     const double hi[3], const boxsplit::settings& how, bool* hit);

// The first pair the box split reports, silently, that `rule` takes for a
// crossing, named in *found. `unit` is the perturbation unit of the exact
// classifiers.
bool findcrossing(const std::vector<searchtriangle>& tris, const double lo[3],
                  const double hi[3], double unit, crossingrule rule, crossingnames* found);

// The pairs of `segs` (their positions, the lower first) with at least
// one segment that bounds no facet, that `rule` takes for a crossing:
// PIERCING, the two cross at one point inside both; ANYCONTACT, they meet
// anywhere but at a shared end (an end inside the other, an overlap on
// one line). A segment given twice is no crossing. Two edges of facets
// are left to the search of their triangles. In the order of the second
// one's lower end along x.
std::vector<std::pair<int, int>> segmentcrossings(const std::vector<searchsegment>& segs,
                                                  crossingrule rule);

// The first pair segmentcrossings() gives, named in *found.
bool findsegmentcrossing(const std::vector<searchsegment>& segs, crossingrule rule,
                         crossingnames* found);

// Whether the segments s and t cross by `rule` (see segmentcrossings()).
bool segmentsmeet(const searchsegment& s, const searchsegment& t, crossingrule rule);

// The pairs of a segment of `segs` that bounds no facet and a triangle of
// `tris` (their positions) that meet anywhere but at a corner of the
// triangle or along a whole edge of it: an end inside the triangle or on
// an edge of it that is no segment (a vertex inside a facet), a crossing
// through it, a piece in its plane. Where the segment meets an edge of
// the triangle that is a segment, the pair is left to segmentcrossings(),
// which names the two segments. Either rule takes the same pairs: no
// input facet has a vertex inside another one. In the order of the later
// one's lower end along x.
std::vector<std::pair<int, int>> segmentfacetcrossings(const std::vector<searchsegment>& segs,
                                                       const std::vector<searchtriangle>& tris,
                                                       double unit);

// The pairs of a segment of `segs` that bounds no facet and one that
// bounds a facet (their positions, the lower first) where the first lies
// in the plane of a triangle of `tris` beside the second up to the
// rounding of their coordinates (flatbyrounding()) and crosses it at one
// point inside both, each end off the other's line by more than the
// rounding (an end on the other is a touch, left as it was). Given in one
// plane, the two are found by
// segmentcrossings(); turned, the first lies a hair off that plane, passes
// through no triangle and meets the edge at no point, and the recovery
// meets the crossing where it cannot name it.
std::vector<std::pair<int, int>> segmentedgecrossingsinplane(
    const std::vector<searchsegment>& segs, const std::vector<searchtriangle>& tris,
    double unit);

// The pairs of a segment of `segs` that bounds no facet and a triangle of
// `tris` (their positions) where the segment's ends lie on the two sides
// of the triangle's plane, exactly and each off it by more than `units`
// of the rounding of the largest coordinate, and the segment's line
// passes strictly inside the triangle, exactly. Turned, an end given a
// hair across a facet stays across it, where the searches within the
// rounding take it for an end on the facet (a touch); an end given on
// the facet and turned lies within the rounding and is not taken.
std::vector<std::pair<int, int>> segmentsthroughfacets(const std::vector<searchsegment>& segs,
                                                       const std::vector<searchtriangle>& tris,
                                                       double units);

// The first pair segmentedgecrossingsinplane() gives, named as two
// segments, else the first pair segmentfacetcrossings() gives, named in
// *found.
bool findsegmentfacetcrossing(const std::vector<searchsegment>& segs,
                              const std::vector<searchtriangle>& tris, double unit,
                              crossingnames* found);

// The first crossing of the input surface `tris` and its segments `segs`
// by `rule`, named in *found: two triangles, else two segments, else a
// segment and a triangle.
bool findinputcrossing(const std::vector<searchtriangle>& tris,
                       const std::vector<searchsegment>& segs, const double lo[3],
                       const double hi[3], double unit, crossingrule rule, crossingnames* found);

// The first crossing of the input by each rule, of one search for both
// (named[ANYCONTACT] where found[ANYCONTACT], named[PIERCING] where
// found[PIERCING]): what findinputcrossing() names by that rule.
struct crossingsfound {
  bool found[2] = {false, false};
  crossingnames named[2];
};
crossingsfound findinputcrossings(const std::vector<searchtriangle>& tris,
                                  const std::vector<searchsegment>& segs, const double lo[3],
                                  const double hi[3], double unit);

// One box of a sweep along x: its extent, and whether it is loose (met
// with every other box) or not (met with the loose ones only).
struct sweepbox {
  double lo[3], hi[3];
  bool loose;
};

// The box of the n points p.
sweepbox boxof(const double* const* p, int n, bool loose);

// Calls meet(i, j) once for every two boxes i and j that overlap, one of
// them loose at least, i before j along the sweep, in the order of j's
// lower x. The boxes not loose are walked only when a loose one comes, so
// many such boxes and few loose ones cost little more than the sort.
void sweeploose(const std::vector<sweepbox>& boxes, const std::function<void(int, int)>& meet);

// Prints "Error:  Invalid PLC." and the pair, by their corners when the
// user gave all six, else by their facets (a segment by its ends), then
// the hint, and throws 1.
[[noreturn]] void refusecrossing(const crossingnames& n,
                                 const char* hint = "Use -d switch to find all intersecting facets.");

}  // namespace QEMBRA_NS

#endif
