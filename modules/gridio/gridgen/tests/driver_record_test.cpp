// The record, the refinement criteria, and the conversions between the
// record and the generator's exchange structures (loans, derived tables,
// taking lists back).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gridgen/gridgenio.h"
#include "gridgen/qembra/qembrawrap.h"
#include "gridgen/simplexref.h"
#include "luacxx/luacxxu.h"
#include "reports.h"
#include "stdsys/dprintf.h"

namespace {

// Arrays of the record count from 1, so the fill index starts at 1: ints({5, 9}) has 5 at (1) and
// 9 at (2).
Ptr<TArray1<int>> ints(std::initializer_list<int> v) {
  Ptr<TArray1<int>> a = ia1Create((int)v.size());
  int i = 1;
  for (int x : v) (*a)(i++) = x;
  return a;
}

TEST(DriverRecord, DimensionComesFromPointsAlone) {
  Ptr<GridGenIO> gg = ggCreate();
  // A record without points answers 0 rather than failing; otherwise the answer is the number of
  // columns of the point array.
  EXPECT_EQ(ggDim(gg), 0);
  gg->points = da2Create(4, 1);
  EXPECT_EQ(ggDim(gg), 1);
  gg->points = da2Create(4, 2);
  EXPECT_EQ(ggDim(gg), 2);
  gg->cells = ia2Create(1, 4);  // nothing else is consulted
  gg->points = da2Create(4, 3);
  EXPECT_EQ(ggDim(gg), 3);
}

TEST(DriverRecord, CreateRegistersTheChannelsOnce) {
  ggCreate();
  ggCreate();
  int gridgen = 0, debug = 0;
  for (int i = 1; i <= DBG_LISTSIZE; ++i) {
    // The address is compared first, so a name is turned into a string only for an entry whose
    // flag already matches. The table is read from 1 up to and including DBG_LISTSIZE. A second
    // registration would make the count 2.
    gridgen += dbgEntryList[i].flag == &gridgen_dbg && std::string(dbgEntryList[i].name) == "gridgen";
    debug += dbgEntryList[i].flag == &gridgen_dbg_debug &&
             std::string(dbgEntryList[i].name) == "gridgen-debug";
  }
  EXPECT_EQ(gridgen, 1);
  EXPECT_EQ(debug, 1);
  Ptr<GridGenIO> gg = ggCreate();
  EXPECT_FALSE(gg->points || gg->refpoints || gg->cells || gg->cellregions || gg->cellvolumes ||
               gg->pointedgelengths || gg->facets || gg->facetregions || gg->regionpoints ||
               gg->regionnumbers || gg->regionvolumes || gg->facetpolygonlist ||
               gg->facetpolygonindexes || gg->facetpolygons || gg->facetholepoints ||
               gg->facetholes);
}

TEST(DriverRecord, SharedFieldIsOneArray) {
  Ptr<GridGenIO> a = ggCreate(), b = ggCreate();
  a->points = da2Create(2, 3);
  // Assigning the field shares the array and copies no numbers, so a write through one record
  // shows in the other.
  b->points = a->points;
  (*b->points)(2, 3) = 7.5;
  EXPECT_EQ((*a->points)(2, 3), 7.5);
}

// A size function that records where it was asked.
struct ConstantSize : ggEdgeRef {
  double h;
  // Holds the last point asked about. Only the first dim entries are overwritten, so a question in
  // the plane leaves the third as it was.
  double at[3] = {0, 0, 0};
  explicit ConstantSize(double hh) : h(hh) {}
  double maxlength(int dim, double* x) override {
    for (int i = 0; i < dim; ++i) at[i] = x[i];
    return h;
  }
};

TEST(DriverCriteria, EdgeTestAsksAtTheCentroidAndComparesStrictly) {
  ConstantSize ref(5.0);
  double a[2] = {0, 0}, b[2] = {3, 0}, c[2] = {0, 3};
  double* tri[3] = {a, b, c};
  // These lengths are not those of the triangle above, whose sides are 3, about 4.24 and 3. With
  // the limit at 5, only the passed array can make the second case unsuitable. A longest edge of
  // exactly 5 still passes; 5.000001 does not.
  double exact[3] = {3, 5, 4}, longer[3] = {3, 5.000001, 4};
  EXPECT_EQ(ref.unsuitable(2, tri, exact, 4.5), 0);
  // The centroid is the mean of the corners: (0 + 3 + 0) / 3 = 1 in both coordinates.
  EXPECT_EQ(ref.at[0], 1.0);
  EXPECT_EQ(ref.at[1], 1.0);
  EXPECT_EQ(ref.unsuitable(2, tri, longer, 4.5), 1);
  double p[3] = {0, 0, 0}, q[3] = {4, 0, 0}, r[3] = {0, 4, 0}, s[3] = {0, 0, 4};
  double* tet[4] = {p, q, r, s};
  // Five lengths stay below the limit of 5 and the last is 6, so a loop that stopped short of six
  // edges would answer 0. The centroid is again a mean, now over four corners: 4 / 4 = 1.
  double six[6] = {4, 4, 4, 1, 1, 6};
  EXPECT_EQ(ref.unsuitable(3, tet, six, 1), 1);  // the sixth edge counts
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ref.at[i], 1.0);
}

