// The module mgridio as a script sees it: the commands, classes and
// constants it registers, the choice among overloads, the refusals of wrong
// or empty arguments (a Lua error naming the command, the process lives on)
// and the few commands whose logic sits in the binding.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "luacxx/luacxx.h"
#include "luacxx/tests/lua_eval.h"
#include "swigluabase/swl_base_open.h"
#include "swigluagrid/swl_grid_open.h"
#include "swigluagridio/swl_gridio_open.h"

namespace {

// Runs Lua chunks against the opened modules and compares the text they give back. Each test
// builds its own Rig, a new interpreter with the base, grid and gridio modules opened in that
// order, so globals set by one chunk do not reach another test. Three tables feed three
// parameterized fixtures: chunks with an exact result, calls that must raise, and malformed
// records that must be refused by field name. The refusal tests evaluate a second chunk in the
// same Rig to show that the state survived. Chunks that select another generator version select
// 1.4.2 again before they end.
struct Rig {
  // Held by value, so the interpreter lives as long as the Rig and ends with the test body that
  // made it.
  LuaState L;
  Rig() {
    L.luaopen();
    // The chunks need all three modules: mbase makes and reads the arrays, mgrid gives empty grid
    // pointers and delete commands, and mgridio holds the commands under test. If one of the first
    // two were left out, chunks would fail on a nil table before they reached the command they are
    // about.
    L.usropen(swl_base_open);
    L.usropen(swl_grid_open);
    // This opener also runs the wrapper scripts, which supply globals that differ from the
    // module's own entries, such as GridGenIO taking a table of fields. A step that fails in it
    // stops the program, so a broken script ends the whole run and does not show up as one failed
    // case.
    L.usropen(swl_gridio_open);
  }
  // The answer is text in every case: a returned number such as mgridio.SELECT_LAST arrives as
  // "1", and a raised error arrives as text that begins with "error: ". A chunk that has several
  // things to report joins them into one string itself and passes booleans and nil through
  // tostring first, because Lua's .. operator raises an error on them.
  std::string eval(std::string const& chunk) { return lua_eval(L.L(), chunk); }
};

// The module's whole command table, in table order: commands of every
// bound area, classes by their constructors, the flat forms of methods and
// attributes and the pointer classes' forms; then the two readers the module
// binds beyond the table.
char const* const registered[] = {
    "gRead", "gWrite", "gWriteSG", "gWriteMesh", "gWriteGrid", "gWriteXGrid", "gWriteELE", "gWriteELEB",
    "gDump", "gCreateGG", "ggCreateG", "gGenerate", "gGenerateRect", "gGenerateTriangle",
    "gGenerateTriangle2", "gGenerateTetrahedron", "gGenerateTetrahedron2", "gGenerateTetrahedron3", "gRefine",
    "gSortCoord", "gridgen1d", "gg1D", "ggCreate1D", "ggTriangle", "ggQembraVersion142", "ggQembraVersion143", "ggQembraVersion141",
    "ggIsQembraVersion143", "ggIsQembraVersion142", "ggIsQembraVersion141", "ggQembra", "ggQembraDelaunyOnBoundary",
    "ggLoadQembra", "ggDumpQembra", "ggQembraF", "ggCreateQBIO",
    "ggLuaEdgeRefCreate", "delete_PtrggEdgeRef", "GridGenIO_points_set", "GridGenIO_points_get", "GridGenIO_refpoints_set",
    "GridGenIO_refpoints_get", "GridGenIO_cells_set", "GridGenIO_cells_get", "GridGenIO_cellregions_set",
    "GridGenIO_cellregions_get", "GridGenIO_cellvolumes_set", "GridGenIO_cellvolumes_get",
    "GridGenIO_facets_set", "GridGenIO_facets_get", "GridGenIO_facetregions_set",
    "GridGenIO_facetregions_get", "GridGenIO_regionpoints_set", "GridGenIO_regionpoints_get",
    "GridGenIO_regionnumbers_set", "GridGenIO_regionnumbers_get", "GridGenIO_regionvolumes_set",
    "GridGenIO_regionvolumes_get", "GridGenIO_facetpolygonlist_set", "GridGenIO_facetpolygonlist_get",
    "GridGenIO_facetpolygonindexes_set", "GridGenIO_facetpolygonindexes_get", "GridGenIO_facetpolygons_set",
    "GridGenIO_facetpolygons_get", "GridGenIO_facetholepoints_set", "GridGenIO_facetholepoints_get",
    "GridGenIO_facetholes_set", "GridGenIO_facetholes_get", "new_GridGenIO", "delete_GridGenIO",
    "PtrGridGenIO___deref__", "PtrGridGenIO_points_set", "PtrGridGenIO_points_get",
    "PtrGridGenIO_refpoints_set", "PtrGridGenIO_refpoints_get", "PtrGridGenIO_cells_set",
    "PtrGridGenIO_cells_get", "PtrGridGenIO_cellregions_set", "PtrGridGenIO_cellregions_get",
    "PtrGridGenIO_cellvolumes_set", "PtrGridGenIO_cellvolumes_get", "PtrGridGenIO_facets_set",
    "PtrGridGenIO_facets_get", "PtrGridGenIO_facetregions_set", "PtrGridGenIO_facetregions_get",
    "PtrGridGenIO_regionpoints_set", "PtrGridGenIO_regionpoints_get", "PtrGridGenIO_regionnumbers_set",
    "PtrGridGenIO_regionnumbers_get", "PtrGridGenIO_regionvolumes_set", "PtrGridGenIO_regionvolumes_get",
    "PtrGridGenIO_facetpolygonlist_set", "PtrGridGenIO_facetpolygonlist_get",
    "PtrGridGenIO_facetpolygonindexes_set", "PtrGridGenIO_facetpolygonindexes_get",
    "PtrGridGenIO_facetpolygons_set", "PtrGridGenIO_facetpolygons_get", "PtrGridGenIO_facetholepoints_set",
    "PtrGridGenIO_facetholepoints_get", "PtrGridGenIO_facetholes_set", "PtrGridGenIO_facetholes_get",
    "new_PtrGridGenIO", "delete_PtrGridGenIO", "ggCreate", "ggIdentifyPoints", "ggGenerate", "ggDim",
    "ggVolume_p1_set", "ggVolume_p1_get", "ggVolume_p2_set", "ggVolume_p2_get", "ggVolume_p3_set",
    "ggVolume_p3_get", "ggVolume_p4_set", "ggVolume_p4_get", "new_ggVolume", "delete_ggVolume",
    "ggVolume_lt_3d", "ggVolume_le_3d", "ggVolume_gt_3d", "ggVolume_ge_3d", "PtrggVolume___deref__",
    "PtrggVolume_p1_set", "PtrggVolume_p1_get", "PtrggVolume_p2_set", "PtrggVolume_p2_get",
    "PtrggVolume_p3_set", "PtrggVolume_p3_get", "PtrggVolume_p4_set", "PtrggVolume_p4_get",
    "PtrggVolume_lt_3d", "PtrggVolume_le_3d", "PtrggVolume_gt_3d", "PtrggVolume_ge_3d", "new_PtrggVolume",
    "delete_PtrggVolume", "ggVolumeCreate", "ggVolumeApply", "ggFacetRegions_p1_set", "ggFacetRegions_p1_get",
    "ggFacetRegions_p2_set", "ggFacetRegions_p2_get", "ggFacetRegions_p3_set", "ggFacetRegions_p3_get",
    "new_ggFacetRegions", "delete_ggFacetRegions", "ggFacetRegions_eq_3d", "ggFacetRegions_lt_3d",
    "ggFacetRegions_le_3d", "ggFacetRegions_gt_3d", "ggFacetRegions_ge_3d", "PtrggFacetRegions___deref__",
    "PtrggFacetRegions_p1_set", "PtrggFacetRegions_p1_get", "PtrggFacetRegions_p2_set",
    "PtrggFacetRegions_p2_get", "PtrggFacetRegions_p3_set", "PtrggFacetRegions_p3_get",
    "PtrggFacetRegions_eq_3d", "PtrggFacetRegions_lt_3d", "PtrggFacetRegions_le_3d",
    "PtrggFacetRegions_gt_3d", "PtrggFacetRegions_ge_3d", "new_PtrggFacetRegions", "delete_PtrggFacetRegions",
    "ggFacetRegionsCreate", "ggFacetRegionsApply", "ggCellRegions_p1_set", "ggCellRegions_p1_get",
    "ggCellRegions_p2_set", "ggCellRegions_p2_get", "ggCellRegions_p3_set", "ggCellRegions_p3_get",
    "ggCellRegions_p4_set", "ggCellRegions_p4_get", "new_ggCellRegions", "delete_ggCellRegions",
    "ggCellRegions_lt_3d", "ggCellRegions_le_3d", "ggCellRegions_gt_3d", "ggCellRegions_ge_3d",
    "PtrggCellRegions___deref__", "PtrggCellRegions_p1_set", "PtrggCellRegions_p1_get",
    "PtrggCellRegions_p2_set", "PtrggCellRegions_p2_get", "PtrggCellRegions_p3_set",
    "PtrggCellRegions_p3_get", "PtrggCellRegions_p4_set", "PtrggCellRegions_p4_get", "PtrggCellRegions_lt_3d",
    "PtrggCellRegions_le_3d", "PtrggCellRegions_gt_3d", "PtrggCellRegions_ge_3d", "new_PtrggCellRegions",
    "delete_PtrggCellRegions", "ggCellRegionsCreate", "ggCellRegionsApply", "ggRefine_vol_set",
    "ggRefine_vol_get", "ggRefine_e1_set", "ggRefine_e1_get", "ggRefine_e2_set", "ggRefine_e2_get",
    "ggRefine_e3_set", "ggRefine_e3_get", "ggRefine_e4_set", "ggRefine_e4_get", "new_ggRefine",
    "delete_ggRefine", "ggRefine_emax_3d", "PtrggRefine___deref__", "PtrggRefine_vol_set",
    "PtrggRefine_vol_get", "PtrggRefine_e1_set", "PtrggRefine_e1_get", "PtrggRefine_e2_set",
    "PtrggRefine_e2_get", "PtrggRefine_e3_set", "PtrggRefine_e3_get", "PtrggRefine_e4_set",
    "PtrggRefine_e4_get", "PtrggRefine_emax_3d", "new_PtrggRefine", "delete_PtrggRefine", "ggRefineCreate",
    "ggRefineApply", "ggWritePoly", "ggWritePolyx", "ggWriteGG", "createCoordList", "BDomain_addMask",
    "BDomain_getMinPoint", "BDomain_getMaxPoint", "BDomain_getGrid", "delete_BDomain", "PtrBDomain___deref__",
    "PtrBDomain_addMask", "PtrBDomain_getMinPoint", "PtrBDomain_getMaxPoint", "PtrBDomain_getGrid",
    "new_PtrBDomain", "delete_PtrBDomain", "new_Domain1d", "Domain1d_getGrid", "Domain1d_getXmin",
    "Domain1d_getXmax", "delete_Domain1d", "PtrDomain1d___deref__", "PtrDomain1d_getGrid",
    "PtrDomain1d_getXmin", "PtrDomain1d_getXmax", "PtrDomain1d_addMask", "PtrDomain1d_getMinPoint",
    "PtrDomain1d_getMaxPoint", "new_PtrDomain1d", "delete_PtrDomain1d", "new_Domain2d", "Domain2d_getGrid",
    "Domain2d_getXmin", "Domain2d_getXmax", "Domain2d_getYmin", "Domain2d_getYmax", "delete_Domain2d",
    "PtrDomain2d___deref__", "PtrDomain2d_getGrid", "PtrDomain2d_getXmin", "PtrDomain2d_getXmax",
    "PtrDomain2d_getYmin", "PtrDomain2d_getYmax", "PtrDomain2d_addMask", "PtrDomain2d_getMinPoint",
    "PtrDomain2d_getMaxPoint", "new_PtrDomain2d", "delete_PtrDomain2d", "new_Domain3d", "Domain3d_getGrid",
    "Domain3d_getXmin", "Domain3d_getXmax", "Domain3d_getYmin", "Domain3d_getYmax", "Domain3d_getZmin",
    "Domain3d_getZmax", "delete_Domain3d", "PtrDomain3d___deref__", "PtrDomain3d_getGrid",
    "PtrDomain3d_getXmin", "PtrDomain3d_getXmax", "PtrDomain3d_getYmin", "PtrDomain3d_getYmax",
    "PtrDomain3d_getZmin", "PtrDomain3d_getZmax", "PtrDomain3d_addMask", "PtrDomain3d_getMinPoint",
    "PtrDomain3d_getMaxPoint", "new_PtrDomain3d", "delete_PtrDomain3d", "createDomain1d", "createDomain2d",
    "createDomain3d", "toBDomain", "toDomain1d", "toDomain2d", "toDomain3d", "Mask_getMaskTyp",
    "Mask_getRegionId", "Mask_getName", "Mask_containPoints", "Mask_containPoint", "delete_Mask",
    "PtrMask___deref__", "PtrMask_getMaskTyp", "PtrMask_getRegionId", "PtrMask_getName",
    "PtrMask_containPoints", "PtrMask_containPoint", "new_PtrMask", "delete_PtrMask", "new_RecMask",
    "RecMask_containPoint", "RecMask_containPoints", "delete_RecMask", "PtrRecMask___deref__",
    "PtrRecMask_containPoint", "PtrRecMask_containPoints", "PtrRecMask_getMaskTyp", "PtrRecMask_getRegionId",
    "PtrRecMask_getName", "new_PtrRecMask", "delete_PtrRecMask", "new_MaskList", "MaskList_getRegionID",
    "MaskList_getMaskforPoint", "delete_MaskList", "PtrMaskList___deref__", "PtrMaskList_getRegionID",
    "PtrMaskList_getMaskforPoint", "new_PtrMaskList", "delete_PtrMaskList", "createRecMask", "toMask",
    "toRecMask", "createMaskList", "gReadELE", "gref1d"};

// The check runs from the list to the module. A command that disappears or is renamed fails here,
// while a newly bound command goes unnoticed until its name is added to the list, so the list has
// to grow with the binding.
TEST(MgridioRegistration, EveryCommandIsInTheModuleAndGlobal) {
  // One interpreter serves all the names, since the chunks below only look things up and change
  // nothing that a later name depends on.
  Rig r;
  for (char const* name : registered) {
    std::string const n = name;
    // A missing entry gives "nil" here. The check does not abort the loop, so one run reports all
    // missing commands, and the streamed name tells which one each failure belongs to.
    EXPECT_EQ(r.eval("return type(mgridio['" + n + "'])"), "function") << n;
    // Compares the two functions by identity, not just by presence: a wrapper script that put its
    // own function under a command's global name would make this false. rawget bypasses any
    // metatable on _G, so a name that is only supplied on demand by an __index handler does not
    // count as a registered global.
    EXPECT_EQ(r.eval("return tostring(rawget(_G, '" + n + "') == mgridio['" + n + "'])"), "true") << n;
  }
  // Both are looked up as globals, the way the chunks further down call them. The two type names
  // are joined without a separator, so the expected text is "functionfunction".
  EXPECT_EQ(r.eval("return type(swig_type) .. type(swig_equals)"), "functionfunction");
  // A class is a table that can be called to construct an object, so its type is "table" and not
  // "function". Only the module's entry is checked, because the global of the same name may be
  // something else: the value cases require that the global GridGenIO differs from
  // mgridio.GridGenIO.
  for (char const* cls : {"QembraIO", "GridGenIO", "PtrGridGenIO", "ggVolume", "PtrggVolume", "ggFacetRegions",
                          "PtrggFacetRegions", "ggCellRegions", "PtrggCellRegions", "ggRefine", "PtrggRefine",
                          "BDomain", "PtrBDomain", "Domain1d", "PtrDomain1d", "Domain2d", "PtrDomain2d",
                          "Domain3d", "PtrDomain3d", "Mask", "PtrMask", "RecMask", "PtrRecMask", "MaskList",
                          "PtrMaskList"})
    EXPECT_EQ(r.eval(std::string("return type(mgridio.") + cls + ")"), "table") << cls;
  // The generator's wrapper is a handle type: a class without constructor.
  EXPECT_EQ(r.eval("return type(mgridio.QembraIO) .. ' ' .. tostring(pcall(mgridio.QembraIO))"), "table false");
  // Helper members stay members.
  EXPECT_EQ(r.eval("return tostring(mgridio.GridGenIO__release)"), "nil");
}

// One chunk together with the complete text it must return. The members are plain pointers to
// string literals, which live as long as the program, so copying a case into the test parameters
// is cheap and leaves nothing dangling.
struct ValueCase {
  // Becomes the last part of the test's name, so it has to be unique within the table and may hold
  // only letters, digits and underscores.
  char const* name;
  char const* chunk;
  // Compared as a whole, so spacing and number format matter: a chunk joining 5 and 3 with a blank
  // must give "5 3". The refusal tables look for a part of the text instead.
  char const* expect;
};
// Shows a case by its name in test listings and failure reports, where GoogleTest would otherwise
// print the bytes of its pointers.
void PrintTo(ValueCase const& c, std::ostream* os) { *os << c.name; }

// Carries only the parameter type. The interpreter is a local of the test body instead of a
// fixture member, so its lifetime can be read off the body.
class MgridioValues : public ::testing::TestWithParam<ValueCase> {};

// The chunk is the whole test: it sets up its records, grids and masks, runs the command and
// condenses the outcome into one line of text. A new case therefore needs only a new table row and
// no C++ code.
TEST_P(MgridioValues, ChunkYields) {
  Rig r;
  // A chunk that raises needs no separate check: its answer begins with "error: ", so it differs
  // from the expected text and the failure report shows the Lua message.
  EXPECT_EQ(r.eval(GetParam().chunk), GetParam().expect);
}

// createCoordList as a string of its entries.
#define LIST(n, a, b)                                                                            \
  "local l = createCoordList(" #n ", " #a ", " #b ") local t = {} "                              \
  "for i = 1, mbase.da1NRow(l) do t[i] = string.format('%g', mbase.da1Get(l, i)) end "          \
  "return table.concat(t, ' ')"

// A record of the line through 1, 0, 0.5 whose ends are interface points.
#define LINE                                                                                    \
  "local p, f, fr = mbase.da2Create(3, 1), mbase.ia2Create(2, 1), mbase.ia1Create(2) "           \
  "mbase.da2Set(p, 1, 1, 1) mbase.da2Set(p, 2, 1, 0) mbase.da2Set(p, 3, 1, 0.5) "               \
  "mbase.ia2Set(f, 1, 1, 2) mbase.ia2Set(f, 2, 1, 1) mbase.ia1Set(fr, 1, 1) mbase.ia1Set(fr, 2, 2) " \
  "local l = GridGenIO({points = p, facets = f, facetregions = fr}) "

// Worked numbers: createCoordList(5, 0, 1) sets 5 entries 0.25 apart, 3.9 counts as 3, and a
// single entry is the start value. In mask_list_orders two unit squares become 4 triangles; the
// 4th lies where regions 3 and 5 overlap, so the order picks 3 or 5. The rectangle of 4 cells has
// 6 facets, hence the call counts 4 4 6 4. In the case that lets go of the record, 3 passes over 4
// cells make 12 calls, and n % 4 == 2 picks the second call of each pass: n = 2, 6 and 10.
ValueCase const value_cases[] = {
    // The constructor commands take their classes' constructor arguments.
    {"new_GridGenIO_plain", "return swig_type(mgridio.new_GridGenIO())", "GridGenIO *"},
    {"new_RecMask_plain", "return mgridio.new_RecMask(2, 0, 1):getRegionId()", "2"},
    {"new_Domain1d_plain",
     "return mgridio.Domain1d_getXmax(mgridio.new_Domain1d(createCoordList(3, 0, 1)))", "1"},
    {"new_ggVolume_plain", "return swig_type(mgridio.new_ggVolume(ggCreate(), 1))", "ggVolume *"},
    {"select_last", "return mgridio.SELECT_LAST", "1"},
    {"select_first", "return mgridio.SELECT_FIRST", "0"},
    {"rectengular", "return mgridio.RECTENGULAR", "0"},
    {"user_defined", "return mgridio.USER_DEFINED", "1"},
    {"coordlist_five", LIST(5, 0, 1), "0 0.25 0.5 0.75 1"},
    {"coordlist_one", LIST(1, 2, 7), "2"},
    {"coordlist_fraction_dropped", LIST(3.9, 0, 1), "0 0.5 1"},
    {"coordlist_zero_is_empty", LIST(0, 0, 1), ""},
    {"coordlist_negative_is_empty", LIST(-4, 0, 1), ""},
    {"record_class_is_not_the_global",
     "return tostring(GridGenIO ~= mgridio.GridGenIO and swig_type(mgridio.GridGenIO()) == 'GridGenIO *')",
     "true"},
    {"record_dim_empty", "return ggDim(ggCreate())", "0"},
    {"field_is_shared",
     "local g, a = ggCreate(), mbase.da2Create(2, 3) g.points = a "
     "mbase.da2Set(g.points, 1, 1, 5) return mbase.da2Get(a, 1, 1) .. ' ' .. ggDim(g)",
     "5 3"},
    {"flat_field_commands",
     "local g, a = ggCreate(), mbase.ia1Create(4) PtrGridGenIO_facetregions_set(g, a) "
     "mbase.ia1Set(a, 4, 9) return mbase.ia1Get(PtrGridGenIO_facetregions_get(g), 4)",
     "9"},
    {"global_record_from_table",
     "local a, f = mbase.da2Create(3, 2), mbase.ia2Create(3, 2) local g = GridGenIO({points = a, facets = f}) "
     "return tostring(swig_equals(g, g)) .. ' ' .. ggDim(g) .. ' ' .. mbase.ia2NRow(g.facets) .. ' ' "
     ".. tostring(g.cells)",
     "true 2 3 nil"},
    {"empty_field_is_nil", "return tostring(ggCreate().regionvolumes)", "nil"},
    {"rec_mask_accessors",
     "local m = toRecMask(toMask(createRecMask(4, 0, 1, 0, 2))) "
     "return m:getRegionId() .. ' ' .. m:getMaskTyp() .. ' [' .. m:getName() .. ']'",
     "4 0 []"},
    {"contain_point_by_count",
     "local m = createRecMask(1, 0, 1, 0, 2) "
     "return tostring(m:containPoint(0.5, 2.05, 0.1)) .. ' ' .. tostring(m:containPoint(0.5, 2.5, 0.1))",
     "true false"},
    {"mask_list_orders",
     "local d = createDomain2d(createCoordList(3, 0, 2), createCoordList(2, 0, 1)) "
     "d:addMask(createRecMask(3, 0, 2, 0, 1)) d:addMask(createRecMask(5, 1, 2, 0, 1)) "
     "local first, last = d:getGrid(SELECT_FIRST), d:getGrid(SELECT_LAST) "
     "local rf, rl = gCellRegions(first), gCellRegions(last) "
     "return mbase.ia1Get(rf, 4) .. ' ' .. mbase.ia1Get(rl, 4) .. ' ' .. gNElements(last, gCell)",
     "3 5 4"},
    {"domain_limits",
     "local d = createDomain3d(createCoordList(2, -1, 1), createCoordList(2, 2, 3), createCoordList(2, 0, 4)) "
     "local p = d:getMaxPoint() "
     "return d:getXmin() .. ' ' .. d:getYmax() .. ' ' .. mbase.da1Get(p, 3)",
     "-1 3 4"},
    {"domain_casts",
     "local b = toBDomain(createDomain1d(createCoordList(3, 0, 1))) "
     "return tostring(toDomain2d(b)) .. ' ' .. toDomain1d(b):getXmax() .. ' ' .. gNElements(b:getGrid(), gCell)",
     "nil 1 2"},
    {"refused_domain_has_no_grid",
     "local d = createDomain1d(createCoordList(1, 0, 1)) return tostring(d)", "nil"},
    // A mask of region 0 leaves the cells it holds outside every region: the
    // grid keeps them in region 0 and every command takes it.
    {"mask_of_region_zero",
     "local d = createDomain2d(createCoordList(4, 0, 3), createCoordList(2, 0, 1)) "
     "d:addMask(createRecMask(0, 0, 1, 0, 1)) local g = d:getGrid() gPrepareEdges(g) gPrepareRNodes(g) "
     "return gRegionNElements(g, gCell, 0) .. ' ' .. mbase.ia1Get(gCellRegions(gPartitionQD(g, 2)), 2) .. ' ' "
     ".. mbase.da1NRow(gHMin(g)) .. ' ' .. gNElements(g, gRNode)",
     "2 0 1 6"},
    // Without region points the generator leaves every cell in region 0; the
    // grid gives them region 1, in the area/quality form (which adds "A") too.
    {"area_quality_form_without_region_points",
     "local sq = GridGenIO({points = mbase.da2Create(4, 2), facets = mbase.ia2Create(4, 2)}) "
     "for i, p in ipairs({{0, 0}, {1, 0}, {1, 1}, {0, 1}}) do mbase.da2Set(sq.points, i, 1, p[1]) "
     "mbase.da2Set(sq.points, i, 2, p[2]) mbase.ia2Set(sq.facets, i, 1, i) mbase.ia2Set(sq.facets, i, 2, i % 4 + 1) end "
     "local g = gGenerate(sq, 0.25, 20) "
     "return tostring(gRegionNElements(g, gCell, 1) == gNElements(g, gCell)) .. ' ' .. gNRegions(g, gCell) .. ' ' "
     ".. tostring(gNElements(gPartitionQD(g, 3), gCell) == gNElements(g, gCell))",
     "true 1 true"},
    {"line_by_number_and_by_switches",
     LINE "return mbase.da2NRow(gridgen1d(l, 0.25).points) .. ' ' .. mbase.ia2NRow(gg1D(l, 'a0.5').cells)",
     "7 4"},
    {"grid_and_record_share_coordinates",
     "local g = gGenerateRect(1, 1, 0, 0, 10) local r = ggCreateG(g) mbase.da2Set(r.points, 1, 1, 7) "
     "return mbase.da2Get(gCoord(g), 1, 1) .. ' ' .. tostring(gNElements(gCreateGG(r), gCell) == gNElements(g, gCell))",
     "7 true"},
    // A delete command takes its own kinds only and leaves another object
    // whole; a second delete, through either command, does nothing.
    {"delete_of_another_kind_leaves_it_whole",
     "local g = gGenerateRect(0, 0, 1, 1, 1) local a = mbase.da1Create(3) mbase.da1Set(a, 1, 7) "
     "local r, e = ggCreateG(g), ggLuaEdgeRefCreate('h') "
     "local refused = not pcall(mbase.delete_DArray1, g) and not pcall(mgridio.delete_ggCellRegions, a) and "
     "  not pcall(mgridio.delete_GridGenIO, a) and not pcall(mgrid.delete_Grid, r) and "
     "  not pcall(mgridio.delete_PtrggEdgeRef, a) and not pcall(mgridio.delete_PtrMask, e) "
     "return tostring(refused) .. ' ' .. gNElements(g, gCell) .. ' ' .. mbase.da1Get(a, 1) .. ' ' .. mbase.ia2NRow(r.cells)",
     "true 2 7 2"},
    // The masks and domains, which the collector alone releases, refuse
    // another value as well, and take their own.
    {"mask_and_domain_deletes_take_their_own_kinds_only",
     "local m, d = createRecMask(1, 0, 1, 0, 1), createDomain1d(createCoordList(3, 0, 1)) "
     "local refused = 0 "
     "for _, c in ipairs({'Mask', 'RecMask', 'MaskList', 'BDomain', 'Domain1d', 'Domain2d', 'Domain3d'}) do "
     "  if not pcall(mgridio['delete_' .. c], io.stderr) then refused = refused + 1 end "
     "end "
     "mgridio.delete_RecMask(m) mgridio.delete_Domain1d(d) "
     "return refused .. ' ' .. tostring(pcall(mgridio.delete_Mask, d)) .. ' ' .. d:getXmax()",
     "7 false 1"},
    {"delete_twice_through_either_command",
     "local r, g = ggCreateG(gGenerateRect(0, 0, 1, 1, 1)), gGenerateRect(0, 0, 1, 1, 1) "
     "local v = ggVolumeCreate(r, 1) "
     "delete_GridGenIO(r) delete_PtrGridGenIO(r) delete_GridGenIO(r) delete_PtrGridGenIO(r) "
     "mgrid.delete_PtrGrid(g) mgrid.delete_Grid(g) mgridio.delete_PtrggVolume(v) mgridio.delete_ggVolume(v) "
     "collectgarbage('collect') return tostring(pcall(ggDim, r))",
     "false"},
    // Apply calls the attached function in the state of the script that
    // calls Apply, once per cell (facet), whatever state the stand-alone
    // interpreter has.
    {"constraint_functions_in_the_calling_state",
     "local rec = ggCreateG(gGenerateRect(0, 0, 2, 1, 4)) local n = {0, 0, 0, 0} "
     "local v = ggVolumeCreate(rec, 1) v.constraint = function() n[1] = n[1] + 1 return 0.02 end ggVolumeApply(v) "
     "local got = {mbase.da1Get(rec.cellvolumes, 1)} "
     "local c = ggCellRegionsCreate(rec, 1e-9, 3) c.cellregion = function() n[2] = n[2] + 1 return 5 end ggCellRegionsApply(c) "
     "local f = ggFacetRegionsCreate(rec, 1e-9, 3) f.facetregion = function() n[3] = n[3] + 1 return 7 end ggFacetRegionsApply(f) "
     "local r = ggRefineCreate(false, rec, 1, mbase.da1Create(mbase.da2NRow(rec.points)), 0, 1) "
     "r.constraint = function() n[4] = n[4] + 1 return 0.5 end ggRefineApply(r) "
     "return table.concat(n, ' ') .. ' ' .. got[1] .. ' ' .. mbase.ia1Get(rec.cellregions, 1) .. ' ' .. mbase.ia1Get(rec.facetregions, 1) .. ' ' .. mbase.da1Get(rec.cellvolumes, 1) ",
     "4 4 6 4 0.02 5 7 0.5"},
    // A function that lets go of the record, its arrays or its object
    // while Apply runs: Apply reads and writes what it holds to the end.
    {"constraint_function_lets_go_of_the_record",
     "local rec = ggCreateG(gGenerateRect(0, 0, 2, 1, 4)) local n, out = 0, {} "
     "for k, let_go in ipairs({function(o) rec.points = mbase.da2Create(1, 2) rec.cells = mbase.ia2Create(1, 3) end, "
     "    function(o) mbase.delete_DArray2(rec.points) mbase.delete_IArray2(rec.cells) mbase.delete_DArray1(rec.cellvolumes) end, "
     "    function(o) delete_GridGenIO(rec) mgridio.delete_PtrggVolume(o) end}) do "
     "  local r = ggCreateG(gGenerateRect(0, 0, 2, 1, 4)) rec = r "
     "  local v = ggVolumeCreate(rec, 1) rec = r "
     "  v.constraint = function(self) n = n + 1 if n % 4 == 2 then let_go(self) collectgarbage('collect') end return 0.25 end "
     "  out[k] = tostring(ggVolumeApply(v) == nil) "
     "  v = nil collectgarbage('collect') "
     "end "
     "return n .. ' ' .. table.concat(out, ' ') ",
     "12 false false false"},
    // A function that applies its own object again: the outer Apply gets
    // its corner views back and answers every cell as a plain Apply does.
    {"constraint_function_applies_its_object_again",
     "local out = {} "
     "for _, nest in ipairs({false, true}) do "
     "  local rec = ggCreateG(gGenerateRect(0, 0, 2, 1, 4)) local first, fails = true, 0 "
     "  local c = ggCellRegionsCreate(rec, 1e-9, 1) "
     "  c.cellregion = function(self) "
     "    if nest and first then first = false ggCellRegionsApply(self) end "
     "    local ok, r = pcall(function() return self:gt_3d(1, 0.5) end) "
     "    if not ok then fails = fails + 1 return 7 end return r and 2 or 3 end "
     "  ggCellRegionsApply(c) "
     "  local s = {fails} for i = 1, mbase.ia1NAll(rec.cellregions) do s[#s + 1] = mbase.ia1Get(rec.cellregions, i) end "
     "  out[#out + 1] = table.concat(s, ',') "
     "end "
     "return out[1] == out[2] and out[1]:sub(1, 2) == '0,' and 'same' or table.concat(out, ' ')",
     "same"},
    {"constraint_member_attached",
     "local c = ggCellRegionsCreate(ggCreate(), 1e-9, 3) c.cellregion = function(o) return 4 end "
     "local d = ggCellRegionsCreate(ggCreate(), 1e-9, 3) "
     "return type(c.cellregion) .. ' ' .. type(d.cellregion)",
     "function nil"},
    {"constraint_default_without_member",
     "local r = ggCreateG(gGenerateRect(1, 1, 0, 0, 10)) ggVolumeApply(ggVolumeCreate(r, 0.5)) "
     "return mbase.da1Get(r.cellvolumes, 1)",
     "0.5"},
    // Region numbers past the int range are the nearest int, as the script
    // layer converts numbers: the largest region, and a negative number
    // that leaves the entry as it was.
    {"constraint_regions_past_the_int_range",
     "local rec = ggCreateG(gGenerateRect(0, 0, 2, 1, 4)) local got = {} "
     "for _, v in ipairs({1e300, 1 / 0, -1e300, -1 / 0}) do "
     "  local c = ggCellRegionsCreate(rec, 1e-9, 3) c.cellregion = function() return v end "
     "  mbase.ia1Set(rec.cellregions, 1, 4) ggCellRegionsApply(c) got[#got + 1] = mbase.ia1Get(rec.cellregions, 1) "
     "end "
     "return table.concat(got, ' ')",
     "2147483647 2147483647 4 4"},
    {"refine_object_members",
     "local r = ggRefineCreate(false, ggCreate(), 1, mbase.PtrDArray1(), 0, 1) r.e2 = 3 r.e4 = 2 "
     "return r:emax_3d()",
     "3"},
    {"size_criterion", "return swig_type(ggLuaEdgeRefCreate('h'))", "Ptr< ggEdgeRef > *"},
    {"version_switch",
     "ggQembraVersion143() local a = ggIsQembraVersion143() ggQembraVersion142() "
     "return tostring(a) .. ' ' .. tostring(ggIsQembraVersion142())",
     "true true"},
};
// A case is addressed by prefix, fixture, test and case name, for example
// Mgridio/MgridioValues.ChunkYields/coordlist_five, which is the form to use in a test filter. The
// three tables share the prefix Mgridio and are told apart by their fixtures, so a case name may
// occur again in another table but not twice in the same one.
INSTANTIATE_TEST_SUITE_P(Mgridio, MgridioValues, ::testing::ValuesIn(value_cases),
                         [](auto const& i) { return std::string(i.param.name); });

// Has the same three strings as a value case but is a type of its own, because the text is used
// differently: it is searched for in the error, not compared with the whole answer.
struct RefusalCase {
  char const* name;
  // Need not return anything, since it is expected to raise. If it does run through, its answer
  // lacks the "error: " start and the test fails. Calls before the last one only prepare
  // arguments, so the message must identify the command meant to refuse.
  char const* chunk;
  char const* message;  // a substring of the Lua error
};
// As for the value cases, a readable name in place of pointer bytes.
void PrintTo(RefusalCase const& c, std::ostream* os) { *os << c.name; }

// A separate fixture because a parameterized suite has one parameter type and one set of test
// bodies; these cases need the error checks and not the exact comparison.
class MgridioRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Checks three things in turn: the chunk raised, the error carries the expected words, and the
// interpreter is still usable. The first two are separate because a command could also return a
// text that happens to contain the words without raising an error.
TEST_P(MgridioRefusals, LuaErrorNamesTheCommand) {
  // Both evaluations have to use this one Rig. A second Rig would start with a new state and say
  // nothing about what the error left behind in the first.
  Rig r;
  std::string const out = r.eval(GetParam().chunk);
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix: it gives 0 when the text begins with "error: " and npos otherwise, even if the
  // words occur further on.
  EXPECT_EQ(out.rfind("error: ", 0), 0u) << out;
  // Only a part is looked for, so whatever else the error text contains, such as a chunk position,
  // does not matter. Some rows give just a command name such as "ggDim": there the test settles
  // who refuses, while the rows with a full sentence also settle the reason.
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
  // The state goes on working after the error.
  EXPECT_EQ(r.eval("return ggDim(ggCreate())"), "0");
}

// Arguments that fit no form of a command give "overloaded function '...'": createRecMask(1, 0, 1,
// 2) is a region and three limits, so the second minimum lacks its maximum. Arguments that fit but
// hold an unusable value give the message of a check, with the command's name in front. For
// counts, 20.5 is "not a whole number", while 0/0, 1/0 and 1e12 are "outside the integer range";
// createCoordList refuses 0/0 and 1e12 as well but drops a fraction. ggCreate1D(0, 4, 0.25) makes
// 4 cells, so an array of 2 bounds does not fit.
RefusalCase const refusal_cases[] = {
    {"qembra_record_alone", "ggQembra(ggCreate())", "overloaded function 'ggQembra'"},
    {"qembra_number_as_criterion", "ggQembra(ggCreate(), 'pQ', 3)",
     "overloaded function 'ggQembra'"},
    {"rec_mask_one_number", "createRecMask(1)", "overloaded function 'createRecMask'"},
    {"rec_mask_four_numbers", "createRecMask(1, 0, 1, 2)", "overloaded function 'createRecMask'"},
    {"to_bdomain_of_a_mask", "toBDomain(createMaskList())", "overloaded function 'toBDomain'"},
    {"get_grid_three_arguments",
     "createDomain1d(createCoordList(3, 0, 1)):getGrid(0, 256, 1)", "getGrid"},
    {"dim_missing", "ggDim()", "ggDim"},
    {"qbio_of_nothing", "ggCreateQBIO(nil)", "ggCreateQBIO: the wrapper is empty"},
    {"qbio_of_a_record", "ggCreateQBIO(ggCreate())", "ggCreateQBIO"},
    {"dim_of_a_number", "ggDim(1)", "ggDim"},
    {"dim_of_an_array", "ggDim(mbase.da2Create(2, 2))", "ggDim"},
    {"dim_of_an_empty_pointer", "ggDim(mgridio.PtrGridGenIO())", "ggDim: the record is empty"},
    {"field_of_an_empty_pointer", "return PtrGridGenIO_points_get(mgridio.PtrGridGenIO())",
     "PtrGridGenIO_points_get: the pointer is empty"},
    {"field_set_to_the_wrong_array", "ggCreate().points = mbase.ia2Create(2, 2)", "points"},
    {"qembra_of_an_empty_record", "ggQembra(mgridio.PtrGridGenIO(), 'pQ')", "ggQembra: the record is empty"},
    {"dump_of_an_empty_record", "ggDumpQembra(mgridio.PtrGridGenIO(), 'x.node')",
     "ggDumpQembra: the record is empty"},
    {"write_an_empty_grid", "gWrite(mgrid.PtrGrid(), 'x.grid')", "gWrite: "},
    {"write_sg_of_a_record", "gWriteSG(ggCreate(), 'x.sg')", "gWriteSG"},
    {"dump_without_a_name", "gDump(mgrid.PtrGrid())", "gDump"},
    {"coordlist_beyond_int", "createCoordList(1e12, 0, 1)", "createCoordList: n outside the integer range"},
    {"domain_of_an_empty_list", "createDomain1d(mgridio.PtrDomain1d())", "createDomain1d"},
    {"domain_on_empty_array", "createDomain2d(mbase.PtrDArray1(), createCoordList(2, 0, 1))",
     "createDomain2d: a coordinate list is empty"},
    {"grid_order_unknown", "createDomain1d(createCoordList(3, 0, 1)):getGrid(7)",
     "search order 7 is neither SELECT_FIRST nor SELECT_LAST"},
    {"region_order_unknown", "createMaskList():getRegionID(0.5, 0.1, 2)",
     "MaskList_getRegionID: search order 2"},
    {"add_empty_mask", "createDomain1d(createCoordList(3, 0, 1)):addMask(mgridio.PtrMask())",
     "BDomain_addMask: the mask is empty"},
    {"generate_record_alone", "ggGenerate(ggCreate())", "overloaded function 'ggGenerate'"},
    {"generate_of_an_empty_record", "ggGenerate(mgridio.PtrGridGenIO(), 'pQ')", "ggGenerate: the record is empty"},
    {"grid_generate_of_an_empty_record", "gGenerate(mgridio.PtrGridGenIO(), 1, 30)", "gGenerate: the record is empty"},
    {"line_without_a_bound", "gridgen1d(ggCreate())", "overloaded function 'gridgen1d'"},
    {"create_1d_of_a_string", "ggCreate1D(0, 'x')", "overloaded function 'ggCreate1D'"},
    {"identify_without_tolerance", "ggIdentifyPoints(ggCreate())", "ggIdentifyPoints"},
    {"record_of_an_empty_grid", "ggCreateG(mgrid.PtrGrid())", "ggCreateG: "},
    {"grid_of_an_empty_record", "gCreateGG(mgridio.PtrGridGenIO())", "gCreateGG: the record is empty"},
    {"rect_count_beyond_int", "gGenerateRect(1, 1, 0, 0, 1e12)",
     "gGenerateRect: desired_nnodes outside the integer range"},
    {"tetrahedron_missing_count", "gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1)",
     "gGenerateTetrahedron"},
    {"write_ele_of_a_record", "gWriteELE(ggCreate(), 'x.ele')", "gWriteELE"},
    {"write_poly_of_an_empty_record", "ggWritePoly(mgridio.PtrGridGenIO(), 'x.poly')",
     "ggWritePoly: the record is empty"},
    {"write_gg_of_an_empty_record", "ggWriteGG(mgridio.PtrGridGenIO(), 'x.lua')",
     "ggWriteGG: the record is empty"},
    {"refine_bounds_of_another_length",
     "gRefine(gGenerateRect(1, 1, 0, 0, 10), mbase.da1Create(1), 'raQ')", "gRefine: 1 cell bounds for"},
    {"refine_1d_without_bounds", "gref1d(gGenerateRect(1, 1, 0, 0, 10), mbase.PtrDArray1())",
     "gref1d: the bound array is empty"},
    {"refine_1d_of_a_planar_grid",
     "local g = gGenerateRect(0, 0, 1, 1, 4) local h = mbase.da1Create(gNElements(g, gCell)) gref1d(g, h)",
     "gref1d: the grid has 2 space dimensions, not 1"},
    {"refine_1d_bounds_of_another_length",
     "gref1d(gCreateGG(ggCreate1D(0, 4, 0.25)), mbase.da1Create(2))", "gref1d: 2 cell bounds for 4 cells"},
    {"constraint_of_an_empty_record", "ggVolumeCreate(mgridio.PtrGridGenIO(), 1)",
     "ggVolumeCreate: the record is empty"},
    {"constraint_without_cells", "ggCellRegionsApply(ggCellRegionsCreate(ggCreate(), 0, 1))",
     "ggCellRegionsApply: the record has no points"},
    {"facet_regions_without_facets",
     "ggFacetRegionsApply(ggFacetRegionsCreate(GridGenIO({points = mbase.da2Create(3, 2)}), 0, 1))",
     "ggFacetRegionsApply: the record has no facets"},
    {"refine_without_point_values",
     "ggRefineApply(ggRefineCreate(false, ggCreateG(gGenerateRect(1, 1, 0, 0, 10)), 1, mbase.PtrDArray1(), 0, 1))",
     "ggRefineApply: the point values are empty"},
    {"predicate_outside_apply",
     "ggVolumeCreate(ggCreateG(gGenerateRect(1, 1, 0, 0, 10)), 1):lt_3d(1, 0)",
     "the corners hold coordinates only while Apply runs"},
    {"member_of_another_name", "ggVolumeCreate(ggCreateG(gGenerateRect(1, 1, 0, 0, 10)), 1).cellregion = 1",
     "PtrggVolume: no member 'cellregion' to set"},
    {"apply_of_an_empty_object", "ggRefineApply(mgridio.PtrggRefine())", "ggRefineApply: the object is empty"},
    // A function that raises ends its Apply with its message, once.
    {"constraint_function_raises",
     "local v = ggVolumeCreate(ggCreateG(gGenerateRect(0, 0, 2, 1, 4)), 1) "
     "v.constraint = function(self) error('inner') end ggVolumeApply(v)",
     "constraint: "},
    {"region_function_raises",
     "local c = ggCellRegionsCreate(ggCreateG(gGenerateRect(0, 0, 2, 1, 4)), 1e-9, 1) "
     "c.cellregion = function(self) error('inner') end ggCellRegionsApply(c)",
     "cellregion: "},
    {"members_of_an_empty_domain", "mgridio.PtrDomain3d():getZmax()", "the pointer is empty"},
    {"deleted_criterion",
     "local e = ggLuaEdgeRefCreate('h') mgridio.delete_PtrggEdgeRef(e) ggQembra(ggCreate(), 'pQ', e)",
     "ggQembra: the criterion is empty"},
    // A name, path or switch string is never nil.
    {"read_nil", "gRead(nil)", "gRead: argument 1 is nil"},
    {"write_nil", "gWrite(gGenerateRect(0, 0, 1, 1, 10), nil)", "gWrite: argument 2 is nil"},
    {"write_sg_nil", "gWriteSG(gGenerateRect(0, 0, 1, 1, 10), nil)", "gWriteSG: argument 2 is nil"},
    {"criterion_of_nil", "ggLuaEdgeRefCreate(nil)", "ggLuaEdgeRefCreate: argument 1 is nil"},
    {"generate_nil_switches", "ggGenerate(ggCreateG(gGenerateRect(0, 0, 1, 1, 10)), nil)",
     "ggGenerate: argument 2 is nil"},
    {"grid_generate_nil_switches", "gGenerate(ggCreateG(gGenerateRect(0, 0, 1, 1, 10)), nil, 1, 1)",
     "gGenerate: argument 2 is nil"},
    {"qembra_nil_switches", "ggQembra(ggCreate(), nil)", "ggQembra: argument 2 is nil"},
    {"triangle_nil_switches", "ggTriangle(ggCreate(), nil)", "ggTriangle: argument 2 is nil"},
    {"qembra_file_nil", "ggQembraF(nil, 'pQ')", "ggQembraF: argument 1 is nil"},
    {"load_nil", "ggLoadQembra(nil)", "ggLoadQembra: argument 1 is nil"},
    {"refine_nil_switches", "local g = gGenerateRect(0, 0, 1, 1, 10) gRefine(g, mbase.da1Create(gNElements(g, gCell)), nil)",
     "gRefine: argument 3 is nil"},
    {"line_nil_switches", "gridgen1d(ggCreate(), nil)", "gridgen1d: argument 2 is nil"},
    // Numbers for an int are whole and within its range.
    {"rect_count_fraction", "gGenerateRect(0, 0, 1, 1, 20.5)", "gGenerateRect: desired_nnodes is not a whole number"},
    {"rect_count_nan", "gGenerateRect(0, 0, 1, 1, 0/0)", "gGenerateRect: desired_nnodes outside the integer range"},
    {"level_infinite", "gGenerateTetrahedron3(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1/0)",
     "gGenerateTetrahedron3: level_max outside the integer range"},
    {"partition_fraction", "gGenerate(ggCreateG(gGenerateRect(0, 0, 1, 1, 10)), 'pQ', 2.5, 1)",
     "gGenerate: argument 3 is not a whole number"},
    {"region_fraction", "ggCellRegionsCreate(ggCreate(), 0, 1.5)", "ggCellRegionsCreate: defregion is not a whole number"},
    {"create_1d_count_fraction", "ggCreate1D(0, 2.5, 0.1)", "ggCreate1D: n is not a whole number"},
    {"coordlist_nan", "createCoordList(0/0, 0, 1)", "createCoordList: n outside the integer range"},
};
// Each row becomes a test with its own interpreter, so a row can be run alone through its name,
// for example Mgridio/MgridioRefusals.LuaErrorNamesTheCommand/dim_missing, and does not depend on
// the rows before it.
INSTANTIATE_TEST_SUITE_P(Mgridio, MgridioRefusals, ::testing::ValuesIn(refusal_cases),
                         [](auto const& i) { return std::string(i.param.name); });

// Records a driver or the grid conversion cannot read whole: each is
// refused before anything is lent or built, with a Lua error naming the
// field, and the state goes on. The record is GridGenIO{...} of `fields`,
// written with the helpers of `record_helpers`; `call` runs on it as r.
struct RecordCase {
  // Names the defect and not the command, since several rows send different defects to the same
  // command.
  char const* name;
  // A Lua expression that yields a table, not a list of fields: either a literal in braces or a
  // call such as with(polygons, {...}). It is pasted between the parentheses of GridGenIO( ), so
  // it must be a single expression and may use the locals that the helpers define.
  char const* fields;
  // Runs after the record has been built and reaches it as the local r. Where a row selects
  // another version, the call sits in a function under pcall, so the step back to 1.4.2 is reached
  // after a refusal too. The error is then raised again with level 0, which adds no position, and
  // the test sees the same message as without the wrapping.
  char const* call;
  char const* message;  // a substring of the Lua error
};
// Again the case name, so that a failing record is recognized at once in the report.
void PrintTo(RecordCase const& c, std::ostream* os) { *os << c.name; }

// Lua source placed before each record. da2 and ia2 take the column count from the first row, so
// the table needs at least one row and the rows should be equally long: da2({{0.1, 0.1}}) is a 1 x
// 2 array. Row i of faces leaves out corner i of the tetrahedron, so row 1 is 2, 3, 4. with copies
// base first and more second, so a field given in both comes from more, and the shared polygons
// table itself stays unchanged. Each piece ends in a blank, because the pieces are joined without
// separators.
char const* const record_helpers =
    "local function da2(t) local a = mbase.da2Create(#t, #t[1]) for i, x in ipairs(t) do "
    "for k, v in ipairs(x) do mbase.da2Set(a, i, k, v) end end return a end "
    "local function ia2(t) local a = mbase.ia2Create(#t, #t[1]) for i, x in ipairs(t) do "
    "for k, v in ipairs(x) do mbase.ia2Set(a, i, k, v) end end return a end "
    "local function ia1(t) local a = mbase.ia1Create(#t) for i, v in ipairs(t) do mbase.ia1Set(a, i, v) end return a end "
    "local function da1(t) local a = mbase.da1Create(#t) for i, v in ipairs(t) do mbase.da1Set(a, i, v) end return a end "
    "local tet = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}} "
    "local faces = {{2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}} "
    "local square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}} "
    "local sides = {{1, 2}, {2, 3}, {3, 4}, {4, 1}} "
    // The four faces of the tetrahedron as polygons, one facet each.
    "local polygons = {points = da2(tet), facetregions = ia1({1, 2, 3, 4}), "
    "facetpolygonlist = ia1({2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3})} "
    "local function with(base, more) local t = {} for k, v in pairs(base) do t[k] = v end "
    "for k, v in pairs(more) do t[k] = v end return t end ";

// Kept apart from the other refusals because its chunks are assembled from parts and its output is
// captured, which the plain refusal tests do not need.
class MgridioRecords : public ::testing::TestWithParam<RecordCase> {};

// The message has to name the field of the record, and often the row or entry with its allowed
// range, and not merely the command. A bad record that was passed on and failed later would give
// another text or no Lua error at all, so the test also shows that the check comes early enough.
TEST_P(MgridioRecords, RefusedNamingTheField) {
  Rig r;
  // The helpers come first because their locals must be defined before the fields use them. For
  // planar_line_points the chunk ends in: local r = GridGenIO({points = da2({{0}, {1}, {2}})})
  // ggTriangle(r, 'Q'). All of it is one chunk, so the locals remain visible to the call.
  std::string const chunk = std::string(record_helpers) + "local r = GridGenIO(" + GetParam().fields + ") " +
                            GetParam().call;
  // Started just before the evaluation, so only what the chunk prints is caught. Standard error is
  // not captured and still reaches the test log.
  testing::internal::CaptureStdout();
  std::string const out = r.eval(chunk);
  // The caught text is dropped on purpose: the refusal is judged by the Lua error alone. The call
  // is still needed, because it ends the capture; without it the failure reports below would be
  // swallowed, and the next test to start a capture would stop the program.
  testing::internal::GetCapturedStdout();
  // An answer without this start means that the record was accepted and the call returned
  // normally, which is a failure even if the text happens to mention the field.
  EXPECT_EQ(out.rfind("error: ", 0), 0u) << out;
  // The expected text begins with "record: " and not with a command name, so the same wording is
  // looked for whether the record goes to ggQembra, ggTriangle, ggGenerate, gGenerate or
  // gCreateGG.
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
  // Uses the same interpreter as the refused call. A new record has no points and so dimension 0;
  // any other answer means that the refusal left the state or the binding unable to build and read
  // a record.
  EXPECT_EQ(r.eval("return ggDim(ggCreate())"), "0");
}

// Each version's run, the selection put back to 1.4.2 whatever happens.
#define MGIO_IN_VERSION(v, call) \
  "ggQembraVersion" v "() local ok, e = pcall(function() " call " end) ggQembraVersion142() if not ok then error(e, 0) end"

// The 12 corners are cut by facetpolygonindexes 1, 4, 7, 10, 13: a polygon runs from its index to
// the entry before the next one, so the last index is one past the list. Hence 13 is the highest
// index allowed, two equal entries (4, 4) mean a polygon without corners, and 4 facets need 5
// entries in facetpolygons. facetholes follows the same scheme, so one hole point allows 1..2.
// Column counts follow the dimension: cells of 4 and facets of 3 columns in space, cells of 3 and
// facets of 2 in the plane.
RecordCase const record_cases[] = {
    {"polygon_index_past_the_list", "with(polygons, {facetpolygonindexes = ia1({1, 4, 7, 10, 500}), facetpolygons = ia1({1, 2, 3, 4, 5})})",
     "ggQembra(r, 'pQ')", "record: facetpolygonindexes entry 5 is 500, outside 1..13"},
    {"facet_polygons_past_the_indexes", "with(polygons, {facetpolygonindexes = ia1({1, 4, 7, 10, 13}), facetpolygons = ia1({1, 2, 3, 4, 90})})",
     "ggQembra(r, 'pQ')", "record: facetpolygons entry 5 is 90, outside 1..5"},
    {"holes_past_the_hole_points",
     "with(polygons, {facetpolygonindexes = ia1({1, 4, 7, 10, 13}), facetpolygons = ia1({1, 2, 3, 4, 5}), "
     "facetholepoints = da2({{0.1, 0.1, 0}}), facetholes = ia1({1, 1, 1, 1, 50})})",
     "ggQembra(r, 'pQ')", "record: facetholes entry 5 is 50, outside 1..2"},
    {"polygon_without_corners", "with(polygons, {facetpolygonindexes = ia1({1, 4, 4, 7, 10, 13}), facetpolygons = ia1({1, 2, 3, 4, 6})})",
     "ggQembra(r, 'pQ')", "record: facetpolygonindexes entry 3 is 4, not above entry 2 (4)"},
    {"short_facet_polygons", "with(polygons, {facetpolygonindexes = ia1({1, 4, 7, 10, 13}), facetpolygons = ia1({1, 2, 3, 4})})",
     "ggQembra(r, 'pQ')", "record: facetpolygons of 4 entries, not 5"},
    {"polygon_corner_past_the_points",
     "with(polygons, {facetpolygonlist = ia1({2, 3, 9, 1, 3, 4, 1, 2, 4, 1, 2, 3}), "
     "facetpolygonindexes = ia1({1, 4, 7, 10, 13}), facetpolygons = ia1({1, 2, 3, 4, 5})})",
     "ggQembra(r, 'pQ')", "record: facetpolygonlist entry 3 names point 9, outside 1..4"},
    {"plane_record_in_space", "{points = da2(square), facets = ia2(sides), facetregions = ia1({1, 2, 3, 4})}",
     "ggQembra(r, 'pQ')", "record: points of dimension 2, not 3"},
    {"cells_of_three_columns_in_space",
     "{points = da2(tet), cells = ia2({{1, 2, 3}}), cellregions = ia1({1}), facets = ia2(faces), facetregions = ia1({1, 2, 3, 4})}",
     "ggQembra(r, 'rQ')", "record: cells of 3 columns, not 4"},
    {"more_facet_regions_than_facets", "{points = da2(tet), facets = ia2(faces), facetregions = ia1({1, 2, 3, 4, 5, 6, 7, 8})}",
     "ggQembra(r, 'pQ')", "record: facets (4 rows) with facetregions of 8 entries, not 4"},
    {"plane_region_points_in_space",
     "{points = da2(tet), facets = ia2(faces), facetregions = ia1({1, 2, 3, 4}), regionpoints = da2({{0.1, 0.1}}), "
     "regionnumbers = ia1({5}), regionvolumes = da1({0.1})}",
     "ggQembra(r, 'pAaQ')", "record: regionpoints of 2 columns, not 3"},
    {"facet_names_point_0", "{points = da2(tet), facets = ia2({{2, 3, 4}, {1, 3, 4}, {1, 2, 0}, {1, 2, 3}}), facetregions = ia1({1, 2, 3, 4})}",
     "ggQembra(r, 'pQ')", "record: facets row 3 names point 0, outside 1..4"},
    {"facet_past_the_points_141", "{points = da2(tet), facets = ia2({{2, 3, 4}, {1, 3, 4}, {1, 2, 5}, {1, 2, 3}}), facetregions = ia1({1, 2, 3, 4})}",
     MGIO_IN_VERSION("141", "ggQembra(r, 'pQ')"), "record: facets row 3 names point 5, outside 1..4"},
    {"facet_past_the_points_143", "{points = da2(tet), facets = ia2({{2, 3, 4}, {1, 3, 4}, {1, 2, 100000}, {1, 2, 3}}), facetregions = ia1({1, 2, 3, 4})}",
     MGIO_IN_VERSION("143", "ggQembra(r, 'pQ')"), "record: facets row 3 names point 100000, outside 1..4"},
    {"plane_points_to_add", "{points = da2(tet), facets = ia2(faces), facetregions = ia1({1, 2, 3, 4}), refpoints = da2({{0.1, 0.1}})}",
     MGIO_IN_VERSION("141", "ggQembra(r, 'pQ')"), "record: refpoints of 2 columns, not 3"},
    {"rebuild_without_cells", "{points = da2(tet), facets = ia2(faces), facetregions = ia1({1, 2, 3, 4})}",
     "ggQembra(r, 'rQ')", "record: switch r rebuilds a mesh from its cells, and this record has none"},
    {"rebuild_with_facet_polygons",
     "with(polygons, {cells = ia2({{1, 2, 3, 4}}), cellregions = ia1({1}), facetpolygonindexes = ia1({1, 4, 7, 10, 13}), "
     "facetpolygons = ia1({1, 2, 3, 4, 5})})",
     MGIO_IN_VERSION("143", "ggQembra(r, 'rQ')"), "record: switch r takes the faces of the cells as facets of 3 columns"},
    {"boundary_test_without_cells", "{points = da2(tet), facets = ia2(faces), facetregions = ia1({1, 2, 3, 4})}",
     "ggQembraDelaunyOnBoundary(r)", "record: the boundary test rebuilds a mesh from its cells"},
    {"front_end_in_space", "{points = da2(tet), facets = ia2({{2, 3, 4}, {1, 3, 4}, {1, 2, 7}, {1, 2, 3}}), facetregions = ia1({1, 2, 3, 4})}",
     "ggGenerate(r, 0.1, 30)", "record: facets row 3 names point 7, outside 1..4"},
    {"planar_cells_without_regions", "{points = da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), cells = ia2({{1, 2, 3}})}",
     "ggTriangle(r, 'rQ')", "record: cells (1 rows) without cellregions"},
    {"planar_line_points", "{points = da2({{0}, {1}, {2}})}", "ggTriangle(r, 'Q')", "record: points of dimension 1, not 2"},
    {"planar_short_cell_volumes",
     "{points = da2(square), cells = ia2({{1, 2, 3}, {1, 3, 4}}), cellregions = ia1({1, 1}), cellvolumes = da1({0.1})}",
     "ggTriangle(r, 'rQ')", "record: cells (2 rows) with cellvolumes of 1 entries, not 2"},
    {"planar_facets_of_three_columns", "{points = da2(square), facets = ia2({{1, 2, 3}, {2, 3, 4}})}", "ggTriangle(r, 'pQ')",
     "record: facets of 3 columns, not 2"},
    {"planar_regions_in_space",
     "{points = da2(square), facets = ia2(sides), regionpoints = da2({{0.5, 0.5, 0}}), regionnumbers = ia1({1}), regionvolumes = da1({0.1})}",
     "ggTriangle(r, 'pQ')", "record: regionpoints of 3 columns, not 2"},
    {"grid_generated_from_a_bad_side", "{points = da2(square), facets = ia2({{1, 2}, {2, 3}, {3, 4}, {4, 9}}), facetregions = ia1({1, 2, 3, 4})}",
     "gGenerate(r, 'pQ')", "record: facets row 4 names point 9, outside 1..4"},
    {"grid_of_short_cell_regions",
     "{points = da2(square), cells = ia2({{1, 2, 3}, {2, 4, 3}}), cellregions = ia1({1}), facets = ia2({{1, 2}}), facetregions = ia1({1})}",
     "gCreateGG(r)", "record: cells (2 rows) with cellregions of 1 entries, not 2"},
    {"grid_of_wide_cells", "{points = da2(square), cells = ia2({{1, 2, 3, 4}}), cellregions = ia1({1}), facets = ia2({{1, 2}}), facetregions = ia1({1})}",
     "gCreateGG(r)", "record: cells of 4 columns, not 3"},
    {"grid_cell_names_point_0",
     "{points = da2(square), cells = ia2({{1, 2, 3}, {1, 3, 0}}), cellregions = ia1({1, 1}), facets = ia2({{1, 2}}), facetregions = ia1({1})}",
     "gCreateGG(r)", "record: cells row 2 names point 0, outside 1..4"},
    {"grid_negative_region",
     "{points = da2(square), cells = ia2({{1, 2, 3}, {1, 3, 4}}), cellregions = ia1({1, -1}), facets = ia2({{1, 2}}), facetregions = ia1({1})}",
     "gCreateGG(r)", "record: cellregions entry 2 is region -1, below 0"},
};
// Because each record runs in an interpreter of its own, a refused record cannot hand damaged
// arrays on to the next row, and the rows may be reordered or filtered freely.
INSTANTIATE_TEST_SUITE_P(Mgridio, MgridioRecords, ::testing::ValuesIn(record_cases),
                         [](auto const& i) { return std::string(i.param.name); });

}  // namespace
