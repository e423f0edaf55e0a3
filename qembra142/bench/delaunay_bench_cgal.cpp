// The comparison library's side of the Delaunay benchmark: its Delaunay
// triangulation with exact predicates and inexact constructions.
#include <CGAL/Delaunay_triangulation_3.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include "qembra142/bench/delaunay_bench_runs.h"

namespace delaunaybench {

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel kernel;
typedef CGAL::Delaunay_triangulation_3<kernel> triangulation;

std::vector<kernel::Point_3> aspoints(const std::vector<double>& xyz) {
  std::vector<kernel::Point_3> pts;
  pts.reserve(xyz.size() / 3);
  for (size_t i = 0; i + 2 < xyz.size(); i += 3) pts.emplace_back(xyz[i], xyz[i + 1], xyz[i + 2]);
  return pts;
}

}  // namespace

runresult runcgalrange(const std::vector<double>& xyz) {
  const std::vector<kernel::Point_3> pts = aspoints(xyz);
  const stamp start = now();
  triangulation dt(pts.begin(), pts.end());
  return since(start, (long)dt.number_of_finite_cells());
}

runresult runcgalonebyone(const std::vector<double>& xyz) {
  const std::vector<kernel::Point_3> pts = aspoints(xyz);
  const stamp start = now();
  triangulation dt;
  for (const kernel::Point_3& p : pts) dt.insert(p);
  return since(start, (long)dt.number_of_finite_cells());
}

}  // namespace delaunaybench
