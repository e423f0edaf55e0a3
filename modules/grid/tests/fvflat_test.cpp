// The careful Voronoi routines on flat but non-degenerate cells (heights
// 1e-7 to 1e-12 of the cell's size), against exact rational values computed
// from the same doubles by circumcentre geometry: every coefficient, share
// and measure within a few units of rounding, whatever the cell's place and
// turn in space.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "grid/kgvoronoi.h"

namespace {

typedef std::vector<mpq_class> Q;

Q sub(Q const& a, Q const& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Q add(Q const& a, Q const& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Q mul(Q const& a, mpq_class const& s) { return {a[0] * s, a[1] * s, a[2] * s}; }
mpq_class dot(Q const& a, Q const& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Q cross(Q const& a, Q const& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Circumcentre of a triangle in space and of a tetrahedron.
Q face_centre(Q const& A, Q const& B, Q const& C) {
  Q const u = sub(B, A), v = sub(C, A), w = cross(u, v);
  return add(A, mul(cross(sub(mul(v, dot(u, u)), mul(u, dot(v, v))), w), mpq_class(1, 2) / dot(w, w)));
}
Q tet_centre(std::vector<Q> const& P) {
  Q const a = sub(P[1], P[0]), b = sub(P[2], P[0]), c = sub(P[3], P[0]);
  Q const s = add(add(mul(cross(b, c), dot(a, a)), mul(cross(c, a), dot(b, b))), mul(cross(a, b), dot(c, c)));
  return add(P[0], mul(s, mpq_class(1, 2) / dot(a, cross(b, c))));
}

struct Exact {
  std::vector<mpq_class> coef, share;
  mpq_class measure;
};

// Triangle (z = 0): the circumcentre's signed distance h_i from edge i
// (towards the opposite node) gives coefficient h_i / l_i and a quarter of
// l_i h_i to both ends of the edge.
Exact triangle_exact(std::vector<double> const& x) {
  std::vector<Q> P;
  for (int k = 0; k < 3; ++k) P.push_back({mpq_class(x[2 * k]), mpq_class(x[2 * k + 1]), 0});
  Q const C = face_centre(P[0], P[1], P[2]);
  Exact r{{0, 0, 0}, {0, 0, 0}, cross(sub(P[1], P[0]), sub(P[2], P[0]))[2] / 2};
  for (int i = 0; i < 3; ++i) {
    Q const &A = P[(i + 1) % 3], &B = P[(i + 2) % 3];
    Q const e = sub(B, A), M = mul(add(A, B), mpq_class(1, 2));
    Q nrm = {-e[1], e[0], 0};  // |nrm| = l_i
    if (dot(nrm, sub(P[i], M)) < 0) nrm = mul(nrm, -1);
    mpq_class const lh = dot(sub(C, M), nrm);  // l_i h_i
    r.coef[(size_t)i] = lh / dot(e, e);
    r.share[(size_t)(i + 1) % 3] += lh / 4;
    r.share[(size_t)(i + 2) % 3] += lh / 4;
  }
  return r;
}

// Tetrahedron, edges as given: the interface of edge (i, j) is made of the
// right triangles (midpoint, face centre, tetrahedron centre) of its two
// faces; its area times l / 6 is the part each end node gets.
Exact tet_exact(std::vector<double> const& x, int const edges[6][2]) {
  std::vector<Q> P;
  for (int k = 0; k < 4; ++k) P.push_back({mpq_class(x[3 * k]), mpq_class(x[3 * k + 1]), mpq_class(x[3 * k + 2])});
  Q const C = tet_centre(P);
  Exact r{{}, {0, 0, 0, 0}, dot(sub(P[1], P[0]), cross(sub(P[2], P[0]), sub(P[3], P[0]))) / 6};
  if (r.measure < 0) r.measure = -r.measure;
  for (int q = 0; q < 6; ++q) {
    int const i = edges[q][0], j = edges[q][1];
    Q const e = sub(P[j], P[i]), M = mul(add(P[i], P[j]), mpq_class(1, 2));
    mpq_class twice_area_l;  // twice the interface area times l
    for (int k = 0; k < 4; ++k) {
      if (k == i || k == j) continue;
      int const m = 6 - i - j - k;
      Q n = cross(e, sub(P[k], P[i]));
      if (dot(n, sub(P[m], P[i])) < 0) n = mul(n, -1);
      Q w = cross(n, e);
      if (dot(w, sub(P[k], P[i])) < 0) w = mul(w, -1);
      Q const F = face_centre(P[i], P[j], P[k]);
      twice_area_l += dot(sub(F, M), w) * dot(sub(C, F), n) / dot(n, n);
    }
    mpq_class const part = twice_area_l / 12;
    r.coef.push_back(6 * part / dot(e, e));
    r.share[(size_t)i] += part;
    r.share[(size_t)j] += part;
  }
  return r;
}

// The corners of a shape, moved by (0.3, 0.7, 0.1) and turned about an
// oblique axis, rounded to doubles: the cell is still flat, but no
// difference of its coordinates is exact any more.
std::vector<double> placed(std::vector<double> const& x, int dim) {
  double const c = 0.6, s = 0.8;  // a turn by atan(4/3) about z, then about x
  std::vector<double> y;
  for (size_t k = 0; k < x.size(); k += (size_t)dim) {
    double const px = x[k], py = x[k + 1], pz = dim == 3 ? x[k + 2] : 0;
    double const qx = c * px - s * py, qy = s * px + c * py;
    y.push_back(0.3 + qx);
    if (dim == 2) {
      y.push_back(0.7 + qy);
    } else {
      y.push_back(0.7 + c * qy - s * pz);
      y.push_back(0.1 + s * qy + c * pz);
    }
  }
  return y;
}

struct FlatCase {
  std::string name;
  int dim;
  std::vector<double> x;
};
void PrintTo(FlatCase const& c, std::ostream* os) { *os << c.name; }

std::vector<FlatCase> flat_cases() {
  std::vector<FlatCase> v;
  char const* const hn[] = {"1e7", "1e8", "1e9", "1e10", "1e11", "1e12"};
  for (int p = 0; p < 6; ++p) {
    double const h = std::pow(10.0, -7 - p);
    std::string const t = std::string("_") + hn[p];
    // the apex near the middle of the base (two sharp corners, one near
    // 180 degrees) and beyond its end (all three corners sharp or straight)
    v.push_back({"triangle_apex_mid" + t, 2, {0, 0, 1, 0, 0.5, h}});
    v.push_back({"triangle_apex_beyond" + t, 2, {0, 0, 1, 0, 2, h}});
    v.push_back({"triangle_placed" + t, 2, placed({0, 0, 1, 0, 0.5, h}, 2)});
    // the fourth node just above a base edge's midpoint, above an inner
    // point of the base, and a square folded along its diagonal
    v.push_back({"tet_wedge" + t, 3, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5, 0.5, h}});
    v.push_back({"tet_cap" + t, 3, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0.3, 0.3, h}});
    v.push_back({"tet_sliver" + t, 3, {0, 0, 0, 1, 0, h, 1, 1, 0, 0, 1, h}});
    v.push_back({"tet_sliver_placed" + t, 3, placed({0, 0, 0, 1, 0, h, 1, 1, 0, 0, 1, h}, 3)});
    v.push_back({"tet_wedge_placed" + t, 3, placed({0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5, 0.5, h}, 3)});
  }
  return v;
}

// Within a few units of rounding of the exact value.
void expect_close(double got, mpq_class const& want, std::string const& what) {
  double const w = want.get_d();
  ASSERT_TRUE(std::isfinite(got)) << what;
  EXPECT_LE(std::fabs(got - w), 4 * 0x1p-52 * std::fabs(w)) << what << ": " << got << " against " << w;
}

class FvFlatCells : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FvFlatCells, CarefulRoutinesMatchExactValues) {
  FlatCase const& c = GetParam();
  if (c.dim == 2) {
    // The geometry routine straight, on the coordinates as they are (the
    // wrapper would first subtract the first node, rounding).
    double X[3] = {c.x[0], c.x[2], c.x[4]}, Y[3] = {c.x[1], c.x[3], c.x[5]}, E[3], N[3], A;
    int info = 0;
    kg_triangle_voronoi_(X, Y, E, N, &A, &info);
    Exact const r = triangle_exact(c.x);
    expect_close(A, r.measure, "area");
    for (int i = 0; i < 3; ++i) {
      expect_close(E[i], r.coef[(size_t)i], "coefficient " + std::to_string(i));
      expect_close(N[i], r.share[(size_t)i], "share " + std::to_string(i));
    }
    // With the first node at the origin the wrapper's differences are
    // exact, and so are its results.
    if (c.x[0] == 0 && c.x[1] == 0) {
      std::vector<double> x = c.x;
      int nodes[3] = {1, 2, 3};
      double area, share[3], coef[3];
      kg_fvm2triangle_(x.data(), nodes, &area, share, coef);
      expect_close(area, r.measure, "wrapper: area");
      for (int i = 0; i < 3; ++i) {
        expect_close(coef[i], r.coef[(size_t)i], "wrapper: coefficient " + std::to_string(i));
        expect_close(share[i], r.share[(size_t)i], "wrapper: share " + std::to_string(i));
      }
    }
    return;
  }
  // The wrapper, in both orders of the nodes: positive values either way,
  // in the cell-type edge order.
  static int const order[6][2] = {{2, 3}, {1, 3}, {1, 2}, {0, 3}, {0, 2}, {0, 1}};
  Exact const r = tet_exact(c.x, order);
  static int const natural[4] = {1, 2, 3, 4}, exchanged[4] = {2, 1, 3, 4};
  for (int const* nodes : {natural, exchanged}) {
    std::vector<double> x = c.x;
    int nd[4] = {nodes[0], nodes[1], nodes[2], nodes[3]};
    double vol, share[4], coef[6];
    kg_fvm3tetrahedron_(x.data(), nd, &vol, share, coef);
    std::string const o = nodes[0] == 1 ? "natural order: " : "nodes 1 and 2 exchanged: ";
    expect_close(vol, r.measure, o + "volume");
    // local node k is grid node nd[k]; with nodes 1 and 2 exchanged, local
    // edges (2,4) and (1,4) trade places, and so do (2,3) and (1,3)
    static int const swapped_edge[6] = {0, 3, 4, 1, 2, 5};
    for (int q = 0; q < 6; ++q)
      expect_close(coef[q], r.coef[(size_t)(nodes[0] == 1 ? q : swapped_edge[q])], o + "coefficient " + std::to_string(q));
    for (int k = 0; k < 4; ++k)
      expect_close(share[k], r.share[(size_t)nd[k] - 1], o + "share " + std::to_string(k));
  }
}

INSTANTIATE_TEST_SUITE_P(FvFlatCells, FvFlatCells, ::testing::ValuesIn(flat_cases()),
                         [](auto const& i) { return i.param.name; });

}  // namespace
