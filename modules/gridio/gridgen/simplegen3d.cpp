// The single-tetrahedron generators.
#include "gridgen/simplegen3d.h"

#include <climits>
#include <cmath>

#include "gridgen/gridgridgen.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"

namespace {

// Face f (boundary region f) is opposite corner f-1.
int const kFaceCorners[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};

Ptr<GridGenIO> refuse(const char* text) {
  ErrorMsg("gridio", true, "%s", text);
  return Ptr<GridGenIO>();
}

// Coordinate k of corner i is c[3 * i + k]. The result is a sixth of the triple product of the
// edges from the last corner to the other three, made positive so that the corner order does not
// matter.
double volume(double const c[12]) {
  double a[3], b[3], d[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = c[k] - c[9 + k];
    b[k] = c[3 + k] - c[9 + k];
    d[k] = c[6 + k] - c[9 + k];
  }
  return std::fabs((a[1] * b[2] - a[2] * b[1]) * d[0] + (a[2] * b[0] - a[0] * b[2]) * d[1] +
                   (a[0] * b[1] - a[1] * b[0]) * d[2]) /
         6.0;
}

// The bound V/D; a divisor beyond the integer range is refused before its
// conversion, with the entry's text.
bool volume_bound(double V, double D, const char* text, double& bound) {
  // Converting a double outside the int range is undefined, so this test must stay ahead of the
  // cast.
  if (D > (double)INT_MAX || D < (double)INT_MIN) return refuse(text), false;
  // The cast drops the fraction: D = 4.5 divides by 4. A divisor of 0 gives an infinite bound,
  // which is not below zero and is passed on.
  bound = V / (double)(int)D;
  if (bound < 0) return refuse(text), false;
  return true;
}

// The mean of the four corners lies inside any tetrahedron of positive volume, which the callers
// have checked before they come here.
void set_region(GridGenIO& gg, double const c[12], double bound) {
  gg.regionpoints = da2Create(1, 3);
  for (int k = 0; k < 3; ++k)
    (*gg.regionpoints)(1, k + 1) = (c[k] + c[3 + k] + c[6 + k] + c[9 + k]) * 0.25;
  gg.regionnumbers = ia1Create(1);
  (*gg.regionnumbers)(1) = 1;
  gg.regionvolumes = da1Create(1);
  (*gg.regionvolumes)(1) = bound;
}

// Point numbers in `rows` count from 1 and are stored unchanged. The first row sets the column
// count, so no later row may be shorter, and `regions` needs an entry for each row.
Ptr<GridGenIO> surface(std::vector<double> const& xyz, std::vector<std::vector<int>> const& rows,
                       std::vector<int> const& regions) {
  Ptr<GridGenIO> gg = ggCreate();
  int np = (int)xyz.size() / 3, nf = (int)rows.size();
  int nc = nf ? (int)rows[0].size() : 0;
  gg->points = da2Create(np, 3);
  for (int i = 1; i <= np; ++i)
    for (int k = 1; k <= 3; ++k) (*gg->points)(i, k) = xyz[3 * (i - 1) + k - 1];
  gg->facets = ia2Create(nf, nc);
  gg->facetregions = ia1Create(nf);
  for (int f = 1; f <= nf; ++f) {
    for (int k = 1; k <= nc; ++k) (*gg->facets)(f, k) = rows[f - 1][k - 1];
    (*gg->facetregions)(f) = regions[f - 1];
  }
  return gg;
}

Ptr<Grid> generate(Ptr<GridGenIO> const& gg, const char* switches) {
  if (!gg) return Ptr<Grid>();
  return gGenerate(gg, switches);
}

// The corners as twelve numbers, p0 first.
#define CORNERS {x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3}

}  // namespace

Ptr<GridGenIO> ggTetrahedronRecord(double const c[12], int n) {
  double V = volume(c), bound;
  if (!(V > 0)) return refuse("tet_vol<=0, calculated with param 1-12");
  if (!volume_bound(V, n, "desired_nnodes<0 (param 13)", bound)) return Ptr<GridGenIO>();
  std::vector<std::vector<int>> rows;
  for (auto const& f : kFaceCorners) rows.push_back({f[0] + 1, f[1] + 1, f[2] + 1});
  Ptr<GridGenIO> gg = surface(std::vector<double>(c, c + 12), rows, {1, 2, 3, 4});
  set_region(*gg, c, bound);
  return gg;
}

