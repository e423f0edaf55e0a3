// Quality and size refinement of a marked constrained triangulation.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_REFINE_H
#define GRIDGEN_TRIANGLE_TRIANGLE_REFINE_H

#include "triangle/triangle_cdt.h"

#include <array>
#include <cstddef>
#include <vector>

namespace trimesh {

// The thinnest strip refinement ever fills, as a width over the length
// along which its two sides face each other: a thinner one asks for more
// than a million points, beyond all the budget grants a strip (the budgets
// count no strip as thinner than this). A hole 1e-6 above a segment 1 long,
// a strip of 1.7e-6 of it, ran the first round out of its budget at 123,614
// points, with cells of 4.7 degrees left in the strip, and the round
// settling the angle after it out of its own.
const double kThinnestStrip = 1.0 / (1 << 19);

struct RefineRules {
  double minsine2 = 0.0;   // squared sine of the smallest angle allowed
  double maxarea = 0.0;    // bound on every triangle; <= 0: none
  bool facebounds = false; // also each triangle's own areabound
  bool usertest = false;   // ask triunsuitable()
  int shift = 0;           // coordinates times 2^shift are the caller's
  bool clusters = true;    // split segments meeting at small angles on shells
  // Without the shells: a triangle whose point would split a segment at a
  // small input angle finer than the triangle's shortest edge stays.
  bool spare = false;
  // With `spare`: such a triangle at the corner, on pieces of the two
  // segments of which one is more than half again as long as the other,
  // has the longer split instead.
  bool even = false;
  // The squared sine of the asked angle: a corner of two segments that
  // meet at that or more holds down no triangle thinner than itself (2:
  // every corner below 60 degrees holds the triangles at it; a corner of
  // more segments, a fan's, always does).
  double widecorner2 = 2.0;
  // With `even`: every corner, a fan's too, is measured against the angle
  // this round asks instead.
  bool widewedges = false;
  // With `even`: a triangle in a wedge of 5 to 60 degrees, away from its
  // corner, thinner than the wedge, is not spared: the pieces on the two
  // sides shape it, not the input.
  bool thinwedges = false;
  // With `thinwedges`: a fan's point spares only where its wedges pass a
  // split on (a third segment meets one of the two at a small angle), and
  // a triangle is spared for a wedge only where it lies in it or has a
  // corner at the wedge's corner.
  bool passedwedges = false;
  // With `spare`: a triangle thinner than every angle at which segments of
  // the input meet is not spared on a piece between two new points.
  bool belowinput = false;
  // With `spare`: a triangle at a junction of segments, in a wider wedge
  // beside a small one, whose point would halve a piece no longer than the
  // junction's shells, is spared.
  bool junctions = false;
  // With `spare`: a piece with an end at a free end of its segment (a
  // corner of the input where no other segment meets it) is not spared.
  bool freeends = false;
  // A piece next to a corner where more than two segments meet is split on
  // a shell a power of two from that corner, not at its middle.
  bool pinned = false;
  // With `spare`: a piece of a segment meeting others at both ends whose
  // nearer end lies farther than half again its length from the corner of
  // the small wedge its segment makes is not spared for that wedge.
  bool farpieces = false;
  int keepsegments = 0;    // no new point on 1: boundary segments, 2: any segment
  bool sizepoints = true;  // a triangle too large is split towards its shortest edge
  // A triangle bad only by its shape is split at its off-centre, the point
  // towards its circumcentre whose triangle on its shortest edge has the
  // asked angle at its apex: nearer than the circumcentre, it leaves no
  // triangle there to split again, where circumcentres above 30 degrees can
  // pass a split on and on (a polygon of 600 sides under 34 degrees).
  bool offcentres = false;
  // Fill every closed wedge between inner segments towards its corner;
  // false: only those whose sides end on the domain's boundary at both ends.
  bool fillclosed = true;
  // The width, over the length along which two segments face each other,
  // of the thinnest strip between them whose pieces are split (thinner
  // ones stop: filling them would only spend the budget), by how many of
  // the two segments have the domain on their far sides too (0 to 2);
  // never below kThinnestStrip.
  std::array<double, 3> thinstrip = {{kThinnestStrip, kThinnestStrip, kThinnestStrip}};
  // A triangle bad only by its shape, no thinner than the squared sine
  // `heldsine2`, whose shortest edge is shorter than the square root of
  // `holdedge2` stays (0: none): beside a strip too thin for the angle asked
  // the pieces along it make such triangles, and splitting them only hands
  // shorter edges on, the grading spreading from the strip over the domain.
  double holdedge2 = 0;
  double heldsine2 = 0;
  const std::vector<Vertex_handle>* corners = nullptr;  // by corner number
};

// What a refinement left undone. A triangle or segment whose new point
// cannot be placed leaves the queue and the refinement goes on elsewhere;
// each such stop is counted by its cause, with the place of the first.
struct Stops {
  enum Cause {
    kFold,      // the point, rounded, does not see the triangles it replaces
    kBeside,    // a triangle's point would split a segment that stopped
    kWedge,     // a triangle's point would split a small wedge too finely
    kKept,      // a triangle's point lies beyond or beside a segment kept whole (Y)
    kTiny,      // a piece or triangle too small beside the domain to split
    kKeptEdge,  // a triangle too large by the user test beside one on a segment kept whole
    kStrip,     // a piece along a strip of the domain too thin beside its length to fill
    kCauses
  };
  long count[kCauses] = {};
  Point first[kCauses];
  bool budget = false;  // the cap on the vertex count ended the run
  std::size_t cap = 0;  // that cap, in vertices
  bool circling = false;  // steps without new points: a circle of rounding
  std::size_t points = 0;  // new points made
  double floor = 0;  // no piece or edge shorter than this is split
  double thinstrip = 0;  // the widest of the rules' thinstrip a strip stopped under
  // Triangles shorter than `held` (0: none) kept the first round's angle
  // beside strips between free segments as wide as `heldwidth` (the widest
  // near `heldat`), whose grading at the asked angle would spend about
  // `heldcost` points, more than the round's budget.
  double held = 0, heldwidth = 0, heldcost = 0;
  Point heldat;
  // Where a round asking triunsuitable() ended on its budget: the size it
  // asks is below the floor near `unmet` (unreachable), or it asks for
  // `asked` triangles, more than the output can number.
  bool unreachable = false;
  Point unmet;
  double asked = 0;
  // The triangles the user test asks of the whole domain, as seen where the
  // round ended on its budget (0: not seen).
  double demand = 0;

