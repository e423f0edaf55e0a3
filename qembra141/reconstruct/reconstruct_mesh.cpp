// reconstructmesh: the mesh rebuilt from the tetrahedra, faces and periodic
// groups of the input, step by step, after the input's indices are checked.
#include "qembra141/qembramesh.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace qembra_141 {

namespace {

// The first of `count` items of `stride` indices whose first `used` indices
// leave [first, first + npoints): its position, with the bad index in
// *bad; -1 when all are in range.
long firstoutofrange(const int* list, long count, int stride, int used, int first, long npoints,
                     int* bad) {
  if (list == nullptr) return -1;
  for (long i = 0; i < count; i++) {
    for (int j = 0; j < used; j++) {
      const long v = list[i * stride + j];
      if (v < first || v - first >= npoints) {
        *bad = (int)v;
        return i;
      }
    }
  }
  return -1;
}

}  // namespace

// Every index is read from files: a bad one would index past the point map,
// so all are checked before anything is built.
void qembramesh::reconcheckindices() const {
  const qembraio* in = input;
  const int first = in->firstnumber;
  const long n = pointpool->livecount;
  const long last = n - 1 + first;
  int bad = 0;
  long i = firstoutofrange(in->tetrahedronlist, in->numberoftetrahedra, in->numberofcorners, 4,
                           first, n, &bad);
  if (i >= 0) {
    std::printf("Error:  Tetrahedron %ld has corner %d outside the points %d to %ld.\n",
                i + first, bad, first, last);
    throw 1;
  }
  // A tetrahedron naming one point twice has no volume and two coincident
  // faces: no mesh can hold it.
  for (i = 0; in->tetrahedronlist != nullptr && i < in->numberoftetrahedra; i++) {
    int c[4];
    std::copy_n(in->tetrahedronlist + i * in->numberofcorners, 4, c);
    std::sort(c, c + 4);
    if (std::adjacent_find(c, c + 4) == c + 4) continue;
    std::printf("Error:  Tetrahedron %ld has a repeated corner.\n", i + first);
    throw 1;
  }
  i = firstoutofrange(in->facelist, in->numberoffaces, 3, 3, first, n, &bad);
  if (i >= 0) {
    std::printf("Error:  Face %ld has corner %d outside the points %d to %ld.\n", i + first, bad,
                first, last);
    throw 1;
  }
  for (int g = 0; in->pbcgrouplist != nullptr && g < in->numberofpbcgroups; g++) {
    const qembraio::pbcgroup& pg = in->pbcgrouplist[g];
    i = firstoutofrange(pg.pointpairlist, pg.numberofpointpairs, 2, 2, first, n, &bad);
    if (i >= 0) {
      std::printf("Error:  Point pair %ld of periodic group %d has point %d outside the points "
                  "%d to %ld.\n",
                  i + first, g + first, bad, first, last);
      throw 1;
    }
  }
}

long qembramesh::reconstructmesh() {
  if (!behavior->quiet) std::printf("Reconstructing mesh.\n");
  reconcheckindices();

  point* rawpts = nullptr;
  makeindex2pointmap(rawpts);
  std::unique_ptr<point[]> idx2pt(rawpts);
  recontetrahedra(idx2pt.get());

  int* rawstart = nullptr;
  tetrahedron* rawtets = nullptr;
  maketetrahedronmap(rawstart, rawtets);
  std::unique_ptr<int[]> tetstart(rawstart);
  std::unique_ptr<tetrahedron[]> tets(rawtets);
  // One mark per point index; every step leaves them all 0.
  std::unique_ptr<int[]> marks(new int[pointpool->livecount + 1]());
  bondopenfaces(input->pointmarkerlist);
  // A mesh without shell pools (a background mesh of a run without -p or
  // -r) needs only its tetrahedra and their neighbours.
  if (subfacepool == nullptr) return hullfacecount;

  if (input->facelist != nullptr && input->numberoffaces > 0) {
    reconinputsubfaces(idx2pt.get(), tetstart.get(), tets.get(), marks.get());
  }
  insertboundarysubfaces();
  ringsubfaces();
  reconsubsegments();
  reconfacets();
  if (haspbc) reconperiodic(idx2pt.get());
  return hullfacecount;
}

}  // namespace qembra_141
