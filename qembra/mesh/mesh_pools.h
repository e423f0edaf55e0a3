// The members every generator version's mesh holds under the same names: the
// run's input, switches and background mesh, the four element pools and the
// two dummy records that stand for a missing neighbour. Each version's mesh
// class inherits them (with the handles); the other pools, the tables and
// everything that depends on the record layouts stay the version's, as do
// making and freeing these.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_MESH_POOLS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_MESH_POOLS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_MESH_POOLS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_MESH_POOLS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_MESH_POOLS_H
#else
#define QEMBRA143_MESH_POOLS_H
#endif

#include "qembra/mesh/mesh_handles.h"

namespace QEMBRA_NS {

class qembraio;
class qembrabehavior;
class qembramesh;

struct meshpools : meshhandles {
  qembraio* input = nullptr;
  qembrabehavior* behavior = nullptr;
  qembramesh* bgm = nullptr;

  memorypool* tetpool = nullptr;
  memorypool* subfacepool = nullptr;
  memorypool* subsegpool = nullptr;
  memorypool* pointpool = nullptr;

  tetrahedron dummytet = nullptr;
  char* dummytetblock = nullptr;
  shellface dummysh = nullptr;
  char* dummyshblock = nullptr;
};

}  // namespace QEMBRA_NS

#endif
