// The split of an edge at a new point (n tetrahedra around it into 2n),
// and its undo.
#include "qembra/predicates/predicates.h"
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

// The fans around a segment that the walk from the first one does not
// reach. Two parts of the domain that touch only along a segment leave its
// tetrahedra in several fans, each between two hull faces, which no walk
// across faces joins: each is reached through a subface at the segment.
void qembramesh::otherfans(point a, point b, const face& seg, std::vector<edgefan>& fans) {
  face first = shellword(seg.sh, 0);
  if (first.sh == dummysh) return;
  findedge(&first, a, b);
  std::vector<face> subs;
  subfacesaround(first, a, subs);
  auto known = [&](tetrahedron rec) {
    for (const edgefan& f : fans) {
      for (const triface& t : f.ring) {
        if (t.tet == rec) return true;
      }
    }
    return false;
  };
  for (face s : subs) {
    for (int side = 0; side < 2; side++, sreverse(s)) {
      triface t;
      subfacetet(s, t);
      if (t.tet == dummytet || known(t.tet)) continue;
      edgefan f;
      collectring(a, b, t, true, f.ring, f.closed, nullptr);
      fans.push_back(std::move(f));
    }
  }
}

// Splits the tetrahedra of one fan around the edge to b at v: each keeps
// its record on the other end's side (bots) and gets a new one on b's side
// (newtops).
void qembramesh::splitfan(point b, point v, edgefan& fan) {
  const std::vector<triface>& ring = fan.ring;
  const int n = (int)ring.size();
  if (!fan.closed) hullfacecount += 2;

  // p[i] is the apex of ring[i]'s entry face; p[n] closes or ends the ring.
  std::vector<point>& p = fan.p;
  p.assign(n + 1, nullptr);
  std::vector<acrossface> bside(n);
  std::vector<edgewords> edges(n);
  for (int i = 0; i < n; i++) {
    p[i] = apex(ring[i]);
    p[i + 1] = oppo(ring[i]);
    bside[i] = across(faceat(ring[i].tet, b, p[i], p[i + 1]));
    gatheredges(ring[i].tet, edges[i]);
  }
  std::vector<tetrahedron>& bots = fan.bots;
  std::vector<tetrahedron>& newtops = fan.newtops;
  bots.assign(n, nullptr);
  newtops.assign(n, nullptr);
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
    if (i + 1 < n || fan.closed) {
      int j = (i + 1) % n;
      bondfaces(faceat(newtops[i], b, p[i + 1], v), faceat(newtops[j], b, p[j], v));
    }
    clearshell(faceat(bots[i], v, p[i], p[i + 1]));
    applyedges(bots[i], edges[i], nullptr, nullptr);
    applyedges(newtops[i], edges[i], nullptr, nullptr);
  }
}

// The tracing and the flip queue of one split fan.
void qembramesh::queuefan(point a, point b, const edgefan& fan, queue* flipqueue) {
  const int n = (int)fan.ring.size();
  const std::vector<point>& p = fan.p;
  if (behavior->verbose > 3) {
    for (int i = 0; i < n; i++) {
      char label[48];
      std::snprintf(label, sizeof label, "    Updating bots[%i] ", i);
      tracetet(label, fan.bots[i]);
      std::snprintf(label, sizeof label, "    Creating newtops[%i] ", i);
      tracetet(label, fan.newtops[i]);
    }
  }
  if (flipqueue != nullptr) {
    for (int i = 0; i < n; i++) {
      triface f = faceat(fan.bots[i], a, p[i], p[i + 1]);
      enqueueflipface(f, flipqueue);
      f = faceat(fan.newtops[i], b, p[i + 1], p[i]);
      enqueueflipface(f, flipqueue);
    }
  }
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
  std::vector<edgefan> fans(1);
  face firstsub;
  collectring(a, b, *splittet, (splittet->ver & 1) == 0, fans[0].ring, fans[0].closed,
              &firstsub);
  if (!fans[0].closed && seg.sh != dummysh) otherfans(a, b, seg, fans);
  for (edgefan& fan : fans) splitfan(b, v, fan);

  if (subfacesattached()) {
    face s = seg.sh != dummysh ? shellword(seg.sh, 0) : firstsub;
    if (s.sh != dummysh) {
      findedge(&s, a, b);
      splitsubedge(v, &s, nullptr);
    } else if (seg.sh != dummysh) {
      splitlooseseg(v, seg);
    }
  }
  for (const edgefan& fan : fans) queuefan(a, b, fan, flipqueue);
  *splittet = faceat(fans[0].bots[0], a, v, fans[0].p[0]);
}

// A point computed on the edge's line (a segment's split point) lies off
// it by rounding: where a tetrahedron around the edge is nearly flat
// against it (a sliver on the boundary), one half of its split turns over.
// The tetrahedra are those splittetedge splits: the ring it walks and, at
// a segment, the fans of the other sides.
bool qembramesh::edgesplitkeepsorientation(point newpoint, const triface& splittet) {
  triface t = splittet;
  face seg;
  seg.sh = dummysh;
  if (subfacesattached()) {
    tsspivot(&t, &seg);
    if (seg.sh != dummysh && seg.sh[3] != org(t)) t.ver ^= 1;
  }
  const point a = org(t), b = dest(t);
  std::vector<edgefan> fans(1);
  collectring(a, b, t, (t.ver & 1) == 0, fans[0].ring, fans[0].closed, nullptr);
  if (!fans[0].closed && seg.sh != dummysh) otherfans(a, b, seg, fans);
  for (const edgefan& fan : fans) {
    for (const triface& r : fan.ring) {
      point c[4];
      for (int k = 0; k < 4; k++) c[k] = tetcorner(r.tet, k);
      const double before = orient3d(c[0], c[1], c[2], c[3]);
      for (const point end : {a, b}) {
        point h[4];
        for (int k = 0; k < 4; k++) h[k] = c[k] == end ? newpoint : c[k];
        const double after = orient3d(h[0], h[1], h[2], h[3]);
        if (!(after > 0.0 ? before > 0.0 : after < 0.0 && before < 0.0)) return false;
      }
    }
  }
  return true;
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
