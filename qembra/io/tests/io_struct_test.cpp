// Lifecycle of the exchange structure.
#include "qembra/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

using QEMBRA_NS::qembraio;

TEST(IoStruct, InitializeGivesEmptyStructure) {
  qembraio io;
  io.initialize();
  EXPECT_EQ(io.firstnumber, 0);
  EXPECT_EQ(io.mesh_dim, 3);
  EXPECT_TRUE(io.useindex);
  EXPECT_EQ(io.numberofcorners, 4);
  EXPECT_EQ(io.pointlist, nullptr);
  EXPECT_EQ(io.facetlist, nullptr);
  EXPECT_EQ(io.pbcgrouplist, nullptr);
  EXPECT_EQ(io.vcelllist, nullptr);
  EXPECT_EQ(io.numberofpoints, 0);
  EXPECT_EQ(io.numberofvcells, 0);
#if QEMBRA_VERSION >= 143
  // The tetrahedron test is the caller's: null at first, never freed.
  EXPECT_EQ(io.tetunsuitable, nullptr);
  bool (*test)(double *, double *, double *, double *, double *, double) =
      [](double *, double *, double *, double *, double *, double) { return true; };
  io.tetunsuitable = test;
  io.deinitialize();
  EXPECT_EQ(io.tetunsuitable, test);
#endif
  io.deinitialize();
  io.deinitialize();  // harmless
}

// Nested records: only what the counts cover is freed, null entries are
// skipped; ASan reports any leak or double free here.
TEST(IoStruct, DeinitializeFreesNestedRecords) {
  qembraio io;
  io.initialize();
  io.facetlist = new qembraio::facet[2]();
  io.numberoffacets = 0;  // only the array itself is freed
  io.deinitialize();

  io.initialize();
  io.numberoffacets = 1;
  io.facetlist = new qembraio::facet[1]();
  io.facetlist[0].numberofpolygons = 2;
  io.facetlist[0].polygonlist = new qembraio::polygon[2]();
  io.facetlist[0].polygonlist[0].vertexlist = new int[3];
  io.facetlist[0].holelist = new double[3];
  io.numberofpbcgroups = 2;
  io.pbcgrouplist = new qembraio::pbcgroup[2]();
  io.pbcgrouplist[1].pointpairlist = new int[4];
  io.numberofvfacets = 1;
  io.vfacetlist = new qembraio::vorofacet[1]();
  io.vfacetlist[0].elist = new int[3];
  io.numberofvcells = 2;
  io.vcelllist = new int *[2]();
  io.vcelllist[0] = new int[1];
  io.pointlist = new double[3];
  io.deinitialize();
  EXPECT_EQ(io.facetlist, nullptr);
  EXPECT_EQ(io.pointlist, nullptr);
  EXPECT_EQ(io.numberoffacets, 1);  // counts stay
  io.deinitialize();
}
