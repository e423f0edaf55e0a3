// Sample PLCs for whole runs and their files (see plcsamples.h).
#include "qembrasamples/plcsamples.h"

#include <cmath>
#include <map>

namespace qembra_samples {

namespace {

// Builds small PLCs as plain values: some samples are put together from scratch, others copy a
// simpler one and append points, facets or markers to it. Beside the geometry goes the volume a
// mesh of it must fill, either a closed form or a sum of signed tetrahedra over the surface.
// Facets name points by number from 1, while signedvolume() and the triangle lists index the point
// vector from 0, so a shift by one recurs wherever the two meet. Appended points take the next
// free numbers, so the order in which points are pushed fixes what the facets refer to.
typedef std::array<double, 3> xyz;

// The six sides of the box spanned by corners `first` .. `first` + 7 in
// the order of unitcube() (bottom, top, y = min, y = max, x = min, x = max).
std::vector<plcfacet> boxsides(int first) {
  const int f = first;
  // Bottom and top both run counterclockwise seen from above, so one normal points into the box
  // and the other out of it: signed volumes summed over these sides would not give the box's
  // volume.
  return {{{{f, f + 1, f + 2, f + 3}}, {}},         {{{f + 4, f + 5, f + 6, f + 7}}, {}},
          {{{f, f + 1, f + 5, f + 4}}, {}},         {{{f + 3, f + 2, f + 6, f + 7}}, {}},
          {{{f, f + 3, f + 7, f + 4}}, {}},         {{{f + 1, f + 2, f + 6, f + 5}}, {}}};
}

// The corners of the box [lo, hi]^3 in the order boxsides() expects.
std::vector<xyz> boxcorners(double lo, double hi) {
  return {{lo, lo, lo}, {hi, lo, lo}, {hi, hi, lo}, {lo, hi, lo},
          {lo, lo, hi}, {hi, lo, hi}, {hi, hi, hi}, {lo, hi, hi}};
}

// A sixth of the determinant of three corners: the tetrahedron they span with the origin. Swapping
// two corners flips the sign, so over a closed surface the sum is the enclosed volume only if all
// triangles wind alike.
double signedvolume(const std::vector<xyz>& p, int a, int b, int c) {
  const xyz &u = p[a], &v = p[b], &w = p[c];
  return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
          u[2] * (v[0] * w[1] - v[1] * w[0])) /
         6.0;
}

}  // namespace

plcsample cubesample() {
  plcsample s;
  s.name = "cube";
  s.plc.points = boxcorners(0, 1);
  s.plc.facets = boxsides(1);
  // One marker per facet in the order of boxsides(), so bottom is 1 and top is 2; periodiccube()
  // relies on these two.
  s.plc.markers = {1, 2, 3, 4, 5, 6};
  s.volume = 1.0;
  return s;
}

plcsample holedbox() {
  plcsample s;
  s.name = "holedbox";
  s.plc.points = boxcorners(0, 3);
  for (const xyz& p : boxcorners(1, 2)) s.plc.points.push_back(p);
  s.plc.facets = boxsides(1);
  // The inner corners were appended after the eight outer ones and so carry the numbers 9 to 16.
  for (const plcfacet& f : boxsides(9)) s.plc.facets.push_back(f);
  s.holes = {{1.5, 1.5, 1.5}};
  // 3 * 3 * 3 less the unit cube: 27 - 1.
  s.volume = 26.0;
  return s;
}

plcsample holedboxsegment() {
  plcsample s = holedbox();
  s.name = "holedboxsegment";
  // Taken before the two points are added: 16 points numbered from 1 make the new ones 17 and 18.
  const int a = (int)s.plc.points.size() + s.plc.firstnumber;
  s.plc.points.push_back({1.25, 1.5, 1.5});
  s.plc.points.push_back({1.75, 1.5, 1.5});
  plcfacet f;
  f.polygons.push_back({a, a + 1});
  s.plc.facets.push_back(f);
  return s;
}

