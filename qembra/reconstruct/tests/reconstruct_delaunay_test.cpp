// A Delaunay tetrahedralization written with its neighbours comes back
// through the reconstruction unchanged: the same elements and neighbours,
// its hull faces as subfaces, and a consistent mesh under -rCC.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "qembra/delaunay/tests/delaunay_fixture.h"
#include "qembra/predicates/predicates.h"
#include "qembra/reconstruct/tests/reconstruct_roundtrip.h"
#include "vxtest/tempdir.h"

using namespace QEMBRA_NS;
using namespace QEMBRA_NS::testing_mesh;

namespace {

// The set is held as a function, so its points are built when the test body runs, not during
// static initialization.
struct delaunaycase {
  const char* name;
  std::function<pointset()> points;
};
// gtest finds this by argument-dependent lookup and names the case in failure output instead of
// dumping its bytes.
void PrintTo(const delaunaycase& c, std::ostream* os) { *os << c.name; }

const delaunaycase delaunaycases[] = {
    {"random_500", [] { return randompoints(500, 71); }},
    {"lattice_5", [] { return latticeset(5, 1.0); }},
    {"cospherical", [] { return cosphericalset(); }},
};

class DelaunayRoundTrip : public ::testing::TestWithParam<delaunaycase> {};

TEST_P(DelaunayRoundTrip, SameElementsNeighboursAndHull) {
  exactinit();
  vxtest::TempDir dir("delaunay-r");
  const std::string stem = dir.file("points.1");
  // The n switch matters: sameneigh stays false when the first run's .neigh is empty.
  runoutcome built = runpoints("nQ", GetParam().points(), stem);
  ASSERT_EQ(built.code, 0) << built.printed;

  roundtrip r = reconstructagain(stem);
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_TRUE(r.sameele) << vxtest::read_file(stem + ".r.ele");
  EXPECT_TRUE(r.sameneigh) << vxtest::read_file(stem + ".r.neigh");
  // An unreadable .ele or .face gives an empty set, and two empty sets would pass the comparison
  // below.
  EXPECT_FALSE(r.expected.empty());
  EXPECT_EQ(r.subfaces, r.expected);
  ASSERT_EQ(r.checkcode, 0) << r.checked;
  // This run has no Q switch, so the verdict is printed and can be searched for.
  EXPECT_NE(r.checked.find("  In my studied opinion, the mesh appears to be consistent.\n"),
            std::string::npos)
      << r.checked;
}

INSTANTIATE_TEST_SUITE_P(Sets, DelaunayRoundTrip, ::testing::ValuesIn(delaunaycases),
                         [](const ::testing::TestParamInfo<delaunaycase>& i) {
                           // gtest accepts only unique names of letters, digits and underscores
                           // here.
                           return std::string(i.param.name);
                         });

}  // namespace
