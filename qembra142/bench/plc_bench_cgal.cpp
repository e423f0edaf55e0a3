// The comparison rows of the whole-run benchmark: the comparison library's
// 3D mesh generator on the same closed surface. It approximates the
// surface by its own facets instead of keeping the given triangles, so
// its counts on the bumpy sphere are a rough reference only; the sliver
// rows size its criteria until its tetrahedra match ours in number. One
// instantiation of the mesher serves every row.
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
#include <chrono>
#include <vector>

#include "qembra142/bench/plc_bench_cgal.h"

namespace QEMBRA_NS {
namespace bench {

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Polyhedron_3<K> Polyhedron;
typedef CGAL::Polyhedral_mesh_domain_3<Polyhedron, K> Domain;
typedef CGAL::Mesh_triangulation_3<Domain, CGAL::Default, CGAL::Sequential_tag>::type Tr;
typedef CGAL::Mesh_complex_3_in_triangulation_3<Tr> C3t3;
typedef CGAL::Mesh_criteria_3<Tr> Criteria;

// The sample's polygons as an oriented polyhedron; false when not closed.
bool polyhedronof(const qembra_samples::plcsample& s, Polyhedron* poly) {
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
  PMP::polygon_soup_to_polygon_mesh(pts, faces, *poly);
  return poly->is_closed();
}

void tallycells(const C3t3& c3t3, qembra_bench::slivertally* tally) {
  for (auto c = c3t3.cells_in_complex_begin(); c != c3t3.cells_in_complex_end(); ++c) {
    double p[4][3];
    for (int i = 0; i < 4; i++) {
      const auto& q = c->vertex(i)->point().point();
      p[i][0] = q.x();
      p[i][1] = q.y();
      p[i][2] = q.z();
    }
    tally->add(p[0], p[1], p[2], p[3]);
  }
}

}  // namespace

bool cgalmesh(const qembra_samples::plcsample& s, const cgalcriteria& c, long* points,
              long* tetrahedra, qembra_bench::slivertally* tally) {
  Polyhedron poly;
  if (!polyhedronof(s, &poly)) return false;
  Domain domain(poly);
  namespace P = CGAL::parameters;
  Criteria criteria(P::facet_angle = c.facetangle, P::facet_size = c.facetsize,
                    P::facet_distance = c.facetdistance,
                    P::cell_radius_edge_ratio = c.cellratio, P::cell_size = c.cellsize);
  const auto start = std::chrono::steady_clock::now();
  C3t3 c3t3 = CGAL::make_mesh_3<C3t3>(domain, criteria,
                                      c.optimise ? P::perturb() : P::no_perturb(),
                                      c.optimise ? P::exude() : P::no_exude());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  *points = (long)c3t3.triangulation().number_of_vertices();
  *tetrahedra = (long)c3t3.number_of_cells_in_complex();
  if (tally != nullptr) {
    tally->meshsecs = took.count();
    tallycells(c3t3, tally);
  }
  return true;
}

bool cgalmesh(int levels, double ratio, long* points, long* tetrahedra) {
  cgalcriteria c;
  c.facetsize = 0.05;
  c.facetdistance = 0.005;
  c.cellratio = ratio;
  return cgalmesh(qembra_samples::bumpysphere(levels), c, points, tetrahedra, nullptr);
}

}  // namespace bench
}  // namespace QEMBRA_NS
