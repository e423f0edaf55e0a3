// A uniform grid of cells over a set of points (see pointgrid.h).
#include "qembrasamples/pointgrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qembra_samples {

namespace {

bool finitepoint(const std::array<double, 3>& p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

}  // namespace

pointgrid::pointgrid(const std::vector<std::array<double, 3>>& points) : total_(points.size()) {
  std::array<double, 3> hi{};
  size_t finite = 0;
  for (const auto& p : points) {
    if (!finitepoint(p)) continue;
    for (int k = 0; k < 3; k++) {
      lo_[k] = finite == 0 ? p[k] : std::min(lo_[k], p[k]);
      hi[k] = finite == 0 ? p[k] : std::max(hi[k], p[k]);
    }
    finite++;
  }
  shape({hi[0] - lo_[0], hi[1] - lo_[1], hi[2] - lo_[2]}, finite);
  // Counted into the cells in index order, so each cell lists its points
  // ascending.
  std::vector<size_t> cell(points.size(), 0);
  start_.assign(count_[0] * count_[1] * count_[2] + 1, 0);
  for (size_t v = 0; v < points.size(); v++) {
    if (!finitepoint(points[v])) continue;
    const auto& p = points[v];
    cell[v] = cellindex(cellof(0, p[0]), cellof(1, p[1]), cellof(2, p[2]));
    start_[cell[v] + 1]++;
  }
  std::partial_sum(start_.begin(), start_.end(), start_.begin());
  items_.resize(start_.back());
  std::vector<size_t> next(start_.begin(), start_.end() - 1);
  for (size_t v = 0; v < points.size(); v++) {
    if (finitepoint(points[v])) items_[next[cell[v]]++] = (int)v;
  }
}

// The cells per axis: cubes of a side that makes about one per point over
// the axes the points spread along. An axis narrower than that side (or
// flat, or too wide for a double) gets one cell, and the side is chosen
// again for the others, so a flat set of points is gridded in its plane.
void pointgrid::shape(const std::array<double, 3>& extent, size_t finite) {
  const double target = std::max<double>(1.0, (double)finite);
  std::array<bool, 3> spread;
  for (int k = 0; k < 3; k++) spread[k] = extent[k] > 0.0 && std::isfinite(extent[k]);
  double side = 0.0;
  for (;;) {
    int axes = 0;
    double logs = 0.0;
    for (int k = 0; k < 3; k++) {
      if (!spread[k]) continue;
      axes++;
      logs += std::log(extent[k]);
    }
    if (axes == 0) return;
    side = std::exp((logs - std::log(target)) / axes);
    bool narrowed = false;
    for (int k = 0; k < 3; k++) {
      if (!spread[k] || extent[k] >= side) continue;
      spread[k] = false;
      narrowed = true;
    }
    if (!narrowed) break;
  }
  // Rounding at extreme extents must not ask for more cells than about
  // eight per point (the most whole cells over the extents can take).
  for (;; side *= 2.0) {
    double cells = 1.0;
    for (int k = 0; k < 3; k++) {
      count_[k] = 1;
      scale_[k] = 0.0;
      if (!spread[k] || !(side > 0.0)) continue;
      count_[k] = (size_t)std::max(1.0, std::min(std::ceil(extent[k] / side), 1048576.0));
      scale_[k] = (double)count_[k] / extent[k];
      if (!std::isfinite(scale_[k])) {
        count_[k] = 1;
        scale_[k] = 0.0;
      }
      cells *= (double)count_[k];
    }
    if (cells <= 8.0 * target + 64.0) return;
  }
}

// The cell along `axis` of a coordinate, clamped to the grid: monotonic in
// x, so the cells of a box's corners bound the cells of the points in it.
size_t pointgrid::cellof(int axis, double x) const {
  const double f = (x - lo_[axis]) * scale_[axis];
  if (!(f >= 0.0)) return 0;
  if (f >= (double)count_[axis]) return count_[axis] - 1;
  return (size_t)f;
}

size_t pointgrid::cellindex(size_t i, size_t j, size_t k) const {
  return (i * count_[1] + j) * count_[2] + k;
}

void pointgrid::inbox(const std::array<double, 3>& lo, const std::array<double, 3>& hi,
                      std::vector<int>& found) const {
  if (!finitepoint(lo) || !finitepoint(hi)) {
    const size_t had = found.size();
    found.resize(had + total_);
    std::iota(found.begin() + had, found.end(), 0);
    return;
  }
  std::array<size_t, 3> from, to;
  for (int k = 0; k < 3; k++) {
    if (lo[k] > hi[k]) return;
    from[k] = cellof(k, lo[k]);
    to[k] = cellof(k, hi[k]);
  }
  for (size_t i = from[0]; i <= to[0]; i++) {
    for (size_t j = from[1]; j <= to[1]; j++) {
      const size_t first = cellindex(i, j, from[2]), last = cellindex(i, j, to[2]);
      found.insert(found.end(), items_.begin() + start_[first], items_.begin() + start_[last + 1]);
    }
  }
}

}  // namespace qembra_samples
