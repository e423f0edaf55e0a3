// A uniform grid of cells over a set of points, so that the audit finds the
// points inside a box from the few cells the box covers instead of
// comparing the box with every point.
#ifndef QEMBRASAMPLES_POINTGRID_H
#define QEMBRASAMPLES_POINTGRID_H

#include <array>
#include <cstddef>
#include <vector>

namespace qembra_samples {

class pointgrid {
 public:
  // About one cell per point over the points' bounding box; a point with a
  // coordinate that is not finite is in no cell (no finite box holds it).
  explicit pointgrid(const std::vector<std::array<double, 3>>& points);

  // Appends to `found` the indices of every point inside the closed box
  // [lo, hi] and of the others that share its cells (the caller applies
  // its own exact test to them), in no particular order; every point when
  // a bound is not finite.
  void inbox(const std::array<double, 3>& lo, const std::array<double, 3>& hi,
             std::vector<int>& found) const;

 private:
  void shape(const std::array<double, 3>& extent, size_t finite);
  size_t cellof(int axis, double x) const;
  size_t cellindex(size_t i, size_t j, size_t k) const;

  size_t total_ = 0;                // every point, placed or not
  std::array<double, 3> lo_{}, scale_{};
  std::array<size_t, 3> count_{{1, 1, 1}};
  std::vector<size_t> start_;       // cell c holds items_[start_[c] .. start_[c + 1])
  std::vector<int> items_;          // point indices, ascending within a cell
};

}  // namespace qembra_samples

#endif
