// The peer of the planar mesher's benchmarks: a polygon meshed by CGAL's
// refine_Delaunay_mesh_2 with its own criteria (a 20.7 degree angle bound
// and edge length `size`, 0 for none), the unit square among them. Returns
// the wall time in seconds; the count of triangles in the domain goes to
// *triangles.
#ifndef GRIDGEN_TRIANGLE_BENCH_CGAL_SQUARE_H
#define GRIDGEN_TRIANGLE_BENCH_CGAL_SQUARE_H

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <chrono>
#include <cstddef>
#include <vector>

// The closed polygon of corners xy (x, y, x, y, ...).
inline double cgal_loop_mesh(const std::vector<double>& xy, double size, long* triangles) {
  typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
  typedef CGAL::Triangulation_vertex_base_2<K> Vb;
  typedef CGAL::Delaunay_mesh_face_base_2<K> Fb;
  typedef CGAL::Triangulation_data_structure_2<Vb, Fb> Tds;
  typedef CGAL::Constrained_Delaunay_triangulation_2<K, Tds> Cdt;
  auto t0 = std::chrono::steady_clock::now();
  Cdt cdt;
  std::size_t n = xy.size() / 2;
  std::vector<Cdt::Vertex_handle> v(n);
  for (std::size_t k = 0; k < n; k++) v[k] = cdt.insert(K::Point_2(xy[2 * k], xy[2 * k + 1]));
  for (std::size_t k = 0; k < n; k++) cdt.insert_constraint(v[k], v[(k + 1) % n]);
  CGAL::refine_Delaunay_mesh_2(cdt, CGAL::Delaunay_mesh_size_criteria_2<Cdt>(0.125, size));
  long count = 0;
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) count += f->is_in_domain();
  *triangles = count;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double cgal_square_mesh(double size, long* triangles) {
  return cgal_loop_mesh({0, 0, 1, 0, 1, 1, 0, 1}, size, triangles);
}

#endif
