// The tetrahedra of a given mesh: checked corner indices, records made in
// input order and oriented, and their faces bonded (reconstruct_bond.cpp).
#include <cstdio>
#include <memory>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// The first corner of `count` items of `stride` indices outside
// [first, first + npoints), or -1 with *item untouched.
long badcorner(const int* list, int count, int stride, int used, int first, long npoints,
               int* item) {
  if (list == nullptr) return -1;
  for (int i = 0; i < count; i++) {
    for (int j = 0; j < used; j++) {
      long v = list[(long)i * stride + j];
      if (v < first || v - first >= npoints) {
        *item = i;
        return j;
      }
    }
  }
  return -1;
}

// The first of `count` tetrahedra of `stride` indices that names one point
// twice among its four corners, or -1. Such a tetrahedron has no volume
// and two of its faces coincide, which no mesh can hold.
int repeatedcorner(const int* list, int count, int stride) {
  if (list == nullptr) return -1;
  for (int i = 0; i < count; i++) {
    const int* c = list + (long)i * stride;
    if (c[0] == c[1] || c[0] == c[2] || c[0] == c[3] || c[1] == c[2] || c[1] == c[3] ||
        c[2] == c[3]) {
      return i;
    }
  }
  return -1;
}

}  // namespace

void qembramesh::checkcornerindices() const {
  const qembraio* in = input;
  const int first = in->firstnumber;
  const long n = pointpool->livecount;
  int item = 0;
  long j = badcorner(in->tetrahedronlist, in->numberoftetrahedra, in->numberofcorners, 4, first,
                     n, &item);
  if (j >= 0) {
    std::printf("Error:  Tetrahedron %d has corner %d outside the points %d to %ld.\n",
                item + first, in->tetrahedronlist[(long)item * in->numberofcorners + j], first,
                n - 1 + first);
    throw 1;
  }
  const int twice = repeatedcorner(in->tetrahedronlist, in->numberoftetrahedra, in->numberofcorners);
  if (twice >= 0) {
    std::printf("Error:  Tetrahedron %d has a repeated corner.\n", twice + first);
    throw 1;
  }
  j = badcorner(in->trifacelist, in->numberoftrifaces, 3, 3, first, n, &item);
  if (j >= 0) {
    std::printf("Error:  Triangle %d has corner %d outside the points %d to %ld.\n",
                item + first, in->trifacelist[(long)item * 3 + j], first, n - 1 + first);
    throw 1;
  }
  for (int g = 0; in->pbcgrouplist != nullptr && g < in->numberofpbcgroups; g++) {
    const qembraio::pbcgroup& pg = in->pbcgrouplist[g];
    j = badcorner(pg.pointpairlist, pg.numberofpointpairs, 2, 2, first, n, &item);
    if (j >= 0) {
      std::printf("Error:  Point pair %d of periodic group %d has point %d outside the points "
                  "%d to %ld.\n",
                  item + first, g + first, pg.pointpairlist[(long)item * 2 + j], first,
                  n - 1 + first);
      throw 1;
    }
  }
}

void qembramesh::reconstructtetrahedra(const point* idx2point) {
  const qembraio* in = input;
  const int first = in->firstnumber;
  const int nattr = in->numberoftetrahedronattributes;
  for (int i = 0; i < in->numberoftetrahedra; i++) {
    triface t;
    maketetrahedron(&t);
    const int* c = in->tetrahedronlist + (long)i * in->numberofcorners;
    point p[4];
    for (int k = 0; k < 4; k++) p[k] = idx2point[c[k] - first];
    orientcorners(p, i + first);
    setorg(t, p[0]);
    setdest(t, p[1]);
    setapex(t, p[2]);
    setoppo(t, p[3]);
    for (int k = 0; k < 4; k++) setpointtype(p[k], VOLUMEPOINT);
    for (int k = 0; k < nattr; k++) {
      setelemattribute(t.tet, k, in->tetrahedronattributelist[(long)i * nattr + k]);
    }
    if (behavior->regionvolume) {
      setvolumebound(t.tet, in->tetrahedronvolumelist != nullptr ? in->tetrahedronvolumelist[i]
                                                                 : version::kRebuiltVolumeBound);
    }
  }
}

void qembramesh::bondtetrahedra() {
  bondopenfaces(behavior->coarsen ? nullptr : input->pointmarkerlist);
}

}  // namespace QEMBRA_NS
