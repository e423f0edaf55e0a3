// The plain records of the mesh model: points, segments, triangles,
// tetrahedra, user geometry and Voronoi pieces, and the kinds of input file.
// No record has behaviour; the model owns the arrays and pools they live in.
#ifndef VX2MODEL_VX2RECORDS_H
#define VX2MODEL_VX2RECORDS_H

// The kinds of input file the model knows (their values are also the Lua
// constants of the same names).
enum objecttype {
  NONE = 0,
  SCRIPT = 1,
  PLC = 2,
  MESH = 3,
  OFF = 4,
  PLY = 5,
  MEDIT = 6,
  GHS = 7,
  STL = 8,
  GHS3DMESH = 9
};

// A point; `marker` holds the point's number (not its array index).
struct vx2Point {
  double x, y, z;
  int marker;
};

struct vx2Segment {
  vx2Point* p[2];
  int marker;
};

// `marker` indexes the boundary-marker table; `n` and `e` belong to the
// layout scripts see and stay unset.
struct vx2Triangle {
  vx2Point* p[3];
  int n[3];
  int e[3];
  int marker;
  double cent[3];
  double norm[3];
};

// n[i] is the neighbour across the face opposite p[i], null on the boundary;
// `region` indexes the region table.
struct vx2Tetrahedron {
  vx2Point* p[4];
  vx2Tetrahedron* n[4];
  int region;
  double cent[3];
};

// A created point (k 0, the point in cp) or a simplex on k + 1 existing
// points (centroid in cp); vectors use cp as tail and vp as head.
struct vx2Simplex {
  int k;
  vx2Point* p[4];
  vx2Point cp;
  vx2Point vp;
  bool show;
};

struct vx2Sphere {
  char type;  // 's' sphere, 'c' circle
  char name[64];
  char comment[512];
  double cent[3];
  double radius;
  double normal[3];
  int ppuc;
  int drawmode;
  vx2Point* plist;
  bool show;
};

struct vx2Cylinder {
  char name[64];
  double end1[3], end2[3];
  double radius;
  int ppuc;
  int nc;
  int drawmode;
  vx2Point* plist;
  bool show;
};

struct vx2String {
  vx2Point startp;
  char s[1024];
};

struct vx2VoroSubface {
  vx2Point p1, p2, p3;
  int lcell, rcell, facetidx;
  int isridge[3];
  double cent[3], norm[3];
};

// flist and hlist are owned by the record, each with its length in element 0.
struct vx2VoroCell {
  int cell;
  int* flist;
  int* hlist;
  double r;
};

#endif
