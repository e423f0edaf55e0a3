// Whether the polygon of a surface file's face repeats a corner or crosses
// itself, judged in the plane the polygon lies in: such a polygon bounds no
// region, so the surface mesher would drop it or fail on it far from the
// line that caused it.
#include "qembra/io/io_internal.h"
#include "qembra/io/io_structure.h"
#include "qembra/predicates/predicates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QEMBRA_NS {
namespace ioutil {

namespace {

const double *corner(const qembraio &io, const int *v, int k) {
  return io.pointlist + 3 * (std::size_t)(v[k] - io.firstnumber);
}

// How far out of its plane, relative to its size, a polygon's corner may
// stand for the polygon to be judged in that plane.
const double kBent = 1e-3;

// The coordinate axis the polygon's plane is most nearly normal to, or -1
// when its corners lie on one line or far off one plane. The plane is
// spanned from corner 0 by the corner farthest from it and the corner
// farthest from that line, which holds for a bow-tie, whose signed area
// vanishes.
int droppedaxis(const qembraio &io, const int *v, int n) {
  const double *o = corner(io, v, 0);
  auto sub = [&](int k, double *d) {
    for (int a = 0; a < 3; a++) d[a] = corner(io, v, k)[a] - o[a];
  };
  double far[3] = {0, 0, 0}, best = 0.0;
  for (int k = 1; k < n; k++) {
    double d[3];
    sub(k, d);
    double len = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (len > best) best = len, std::copy(d, d + 3, far);
  }
  double normal[3] = {0, 0, 0};
  best = 0.0;
  for (int k = 1; k < n; k++) {
    double d[3], c[3];
    sub(k, d);
    c[0] = far[1] * d[2] - far[2] * d[1];
    c[1] = far[2] * d[0] - far[0] * d[2];
    c[2] = far[0] * d[1] - far[1] * d[0];
    double len = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    if (len > best) best = len, std::copy(c, c + 3, normal);
  }
  if (best == 0.0) return -1;
  // A polygon bent well out of its plane may cross itself in the plane
  // without doing so in space; the generator names it as not planar.
  double nlen = std::sqrt(best), size = 0.0;
  for (int a = 0; a < 3; a++) size = std::max(size, std::fabs(far[a]));
  for (int k = 1; k < n; k++) {
    double d[3];
    sub(k, d);
    double off =
        std::fabs(d[0] * normal[0] + d[1] * normal[1] + d[2] * normal[2]) / nlen;
    if (off > kBent * size) return -1;
  }
  int axis = 0;
  for (int a = 1; a < 3; a++)
    if (std::fabs(normal[a]) > std::fabs(normal[axis])) axis = a;
  return axis;
}

// The polygon's corners in the plane of the two axes kept, as the file
// gives them: the orientation tests below are exact on these values.
struct flat {
  std::vector<double> xy;
  const double *at(int k) const { return &xy[2 * (std::size_t)k]; }
};

flat project(const qembraio &io, const int *v, int n, int dropped) {
  flat f;
  f.xy.reserve(2 * (std::size_t)n);
  for (int k = 0; k < n; k++) {
    const double *p = corner(io, v, k);
    for (int a = 0; a < 3; a++)
      if (a != dropped) f.xy.push_back(p[a]);
  }
  return f;
}

int sign(double x) { return (x > 0) - (x < 0); }

// c lies on the segment ab, given that the three are collinear.
bool within(const double *a, const double *b, const double *c) {
  for (int a2 = 0; a2 < 2; a2++) {
    if (c[a2] < std::min(a[a2], b[a2]) || c[a2] > std::max(a[a2], b[a2]))
      return false;
  }
  return true;
}

// Segments ab and cd share a point (crossing or touching).
bool meet(const double *a, const double *b, const double *c, const double *d) {
  int o1 = sign(orient2d(a, b, c)), o2 = sign(orient2d(a, b, d));
  int o3 = sign(orient2d(c, d, a)), o4 = sign(orient2d(c, d, b));
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) ||
         (o3 == 0 && within(c, d, a)) || (o4 == 0 && within(c, d, b));
}

// Two edges that follow each other fold back when they run along one line
// in opposite directions, overlapping beyond the corner they share.
// On one line, a and c are on the same side of b when they are so along
// any axis the line is not normal to; compared, not subtracted, so exact.
bool foldsback(const double *a, const double *b, const double *c) {
  if (orient2d(a, b, c) != 0.0) return false;
  for (int k = 0; k < 2; k++) {
    if (a[k] == b[k]) continue;
    return c[k] != b[k] && (a[k] > b[k]) == (c[k] > b[k]);
  }
  return false;
}

// Edges k (corner k to k + 1) sorted by their smallest first coordinate, so
// that each is tested only against those whose ranges in it overlap.
bool firstmeeting(const flat &f, int n, int *e1, int *e2) {
  auto lo = [&](int k) { return std::min(f.at(k)[0], f.at((k + 1) % n)[0]); };
  auto hi = [&](int k) { return std::max(f.at(k)[0], f.at((k + 1) % n)[0]); };
  std::vector<int> order((std::size_t)n);
  for (int k = 0; k < n; k++) order[(std::size_t)k] = k;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return lo(a) < lo(b); });
  bool found = false;
  for (int s = 0; s < n; s++) {
    int i = order[(std::size_t)s];
    for (int t = s + 1; t < n && lo(order[(std::size_t)t]) <= hi(i); t++) {
      int j = order[(std::size_t)t];
      int a = std::min(i, j), b = std::max(i, j);
      bool adjacent = b == a + 1 || (a == 0 && b == n - 1);
      bool hit = false;
      if (!adjacent) {
        hit = meet(f.at(a), f.at((a + 1) % n), f.at(b), f.at((b + 1) % n));
      } else if (b == a + 1) {
        hit = foldsback(f.at(a), f.at(b), f.at((b + 1) % n));
      } else {
        hit = foldsback(f.at(b), f.at(0), f.at(1));
      }
      // The first pair in file order, so the message does not depend on
      // the sort.
      if (hit && (!found || a < *e1 || (a == *e1 && b < *e2))) {
        *e1 = a, *e2 = b, found = true;
      }
    }
  }
  return found;
}