plcsample tworegions() {
  plcsample s;
  s.name = "tworegions";
  s.plc.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 0},
                  {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {2, 1, 1}, {1, 1, 1}, {0, 1, 1}};
  // Bottom, top, front and back each hold both halves, so that the cut's
  // edges are segments of them.
  s.plc.facets = {{{{1, 2, 5, 6}, {2, 3, 4, 5}}, {}},      {{{7, 8, 11, 12}, {8, 9, 10, 11}}, {}},
                  {{{1, 2, 8, 7}, {2, 3, 9, 8}}, {}},      {{{6, 5, 11, 12}, {5, 4, 10, 11}}, {}},
                  {{{1, 6, 12, 7}}, {}},                   {{{3, 4, 10, 9}}, {}},
                  {{{2, 5, 11, 8}}, {}}};
  s.regions = {{0.5, 0.5, 0.5, 1.0, -1.0}, {1.5, 0.5, 0.5, 2.0, -1.0}};
  s.volume = 2.0;
  return s;
}

plcsample wedge() {
  plcsample s;
  s.name = "wedge";
  const double c = std::cos(M_PI / 6.0), n = std::sin(M_PI / 6.0);
  s.plc.points = {{0, 0, 0}, {1, 0, 0}, {c, n, 0}, {0, 0, 1}, {1, 0, 1}, {c, n, 1}};
  s.plc.facets = {{{{1, 2, 3}}, {}},
                  {{{4, 5, 6}}, {}},
                  {{{1, 2, 5, 4}}, {}},
                  {{{2, 3, 6, 5}}, {}},
                  {{{3, 1, 4, 6}}, {}}};
  // Two sides of length 1 at 30 degrees span an area of 0.5 * sin 30 = 0.25, times height 1.
  s.volume = 0.5 * n;
  return s;
}

plcsample regulartet() {
  plcsample s;
  s.name = "regulartet";
  s.plc.points = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  s.plc.facets = {{{{1, 2, 3}}, {}}, {{{1, 2, 4}}, {}}, {{{1, 3, 4}}, {}}, {{{2, 3, 4}}, {}}};
  // The corners are alternate ones of a cube of side 2; the four tetrahedra cut off hold 8/6 each,
  // which leaves 8 - 16/3.
  s.volume = 8.0 / 3.0;
  return s;
}

plcsample sliver(double h) {
  plcsample s;
  s.name = "sliver";
  s.plc.points = {{0, 0, 0}, {1, 1, 0}, {1, 0, h}, {0, 1, h}};
  s.plc.facets = {{{{1, 2, 3}}, {}}, {{{1, 2, 4}}, {}}, {{{1, 3, 4}}, {}}, {{{2, 3, 4}}, {}}};
  // The determinant of the three edges from the origin is 2h in size, a sixth of which is h/3; h
  // must be positive for this to be a volume.
  s.volume = h / 3.0;
  return s;
}

plcsample latticecube() {
  plcsample s;
  s.name = "latticecube";
  // Must match the push order below, x running fastest. The centre (1, 1, 1) gets 1 + 1 + 3 + 9 =
  // 14, which no facet names.
  auto id = [](int x, int y, int z) { return 1 + x + 3 * y + 9 * z; };
  for (int z = 0; z < 3; z++) {
    for (int y = 0; y < 3; y++) {
      for (int x = 0; x < 3; x++) s.plc.points.push_back({(double)x, (double)y, (double)z});
    }
  }
  // Each side: the four unit squares at a fixed coordinate 0 or 2 of axis a.
  for (int axis = 0; axis < 3; axis++) {
    for (int at : {0, 2}) {
      plcfacet f;
      for (int u = 0; u < 2; u++) {
        for (int v = 0; v < 2; v++) {
          std::vector<int> square;
          const int corner[4][2] = {{u, v}, {u + 1, v}, {u + 1, v + 1}, {u, v + 1}};
          for (const auto& q : corner) {
            int c3[3];
            c3[axis] = at;
            // The other two axes follow cyclically. With axis 1, at 2 and q = (1, 0) the corner is
            // (0, 2, 1), number 16.
            c3[(axis + 1) % 3] = q[0];
            c3[(axis + 2) % 3] = q[1];
            square.push_back(id(c3[0], c3[1], c3[2]));
          }
          f.polygons.push_back(square);
        }
      }
      s.plc.facets.push_back(f);
    }
  }
  s.volume = 8.0;
  return s;
}

