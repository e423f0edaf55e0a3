// An internal error raised during the recovery or the refinement is held
// until the kept input surface is searched: a crossing pair there is
// refused as an input error naming it, else the error's own line comes
// out with the request for a report, as it would have at once. One row per
// place raising such an error that a test can call on its own; the whole
// runs that reach them are the crossing-refusal tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qembra/mesh/mesh_structure.h"
#include QEMBRA_VERSION_H

namespace QEMBRA_NS {
namespace {

struct heldrow {
  const char* name;
  std::function<void(qembramesh&)> raise;
  const char* line;  // what the place prints when nothing explains it
};
void PrintTo(const heldrow& r, std::ostream* os) { *os << r.name; }

// Points with coordinates and a number in the marker slot (the only slot
// a message reads).
struct fakepoints {
  explicit fakepoints(qembramesh& m) {
#if QEMBRA_VERSION == 141
    m.pointnumberindex = 4;
#else
    m.pointmarkerslot = 4;
#endif
    for (int i = 0; i < 8; i++) m.setpointmark(at(i), i + 1);
  }
  double* at(int i) { return slots[i]; }
  double slots[8][8] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, -2},
                        {1, 1, 2}, {2, 2, 0}, {9, 9, 9}, {9, 9, 8}};
};

std::vector<heldrow> heldrows() {
  std::vector<heldrow> rows;
#if QEMBRA_VERSION == 141
  rows.push_back({"FacetRecovery",
                  [](qembramesh& m) { m.faceterror("formcavity", "A crossing edge is on the hull."); },
                  "Internal error in formcavity():  A crossing edge is on the hull.\n"});
  rows.push_back({"PeriodicSegmentGroup",
                  [](qembramesh& m) {
                    double pt[3] = {0, 0, 0}, sym[3];
                    qembramesh::face seg, symseg;
                    m.getsegpbcsympoint(pt, &seg, sym, &symseg, 3);
                  },
                  "Internal error in getsegpbcsympoint():  There is no segment group 3.\n"});
#else
  rows.push_back({"WalkGuard",
                  [](qembramesh& m) {
                    long steps = 0;
                    m.walkguard(steps, 0, "segfrozen");
                  },
                  "Internal error in segfrozen():  A walk over the mesh does not end.\n"});
  rows.push_back({"CoincidentSplitPoint",
                  [](qembramesh& m) {
                    fakepoints p(m);
                    double* const corners[4] = {p.at(0), p.at(1), p.at(2), p.at(3)};
                    m.coincidentpoint("repairbadtets", "bad tet", corners, 4, p.at(6), p.at(7));
                  },
                  "Internal error in repairbadtets():\n"
                  "  During repairing bad tet (1, 2, 3, 4)\n"
                  "  New point 7 is coincident with an existing vertex 8\n"});
#endif
  return rows;
}

// The kept surface: triangle (1, 2, 3) and one of a facet 2 that, when
// `crossing`, stands through it, else lies far away.
void keepsurface(qembramesh& m, fakepoints& p, bool crossing) {
  m.xmin = m.ymin = m.zmin = -10;
  m.xmax = m.ymax = m.zmax = 10;
  auto tri = [&](int a, int b, int c, int facet) {
    searchtriangle t;
    const int corners[3] = {a, b, c};
    for (int k = 0; k < 3; k++) {
      t.corners[k] = p.at(corners[k]);
      t.numbers[k] = corners[k] + 1;
    }
    t.given = true;
    t.facet = facet;
    return t;
  };
  m.inputsurface = {tri(0, 1, 2, 1), crossing ? tri(3, 4, 5, 2) : tri(6, 7, 5, 2)};
  p.slots[5][2] = crossing ? 0 : 9;
}

int runheld(qembramesh& m, const heldrow& row, std::string* printed) {
  ::testing::internal::CaptureStdout();
  int code = 0;
  try {
    m.holdinginternal([&] { row.raise(m); });
  } catch (int c) {
    code = c;
  }
  *printed = ::testing::internal::GetCapturedStdout();
  return code;
}

class HeldInternal : public ::testing::TestWithParam<heldrow> {};

TEST_P(HeldInternal, CrossingPairNamedInstead) {
  qembramesh m;
  fakepoints p(m);
  keepsurface(m, p, true);
  std::string printed;
  EXPECT_EQ(runheld(m, GetParam(), &printed), 1);
  EXPECT_EQ(printed,
            "Error:  Invalid PLC.\n  Two subfaces (1, 2, 3) and (4, 5, 6)\n"
            "  are found intersecting each other.\n"
            "  Hint:  Use -d switch to find all intersecting facets.\n");
}

TEST_P(HeldInternal, OwnLineWhenNothingCrosses) {
  qembramesh m;
  fakepoints p(m);
  keepsurface(m, p, false);
  std::string printed;
  EXPECT_EQ(runheld(m, GetParam(), &printed), 2);
  EXPECT_EQ(printed, std::string(GetParam().line) + version::kReportRequest);
}

INSTANTIATE_TEST_SUITE_P(Places, HeldInternal, ::testing::ValuesIn(heldrows()),
                         [](const ::testing::TestParamInfo<heldrow>& i) { return i.param.name; });

// Outside a hold the line is printed at once; a hold ended gives its line
// and stops holding, so an error raised after it is printed.
TEST(InternalHold, EndsWithItsScope) {
  std::string line;
  ::testing::internal::CaptureStdout();
  {
    internalhold hold;
    try {
      internalerror("Internal error in %s():  held.\n", "first");
    } catch (int) {
    }
    line = hold.end();
  }
  try {
    internalerror("Internal error in %s():  printed.\n", "second");
  } catch (int) {
  }
  EXPECT_EQ(line, "Internal error in first():  held.\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            std::string("Internal error in second():  printed.\n") + version::kReportRequest);
}

}  // namespace
}  // namespace QEMBRA_NS
