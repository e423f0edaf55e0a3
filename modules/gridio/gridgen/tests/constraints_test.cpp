// The constraint objects: defaults, Lua members on stack slot 1, negative
// regions, clamping, point mode and the coordinate predicates.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "gridgen/ggconstraints.h"
#include "lua.hpp"
#include "reports.h"

namespace {

// Two tetrahedra over five points; point 6 belongs to none.
Ptr<GridGenIO> two_tets() {
  Ptr<GridGenIO> gg = ggCreate();
  double const x[6][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {5, 5, 5}};
  gg->points = da2Create(6, 3);
  for (int i = 1; i <= 6; ++i)
    for (int k = 1; k <= 3; ++k) (*gg->points)(i, k) = x[i - 1][k - 1];
  // The second cell names the shared face as 1, 3, 2 because point 5 lies below it. With that
  // order both cells have positive orientation and a volume of 1/6.
  int const c[2][4] = {{1, 2, 3, 4}, {1, 3, 2, 5}};
  gg->cells = ia2Create(2, 4);
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 4; ++k) (*gg->cells)(i, k) = c[i - 1][k - 1];
  // The one facet is the face 1, 2, 3 that both tetrahedra share, so facet arrays get one entry
  // where cell arrays get two.
  gg->facets = ia2Create(1, 3);
  for (int k = 1; k <= 3; ++k) (*gg->facets)(1, k) = k;
  return gg;
}

// A right triangle with legs 2 and 3, so its area is 3. Its points have two columns, which makes
// the record a plane one.
Ptr<GridGenIO> one_triangle() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(3, 2);
  (*gg->points)(2, 1) = 2, (*gg->points)(2, 2) = 0;
  (*gg->points)(1, 1) = 0, (*gg->points)(1, 2) = 0;
  (*gg->points)(3, 1) = 0, (*gg->points)(3, 2) = 3;
  gg->cells = ia2Create(1, 3);
  for (int k = 1; k <= 3; ++k) (*gg->cells)(1, k) = k;
  return gg;
}

// A script state whose stack slot 1 holds the table `script` builds as
// `obj`, as when a script passes its object to an Apply command.
class ScriptSlot {
 public:
  explicit ScriptSlot(const char* script) {
    L = luaL_newstate();
    luaL_openlibs(L);
    EXPECT_EQ(luaL_dostring(L, script), 0) << lua_tostring(L, -1);
    // Whatever the script left on the stack is dropped first, so that `obj` lands on slot 1.
    lua_settop(L, 0);
    lua_getglobal(L, "obj");
    current = L;
    // The previous hook is kept for the destructor, which puts it back before closing the state;
    // otherwise a later Apply would be handed a closed state.
    saved = gg_constraint_state;
    gg_constraint_state = [] { return current; };
  }
  ~ScriptSlot() {
    gg_constraint_state = saved;
    lua_close(L);
  }
  // The destructor closes L, so a copy would close the same state twice.
  ScriptSlot(ScriptSlot const&) = delete;
  ScriptSlot& operator=(ScriptSlot const&) = delete;
  lua_State* L;

 private:
  // Static because the hook is a plain function pointer: its lambda can capture nothing and
  // reaches the state only through here. All slots share it, so a test holds one slot at a time.
  static lua_State* current;
  lua_State* (*saved)();
};
lua_State* ScriptSlot::current = nullptr;

// Copies the array, which counts from 1, into a vector that gtest can compare and print whole.
std::vector<double> values(Ptr<TArray1<double>> const& a) {
  std::vector<double> v;
  for (int i = 1; i <= a->nall(); ++i) v.push_back((*a)(i));
  return v;
}

std::vector<int> values(Ptr<TArray1<int>> const& a) {
  std::vector<int> v;
  for (int i = 1; i <= a->nall(); ++i) v.push_back((*a)(i));
  return v;
}

TEST(Constraints, DefaultsFillNewArrays) {
  Ptr<GridGenIO> tets = two_tets();
  EXPECT_EQ(ggVolumeApply(ggVolumeCreate(tets, 0.25)).p, tets.p);
  EXPECT_EQ(values(tets->cellvolumes), (std::vector<double>{0.25, 0.25}));
  ggCellRegionsApply(ggCellRegionsCreate(tets, 1e-6, 3));
  EXPECT_EQ(values(tets->cellregions), (std::vector<int>{3, 3}));
  ggFacetRegionsApply(ggFacetRegionsCreate(tets, 1e-6, 7));
  EXPECT_EQ(values(tets->facetregions), (std::vector<int>{7}));
  Ptr<GridGenIO> tri = one_triangle();
  ggVolumeApply(ggVolumeCreate(tri, 2));
  EXPECT_EQ(values(tri->cellvolumes), (std::vector<double>{2}));
}

