// Generator input files: the square's ".poly", "PolyX 1.0" and record
// script compared whole (creation time masked), a record in space written
// through each generator version with its cells kept, and the refusals,
// which leave an existing file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <sstream>

#include "grid/tests/gridtest.h"
#include "gridgen/gridfile_genin.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "ldf/ldf.h"
#include "luacxx/luacxxu.h"
#include "luacxx/swigext_lua.h"
#include "swiglualdf/swl_ldf_open.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

// The creation time lines of either comment form become "<time>".
std::string masked(std::string const& path) {
  std::istringstream in(vxtest::read_file(path));
  std::string line, out;
  while (std::getline(in, line)) {
    for (char const* head : {"# Creation date: ", "-- Creation date: "})
      if (line.rfind(head, 0) == 0) line = std::string(head) + "<time>";
    out += line + "\n";
  }
  return out;
}

Ptr<DArray1> da1(std::vector<double> const& v) {
  Ptr<DArray1> a(new DArray1((int)v.size()));
  for (int i = 1; i <= (int)v.size(); ++i) (*a)(i) = v[i - 1];
  return a;
}

// The unit square: sides of regions 1 to 4, one region point of region 1
// with the area bound 0.01.
Ptr<GridGenIO> square() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2);
  gg->facets = ia2({{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 2);
  gg->facetregions = ia1({1, 2, 3, 4});
  gg->regionpoints = da2({{0.5, 0.5}}, 2);
  gg->regionnumbers = ia1({1});
  gg->regionvolumes = da1({0.01});
  return gg;
}

// A tetrahedron with its four faces of regions 1 to 4 and its one cell.
Ptr<GridGenIO> tetrahedron() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3);
  gg->facets = ia2({{1, 3, 2}, {1, 2, 4}, {2, 3, 4}, {3, 1, 4}}, 3);
  gg->facetregions = ia1({1, 2, 3, 4});
  gg->cells = ia2({{1, 2, 3, 4}}, 4);
  gg->cellregions = ia1({1});
  return gg;
}

Ptr<GridGenIO> line() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2({{0}, {1}}, 1);
  return gg;
}

std::string const square_points = "1 0 0 \n2 1 0 \n3 1 1 \n4 0 1 \n";
std::string const square_segments = "1 1 2 1 \n2 2 3 2 \n3 3 4 3 \n4 4 1 4 \n";
std::string const square_region = "1 0.5 0.5 1 0.01 \n";

TEST(GeneratorInput, PolyOfTheSquare) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.poly");
  ggWritePoly(square(), path.c_str());
  EXPECT_EQ(masked(path), "# Created by ggWritePoly of vandok2 0.44\n# Creation date: <time>\n"
                          "#\nvertices\n4 2 0 0\n" +
                              square_points + "#\nsegments\n4 1 \n" + square_segments +
                              "\n0\n#\nregions\n1\n" + square_region);
}

TEST(GeneratorInput, PolyxOfTheSquare) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.polyx");
  ggWritePolyx(square(), path.c_str());
  EXPECT_EQ(masked(path), "PolyX 1.0\n# Created by ggWritePolyx of vandok2 0.44\n# Creation date: <time>\n"
                          "#\nDIMENSION 2\n#\nNODES 4\n" +
                              square_points + "#\nSEGMENTS 4\n" + square_segments + "\nREGIONS 1\n" +
                              square_region + "\nEND\n");
}

TEST(GeneratorInput, ScriptOfTheSquare) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.lua");
  ggWriteGG(square(), path.c_str());
  std::string const zero = " 0.0000000000000000e+00", one = " 1.0000000000000000e+00",
                    half = " 5.0000000000000000e-01";
  EXPECT_EQ(masked(path), "-- Created by ggWriteGrid of vandok2 0.44\n-- Creation date: <time>\n"
                          "_gridgenio={}\n"
                          "_gridgenio.points=da2Create(4,2)\nData{_gridgenio.points}\n$\n" +
                              zero + zero + "\n" + one + zero + "\n" + one + one + "\n" + zero + one +
                              "\n$\n"
                              "_gridgenio.facets=ia2Create(4,2)\nData{_gridgenio.facets}\n$\n"
                              " 1 2\n 2 3\n 3 4\n 4 1\n$\n"
                              "_gridgenio.facetregions=ia1Create(4)\nData{_gridgenio.facetregions}\n$\n"
                              "1\n2\n3\n4\n$\n"
                              "_gridgenio.regionpoints=da2Create(1,2)\nData{_gridgenio.regionpoints}\n$\n" +
                              half + half +
                              "\n$\n"
                              "_gridgenio.regionnumbers=ia1Create(1)\nData{_gridgenio.regionnumbers}\n$\n"
                              "1\n$\n"
                              "_gridgenio.regionvolumes=da1Create(1)\nData{_gridgenio.regionvolumes}\n$\n"
                              "1.0000000000000000e-02\n$\n"
                              "return GridGenIO(_gridgenio)\n");
}

