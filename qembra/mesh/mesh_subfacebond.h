// The bonding of a subface to the face of a tetrahedron that holds its
// corners and to the tetrahedron across that face, each on its own side.
// Written on the mesh types of any version.
#include "qembra/qembra_ns.h"
// One guard per version: the helper lives in the version's namespace.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_MESH_SUBFACEBOND_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_MESH_SUBFACEBOND_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_MESH_SUBFACEBOND_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_MESH_SUBFACEBOND_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_MESH_SUBFACEBOND_H
#else
#define QEMBRA143_MESH_SUBFACEBOND_H
#endif

namespace QEMBRA_NS {

// s is turned to t's first edge, so that the side it shows t is t's.
template <class Mesh>
void bondsubfaceacross(Mesh& m, typename Mesh::triface t, typename Mesh::face s) {
  t.ver = 0;
  m.findedge(&s, m.org(t), m.dest(t));
  m.tetsubbond(t, s);
  typename Mesh::triface n;
  m.tetneighbor(t, n);
  if (n.tet != m.dummytet) {
    m.sreverse(s);
    m.tetsubbond(n, s);
  }
}

}  // namespace QEMBRA_NS

#endif