// A negative answer leaves the entry: the present value when the array
// fits, 0 in a new one.
TEST(Constraints, NegativeRegionsLeaveEntries) {
  // The counter n runs on across both Apply calls. The first gets -1 and 12, the second -1 and 14.
  ScriptSlot s("n = 0\nobj = {cellregion = function(self) n = n + 1\n"
               "  if n % 2 == 1 then return -1 end return 10 + n end}");
  Ptr<GridGenIO> tets = two_tets();
  tets->cellregions = ia1Create(2);
  (*tets->cellregions)(1) = 4, (*tets->cellregions)(2) = 5;
  // Holding a reference keeps the old array alive, so equal pointers below prove that the array
  // was reused, not that a freed address came round again.
  Ptr<TArray1<int>> kept = tets->cellregions;
  int top = lua_gettop(s.L);
  ggCellRegionsApply(ggCellRegionsCreate(tets, 0, 1));
  EXPECT_EQ(tets->cellregions.p, kept.p);
  EXPECT_EQ(values(tets->cellregions), (std::vector<int>{4, 12}));
  EXPECT_EQ(lua_gettop(s.L), top);
  // Three entries do not fit two cells, so the Apply must make a new array and the 4 kept before
  // is gone.
  tets->cellregions = ia1Create(3);
  ggCellRegionsApply(ggCellRegionsCreate(tets, 0, 1));
  EXPECT_EQ(values(tets->cellregions), (std::vector<int>{0, 14}));
}

TEST(Constraints, LuaMemberOrDefault) {
  // The member exists but returns a table. The function counts as used, yet each cell falls back
  // to the default 9.
  ScriptSlot s("obj = {constraint = function(self) return {} end}");
  Ptr<GridGenIO> tets = two_tets();
  Ptr<ggVolume> v = ggVolumeCreate(tets, 9);
  ggVolumeApply(v);
  EXPECT_TRUE(v->uselua);
  EXPECT_EQ(values(tets->cellvolumes), (std::vector<double>{9, 9}));  // no number
  double d = 0;
  EXPECT_FALSE(ggCCallLua("constraint", d));
  int i = 0;
  EXPECT_FALSE(ggCCallLua("missing", i));
  // Neither the wrong result type nor the missing member may leave anything on the stack above the
  // object.
  EXPECT_EQ(lua_gettop(s.L), 1);
  Ptr<ggCellRegions> c = ggCellRegionsCreate(tets, 0, 6);
  ggCellRegionsApply(c);  // the slot holds no "cellregion"
  EXPECT_FALSE(c->uselua);
  EXPECT_EQ(values(tets->cellregions), (std::vector<int>{6, 6}));
}

// The first raise ends the Apply with the function's message (the command
// raises it as the script's error): no report per cell, no record back.
TEST(Constraints, RaisingFunctionEndsTheApplyWithItsMessage) {
  ScriptSlot s("obj = {facetregion = function(self) error('no region here') end}");
  Ptr<GridGenIO> tets = two_tets();
  Reports rep("gridio");
  std::string raised;
  try {
    ggFacetRegionsApply(ggFacetRegionsCreate(tets, 0, 4));
  } catch (std::runtime_error const& e) {
    raised = e.what();
  }
  EXPECT_NE(raised.find("facetregion: "), std::string::npos) << raised;
  EXPECT_NE(raised.find("no region here"), std::string::npos) << raised;
  // An empty string means that no report held the text: the message travels in the exception
  // alone.
  EXPECT_EQ(rep.with("no region here"), "");
  EXPECT_EQ(lua_gettop(s.L), 1);
}

struct ClampRow {
  double vmin, vmax, value, expect;
};

TEST(Refine, ClampOfTheConstraint) {
  // The last row has its bounds reversed and pins the order of clamping: 3 is raised to 8, then
  // cut to 1. Cutting first would end at 8.
  for (ClampRow r : {ClampRow{1, 8, 27, 8}, ClampRow{1, 8, 0.5, 1}, ClampRow{1, 8, 3, 3},
                     ClampRow{8, 1, 3, 1}}) {
    Ptr<GridGenIO> tets = two_tets();
    Ptr<TArray1<double>> pv = da1Create(6);
    for (int k = 1; k <= 6; ++k) (*pv)(k) = k;
    Ptr<ggRefine> o = ggRefineCreate(false, tets, r.value, pv, r.vmin, r.vmax);
    ggRefineApply(o);
    EXPECT_EQ(values(tets->cellvolumes), (std::vector<double>{r.expect, r.expect}))
        << r.vmin << " " << r.vmax << " " << r.value;
    EXPECT_NEAR(o->vol, 1.0 / 6, 1e-15);  // the last tetrahedron
    // The last cell's corners are points 1, 3, 2, 5 and each point's value is its number, so the
    // fourth corner and the largest both give 5.
    EXPECT_EQ(o->e4, 5);
    EXPECT_EQ(o->emax_3d(), 5);
  }
}

