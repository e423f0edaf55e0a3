// Cell-type tables and their one-time filling.
#include "grid/vcelltype.h"

#include <cctype>
#include <initializer_list>

// Holds the cell-type tables and fills them from literals. vCellInit writes the counts of each
// type first, then the topology through one helper per shape, and last calls vCellInitMethods. The
// arrays have static storage, so whatever is not written stays 0 or null, and the name search
// relies on that to skip unused codes. Until vCellInit has run, a lookup by name finds nothing.
char const* vcelltypename[VCELL_NTYPES];
int vcelldimension[VCELL_NTYPES];
int vcellspacedim[VCELL_NTYPES];
int vcellgriddim[VCELL_NTYPES];
int vcellcodim[VCELL_NTYPES];
int vcellnodenumber[VCELL_NTYPES];
int vcelledgenumber[VCELL_NTYPES];
int vcellsidenumber[VCELL_NTYPES];
int vcellenode1[VCELL_NTYPES][VCELL_MAXEDGES];
int vcellenode2[VCELL_NTYPES][VCELL_MAXEDGES];
int vcellesidel[VCELL_NTYPES][VCELL_MAXEDGES];
int vcellesider[VCELL_NTYPES][VCELL_MAXEDGES];
int vcellstype[VCELL_NTYPES][VCELL_MAXSIDES];
int vcellssize[VCELL_NTYPES][VCELL_MAXSIDES];
int vcellsnode[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDENODES];
int vcellsedge[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXEDGES];
int vcellsside[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDES];

namespace {

bool initialized = false;
bool InitFlag = false;

void type(int c, char const* name, int dim, int space, int nodes, int edges, int sides) {
  vcelltypename[c] = name;
  vcelldimension[c] = dim;
  vcellspacedim[c] = space;
  vcellgriddim[c] = space;
  // Codimension is what the cell lacks to fill its space: Triangle 3D gives 3 - 2 = 1.
  vcellcodim[c] = space - dim;
  vcellnodenumber[c] = nodes;
  vcelledgenumber[c] = edges;
  vcellsidenumber[c] = sides;
}

// Takes a flat list of node pairs: {1, 2, 2, 0, 0, 1} stores first nodes 1, 2, 0 and second nodes
// 2, 0, 1. The edge index advances after every second value.
void edges(int c, std::initializer_list<int> pairs) {
  int e = 0, k = 0;
  for (int v : pairs) {
    (k % 2 == 0 ? vcellenode1 : vcellenode2)[c][e] = v;
    if (++k % 2 == 0) ++e;
  }
}

// One side: its type, its nodes (closed by repeating the first when it has
// 1, 3 or 4 nodes), its bounding edges and its neighbouring sides.
void side(int c, int s, int stype, std::initializer_list<int> nodes, std::initializer_list<int> sedges,
          std::initializer_list<int> nb) {
  vcellstype[c][s] = stype;
  int const size = (int)nodes.size();
  vcellssize[c][s] = size;
  int k = 0;
  for (int v : nodes) vcellsnode[c][s][k++] = v;
  // The repeated node lets a loop over a face's boundary read k and k + 1 without wrapping: {1, 2,
  // 3} is stored as 1, 2, 3, 1. vcellssize still says 3.
  if (size != 2) vcellsnode[c][s][k] = *nodes.begin();
  k = 0;
  for (int v : sedges) vcellsedge[c][s][k++] = v;
  k = 0;
  for (int v : nb) vcellsside[c][s][k++] = v;
}

// The two sides are the end points; vertex is the code of the point type in the same space.
void line(int c, int vertex) {
  edges(c, {0, 1});
  side(c, 0, vertex, {0}, {}, {});
  side(c, 1, vertex, {1}, {}, {});
}

// Edge k and side k both lie opposite node k. The neighbours follow the side's nodes: side 0 runs
// 1 to 2 and meets side 2 at node 1 and side 1 at node 2.
void triangle(int c, int sidetype) {
  edges(c, {1, 2, 2, 0, 0, 1});
  side(c, 0, sidetype, {1, 2}, {0}, {2, 1});
  side(c, 1, sidetype, {2, 0}, {1}, {0, 2});
  side(c, 2, sidetype, {0, 1}, {2}, {1, 0});
}

void quadrilateral(int c, int sidetype) {
  edges(c, {0, 1, 1, 2, 2, 3, 3, 0});
  side(c, 0, sidetype, {0, 1}, {0}, {3, 1});
  side(c, 1, sidetype, {1, 2}, {1}, {0, 2});
  side(c, 2, sidetype, {2, 3}, {2}, {1, 3});
  side(c, 3, sidetype, {3, 0}, {3}, {2, 0});
}

void tetrahedron(int c) {
  edges(c, {2, 3, 3, 1, 1, 2, 0, 3, 0, 2, 0, 1});
  // The left side passes through the edge in its own direction, the right side against it. Edge 0
  // runs 2 to 3, as in side 0 {1, 2, 3}; side 1 {3, 2, 0} has it reversed.
  int const l[] = {0, 0, 0, 1, 3, 2}, r[] = {1, 2, 3, 2, 1, 3};
  for (int e = 0; e < 6; ++e) vcellesidel[c][e] = l[e], vcellesider[c][e] = r[e];
  side(c, 0, 9, {1, 2, 3}, {2, 0, 1}, {3, 1, 2});
  side(c, 1, 9, {3, 2, 0}, {0, 4, 3}, {0, 3, 2});
  side(c, 2, 9, {0, 1, 3}, {5, 1, 3}, {3, 0, 1});
  side(c, 3, 9, {1, 0, 2}, {5, 4, 2}, {2, 1, 0});
}

// Entry k of a side's edges joins its nodes k and k + 1, and entry k of its neighbours is the side
// across that edge. Keep the three lists in step.
void hexahedron(int c) {
  edges(c, {0, 1, 1, 2, 2, 3, 3, 0, 0, 4, 1, 5, 2, 6, 3, 7, 4, 5, 5, 6, 6, 7, 7, 4});
  side(c, 0, 10, {0, 3, 2, 1}, {3, 2, 1, 0}, {4, 3, 2, 1});
  side(c, 1, 10, {0, 1, 5, 4}, {0, 5, 8, 4}, {0, 2, 5, 4});
  side(c, 2, 10, {1, 2, 6, 5}, {1, 6, 9, 5}, {0, 3, 5, 1});
  side(c, 3, 10, {2, 3, 7, 6}, {2, 7, 10, 6}, {0, 4, 5, 2});
  side(c, 4, 10, {3, 0, 4, 7}, {3, 4, 11, 7}, {0, 1, 5, 3});
  side(c, 5, 10, {4, 5, 6, 7}, {8, 9, 10, 11}, {1, 2, 3, 4});
}

}  // namespace