Ptr<GridGenIO> ggTetrahedron2Record(double const c[12], int n) {
  double V = volume(c), bound;
  if (!(V > 0)) return refuse("tet_vol<=0, calculated with param 1-12");
  // The edge points below are spaced by a division by n - 1, so n = 1 must not get that far.
  if (n < 2) return refuse("desired_nnodes<2 (param 13)");
  // The leading factors are multiplied as doubles, so a large n cannot overflow an int. n = 10
  // gives 225; n = 2048 is the largest count that volume_bound() accepts, which also keeps the int
  // point numbers below in range.
  double D = n * (n * 0.5) * (n - 1) * 0.5;
  if (!volume_bound(V, D, "desired_nnodes<0 (param 13)", bound)) return Ptr<GridGenIO>();
  // Edges E1..E6 as (from, to) corners; E(e) holds points (e-1)n+1 .. en.
  int const edges[6][2] = {{2, 3}, {3, 1}, {1, 2}, {0, 3}, {0, 2}, {0, 1}};
  std::vector<double> xyz;
  xyz.reserve(18 * (size_t)n);
  for (auto const& e : edges)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < 3; ++k) {
        double a = c[3 * e[0] + k], b = c[3 * e[1] + k];
        // Both ends of an edge are included, j = 0 and j = n - 1. Each corner is therefore stored
        // three times, once for each edge that meets there, and the record has 6n points.
        xyz.push_back(j * (b - a) / (n - 1) + a);
      }
  // Rows: three edge blocks each, +e forward, -e backward.
  int const blocks[4][3] = {{1, 2, 3}, {1, -4, 5}, {2, -6, 4}, {3, -5, 6}};
  std::vector<std::vector<int>> rows;
  for (auto const& b : blocks) {
    std::vector<int> row;
    for (int e : b) {
      // With n = 3, block 4 covers points 10 to 12: +4 would list 10, 11, 12 and -4 lists 12, 11,
      // 10. The signs make each block start at the corner where the previous one ended, so a row
      // runs once around its face.
      int first = (std::abs(e) - 1) * n;
      for (int j = 1; j <= n; ++j) row.push_back(e > 0 ? first + j : first + n + 1 - j);
    }
    rows.push_back(row);
  }
  Ptr<GridGenIO> gg = surface(xyz, rows, {1, 2, 3, 4});
  set_region(*gg, c, bound);
  return gg;
}

// Works depth first. Entry lev of level_face_nodes holds the triangles of that level as rows of
// three point numbers, and `face` is a row number counted from 1. An empty list is seeded with the
// triangle 1, 2, 3, so `points` must begin with the corners in that order.
void tet_face_divide(int lev, int face, int level_max,
                     std::vector<Ptr<TArray2<int>>>& level_face_nodes,
                     Ptr<TArray2<double>>& points) {
  if (level_face_nodes.empty()) {
    Ptr<TArray2<int>> top = ia2Create(1, 3);
    for (int k = 1; k <= 3; ++k) (*top)(1, k) = k;
    level_face_nodes.push_back(top);
  }
  // The seeding comes first, so a level_max of 0 or less still leaves the undivided triangle as
  // the last level.
  if (lev >= level_max) return;
  VX_ASSERT(lev < (int)level_face_nodes.size() && level_face_nodes[lev], "level_face_nodes[lev]");
  TArray2<int>& here = *level_face_nodes[lev];
  int a = here(face, 1), b = here(face, 2), c = here(face, 3);
  // Three midpoints after the current np points.
  int np = points->nrow();
  // Existing rows keep their numbers because the midpoints go at the end; triangles already stored
  // on any level stay valid.
  Ptr<TArray2<double>> grown = da2Create(np + 3, 3);
  for (int i = 1; i <= np; ++i)
    for (int k = 1; k <= 3; ++k) (*grown)(i, k) = (*points)(i, k);
  int const pairs[3][2] = {{a, b}, {a, c}, {b, c}};
  for (int m = 0; m < 3; ++m)
    for (int k = 1; k <= 3; ++k)
      (*grown)(np + 1 + m, k) = ((*points)(pairs[m][0], k) + (*points)(pairs[m][1], k)) * 0.5;
  points = grown;
  // The first triangle split on a level creates the table of the next one; its siblings append to
  // it.
  if ((int)level_face_nodes.size() <= lev + 1) level_face_nodes.push_back(ia2Create(0, 3));
  VX_ASSERT(bool(level_face_nodes[lev + 1]), "level_face_nodes[lev+1]");
  // This refers to the vector's slot, not to a separate pointer, so it must not be used once the
  // slot is replaced or the recursion grows the vector.
  Ptr<TArray2<int>> const& next = level_face_nodes[lev + 1];
  int nr = next->nrow();
  Ptr<TArray2<int>> rows = ia2Create(nr + 4, 3);
  for (int i = 1; i <= nr; ++i)
    for (int k = 1; k <= 3; ++k) (*rows)(i, k) = (*next)(i, k);
  // The middle triangle comes first, then those at a, b and c. Splitting 1, 2, 3 adds points 4, 5,
  // 6 and gives (4,5,6), (4,5,1), (4,2,6), (3,5,6).
  int const child[4][3] = {{np + 1, np + 2, np + 3}, {np + 1, np + 2, a}, {np + 1, b, np + 3},
                           {c, np + 2, np + 3}};
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 3; ++k) (*rows)(nr + 1 + t, k + 1) = child[t][k];
  level_face_nodes[lev + 1] = rows;
  // The four children are rows nr + 1 to nr + 4 of the next level. Deeper calls append only to
  // levels below that one, so these row numbers hold throughout the loop.
  if (lev + 1 < level_max)
    for (int t = 1; t <= 4; ++t) tet_face_divide(lev + 1, nr + t, level_max, level_face_nodes, points);
}