TEST(Refine, PointModeTakesTheSmallestRootOfTheCorners) {
  // The first cell answers 8 and the second 1, with cube roots 2 and 1. Points 1 to 3 belong to
  // both cells and take the smaller.
  ScriptSlot s("n = 0\nobj = {constraint = function(self) n = n + 1\n"
               "  if n == 1 then return 8 end return 1 end}");
  Ptr<GridGenIO> tets = two_tets();
  Ptr<TArray1<double>> pv = da1Create(6);
  for (int k = 1; k <= 6; ++k) (*pv)(k) = -k;
  Ptr<ggRefine> o = ggRefineCreate(true, tets, 0, pv, 0.5, 8);
  ggRefineApply(o);
  std::vector<double> pe = values(tets->pointedgelengths);
  // Point 4 only in the first tetrahedron (8), point 6 in none (vmax).
  std::vector<double> want{1, 1, 1, 2, 1, 2};
  ASSERT_EQ(pe.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(pe[k], want[k], 1e-15) << k;
  EXPECT_EQ(values(tets->cellvolumes), (std::vector<double>{-1, -1}));  // no bound
  EXPECT_EQ(o->emax_3d(), 0);  // all values negative
}

TEST(Refine, PointModeInThePlaneStillWritesCells) {
  Ptr<GridGenIO> tri = one_triangle();
  Ptr<TArray1<double>> pv = da1Create(3);
  (*pv)(1) = 1, (*pv)(2) = 4, (*pv)(3) = 2;
  Ptr<ggRefine> o = ggRefineCreate(true, tri, 5, pv, 0, 27);
  ggRefineApply(o);
  EXPECT_EQ(values(tri->cellvolumes), (std::vector<double>{5}));
  // 3 is the cube root of vmax 27, not of the cell's 5: in the plane the points keep their
  // starting length.
  for (double e : values(tri->pointedgelengths)) EXPECT_NEAR(e, 3, 1e-14);
  EXPECT_EQ(o->vol, 3);
  // A triangle has no fourth corner, so its value stays 0.
  EXPECT_EQ(o->e4, 0);
  EXPECT_EQ(o->emax_3d(), 4);
}

TEST(Predicates, CornersOfTheLastCell) {
  Ptr<GridGenIO> tets = two_tets();
  Ptr<ggCellRegions> c = ggCellRegionsCreate(tets, 0, 1);
  ggCellRegionsApply(c);  // the views rest on cell 2: points 1, 3, 2, 5
  EXPECT_EQ((*c->p4)(3), -1);
  // One corner is enough for an ordering predicate: the other three have z = 0, and ge_3d(3, 0)
  // holds through them.
  EXPECT_TRUE(c->lt_3d(3, 0));   // z = -1 < 0
  EXPECT_FALSE(c->lt_3d(3, -1));
  EXPECT_TRUE(c->le_3d(3, -1));
  EXPECT_FALSE(c->gt_3d(3, 0));
  EXPECT_TRUE(c->ge_3d(3, 0));
  EXPECT_TRUE(c->gt_3d(1, 0.5));
  Ptr<GridGenIO> flat = two_tets();
  (*flat->points)(1, 3) = 0.001;
  (*flat->points)(2, 3) = -0.0005;
  (*flat->points)(3, 3) = 0;
  Ptr<ggFacetRegions> f = ggFacetRegionsCreate(flat, 0.002, 1);
  ggFacetRegionsApply(f);
  // Equality needs every corner within eps: the heights 0.001, -0.0005 and 0 are all nearer to 0
  // than 0.002.
  EXPECT_TRUE(f->eq_3d(3, 0));
  f->eps = 0.001;  // a corner exactly eps away is not equal
  EXPECT_FALSE(f->eq_3d(3, 0));
  // The ordering predicates take no account of eps: 0.001 exceeds 0.0009 by far less than eps and
  // still counts as greater.
  EXPECT_TRUE(f->gt_3d(3, 0.0009));
  EXPECT_FALSE(f->lt_3d(3, -0.0005));
}

}  // namespace
