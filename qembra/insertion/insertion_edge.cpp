// The split of an edge at a new point (n tetrahedra around it into 2n),
// and its undo.
#include "qembra/qembramesh.h"

#include <cstdio>
#include <vector>

namespace QEMBRA_NS {

// The tetrahedra around the edge a -> b in walk order, each as a handle on
// its face (a, b, p[i]) by which the walk enters it (origin a, destination
// b). The walk enters `entry`'s own tetrahedron (enterown) or the one
// across its face, then always leaves through the other face at the edge.
// An open ring is listed from its end behind the start. `firstsub`, when
// given, receives the first subface met on a face of the walk.
void qembramesh::collectring(point a, point b, const triface& entry, bool enterown,
                             std::vector<triface>& ring, bool& closed, face* firstsub) {
  ring.clear();
  closed = false;
  if (firstsub != nullptr) firstsub->sh = dummysh;
  auto notesub = [&](const triface& f) {
    if (firstsub == nullptr || firstsub->sh != dummysh) return;
    face s;
    tetsubface(f, s);
    if (s.sh != dummysh) *firstsub = s;
  };
  triface start = entry;
  findedge(&start, a, b);
  notesub(start);
  triface cur = start, behind = start;
  if (!enterown) {
    tetneighbor(start, cur);
    behind = start;
    if (cur.tet != dummytet) findedge(&cur, a, b);
  } else {
    tetneighbor(start, behind);
    if (behind.tet != dummytet) findedge(&behind, a, b);
  }
  const long limit = tetpool->livecount + 1;
  long steps = 0;
  // Forward from the entered tetrahedron.
  while (cur.tet != dummytet) {
    ring.push_back(cur);
    triface exitface = faceat(cur.tet, a, b, oppo(cur)), next;
    notesub(exitface);
    tetneighbor(exitface, next);
    if (next.tet == dummytet) break;
    if (next.tet == ring[0].tet) {
      closed = true;
      return;
    }
    findedge(&next, a, b);
    cur = next;
    walkguard(steps, limit, "collectring");
  }
  // Backward from the tetrahedron behind the start, then listed in the
  // walk's sense.
  std::vector<triface> back;
  while (behind.tet != dummytet) {
    triface entered = faceat(behind.tet, a, b, oppo(behind)), prev;
    back.push_back(entered);
    notesub(entered);
    tetneighbor(entered, prev);
    if (prev.tet == dummytet) break;
    findedge(&prev, a, b);
    behind = prev;
    walkguard(steps, limit, "collectring");
  }
  ring.insert(ring.begin(), back.rbegin(), back.rend());
}

// A subface at the edge a -> b: the one the subsegment links to, else the
// first one met around the edge.
qembramesh::face qembramesh::edgesubface(const triface& t, point a, point b) {
  face s;
  s.sh = dummysh;
  s.shver = 0;
  if (!subfacesattached()) return s;
  triface h = t;
  findedge(&h, a, b);
  face seg;
  tsspivot(&h, &seg);
  if (seg.sh != dummysh) return shellword(seg.sh, 0);
  std::vector<triface> ring;
  bool closed;
  collectring(a, b, h, true, ring, closed, &s);
  return s;
}

void qembramesh::splittetedge(point newpoint, triface* splittet, queue* flipqueue) {
  point v = newpoint;
  face seg;
  seg.sh = dummysh;
  if (subfacesattached()) {
    tsspivot(splittet, &seg);
    if (seg.sh != dummysh && seg.sh[3] != org(*splittet)) splittet->ver ^= 1;
  } else if (subsegsattached()) {
    // A subsegment on the edge itself would be left on one half only.
    double* w = splittet->tet[8 + locver2edge[splittet->loc][splittet->ver]];
    if (decodeptr(w) != dummysh) {
      internalerror("Internal error in splittetedge():  The edge carries a subsegment.\n");
    }
  }
  point a = org(*splittet), b = dest(*splittet);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on edge (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  std::vector<triface> ring;
  bool closed;
  face firstsub;
  collectring(a, b, *splittet, (splittet->ver & 1) == 0, ring, closed, &firstsub);
  const int n = (int)ring.size();
  if (!closed) hullfacecount += 2;

  // p[i] is the apex of ring[i]'s entry face; p[n] closes or ends the ring.
  std::vector<point> p(n + 1);
  std::vector<acrossface> bside(n);
  std::vector<edgewords> edges(n);
  for (int i = 0; i < n; i++) {
    p[i] = apex(ring[i]);
    p[i + 1] = oppo(ring[i]);
    bside[i] = across(faceat(ring[i].tet, b, p[i], p[i + 1]));
    gatheredges(ring[i].tet, edges[i]);
  }
  std::vector<tetrahedron> bots(n), newtops(n);
  for (int i = 0; i < n; i++) {
    bots[i] = ring[i].tet;
    triface t;
    maketetrahedron(&t);
    newtops[i] = t.tet;
    const point c[4] = {b, p[i + 1], p[i], v};
    for (int k = 0; k < 4; k++) settetcorner(newtops[i], k, c[k]);
    copyattributes(bots[i], newtops[i]);
    replacecorner(bots[i], b, v);
  }
  for (int i = 0; i < n; i++) {
    bondfaces(faceat(bots[i], v, p[i], p[i + 1]), faceat(newtops[i], p[i + 1], p[i], v));
    attachface(faceat(newtops[i], b, p[i + 1], p[i]), bside[i]);
    if (i + 1 < n || closed) {
      int j = (i + 1) % n;
      bondfaces(faceat(newtops[i], b, p[i + 1], v), faceat(newtops[j], b, p[j], v));
    }
    clearshell(faceat(bots[i], v, p[i], p[i + 1]));
    applyedges(bots[i], edges[i], nullptr, nullptr);
    applyedges(newtops[i], edges[i], nullptr, nullptr);
  }

  if (subfacesattached()) {
    face s = seg.sh != dummysh ? shellword(seg.sh, 0) : firstsub;
    if (s.sh != dummysh) {
      findedge(&s, a, b);
      splitsubedge(v, &s, nullptr);
    } else if (seg.sh != dummysh) {
      splitlooseseg(v, seg);
    }
  }
  if (behavior->verbose > 3) {
    for (int i = 0; i < n; i++) {
      char label[48];
      std::snprintf(label, sizeof label, "    Updating bots[%i] ", i);
      tracetet(label, bots[i]);
      std::snprintf(label, sizeof label, "    Creating newtops[%i] ", i);
      tracetet(label, newtops[i]);
    }
  }
  if (flipqueue != nullptr) {
    for (int i = 0; i < n; i++) {
      triface f = faceat(bots[i], a, p[i], p[i + 1]);
      enqueueflipface(f, flipqueue);
      f = faceat(newtops[i], b, p[i + 1], p[i]);
      enqueueflipface(f, flipqueue);
    }
  }
  *splittet = faceat(bots[0], a, v, p[0]);
}

void qembramesh::unsplittetedge(triface* splittet) {
  point a = org(*splittet), v = dest(*splittet);
  std::vector<triface> ring;
  bool closed;
  collectring(a, v, *splittet, true, ring, closed, nullptr);
  // The subfaces at the edge still run to v; found before the tetrahedra
  // change.
  face sub = edgesubface(*splittet, a, v);
  const int n = (int)ring.size();
  std::vector<point> p(n + 1);
  std::vector<triface> tops(n);
  std::vector<acrossface> outer(n);
  point b = nullptr;
  edgewords edges;
  for (int i = 0; i < n; i++) {
    p[i] = apex(ring[i]);
    p[i + 1] = oppo(ring[i]);
    tetneighbor(faceat(ring[i].tet, v, p[i], p[i + 1]), tops[i]);
    for (int k = 0; k < 4; k++) {
      point c = tetcorner(tops[i].tet, k);
      if (c != v && c != p[i] && c != p[i + 1]) b = c;
    }
  }
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d from edge (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  for (int i = 0; i < n; i++) {
    outer[i] = across(faceat(tops[i].tet, b, p[i + 1], p[i]));
    edgewords bag;
    gatheredges(ring[i].tet, bag);
    gatheredges(tops[i].tet, bag);
    replacecorner(ring[i].tet, v, b);
    attachface(faceat(ring[i].tet, b, p[i + 1], p[i]), outer[i]);
    applyedges(ring[i].tet, bag, nullptr, nullptr);
  }
  for (int i = 0; i < n; i++) tetrahedrondealloc(tops[i].tet);
  if (!closed) hullfacecount -= 2;
  if (sub.sh != dummysh) {
    findedge(&sub, a, v);
    unsplitsubedge(&sub);
  }
  if (closed) {
    findedge(splittet, a, b);
  } else {
    *splittet = ring[0];
  }
}

}  // namespace QEMBRA_NS
