// The strips between parallel segments side by side, by segment, so that a
// strip's fill can be decided from the strips beyond its two segments.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_STACKS_H
#define GRIDGEN_TRIANGLE_TRIANGLE_STACKS_H

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace trimesh {

// A strip between two segments (each the pair of its corners, the smaller
// first), seen from one of them: the other lies on its `side` (+1 left of
// the way from its smaller corner to its larger, -1 right), `width` from
// its line, and faces it along `facing`; `graded` counts as a strip's
// thinnest-strip ratio does (how many of the two have the domain on their
// far sides).
struct FacingStrip {
  std::pair<int, int> other;
  int side;
  double width;
  double facing;
  int graded;
};

// Segments stacked a hair apart: where one strip of the stack is too thin
// to fill and the one beside it is not, filling that one cuts the segment
// between them into pieces as short as its width while the pieces across
// the thin strip stay long, and the thin strip becomes a fan of flat
// triangles from each long piece to thousands of short ones, whose
// circumcentres, each refused, cost a walk and a conflict zone across the
// fan: four free segments 1e-6 apart, staggered, found no end in minutes
// where the strips alone end in 18 s or at once. A strip beyond one of its
// segments from a strip too thin to fill, or from one left so in its turn,
// is left too (where filling it would cut many pieces): the stack keeps its
// pieces whole, as its thinnest strip does.
class StripStacks {
 public:
  bool built() const { return built_; }
  void setbuilt() { built_ = true; }
  void add(const std::pair<int, int>& segment, const FacingStrip& strip);

  // True when some strip may be left for its neighbours under `thinnest`:
  // a segment has strips on both sides, and one of them is too thin to
  // fill.
  bool mayleave(const std::array<double, 3>& thinnest) const;

  // True when a strip beyond the segment s from t, or beyond t from s, is
  // thinner than `thinnest` (by its graded) of its facing length, or lies
  // so in its turn.
  bool besideunfilled(const std::pair<int, int>& s, const std::pair<int, int>& t,
                      const std::array<double, 3>& thinnest) const;

 private:
  const FacingStrip* find(const std::pair<int, int>& s, const std::pair<int, int>& t) const;
  bool beyond(const std::pair<int, int>& s, int side, const std::array<double, 3>& thinnest, int depth) const;

  std::map<std::pair<int, int>, std::vector<FacingStrip> > strips_;
  bool built_ = false;
  bool stacked_ = false;  // a segment has strips on both its sides
  // The answers under each set of ratios asked (a round asks under one,
  // the choice of the rounds under two by turns): a refinement asks of the
  // same strips again and again, as their pieces are tested.
  struct Answers {
    bool anythin = false;
    std::map<std::pair<std::pair<int, int>, std::pair<int, int> >, bool> left;
  };
  mutable std::map<std::array<double, 3>, Answers> answers_;
  mutable const std::array<double, 3>* lastasked_ = nullptr;  // the key of `last_`
  mutable Answers* last_ = nullptr;
  Answers& under(const std::array<double, 3>& thinnest) const;
};

}  // namespace trimesh

#endif
