// Derived items, geometry and the copy checked against brute-force
// oracles on a 3 x 3 x 3 box of tetrahedra (six per cube) and a 6 x 5
// rectangle of triangles, both zoned into several zones and two regions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "grid/gridclone.h"
#include "grid/gridfaces.h"
#include "grid/gridgeom.h"
#include "grid/gridzones.h"
#include "grid/tests/gridfixtures.h"

namespace {

// One test case: a recipe for a grid and the figures expected of it. It stores a function rather
// than a grid because the tests derive items, swap nodes and scale coordinates, so each needs a
// fresh one.
struct OracleGrid {
  char const* name;
  std::function<Ptr<Grid>()> make;
  double volume;  // of the domain
  double hmin, hmax;
};
// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(OracleGrid const& c, std::ostream* os) { *os << c.name; }

Ptr<Grid> box3() {
  BoxCells b = box_cells(3);
  return closed_grid(b.coord, b.cells, b.regions, 10);
}
Ptr<Grid> rect65() {
  Rectangle r = rectangle(6, 5, 3);
  return closed_grid(r.coord, rows_of(r.cells), values(r.regions), 7);
}

// Cubes and squares have edge 1, so the volumes are 3 * 3 * 3 = 27 and 6 * 5 = 30. Every cell has
// a shortest edge of 1; the longest is the diagonal of the cube or of the square.
OracleGrid const oracle_grids[] = {
    {"Box3", box3, 27, 1, std::sqrt(3.0)},
    {"Rectangle6x5", rect65, 30, 1, std::sqrt(2.0)},
};

// Makes rows comparable regardless of node order and row order. Equal rows collapse into one, so a
// caller that cares about duplicates must compare the sizes too.
std::set<std::vector<int>> sorted_rows(Ptr<IArray2> const& a) {
  std::set<std::vector<int>> s;
  for (auto r : rows_of(a)) {
    std::sort(r.begin(), r.end());
    s.insert(r);
  }
  return s;
}

class DerivedOracle : public ::testing::TestWithParam<OracleGrid> {};

TEST_P(DerivedOracle, FacesEdgesAndEuler) {
  Ptr<Grid> g = GetParam().make();
  int const d = g->griddim;
  Rows const cells = rows_of(g->adj[gCell][gNode]);
  gPrepareFaces(g);
  gPrepareEdges(g);
  // Faces: every local face set once; those of one cell are the boundary.
  std::map<std::vector<int>, int> const count = face_count(cells);
  // Together with the size check on the sorted rows below, this rules out a face that is stored
  // twice.
  EXPECT_EQ(g->nelem[gFace], (int)count.size());
  std::set<std::vector<int>> single, all = sorted_rows(g->adj[gFace][gNode]);
  Rows const fn = rows_of(g->adj[gFace][gNode]);
  // Counts how many cells name each face in the derived table; slot 0 stays empty because faces
  // count from 1.
  std::vector<int> cells_of_face((size_t)g->nelem[gFace] + 1, 0);
  for (auto const& r : rows_of(g->adj[gCell][gFace]))
    for (int f : r) ++cells_of_face[(size_t)f];
  int shared = 0;
  for (int f = 1; f <= g->nelem[gFace]; ++f) {
    std::vector<int> s = fn[(size_t)f - 1];
    std::sort(s.begin(), s.end());
    EXPECT_EQ(count.at(s), cells_of_face[(size_t)f]) << f;
    if (cells_of_face[(size_t)f] == 1) single.insert(s);
    // Faces of two cells come first.
    if (cells_of_face[(size_t)f] == 2) {
      // Holds only if the shared faces fill the numbers 1, 2, 3 and so on without a gap. If face 3
      // had one cell and face 4 two, shared would be 3 at f = 4 and the check would fail.
      EXPECT_EQ(++shared, f);
    }
  }
  EXPECT_EQ(all.size(), count.size());
  EXPECT_EQ(single, sorted_rows(g->adj[gBFace][gNode]));
  if (d == 3) {
    Rows const bf = rows_of(g->adj[gBFace][gFace]);
    for (size_t b = 0; b < bf.size(); ++b) {
      std::vector<int> s = fn[(size_t)bf[b][0] - 1], t = rows_of(g->adj[gBFace][gNode])[b];
      // The boundary face may list the same nodes in another order, so both sides are sorted
      // before they are compared.
      std::sort(s.begin(), s.end());
      std::sort(t.begin(), t.end());
      EXPECT_EQ(s, t) << b;
    }
  }
  // Edges: the brute-force node pairs, each cell's local edges in place.
  std::set<std::vector<int>> pairs;
  // In triangles and tetrahedra every pair of nodes is an edge, so all pairs of a cell can be
  // taken.
  for (auto const& c : cells)
    for (size_t a = 0; a < c.size(); ++a)
      for (size_t b = a + 1; b < c.size(); ++b) pairs.insert({std::min(c[a], c[b]), std::max(c[a], c[b])});
  Rows const en = rows_of(g->adj[gEdge][gNode]);
  // The rows are not sorted here, so this also demands the lower node first in each edge. The size
  // check after it excludes duplicates.
  EXPECT_EQ(std::set<std::vector<int>>(en.begin(), en.end()), pairs);
  EXPECT_EQ(en.size(), pairs.size());
  for (size_t e = 1; e < en.size(); ++e) EXPECT_LE(en[e - 1][0], en[e][0]);  // by lower node
  Rows const ce = rows_of(g->adj[gCell][gEdge]);
  for (size_t i = 0; i < cells.size(); ++i)
    for (int e : ce[i]) {
      int const a = en[(size_t)e - 1][0], b = en[(size_t)e - 1][1];
      // The product is zero as soon as one end of the edge is not a node of the cell.
      EXPECT_NE(std::count(cells[i].begin(), cells[i].end(), a) * std::count(cells[i].begin(), cells[i].end(), b), 0);
    }
  int const v = g->nelem[gNode], e = g->nelem[gEdge], f = g->nelem[gFace], c = g->nelem[gCell];
  // Euler's formula for a domain without holes. The box gives 64 - 279 + 378 - 162 = 1 and the
  // rectangle 42 - 101 + 60 = 1; in the plane the faces are the edges and are not counted again.
  EXPECT_EQ(d == 3 ? v - e + f - c : v - e + c, 1);
  // The faces' own edges lie on the face.
  gPrepareFaceEdges(g);
  // fn and en were read before this step and are still used, so deriving the face edges must not
  // renumber faces or edges.
  Rows const fe = rows_of(g->adj[gFace][gEdge]);
  for (size_t r = 0; r < fe.size(); ++r)
    for (int x : fe[r])
      for (int k = 0; k < 2; ++k)
        EXPECT_NE(std::count(fn[r].begin(), fn[r].end(), en[(size_t)x - 1][(size_t)k]), 0);
}

class ZoneOracle : public ::testing::TestWithParam<OracleGrid> {};

TEST_P(ZoneOracle, ZoneAndRegionNodesAreDistinctNodes) {
  Ptr<Grid> g = GetParam().make();
  // With fewer zones the checks on nodes shared between zones would say little.
  ASSERT_GT(g->nzone[gCell], 2);
  gPrepareZNodes(g);
  gPrepareRNodes(g);
  gPrepareZEdgeZNodes(g);
  Rows const cells = rows_of(g->adj[gCell][gNode]);
  // Entry x - 1 is the grid node behind zone node x; rn does the same for region nodes.
  std::vector<int> const zn = values(ia2All(g->adj[gZNode][gNode]));
  Rows const czn = rows_of(g->adj[gCell][gZNode]), crn = rows_of(g->adj[gCell][gRNode]);
  std::vector<int> const rn = values(ia2All(g->adj[gRNode][gNode]));
  std::vector<std::set<int>> per_region((size_t)g->nregion[gCell] + 1);
  size_t region_total = 0;
  for (int z = 1; z <= g->nzone[gCell]; ++z) {
    std::set<int> nodes;
    for (int i = (*g->zone_cells)(z); i < (*g->zone_cells)(z + 1); ++i) {
      nodes.insert(cells[(size_t)i - 1].begin(), cells[(size_t)i - 1].end());
      for (size_t k = 0; k < cells[0].size(); ++k) {
        // Checks the round trip: from a cell's local node to its zone or region node and back to
        // the same grid node. The zone node must also lie in the range of the cell's own zone.
        int const x = czn[(size_t)i - 1][k], y = crn[(size_t)i - 1][k];
        EXPECT_EQ(zn[(size_t)x - 1], cells[(size_t)i - 1][k]);
        EXPECT_EQ(rn[(size_t)y - 1], cells[(size_t)i - 1][k]);
        EXPECT_GE(x, (*g->zone_znodes)(z));
        EXPECT_LT(x, (*g->zone_znodes)(z + 1));
      }
    }
    // The zone's range counts from 1 and excludes its end, so both bounds shift by one to become
    // iterators.
    std::vector<int> const mine(zn.begin() + (*g->zone_znodes)(z) - 1, zn.begin() + (*g->zone_znodes)(z + 1) - 1);
    EXPECT_EQ(std::set<int>(mine.begin(), mine.end()), nodes) << z;
    // Equal sets and equal sizes together mean that no node is listed twice within a zone. A node
    // on the border of two zones appears once in each.
    EXPECT_EQ(mine.size(), nodes.size()) << z;
    // Zones of one region share a set, so a node between them counts once, while a node between
    // two regions counts once for each. That sum is the expected number of region nodes.
    per_region[(size_t)(*g->zone_regions)(z)].insert(nodes.begin(), nodes.end());
  }
  for (auto const& s : per_region) region_total += s.size();
  EXPECT_EQ((size_t)g->nelem[gRNode], region_total);
  // Zone edges end at zone nodes of the same nodes.
  Rows const zezn = rows_of(g->adj[gZEdge][gZNode]), zen = rows_of(g->adj[gZEdge][gNode]);
  for (size_t z = 0; z < zezn.size(); ++z)
    for (size_t k = 0; k < 2; ++k) EXPECT_EQ(zn[(size_t)zezn[z][k] - 1], zen[z][k]);
}

class GeometryOracle : public ::testing::TestWithParam<OracleGrid> {};

// Area of a triangle or volume of a tetrahedron, with the sign set by the node order: the nodes
// (0,0), (1,0), (0,1) give 0.5, and swapping two of them gives -0.5.
double signed_measure(Ptr<Grid> const& g, std::vector<int> const& c) {
  DArray2& x = *g->coord;
  if (c.size() == 3)
    return 0.5 * ((x(c[1], 1) - x(c[0], 1)) * (x(c[2], 2) - x(c[0], 2)) -
                  (x(c[2], 1) - x(c[0], 1)) * (x(c[1], 2) - x(c[0], 2)));
  double a[3][3];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) a[r][k] = x(c[(size_t)r + 1], k + 1) - x(c[0], k + 1);
  return (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
          a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0])) /
         6;
}

