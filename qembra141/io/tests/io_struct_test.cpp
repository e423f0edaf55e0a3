// The exchange structure's initial values and what deinitialize deletes.
#include "qembra141/qembraio.h"

#include <gtest/gtest.h>

#include <cstring>

using qembra_141::qembraio;

namespace {

TEST(IoStruct, InitializeSetsTheInitialValues) {
  qembraio io;
  // Fills the structure with nonzero bytes first, so that a field which initialize passes over
  // fails the checks below instead of being zero by chance.
  std::memset(&io, 0x5a, sizeof io);
  io.initialize();
  EXPECT_EQ(io.firstnumber, 0);
  EXPECT_EQ(io.mesh_dim, 3);
  EXPECT_EQ(io.numberofcorners, 4);
  // Pointers of different types are gathered as const void* to be checked in one loop. A list
  // added to the structure is covered only once it is named here.
  const void* lists[] = {io.pointlist, io.pointattributelist, io.addpointlist,
                         io.addpointattributelist, io.pointmarkerlist, io.tetrahedronlist,
                         io.tetrahedronattributelist, io.tetrahedronvolumelist, io.neighborlist,
                         io.facetlist, io.facetmarkerlist, io.holelist, io.regionlist,
                         io.facetconstraintlist, io.segmentconstraintlist,
                         io.nodeconstraintlist, io.pbcgrouplist, io.facelist, io.faceadjtetlist,
                         io.facemarkerlist, io.edgelist, io.edgemarkerlist};
  for (const void* p : lists) EXPECT_EQ(p, nullptr);
  const int counts[] = {io.numberofpoints, io.numberofpointattributes, io.numberofaddpoints,
                        io.numberoftetrahedra, io.numberoftetrahedronattributes,
                        io.numberoffacets, io.numberofholes, io.numberofregions,
                        io.numberoffacetconstraints, io.numberofsegmentconstraints,
                        io.numberofnodeconstraints, io.numberofpbcgroups, io.numberoffaces,
                        io.numberofedges};
  for (int c : counts) EXPECT_EQ(c, 0);
  io.deinitialize();  // nothing to delete
}

// Every list filled, nested ones too; the sanitizer build sees a leak or a
// double deletion. Lists beyond the counts stay the caller's.
TEST(IoStruct, DeinitializeDeletesOwnedListsAndNullsThem) {
  qembraio io;
  // Must come before the lists are filled: deinitialize judges by the pointers, and those not set
  // below have to be null.
  io.initialize();
  // The counts of the plain lists are left at zero throughout, so deinitialize has to go by the
  // pointer and not by the count when it deletes them.
  io.pointlist = new double[3]();
  io.pointattributelist = new double[1]();
  io.addpointlist = new double[3]();
  io.addpointattributelist = new double[1]();
  io.pointmarkerlist = new int[1]();
  io.tetrahedronlist = new int[4]();
  io.tetrahedronattributelist = new double[1]();
  io.tetrahedronvolumelist = new double[1]();
  io.neighborlist = new int[4]();
  // Two facets are allocated and one is counted, which shows that the walk over nested lists ends
  // at numberoffacets. The parentheses value-initialize both entries.
  io.facetlist = new qembraio::facet[2]();
  io.numberoffacets = 1;
  io.facetlist[0].polygonlist = new qembraio::polygon[1]();
  io.facetlist[0].numberofpolygons = 1;
  io.facetlist[0].polygonlist[0].vertexlist = new int[3]();
  // No count is set for these holes either; the pointer alone must lead to their deletion.
  io.facetlist[0].holelist = new double[3]();
  // Kept in a local variable because deinitialize deletes the facet array, and with it the other
  // pointer to this list. The test deletes it at the end, so a deletion inside deinitialize would
  // be the second one.
  qembraio::polygon* notcounted = new qembraio::polygon[1]();
  io.facetlist[1].polygonlist = notcounted;
  io.facetmarkerlist = new int[1]();
  io.holelist = new double[3]();
  io.regionlist = new double[5]();
  io.facetconstraintlist = new double[2]();
  io.segmentconstraintlist = new double[3]();
  io.nodeconstraintlist = new double[2]();
  io.pbcgrouplist = new qembraio::pbcgroup[2]();
  // The same arrangement as for the facets: the pairs of group 0 are deleted with the structure,
  // those of group 1 remain for the test to delete.
  io.numberofpbcgroups = 1;
  io.pbcgrouplist[0].pointpairlist = new int[2]();
  int* pairsnotcounted = new int[2]();
  io.pbcgrouplist[1].pointpairlist = pairsnotcounted;
  io.facelist = new int[3]();
  io.faceadjtetlist = new int[2]();
  io.facemarkerlist = new int[1]();
  io.edgelist = new int[2]();
  io.edgemarkerlist = new int[1]();

  io.deinitialize();
  // The pointers must be null again, or the second call below would delete the same memory twice.
  EXPECT_EQ(io.pointlist, nullptr);
  EXPECT_EQ(io.facetlist, nullptr);
  EXPECT_EQ(io.pbcgrouplist, nullptr);
  EXPECT_EQ(io.edgemarkerlist, nullptr);
  io.deinitialize();  // a second call deletes nothing
  delete[] notcounted;
  delete[] pairsnotcounted;
}

}  // namespace