TEST(DriverCriteria, LuaSizeFunctionOfAnyNameLeavesTheStack) {
  lua_State* L = luacxx_lua_state(true);
  // The name comes to 85 characters, so the criterion must cope with one of that length and not
  // cut it off.
  std::string name(80, 'f');
  name += "_size";
  ASSERT_EQ(luaL_dostring(L, (name + " = function(x, y) return x + y end\n"
                                     "notanumber = function(x, y) return {} end").c_str()), 0);
  Ptr<ggEdgeRef> ref = ggLuaEdgeRefCreate(name.c_str());
  double a[2] = {0, 0}, b[2] = {3, 0}, c[2] = {0, 3};
  double* tri[3] = {a, b, c};
  // At the centroid (1, 1) the Lua function gives 2. The longest edge of the first array equals
  // that and passes; 2.5 in the second exceeds it.
  double shorter[3] = {1.5, 2, 1}, longer[3] = {2.5, 1, 1};
  // The height is taken before the 200 calls below. One value left behind by each call would raise
  // it by 200.
  int top = lua_gettop(L);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(ref->unsuitable(2, tri, shorter, 1), 0);  // f(1, 1) = 2
    EXPECT_EQ(ref->unsuitable(2, tri, longer, 1), 1);
  }
  EXPECT_EQ(lua_gettop(L), top);
  // A size that is no number stops the criterion: it names the function
  // and answers "suitable" from then on, so the mesher ends.
  Ptr<ggEdgeRef> bad = ggLuaEdgeRefCreate("notanumber");
  EXPECT_EQ(bad->unsuitable(2, tri, shorter, 1), 0);
  EXPECT_NE(bad->failure.find("size function notanumber gave table at"), std::string::npos)
      << bad->failure;
  // The failing call has to restore the stack too, although it ends on a value that is not a
  // number.
  EXPECT_EQ(lua_gettop(L), top);
}

TEST(DriverCriteria, TetrahedronTestWithoutCriterionAnswersFalse) {
  double p[3] = {0, 0, 0}, q[3] = {9, 0, 0}, r[3] = {0, 9, 0}, s[3] = {0, 0, 9};
  // The entries are squared edge lengths, 81 = 9 * 9 and 162 = 81 + 81, and 121.5 is the volume, 9
  // * 9 * 9 / 6.
  double six[6] = {81, 81, 81, 162, 162, 162};
  EXPECT_FALSE(tetunsuitable(p, q, r, s, six, 121.5));
}

// A record of a few points every conversion row starts from.
Ptr<GridGenIO> some_points(int n, int dim) {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(n, dim);
  // Each coordinate tells its place: point 2 has 21, 22 and 23, so a swapped row or column would
  // show.
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= dim; ++k) (*gg->points)(i, k) = i * 10 + k;
  return gg;
}

