// Inner facets a gap apart beyond reach: two parallel facets inside the
// volume, so close for their size that meshing both down to the gap between
// them would take more faces than a run can make, are meshed down to a size
// set by their area, then keep the subfaces a split point of one would
// encroach across, and the bad tetrahedra in the gap and beside it stay.
#include <algorithm>
#include <cmath>
#include <vector>

#include "qembra/cavity/cavity_lists.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"
#include "qembra/refine/refine_cascade.h"
#include "qembra/refine/refine_hullgaps.h"

namespace QEMBRA_NS {

namespace {

using gaps::gapreachfaces;
using gaps::parallelcos;
using gaps::parallelfaces;
// Up to this angle (half a degree) two facets may still form a fin, a
// wedge whose gap grows from their shared edge: where it stays so thin
// over their area that the widest gap is beyond reach, each split point on
// one encroaches the subfaces across as between parallel facets.
const double fincos = 1.0 - 3.8e-5;
// A subface across is kept from further splits once it is smaller than a
// cell of its facet cut into this many: the cascade between the two facets
// goes on down to that size and stops there, so that the equatorial spheres
// of the subfaces it keeps reach no farther from the gap than that.
const double gapkeptfaces = 4096.0;
// The subface splits the cascade between such a pair takes down to that
// size: both facets cut into faces of about a 4096th of their areas, and
// more at their edges, where their sizes grade. Two 6 x 6 facets 3e-4 apart
// on a diagonal plane, turned ten ways, take 15,600 to 21,600.
const double gapcascadesplits = 8.0 * gapkeptfaces;
// A piece of the edges of such facets is kept once this many times its
// length is as short as the circumradius of a kept subface: kept at that
// radius, the flat tetrahedra its pieces left with the edges across,
// whose centres are refused for the pieces, reached a unit from two 6 x 6
// squares 3e-4 apart (221 of 8,324 tetrahedra there above the bound);
// kept at a quarter of it, one.
const double gapedgefactor = 4.0;
// The edges' pieces are kept only while the flat tetrahedra they leave
// across the gap, whose circumspheres are as wide as the square of a kept
// piece over the gap, reach no farther than this many sides of the hull
// (the side of a cube of its area): two squares 0.6 wide 1e-6 to 1e-7
// apart in a unit cube (5.5 to 55 sides) took those tetrahedra into every
// cavity beside the gap's rim, thousands each, and ran for minutes, where
// two triangles 0.6 wide 1e-6 apart (2.8) end in seconds. Beyond it the
// edges split down to the gap, and the segments' budget stops the run.
const double gaprimreach = 4.0;
// Bad tetrahedra whose centres lie within this many sizes of those kept
// subfaces of both facets are left as they are.
const double gapnearfactor = 2.0;
// A foot of a vertex across splits a subface only this many times its
// distance from the vertex inside its circle and from its corners
// (gapsubsplitpoint), as a piece's foot lies from its ends.
const double gappairedfoot = 16.0;
// Beside a hull wall a foot needs lie only this share of the subface's
// radius inside its circle and from its corners, where that is nearer
// than gappairedfoot gaps: a box nested 1e-3 inside a unit box keeps
// subfaces of radius 1/64, some sixteen gaps, no foot lay that far inside
// them, and the meshes across the gap stayed unpaired.
const double hullfootshare = 0.25;
// A foot in a subface beside the one it splits, this many times as wide,
// is not taken (pairedfootsound).
const double pairedwider = 100.0;
// Nor a foot nearer an edge's line than this share of the radius of the
// subface it splits beside such a subface across that edge.
const double pairededge = 1e-3;

// The same for two parallel inner facets.
double gapfaces(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b) {
  return a.inner && b.inner ? parallelfaces(a, b) : 0.0;
}

// The farthest corner of a's box from b's plane.
double farthestfrom(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b) {
  double far = 0.0;
  for (int corner = 0; corner < 8; corner++) {
    double p[3];
    for (int k = 0; k < 3; k++) p[k] = (corner >> k) & 1 ? a.high[k] : a.low[k];
    far = std::max(far, std::fabs(vec::dot(b.normal, p) - b.offset));
  }
  return far;
}

bool beyondreach(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b) {
  if (!a.inner || !a.planed || !b.inner || !b.planed) return false;
  const double c = vec::dot(a.normal, b.normal);
  if (std::fabs(c) < fincos) return false;
  if (std::fabs(c) >= parallelcos) return gapfaces(a, b) > gapreachfaces;
  // A fin's gap is its widest, where each facet's box lies farthest from
  // the plane of the other.
  const double gap = std::max(farthestfrom(a, b), farthestfrom(b, a));
  return gap > 0.0 && std::min(a.area, b.area) > gapreachfaces * gap * gap;
}

// The gap between two parallel facets.
double parallelgap(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b) {
  return std::fabs(a.offset - (vec::dot(a.normal, b.normal) > 0.0 ? b.offset : -b.offset));
}

// Whether the flat tetrahedra a kept piece of the edges of two parallel
// facets would leave across their gap, whose circumspheres are as wide as
// the square of the piece (keptforgapedge) over the gap, reach farther
// than gaprimreach sides of the hull.
bool rimbeyondreach(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b,
                    double hullside) {
  const double piece2 = std::min(a.area, b.area) / (gapkeptfaces * gapedgefactor * gapedgefactor);
  return piece2 > gaprimreach * hullside * parallelgap(a, b);
}

// Whether the edges of two parallel facets a gap apart, one segment's
// budget of splits down to pieces two gaps long, would spend it: the
// edges of two triangles 0.6 wide stacked 1e-6 apart split each other
// down to the gap, and the spent budget stopped the whole run with every
// tetrahedron above the bound. Two 6 x 6 squares 1e-3 apart meet it.
bool edgesspendbudget(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b) {
  if (std::fabs(vec::dot(a.normal, b.normal)) < parallelcos) return false;
  const double gap = parallelgap(a, b), side = std::sqrt(std::min(a.area, b.area));
  return gap > 0.0 && side > 2.0 * gap * (double)cascade::persegment;
}

// Whether the edges' pieces of two inner facets are kept: where they would
// spend the budget and the flat tetrahedra of their kept pieces stay near
// the gap's rim.
bool edgesbeyondreach(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b,
                      double hullside) {
  return edgesspendbudget(a, b) && !rimbeyondreach(a, b, hullside);
}

// The side of a cube with the area of the hull's facets.
double hullside(const std::vector<qembramesh::innerfacet>& facets) {
  double area = 0.0;
  for (const qembramesh::innerfacet& f : facets) {
    if (!f.inner) area += f.area;
  }
  return std::sqrt(area / 6.0);
}

// How much wider than the gap two facets' boxes may lie apart and still
// meet.
const double boxslack = 1.0 + 1e-3;

// Whether inner facet a lies beyond reach beside hull facet h, parallel and
// over it: a 6 x 6 facet 0.01 under a box's top cascades with the top down
// to the gap as with another inner facet (no end in minutes), or spends a
// volume bound's subface budget and stops the whole run.
bool hullbeyondreach(const qembramesh::innerfacet& a, const qembramesh::innerfacet& h) {
  const double faces = parallelfaces(a, h);
  if (!h.flat || !(faces > gapreachfaces)) return false;
  // The boxes meet once either is widened by the gap, and a little more:
  // the gap got back from the faces rounds, and the floor of a box nested
  // 1e-5 inside an upright one, exactly the gap over the outer floor,
  // missed it, stayed unpaired and cascaded with that floor down to the
  // gap (900,000 subface splits).
  const double gap = std::sqrt(std::min(a.area, h.area) / faces) * boxslack;
  for (int k = 0; k < 3; k++) {
    if (a.high[k] + gap < h.low[k] || a.low[k] - gap > h.high[k]) return false;
  }
  return true;
}

// Whether a subface across, of this circumradius, is small enough to be kept.
bool keptsize(const qembramesh::innerfacet& f, double radius) {
  return radius * radius * gapkeptfaces < f.area;
}

// Whether the corners of t all lie on the planes of two facets a gap apart,
// some on each.
bool cornersingap(const qembramesh::innerfacet& fa, const qembramesh::innerfacet& fb,
                  const qembramesh::tetrahedron t) {
  const double gap = std::fabs(vec::dot(fa.normal, fb.normal) * fb.offset - fa.offset);
  const double tolerance = 1e-2 * gap;
  int ona = 0, onb = 0;
  for (int i = 0; i < 4; i++) {
    const qembramesh::point p = qembramesh::tetcorner(t, i);
    if (std::fabs(vec::dot(fa.normal, p) - fa.offset) <= tolerance) {
      ona++;
    } else if (std::fabs(vec::dot(fb.normal, p) - fb.offset) <= tolerance) {
      onb++;
    }
  }
  return ona > 0 && onb > 0 && ona + onb == 4;
}

// Whether t lies in the gap between the two facets, or c within `near` of
// both of them.
bool ingap(const qembramesh::innerfacet& fa, const qembramesh::innerfacet& fb,
           const qembramesh::tetrahedron t, const double* c) {
  if (cornersingap(fa, fb, t)) return true;
  const double near = gapnearfactor * std::sqrt(std::min(fa.area, fb.area) / gapkeptfaces);
  if (std::fabs(vec::dot(fa.normal, c) - fa.offset) > near) return false;
  if (std::fabs(vec::dot(fb.normal, c) - fb.offset) > near) return false;
  for (int k = 0; k < 3; k++) {
    if (c[k] < std::min(fa.low[k], fb.low[k]) - near || c[k] > std::max(fa.high[k], fb.high[k]) + near) {
      return false;
    }
  }
  return true;
}
}  // namespace

namespace {

// Parallel facets, and the two of a fin, have nearly the same size of their normals' first
// component: the pairs are sought among neighbours in that order only.
// With `withhull`, the facets of the hull are sought among them too.
template <class Visit>
void forparallelpairs(std::vector<qembramesh::innerfacet>& facets, Visit visit, bool withhull = false) {
  std::vector<std::pair<double, int>> order;
  for (size_t i = 0; i < facets.size(); i++) {
    const qembramesh::innerfacet& f = facets[i];
    if ((f.inner || withhull) && f.planed) order.push_back({std::fabs(f.normal[0]), (int)i});
  }
  std::sort(order.begin(), order.end());
  const double window = std::sqrt(2.0 * (1.0 - fincos)) + 1e-12;
  for (size_t i = 0; i < order.size(); i++) {
    for (size_t j = i + 1; j < order.size() && order[j].first - order[i].first <= window; j++) {
      visit(order[i].second, order[j].second);
    }
  }
}

}  // namespace

// The inner facets, then the pairs beyond reach.
void qembramesh::collectinnerfacets() {
  gatherinnerfacets();
  const double side = hullside(innerfacets);
  forparallelpairs(innerfacets, [this, side](int i, int j) {
    innerfacet& a = innerfacets[(size_t)i];
    innerfacet& b = innerfacets[(size_t)j];
    if (!beyondreach(a, b)) return;
    a.across.push_back(j);
    b.across.push_back(i);
    if (!edgesbeyondreach(a, b, side)) return;
    a.edgesbeyond = true;
    b.edgesbeyond = true;
  });
  forparallelpairs(
      innerfacets,
      [this, side](int i, int j) {
        innerfacet& a = innerfacets[(size_t)i];
        innerfacet& b = innerfacets[(size_t)j];
        if (a.inner == b.inner || !hullbeyondreach(a.inner ? a : b, a.inner ? b : a)) return;
        a.across.push_back(j);
        b.across.push_back(i);
        a.hullpaired = true;
        b.hullpaired = true;
        // A box nested a hair inside another: the inner box's edges lie a
        // gap from the outer's and split them, and they it, down to the
        // gap (1e-4 apart 156,000 segment splits, and the facets graded
        // down to those pieces 333,000 subface splits and 30 s), then the
        // optimisation walked 1.6 million slivers for minutes. Their
        // pieces are kept as those of two inner facets are, and a hair
        // apart as well: 1e-6 apart the splits down to the gap spent the
        // segments' budget and stopped the whole run, every tetrahedron
        // above the bound (1.14 million, 20 s); kept and paired with the
        // walls' vertices, the stall stays beside the gap (120,000
        // tetrahedra, 114,000 above, 5 s).
        if (!edgesspendbudget(a, b)) return;
        a.edgesbeyond = true;
        b.edgesbeyond = true;
      },
      true);
}

// Whether a facet of the hull has its edges' pieces kept beside an inner
// facet beyond reach under it (a box nested a hair inside another).
bool qembramesh::hullrimskept() const {
  for (const innerfacet& f : innerfacets) {
    if (!f.inner && f.edgesbeyond) return true;
  }
  return false;
}

namespace {
// Whether the marker of a facet round seg, one of the subfaces of its
// ring, passes `test`.
template <class Test>
bool anysegfacet(const qembramesh& m, const qembramesh::face& seg, Test test) {
  const qembramesh::face first = qembramesh::shellword(seg.sh, 0);
  if (first.sh == m.dummysh || first.sh == nullptr) return false;
  qembramesh::face cur = first;
  // A ring longer than the subface count is a broken bond.
  for (long steps = 0; steps <= m.subfacepool->livecount; steps++) {
    if (test(m.shellmark(cur))) return true;
    qembramesh::face next;
    qembramesh::sneighbor(cur, next);
    if (next.sh == m.dummysh || next.sh == first.sh) return false;
    cur = next;
  }
  return false;
}
}  // namespace

// Whether seg, a piece of an edge of such a facet, is kept from splits:
// short for the subfaces kept across, its splits would only go on down to
// the gap; the centres that encroach it are refused there, locally. An
// edge of a box bounds two of its facets, and the subsegment names only
// one: two boxes 1e-7 apart inside a 2 x 1 x 1 box, 1e-7 from its walls,
// have the walls of the boxes facing each other beyond reach of each
// other's rim (rimbeyondreach), their other walls paired with the hull's
// and kept. The edges named by the facing walls split on down to the gap
// (128,000 subface splits graded down to them, 40 s, then an internal
// error); kept for the wall beside, the run ends in 6 s. Only a named
// facet paired across a gap looks at the others: the side walls of a box
// 1e-7 under a cube's top, paired with nothing, split their edges as
// before (kept for the top, a few more tetrahedra away from the gap
// stayed above the bound).
bool qembramesh::keptforgapedge(const face& seg) {
  const double piece = gapedgefactor * vec::dist(sorg(seg), sdest(seg));
  auto keeps = [&](int mark) {
    const innerfacet* f = facetofmark(mark);
    return f != nullptr && f->edgesbeyond && keptsize(*f, piece);
  };
  const innerfacet* named = facetofmark(segfacetmark(seg));
  const bool kept = keeps(segfacetmark(seg)) ||
                    (named != nullptr && !named->across.empty() && anysegfacet(*this, seg, keeps));
  if (!kept) return false;
  gapkeptpieces++;
  return true;
}

const qembramesh::innerfacet* qembramesh::facetofmark(int mark) const {
  if (mark <= 0 || (size_t)mark >= innerfacets.size()) return nullptr;
  return &innerfacets[(size_t)mark];
}

// Whether the vertices of a and b are paired across their gap: between
// two inner facets, and between an inner facet and a hull wall beyond
// reach. Unpaired there, the two meshes across the gap left slivers whose
// centres lay far inside the inner box or outside the hull, refused for
// the kept subfaces: 1e-4 apart 89,570 of the 93,973 tetrahedra away from
// the gap stayed above the bound. Paired with edges that split on down
// to the gap (1e-6 apart), the run went on for minutes: the hull pairs'
// edges keep their pieces there (collectinnerfacets).
namespace {
bool pairedacross(const qembramesh::innerfacet& a, const qembramesh::innerfacet& b) {
  return (a.inner && b.inner) || (a.hullpaired && b.hullpaired);
}

// How far inside a subface of facet f, of this circumradius, the foot of
// a vertex `height` across must lie.
double footmargin(const qembramesh::innerfacet& f, double height, double radius) {
  const double margin = gappairedfoot * std::fabs(height);
  return f.hullpaired ? std::min(margin, hullfootshare * radius) : margin;
}
}  // namespace

// Whether p lies on the plane of a facet across from facet a that is
// paired with it (pairedacross()), within rounding of its coordinates.
bool qembramesh::onfacetacross(const innerfacet& a, const double* p) const {
  for (int o : a.across) {
    const innerfacet& b = innerfacets[(size_t)o];
    if (!pairedacross(a, b)) continue;
    const double tolerance = 1e-2 * std::fabs(vec::dot(a.normal, b.normal) * b.offset - a.offset);
    if (std::fabs(vec::dot(b.normal, p) - b.offset) <= tolerance) return true;
  }
  return false;
}

// A piece of an edge of a facet a gap beyond reach from another, encroached
// by a vertex of the facet across lying nearly on its line, is split at
// that vertex's foot (newpt): the edges of two squares 0.6 wide 1e-7 apart
// split each other at their middles, each split a little off the other's
// vertex across, down to the gap along their whole length, and the spent
// budget stopped the whole run. Paired up across the gap a vertex lies
// outside the sphere of the pieces across, and the edges split no more
// than the bounds ask for.
bool qembramesh::gapedgesplitpoint(const face& seg, point newpt) {
  const innerfacet* f = facetofmark(segfacetmark(seg));
  if (f == nullptr || f->across.empty()) return false;
  point paired = nullptr;
  return apexfootpoint(seg, [this, f](point a) { return onfacetacross(*f, a); }, newpt, &paired);
}

// A subface of a facet a gap beyond reach from another, encroached by a
// vertex of the facet across on either side of it, is split at that
// vertex's foot (newpt) rather than at its centre: two squares 0.6 wide
// 1e-7 apart split each other's subfaces at centres a little off the
// vertices across, and the tetrahedra of the gap between the two unlike
// meshes were slivers whose centres lay far off both squares, a third of
// the mesh above the bound. Paired up across the gap a vertex lies outside
// the spheres of the subfaces across, the gap's tetrahedra are flat
// prisms' thirds with their centres in the gap, and a foot at least as far
// from each corner as a piece's (gappairedfoot) keeps the new edges long;
// that margin goes to `footfrom`.
bool qembramesh::gapsubsplitpoint(const face& s, point newpt, double* footfrom) {
  const innerfacet* facet = facetofmark(shellmark(s));
  if (facet == nullptr || facet->across.empty()) return false;
  const innerfacet& f = *facet;
  const point c[3] = {sorg(s), sdest(s), sapex(s)};
  double cent[3], radius;
  if (!circumsphere(c[0], c[1], c[2], nullptr, cent, &radius)) return false;
  double best = 0.0;
  bool found = false;
  face side = s;
  for (int k = 0; k < 2; k++, sreverse(side)) {
    triface t;
    subfacetet(side, t);
    if (t.tet == dummytet) continue;
    const point a = oppo(t);
    if (a == nullptr || !insphereof(cent, radius, a) || !onfacetacross(f, a)) continue;
    const double h = vec::dot(f.normal, a) - f.offset;
    double foot[3];
    for (int j = 0; j < 3; j++) foot[j] = a[j] - h * f.normal[j];
    // Inside the circle by as much: a vertex a hair across one on the
    // circle encroaches by the sphere test's tolerance alone, and its foot
    // would lie on that vertex.
    const double margin = footmargin(f, h, radius);
    if (!(vec::dist(foot, cent) + margin <= radius)) continue;
    double nearest = vec::dist(foot, c[0]);
    for (int j = 1; j < 3; j++) nearest = std::min(nearest, vec::dist(foot, c[j]));
    if (!(margin <= nearest)) continue;
    // Of the two, the foot farthest from the corners.
    if (!found || nearest > best) {
      best = nearest;
      found = true;
      *footfrom = margin;
      for (int j = 0; j < 3; j++) newpt[j] = foot[j];
    }
  }
  return found;
}

// Whether the foot p of a vertex across, found in the subface `at` (s or
// one beside it), may split s there: p lies at least `footfrom` (the
// margin gapsubsplitpoint kept from s's corners) from the corners of `at`
// too, and neither `at` nor, where p lies a hair off an edge of it, the
// subface across that edge may be a hundred times wider than s. A vertex
// across already paired with a corner of `at` has its foot on that corner
// within rounding: two boxes 1e-7 inside a 2 x 1 x 1 box, turned, had a
// foot inserted 3e-15 from a vertex, mostly off the facet's plane; the
// walks over that facet then turned round the pair for ever, or its
// slivers took huge cavities and lost a subface. A subface a hundred
// times wider has corners nearly in a line (beside a facet's corner), and
// the cavity of a foot in or beside it, its tetrahedra as flat, left turns
// round their edges that did not end. A foot on an edge of the subfaces
// across from a segment over the facet (its twins in a row) splits that
// edge.
bool qembramesh::pairedfootsound(const face& s, const face& at, const double* p, double footfrom) {
  double cent[3], radius;
  if (!circumsphere(sorg(s), sdest(s), sapex(s), nullptr, cent, &radius)) return false;
  for (const point c : {sorg(at), sdest(at), sapex(at)}) {
    if (!(vec::dist(p, c) >= footfrom)) return false;
  }
  auto narrow = [&](const face& f) {
    double c[3], r;
    return circumsphere(sorg(f), sdest(f), sapex(f), nullptr, c, &r) && r <= pairedwider * radius;
  };
  if (!narrow(at)) return false;
  face f = at;
  for (int i = 0; i < 3; i++, snextedge(f)) {
    double e[3], w[3], n[3];
    vec::sub(sdest(f), sorg(f), e);
    vec::sub(p, sorg(f), w);
    vec::cross(e, w, n);
    // The distance from the edge's line, over the radius.
    if (vec::len(n) >= pairededge * radius * vec::len(e)) continue;
    face seg, across;
    ssubseg(f, seg);
    if (seg.sh != dummysh) return false;
    sneighbor(f, across);
    if (across.sh == dummysh || !narrow(across)) return false;
  }
  return true;
}

// The faces the pairs of inner facets a gap apart take to be meshed down
// to their gaps, or, beyond reach, down to the size their kept subfaces
// stop at. Under a volume bound the subfaces' budget pays for them: two
// 4 x 4 facets 3e-2 apart cascade to some 12,000 subface splits and end
// there, while the budget stopped them at a quarter of that, before a
// single tetrahedron was split for the radius-edge bound, and the
// tetrahedra on the finely split facets stayed needles. Pairs beyond reach
// keep their records (collectinnerfacets), so that the gap rule stops
// their cascade there as without the bound (a fin's is left to the budget:
// its gap rule's refusals stall the whole run there as well); without such
// a pair the records are left empty. An inner facet within reach of a
// parallel hull facet is paid for as well; one beyond it keeps the records
// of both.
double qembramesh::innergapfaces() {
  collectinnerfacets();
  for (innerfacet& f : innerfacets) {
    f.across.erase(std::remove_if(f.across.begin(), f.across.end(),
                                  [this, &f](int o) {
                                    const innerfacet& g = innerfacets[(size_t)o];
                                    return std::fabs(vec::dot(f.normal, g.normal)) < parallelcos;
                                  }),
                   f.across.end());
  }
  double faces = 0.0;
  bool beyond = false;
  forparallelpairs(innerfacets, [this, &faces, &beyond](int i, int j) {
    const innerfacet& a = innerfacets[(size_t)i];
    const innerfacet& b = innerfacets[(size_t)j];
    if (std::find(a.across.begin(), a.across.end(), j) != a.across.end()) {
      beyond = true;
      faces += gapcascadesplits;
      return;
    }
    const double f = gapfaces(a, b);
    if (f <= gapreachfaces) faces += f;
  });
  // A pair of an inner facet and the hull beyond reach cascades as far.
  for (const innerfacet& f : innerfacets) {
    if (!f.inner) continue;
    for (int o : f.across) {
      if (innerfacets[(size_t)o].inner) continue;
      beyond = true;
      faces += gapcascadesplits;
    }
  }
  // An inner facet a gap beside a parallel facet of the hull (a facet 0.03
  // under a box's top) cascades with it as with another inner facet: each
  // split point on one encroaches the subfaces of the other.
  faces += gaps::hullgapfaces(innerfacets);
  if (!beyond) innerfacets.clear();
  return faces;
}

// Whether p, a split point of s, lies within the equatorial sphere of the
// subface under it on a facet across beyond reach; found by a walk on that
// facet from the subface last found there, so that no cavity is formed
// for a point that would be refused.
bool qembramesh::gapencroachedahead(point p, const face& s) {
  const innerfacet* f = facetofmark(shellmark(s));
  if (f == nullptr) return false;
  bool encroached = false;
  for (int b : f->across) {
    innerfacet& fb = innerfacets[(size_t)b];
    // A dead anchor's record may hold a subface of another facet since.
    if (fb.anchor.sh == nullptr || isdeadshell(fb.anchor.sh) || shellmark(fb.anchor) != b) {
      fb.anchor.sh = nullptr;
      subfacepool->traversalinit();
      while (shellface sh = shellfacetraverse(subfacepool)) {
        if (shellmark(face{sh, 0}) == b) {
          fb.anchor = face{sh, 0};
          break;
        }
      }
      if (fb.anchor.sh == nullptr) continue;
    }
    const double height = vec::dot(fb.normal, p) - fb.offset;
    double foot[3];
    for (int k = 0; k < 3; k++) foot[k] = p[k] - height * fb.normal[k];
    face under = fb.anchor;
    useabovepoint(under);
    if (locatesub(foot, &under, 1, 100.0 * behavior->coplanartolerance) == OUTSIDE) continue;
    if (shellmark(under) != b) continue;
    fb.anchor = under;
    double cent[3], radius;
    if (!circumsphere(sorg(under), sdest(under), sapex(under), nullptr, cent, &radius)) continue;
    if (keptsize(fb, radius) && insphereof(cent, radius, p)) {
      encroached = true;
      break;
    }
  }
  useabovepoint(s);
  return encroached;
}

// Whether p, a split point of s, encroaches a subface on the cavity's
// boundary that lies on a facet across beyond reach.
bool qembramesh::gapbeyondreach(point p, const face& s, int n, list** ceillists) const {
  const innerfacet* f = facetofmark(shellmark(s));
  if (f == nullptr || f->across.empty()) return false;
  const std::vector<int>& across = f->across;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      const triface h = *static_cast<triface*>((*ceillists[i])[j]);
      face t;
      tetsubface(h, t);
      if (t.sh == dummysh) continue;
      const int mark = shellmark(t);
      if (std::find(across.begin(), across.end(), mark) == across.end()) continue;
      const point corners[3] = {sorg(t), sdest(t), sapex(t)};
      double cent[3], radius;
      if (!circumsphere(corners[0], corners[1], corners[2], nullptr, cent, &radius)) continue;
      // The foot of a corner of it, its twin across, lies outside the
      // sphere by less than the sphere test's tolerance where the subface
      // is wider than some seven thousand gaps (encroachesof()): taken
      // for encroaching, the twins of the hull wall's vertices were
      // refused on a box nested 2e-6 inside it, and the flat tetrahedra
      // between the unpaired meshes, whose centres lay far off, stayed
      // above the bound (2,483 of the 3,289 away from the gap).
      if (keptsize(innerfacets[(size_t)mark], radius) &&
          encroachesof(cent, radius, p, corners, 3, mark)) {
        return true;
      }
    }
  }
  return false;
}

