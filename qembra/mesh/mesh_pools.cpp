// Making and releasing what every version's mesh holds alike: the two dummy
// records and, at the end of the mesh, the element pools.
#include "qembra/mesh/mesh_pools.h"

#include <cstdint>

namespace QEMBRA_NS {

meshpools::~meshpools() {
  // The input, the switches and the background mesh belong to the caller.
  input = nullptr;
  behavior = nullptr;
  bgm = nullptr;
  delete tetpool;
  delete subfacepool;
  delete subsegpool;
  delete pointpool;
  delete[] dummytetblock;
  delete[] dummyshblock;
}

namespace {
// The first multiple of `align` strictly above `start`: a block that starts
// aligned places the record one alignment further, as a pool block does.
char* alignabove(char* start, int align) {
  uintptr_t addr = reinterpret_cast<uintptr_t>(start);
  return start + ((uintptr_t)align - addr % (uintptr_t)align);
}
}  // namespace

void meshpools::dummyinit(int tetwords, int shwords) {
  const int talign = tetpool->alignment;
  // Zeroed, so that the slots nothing sets read as null.
  dummytetblock = new char[(size_t)tetwords * sizeof(void*) + (size_t)talign]();
  dummytet = reinterpret_cast<tetrahedron>(alignabove(dummytetblock, talign));
  for (int i = 0; i < 4; i++) dummytet[i] = encode(dummytet, 0);
  for (int i = 4; i < 8; i++) dummytet[i] = nullptr;
  if (shwords == 0) return;

  const int salign = subfacepool->alignment;
  dummyshblock = new char[(size_t)shwords * sizeof(void*) + (size_t)salign]();
  dummysh = reinterpret_cast<shellface>(alignabove(dummyshblock, salign));
  for (int i = 0; i < 3; i++) dummysh[i] = encode(dummysh, 0);
  for (int i = 3; i < 6; i++) dummysh[i] = nullptr;
  dummysh[6] = encode(dummytet, 0);
  dummysh[7] = encode(dummytet, 0);
  for (int i = 8; i < 11; i++) dummysh[i] = encode(dummysh, 0);
  dummysh[11] = nullptr;
  for (int i = 8; i < 12; i++) dummytet[i] = encode(dummysh, 0);
}

}  // namespace QEMBRA_NS
