// The comparison side of the self-intersection benchmark: the comparison
// library's exact self-intersection test on the triangles of an ASCII STL
// file, timed. Prints the triangle count, the answer, the seconds of the
// test alone and of reading plus test. Not a test; run by
// scripts/bench-intersect.sh beside the program's own -d.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/repair_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Surface_mesh<K::Point_3> Mesh;
namespace PMP = CGAL::Polygon_mesh_processing;

double since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Every "vertex" line gives a point, three make a triangle.
bool readstl(const char* name, std::vector<K::Point_3>& pts,
             std::vector<std::array<std::size_t, 3>>& tris) {
  std::ifstream in(name);
  if (!in) return false;
  std::string line, word;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    if (!(ls >> word) || word != "vertex") continue;
    double x, y, z;
    if (!(ls >> x >> y >> z)) return false;
    pts.emplace_back(x, y, z);
  }
  if (pts.empty() || pts.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < pts.size(); i += 3) tris.push_back({i, i + 1, i + 2});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s surface.stl\n", argv[0]);
    return 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<K::Point_3> pts;
  std::vector<std::array<std::size_t, 3>> tris;
  if (!readstl(argv[1], pts, tris)) {
    std::fprintf(stderr, "cannot read %s as an ASCII STL\n", argv[1]);
    return 1;
  }
  const std::size_t count = tris.size();
  // Repeated corners made one, so that neighbours share their edges.
  PMP::merge_duplicate_points_in_polygon_soup(pts, tris);
  PMP::orient_polygon_soup(pts, tris);
  Mesh mesh;
  PMP::polygon_soup_to_polygon_mesh(pts, tris, mesh);
  const auto t1 = std::chrono::steady_clock::now();
  const bool crossing = PMP::does_self_intersect(mesh);
  const double test = since(t1), whole = since(t0);
  std::printf("triangles %zu\nintersecting %s\ntest seconds %.3f\nwith reading %.3f\n", count,
              crossing ? "yes" : "no", test, whole);
  return 0;
}
