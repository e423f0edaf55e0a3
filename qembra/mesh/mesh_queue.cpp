// The ring of the first-in first-out queue: its allocation and its growth.
#include <cstdlib>
#include <cstring>

#include "qembra/mesh/mesh_containers.h"

namespace QEMBRA_NS {
namespace containers {

queue::queue(int isize, int itemcount) : itemsize(isize), capacity(1) {
  while (capacity < itemcount) capacity *= 2;
  storage = static_cast<char*>(std::malloc((size_t)capacity * (size_t)itemsize));
  if (storage == nullptr) outofmemory();
}

queue::~queue() { std::free(storage); }

// Twice the room, the items moved to the front in their order.
void queue::grow() {
  char* bigger = static_cast<char*>(std::malloc(2 * (size_t)capacity * (size_t)itemsize));
  if (bigger == nullptr) outofmemory();
  const int first = capacity - head;  // the items from head to the end of the ring
  std::memcpy(bigger, storage + (size_t)head * (size_t)itemsize,
              (size_t)first * (size_t)itemsize);
  std::memcpy(bigger + (size_t)first * (size_t)itemsize, storage, (size_t)head * (size_t)itemsize);
  std::free(storage);
  storage = bigger;
  head = 0;
  capacity *= 2;
}

}  // namespace containers
}  // namespace QEMBRA_NS
