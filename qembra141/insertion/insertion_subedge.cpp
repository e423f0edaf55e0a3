// The split of a subface edge at a point on it (every subface around the
// edge into two, its subsegment into two), and its inverse.
#include "qembra141/insertion/insertion_handles.h"
#include "qembra/mesh/mesh_loosesegs.h"

#include <cstdio>
#include <vector>

namespace qembra_141 {

using namespace splitting;

bool splitting::subfacesaround(Q& m, const Q::face& start, Q::point a, Q::point b, std::vector<Q::face>& out) {
  Q::face cur = start, next;
  while (true) {
    m.findedge(&cur, a, b);
    out.push_back(cur);
    Q::spivot(cur, next);
    if (next.sh == m.dummysh) return false;
    if (next.sh == start.sh) return true;
    if ((long)out.size() > m.subfacepool->livecount) {
      internalerror(
          "Internal error in subfacesaround():  The ring of an edge does not close.\n");
    }
    cur = next;
  }
}

namespace {

// The new subface vbc on the tetrahedra at its place: beyond the old
// subface's tetrahedron on each side, across the face through v, c and that
// tetrahedron's corner opposite the subface.
void bondtotets(Q& m, const Q::face& avc, const Q::face& vbc, Q::point v, Q::point b, Q::point c) {
  for (int side = 0; side < 2; side++) {
    Q::triface t, n;
    Q::stpivot(Q::face{avc.sh, side}, t);
    if (t.tet == m.dummytet) continue;
    Q::sym(faceat(t.tet, v, c, Q::oppo(t)), n);
    if (n.tet == m.dummytet) continue;
    tsbondside(faceat(n.tet, v, b, c), vbc);
  }
}

// Subsegment av of the edge a-b cut at v: av keeps a-v, the new record
// (returned) takes v-b, and the chain of the segment runs through both.
Q::shellface splitsubseg(Q& m, Q::shellface av, Q::point a, Q::point b, Q::point v) {
  const int vend = endword(av, b);
  const Q::shellface vb = newshellas(m, m.subsegpool, av, a, v);
  const Q::face after = Q::shellword(av, vend);
  replaceshellcorner(av, b, v);
  vb[endword(vb, v)] = Q::encode(av, 0);
  vb[endword(vb, b)] = av[vend];
  av[vend] = Q::encode(vb, 0);
  if (after.sh != m.dummysh) {
    const int w = endword(after.sh, b);
    after.sh[w] = Q::encode(vb, Q::lowbits(after.sh[w], 7));
  }
  return vb;
}

}  // namespace

void qembramesh::splitlooseseg(point v, face seg) {
  const point a = seg.sh[3], b = seg.sh[4];
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on loose segment (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  const shellface vb = splitsubseg(*this, seg.sh, a, b, v);
  loosesegs.erase(qembra_loose::loosekey(a, b));
  loosesegs[qembra_loose::loosekey(a, v)] = seg.sh;
  loosesegs[qembra_loose::loosekey(v, b)] = vb;
}

void qembramesh::splitsubedge(point v, face* splitsh, queue* flipqueue) {
  face start = *splitsh, seg;
  sspivot(start, seg);
  // Ordered as the subsegment's record reads (version 0), whichever
  // subface the link came through.
  if (seg.sh != dummysh && sorg(face{seg.sh, 0}) != sorg(start)) sesym(start);
  const point a = sorg(start), b = sdest(start);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on subedge (%d, %d) %s.\n", pointmark(v), pointmark(a),
                pointmark(b), seg.sh != dummysh ? "(seg)" : " ");
  }
  std::vector<face> olds, news;
  const bool closed = subfacesaround(*this, start, a, b, olds);
  const size_t n = olds.size();
  for (const face& abc : olds) {
    // vbc is laid out as abc with a replaced by v, so a version means the
    // same edge in both.
    face vbc{newshellas(*this, subfacepool, abc.sh, a, v), abc.shver};
    face oldbc = abc, newbc = vbc;
    senext(oldbc);
    senext(newbc);
    takeoveredge(*this, oldbc, newbc);
    replaceshellcorner(abc.sh, b, v);
    face oldvc = abc, newcv = vbc;
    senext(oldvc);
    senext(newcv);
    senext(newcv);
    sbond(oldvc, newcv);
    news.push_back(vbc);
  }
  // The new subfaces around v -> b in the order of the old ones around
  // a -> b, each link naming the same direction as the old one did.
  for (size_t i = 0; i < n; i++) {
    if (i + 1 == n && !closed) break;
    const size_t j = (i + 1) % n;
    const face stored = shellword(olds[i].sh, olds[i].shver >> 1);
    setspivot(news[i], face{news[j].sh, stored.shver});
  }

  if (seg.sh != dummysh) {
    const shellface vb = splitsubseg(*this, seg.sh, a, b, v);
    for (const face& s : news) ssbond(s, face{vb, 0});
  }
  for (size_t i = 0; i < n; i++) bondtotets(*this, olds[i], news[i], v, b, sapex(olds[i]));

  if (behavior->verbose > 3) {
    for (size_t i = 0; i < n; i++) {
      face s = olds[i];
      std::printf("    Updating abc:");
      printsh(&s);
      s = news[i];
      std::printf("    Creating vbc:");
      printsh(&s);
    }
  }
  for (size_t i = 0; i < n; i++) {
    face ca = olds[i], bc = news[i];
    senext(ca);
    senext(ca);
    senext(bc);
    queueedge(*this, flipqueue, ca);
    queueedge(*this, flipqueue, bc);
  }
  *splitsh = start;
}

void qembramesh::unsplitsubedge(face* splitsh) {
  const face start = *splitsh;
  const point a = sorg(start), v = sdest(start);
  face vc = start, probe;
  senext(vc);
  spivot(vc, probe);
  const point b = othershellcorner(probe.sh, v, sapex(start));
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d from subedge (%d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b));
  }
  std::vector<face> olds;
  subfacesaround(*this, start, a, v, olds);
  std::vector<shellface> freed;
  for (const face& avc : olds) {
    const point c = sapex(avc);
    face edge = avc, vbc;
    senext(edge);
    spivot(edge, vbc);
    findedge(&vbc, b, c);
    replaceshellcorner(avc.sh, v, b);
    takeoveredge(*this, vbc, edge);
    freed.push_back(vbc.sh);
  }
  face seg;
  sspivot(start, seg);
  if (seg.sh != dummysh) {
    const int w = endword(seg.sh, v);
    const shellface vb = decodeptr(seg.sh[w]);
    const int bw = endword(vb, b);
    const face after = shellword(vb, bw);
    replaceshellcorner(seg.sh, v, b);
    seg.sh[w] = vb[bw];
    if (after.sh != dummysh) {
      const int aw = endword(after.sh, b);
      after.sh[aw] = encode(seg.sh, lowbits(after.sh[aw], 7));
    }
    shellfacedealloc(subsegpool, vb);
  }
  for (shellface s : freed) shellfacedealloc(subfacepool, s);
}

}  // namespace qembra_141
