// Point location and interpolation on the box grid: seeded points inside and
// outside against a brute-force search with Cramer's rule, the same cells
// with stored Jacobians, exact linear and quadratic reproduction, regions,
// and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "grid/arrayclass.h"
#include "grid/tests/gspacetest.h"
#include "stdcxx/tests/report_catcher.h"

namespace {

// Scalar triple product a . (b x c), expanded along a. The sign follows the order of the
// arguments, so swapping two of them negates the result; the unit vectors e_1, e_2, e_3 give 1.
double det3(double const* a, double const* b, double const* c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Barycentric coordinates by Cramer's rule: lambda_v is the signed volume
// with vertex v replaced by p, over the cell's signed volume.
void cramer(SpaceBoxGrid const& b, int c, double const* p, double* l) {
  double v[4][3];
  // Cell and node numbers count from 1 while the vectors of the box count from 0, hence the two
  // subtractions.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) v[i][k] = b.x[(size_t)b.cells[(size_t)c - 1][(size_t)i] - 1][(size_t)k];
  // Gives six times the signed volume of a, bb, cc, d. The missing 1/6 cancels because every
  // result is used in a ratio.
  auto vol = [&](double const* a, double const* bb, double const* cc, double const* d) {
    double e1[3], e2[3], e3[3];
    for (int k = 0; k < 3; ++k) e1[k] = bb[k] - a[k], e2[k] = cc[k] - a[k], e3[k] = d[k] - a[k];
    return det3(e1, e2, e3);
  };
  // V is negative for half of the six tetrahedra of a cube: the path x, y, z gives +1 on a unit
  // cube, the path x, z, y gives -1. Dividing by the signed V keeps the coordinates positive
  // inside either kind.
  double const V = vol(v[0], v[1], v[2], v[3]);
  l[0] = vol(p, v[1], v[2], v[3]) / V;
  l[1] = vol(v[0], p, v[2], v[3]) / V;
  l[2] = vol(v[0], v[1], p, v[3]) / V;
  l[3] = vol(v[0], v[1], v[2], p) / V;
}

// Holds a box of 4 x 3 x 3 unit cubes (216 cells, regions meeting at x = 2) and 2000 points. Both
// searches read pts and eps from here, so a test that wants other points or another tolerance must
// set them before it calls locate or brute.
struct LocateBox : ::testing::Test {
  SpaceBoxGrid b = box(4, 3, 3);
  Ptr<DArray2> pts;
  double eps = 1e-12;
  void SetUp() override {
    etRegisterElemTypeBuildIn();
    std::mt19937 rng(2024);
    // Each range reaches 0.3 beyond the box on both sides, so that some points have no cell. The
    // standard leaves the sequence of this distribution to the library, so tests should not count
    // on particular points or exact counts.
    std::uniform_real_distribution<double> ux(-0.3, 4.3), uy(-0.3, 3.3), uz(-0.3, 3.3);
    pts = Ptr<DArray2>(new DArray2(2000, 3));
    for (int p = 1; p <= 2000; ++p) (*pts)(p, 1) = ux(rng), (*pts)(p, 2) = uy(rng), (*pts)(p, 3) = uz(rng);
  }
  // The first cell in zone order (= cell order here) holding the point.
  int brute(int p, int region) {
    // Region 0 searches all zones. The cells of zone z run from zone_cells(z) up to, but not
    // including, zone_cells(z + 1).
    double x[3] = {(*pts)(p, 1), (*pts)(p, 2), (*pts)(p, 3)}, l[4];
    for (int z = 1; z <= gNZones(b.g, gCell); ++z) {
      if (region && (*b.g->zone_regions)(z) != region) continue;
      for (int c = (*b.g->zone_cells)(z); c < (*b.g->zone_cells)(z + 1); ++c) {
        cramer(b, c, x, l);
        // A point on a shared face passes this check for several cells, and the first one wins.
        // Comparisons with NaN are false, so a point with a NaN coordinate passes for no cell and
        // ends with 0.
        if (l[0] >= -eps && l[1] >= -eps && l[2] >= -eps && l[3] >= -eps) return c;
      }
    }
    return 0;
  }
  // Sizes the result by the current pts, so tests may replace the points by a list of another
  // length.
  Ptr<IArray1> locate(Ptr<gSpace> const& s, int region = 0) {
    Ptr<IArray1> cells = ia1Create(pts->nrow());
    gsFindPointsInCells(cells, s, b.g->coord, pts, region, eps);
    return cells;
  }
};

// Cell numbers must agree exactly, not just name some cell that holds the point, so ties on shared
// faces are checked as well. The result without stored Jacobians is the reference for the three
// later searches.
TEST_F(LocateBox, SeededPointsAgainstBruteForceWithAndWithoutStoredJacobians) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  Ptr<IArray1> plain = locate(s);
  int outside = 0;
  for (int p = 1; p <= 2000; ++p) {
    EXPECT_EQ((*plain)(p), brute(p, 0)) << "point " << p;
    outside += (*plain)(p) == 0;
  }
  // The box fills 36 of the 59.6 volume units the points are drawn from, so about 790 of 2000
  // should fall outside. The wide bounds only make sure that both outcomes occur often.
  EXPECT_GT(outside, 100);
  EXPECT_LT(outside, 1000);
  s->PrepareJacDet(gCell, Ptr<IArray1>());
  EXPECT_EQ(values(locate(s)), values(plain));
  s->PrepareJacDet(gCell, ia1({2}));  // stored for some zones only
  EXPECT_EQ(values(locate(s)), values(plain));
  // After clearing, the search has to work without the stored values again and still give the
  // first result.
  s->ClearJacDet(gCell);
  EXPECT_EQ(values(locate(s)), values(plain));
}

TEST_F(LocateBox, ALargeToleranceReachesFartherOutside) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  // The tolerance is on barycentric coordinates, not on distance. In a cell with a face on x = 4
  // and its opposite vertex at x = 3, a point at x = 4.04 has the coordinate -0.04 and passes
  // there; at x = 4.06 it has -0.06 and fails. Interior points close to a face may now also go to
  // an earlier neighbour, which brute reproduces.
  eps = 0.05;
  Ptr<IArray1> c = locate(s);
  int outside = 0;
  for (int p = 1; p <= 2000; ++p) {
    EXPECT_EQ((*c)(p), brute(p, 0)) << "point " << p;
    outside += (*c)(p) == 0;
  }
  EXPECT_GT(outside, 100);
}