TEST_P(GeometryOracle, OrientationNormalsAndSizes) {
  OracleGrid const& o = GetParam();
  Ptr<Grid> g = o.make();
  int const d = g->griddim;
  // Swapping two nodes negates the volume, so the positive measures below can only come from
  // gCorrectOrientation.
  if (d == 3)  // turn every other cell the wrong way
    for (int i = 1; i <= g->nelem[gCell]; i += 2) std::swap((*g->adj[gCell][gNode])(i, 1), (*g->adj[gCell][gNode])(i, 2));
  gCorrectOrientation(g);
  double sum = 0;
  for (auto const& c : rows_of(g->adj[gCell][gNode])) {
    double const m = signed_measure(g, c);
    if (d == 3) {
      EXPECT_GT(m, 0);
    }
    // The sign is checked in space only, so the absolute value is summed to make the total hold in
    // the plane too.
    sum += std::fabs(m);
  }
  EXPECT_NEAR(sum, o.volume, 1e-12);
  // Normals: unit, pointing out of the (convex) domain from the face.
  gPrepareBFNormals(g);
  double centre[4] = {0, 0, 0, 0};
  for (int k = 1; k <= d; ++k) centre[k] = 0.5 * (g->coord_min[k] + g->coord_max[k]);
  Rows const bn = rows_of(g->adj[gBFace][gNode]);
  for (size_t f = 0; f < bn.size(); ++f) {
    double len = 0, out = 0;
    for (int k = 1; k <= d; ++k) {
      double const n = (*g->bfnormals)((int)f + 1, k);
      double fc = 0;
      // A boundary face has d nodes, so this adds up coordinate k of its centroid.
      for (int v : bn[f]) fc += (*g->coord)(v, k) / d;
      len += n * n;
      out += n * (fc - centre[k]);
    }
    EXPECT_NEAR(len, 1, 1e-14) << f;
    // In a convex domain an outward normal has a positive product with the vector from the centre
    // to the face. On the side x = 3 of the box, the normal (1, 0, 0) gives 3 - 1.5 = 1.5.
    EXPECT_GT(out, 0) << f;
  }
  // Each boundary zone names the region of the lowest cell on its last face.
  Rows const cells = rows_of(g->adj[gCell][gNode]);
  std::vector<int> const regions = values(gCellRegions(g));
  for (int z = 1; z <= g->nzone[gBFace]; ++z) {
    // The last face of zone z has the number bzone_bfaces(z + 1) - 1, and one more is taken off
    // for the index from 0.
    std::vector<int> const& last = bn[(size_t)(*g->bzone_bfaces)(z + 1) - 2];
    size_t c = 0;
    // Goes up from the lowest cell and stops at the first that holds all nodes of the face. The
    // scan has no bound of its own; it ends because a boundary face belongs to a cell.
    while (!std::all_of(last.begin(), last.end(),
                        [&](int v) { return std::count(cells[c].begin(), cells[c].end(), v) > 0; }))
      ++c;
    EXPECT_EQ((*g->bzcregions)(z), regions[c]) << z;
  }
  std::vector<double> const hmin = dvalues(gHMin(g)), hmax = dvalues(gHMax(g));
  for (double h : hmin) EXPECT_NEAR(h, o.hmin, 1e-15);
  for (double h : hmax) EXPECT_NEAR(h, o.hmax, 1e-15);
  // The sizes are asked for again after scaling and must follow the new coordinates: the longest
  // edge in the box becomes half of sqrt(3).
  gCoordScale(g, 0.5);
  for (double h : dvalues(gHMax(g))) EXPECT_NEAR(h, o.hmax / 2, 1e-15);
}

