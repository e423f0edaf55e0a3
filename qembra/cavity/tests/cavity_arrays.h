// The four arrays of a cavity as a caller makes them (new[], one list each
// slot), owned by a test and released with it; the same for every version.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_CAVITY_TESTS_CAVITY_ARRAYS_H
#define QEMBRA_CAVITY_TESTS_CAVITY_ARRAYS_H

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {
namespace testing_mesh {

struct cavityarrays {
  // Without subfaces only the tetrahedron arrays are made; the subface ones
  // stay null, as for a point in the volume.
  explicit cavityarrays(int capacity, bool withsubfaces = true) : nmax(capacity) {
    if (withsubfaces) {
      sublists = new qembramesh::list*[capacity]();
      subceillists = new qembramesh::list*[capacity]();
    }
    tetlists = new qembramesh::list*[capacity]();
    ceillists = new qembramesh::list*[capacity]();
  }
  ~cavityarrays() {
    for (qembramesh::list** a : {sublists, subceillists, tetlists, ceillists}) {
      if (a == nullptr) continue;
      for (int i = 0; i < nmax; i++) delete a[i];
      delete[] a;
    }
  }
  cavityarrays(const cavityarrays&) = delete;
  cavityarrays& operator=(const cavityarrays&) = delete;
  qembramesh::list** sublists = nullptr;
  qembramesh::list** subceillists = nullptr;
  qembramesh::list** tetlists = nullptr;
  qembramesh::list** ceillists = nullptr;
  int nmax = 0;
};

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