TEST_F(LocateBox, RegionLimitsTheZonesSearched) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  Ptr<IArray1> two = locate(s, 2);
  for (int p = 1; p <= 2000; ++p) {
    EXPECT_EQ((*two)(p), brute(p, 2)) << "point " << p;
    if ((*two)(p)) {
      // Region 2 starts at x = 2. The margin covers points that the tolerance lets in from just
      // below that plane.
      EXPECT_GE((*pts)(p, 1), 2.0 - 1e-9);
    }
  }
}

TEST_F(LocateBox, FaceAndBoundaryPointsTakeTheFirstCell) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  // In order: a node shared by several cubes, a point on the diagonal common to six cells, one
  // outside by less than eps, one outside by more, one that is not a number, the far corner, and
  // that corner exceeded by less than eps.
  pts = da2({{1, 1, 1}, {0.5, 0.5, 0.5}, {-1e-14, 0.5, 0.5}, {-1e-6, 0.5, 0.5}, {std::nan(""), 0.5, 0.5},
             {4, 3, 3}, {4 + 1e-13, 3, 3 + 1e-13}},
            3);
  Ptr<IArray1> c = locate(s);
  for (int p = 1; p <= 7; ++p) EXPECT_EQ((*c)(p), brute(p, 0)) << p;
  EXPECT_NE((*c)(3), 0) << "within eps outside";
  EXPECT_EQ((*c)(4), 0);
  EXPECT_EQ((*c)(5), 0) << "no number, no cell";
  EXPECT_NE((*c)(7), 0) << "the far corner, within eps";
}

double linear(double x, double y, double z) { return 1 + 2 * x - 3 * y + 0.5 * z; }
// Squares and mixed products are both present, so node values alone cannot reproduce it.
double quadratic(double x, double y, double z) { return 1 + x * x - 2 * x * y + 0.5 * z * z + y - 3 * z * x; }

TEST_F(LocateBox, NodeArrayInterpolatesALinearFunctionExactly) {
  Ptr<DArray2> u = da2CreateNode(b.g, 2);
  ASSERT_TRUE(u);
  // Row n of the array is node n. The second column holds another function, so mixed-up components
  // would show.
  for (int n = 1; n <= (int)b.x.size(); ++n) {
    auto const& x = b.x[(size_t)n - 1];
    (*u)(n, 1) = linear(x[0], x[1], x[2]);
    (*u)(n, 2) = -x[2];
  }
  Ptr<gSpace> s = daGetSpace(u);
  Ptr<IArray1> c = locate(s);
  Ptr<DArray2> vals(new DArray2(2000, 2));
  // The first argument is the derivative order, 0 for values. The cells found before tell where
  // each point is evaluated.
  ASSERT_TRUE(gsInterpolatePoints(0, c, s, b.g->coord, pts, u, vals));
  for (int p = 1; p <= 2000; ++p) {
    if ((*c)(p) == 0) {
      // A point without a cell gets the value 0, not one extrapolated from a nearby cell.
      EXPECT_EQ((*vals)(p, 1), 0);
      continue;
    }
    EXPECT_NEAR((*vals)(p, 1), linear((*pts)(p, 1), (*pts)(p, 2), (*pts)(p, 3)), 1e-12);
    EXPECT_NEAR((*vals)(p, 2), -(*pts)(p, 3), 1e-12);
  }
}

