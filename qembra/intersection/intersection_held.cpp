// The input surface and its segments kept through the recovery and the
// refinement; the internal error held meanwhile explained by a crossing
// pair of them, and an input refused without a pair at hand by a segment
// bounding no facet that meets another segment or a facet, or by two
// facets that meet; a facet whose cavity cannot take in its own subfaces
// split there and the run started over, or refused with the facet that
// lies beside it, and a segment through a vertex refused with that vertex;
// a segment across a facet's edge in its plane, or through a facet with
// both ends clearly off its plane, refused before the recovery.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/intersection/intersection_search.h"
#include "qembra/intersection/intersection_touching.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::keepinputsurface() {
  inputsurface = subfacetriangles(*this);
  inputsegments = searchsegments(*this);
  inputcrossingssearched = false;
}

const crossingsfound& qembramesh::inputcrossings() {
  if (!inputcrossingssearched) {
    const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
    inputcrossingsfound =
        findinputcrossings(inputsurface, inputsegments, lo, hi, perturbationunit());
    inputcrossingssearched = true;
  }
  return inputcrossingsfound;
}

bool qembramesh::findcrossinginput(crossingnames* found) {
  const crossingsfound& f = inputcrossings();
  if (f.found[ANYCONTACT]) *found = f.named[ANYCONTACT];
  return f.found[ANYCONTACT];
}

void qembramesh::refuseifpiercing() {
  const crossingsfound& f = inputcrossings();
  if (f.found[PIERCING]) refusecrossing(f.named[PIERCING]);
}

// The corner is looked for first: the crossing search over the whole
// input is made only where one is found.
void qembramesh::refusecornerinside() {
  touchingcorner t;
  if (findtouchingcorner(inputsurface, &t, kTurnedCornerUnits, INSIDE)) {
    // Where the corner's facet folds onto the other's plane, or meets it
    // along an edge, the two overlap: that is named as a crossing, as
    // before.
    if (overlapsat(inputsurface, t) || inputcrossings().found[PIERCING]) return;
    refusetouchingcorner(t, kTouchingHint);
  }
  // A segment's end there, the segment rising out of the facet's plane,
  // was meshed through tetrahedra flat up to the rounding or lost; one
  // that passes through the facet exactly is named as a crossing.
  if (!findtouchingend(inputsegments, inputsurface, &t, kTurnedCornerUnits, INSIDE)) return;
  if (inputcrossings().found[PIERCING]) return;
  refusetouchingcorner(t, kTouchingEndHint);
}

void qembramesh::refusesegmentacrossedge() {
  const std::vector<std::pair<int, int>> pairs =
      segmentedgecrossingsinplane(inputsegments, inputsurface, perturbationunit());
  if (pairs.empty()) return;
  QEMBRA_NS::refusecrossing(QEMBRA_NS::namecrossing(inputsegments[(size_t)pairs[0].first],
                                                    inputsegments[(size_t)pairs[0].second]));
}

void qembramesh::refusesegmentthroughfacet() {
  const std::vector<std::pair<int, int>> pairs =
      segmentsthroughfacets(inputsegments, inputsurface, kTurnedCornerUnits);
  if (pairs.empty()) return;
  QEMBRA_NS::refusecrossing(QEMBRA_NS::namecrossing(inputsegments[(size_t)pairs[0].first],
                                                    inputsurface[(size_t)pairs[0].second]));
}

// A corner inside another facet, a segment across a facet's edge in its
// plane and a segment through a facet were refused before the recovery
// (refusecornerinside(), refusesegmentacrossedge(),
// refusesegmentthroughfacet()).
void qembramesh::explainheldinternal(const std::string& line) {
  refuseheldcontact();
  internalerror("%s", line.c_str());
}

void qembramesh::refuseheldcontact() {
  crossingnames n;
  if (findcrossinginput(&n)) refusecrossing(n);
  touchingcorner t;
  if (findtouchingcorner(inputsurface, &t)) refusetouchingcorner(t, kTouchingHint);
  // A segment's end on a facet up to the rounding, inside it or on its
  // edge, meets it where the facet has no vertex: the recovery and the
  // refinement beside it work on tetrahedra flat up to the rounding.
  if (findtouchingend(inputsegments, inputsurface, &t)) refusetouchingcorner(t, kTouchingEndHint);
}

