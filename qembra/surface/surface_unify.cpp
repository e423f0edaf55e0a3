// One subsegment per segment: after every facet is meshed on its own, the
// subfaces of all facets at a segment are ordered around it into one cycle
// and share the one surviving subsegment, which gets the segment number.
// Two segments that bound no facet and end at the same two points (given
// twice, or their ends fell together as duplicates) are one: the later one
// is dropped, or the mesh would hold two subsegments at one edge.
#include "qembra/qembramesh.h"

#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "qembra/mesh/mesh_loosesegs.h"

namespace QEMBRA_NS {

void qembramesh::unifysegments() {
  if (behavior->verbose > 0) std::printf("  Unifying segments.\n");
  incidencemap map;
  makesubfacemap(map.start, map.items);
  std::unique_ptr<list> sfacelist(new list((int)sizeof(face), nullptr, 256, 128));
  list& L = *sfacelist;
  auto at = [&](int i) { return *static_cast<face*>(L[i]); };

  int segmarker = 1;
  std::set<std::pair<point, point>> loosekept;
  subsegpool->traversalinit();
  while (shellface segsh = shellfacetraverse(subsegpool)) {
    const face seg = {segsh, 0};
    const point a = sorg(seg), b = sdest(seg);
    const int row = pointposition(a);
    for (int i = map.start[row]; i < map.start[row + 1]; i++) {
      face f = {map.items[i], 0};
      if (isdeadshell(f.sh)) continue;
      if (f.sh[3] != b && f.sh[4] != b && f.sh[5] != b) continue;
      findedge(&f, a, b);
      // The subfaces stay in the rotational order facedihedral measures:
      // f goes after the first L[m] that sees it before L[m + 1].
      int pos = L.len();
      for (int m = 0; m + 1 < L.len(); m++) {
        const point cm = sapex(at(m));
        if (facedihedral(a, b, cm, sapex(f)) < facedihedral(a, b, cm, sapex(at(m + 1)))) {
          pos = m + 1;
          break;
        }
      }
      L.insert(pos, &f);
    }
    if (L.len() == 0 && !loosekept.insert(qembra_loose::loosekey(a, b)).second) {
      shellfacedealloc(subsegpool, segsh);
      continue;
    }
    if (behavior->verbose > 1) {
      std::printf("    Identifying %d segments of (%d  %d).\n", L.len(), pointmark(a),
                  pointmark(b));
    }
    for (int i = 0; i < L.len(); i++) {
      face f = at(i), old;
      ssubseg(f, old);
      if (old.sh != dummysh && old.sh != segsh && !isdeadshell(old.sh)) {
        shellfacedealloc(subsegpool, old.sh);
      }
      ssegbond(f, seg);
    }
    for (int i = 0; i < L.len(); i++) {
      face f = at(i), next = at((i + 1) % L.len());
      setsneighbor(f, next);
      if (behavior->verbose > 2) {
        std::printf("    Bond subfaces (%d, %d, %d) and (%d, %d, %d).\n", pointmark(a),
                    pointmark(b), pointmark(sapex(f)), pointmark(a), pointmark(b),
                    pointmark(sapex(next)));
      }
    }
    setshellmark(seg, segmarker++);
    L.clear();
  }
}

}  // namespace QEMBRA_NS