  void add(Cause c, const Point& at) {
    if (count[c]++ == 0) first[c] = at;
  }
  long total() const {
    long n = 0;
    for (long c : count) n += c;
    return n;
  }
};

// Numbers the vertices present before refinement as corners.
void numbercorners(Cdt0& cdt, std::vector<Vertex_handle>& corners);

// The squared sine of the triangle's smallest angle, computed on edges
// scaled to their largest component, so that no scale over- or underflows.
double sine2(const Point& a, const Point& b, const Point& c);

// The smallest angle, in degrees, at which two segments meet at a corner of
// the input, among those below 60 degrees (90: none).
double smallestinputangle(const Cdt0& cdt, const std::vector<Vertex_handle>& corners);

// True when v is a corner of the input at which two segments meet at an
// angle whose squared sine is below `wide` (and below 60 degrees).
bool narrowcorner(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, Vertex_handle v, double wide);

// The narrow wedges (kNarrow2) between neighbouring segments at the
// corners of the input where more than two segments meet: n segments
// within a narrow wedge of one another at a corner count n - 1.
int narrowfanwedges(const Cdt0& cdt, const std::vector<Vertex_handle>& corners);

// True when more than two segments meet at the corner of the input nearest
// p: a fan's point, or a segment's end on another.
bool nearfanpoint(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, const Point& p);

// True when the triangle's smallest angle comes from an input angle below
// 60 degrees that no new point can widen: its shortest edge spans the wedge
// between two segments from one corner, at about one distance from it. A
// triangle at the corner of a wedge whose squared sine is `wide` or more
// (2: none; the asked angle's: a corner no narrower than the asked angle)
// is held so only where it spans the wedge, its angle the corner's; at a
// corner where more than two segments meet, `widefan` stands for `wide`.
bool fixedbyinput(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, Face_handle f, double wide = 2.0,
                  double widefan = 2.0);

// The squared sine of the widest wedge that is narrow: one that no
// refinement can fill with triangles of a useful angle before the
// arithmetic runs out (about 0.005 degrees).
const double kNarrow2 = 1e-8 * 0.76;

// The largest smallest angle, in degrees, for which refinement is certain
// to end.
const double kSafeAngle = 20.7;
// The largest asked angle whose refinement places size points (above it,
// circumcentres).
const double kSizePointAngle = 30.0;

// The width, over the length along which two segments face each other, of
// the thinnest strip between them that a round asking more than 30
// degrees fills where one of the two has the domain on its far side too.
// Across a strip that angle asks for pieces about as long as its width, and
// beyond such a segment the mesh is graded from them to the domain's size,
// at such an angle far more slowly than at the safe angle: beside a unit
// square's side an inner segment 0.8 long 1e-4 below it grades to 33
// degrees in 68,190 points, one 1e-5 below it ran both rounds out of their
// budgets under 33 and 34 (690,583 cells), and across the square took
// 771,726 points to 33 and ran out of 1,192,282 at 34. A strip between a
// side and a hole has nothing beyond it to grade: one 1e-5 wide meets 34 in
// under 100,000 cells, and is filled at any angle.
const double kAngleStrip = 1.0 / 16384;

// Beside such a strip, over the length along which its sides face each
// other, the shortest edge below which a triangle bad by its shape is left
// as it is: the grading to 33 degrees from pieces that long ends within a
// few tens of thousands of points, as it does beside a strip 1e-4 wide.
const double kHeldStrip = 4 * kAngleStrip;

// True when a piece of a segment in the refined domain lies along a strip
// between two segments thinner than `ratio` of the length along which they
// face each other (by how many of the two have the domain on their far
// sides, as RefineRules::thinstrip), though one the rules' `filled` let the
// first round fill (a thinner one keeps its pieces whole, and leaves nothing
// to grade from); `at` is that piece's middle and `facing` that length.
bool thinstripat(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, const std::array<double, 3>& ratio,
                 const std::array<double, 3>& filled, Point& at, double& facing);

// Refines the triangles marked in the domain until none is bad but those
// that stopped, or until the triangulation holds `cap` vertices (0: no
// cap). Triangle data follows the insertions; the constraints of the full
// triangulation are not told of the pieces split. True when it ended because
// nothing was left to refine; `stops` gains what stopped.
bool refinemesh(Cdt0& cdt, const RefineRules& rules, std::size_t cap, Stops& stops);

}  // namespace trimesh

#endif
