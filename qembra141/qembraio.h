// Exchange structure of the 1.4.1 generator: the one plain record through
// which points, piecewise linear complexes, size constraints, periodic
// groups, the points added with -i and finished meshes enter and leave it.
// The readers and writers of its files grow on it (io/).
#ifndef QEMBRA141_QEMBRAIO_H
#define QEMBRA141_QEMBRAIO_H

#include <cstdio>

namespace qembra_141 {

// Size of every name buffer, and the first size of a line buffer. A name
// that does not fit with its suffix is refused as an input error.
enum { QEMBRA_FILENAMESIZE = 1024, QEMBRA_INPUTLINESIZE = 1024 };

class inputline;  // qembra/io/inputline.h, shared by every version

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

  // The line functions every reader uses (qembra/io/inputline.h).
  char* readline(inputline& line, FILE* infile, int* linenumber);
  char* readnumberline(inputline& line, FILE* infile, const char* infilename);
  char* readline(char* string, FILE* infile, int* linenumber);
  char* readnumberline(char* string, FILE* infile, const char* infilename);
  char* findnextfield(char* string);
  char* findnextnumber(char* string);

  // Readers: each takes a base name (the surface readers a file name, with
  // or without its suffix), prints "Opening <name>." and returns false
  // after its message; a file cut short where a section is required throws
  // 1. Item numbers count from firstnumber, which the first point sets.
  // Numbers are read and written in the "C" numeric locale: a caller that
  // sets another LC_NUMERIC restores "C" around the readers and writers
  // (they never set it themselves).
  bool load_node_call(FILE* infile, int markers, const char* nodefilename);
  bool load_node(const char* filename);
  bool load_addnodes(const char* filename);  // <name>-a.node, for -i
  bool load_var(const char* filename);
  bool load_mtr(const char* filename);  // replaces the point attributes
  bool load_pbc(const char* filename);
  bool load_poly(const char* filename);  // .poly, else .smesh
  bool load_off(const char* filename);
  bool load_ply(const char* filename);
  bool load_stl(const char* filename);
  bool load_medit(const char* filename);  // the first face block only
  // By the switches' input kind: nodes, OFF, PLY, STL, Medit, else poly.
  bool load_plc(const char* filename, int object);
  bool load_tetmesh(const char* filename);  // .node .ele .face .edge .vol

  // Writers: base name plus suffix, announced, replaced when it exists. A
  // name too long or a file that cannot be created is reported and nothing
  // is written. In 2-D the points and holes keep 3 values each and the
  // regions 5; the leading ones are written.
  void save_nodes(const char* filename);
  void save_elements(const char* filename);
  void save_faces(const char* filename);
  void save_edges(const char* filename);
  void save_neighbors(const char* filename);
  void save_poly(const char* filename);
};

}  // namespace qembra_141

#endif
