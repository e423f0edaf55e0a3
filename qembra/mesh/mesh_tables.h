// The version tables of a handle, the same in every generator version: which
// corners of a tetrahedron or triangle a (face, version) pair names, and the
// next face around an edge. Each version's mesh class inherits them, so they
// read as qembramesh::ve and so on in every namespace.
//
// A version v names edge v / 2 of a face; versions 2k and 2k + 1 run edge k
// in opposite directions.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_MESH_TABLES_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_MESH_TABLES_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_MESH_TABLES_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_MESH_TABLES_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_MESH_TABLES_H
#else
#define QEMBRA143_MESH_TABLES_H
#endif

namespace QEMBRA_NS {

struct versiontables {
  static constexpr int plus1mod3[3] = {1, 2, 0};
  static constexpr int minus1mod3[3] = {2, 0, 1};
  // The next edge of a triangle in the same orientation (0->2->4->0,
  // 1->5->3->1), and the vertex slots of a version's origin, destination
  // and apex.
  static constexpr int ve[6] = {2, 5, 4, 1, 0, 3};
  static constexpr int vo[6] = {0, 1, 1, 2, 2, 0};
  static constexpr int vd[6] = {1, 0, 2, 1, 0, 2};
  static constexpr int va[6] = {2, 2, 0, 0, 1, 1};
  // The corner opposite face loc.
  static constexpr int loc2oppo[4] = {3, 2, 0, 1};
  // Corner slots (0-3) of a handle's origin, destination and apex, by
  // [loc][ver].
  static constexpr int locver2org[4][6] = {
      {0, 1, 1, 2, 2, 0}, {0, 3, 3, 1, 1, 0}, {1, 3, 3, 2, 2, 1}, {2, 3, 3, 0, 0, 2}};
  static constexpr int locver2dest[4][6] = {
      {1, 0, 2, 1, 0, 2}, {3, 0, 1, 3, 0, 1}, {3, 1, 2, 3, 1, 2}, {3, 2, 0, 3, 2, 0}};
  static constexpr int locver2apex[4][6] = {
      {2, 2, 0, 0, 1, 1}, {1, 1, 0, 0, 3, 3}, {2, 2, 1, 1, 3, 3}, {0, 0, 2, 2, 3, 3}};
  // For an even version, the (loc, ver) of the next face around the edge
  // inside the same tetrahedron; an odd version's next face lies in the
  // neighbour (-1, -1).
  static constexpr int locver2nextf[4][6][2] = {
      {{1, 5}, {-1, -1}, {2, 5}, {-1, -1}, {3, 5}, {-1, -1}},
      {{3, 3}, {-1, -1}, {2, 1}, {-1, -1}, {0, 1}, {-1, -1}},
      {{1, 3}, {-1, -1}, {3, 1}, {-1, -1}, {0, 3}, {-1, -1}},
      {{2, 3}, {-1, -1}, {1, 1}, {-1, -1}, {0, 5}, {-1, -1}}};
  // The edge (0-5) a handle's edge is, by [loc][ver]: the edges between
  // corners (0,1), (1,2), (2,0), (0,3), (1,3), (2,3).
  static constexpr int locver2edge[4][6] = {
      {0, 0, 1, 1, 2, 2}, {3, 3, 4, 4, 0, 0}, {4, 4, 5, 5, 1, 1}, {5, 5, 3, 3, 2, 2}};
};

}  // namespace QEMBRA_NS

#endif
