// Exchange structure of the 1.4.1 generator: the one plain record through
// which points, piecewise linear complexes, size constraints, periodic
// groups, the points added with -i and finished meshes enter and leave it.
// The readers and writers of its files grow on it (io/).
#ifndef QEMBRA141_QEMBRAIO_H
#define QEMBRA141_QEMBRAIO_H

namespace qembra_141 {

// A plain record: no constructor, no destructor. The owner calls
// initialize() before use and deinitialize() when done. Every pointer field
// is an array owned by the record (array new), or null; a caller that takes
// a list over, or points a field at memory of its own, nulls the field.
class qembraio {
public:
  struct polygon {
    int* vertexlist;
    int numberofvertices;
  };

  struct facet {
    polygon* polygonlist;
    int numberofpolygons;
    double* holelist;  // 3 coordinates per hole point
    int numberofholes;
  };

  struct pbcgroup {
    int facetmarker1;
    int facetmarker2;
    double transformmatrix[4][4];  // row by row, from facet 1 to facet 2
    int numberofpointpairs;
    int* pointpairlist;  // 2 point indices per pair
  };

  // Indices in the lists count from firstnumber, as the files have them.
  int firstnumber;
  int mesh_dim;

  double* pointlist;              // 3 per point (z 0 in 2-D)
  double* pointattributelist;     // numberofpointattributes per point
  double* addpointlist;           // 3 per point added with -i
  double* addpointattributelist;  // numberofpointattributes per added point
  int* pointmarkerlist;
  int numberofpoints;
  int numberofpointattributes;
  int numberofaddpoints;

  int* tetrahedronlist;                // numberofcorners per tetrahedron
  double* tetrahedronattributelist;    // numberoftetrahedronattributes each
  double* tetrahedronvolumelist;       // 1 volume bound each (-1.0: none)
  int* neighborlist;                   // 4 per tetrahedron
  int numberoftetrahedra;
  int numberofcorners;                 // 4, or 10 for second order
  int numberoftetrahedronattributes;

  facet* facetlist;
  int* facetmarkerlist;
  int numberoffacets;

  double* holelist;  // 3 per hole
  int numberofholes;

  double* regionlist;  // 5 per region: x, y, z, attribute, volume bound
  int numberofregions;

  double* facetconstraintlist;  // 2 per constraint: marker, area bound
  int numberoffacetconstraints;

  double* segmentconstraintlist;  // 3 per constraint: ends, length bound
  int numberofsegmentconstraints;

  double* nodeconstraintlist;  // 2 per constraint: point, edge length bound
  int numberofnodeconstraints;

  pbcgroup* pbcgrouplist;
  int numberofpbcgroups;

  int* facelist;        // 3 per face
  int* faceadjtetlist;  // 2 per face
  int* facemarkerlist;
  int numberoffaces;

  int* edgelist;  // 2 per edge
  int* edgemarkerlist;
  int numberofedges;

  // Every field to its initial value: lists null, counts 0, firstnumber 0,
  // mesh_dim 3, numberofcorners 4.
  void initialize();
  // Deletes every list, nested ones first (the polygons of the first
  // numberoffacets facets, the pairs of the first numberofpbcgroups groups),
  // and nulls each pointer it deletes, so a second call deletes nothing.
  void deinitialize();
};

}  // namespace qembra_141

#endif