// The array a script's table holds under key, or null.
template <class A>
A* field(lua_State* L, char const* key, char const* type) {
  lua_getfield(L, -1, key);
  void* p = nullptr;
  _swigext_touserdata(L, -1, &p, PtrOfT(type).c_str());
  lua_pop(L, 1);
  return p ? static_cast<Ptr<A>*>(p)->get() : nullptr;
}

template <class A>
void expect_same(A const* got, Ptr<A> const& want, char const* key) {
  ASSERT_TRUE(got) << key;
  ASSERT_EQ(got->nrow(), want->nrow()) << key;
  ASSERT_EQ(got->ncol(), want->ncol()) << key;
  for (int i = 1; i <= want->nrow(); ++i)
    for (int j = 1; j <= want->ncol(); ++j)
      EXPECT_EQ(got->getVal()[(i - 1) * want->ncol() + j], want->getVal()[(i - 1) * want->ncol() + j])
          << key << "(" << i << "," << j << ")";
}

// Evaluated by the data-file reader, the script hands GridGenIO a table of
// the record's six arrays; here GridGenIO returns that table as it is. The
// binary's one interpreter is used (the array module opens in one only) and
// its GridGenIO put back afterwards.
TEST(GeneratorInput, ScriptRebuildsTheArrays) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.lua");
  Ptr<GridGenIO> gg = square();
  ggWriteGG(gg, path.c_str());
  ldf_extend(swl_ldf_open, "mldf");
  lua_State* L = luacxx_lua_state(true);
  ldf_openstdlibs(L);  // the data-file layer and its extensions, once per interpreter
  int const top = lua_gettop(L);
  lua_getglobal(L, "GridGenIO");
  ASSERT_EQ(luaL_dostring(L, "function GridGenIO(t) return t end"), 0);
  ASSERT_EQ(ldf_dofile(L, path.c_str(), 0), 0);
  ASSERT_TRUE(lua_istable(L, -1));
  expect_same(field<TArray2<double>>(L, "points", "TArray2<double>"), gg->points, "points");
  expect_same(field<TArray2<int>>(L, "facets", "TArray2<int>"), gg->facets, "facets");
  expect_same(field<TArray1<int>>(L, "facetregions", "TArray1<int>"), gg->facetregions, "facetregions");
  expect_same(field<TArray2<double>>(L, "regionpoints", "TArray2<double>"), gg->regionpoints, "regionpoints");
  expect_same(field<TArray1<int>>(L, "regionnumbers", "TArray1<int>"), gg->regionnumbers, "regionnumbers");
  expect_same(field<TArray1<double>>(L, "regionvolumes", "TArray1<double>"), gg->regionvolumes, "regionvolumes");
  lua_settop(L, top + 1);
  lua_setglobal(L, "GridGenIO");
}

// Without region points and segment regions: no region lines, regions 0,
// and the script leaves the absent arrays out.
TEST(GeneratorInput, AbsentFieldsWriteNoItemsOrZero) {
  vxtest::TempDir dir("gridfiles");
  Ptr<GridGenIO> gg = square();
  gg->facetregions = Ptr<IArray1>();
  gg->regionpoints = Ptr<DArray2>();
  gg->regionnumbers = Ptr<IArray1>();
  gg->regionvolumes = Ptr<DArray1>();
  ggWritePoly(gg, dir.file("a.poly").c_str());
  std::string const poly = vxtest::read_file(dir.file("a.poly"));
  EXPECT_NE(poly.find("\n4 1 \n1 1 2 0 \n"), std::string::npos) << poly;
  EXPECT_EQ(poly.substr(poly.size() - 11), "\nregions\n0\n") << poly;
  ggWriteGG(gg, dir.file("a.lua").c_str());
  std::string const script = vxtest::read_file(dir.file("a.lua"));
  EXPECT_NE(script.find("_gridgenio.facets=ia2Create(4,2)\n"), std::string::npos);
  for (char const* absent : {"facetregions", "regionpoints", "regionnumbers", "regionvolumes"})
    EXPECT_EQ(script.find(absent), std::string::npos) << absent;
}

void select(qembra_version v) {
  if (v == qembra_version_141) ggQembraVersion141();
  if (v == qembra_version_143) ggQembraVersion143();
  if (v == qembra_version_142) ggQembraVersion142();
}

