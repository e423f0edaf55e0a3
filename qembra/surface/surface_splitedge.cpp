// Splitting every subface around an edge at a point on it, the subsegment
// of the edge with them, and taking that split back. The new subfaces form
// the same cycle at the new edge as the old ones at the kept one.
#include "qembra/mesh/mesh_loosesegs.h"
#include "qembra/qembramesh.h"

#include <cstdio>
#include <vector>

namespace QEMBRA_NS {

namespace {
// The link word of a subsegment at its end point p: word 1 continues at
// its second corner, word 2 at its first.
int endword(qembramesh::shellface seg, qembramesh::point p) { return seg[4] == p ? 1 : 2; }
}  // namespace

// The subfaces around the edge of `start`, in link order, each turned to
// origin a; true when the links come back to the first one.
bool qembramesh::subfacesaround(const face& start, point a, std::vector<face>& out) {
  face cur = start, next;
  long steps = 0;
  do {
    if (sorg(cur) != a) sreverse(cur);
    out.push_back(cur);
    sneighbor(cur, next);
    cur = next;
    walkguard(steps, subfacepool->livecount + 1, "subfacesaround");
  } while (cur.sh != dummysh && cur.sh != start.sh);
  return cur.sh == start.sh;
}

void qembramesh::splitsubedge(point v, face* splitsh, queue* flipqueue) {
  face start = *splitsh, seg;
  ssubseg(start, seg);
  const point a = seg.sh != dummysh ? seg.sh[3] : sorg(start);
  if (sorg(start) != a) sreverse(start);
  const point b = sdest(start);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on subedge (%d, %d) %s.\n", pointmark(v), pointmark(a),
                pointmark(b), seg.sh != dummysh ? "(seg)" : " ");
  }
  std::vector<face> olds;
  const bool closed = subfacesaround(start, a, olds);
  const size_t n = olds.size();
  std::vector<face> news(n);
  for (size_t i = 0; i < n; i++) {
    face avc = olds[i], edge = avc;
    point c = sapex(avc);
    snextedge(edge);
    const edgeplace atbc = takeedgeplace(edge);
    face vbc;
    makeshellface(subfacepool, &vbc);
    vbc.shver = avc.shver;
    setsdest(avc, v);
    setsorg(vbc, v);
    setsdest(vbc, b);
    setsapex(vbc, c);
    copyshellfields(avc, vbc, true, true);
    face x = vbc;
    sprevedge(x);
    sbond(x, edge);  // cv and vc
    x = vbc;
    snextedge(x);
    giveedgeplace(x, atbc);
    news[i] = vbc;
  }
  for (size_t i = 0; i + 1 < n; i++) setsneighbor(news[i], news[i + 1]);
  if (closed) setsneighbor(news[n - 1], news[0]);

  if (seg.sh != dummysh) {
    const face vb = splitsegrecord(v, seg);
    for (size_t i = 0; i < n; i++) ssegbond(news[i], vb);
  }

  // The tetrahedra around the edge are split already: vbc lies on the face
  // (v, c, b) beyond avc's tetrahedron at the edge vc.
  for (size_t i = 0; i < n; i++) {
    face avc = olds[i], vbc = news[i];
    point c = sapex(avc);
    triface t;
    subfacetet(avc, t);
    if (t.tet != dummytet) {
      triface f = bondbeyond(t.tet, t.loc, v, c, b, vbc), across;
      tetneighbor(f, across);
      if (across.tet != dummytet) {
        sreverse(vbc);
        tetsubbond(across, vbc);
      }
      continue;
    }
    sreverse(avc);
    subfacetet(avc, t);
    if (t.tet == dummytet) continue;
    sreverse(vbc);
    bondbeyond(t.tet, t.loc, v, c, b, vbc);
  }
  if (behavior->verbose > 3) {
    for (size_t i = 0; i < n; i++) {
      tracesh("    Updating abc:\n", olds[i]);
      tracesh("    Creating vbc:\n", news[i]);
    }
  }
  if (flipqueue != nullptr) {
    for (size_t i = 0; i < n; i++) {
      face ca = olds[i], bc = news[i];
      sprevedge(ca);
      snextedge(bc);
      enqueueflipedge(ca, flipqueue);
      enqueueflipedge(bc, flipqueue);
    }
  }
}

// The subsegment record a-b cut at v: it keeps a-v, a new record takes
// v-b and the chain links through both.
qembramesh::face qembramesh::splitsegrecord(point v, face seg) {
  face vb;
  makeshellface(subsegpool, &vb);
  const face av = {seg.sh, 0};
  const point b = av.sh[4];
  const face after = shellword(av.sh, 1);
  av.sh[4] = v;
  vb.sh[3] = v;
  vb.sh[4] = b;
  copyshellfields(av, vb, true, false);
  setshellword(av.sh, 1, vb);
  setshellword(vb.sh, 2, av);
  setshellword(vb.sh, 1, after);
  if (after.sh != dummysh) setshellword(after.sh, endword(after.sh, b), vb);
  return vb;
}

void qembramesh::splitlooseseg(point v, face seg) {
  const point a = seg.sh[3], b = seg.sh[4];
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on loose segment (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  const face vb = splitsegrecord(v, seg);
  // The table is filled only while refinement looks segments up in it;
  // a segment recovered before then is split without it.
  if (loosesegs.empty()) return;
  loosesegs.erase(qembra_loose::loosekey(a, b));
  loosesegs[qembra_loose::loosekey(a, v)] = seg.sh;
  loosesegs[qembra_loose::loosekey(v, b)] = vb.sh;
}

void qembramesh::unsplitsubedge(face* splitsh) {
  const face av = *splitsh;
  const point a = sorg(av), v = sdest(av);
  face edge = av, beside;
  snextedge(edge);
  sneighbor(edge, beside);
  point b = nullptr;
  for (int k = 3; k < 6; k++) {
    if (beside.sh[k] != v && beside.sh[k] != sapex(av)) b = beside.sh[k];
  }
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d from subedge (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  std::vector<face> olds;
  subfacesaround(av, a, olds);
  for (face avc : olds) {
    point c = sapex(avc);
    face vbc;
    edge = avc;
    snextedge(edge);
    sneighbor(edge, vbc);
    findedge(&vbc, b, c);
    const edgeplace atbc = takeedgeplace(vbc);
    setsdest(avc, b);
    giveedgeplace(edge, atbc);
    shellfacedealloc(subfacepool, vbc.sh);
  }

  face seg;
  ssubseg(av, seg);
  if (seg.sh == dummysh) return;
  const int w = endword(seg.sh, v);
  const face vb = shellword(seg.sh, w);
  const face after = shellword(vb.sh, endword(vb.sh, b));
  seg.sh[w == 1 ? 4 : 3] = b;
  setshellword(seg.sh, w, after);
  if (after.sh != dummysh) {
    const face back = {seg.sh, 0};
    setshellword(after.sh, endword(after.sh, b), back);
  }
  shellfacedealloc(subsegpool, vb.sh);
}

}  // namespace QEMBRA_NS
