// Array classes: what each binding keeps and releases, the two warnings,
// the part queries, and the node arrays with their own spaces.
#include <gtest/gtest.h>

#include <string>

#include "grid/arrayclass.h"
#include "grid/tests/gspacetest.h"
#include "stdcxx/tests/report_catcher.h"

namespace {

// Each test gets its own 2 by 2 by 2 box, which has 3 * 3 * 3 = 27 nodes, so dropping or replacing
// the grid in one test does not affect another.
struct ArrayClassBox : ::testing::Test {
  SpaceBoxGrid b = box(2, 2, 2);
  void SetUp() override { etRegisterElemTypeBuildIn(); }
  Ptr<gSpace> space() { return gsCreateFV(b.g, gNode); }
};

// The result refers into the object held by ac, so ac must outlive it and must really hold an
// ArrayClass.
ArrayClass& as(Ptr<ArrayClassBase> const& ac) { return *ptr_dynamic_cast<ArrayClass>(ac); }

TEST_F(ArrayClassBox, CreateBindsSpaceAndGrid) {
  Ptr<gSpace> s = space();
  Ptr<ArrayClassBase> ac = acCreate(s);
  EXPECT_EQ(as(ac).gs.get(), s.get());
  EXPECT_EQ(as(ac).grid.get(), b.g.get());
  EXPECT_FALSE(as(ac).partition);
  EXPECT_FALSE(as(ac).region_species);
  // A class without a partition counts as one part with no table of starts, the same answer as for
  // an array with no class at all.
  Ptr<DArray1> a(new DArray1(3));
  a->aclass = ac;
  EXPECT_EQ(da1NParts(a), 1);
  EXPECT_EQ(da1Parts(a), nullptr);
  Ptr<ArrayClassBase> none = acCreate(Ptr<gSpace>());
  EXPECT_FALSE(as(none).gs);
  EXPECT_FALSE(as(none).grid);
}

TEST_F(ArrayClassBox, SetSpaceGridPartitionAndTheirWarnings) {
  Ptr<gSpace> s = space();
  Ptr<ArrayClassBase> ac = acCreate(s);
  testing::internal::CaptureStdout();
  acSetSpace(ac, Ptr<gSpace>());
  EXPECT_FALSE(as(ac).gs);
  EXPECT_EQ(as(ac).grid.get(), b.g.get()) << "the grid is kept";
  acSetPartition(ac, Ptr<Partition>());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no space, no warning";

  // Unlike a null space, a space that has no grid does replace the stored grid, here with null.
  Ptr<gSpace> gridless(new gSpace(Ptr<Grid>()));
  acSetSpace(ac, gridless);
  EXPECT_EQ(as(ac).gs.get(), gridless.get());
  EXPECT_FALSE(as(ac).grid);

  // Binding s brings its grid back too, which the silent acSetGrid with the same grid below relies
  // on.
  acSetSpace(ac, s);
  testing::internal::CaptureStdout();
  // The warning depends on a space being bound, not on the partition given: even a null one
  // triggers it.
  acSetPartition(ac, Ptr<Partition>());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nWARNING: ac->gs could be inconsistent\n");
  testing::internal::CaptureStdout();
  acSetGrid(ac, b.g);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(as(ac).gs.get(), s.get());
  SpaceBoxGrid other = box(1, 1, 1);
  testing::internal::CaptureStdout();
  acSetGrid(ac, other.g);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nWARNING: inconsistent ac->gs was released\n");
  EXPECT_FALSE(as(ac).gs);
  // The previous acSetGrid released the space, so it has to be bound again before the null grid
  // can be seen to release it.
  acSetSpace(ac, s);
  testing::internal::CaptureStdout();
  acSetGrid(ac, Ptr<Grid>());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nWARNING: inconsistent ac->gs was released\n");

  testing::internal::CaptureStdout();
  acSetRegionSpecies(ac, ia2({{1, 2}}, 2));
  EXPECT_TRUE(as(ac).region_species);
  acSetRegionSpecies(ac, Ptr<IArray2>());
  EXPECT_FALSE(as(ac).region_species);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ArrayClassBox, PartsOfThePartition) {
  Ptr<DArray2> plain(new DArray2(4, 2));
  EXPECT_EQ(da2NParts(plain), 1);
  EXPECT_EQ(da2Parts(plain), nullptr);
  Ptr<DArray2> a(new DArray2(4, 2));
  a->aclass = acCreate(Ptr<gSpace>());
  Ptr<Partition> p = pCreateEquidist(4, 2);
  acSetPartition(a->aclass, p);
  EXPECT_EQ(da2NParts(a), 2);
  // Starts are read from index 1, and part p covers rows starts[p] to starts[p+1] - 1: rows 1-2
  // and 3-4 here. The extra entry 5 closes the last part.
  int* starts = da2Parts(a);
  ASSERT_TRUE(starts);
  EXPECT_EQ(starts[1], 1);
  EXPECT_EQ(starts[2], 3);
  EXPECT_EQ(starts[3], 5);
}

TEST_F(ArrayClassBox, NodeArraysKeepTheirOwnSpaceAndTheGridAlive) {
  Ptr<DArray1> a = da1CreateNode(b.g), c = da1CreateNode(b.g);
  ASSERT_TRUE(a && c);
  EXPECT_EQ(a->nall(), 27);
  Ptr<gSpace> s = daGetSpace(a);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TotalNumberOfDOF(), 27);
  EXPECT_EQ(s->GetGrid().get(), b.g.get());
  // Two arrays on the same grid get separate spaces.
  EXPECT_NE(daGetSpace(c).get(), s.get());
  Ptr<DArray2> m = da2CreateNode(b.g, 3);
  EXPECT_EQ(m->nrow(), 27);
  EXPECT_EQ(m->ncol(), 3);
  EXPECT_EQ(daGetSpace(m)->GetGrid().get(), b.g.get());

  // Kept for comparing addresses after the fixture lets go of its reference; it owns nothing.
  Grid* raw = b.g.get();
  int const before = b.g.refcount();
  b.g = Ptr<Grid>();
  EXPECT_EQ(daGetSpace(a)->grid.get(), raw) << "the array keeps its grid";
  // The fixture and the three node arrays account for at least four references.
  EXPECT_GE(before, 4);

  ReportCatcher rc({"grid", "plovik"});
  EXPECT_FALSE(daGetSpace(Ptr<DArray1>(new DArray1(2))));
  EXPECT_EQ(rc.messages, "missing arrayclass DArray1::aclass (param 1)|");
  Ptr<DArray2> spaceless(new DArray2(2, 2));
  spaceless->aclass = acCreate(Ptr<gSpace>());
  EXPECT_FALSE(daGetSpace(spaceless));
  // The catcher appends, so the first message is still there: a missing class and a class without
  // a space are reported differently, and both return null.
  EXPECT_EQ(rc.messages, "missing arrayclass DArray1::aclass (param 1)|missing associated space (param 1)|");
}

}  // namespace
