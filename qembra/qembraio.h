// Exchange structure of the Qembra 1.4.2 mesh generator: the one plain record
// through which point sets, PLCs, tetrahedral meshes, side data, periodic
// groups and Voronoi diagrams enter and leave the generator, together with
// the readers and writers of its file formats.
#include "qembra/qembra_ns.h"
// One guard per version: both versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 142 && !defined(QEMBRA142_QEMBRAIO_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_QEMBRAIO_H)
#if QEMBRA_VERSION == 142
#define QEMBRA142_QEMBRAIO_H
#else
#define QEMBRA143_QEMBRAIO_H
#endif

#include <cstdio>

namespace QEMBRA_NS {

// Kind of input object, derived from the suffix of the input name.
enum inputkindtype {
  INPUT_NONE = 0,
  INPUT_NODES = 1,  // ".node"
  INPUT_POLY = 2,   // ".poly" or ".smesh"
  INPUT_OFF = 3,    // ".off"
  INPUT_PLY = 4,    // ".ply"
  INPUT_STL = 5,    // ".stl"
  INPUT_MEDIT = 6,  // ".mesh"
  INPUT_MESH = 7    // ".ele"
};

// Size of every name buffer, and the first size of a line buffer.
enum { QEMBRA_FILENAMESIZE = 1024, QEMBRA_INPUTLINESIZE = 1024 };

class inputline;  // qembra/io/inputline.h

// A plain record: no constructor, no destructor. The owner calls initialize()
// before use and deinitialize() when done. Every pointer field is an array
// owned by the record (array new), or null.
class qembraio {
public:
  struct polygon {
    int *vertexlist;
    int numberofvertices;
  };

  struct facet {
    polygon *polygonlist;
    int numberofpolygons;
    double *holelist;  // three coordinates per hole point
    int numberofholes;
  };

  struct pbcgroup {
    int facetmarker1;
    int facetmarker2;
    double transmat[4][4];  // row by row
    int numberofpointpairs;
    int *pointpairlist;  // two point indices per pair
  };

  struct voroedge {
    int vertex1;
    int vertex2;  // negative: an infinite ray along vnormal
    double vnormal[3];
  };

  struct vorofacet {
    int cell1;
    int cell2;
    int *elist;  // edge count, then the edge indices
  };

  // Fields, in this order (an external interface: the mesh model and the
  // grid generator fill and read them directly).
  int firstnumber;
  int mesh_dim;
  bool useindex;

  double *pointlist;
  double *pointattributelist;
  double *pointmtrlist;
  int *pointmarkerlist;
  int numberofpoints;
  int numberofpointattributes;
  int numberofpointmtrs;

  int *tetrahedronlist;
  double *tetrahedronattributelist;
  double *tetrahedronvolumelist;
  int *neighborlist;
  int numberoftetrahedra;
  int numberofcorners;
  int numberoftetrahedronattributes;

  facet *facetlist;
  int *facetmarkerlist;
  int numberoffacets;

  double *holelist;
  int numberofholes;

  double *regionlist;  // x, y, z, attribute, volume bound
  int numberofregions;

  double *facetconstraintlist;  // facet marker, maximum area
  int numberoffacetconstraints;

  double *segmentconstraintlist;  // first point, second point, maximum length
  int numberofsegmentconstraints;

  pbcgroup *pbcgrouplist;
  int numberofpbcgroups;

  int *trifacelist;
  int *adjtetlist;
  int *trifacemarkerlist;
  int numberoftrifaces;

  int *edgelist;
  int *edgemarkerlist;
  int numberofedges;

  double *vpointlist;
  voroedge *vedgelist;
  vorofacet *vfacetlist;
  int **vcelllist;
  int numberofvpoints;
  int numberofvedges;
  int numberofvfacets;
  int numberofvcells;

#if QEMBRA_VERSION >= 143
  // A test of the caller's that marks a tetrahedron for refinement: corners,
  // the six squared edge lengths and the volume. Not owned by the record.
  bool (*tetunsuitable)(double *pa, double *pb, double *pc, double *pd, double *elen,
                        double volume);
#endif

  // Lifecycle.
  void initialize();
  // Frees every owned array and nulls its pointer (counts stay), so that a
  // second call is harmless.
  void deinitialize();

  // Line and number scanning shared by the readers of the native formats.
  // Lines are read whole into an inputline; a fixed buffer of
  // QEMBRA_INPUTLINESIZE bytes receives the head of a longer line.
  char *readline(inputline &line, FILE *infile, int *linenumber);
  char *readnumberline(inputline &line, FILE *infile, const char *infilename);
  char *readline(char *string, FILE *infile, int *linenumber);
  char *readnumberline(char *string, FILE *infile, const char *infilename);
  char *findnextfield(char *string);
  char *findnextnumber(char *string);

  // Readers; each returns true on success. Input errors print a message and
  // either return false or throw the integer 1.
  bool load_node_call(FILE *infile, int markers, const char *nodefilename);
  bool load_node(const char *filename);
  bool load_tetmesh(const char *filename);
  bool load_mtr(const char *filename);
  bool load_var(const char *filename);
  bool load_pbc(const char *filename);
  bool load_voronoi(const char *filename);
  bool load_off(const char *filename);
  bool load_ply(const char *filename);
  bool load_stl(const char *filename);
  bool load_medit(const char *filename);
  bool load_poly(const char *filename);
  // filename.smesh alone, even where a filename.poly exists.
  bool load_smesh(const char *filename);
  bool load_plc(const char *filename, int object);

  // Writers; each takes a base name and appends its own suffix.
  void save_nodes(const char *filename);
  void save_elements(const char *filename);
  void save_faces(const char *filename);
  void save_edges(const char *filename);
  void save_neighbors(const char *filename);
  void save_poly(const char *filename);
};

// The additional points of switch -i: the input's own "<base>.a.node" (as
// the switches derive its name), a point list of any count, into a fresh
// structure. A missing file adds none after "Warning:  No additional
// points: <name> cannot be opened."; false after a refusal of the file, and
// thrown errors as the other readers.
bool loadaddpoints(qembraio &io, const char *filename);

}  // namespace QEMBRA_NS

#endif
