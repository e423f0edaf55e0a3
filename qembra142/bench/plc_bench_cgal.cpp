// The comparison row of the whole-run benchmark: the comparison library's
// 3D mesh generator on the same bumpy sphere, cell radius-edge ratio 1.414.
// It approximates the surface by its own facets instead of keeping the
// given triangles, so its counts are a rough reference only.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Mesh_complex_3_in_triangulation_3.h>
#include <CGAL/Mesh_criteria_3.h>
#include <CGAL/Mesh_triangulation_3.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polyhedral_mesh_domain_3.h>
#include <CGAL/Polyhedron_3.h>
#include <CGAL/make_mesh_3.h>

#include <array>
#include <vector>

#include "qembra142/bench/plc_bench_cgal.h"
#include "qembrasamples/plcsamples.h"

namespace QEMBRA_NS {
namespace bench {

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Polyhedron_3<K> Polyhedron;
typedef CGAL::Polyhedral_mesh_domain_3<Polyhedron, K> Domain;
typedef CGAL::Mesh_triangulation_3<Domain, CGAL::Default, CGAL::Sequential_tag>::type Tr;
typedef CGAL::Mesh_complex_3_in_triangulation_3<Tr> C3t3;
typedef CGAL::Mesh_criteria_3<Tr> Criteria;

}  // namespace

bool cgalmesh(int levels, double ratio, long* points, long* tetrahedra) {
  const qembra_samples::plcsample s = qembra_samples::bumpysphere(levels);
  std::vector<K::Point_3> pts;
  for (const auto& p : s.plc.points) pts.emplace_back(p[0], p[1], p[2]);
  std::vector<std::vector<std::size_t>> faces;
  for (const auto& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      std::vector<std::size_t> face;
      for (int v : pg) face.push_back((std::size_t)(v - s.plc.firstnumber));
      faces.push_back(face);
    }
  }
  namespace PMP = CGAL::Polygon_mesh_processing;
  PMP::orient_polygon_soup(pts, faces);
  Polyhedron poly;
  PMP::polygon_soup_to_polygon_mesh(pts, faces, poly);
  if (!poly.is_closed()) return false;
  Domain domain(poly);
  namespace P = CGAL::parameters;
  Criteria criteria(P::facet_angle = 25, P::facet_size = 0.05, P::facet_distance = 0.005,
                    P::cell_radius_edge_ratio = ratio);
  C3t3 c3t3 = CGAL::make_mesh_3<C3t3>(domain, criteria, P::no_perturb(), P::no_exude());
  *points = (long)c3t3.triangulation().number_of_vertices();
  *tetrahedra = (long)c3t3.number_of_cells_in_complex();
  return true;
}

}  // namespace bench
}  // namespace QEMBRA_NS