// A P2 space reproduces quadratics through its edge DOFs; taking the node
// values alone would give a linear, wrong value.
TEST_F(LocateBox, P2SpaceInterpolatesAQuadraticExactly) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 2));
  ASSERT_TRUE(s);
  int const N = (int)b.x.size();
  Ptr<DArray2> u(new DArray2(s->TotalNumberOfDOF(), 1));
  // The array class ties the values to their space; without it the interpolation is refused, as
  // RefusedInterpolationsWriteNothing shows.
  u->aclass = acCreate(s);
  for (int n = 1; n <= N; ++n) (*u)(n, 1) = quadratic(b.x[(size_t)n - 1][0], b.x[(size_t)n - 1][1], b.x[(size_t)n - 1][2]);
  // Read after gsCreate, because the test makes no call of its own to derive the edges. DOFs 1 to
  // N belong to the nodes and DOF N + e to edge e, whose value is taken at the edge midpoint.
  IArray2 const& en = *b.g->adj[gEdge][gNode];
  for (int e = 1; e <= en.nrow(); ++e) {
    auto const &p = b.x[(size_t)en(e, 1) - 1], &q = b.x[(size_t)en(e, 2) - 1];
    (*u)(N + e, 1) = quadratic((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2);
  }
  Ptr<IArray1> c = locate(s);
  Ptr<DArray2> vals(new DArray2(2000, 1));
  ASSERT_TRUE(gsInterpolatePoints(0, c, s, b.g->coord, pts, u, vals));
  int placed = 0;
  for (int p = 1; p <= 2000; ++p) {
    if ((*c)(p) == 0) continue;
    ++placed;
    EXPECT_NEAR((*vals)(p, 1), quadratic((*pts)(p, 1), (*pts)(p, 2), (*pts)(p, 3)), 1e-11) << p;
  }
  // Keeps the loop from passing on skipped points alone; about 1200 of the points lie inside.
  EXPECT_GT(placed, 1000);
}

TEST_F(LocateBox, RefusedInterpolationsWriteNothing) {
  Ptr<DArray2> u = da2CreateNode(b.g, 1);
  Ptr<gSpace> s = daGetSpace(u);
  Ptr<IArray1> c = locate(s);
  Ptr<DArray2> vals(new DArray2(2000, 1));
  (*vals)(1, 1) = 42;
  // Messages pile up over the whole test. Only the first check can compare the full text, the
  // later ones search for their part.
  ReportCatcher rc({"grid"});
  EXPECT_FALSE(gsInterpolatePoints(1, c, s, b.g->coord, pts, u, vals));
  EXPECT_EQ(rc.messages, "idf==0|");
  EXPECT_EQ((*vals)(1, 1), 42);
  // DOFs on the cells and no basis functions: no rule gives a value.
  Ptr<gSpace> cellwise = gsCreateDC(b.g, etFindLagrangeSimplex(3, 0));
  ASSERT_TRUE(cellwise);
  Ptr<DArray2> w(new DArray2(cellwise->TotalNumberOfDOF(), 1));
  w->aclass = acCreate(cellwise);
  // The cells come from the node space s, yet the refusal names the space of w: the values are
  // read by the space attached to their own array.
  EXPECT_FALSE(gsInterpolatePoints(0, c, s, b.g->coord, pts, w, vals));
  EXPECT_NE(rc.messages.find("cannot interpolate a space of LAGRANGE_3D_P0"), std::string::npos) << rc.messages;
  EXPECT_EQ((*vals)(1, 1), 42);
  // The row count fits the nodes, but no array class is attached, and the size alone must not be
  // enough.
  Ptr<DArray2> plain(new DArray2((int)b.x.size(), 1));
  EXPECT_FALSE(gsInterpolatePoints(0, c, s, b.g->coord, pts, plain, vals));
  EXPECT_NE(rc.messages.find("missing arrayclass DArray1::aclass (param 1)"), std::string::npos);
  // Five entries for 2000 points: the search and the interpolation must each report the mismatch,
  // with their own message.
  Ptr<IArray1> short_cells = ia1Create(5);
  gsFindPointsInCells(short_cells, s, b.g->coord, pts, 0, 1e-15);
  EXPECT_NE(rc.messages.find("cells.nall() != point_coords.nrow()"), std::string::npos);
  EXPECT_FALSE(gsInterpolatePoints(0, short_cells, s, b.g->coord, pts, u, vals));
  EXPECT_NE(rc.messages.find("point_coords.nrow() != point_cell.nall()"), std::string::npos);
}

