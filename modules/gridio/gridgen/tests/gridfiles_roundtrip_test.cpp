// Every format that takes a grid, written and read back through gRead, on a
// plane, a spatial and a one-dimensional grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

// How a format keeps a grid: coordinates bit for bit or to a relative
// precision, zones and partitions or only regions.
struct Format {
  char const* extension;
  double precision;  // 0: bit for bit
  bool zones;        // zones, partitions and colours come back
  bool line;         // takes one-dimensional grids
};

// Every text format writes 17 significant digits, which read back as the
// same doubles.
Format const formats[] = {{"grid", 0, true, true}, {"xgrid", 0, true, true}, {"psg", 0, true, true},
                          {"sg", 0, false, true},  {"mesh", 0, false, false}};

struct Case {
  Format format;
  char const* grid;
};

void PrintTo(Case const& c, std::ostream* os) { *os << c.grid << "." << c.format.extension; }

std::vector<Case> cases() {
  std::vector<Case> v;
  for (Format const& f : formats)
    for (char const* g : {"plane", "box", "masked_first", "masked_last", "line"})
      if (f.line || std::string(g) != "line") v.push_back({f, g});
  return v;
}

Ptr<Grid> make(std::string const& name) {
  if (name == "plane") return plane_grid();
  if (name == "box") return box_grid();
  if (name == "masked_first") return masked_box(MaskList::SELECT_FIRST);
  if (name == "masked_last") return masked_box(MaskList::SELECT_LAST);
  return line_grid();
}

void expect_close(std::vector<double> const& a, std::vector<double> const& b, double precision) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    if (precision == 0) { EXPECT_EQ(a[k], b[k]) << "value " << k; }
    else EXPECT_NEAR(a[k], b[k], precision * std::fabs(b[k])) << "value " << k;
  }
}

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, ReadsBackTheSameGrid) {
  Case const& c = GetParam();
  vxtest::TempDir dir("gridfiles");
  Ptr<Grid> g = make(c.grid);
  std::string const path = dir.file(std::string("out.") + c.format.extension);
  gWrite(g, path.c_str());
  Ptr<Grid> r = gRead(path.c_str());
  ASSERT_TRUE(r);
  EXPECT_STREQ(r->grid_name, path.c_str());
  expect_close(reals(r->coord), reals(g->coord), c.format.precision);
  EXPECT_EQ(rows_of(gCellNodes(r)), rows_of(gCellNodes(g)));
  EXPECT_EQ(rows_of(gBFaceNodes(r)), rows_of(gBFaceNodes(g)));
  EXPECT_EQ(list(gCellRegions(r)), list(gCellRegions(g)));
  EXPECT_EQ(list(gBFaceRegions(r)), list(gBFaceRegions(g)));
  if (!c.format.zones) return;
  EXPECT_EQ(list(r->zone_cells), list(g->zone_cells));
  EXPECT_EQ(list(r->zone_regions), list(g->zone_regions));
  EXPECT_EQ(list(r->bzone_bfaces), list(g->bzone_bfaces));
  EXPECT_EQ(list(r->bzone_bregions), list(g->bzone_bregions));
  EXPECT_EQ(list(r->partition_nodes), list(g->partition_nodes));
  EXPECT_EQ(list(r->partition_zone), list(g->partition_zone));
  EXPECT_EQ(list(r->partition_bzone), list(g->partition_bzone));
  EXPECT_EQ(list(r->color_partition), list(g->color_partition));
}

// The two masked boxes of the table differ, so their round trips show that
// each order's regions come back.
TEST(RoundTripFixtures, MaskedBoxesDifferInTheOverlap) {
  std::vector<int> const first = list(gCellRegions(masked_box(MaskList::SELECT_FIRST)));
  std::vector<int> const last = list(gCellRegions(masked_box(MaskList::SELECT_LAST)));
  EXPECT_NE(first, last);
  EXPECT_NE(std::find(first.begin(), first.end(), 1), first.end());
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::ValuesIn(cases()),
                         [](::testing::TestParamInfo<Case> const& i) {
                           return std::string(i.param.grid) + "_" + i.param.format.extension;
                         });

}  // namespace