int vCellInit() {
  if (initialized) return 0;
  // Raised before the fill, so vCellInitialized already answers true while vCellInitMethods runs.
  initialized = true;
  type(1, "Vertex 1D", 0, 1, 1, 0, 2);
  type(2, "Line 1D", 1, 1, 2, 1, 2);
  type(3, "Vertex 2D", 0, 2, 1, 0, 0);
  type(4, "Line 2D", 1, 2, 2, 1, 2);
  type(5, "Triangle 2D", 2, 2, 3, 3, 3);
  type(6, "Quadrilateral 2D", 2, 2, 4, 4, 4);
  type(7, "Vertex 3D", 0, 3, 1, 0, 0);
  type(8, "Line 3D", 1, 3, 2, 1, 2);
  type(9, "Triangle 3D", 2, 3, 3, 3, 3);
  type(10, "Quadrilateral 3D", 2, 3, 4, 4, 4);
  type(11, "Tetrahedron 3D", 3, 3, 4, 6, 4);
  type(13, "Hexahedron 3D", 3, 3, 8, 12, 6);
  line(2, 1);
  line(4, 3);
  line(8, 7);
  triangle(5, 4);
  triangle(9, 8);
  quadrilateral(6, 4);
  quadrilateral(10, 8);
  tetrahedron(11);
  hexahedron(13);
  vCellInitMethods();
  return 1;
}

// Returns 0 on every call, whereas vCellInit tells the first call from later ones.
extern "C" int ld_init_vcelltype() {
  if (!InitFlag) {
    vCellInit();
    InitFlag = true;
  }
  return 0;
}

int vctFindIn(char const* const names[VCELL_NTYPES], char const* name) {
  for (int c = 1; c < VCELL_NTYPES; ++c) {
    char const* t = names[c];
    if (!t) continue;
    int k = 0;
    while (name[k] && t[k] &&
           std::tolower((unsigned char)name[k]) == std::tolower((unsigned char)t[k]))
      ++k;
    if (!name[k]) return c;
  }
  return 0;
}

int vctFind(char const* name) { return vctFindIn(vcelltypename, name); }

void dummy() {}

bool vCellInitialized() { return initialized; }