plcsample bumpysphere(int levels) {
  plcsample s;
  s.name = "bumpysphere";
  const double t = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<xyz> p = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                        {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<int, 3>> tri = {
      {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  auto unit = [](xyz v) {
    double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return xyz{v[0] / l, v[1] / l, v[2] / l};
  };
  for (xyz& v : p) v = unit(v);
  for (int level = 0; level < levels; level++) {
    // Holds the midpoints of one level, so that two triangles at an edge share one new vertex;
    // without it each would add its own and the surface would no longer be closed by number.
    std::map<std::pair<int, int>, int> mid;
    auto middle = [&](int a, int b) {
      // Neighbouring triangles run along their common edge in opposite directions, hence the
      // ordered pair.
      auto key = std::make_pair(std::min(a, b), std::max(a, b));
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      p.push_back(unit({(p[a][0] + p[b][0]) / 2, (p[a][1] + p[b][1]) / 2, (p[a][2] + p[b][2]) / 2}));
      return mid[key] = (int)p.size() - 1;
    };
    std::vector<std::array<int, 3>> next;
    for (const auto& f : tri) {
      int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
      // The four children keep the parent's winding, which the signed volume sum below needs. One
      // level turns 12 points and 20 triangles into 42 and 80.
      next.push_back({f[0], ab, ca});
      next.push_back({f[1], bc, ab});
      next.push_back({f[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    tri.swap(next);
  }
  // Only after the last refinement, since unit() would put new midpoints back on the sphere. The
  // factor is computed from the unit vector before v is overwritten and stays within 0.8 to 1.2.
  for (xyz& v : p) {
    const double r = 1.0 + 0.2 * std::sin(4 * v[0]) * std::sin(4 * v[1]) * std::sin(4 * v[2]);
    v = {r * v[0], r * v[1], r * v[2]};
  }
  s.plc.points = p;
  double volume = 0.0;
  for (const auto& f : tri) {
    s.plc.facets.push_back({{{f[0] + 1, f[1] + 1, f[2] + 1}}, {}});
    volume += signedvolume(p, f[0], f[1], f[2]);
  }
  // The sign depends only on whether the triangles wind outward or inward, so it is dropped.
  s.volume = std::fabs(volume);
  return s;
}

plcsample lprism() {
  plcsample s;
  s.name = "lprism";
  const std::vector<std::array<double, 2>> base = {{0, 0},   {6, 0}, {6, 0.5},
                                                   {3, 0.5}, {3, 6}, {0, 6}};
  const int n = (int)base.size();
  for (double z : {0.0, 1.0}) {
    for (const auto& b : base) s.plc.points.push_back({b[0], b[1], z});
  }
  plcfacet bottom, top;
  // An empty polygon first, so that the loop can append to polygons[0].
  bottom.polygons.push_back({});
  top.polygons.push_back({});
  for (int i = 0; i < n; i++) {
    bottom.polygons[0].push_back(i + 1);
    top.polygons[0].push_back(n + i + 1);
    // Wraps the last side back to the first corner: i = 5 gives the polygon 6, 1, 7, 12.
    const int j = (i + 1) % n;
    s.plc.facets.push_back({{{i + 1, j + 1, n + j + 1, n + i + 1}}, {}});
  }
  s.plc.facets.push_back(bottom);
  s.plc.facets.push_back(top);
  // The foot of the L, 6 by 0.5, and the upright, 3 by 5.5 above it: 3 + 16.5 = 19.5 at height 1.
  s.volume = 6 * 0.5 + 3 * 5.5;
  return s;
}

plcsample twistedprism() {
  plcsample s;
  s.name = "twistedprism";
  for (int level = 0; level < 2; level++) {
    for (int i = 0; i < 3; i++) {
      const double a = 2.0 * M_PI * i / 3.0 + (level == 1 ? M_PI / 6.0 : 0.0);
      s.plc.points.push_back({std::cos(a), std::sin(a), (double)level});
    }
  }
  s.plc.facets = {{{{1, 2, 3}}, {}}, {{{4, 5, 6}}, {}}};
  // Each side quadrilateral folded along its diagonal into two triangles.
  for (int i = 0; i < 3; i++) {
    const int j = (i + 1) % 3;
    s.plc.facets.push_back({{{i + 1, j + 1, j + 4}}, {}});
    s.plc.facets.push_back({{{i + 1, j + 4, i + 4}}, {}});
  }
  double v = 0.0;
  // A separate list from 0, not the facets above: the bottom is reversed here to 0, 2, 1, so that
  // all triangles face outward and their signed volumes add up.
  std::vector<std::array<int, 3>> tri = {{0, 2, 1}, {3, 4, 5}};
  for (int i = 0; i < 3; i++) {
    const int j = (i + 1) % 3;
    tri.push_back({i, j, j + 3});
    tri.push_back({i, j + 3, i + 3});
  }
  for (const auto& t : tri) v += signedvolume(s.plc.points, t[0], t[1], t[2]);
  s.volume = std::fabs(v);
  return s;
}

plcsample crossedfacet() {
  plcsample s = cubesample();
  s.name = "crossedfacet";
  // Numbers 9 to 12 are the square's corners; 13 and 14 stay out of every facet, and the line
  // between them meets the square at its centre (0.5, 0.5, 0.5).
  s.plc.points.insert(s.plc.points.end(), {{0.25, 0.25, 0.5},
                                           {0.75, 0.25, 0.5},
                                           {0.75, 0.75, 0.5},
                                           {0.25, 0.75, 0.5},
                                           {0.5, 0.45, 0.45},
                                           {0.5, 0.55, 0.55}});
  s.plc.facets.push_back({{{9, 10, 11, 12}}, {}});
  // Keeps the list at one marker per facet.
  s.plc.markers.push_back(7);
  return s;
}

plcsample pointonsegment() {
  plcsample s = cubesample();
  s.name = "pointonsegment";
  s.plc.points.push_back({0.5, 0, 0});
  return s;
}

plcsample pointsbesidesegments() {
  plcsample s = cubesample();
  s.name = "pointsbesidesegments";
  // Replaces the unit corners by the larger box's in the same order, so the facets from
  // cubesample() still fit. It has to come before the insert, which then starts at number 9.
  s.plc.points = boxcorners(0, 10);
  s.volume = 1000.0;
  s.plc.points.insert(s.plc.points.end(), {{1, 5, 5},
                                           {9, 5, 5},
                                           {1, 5, 5.0001},
                                           {9, 5, 5.0001},
                                           {2, 5.00005, 5.0000333333333336},
                                           {5, 5.00005, 5.000133333333333}});
  // Points 9-10 and 11-12 become two-point facets; 13 and 14 remain free.
  for (int a : {9, 11}) {
    plcfacet f;
    f.polygons.push_back({a, a + 1});
    s.plc.facets.push_back(f);
    s.plc.markers.push_back(0);
  }
  return s;
}

plcsample periodiccube() {
  plcsample s = cubesample();
  s.name = "periodiccube";
  // Fits because the cube's top lies exactly one unit above its bottom with the same x and y.
  s.zperiodic = {{1, 2}};
  return s;
}

plcsample hexregions() {
  plcsample s;
  s.name = "hexregions";
  for (int z = 0; z < 3; z++) {
    for (int k = 0; k < 6; k++) {
      s.plc.points.push_back({std::cos(M_PI / 3 * k), std::sin(M_PI / 3 * k), (double)z});
    }
  }
  // The hexagons at z = 0, 1, 2, then the sides below and above the cut.
  for (int z = 0; z < 3; z++) {
    std::vector<int> hexagon;
    for (int k = 0; k < 6; k++) hexagon.push_back(1 + 6 * z + k);
    s.plc.facets.push_back({{hexagon}, {}});
  }
  for (int z = 0; z < 2; z++) {
    for (int k = 0; k < 6; k++) {
      // The modulo closes the ring: z = 1, k = 5 gives a = 12, b = 7 and the side 12, 7, 13, 18.
      const int a = 1 + 6 * z + k, b = 1 + 6 * z + (k + 1) % 6;
      s.plc.facets.push_back({{{a, b, b + 6, a + 6}}, {}});
    }
  }
  s.regions = {{0, 0, 0.5, 1.0, -1.0}, {0, 0, 1.5, 2.0, -1.0}};
  // The hexagon's area 3 * sqrt(3) / 2 times the height 2, both regions together.
  s.volume = 3.0 * std::sqrt(3.0);
  return s;
}

}  // namespace qembra_samples