// A P1 type of reference coordinates (xi = sum lambda_i v_i with the unit
// vertices v_1 = 0, v_2..v_4 = e_1..e_3): values and xi-derivatives.
void ref_p1(ElementGraph const&, double* u, double* xi, double* out) {
  // All arrays are used from index 1. For xi = (0.5, 0.25, 0) the result is 0.25 u[1] + 0.5 u[2] +
  // 0.25 u[3].
  out[1] = u[1] * (1 - xi[1] - xi[2] - xi[3]) + u[2] * xi[1] + u[3] * xi[2] + u[4] * xi[3];
}
void ref_p1_d(ElementGraph const&, double* u, double*, double* out) {
  // The function is linear, so its derivatives are constant over the cell and xi is not needed.
  out[1] = u[2] - u[1], out[2] = u[3] - u[1], out[3] = u[4] - u[1];
}
void identity_map(ElementGraph const&, double*, double*) {}

Ptr<ElemType> reference_p1() {
  // Registered types outlive a single test, so a second call takes the type found by name instead
  // of describing it again.
  if (PtrWeak<ElemType> t = etFindElemType("LOCATE_TEST_REF_P1")) return t;
  Ptr<ElemDescription> d = etBeginDesc("LOCATE_TEST_REF_P1", getElementGraph(4));
  etAssociateDOF(d, 1, 0, 0, 0);
  d->bf.Realloc(4, 1);
  d->bf.DefineInterpolationFunction(ref_p1, 0);
  d->bf.DefineInterpolationFunction(ref_p1_d, 1);
  d->bf.DefineAffineCoordFunction(identity_map, 4);
  d->bf.barycentric = false;
  // Used from index 1, three numbers per vertex: entries 1 to 3 are v_1 = (0, 0, 0), entries 4 to
  // 6 are v_2 = (1, 0, 0), and so on.
  double const A[13] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 13; ++k) d->bf.affine_matrix[k] = A[k];
  return etEndDesc(d);
}

TEST_F(LocateBox, ReferenceCoordinateTypeGoesThroughTheAffineMap) {
  // Node DOFs in the element-wise numbering: the node table's order.
  Ptr<gSpace> s = gsCreateDC(b.g, reference_p1());
  ASSERT_TRUE(s);
  IArray2 const& dof = *s->elemdof[gCell];
  Ptr<DArray2> u(new DArray2(s->TotalNumberOfDOF(), 1));
  u->aclass = acCreate(s);
  for (int c = 1; c <= (int)b.cells.size(); ++c)
    for (int v = 1; v <= 4; ++v) {
      // Writing through dof(c, v) gives each local node of each cell its value without assuming
      // how the DOFs are numbered.
      auto const& x = b.x[(size_t)b.cells[(size_t)c - 1][(size_t)v - 1] - 1];
      (*u)(dof(c, v), 1) = linear(x[0], x[1], x[2]);
    }
  Ptr<IArray1> c = locate(s);
  Ptr<DArray2> vals(new DArray2(2000, 7));
  ASSERT_TRUE(gsInterpolatePoints(0, c, s, b.g->coord, pts, u, vals));
  for (int p = 1; p <= 2000; ++p) {
    if ((*c)(p)) {
      EXPECT_NEAR((*vals)(p, 1), linear((*pts)(p, 1), (*pts)(p, 2), (*pts)(p, 3)), 1e-12);
    }
  }
  // Derivatives by xi: the differences of the values at the cell's nodes.
  ASSERT_TRUE(gsInterpolatePoints(1, c, s, b.g->coord, pts, u, vals));
  for (int p = 1; p <= 2000; ++p) {
    int const K = (*c)(p);
    if (!K) continue;
    double f[4];
    for (int v = 0; v < 4; ++v) f[v] = (*u)(dof(K, v + 1), 1);
    // The derivative by xi_(j+1) lands in column 1 + 3j, that is 1, 4 and 7, which is why vals has
    // seven columns.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR((*vals)(p, 1 + 3 * j), f[j + 1] - f[0], 1e-12);
  }
}

