// Where the walk that locates a new point starts: a grid over the domain's
// box that remembers, per cell, the last vertex put in it, so a point far
// (in triangles) from the triangle it was made for is walked to from a
// vertex beside it.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_HINTS_H
#define GRIDGEN_TRIANGLE_TRIANGLE_HINTS_H

#include "triangle/triangle_cdt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <vector>

namespace trimesh {

class HintGrid {
 public:
  // Over the box of the triangulation's vertices as they are: refinement
  // puts points only inside the hull; a point beyond has no cell.
  explicit HintGrid(const Cdt0& tr) : tr_(tr) {
    bool first = true;
    for (auto v = tr.finite_vertices_begin(); v != tr.finite_vertices_end(); ++v) {
      const Point& p = v->point();
      if (first || p.x() < x0_) x0_ = p.x();
      if (first || p.y() < y0_) y0_ = p.y();
      if (first || p.x() > x1_) x1_ = p.x();
      if (first || p.y() > y1_) y1_ = p.y();
      first = false;
    }
    if (!first && x1_ > x0_ && y1_ > y0_) rebuild();
  }

  // A vertex was put in: it is its cell's hint. The grid is made finer as
  // the vertices outnumber its cells, to about one vertex a cell.
  void add(Vertex_handle v) {
    if (cells_.empty()) return;
    if (tr_.number_of_vertices() > 2 * cells_.size()) {
      rebuild();
      return;
    }
    long c = cell(v->point());
    if (c >= 0) cells_[c] = v;
  }

  // The start of the walk to p: the hint nearest p in p's cell or, where
  // that is empty, in the nearest ring of cells round it that has one (two
  // rings at most), where it lies nearer p than the triangle f's corners;
  // else f.
  Face_handle start(const Point& p, Face_handle f) const {
    long ix, iy;
    if (!cell(p, ix, iy)) return f;
    Vertex_handle h;
    double d = 0;
    for (long r = 0; r <= 2 && h == Vertex_handle(); r++)
      for (long y = std::max(0L, iy - r); y <= std::min(ny_ - 1, iy + r); y++)
        for (long x = std::max(0L, ix - r); x <= std::min(nx_ - 1, ix + r); x++) {
          if (std::max(std::labs(x - ix), std::labs(y - iy)) != r) continue;
          Vertex_handle v = cells_[y * nx_ + x];
          if (v == Vertex_handle()) continue;
          double dv = CGAL::squared_distance(p, v->point());
          if (h == Vertex_handle() || dv < d) h = v, d = dv;
        }
    if (h == Vertex_handle()) return f;
    for (int i = 0; i < 3; i++)
      if (f->vertex(i) != tr_.infinite_vertex() && CGAL::squared_distance(p, f->vertex(i)->point()) <= d) return f;
    return h->face();
  }

 private:
  void rebuild() {
    const double n = std::max<double>(1024, tr_.number_of_vertices());
    const double w = x1_ - x0_, h = y1_ - y0_;
    const double side = std::sqrt(w * h / n);
    nx_ = std::max(1L, std::min(1L << 14, static_cast<long>(w / side) + 1));
    ny_ = std::max(1L, std::min(1L << 14, static_cast<long>(h / side) + 1));
    cells_.assign(static_cast<std::size_t>(nx_ * ny_), Vertex_handle());
    for (auto v = tr_.finite_vertices_begin(); v != tr_.finite_vertices_end(); ++v) {
      long c = cell(v->point());
      if (c >= 0) cells_[c] = v;
    }
  }

  bool cell(const Point& p, long& ix, long& iy) const {
    const double fx = (p.x() - x0_) / (x1_ - x0_) * nx_, fy = (p.y() - y0_) / (y1_ - y0_) * ny_;
    if (!(fx >= 0 && fy >= 0 && fx <= nx_ && fy <= ny_)) return false;
    ix = std::min(nx_ - 1, static_cast<long>(fx));
    iy = std::min(ny_ - 1, static_cast<long>(fy));
    return true;
  }

  long cell(const Point& p) const {
    long ix, iy;
    return cell(p, ix, iy) ? iy * nx_ + ix : -1;
  }

  const Cdt0& tr_;
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  long nx_ = 0, ny_ = 0;
  std::vector<Vertex_handle> cells_;
};

}  // namespace trimesh

#endif