class CloneOracle : public ::testing::TestWithParam<OracleGrid> {};

TEST_P(CloneOracle, ChangingTheCopyLeavesTheSource) {
  Ptr<Grid> g = GetParam().make();
  // Derives many tables first, so that there is something in the copy that could still be shared
  // with the source.
  gPrepareFaces(g);
  gPrepareREdges(g);
  gPrepareZEdgeZNodes(g);
  gPrepareBZNodes(g);
  gPrepareBFNormals(g);
  // Keeps the values, not the pointers, or a change through shared storage would alter both sides
  // of the comparison. Missing tables get an empty entry, so the position k matches in the second
  // pass.
  std::vector<Rows> before;
  for (auto const& row : g->adj)
    for (auto const& a : row) before.push_back(a ? rows_of(a) : Rows());
  Ptr<Grid> c = gCloneCopy(g);
  // Overwrites every table the copy has; a table still shared with g would then show -1 there.
  for (auto& row : c->adj)
    for (auto& a : row)
      if (a)
        for (int i = 1; i <= a->nrow(); ++i)
          for (int j = 1; j <= a->ncol(); ++j) (*a)(i, j) = -1;
  gCoordScale(c, 3);
  (*c->bfnormals)(1, 1) = 5;
  size_t k = 0;
  for (auto const& row : g->adj)
    for (auto const& a : row) EXPECT_EQ(a ? rows_of(a) : Rows(), before[k++]) << k - 1;
  // The source keeps its extent of 3 or 6; sharing the coordinate bounds with the scaled copy
  // would give 9 or 18.
  EXPECT_EQ(g->coord_max[1], g->griddim == 3 ? 3.0 : 6.0);
  // A component of a unit normal cannot be 5, so finding 5 here could only mean shared storage.
  EXPECT_NE((*g->bfnormals)(1, 1), 5);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores; a new entry in oracle_grids needs a unique name of that kind.
INSTANTIATE_TEST_SUITE_P(DerivedOracle, DerivedOracle, ::testing::ValuesIn(oracle_grids),
                         [](auto const& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(ZoneOracle, ZoneOracle, ::testing::ValuesIn(oracle_grids),
                         [](auto const& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(GeometryOracle, GeometryOracle, ::testing::ValuesIn(oracle_grids),
                         [](auto const& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(CloneOracle, CloneOracle, ::testing::ValuesIn(oracle_grids),
                         [](auto const& i) { return std::string(i.param.name); });

}  // namespace
