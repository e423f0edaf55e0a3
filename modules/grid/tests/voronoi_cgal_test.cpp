// The boxes of the Voronoi snippets against an independent construction:
// a Delaunay tetrahedralisation of seeded random points, whose interior
// nodes' Voronoi cells are the convex hulls of the circumcentres of their
// cells; their volumes must equal the boxes of both assemblies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "grid/adjacency.h"
#include "grid/grid.h"
#include "grid/elemtype.h"
#include "grid/tests/cgaldelaunay.h"
#include "grid/voronoisnippets.h"

namespace {

using cgaldelaunay::Fixture;
using cgaldelaunay::delaunay;

// det(p1 - p0, p2 - p0, x - p0) / 6 over the corners of snippet row r.
double signed_pyramid(VoronoiSnippets const& vs, double const* x, int r) {
  double p[3][3];
  for (int c = 0; c < 3; ++c)
    for (int j = 0; j < 3; ++j) p[c][j] = (*vs.VCoord)((*vs.VFaces)(r, c + 1), j + 1);
  double a[3], b[3], c[3];
  for (int j = 0; j < 3; ++j) a[j] = p[1][j] - p[0][j], b[j] = p[2][j] - p[0][j], c[j] = x[j] - p[0][j];
  return (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
}

double const* node(Ptr<Grid> const& g, int v, double* x) {
  for (int j = 0; j < 3; ++j) x[j] = (*g->coord)(v, j + 1);
  return x;
}

int const tet[7][2] = {{0, 0}, {3, 4}, {2, 4}, {2, 3}, {1, 4}, {1, 3}, {1, 2}};

// +1 when the snippets of local edge e = (a, b) face node a, -1 when they
// face b: read off a regular tetrahedron, whose pieces all lie inside it.
std::vector<double> facing() {
  Ptr<DArray2> x(new DArray2(4, 3));
  double const p[4][3] = {{0, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) (*x)(i + 1, j + 1) = p[i][j];
  Ptr<IArray2> cn(new IArray2(1, 4)), bn(new IArray2(4, 3));
  Ptr<IArray1> cr(new IArray1(1)), br(new IArray1(4));
  int const faces[4][3] = {{2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}};
  for (int i = 0; i < 4; ++i) {
    (*cn)(1, i + 1) = i + 1;
    (*br)(i + 1) = 1;
    for (int j = 0; j < 3; ++j) (*bn)(i + 1, j + 1) = faces[i][j];
  }
  (*cr)(1) = 1;
  Ptr<Grid> g = gCreate(x, cn, cr, bn, br);
  Ptr<VoronoiSnippets> vs = vsCreateCellwise(g);
  std::vector<double> s(7, 0);
  for (int e = 1; e <= 6; ++e) {
    double q[3];
    for (int r : {2 * e - 1, 2 * e}) {
      double const v = signed_pyramid(*vs, node(g, (*gCellNodes(g))(1, tet[e][0]), q), r);
      EXPECT_NE(v, 0);
      if (s[(size_t)e] == 0) s[(size_t)e] = v > 0 ? 1 : -1;
      EXPECT_EQ(s[(size_t)e], v > 0 ? 1 : -1) << "both snippets of edge " << e << " face the same way";
    }
  }
  return s;
}

// Cellwise: rows 2e-1, 2e of each cell belong to its local edge e = (a, b);
// signed pyramids, so that pieces outside the cell count negative.
std::vector<double> cellwise_boxes(VoronoiSnippets const& vs, Ptr<Grid> const& g) {
  std::vector<double> const sg = facing();
  IArray2 const& cn = *gCellNodes(g);
  std::vector<double> box((size_t)g->coord->nrow() + 1, 0);
  for (int r = 1; r <= vs.NCellFaces; ++r) {
    int const k = (r - 1) / 12 + 1, e = (r - 1) % 12 / 2 + 1;
    int const a = cn(k, tet[e][0]), b = cn(k, tet[e][1]);
    double x[3];
    box[(size_t)a] += sg[(size_t)e] * signed_pyramid(vs, node(g, a, x), r);
    box[(size_t)b] -= sg[(size_t)e] * signed_pyramid(vs, node(g, b, x), r);
  }
  return box;
}

// Edgewise: the fan of an interior edge is its whole convex Voronoi face.
std::vector<double> edgewise_boxes(VoronoiSnippets const& vs, Ptr<Grid> const& g) {
  IArray2 const& en = *gEdgeNodes(g);
  IArray2 const& be = *g->adj[gBFace][gEdge];
  std::vector<int> bedge((size_t)en.nrow() + 1, 0);
  for (int f = 1; f <= be.nrow(); ++f)
    for (int c = 1; c <= 3; ++c) bedge[(size_t)be(f, c)] = 1;
  Ptr<Adjacency> ec = adTranspose(adCreateFA2(gCellEdges(g), en.nrow()));
  std::vector<double> box((size_t)g->coord->nrow() + 1, 0);
  int r = 1;
  for (int e = 1; e <= en.nrow(); ++e) {
    int const n = adRow(*ec, e).len + bedge[(size_t)e];
    for (int q = 0; q < n; ++q, ++r)
      for (int v : {en(e, 1), en(e, 2)}) {
        double x[3];
        box[(size_t)v] += std::fabs(signed_pyramid(vs, node(g, v, x), r));
      }
  }
  return box;
}

TEST(VoronoiCgal, InteriorBoxesAreTheVoronoiCells) {
  etRegisterElemTypeBuildIn();
  Fixture f = delaunay(500);
  std::vector<double> cw = cellwise_boxes(*vsCreateCellwise(f.g), f.g);
  std::vector<double> ew = edgewise_boxes(*vsCreateEdgewise(f.g), f.g);
  int interior = 0;
  for (size_t v = 1; v < cw.size(); ++v) {
    if (f.cell_volume[v] == 0) continue;
    ++interior;
    EXPECT_NEAR(cw[v], f.cell_volume[v], 1e-9 * f.cell_volume[v]) << "node " << v;
    EXPECT_NEAR(ew[v], f.cell_volume[v], 1e-9 * f.cell_volume[v]) << "node " << v;
  }
  EXPECT_GT(interior, 250);
}

}  // namespace