TEST(DriverConvert, PointsAndCellsAreLentAndTakenBack) {
  Ptr<GridGenIO> gg = some_points(4, 3);
  gg->cells = ia2Create(1, 4);
  for (int k = 1; k <= 4; ++k) (*gg->cells)(1, k) = k;
  gg->cellregions = ints({6});
  QembraIO io(qembra_version_142, gg);
  qembra_142::qembraio& q = *io.qio142;
  EXPECT_EQ(q.firstnumber, 1);
  // Equal addresses show that the structure points into the record's own array. The record must
  // therefore outlive the loan.
  EXPECT_EQ(q.pointlist, &(*gg->points)(1, 1));
  EXPECT_EQ(q.numberofpoints, 4);
  EXPECT_EQ(q.tetrahedronlist, &(*gg->cells)(1, 1));
  // The record holds regions as int and the structure reads them as double, so this list holds
  // converted numbers and cannot be the record's array itself.
  EXPECT_EQ(q.tetrahedronattributelist[0], 6.0);
  EXPECT_EQ(q.tetrahedronvolumelist, nullptr);  // no volumes given
  // The field was already recorded when the record was converted, so setting it again must not add
  // a second entry.
  io.set_own(&q.pointlist, gg->points->getVal());
  EXPECT_EQ(io.owned->size(), 2u);  // a field is recorded once
  // Dropping the list of wrappers ends the loan: the lent fields go back to null, and the
  // structure no longer points at arrays that belong to the record.
  io.owned = Ptr<std::list<Ptr<QembraIO::ptr_wrapper>>>();
  EXPECT_EQ(q.pointlist, nullptr);
  EXPECT_EQ(q.tetrahedronlist, nullptr);
}

// Points of the plane would be read three coordinates a point, past their
// array: the record is refused, naming its dimension, and nothing is lent.
TEST(DriverConvert, PlanePointsAreRefused) {
  Ptr<GridGenIO> gg = some_points(3, 2);
  gg->cells = ia2Create(1, 3);
  gg->cellregions = ints({1});
  gg->regionpoints = da2Create(1, 2);
  gg->regionnumbers = ints({1});
  gg->regionvolumes = Ptr<TArray1<double>>(new TArray1<double>(1));
  Reports reports;
  QembraIO io(qembra_version_143, gg);
  // The constructor still yields an object when it refuses a record, so a caller has to look at
  // this flag before using the structure.
  EXPECT_TRUE(io.failed);
  ASSERT_EQ(reports.msgs.size(), 1u);
  EXPECT_EQ(reports.msgs[0], "record: points of dimension 2, not 3");
  EXPECT_EQ(io.qio143->numberofpoints, 0);
  EXPECT_EQ(io.qio143->pointlist, nullptr);
  // The refinement callback is set even for a refused record.
  EXPECT_EQ(io.qio143->tetunsuitable, &tetunsuitable);
}

TEST(DriverConvert, PolygonFacetsWithHolesCountedInRows) {
  Ptr<GridGenIO> gg = some_points(8, 3);
  // Three arrays work together. Polygon p has the corners from facetpolygonindexes(p) up to, but
  // not including, facetpolygonindexes(p + 1): polygon 1 takes places 1 to 3, polygon 2 places 4
  // to 7, polygon 3 places 8 to 10. In the same way facet 1 takes polygons 1 and 2, and facet 2
  // takes polygon 3. The last entry of each index array is one past the end.
  gg->facetpolygonlist = ints({1, 2, 3, 4, 5, 6, 7, 8, 1, 2});
  gg->facetpolygonindexes = ints({1, 4, 8, 11});
  gg->facetpolygons = ints({1, 3, 4});
  gg->facetregions = ints({5, 9});
  gg->facetholepoints = da2Create(3, 3);
  // Holes are counted in points, not in coordinates: facet 1 has row 1 of facetholepoints, facet 2
  // has rows 2 and 3.
  gg->facetholes = ints({1, 2, 4});
  for (qembra_version v : {qembra_version_141, qembra_version_142}) {
    QembraIO io(v, gg);
    // Each version has structure types of its own, so the check is a generic lambda. A failed
    // ASSERT in it leaves the lambda, not the test.
    auto check = [&](auto& q, auto* polygons) {
      ASSERT_EQ(q.numberoffacets, 2);
      EXPECT_EQ(q.facetmarkerlist[1], 9);
      EXPECT_EQ(q.facetlist[0].numberofpolygons, 2);
      // The polygon array is indexed by the record's numbers from 1, so the first polygon stands
      // at polygons + 1 and not at the start.
      EXPECT_EQ(q.facetlist[0].polygonlist, polygons + 1);
      EXPECT_EQ(polygons[1].numberofvertices, 3);
      EXPECT_EQ(polygons[2].numberofvertices, 4);
      EXPECT_EQ(polygons[2].vertexlist, &(*gg->facetpolygonlist)(4));
      EXPECT_EQ(q.facetlist[1].numberofpolygons, 1);
      EXPECT_EQ(q.facetlist[0].numberofholes, 1);
      EXPECT_EQ(q.facetlist[1].numberofholes, 2);
      EXPECT_EQ(q.facetlist[1].holelist, &(*gg->facetholepoints)(2, 1));
    };
    if (io.qio141) check(*io.qio141, io.polygonlist141);
    if (io.qio142) check(*io.qio142, io.polygonlist142);
  }
}

