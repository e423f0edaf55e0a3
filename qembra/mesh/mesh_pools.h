// The members every generator version's mesh holds under the same names: the
// run's input, switches and background mesh, the four element pools and the
// two dummy records that stand for a missing neighbour, with the making of
// the dummies and the freeing of them all. Each version's mesh class
// inherits them (with the handles); the other pools, the tables, the making
// of the pools and everything that depends on the record layouts stay the
// version's.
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
#include "qembra/mesh/mesh_internal.h"

namespace QEMBRA_NS {

class qembraio;
class qembrabehavior;
class qembramesh;

struct meshpools : meshhandles {
  meshpools() = default;
  // Frees the element pools and the dummies.
  ~meshpools();
  meshpools(const meshpools&) = delete;
  meshpools& operator=(const meshpools&) = delete;

  // The dummies for tetrahedra of `tetwords` slots and shell records of
  // `shwords` slots (0: none), aligned as the pools' records.
  void dummyinit(int tetwords, int shwords);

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