// The smallest corner that stands twice in a polygon, or false.
bool repeatedcorner(const int *v, int n, int *corner) {
  std::vector<int> sorted(v, v + n);
  std::sort(sorted.begin(), sorted.end());
  auto at = std::adjacent_find(sorted.begin(), sorted.end());
  if (at == sorted.end()) return false;
  *corner = *at;
  return true;
}

}  // namespace

bool checksurfacepolygons(const qembraio &io, const std::vector<int> &lines,
                          const char *filename) {
  for (int i = 0; i < io.numberoffacets && (std::size_t)i < lines.size(); i++) {
    const qembraio::polygon &poly = io.facetlist[i].polygonlist[0];
    int n = poly.numberofvertices;
    const int *v = poly.vertexlist;
    // A corner that stands twice makes an edge of no length, or a polygon
    // that runs twice through one point: the surface mesher drops it.
    int twice = 0;
    if (repeatedcorner(v, n, &twice)) {
      printf("Error:  Facet %d repeats vertex %d on line %d in file %s.\n", i + 1,
             twice, lines[(std::size_t)i], filename);
      return false;
    }
    // Three corners that differ cannot cross; fewer make no area.
    if (n < 4) continue;
    int dropped = droppedaxis(io, v, n);
    if (dropped < 0) continue;
    int e1 = 0, e2 = 0;
    if (!firstmeeting(project(io, v, n, dropped), n, &e1, &e2)) continue;
    printf("Error:  Facet %d on line %d in file %s crosses itself: its edges "
           "%d-%d and %d-%d meet.\n",
           i + 1, lines[(std::size_t)i], filename, v[e1], v[(e1 + 1) % n], v[e2],
           v[(e2 + 1) % n]);
    return false;
  }
  return true;
}

}  // namespace ioutil
}  // namespace QEMBRA_NS
