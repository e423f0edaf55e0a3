// Test-only support of the refinement tests: the three bad-element pools
// as the quality driver makes them, released with the fixture, and small
// helpers to reach records of a built mesh.
#ifndef QEMBRA141_REFINE_TESTS_REFINE_FIXTURE_H
#define QEMBRA141_REFINE_TESTS_REFINE_FIXTURE_H

#include <vector>

#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {

// The pools of bad subsegments, subfaces and tetrahedra on a mesh, empty
// queues and buckets; all gone again at the end of the scope.
class refinepools {
public:
  explicit refinepools(qembramesh& mesh) : m(mesh) {
    const int size = (int)sizeof(qembramesh::badface);
    m.badsegpool = new qembramesh::memorypool(size, 4092, WORD_POINTER, 8);
    m.badsubpool = new qembramesh::memorypool(size, 4092, WORD_POINTER, 8);
    m.badtetpool = new qembramesh::memorypool(size, 8188, WORD_POINTER, 8);
    resetqueues();
  }
  ~refinepools() {
    delete m.badsegpool;
    delete m.badsubpool;
    delete m.badtetpool;
    m.badsegpool = m.badsubpool = m.badtetpool = nullptr;
    resetqueues();
  }
  refinepools(const refinepools&) = delete;
  refinepools& operator=(const refinepools&) = delete;

  // Every entry taken off the subface queues (with its queue number) or the
  // tetrahedron buckets, in serving order.
  std::vector<std::pair<qembramesh::badface, int>> drainsubfaces() {
    std::vector<std::pair<qembramesh::badface, int>> out;
    int q = -1;
    while (qembramesh::badface* b = m.dequeueencsub(&q)) {
      out.push_back({*b, q});
      m.setshellqueue(b->ss.sh, nullptr);
      m.badfacedealloc(m.badsubpool, b);
    }
    return out;
  }
  std::vector<qembramesh::badface> draintets() {
    std::vector<qembramesh::badface> out;
    while (qembramesh::badface* b = m.dequeuebadtet()) {
      out.push_back(*b);
      m.badfacedealloc(m.badtetpool, b);
    }
    return out;
  }

private:
  void resetqueues() {
    for (int q = 0; q < 3; q++) {
      m.encsubfronts[q] = nullptr;
      m.encsubtails[q] = &m.encsubfronts[q];
    }
    for (int q = 0; q < 64; q++) {
      m.badtetfronts[q] = nullptr;
      m.badtettails[q] = &m.badtetfronts[q];
    }
  }
  qembramesh& m;
};

// The subsegment of a built mesh between input points i and j, turned from
// i to j.
inline qembramesh::face subsegment(builtmesh& bm, int i, int j) {
  for (const auto& chain : bm.subsegs) {
    for (qembramesh::shellface sh : chain) {
      qembramesh::face s{sh, 0};
      if (qembramesh::sorg(s) == bm.pts[i] && qembramesh::sdest(s) == bm.pts[j]) return s;
      if (qembramesh::sorg(s) == bm.pts[j] && qembramesh::sdest(s) == bm.pts[i]) {
        qembramesh::sesym(s);
        return s;
      }
    }
  }
  return qembramesh::face{nullptr, 0};
}

// The subface of a built mesh with corners i, j, k (any order).
inline qembramesh::face subfaceof(builtmesh& bm, int i, int j, int k) {
  for (qembramesh::shellface sh : bm.subfaces) {
    int found = 0;
    for (int c = 3; c < 6; c++) {
      if (sh[c] == bm.pts[i] || sh[c] == bm.pts[j] || sh[c] == bm.pts[k]) found++;
    }
    if (found == 3) return qembramesh::face{sh, 0};
  }
  return qembramesh::face{nullptr, 0};
}

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