// Edge DOFs of a reference-coordinate type whose edge table allows two
// orientations: code 2 exactly where the edge runs from the larger global
// node number to the smaller.
TEST_F(LocateBox, OrientationCodesOfEdges) {
  Ptr<ElemType> et = etFindElemType("LOCATE_TEST_EDGES");
  if (!et) {
    Ptr<ElemDescription> d = etBeginDesc("LOCATE_TEST_EDGES", getElementGraph(4));
    etAssociateDOF(d, 0, 1, 0, 0);
    d->bf.barycentric = false;
    et = etEndDesc(d);
    // Edges 1 to 5 allow two orientations and edge 6 only one, so edge 6 must keep code 1 in
    // whatever direction it runs.
    et->DefineEdgeOrientFunction(nullptr, ia2({{2}, {2}, {2}, {2}, {2}, {1}}, 1));
  }
  Ptr<gSpace> s = gsCreateDC(b.g, etFindLagrangeSimplex(3, 1));
  // The type of the cells is exchanged before init_cell, which then has to pick up the edge type
  // and report it as not barycentric.
  s->elemsubtype[gCell] = et;
  Ptr<DArray2> u(new DArray2(1, 1));
  u->aclass = acCreate(s);
  gSpaceInterpolate in;
  ASSERT_TRUE(in.init_cell(u));
  EXPECT_FALSE(in.et_bary);
  PtrWeak<ElementGraph> eg = getElementGraph(4);
  // Cubes hold six cells each and 7 leaves the remainder 1, so the sample goes through all six
  // cell shapes in turn.
  for (int K = 1; K <= (int)b.cells.size(); K += 7) {
    in.cell = K;
    in.orient_cell();
    for (int e = 1; e <= 6; ++e) {
      // Points at the local node numbers of edge e in the element graph; they count from 1.
      int const* ab = eg->adj + (eg->item_offset[1] + e - 1) * eg->adj_stride + eg->adj_offset[0];
      bool const down = b.cells[(size_t)K - 1][(size_t)ab[0] - 1] > b.cells[(size_t)K - 1][(size_t)ab[1] - 1];
      EXPECT_EQ(in.orient[(size_t)e], down && e != 6 ? 2 : 1) << "cell " << K << " edge " << e;
    }
  }
}

// The plane: a rectangle of triangles, a linear function at the centroids
// and at points off the grid.
TEST(LocatePlane, TrianglesInterpolateALinearFunction) {
  // There is no fixture here, so the test registers the built-in types itself before it uses them.
  etRegisterElemTypeBuildIn();
  Rectangle r = rectangle(3, 2, 1);
  Ptr<Grid> g = gCreate(r.coord, r.cells, r.regions, r.bfaces, r.bregions);
  Ptr<DArray2> u = da2CreateNode(g, 1);
  for (int n = 1; n <= u->nrow(); ++n) (*u)(n, 1) = 2 - (*r.coord)(n, 1) + 4 * (*r.coord)(n, 2);
  int const nc = r.cells->nrow();
  Ptr<DArray2> pts(new DArray2(nc + 1, 2));
  for (int c = 1; c <= nc; ++c)
    for (int k = 1; k <= 2; ++k)
      (*pts)(c, k) = ((*r.coord)((*r.cells)(c, 1), k) + (*r.coord)((*r.cells)(c, 2), k) + (*r.coord)((*r.cells)(c, 3), k)) / 3;
  (*pts)(nc + 1, 1) = 5, (*pts)(nc + 1, 2) = 1;
  Ptr<IArray1> cells = ia1Create(nc + 1);
  Ptr<gSpace> s = daGetSpace(u);
  gsFindPointsInCells(cells, s, g->coord, pts);
  Ptr<DArray2> vals(new DArray2(nc + 1, 1));
  ASSERT_TRUE(gsInterpolatePoints(0, cells, s, g->coord, pts, u, vals));
  for (int c = 1; c <= nc; ++c) {
    // All barycentric coordinates of a centroid are 1/3, far from any face, so no neighbour can
    // claim it. The extra point at x = 5 lies beyond the rectangle, which is 3 wide.
    EXPECT_EQ((*cells)(c), c) << "a centroid lies in its own cell";
    EXPECT_NEAR((*vals)(c, 1), 2 - (*pts)(c, 1) + 4 * (*pts)(c, 2), 1e-13);
  }
  EXPECT_EQ((*cells)(nc + 1), 0);
  EXPECT_EQ((*vals)(nc + 1, 1), 0);
}

}  // namespace
