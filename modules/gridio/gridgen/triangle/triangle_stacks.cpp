// The strips of stacked segments and the fill their neighbours decide (see
// triangle_stacks.h).
#include "triangle/triangle_stacks.h"

namespace trimesh {

namespace {

// A stack is followed this many strips away from a segment: stacks are a
// few segments deep, and a chain of rounding cannot loop.
const int kDeepest = 64;

bool unfilled(const FacingStrip& s, const std::array<double, 3>& thinnest) {
  return s.width < thinnest[s.graded] * s.facing;
}

}  // namespace

void StripStacks::add(const std::pair<int, int>& segment, const FacingStrip& strip) {
  std::vector<FacingStrip>& at = strips_[segment];
  for (const FacingStrip& s : at) {
    if (s.other == strip.other) return;
    stacked_ = stacked_ || s.side != strip.side;
  }
  at.push_back(strip);
}

const FacingStrip* StripStacks::find(const std::pair<int, int>& s, const std::pair<int, int>& t) const {
  auto it = strips_.find(s);
  if (it == strips_.end()) return nullptr;
  for (const FacingStrip& f : it->second)
    if (f.other == t) return &f;
  return nullptr;
}

StripStacks::Answers& StripStacks::under(const std::array<double, 3>& thinnest) const {
  if (last_ != nullptr && *lastasked_ == thinnest) return *last_;
  auto it = answers_.find(thinnest);
  if (it == answers_.end()) {
    it = answers_.emplace(thinnest, Answers()).first;
    for (const auto& at : strips_)
      for (const FacingStrip& f : at.second) it->second.anythin = it->second.anythin || unfilled(f, thinnest);
  }
  lastasked_ = &it->first;
  last_ = &it->second;
  return *last_;
}

bool StripStacks::mayleave(const std::array<double, 3>& thinnest) const {
  return stacked_ && under(thinnest).anythin;
}

bool StripStacks::besideunfilled(const std::pair<int, int>& s, const std::pair<int, int>& t,
                                 const std::array<double, 3>& thinnest) const {
  if (!mayleave(thinnest)) return false;
  Answers& a = under(thinnest);
  auto known = a.left.find({s, t});
  if (known != a.left.end()) return known->second;
  const FacingStrip *st = find(s, t), *ts = find(t, s);
  const bool left = (st && beyond(s, -st->side, thinnest, 0)) || (ts && beyond(t, -ts->side, thinnest, 0));
  a.left[{s, t}] = left;
  return left;
}

// True when a strip on the given side of the segment s is too thin to fill,
// or has such a strip beyond its far segment.
bool StripStacks::beyond(const std::pair<int, int>& s, int side, const std::array<double, 3>& thinnest,
                         int depth) const {
  auto it = strips_.find(s);
  if (it == strips_.end() || depth >= kDeepest) return false;
  for (const FacingStrip& f : it->second) {
    if (f.side != side) continue;
    if (unfilled(f, thinnest)) return true;
    const FacingStrip* back = find(f.other, s);
    if (back && beyond(f.other, -back->side, thinnest, depth + 1)) return true;
  }
  return false;
}

}  // namespace trimesh