void qembramesh::refuseunexplained(const char* hint) {
  refusecontactfound(hint);
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  Hint:  %s\n", hint);
  throw 1;
}

void qembramesh::refusecontactfound(const char* hint) {
  crossingnames n;
  if (findsegmentcrossing(inputsegments, ANYCONTACT, &n) ||
      findsegmentfacetcrossing(inputsegments, inputsurface, perturbationunit(), &n)) {
    refusecrossing(n);
  }
  // Else two facets that overlap in one plane or touch inside one of
  // them (the segments were searched already), with the hint.
  if (findcrossinginput(&n)) QEMBRA_NS::refusecrossing(n, hint);
  // The hint asks for the overlapping facets only where the corner's facet
  // overlaps the other.
  touchingcorner t;
  if (findtouchingcorner(inputsurface, &t)) {
    refusetouchingcorner(t, overlapsat(inputsurface, t) ? hint : kTouchingHint);
  }
}

namespace {

bool sharecorner(const searchtriangle& t, const searchtriangle& u) {
  for (const double* a : t.corners) {
    for (const double* b : u.corners) {
      if (a == b) return true;
    }
  }
  return false;
}

// The squared gap between two facets: the least distance between their
// triangles that share no corner (those that do meet there, whatever the
// gap beside). A facet skewed over another's edge comes nearest at an
// edge, far from the middle of any subface; `otherwise` where every pair
// shares a corner.
double facetgap2(const std::vector<searchtriangle>& tris, int facet, int beside,
                 double otherwise) {
  double best = -1.0;
  for (const searchtriangle& t : tris) {
    if (t.facet != facet) continue;
    for (const searchtriangle& u : tris) {
      if (u.facet != beside || sharecorner(t, u)) continue;
      const double d = trianglesdist2(t, u);
      if (best < 0.0 || d < best) best = d;
    }
  }
  return best < 0.0 ? otherwise : best;
}

}  // namespace

void qembramesh::refuseunrecoveredfacet(const double* a, const double* b, const double* c,
                                        int facet, double nearer) {
  crossingnames n;
  if (findcrossinginput(&n)) refusecrossing(n);
  // The facet beside it: the input triangle of another facet nearest to
  // the middle of the subface that could not be taken in.
  double mid[3];
  for (int k = 0; k < 3; k++) mid[k] = (a[k] + b[k] + c[k]) / 3.0;
  if (nearer < 0.0) retrywithfacetsteiner(mid, facet);
  int beside = 0;
  double best = 0.0;
  for (const searchtriangle& t : inputsurface) {
    if (t.facet == facet) continue;
    const double d = triangledist2(mid, t.corners[0], t.corners[1], t.corners[2]);
    if (beside == 0 || d < best) {
      beside = t.facet;
      best = d;
    }
  }
  const double gap = beside != 0 ? std::sqrt(facetgap2(inputsurface, facet, beside, best)) : 0.0;
  if (nearer >= 0.0 && (beside == 0 || gap > nearer)) retrywithfacetsteiner(mid, facet);
  if (beside != 0) {
    std::printf("Error:  Facet #%d cannot be recovered: facet #%d lies %.3g beside it.\n", facet,
                beside, gap);
  } else {
    std::printf("Error:  Facet #%d cannot be recovered.\n", facet);
  }
  std::printf("  Hint:  Move the facets further apart, or join them into one.\n");
  throw 1;
}

void qembramesh::unclosedfill() {
  const face s = fillregion;
  fillregion.sh = nullptr;
  // A start over with a point in the facet mends a fill that a set of
  // points on one circle left open; beside a facet within the tolerance
  // the quality refinement of the run that follows may never end.
  refuseunrecoveredfacet(sorg(s), sdest(s), sapex(s), shellmark(s),
                         pointtolerance() * diagonallength());
}

void qembramesh::refusesegmentthrough(double* a, double* b, int facet, double* v) {
  crossingnames n;
  if (findcrossinginput(&n)) refusecrossing(n);
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  The segment (%d, %d)", pointmark(a), pointmark(b));
  if (facet != 0) std::printf(" of facet #%d", facet);
  std::printf(" runs through the point %d,\n", pointmark(v));
  std::printf("  which is not one of its ends.\n");
  std::printf("  Hint:  Use -d switch to find all intersecting facets.\n");
  throw 1;
}

}  // namespace QEMBRA_NS
