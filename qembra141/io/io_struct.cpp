// The exchange structure's lifetime: its initial values and the deletion of
// the lists it owns.
#include "qembra141/qembraio.h"
#include "qembra/io/io_facetlist.h"

namespace qembra_141 {

// Overwrites the pointers without deleting what they point to, so it belongs on a fresh structure
// or after deinitialize; on a filled one the lists would leak. The counts go to 0 together with
// their lists, so a writer finds nothing to walk. The sizes that are not 0 are 3 coordinates a
// point and 4 corners a tetrahedron.
void qembraio::initialize() {
  firstnumber = 0;
  mesh_dim = 3;
  pointlist = pointattributelist = addpointlist = addpointattributelist = nullptr;
  pointmarkerlist = nullptr;
  numberofpoints = numberofpointattributes = numberofaddpoints = 0;
  tetrahedronlist = nullptr;
  tetrahedronattributelist = tetrahedronvolumelist = nullptr;
  neighborlist = nullptr;
  numberoftetrahedra = numberoftetrahedronattributes = 0;
  numberofcorners = 4;
  facetlist = nullptr;
  facetmarkerlist = nullptr;
  numberoffacets = 0;
  holelist = regionlist = nullptr;
  numberofholes = numberofregions = 0;
  facetconstraintlist = segmentconstraintlist = nodeconstraintlist = nullptr;
  numberoffacetconstraints = numberofsegmentconstraints = numberofnodeconstraints = 0;
  pbcgrouplist = nullptr;
  numberofpbcgroups = 0;
  facelist = faceadjtetlist = facemarkerlist = nullptr;
  numberoffaces = 0;
  edgelist = edgemarkerlist = nullptr;
  numberofedges = 0;
}

namespace {

// Deletes owned arrays and forgets them, so that deleting twice is harmless.
template <class... T>
void release(T*&... lists) {
  ((delete[] lists, lists = nullptr), ...);
}

}  // namespace

void qembraio::deinitialize() {
  release(pointlist, pointattributelist, addpointlist, addpointattributelist, pointmarkerlist);
  release(tetrahedronlist, tetrahedronattributelist, tetrahedronvolumelist, neighborlist);
  release(facelist, faceadjtetlist, facemarkerlist, edgelist, edgemarkerlist);
  releasefacetlist(*this);
  release(facetmarkerlist, holelist, regionlist);
  release(facetconstraintlist, segmentconstraintlist, nodeconstraintlist);
  // Each group owns its pair list and the array holds the pointers to them, so the pair lists go
  // first. numberofpbcgroups stays as it was: a second call skips the loop because pbcgrouplist is
  // null by then.
  if (pbcgrouplist != nullptr) {
    for (int i = 0; i < numberofpbcgroups; i++) release(pbcgrouplist[i].pointpairlist);
    release(pbcgrouplist);
  }
}

}  // namespace qembra_141