// A subface's corners in an order of their own: records of the same
// subface fetched from its two sides or other edges list them turned.
std::array<qembramesh::point, 3> qembramesh::gapcorners(const badface* b) {
  std::array<point, 3> c = {b->forg, b->fdest, b->fapex};
  std::sort(c.begin(), c.end());
  return c;
}

// A kept subface stays kept while it has the same corners: the facet across
// is kept as well, so the centre would encroach it again, and forming the
// centre's cavity anew (across the flat tetrahedra between the facets, a
// large share of the mesh) for every bad tetrahedron beside it would take
// longer than the refinement of the rest.
bool qembramesh::keptforgap(const badface* b) const {
  if (gapkept.empty()) return false;
  const auto found = gapkept.find(b->ss.sh);
  return found != gapkept.end() && found->second == gapcorners(b);
}

// A bad tetrahedron in a gap beyond reach (its corners on the two facets)
// or with its centre beside the subfaces kept there is left as it is: its
// centre would be refused for the kept subfaces it encroaches, or reshape
// the flat tetrahedra of the gap, whose circumspheres reach far beyond it,
// into as flat ones of its own; forming such cavities again for each of
// them would take longer than the refinement of the rest. Tetrahedra away
// from the gap are refined as ever.
bool qembramesh::leftforgap(const badface* b) const {
  if (!besidesegs.empty() && leftbeside(b->tt.tet, b->cent)) return true;
  if (!gapanykept()) return false;
  for (size_t a = 0; a < innerfacets.size(); a++) {
    for (int o : innerfacets[a].across) {
      if ((size_t)o > a && ingap(innerfacets[a], innerfacets[(size_t)o], b->tt.tet, b->cent)) return true;
    }
  }
  return false;
}

// Whether t lies in a gap beyond reach, its corners on the two facets: the
// optimisation leaves such slivers, whose splits and moves would only
// repeat what refinement left there.
bool qembramesh::spansgap(const tetrahedron t) const {
  if (!besidesegs.empty() && leftbeside(t, nullptr)) return true;
  if (!gapanykept()) return false;
  for (size_t a = 0; a < innerfacets.size(); a++) {
    for (int o : innerfacets[a].across) {
      if ((size_t)o > a && cornersingap(innerfacets[a], innerfacets[(size_t)o], t)) return true;
    }
  }
  return false;
}

void qembramesh::keepforgap(const badface* b) {
  gapkept[b->ss.sh] = gapcorners(b);
}

}  // namespace QEMBRA_NS
