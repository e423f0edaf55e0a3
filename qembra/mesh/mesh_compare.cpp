// Three-way comparisons of list items, chosen by type name (free functions
// every version shares; each mesh class reaches them under its own name).
#include "qembra/mesh/mesh_containers.h"

#include <cstdio>
#include <cstring>

namespace QEMBRA_NS {

namespace {
template <class T>
int compare3(const void* x, const void* y) {
  T a, b;
  std::memcpy(&a, x, sizeof a);
  std::memcpy(&b, y, sizeof b);
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

int compare_2_ints(const void* x, const void* y) { return compare3<int>(x, y); }

int compare_2_longs(const void* x, const void* y) { return compare3<long>(x, y); }

int compare_2_unsignedlongs(const void* x, const void* y) {
  return compare3<unsigned long>(x, y);
}

// Item sizes are the real sizes of the named types on this platform; a
// pointer compares as an unsigned long, which has its width here.
void set_compfunc(const char* str, int* itemsize, compfunc* compare) {
  static_assert(sizeof(unsigned long) == sizeof(void*), "pointers compare as unsigned long");
  size_t len = std::strlen(str);
  if (len > 0 && str[len - 1] == '*') {
    *itemsize = (int)sizeof(void*);
    *compare = compare_2_unsignedlongs;
  } else if (std::strcmp(str, "int") == 0) {
    *itemsize = (int)sizeof(int);
    *compare = compare_2_ints;
  } else if (std::strcmp(str, "long") == 0) {
    *itemsize = (int)sizeof(long);
    *compare = compare_2_longs;
  } else if (std::strcmp(str, "unsigned long") == 0) {
    *itemsize = (int)sizeof(unsigned long);
    *compare = compare_2_unsignedlongs;
  } else {
    std::printf("Error in set_compfunc():  unknown type %s.\n", str);
    throw 1;
  }
}

}  // namespace QEMBRA_NS
