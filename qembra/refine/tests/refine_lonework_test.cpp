// The work the stop beside segments a hair apart weighs: the tetrahedra of
// the cavities a try formed, inserted or refused. A try refused by the test
// on its facet cavity alone has formed no tetrahedron cavity: its slots are
// empty and add nothing.
#include <gtest/gtest.h>

#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::list list;

TEST(LoneWork, CountsTheCavitiesFormedAndSkipsEmptySlots) {
  builtmesh bm(cube5());
  list formed((int)sizeof(int), nullptr);
  for (int i = 0; i < 3; i++) formed.append(&i);
  list* tetlists[3] = {nullptr, &formed, nullptr};
  bm.m.noteloneworkof(false, 3, tetlists);
  EXPECT_EQ(3, bm.m.lonerefusedwork);
  EXPECT_EQ(0, bm.m.loneinsertedwork);
  list* none[2] = {nullptr, nullptr};
  bm.m.noteloneworkof(true, 2, none);
  EXPECT_EQ(0, bm.m.loneinsertedwork);
  EXPECT_EQ(3, bm.m.lonerefusedwork);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
