// Cell-type tables: the name lookup, the empty rows, and the side tables
// checked against the edge tables.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "grid/vcelltype.h"

namespace {

struct FindCase {
  char const* name;
  int code;
};
void PrintTo(FindCase const& c, std::ostream* os) { *os << '"' << c.name << '"'; }
class CellTypeFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(CellTypeFind, PrefixIgnoringCase) {
  vCellInit();
  EXPECT_EQ(vctFind(GetParam().name), GetParam().code);
}

FindCase const find_cases[] = {{"tri", 5}, {"TRIANGLE 3", 9}, {"hexa", 13}, {"", 1},
                               {"prism", 0}, {"line 2d", 4},   {"Vertex 3D", 7}, {"\xe9", 0}};
INSTANTIATE_TEST_SUITE_P(CellTypeFind, CellTypeFind, ::testing::ValuesIn(find_cases));

TEST(CellTypeTables, OnceAndEmptyRows) {
  vCellInit();
  EXPECT_EQ(vCellInit(), 0);
  EXPECT_EQ(ld_init_vcelltype(), 0);
  for (int c : {0, 12, 14}) {
    EXPECT_EQ(vcelltypename[c], nullptr);
    EXPECT_EQ(vcellnodenumber[c] + vcelledgenumber[c] + vcellsidenumber[c] + vcelldimension[c], 0);
  }
  EXPECT_EQ(vcellsidenumber[1], 2);
  EXPECT_EQ(vcellcodim[9], 1);
  EXPECT_EQ(vcellsnode[11][1][3], 3);  // closing repeat
  EXPECT_EQ(vcellsnode[5][0][2], 0);   // two-node sides have none
  EXPECT_EQ(vcellesidel[11][4], 3);
  EXPECT_EQ(vcellesider[13][4], 0);
}

// For every side and every k below its size, the neighbouring side named by
// vcellsside holds both end nodes of the edge named by vcellsedge.
TEST(CellTypeTables, NeighbourSidesShareTheEdge) {
  vCellInit();
  for (int c : {11, 13}) {
    for (int s = 0; s < vcellsidenumber[c]; ++s)
      for (int k = 0; k < vcellssize[c][s]; ++k) {
        int const e = vcellsedge[c][s][k], o = vcellsside[c][s][k];
        auto holds = [&](int side, int node) {
          for (int j = 0; j < vcellssize[c][side]; ++j)
            if (vcellsnode[c][side][j] == node) return true;
          return false;
        };
        EXPECT_NE(o, s);
        EXPECT_TRUE(holds(o, vcellenode1[c][e]) && holds(o, vcellenode2[c][e]))
            << "type " << c << " side " << s << " k " << k;
        EXPECT_TRUE(holds(s, vcellenode1[c][e]) && holds(s, vcellenode2[c][e]));
      }
  }
}

}  // namespace