TEST(DriverConvert, FacetRowsAreOnePolygonEachOrFacesOfCells) {
  Ptr<GridGenIO> gg = some_points(4, 3);
  gg->facets = ia2Create(2, 3);
  // The running number i gives row (i + 2) / 3 and column (i - 1) % 3 + 1: i = 4 lands in row 2,
  // column 1, with value 4 % 4 + 1 = 1. The rows become 2 3 4 and 1 2 3.
  for (int i = 1; i <= 6; ++i) (*gg->facets)((i + 2) / 3, (i - 1) % 3 + 1) = i % 4 + 1;
  gg->facetregions = ints({4, 2});
  {
    // Without cells each row becomes a facet of one triangle whose corners are lent from that row.
    // The block ends this loan before the record is changed.
    QembraIO io(qembra_version_143, gg);
    ASSERT_EQ(io.qio143->numberoffacets, 2);
    EXPECT_EQ(io.qio143->facetlist[1].polygonlist->vertexlist, &(*gg->facets)(2, 1));
    EXPECT_EQ(io.qio143->facetlist[1].polygonlist->numberofvertices, 3);
    EXPECT_EQ(io.qio143->facetmarkerlist[0], 4);
  }
  // Once the record has cells, the same rows are passed as faces of the mesh and no longer as
  // facets.
  gg->cells = ia2Create(1, 4);
  for (int k = 1; k <= 4; ++k) (*gg->cells)(1, k) = k;
  gg->cellregions = ints({1});
  QembraIO io(qembra_version_142, gg);
  EXPECT_EQ(io.qio142->numberoffacets, 0);
  EXPECT_EQ(io.qio142->numberoftrifaces, 2);
  EXPECT_EQ(io.qio142->trifacelist, &(*gg->facets)(1, 1));
  EXPECT_EQ(io.qio142->trifacemarkerlist[1], 2);
}

TEST(DriverConvert, RegionsAndHolesKeepTheirOrder) {
  Ptr<GridGenIO> gg = some_points(4, 3);
  gg->regionpoints = da2Create(3, 3);
  for (int i = 1; i <= 9; ++i) (*gg->regionpoints)((i + 2) / 3, (i - 1) % 3 + 1) = i;
  // Number 0 makes a point a hole. Point 2, (4, 5, 6), goes to the hole list, and points 1 and 3
  // close up as regions in their old order.
  gg->regionnumbers = ints({3, 0, 5});
  gg->regionvolumes = da1Create(3);
  (*gg->regionvolumes)(1) = 0.5, (*gg->regionvolumes)(3) = 0.25;
  QembraIO io(qembra_version_142, gg);
  qembra_142::qembraio& q = *io.qio142;
  ASSERT_EQ(q.numberofholes, 1);
  ASSERT_EQ(q.numberofregions, 2);
  EXPECT_EQ(q.holelist[0], 4.0);
  // A region takes five numbers: three coordinates, the region number and the volume. The second
  // region starts at index 5 and has volume 0.25 from entry 3, so volumes must follow their points
  // past the hole.
  double const regions[10] = {1, 2, 3, 3, 0.5, 7, 8, 9, 5, 0.25};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(q.regionlist[i], regions[i]) << i;
}

