// One subsegment per segment: each facet was triangulated on its own, so an
// edge that several facets share carries one subsegment per facet; one is
// kept, the subfaces at the edge are linked into a ring ordered by angle
// around it, and the kept subsegment gets the segment's number. Two
// segments that bound no facet and end at the same two points (their ends
// fell together as duplicates) are one: the later one is dropped.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "qembra/mesh/mesh_loosesegs.h"

namespace qembra_141 {

using namespace surface;

namespace {

struct incidence {
  int* start = nullptr;
  Q::shellface* items = nullptr;
  ~incidence() {
    delete[] start;
    delete[] items;
  }
};

bool live(Q::shellface s) { return s[3] != nullptr; }

bool hascorner(Q::shellface s, Q::point p) { return s[3] == p || s[4] == p || s[5] == p; }

}  // namespace

void qembramesh::insertaround(list* ring, face f, point o, point d) {
  auto at = [&](int i) { return *static_cast<face*>((*ring)[i]); };
  findedge(&f, o, d);
  // f goes after the first listed subface from which it is reached
  // before the next listed one, turning around o -> d.
  int pos = ring->len();
  for (int k = 0; k + 1 < ring->len(); k++) {
    const point ak = sapex(at(k));
    if (facedihedral(o, d, ak, sapex(at(k + 1))) > facedihedral(o, d, ak, sapex(f))) {
      pos = k + 1;
      break;
    }
  }
  ring->insert(pos, &f);
}

void qembramesh::bondaround(list* ring, const face& seg) {
  auto at = [&](int i) { return *static_cast<face*>((*ring)[i]); };
  const point o = sorg(seg), d = sdest(seg);
  for (int i = 0; i < ring->len(); i++) {
    const face f = at(i);
    face old;
    sspivot(f, old);
    if (old.sh != dummysh && old.sh != seg.sh && live(old.sh)) shellfacedealloc(subsegpool, old.sh);
    ssbond(f, seg);
  }
  for (int i = 0; i < ring->len(); i++) {
    const face f = at(i), next = at((i + 1) % ring->len());
    setspivot(f, next);
    if (behavior->verbose > 2) {
      std::printf("    Bond subfaces (%d, %d, %d) and (%d, %d, %d).\n", pointmark(o), pointmark(d),
                  pointmark(sapex(f)), pointmark(o), pointmark(d), pointmark(sapex(next)));
    }
  }
}

void qembramesh::unifysegments() {
  if (behavior->verbose > 0) std::printf("  Unifying segments.\n");
  incidence map;
  makesubfacemap(map.start, map.items);
  list ring(sizeof(face), nullptr, 256, 128);
  const int base = input->firstnumber;

  int segmentnumber = 1;
  std::set<std::pair<point, point>> loosekept;
  subsegpool->traversalinit();
  while (shellface segsh = shellfacetraverse(subsegpool)) {
    const face seg{segsh, 0};
    const point o = sorg(seg), d = sdest(seg);
    const int row = pointmark(o) - base;
    for (int i = map.start[row]; i < map.start[row + 1]; i++) {
      face f{map.items[i], 0};
      if (!live(f.sh) || !hascorner(f.sh, d)) continue;
      insertaround(&ring, f, o, d);
    }
    if (ring.len() == 0 && !loosekept.insert(qembra_loose::loosekey(o, d)).second) {
      shellfacedealloc(subsegpool, segsh);
      continue;
    }
    if (behavior->verbose > 1) {
      std::printf("    Identifying %d segments of (%d  %d).\n", ring.len(), pointmark(o), pointmark(d));
    }
    bondaround(&ring, seg);
    setshellmark(segsh, segmentnumber++);
    ring.clear();
  }
}

}  // namespace qembra_141
