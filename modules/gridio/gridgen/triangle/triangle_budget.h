// The point budgets of refinement rounds: guards that end a run which would
// not end, set far above what the input and the user test ask for.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_BUDGET_H
#define GRIDGEN_TRIANGLE_TRIANGLE_BUDGET_H

#include "triangle/triangle_cdt.h"
#include "triangle/triangle_refine.h"

#include <array>
#include <cstddef>
#include <vector>

namespace trimesh {

// What the thin parts of the domain ask for: `demand`, the sum, over every
// segment piece with the domain beside it, of its length over the distance
// to the far corner of the triangle of the domain beside it (the nearer of
// two). A spike of angle t asks for about 2/t, a strip of width w along a
// segment of length l for about l/w: the points that fill them grow so.
// A distance below the narrowest wedge refinement fills counts as that
// wedge's (refinement leaves such a wedge's corner alone), unless a segment
// joins the far corner to the piece's end at a wider angle: across a strip
// the far corner lies at the strip's width (a wedge within the narrowest,
// closed by a short rim, still counts as that wedge). A strip thinner than
// about two millionths of its length counts as that thin, and sets
// `toothin`; the strips' part of the sum, with the closed wedges', is
// `strips`. An apex a hair off a piece, the end of a segment along it that
// shares no end with it, makes a strip too: the piece asks the larger of
// the narrowest wedge's count and the strip's length over width, as thin
// (set `toothin`) at most; `wedged` is the sum with such pieces counted as
// wedges, and `besides` those pieces: the length over width of each strip
// (not bounded by the thinnest), and how many of the piece and the segment have the domain on their far
// sides too (0 to 2).
struct ThinParts {
  double demand = 0;
  double wedged = 0;
  double strips = 0;
  // The pieces beside a wedge within the narrowest between two segments
  // alone at its corner that end free side by side, counted as a closed
  // wedge's: the mesh about the two ends is graded as about a rim.
  double openwedges = 0;
  // The part of `strips` from strips counted as the thinnest (toothin):
  // thinner than any round fills, their pieces are left whole.
  double unfilled = 0;
  bool toothin = false;
  struct Beside {
    double ratio;
    int graded;
  };
  std::vector<Beside> besides;
};
ThinParts thinparts(const Cdt& cdt);

// The length over width the strips beside segment ends (`thin.besides`)
// ask that the rounds fill: those no thinner than `thinstrip` says
// (RefineRules::thinstrip); the others keep their pieces whole.
double filledbesides(const ThinParts& thin, const std::array<double, 3>& thinstrip);

// The strips between two free segments (the domain on both sides of each,
// facing each other within the narrowest wedge, as wide as their width
// from `thinnest` of the length along which they face each other on):
// `strips`, the sum over them of that length over their width, `graded`,
// the same over the segments' sides that face the domain away from such a
// strip, and the widest of them, `width`, with a point `at` in it.
struct FreeStrips {
  double strips = 0;
  double graded = 0;
  double width = 0;
  Point at;
};
FreeStrips freestrips(const Cdt& cdt, double thinnest);

// The new points a round at `angle` degrees, above kSizePointAngle, spends
// beside the free strips `s`: filling them, and grading the mesh away from
// their pieces on the sides facing the domain.
double freestripcost(double angle, const FreeStrips& s);

// The width, over the length along which it faces a segment with the
// domain beyond it, of the thinnest strip from whose pieces a second round
// at `angle` degrees, above kSizePointAngle, grades that domain within
// `room` new points. At 33 degrees circumcentres take about 8.5 points a
// unit of length over width, more for the thinner strips: beside a unit
// square's side a segment 0.8 long 1e-4 below it took 58,370 after the
// first round, one 0.4 long 3e-5 below it 157,146, where the round had
// room for 108,866. The cost grows with the angle's tangent squared.
double gradedstripratio(double angle, std::size_t room);

// The new points a second round at `angle` degrees, above kSizePointAngle,
// spends grading the domain away from the pieces of strips whose lengths
// over widths sum to `ratio` (as gradedstripratio() counts them).
double gradedstripcost(double angle, double ratio);

// The first round's budget, in vertices: far beyond what the area bounds
// (`needed` triangles at least), the input's corners and its thin parts
// ask for, so that only a run that would not end meets it. `wedged`: with
// the strips beside segment ends counted as wedges, the budget that
// chooses which strips the rounds fill (counted in full, a strip along a
// side would grant itself the points to fill it: a segment 0.4 long 1e-6
// under a side, left unsplit so, took 1,243,726 cells).
std::size_t firstbudget(const Cdt& cdt, double needed, const ThinParts& thin, bool wedged = false);

// The second round's budget, in vertices, after a first round that left
// `before` vertices on a budget of `firstcap`: four times the mesh it starts
// from and twice what the strips ask on top (`strips`, of thinparts():
// across a strip the angle asks for pieces about as long as its width, and
// points graded away from them on both sides), or, when more, far above what
// a larger angle asks around a small feature (up to 33 degrees) and about
// the `fanwedges` narrow wedges at fans' points (narrowfanwedges()), though
// never above the first round's budget.
std::size_t secondbudget(std::size_t before, std::size_t firstcap, double strips, int fanwedges = 0);

// The most vertices, on a mesh of `before` vertices after the first round,
// that the strips no round fills (ThinParts::unfilled) raise the second
// round's budget to above kReachAngle: far above what the round at 33
// degrees asks about such strips (up to 81 times the first round's mesh
// about U's of free segments 0.3 to 0.9 long, 1e-6 to 1e-12 wide, turned
// or not), where it ends by itself.
std::size_t unfilledroom(std::size_t before);

// The width, over the length along which two segments face each other, of
// the thinnest strip between them that refinement at `angle` degrees fills
// within `grant` points (the largest budget a round is given), where
// `graded` of the two segments (0 to 2) have the domain on their far sides
// too, and never below kThinnestStrip: a thinner one is left with its
// pieces unsplit.
double thinneststrip(double angle, std::size_t grant, int graded);

// What triunsuitable() asks of the mesh: the triangles of the size it
// accepts at each cell's centre (an equilateral triangle of the largest edge
// it takes, found by halving), summed over the domain; `unreachable` and
// `at` at the first place where it refuses even a triangle of edge `floor`
// (the sum then stops there).
struct SizeDemand {
  double triangles = 0;
  double cells = 0;  // the cells of the domain now
  bool unreachable = false;
  Point at;
};
SizeDemand sizedemand(const Cdt& cdt, int shift, double floor);

// refinemesh() with `cap` (0: none) where the user test is off. With it on,
// a cap reached is raised (if `raise`) to what the test is seen to ask of
// the refined mesh, so that an ordinary size is met; the round ends on its
// cap where the test asks below the split floor, or for more than `most`
// triangles, or where raises add little again and again. `stops` tells
// which.
bool refinewithin(Cdt& cdt, const RefineRules& rules, std::size_t cap, double most, bool raise, Stops& stops);

}  // namespace trimesh

#endif