namespace {

// Appends the last level's triangles, each with its own three points.
void faces_and_points(std::vector<double>& xyz, std::vector<std::vector<int>>& rows,
                      std::vector<int>& regions, int region,
                      std::vector<Ptr<TArray2<int>>>& level_face_nodes,
                      TArray2<double> const& points) {
  VX_ASSERT(!level_face_nodes.empty(), "level_face_nodes.size()");
  VX_ASSERT(bool(level_face_nodes.back()), "level_face_nodes[level_face_nodes.size()-1]");
  TArray2<int> const& last = *level_face_nodes.back();
  for (int t = 1; t <= last.nrow(); ++t) {
    // Counts the points collected so far, so numbering continues across faces. A point shared by
    // several triangles is copied for each: two levels give 16 triangles and 48 points a face.
    int c = (int)xyz.size() / 3;
    for (int m = 1; m <= 3; ++m)
      for (int k = 1; k <= 3; ++k) xyz.push_back(points(last(t, m), k));
    rows.push_back({c + 1, c + 2, c + 3});
    regions.push_back(region);
  }
  // Left filled, the tables would be extended by the next face, and its last level would contain
  // this face's rows as well.
  level_face_nodes.clear();
}

}  // namespace

Ptr<GridGenIO> ggTetrahedron3Record(double const c[12], int L) {
  double V = volume(c), bound;
  if (!(V > 0)) return refuse("tet_vol<=0, calculated with param 1-12");
  // x is 2^L, the number of pieces along each edge. The cap at 64 keeps it finite and changes no
  // outcome: L = 11 is the last level the divisor test accepts. L = 3 gives x = 8 and D = 112.
  double x = L >= 0 ? std::ldexp(1.0, std::min(L, 64)) : 0;
  double D = x * (x * 0.5) * (x - 1) * 0.5;
  if (!volume_bound(V, D, "level_max too large (param 13)", bound)) return Ptr<GridGenIO>();
  std::vector<double> xyz;
  std::vector<std::vector<int>> rows;
  std::vector<int> regions;
  std::vector<Ptr<TArray2<int>>> levels;
  for (int f = 0; f < 4; ++f) {
    // Each face starts from a fresh table of its three corners, which matches the seed triangle 1,
    // 2, 3.
    Ptr<TArray2<double>> face = da2Create(3, 3);
    for (int m = 0; m < 3; ++m)
      for (int k = 0; k < 3; ++k) (*face)(m + 1, k + 1) = c[3 * kFaceCorners[f][m] + k];
    tet_face_divide(0, 1, L, levels, face);
    faces_and_points(xyz, rows, regions, f + 1, levels, *face);
  }
  Ptr<GridGenIO> gg = surface(xyz, rows, regions);
  set_region(*gg, c, bound);
  return gg;
}

Ptr<Grid> gGenerateTetrahedron(double x0, double y0, double z0, double x1, double y1, double z1,
                               double x2, double y2, double z2, double x3, double y3, double z3,
                               int n) {
  ErrorCallStack ecs("gGenerateTetrahedron(x,y,z, desired_nnodes=%i)", n);
  double const c[12] = CORNERS;
  return generate(ggTetrahedronRecord(c, n), "paqQ");
}

Ptr<Grid> gGenerateTetrahedron2(double x0, double y0, double z0, double x1, double y1, double z1,
                                double x2, double y2, double z2, double x3, double y3, double z3,
                                int n) {
  ErrorCallStack ecs("gGenerateTetrahedron2(x,y,z, desired_nnodes=%i)", n);
  double const c[12] = CORNERS;
  return generate(ggTetrahedron2Record(c, n), "paqQ");
}

Ptr<Grid> gGenerateTetrahedron3(double x0, double y0, double z0, double x1, double y1, double z1,
                                double x2, double y2, double z2, double x3, double y3, double z3,
                                int level_max) {
  ErrorCallStack ecs("gGenerateTetrahedron3(x,y,z, level_max=%i)", level_max);
  double const c[12] = CORNERS;
  return generate(ggTetrahedron3Record(c, level_max), "paqYQ");
}