TEST(DriverConvert, EdgeLengthsBecomePointSizes) {
  Ptr<GridGenIO> gg = some_points(4, 3);
  gg->pointedgelengths = da1Create(4);
  gg->refpoints = da2Create(2, 3);
  QembraIO a(qembra_version_143, gg), b(qembra_version_141, gg);
  // One length per point already has the layout of a size list with one value a point, so it is
  // lent as it stands.
  EXPECT_EQ(a.qio143->pointmtrlist, &(*gg->pointedgelengths)(1));
  EXPECT_EQ(a.qio143->numberofpointmtrs, 1);
  EXPECT_EQ(b.qio141->addpointlist, &(*gg->refpoints)(1, 1));
  EXPECT_EQ(b.qio141->numberofaddpoints, 2);
}

TEST(DriverConvert, BackwardTakesTheLists) {
  Ptr<qembra_142::qembraio> q(new qembra_142::qembraio);
  q->initialize();
  q->firstnumber = 1;  // the lists below count from 1, as the record does
  q->numberofpoints = 4;
  // The lists are allocated with new[] because the record takes them over instead of copying them.
  q->pointlist = new double[12]();
  q->pointlist[11] = 1;
  q->numberoftetrahedra = 1;
  q->tetrahedronlist = new int[4]{1, 2, 3, 4};
  // The address is kept here because the conversion sets the field to null. Index 11 of the flat
  // list is point 4, coordinate 3: 3 * 3 + 2.
  double* points = q->pointlist;
  Ptr<GridGenIO> gg = ggCreateQBIO(q);
  ASSERT_TRUE(gg);
  EXPECT_EQ(q->pointlist, nullptr);
  EXPECT_EQ(&(*gg->points)(1, 1), points);
  EXPECT_EQ((*gg->points)(4, 3), 1.0);
  EXPECT_EQ((*gg->cells)(1, 4), 4);
  // Without an attribute list a cell gets region 1.
  EXPECT_EQ((*gg->cellregions)(1), 1);  // no attributes
  EXPECT_FALSE(gg->facets);             // no face list, no facets
}

// The faces a structure lists and the facets its record gets: every face
// with a marker other than 0 and every boundary face whatever its marker;
// a face of marker 0 that both tetrahedra share is an inner face and stays
// out. Two tetrahedra, (1 2 3 4) and (1 2 3 5), share face 1 2 3; the other
// six faces bound the mesh.
struct BackwardFaces {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  int first;                  // the structure's first number
  std::vector<int> faces;     // three corners a face, counted from `first`
  std::vector<int> markers;   // none: no marker list
  std::vector<int> facets;    // the record's rows, counted from 1
  std::vector<int> regions;
};
// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// case.
void PrintTo(const BackwardFaces& c, std::ostream* os) { *os << c.name; }

class Backward : public ::testing::TestWithParam<BackwardFaces> {};

TEST_P(Backward, KeepsEveryBoundaryFace) {
  BackwardFaces const& c = GetParam();
  for (int v : {141, 142, 143}) {
    SCOPED_TRACE(v);
    int const f = c.first;
    int const corners[8] = {f, f + 1, f + 2, f + 3, f, f + 1, f + 2, f + 4};
    // The face members are named differently in 1.4.1 than in the later versions, so they come in
    // as references. They refer into q itself, which is why initialize() has to run before they
    // are assigned.
    auto fill = [&](auto& q, int*& list, int*& markers, int& count) {
      q.initialize();
      q.firstnumber = f;
      q.numberofpoints = 5;
      // Points 4 and 5 lie at z = 1 and z = -1, on opposite sides of the face 1 2 3 that both
      // tetrahedra share.
      q.pointlist = new double[15]{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1};
      q.numberoftetrahedra = 2;
      q.tetrahedronlist = new int[8];
      std::copy(corners, corners + 8, q.tetrahedronlist);
      count = (int)c.faces.size() / 3;
      list = new int[c.faces.size()];
      std::copy(c.faces.begin(), c.faces.end(), list);
      // With no markers the pointer stays as initialize() left it, which stands for a structure
      // without a marker list.
      if (!c.markers.empty()) {
        markers = new int[c.markers.size()];
        std::copy(c.markers.begin(), c.markers.end(), markers);
      }
    };
    Ptr<GridGenIO> gg;
    if (v == 141) {
      Ptr<qembra_141::qembraio> q(new qembra_141::qembraio);
      fill(*q, q->facelist, q->facemarkerlist, q->numberoffaces);
      gg = ggCreateQBIO(q);
    } else if (v == 142) {
      Ptr<qembra_142::qembraio> q(new qembra_142::qembraio);
      fill(*q, q->trifacelist, q->trifacemarkerlist, q->numberoftrifaces);
      gg = ggCreateQBIO(q);
    } else {
      Ptr<qembra_143::qembraio> q(new qembra_143::qembraio);
      fill(*q, q->trifacelist, q->trifacemarkerlist, q->numberoftrifaces);
      gg = ggCreateQBIO(q);
    }
    ASSERT_TRUE(gg);
    ASSERT_TRUE(gg->facets);
    // The row counts are asserted first, since the loop below uses the row number to index the
    // expected vectors.
    ASSERT_EQ(gg->facets->nrow(), (int)c.regions.size());
    ASSERT_EQ(gg->facetregions->nrow(), (int)c.regions.size());
    for (int r = 1; r <= gg->facets->nrow(); ++r) {
      for (int k = 1; k <= 3; ++k) EXPECT_EQ((*gg->facets)(r, k), c.facets[3 * (r - 1) + k - 1]) << r;
      EXPECT_EQ((*gg->facetregions)(r), c.regions[r - 1]) << r;
    }
  }
}

