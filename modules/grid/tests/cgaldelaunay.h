// A Delaunay tetrahedralisation of seeded random points in the unit cube as
// a Grid (its hull facets as boundary faces), and the Voronoi cell volume of
// every node off the hull as the convex hull of the circumcentres of its
// cells: the independent construction the Voronoi snippets are checked and
// timed against.
#ifndef GRID_TESTS_CGALDELAUNAY_H
#define GRID_TESTS_CGALDELAUNAY_H

#include <CGAL/Delaunay_triangulation_3.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>

#include <array>
#include <map>
#include <random>
#include <vector>

#include "grid/grid.h"

namespace cgaldelaunay {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using DT = CGAL::Delaunay_triangulation_3<K>;
using Mesh = CGAL::Surface_mesh<K::Point_3>;

struct Fixture {
  Ptr<Grid> g;
  std::vector<double> cell_volume;  // per node, 0 for nodes on the hull
};

// The grid alone when with_cells is false.
inline Fixture delaunay(int n, bool with_cells = true) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> u(0, 1);
  DT dt;
  std::map<DT::Vertex_handle, int> id;
  std::vector<K::Point_3> pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(u(rng), u(rng), u(rng));
  for (auto const& p : pts) id[dt.insert(p)] = (int)id.size() + 1;
  Fixture f;
  Ptr<DArray2> coord(new DArray2((int)pts.size(), 3));
  for (auto const& v : id)
    for (int j = 0; j < 3; ++j) (*coord)(v.second, j + 1) = v.first->point()[j];
  std::vector<std::array<int, 4>> cells;
  std::vector<std::array<int, 3>> faces;
  std::vector<bool> hull(pts.size() + 1, false);
  for (auto c = dt.finite_cells_begin(); c != dt.finite_cells_end(); ++c) {
    cells.push_back({id[c->vertex(0)], id[c->vertex(1)], id[c->vertex(2)], id[c->vertex(3)]});
    for (int i = 0; i < 4; ++i)
      if (dt.is_infinite(c->neighbor(i))) {
        std::array<int, 3> fc;
        for (int k = 1; k <= 3; ++k) fc[(size_t)k - 1] = id[c->vertex((i + k) % 4)], hull[(size_t)fc[(size_t)k - 1]] = true;
        faces.push_back(fc);
      }
  }
  Ptr<IArray2> cn(new IArray2((int)cells.size(), 4)), bn(new IArray2((int)faces.size(), 3));
  Ptr<IArray1> cr(new IArray1((int)cells.size())), br(new IArray1((int)faces.size()));
  for (size_t k = 0; k < cells.size(); ++k) {
    for (int j = 0; j < 4; ++j) (*cn)((int)k + 1, j + 1) = cells[k][(size_t)j];
    (*cr)((int)k + 1) = 1;
  }
  for (size_t k = 0; k < faces.size(); ++k) {
    for (int j = 0; j < 3; ++j) (*bn)((int)k + 1, j + 1) = faces[k][(size_t)j];
    (*br)((int)k + 1) = 1;
  }
  f.g = gCreate(coord, cn, cr, bn, br);
  f.cell_volume.assign(pts.size() + 1, 0);
  if (!with_cells) return f;
  for (auto const& v : id) {
    if (hull[(size_t)v.second]) continue;
    std::vector<DT::Cell_handle> inc;
    dt.incident_cells(v.first, std::back_inserter(inc));
    std::vector<K::Point_3> centres;
    for (auto const& c : inc) centres.push_back(dt.dual(c));
    Mesh m;
    CGAL::convex_hull_3(centres.begin(), centres.end(), m);
    f.cell_volume[(size_t)v.second] = CGAL::Polygon_mesh_processing::volume(m);
  }
  return f;
}

}  // namespace cgaldelaunay

#endif
