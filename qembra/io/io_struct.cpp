// Lifecycle of the exchange structure.
#include "qembra/io/io_facetlist.h"
#include "qembra/qembraio.h"

namespace QEMBRA_NS {

// Resets the exchange structure to empty and, in deinitialize, frees the arrays it owns. The two
// work as a pair: the null pointers and zero counts set here are what let deinitialize run on a
// structure that was never filled. Nothing is freed here, so calling it on a filled structure
// loses the arrays. deinitialize clears pointers but leaves the counts as they were, so a
// structure that is to be filled again goes through initialize once more.
void qembraio::initialize() {
  firstnumber = 0;
  mesh_dim = 3;
  useindex = true;

  pointlist = nullptr;
  pointattributelist = nullptr;
  pointmtrlist = nullptr;
  pointmarkerlist = nullptr;
  numberofpoints = 0;
  numberofpointattributes = 0;
  numberofpointmtrs = 0;

  tetrahedronlist = nullptr;
  tetrahedronattributelist = nullptr;
  tetrahedronvolumelist = nullptr;
  neighborlist = nullptr;
  numberoftetrahedra = 0;
  numberofcorners = 4;
  numberoftetrahedronattributes = 0;

  facetlist = nullptr;
  facetmarkerlist = nullptr;
  numberoffacets = 0;

  holelist = nullptr;
  numberofholes = 0;

  regionlist = nullptr;
  numberofregions = 0;

  facetconstraintlist = nullptr;
  numberoffacetconstraints = 0;
  segmentconstraintlist = nullptr;
  numberofsegmentconstraints = 0;

  pbcgrouplist = nullptr;
  numberofpbcgroups = 0;

  trifacelist = nullptr;
  adjtetlist = nullptr;
  trifacemarkerlist = nullptr;
  numberoftrifaces = 0;

  edgelist = nullptr;
  edgemarkerlist = nullptr;
  numberofedges = 0;

  vpointlist = nullptr;
  vedgelist = nullptr;
  vfacetlist = nullptr;
  vcelllist = nullptr;
  numberofvpoints = 0;
  numberofvedges = 0;
  numberofvfacets = 0;
  numberofvcells = 0;
#if QEMBRA_VERSION >= 143
  tetunsuitable = nullptr;
#endif
}

namespace {

// Frees an owned array and forgets it, so that freeing twice is harmless.
template <class T>
void release(T *&array) {
  // The array has to come from new[]; a null pointer is accepted and does nothing.
  delete[] array;
  array = nullptr;
}

}  // namespace

void qembraio::deinitialize() {
  release(pointlist);
  release(pointattributelist);
  release(pointmtrlist);
  release(pointmarkerlist);
  release(tetrahedronlist);
  release(tetrahedronattributelist);
  release(tetrahedronvolumelist);
  release(neighborlist);

  release(trifacelist);
  release(adjtetlist);
  release(trifacemarkerlist);
  release(edgelist);
  release(edgemarkerlist);

  // Each facet owns a polygonlist and each polygon a vertexlist, so a plain release of facetlist
  // would leak them.
  releasefacetlist(*this);
  release(facetmarkerlist);
  release(holelist);
  release(regionlist);
  release(facetconstraintlist);
  release(segmentconstraintlist);

  // The pair lists hang off the groups, so they go before the array that leads to them. The null
  // test protects the loop, which would otherwise index a missing array when the count is not
  // zero.
  if (pbcgrouplist != nullptr) {
    for (int i = 0; i < numberofpbcgroups; i++) {
      release(pbcgrouplist[i].pointpairlist);
    }
    release(pbcgrouplist);
  }

  release(vpointlist);
  release(vedgelist);
  if (vfacetlist != nullptr) {
    for (int i = 0; i < numberofvfacets; i++) {
      release(vfacetlist[i].elist);
    }
    release(vfacetlist);
  }
  // This is an array of arrays: every cell's own list is freed first, then the outer array of
  // pointers.
  if (vcelllist != nullptr) {
    for (int i = 0; i < numberofvcells; i++) {
      release(vcelllist[i]);
    }
    release(vcelllist);
  }
}

}  // namespace QEMBRA_NS