// The one tetrahedron written as box.poly through the selected version:
// its node and facet files, no element file, the record's cells kept.
void writespace(vxtest::TempDir const& dir) {
  Ptr<GridGenIO> gg = tetrahedron();
  TArray2<int>* const cells = gg->cells.get();
  ggWritePoly(gg, dir.file("box.poly").c_str());
  EXPECT_EQ(gg->cells.get(), cells);
  EXPECT_NE(access(dir.file("box.node").c_str(), F_OK), -1);
  EXPECT_NE(access(dir.file("box.ele").c_str(), F_OK), 0);
}

// In space the selected version writes its node and facet files (no
// element file: the cells are kept out of them and stay in the record).
TEST(GeneratorInput, SpaceThroughEachVersion) {
  for (qembra_version v : {qembra_version_142, qembra_version_143, qembra_version_141}) {
    SCOPED_TRACE(v);
    select(v);
    vxtest::TempDir dir("gridfiles");
    writespace(dir);
    // The generator meshes the files it was given: the one tetrahedron,
    // its faces with their regions.
    Ptr<GridGenIO> back = ggQembraF(dir.file("box.poly").c_str(), "pQ");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->points->nrow(), 4);
    EXPECT_EQ(back->cells->nrow(), 1);
    ASSERT_EQ(back->facetregions->nrow(), 4);
    std::multiset<int> regions;
    for (int i = 1; i <= 4; ++i) regions.insert((*back->facetregions)(i));
    EXPECT_EQ(regions, std::multiset<int>({1, 2, 3, 4}));
  }
  ggQembraVersion142();
}

// 1.4.1 writes the same two files; its reader takes the facets back with
// their regions.
TEST(GeneratorInput, SpaceThroughVersion141) {
  ggQembraVersion141();
  vxtest::TempDir dir("gridfiles");
  writespace(dir);
  QembraIO back(qembra_version_141, dir.file("box.poly").c_str());
  ASSERT_TRUE(back.qio141);
  EXPECT_EQ(back.qio141->numberofpoints, 4);
  ASSERT_EQ(back.qio141->numberoffacets, 4);
  std::multiset<int> regions;
  for (int i = 0; i < 4; ++i) regions.insert(back.qio141->facetmarkerlist[i]);
  EXPECT_EQ(regions, std::multiset<int>({1, 2, 3, 4}));
  ggQembraVersion142();
}

// A refused call: the writer, its record, the message. A file already at
// the path keeps its text unless the path cannot be opened at all.
struct Refusal {
  char const* name;
  std::function<void(char const* path)> call;
  char const* label;
  char const* message;
  bool openable;
};

void PrintTo(Refusal const& c, std::ostream* os) { *os << c.name; }

char const* const not_plane = "only 2D supported (param 1)";
char const* const unopenable = "file write open failed (param 2)";

Refusal const refusals[] = {
    {"polyx_in_space", [](char const* p) { ggWritePolyx(tetrahedron(), p); }, "ggWritePolyx(in,", not_plane, true},
    {"polyx_of_a_line", [](char const* p) { ggWritePolyx(line(), p); }, "ggWritePolyx(in,", not_plane, true},
    {"polyx_without_points", [](char const* p) { ggWritePolyx(ggCreate(), p); }, "ggWritePolyx(in,", not_plane,
     true},
    {"poly_of_a_line", [](char const* p) { ggWritePoly(line(), p); }, "ggWritePoly(in,", not_plane, true},
    {"poly_without_points", [](char const* p) { ggWritePoly(ggCreate(), p); }, "ggWritePoly(in,", not_plane, true},
    {"poly_unopenable", [](char const* p) { ggWritePoly(square(), p); }, "ggWritePoly(in,", unopenable, false},
    {"polyx_unopenable", [](char const* p) { ggWritePolyx(square(), p); }, "ggWritePolyx(in,", unopenable, false},
    {"script_unopenable", [](char const* p) { ggWriteGG(square(), p); }, "ggWriteGG(gg,", unopenable, false},
};

class GeneratorInputRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(GeneratorInputRefusal, EndsTheProcessLeavingTheFile) {
  Refusal const& c = GetParam();
  vxtest::TempDir dir("gridfiles");
  std::string const path = c.openable ? dir.write("kept.poly", "kept\n") : dir.file("no/kept.poly");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { c.call(path.c_str()); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find(c.label + path + ")"), std::string::npos) << "context label";
  if (c.openable) {
    EXPECT_EQ(vxtest::read_file(path), "kept\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, GeneratorInputRefusal, ::testing::ValuesIn(refusals),
                         [](::testing::TestParamInfo<Refusal> const& i) { return std::string(i.param.name); });

}  // namespace
