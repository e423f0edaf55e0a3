// The split of an edge at a point on it (every tetrahedron around it into
// two, the subfaces and the subsegment there with them), and its inverse.
#include "qembra141/insertion/insertion_handles.h"

#include <cstdio>
#include <vector>

namespace qembra_141 {

using namespace splitting;

namespace {

// The subsegment at t's edge (dummysh when none) and every tetrahedron
// around the edge, across the gaps of the subsegment's ring of subfaces.
bool isloose(const Q& m, const Q::face& seg) {
  return seg.sh != m.dummysh && Q::shellword(seg.sh, 0).sh == m.dummysh;
}

Q::face edgeseg(Q& m, Q::triface* t) {
  Q::face seg{m.dummysh, 0};
  if (bondsubfaces(m)) m.tsspivot(t, &seg);
  return seg;
}

// A loose subsegment has no ring of subfaces to lead across a gap.
void edgefan(Q& m, const Q::triface& t, const Q::face& seg, fan& ring) {
  collectfan(m, t, seg.sh != m.dummysh && !isloose(m, seg), ring);
}

// Strictly the sign of `whole`, or any sign where `whole` is already zero.
bool keepssign(double whole, double half) {
  return whole == 0.0 || (whole < 0.0 ? half < 0.0 : half > 0.0);
}

}  // namespace

bool qembramesh::edgesplitkeepsorientation(point v, const triface& edge) {
  triface t = edge;
  const face seg = edgeseg(*this, &t);
  fan ring;
  edgefan(*this, t, seg, ring);
  const point a = org(t), b = dest(t);
  for (const fanitem& it : ring.items) {
    const double whole = orient3d(a, b, it.c, it.d);
    if (!keepssign(whole, orient3d(a, v, it.c, it.d)) ||
        !keepssign(whole, orient3d(v, b, it.c, it.d))) {
      return false;
    }
  }
  return true;
}

void qembramesh::splittetedge(point v, triface* splittet, queue* flipqueue) {
  const face seg = edgeseg(*this, splittet);
  // The subsegment as its record reads (version 0): the version a link
  // hands back depends on the subface it came through, and the subface
  // split below orders the edge by the record.
  if (seg.sh != dummysh && sorg(face{seg.sh, 0}) != org(*splittet)) reverseedge(*splittet);
  const point a = org(*splittet), b = dest(*splittet);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on edge (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  const bool loose = isloose(*this, seg);
  fan ring;
  edgefan(*this, *splittet, seg, ring);
  const int n = (int)ring.items.size();
  std::vector<tetrahedron> bots(n), newtops(n);
  std::vector<outside> outer(n);
  for (int i = 0; i < n; i++) {
    const fanitem& it = ring.items[i];
    bots[i] = it.tet;
    outer[i] = across(*this, faceat(it.tet, b, it.c, it.d));
  }
  for (int i = 0; i < n; i++) {
    const point c = ring.items[i].c, d = ring.items[i].d;
    newtops[i] = newtet(*this, b, d, c, v, bots[i]);
    replacecorner(bots[i], b, v);
    attach(*this, faceat(newtops[i], b, d, c), outer[i]);
    bond(faceat(bots[i], v, c, d), faceat(newtops[i], v, c, d));
    clearsubface(*this, faceat(bots[i], v, c, d));
  }
  for (int i = 0; i < n; i++) {
    if (!ring.joined[i]) continue;
    const int j = (i + 1) % n;
    bond(faceat(newtops[i], b, v, ring.items[i].d), faceat(newtops[j], b, v, ring.items[j].c));
  }
  hullfacecount += 2 * ring.breaks();

  if (bondsubfaces(*this)) {
    face s = seg.sh != dummysh ? shellword(seg.sh, 0) : ring.firstsub;
    if (s.sh != dummysh) {
      findedge(&s, a, b);
      splitsubedge(v, &s, nullptr);
    } else if (loose) {
      splitlooseseg(v, seg);
    }
  }
  if (behavior->verbose > 3) {
    for (int i = 0; i < n; i++) {
      triface t{bots[i], 0, 0};
      std::printf("    Updating bots[%i] ", i);
      printtet(&t);
      t.tet = newtops[i];
      std::printf("    Creating newtops[%i] ", i);
      printtet(&t);
    }
  }
  for (int i = 0; i < n; i++) {
    const point c = ring.items[i].c, d = ring.items[i].d;
    queueface(*this, flipqueue, faceat(bots[i], a, c, d));
    queueface(*this, flipqueue, faceat(newtops[i], b, d, c));
  }
  *splittet = faceat(bots[0], a, v, ring.items[0].c);
}

void qembramesh::unsplittetedge(triface* splittet) {
  const point a = org(*splittet), v = dest(*splittet);
  face seg{dummysh, 0};
  if (bondsubfaces(*this)) tsspivot(splittet, &seg);
  fan ring;
  collectfan(*this, *splittet, seg.sh != dummysh, ring);
  const int n = (int)ring.items.size();
  std::vector<tetrahedron> tops(n);
  std::vector<outside> outer(n);
  point b = nullptr;
  for (int i = 0; i < n; i++) {
    const fanitem& it = ring.items[i];
    triface t;
    sym(faceat(it.tet, v, it.c, it.d), t);
    tops[i] = t.tet;
    b = othercorner(t.tet, v, it.c, it.d);
    outer[i] = across(*this, faceat(t.tet, b, it.d, it.c));
  }
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d from edge (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  for (int i = 0; i < n; i++) {
    const fanitem& it = ring.items[i];
    replacecorner(it.tet, v, b);
    attach(*this, faceat(it.tet, b, it.c, it.d), outer[i]);
  }
  hullfacecount -= 2 * ring.breaks();
  if (bondsubfaces(*this)) {
    face s = seg.sh != dummysh ? shellword(seg.sh, 0) : ring.firstsub;
    if (s.sh != dummysh) {
      findedge(&s, a, v);
      unsplitsubedge(&s);
    }
  }
  for (tetrahedron t : tops) tetrahedrondealloc(t);
  *splittet = faceat(ring.items[0].tet, a, b, ring.items[0].c);
}

}  // namespace qembra_141