// In "counted_from_0" the face 0 1 2 is the shared one and has marker 0, so it goes; 0 1 3 and 1 2
// 4 stay as 1 2 4 and 2 3 5. In "no_marker_list" the shared face stays, since there is no 0 to
// drop it by, and both rows get region 1.
BackwardFaces const backward_faces[] = {
    {"marked_faces_kept", 1, {1, 2, 4, 2, 3, 4}, {2, 5}, {1, 2, 4, 2, 3, 4}, {2, 5}},
    // A face file of a mesh whose facets carry marker 0.
    {"boundary_of_marker_0_kept", 1, {1, 2, 4, 2, 3, 5, 1, 3, 4}, {0, 3, 0},
     {1, 2, 4, 2, 3, 5, 1, 3, 4}, {0, 3, 0}},
    {"inner_face_of_marker_0_left_out", 1, {1, 2, 4, 1, 2, 3, 2, 3, 4}, {2, 0, 5},
     {1, 2, 4, 2, 3, 4}, {2, 5}},
    // Every face listed (inner faces marked 0), some boundary faces of 0.
    {"every_face_listed", 1,
     {1, 2, 3, 2, 3, 4, 1, 3, 4, 1, 2, 4, 2, 3, 5, 1, 3, 5, 1, 2, 5},
     {0, 0, 1, 1, 0, 2, 2},
     {2, 3, 4, 1, 3, 4, 1, 2, 4, 2, 3, 5, 1, 3, 5, 1, 2, 5},
     {0, 1, 1, 0, 2, 2}},
    // A listing whose inner faces are 1 and hull faces 0 keeps them all.
    {"inner_1_hull_0", 1, {1, 2, 3, 2, 3, 4, 1, 2, 5}, {1, 0, 0}, {1, 2, 3, 2, 3, 4, 1, 2, 5}, {1, 0, 0}},
    {"no_marker_list", 1, {1, 2, 3, 2, 3, 4}, {}, {1, 2, 3, 2, 3, 4}, {1, 1}},
    // Numbers from 0: the boundary is found among the record's numbers.
    {"counted_from_0", 0, {0, 1, 3, 0, 1, 2, 1, 2, 4}, {0, 0, 0}, {1, 2, 4, 2, 3, 5}, {0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Faces, Backward, ::testing::ValuesIn(backward_faces),
                         [](::testing::TestParamInfo<BackwardFaces> const& i) { return std::string(i.param.name); });

TEST(DriverConvert, BackwardOfAnEmptyStructureIsRefused) {
  Reports reports;
  Ptr<qembra_143::qembraio> q(new qembra_143::qembraio);
  q->initialize();
  // Refusal shows as a null record together with a report that names the version, so a caller has
  // to test the result before using it.
  EXPECT_FALSE(ggCreateQBIO(q));
  EXPECT_NE(reports.with("qembra version 1.4.3: no points or no tetrahedra"), "");
}

}  // namespace
