// Suppressing a Steiner point inside a segment: the two subsegments at it
// become one, the polygon around it in every facet at the segment is
// triangulated again, and the hole in every wedge between two facets is
// refilled; or the whole suppression is given back.
#include <cstdio>
#include <memory>
#include <vector>

#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

namespace {

// The two subsegments a-s and s-b of one segment, the one a-b that
// replaces them, and the subsegments before and after them in the chain.
struct segmentwork {
  Q::face first, second, merged;
  Q::shellface before, after;
  Q::point a, s, b;
};

// The subfaces around the subsegment, from its subface link round the
// ring until the first comes back.
void collectring(Q& m, const segmentwork& g, list* ring) {
  const Q::face first = Q::shellword(g.first.sh, 0);
  Q::face cur = first;
  for (long steps = 0;; steps++) {
    if (cur.sh == m.dummysh || steps > m.subfacepool->livecount)
      internalerror(
          "Internal error in collectring():  A walk in the mesh does not come back to its "
          "start.\n");
    ring->append(&cur);
    m.findedge(&cur, g.a, g.s);
    Q::face next;
    Q::spivot(cur, next);
    if (next.sh == first.sh || next.sh == m.dummysh) break;
    cur = next;
  }
}

// Word k of record r names `to`, keeping the word's version bits.
void relink(Q::shellface r, int k, Q::shellface to) { r[k] = Q::encode(to, Q::lowbits(r[k], 7)); }

// The subsegment a-b takes the place of the two in the chain.
void mergesubsegments(Q& m, segmentwork& g) {
  m.makeshellface(m.subsegpool, &g.merged);
  g.merged.sh[3] = g.a;
  g.merged.sh[4] = g.b;
  m.setshellmark(g.merged.sh, m.shellmark(g.first.sh));
  m.setshelltype(g.merged.sh, m.shelltype(g.first.sh));
  if (m.areaboundsinuse()) m.setareabound(g.merged.sh, m.areabound(g.first.sh));
  if (g.before != m.dummysh) {
    if (g.before[4] != g.a)
      internalerror(
          "Internal error in mergesubsegments():  The mesh is not as this step expects it.\n");
    relink(g.before, 1, g.merged.sh);
    g.merged.sh[2] = g.first.sh[2];
  }
  if (g.after != m.dummysh) {
    if (g.after[3] != g.b)
      internalerror(
          "Internal error in mergesubsegments():  The mesh is not as this step expects it.\n");
    relink(g.after, 2, g.merged.sh);
    g.merged.sh[1] = g.second.sh[1];
  }
}

// The two subsegments back in the chain, the merged one freed.
void splitsubsegments(Q& m, segmentwork& g) {
  if (g.before != m.dummysh) {
    if (g.before[4] != g.a)
      internalerror(
          "Internal error in splitsubsegments():  The mesh is not as this step expects it.\n");
    relink(g.before, 1, g.first.sh);
  }
  if (g.after != m.dummysh) {
    if (g.after[3] != g.b)
      internalerror(
          "Internal error in splitsubsegments():  The mesh is not as this step expects it.\n");
    relink(g.after, 2, g.second.sh);
  }
  g.first.shver = 0;
  m.shellfacedealloc(m.subsegpool, g.merged.sh);
}

// The new subface of a facet at the edge a-b carries the merged
// subsegment.
Q::face bondmerged(const segmentwork& g, list* newsubs) {
  for (int i = 0; i < newsubs->len(); i++) {
    Q::face f = listedsub(newsubs, i);
    for (int e = 0; e < 3; e++, Q::senext(f)) {
      if ((Q::sorg(f) == g.a && Q::sdest(f) == g.b) || (Q::sorg(f) == g.b && Q::sdest(f) == g.a)) {
        Q::ssbond(f, g.merged);
        return f;
      }
    }
  }
  internalerror("Internal error in bondmerged():  The mesh is not as this step expects it.\n");
}

// The ring subface turned so that a is its origin (atorigin) or its
// destination.
Q::face turnedat(Q::face r, Q::point a, bool atorigin) {
  if ((atorigin ? Q::sorg(r) : Q::sdest(r)) != a) Q::sesym(r);
  if ((atorigin ? Q::sorg(r) : Q::sdest(r)) != a)
    internalerror("Internal error in turnedat():  The mesh is not as this step expects it.\n");
  return r;
}

}  // namespace

bool qembramesh::suppresssegpoint(face* supseg, list* spinshlist, list* newsegshlist,
                                  list* frontlist, list* misfrontlist, list* ptlist, list* conlist,
                                  memorypool* viri, queue* flipqueue) {
  segmentwork g;
  g.first = *supseg;
  g.second = shellword(supseg->sh, 1);
  if (supseg->shver != 0 || g.second.sh == dummysh || g.second.sh[3] != sdest(*supseg)) {
    internalerror(
        "Internal error in suppresssegpoint():  The mesh is not as this step expects it.\n");
  }
  g.a = sorg(*supseg);
  g.s = sdest(*supseg);
  g.b = g.second.sh[4];
  g.before = decodeptr(supseg->sh[2]);
  g.after = decodeptr(g.second.sh[1]);
  if (behavior->verbose > 1) {
    std::printf("    Remove point %d on segment (%d, %d).\n", pointmark(g.s), pointmark(g.a),
                pointmark(g.b));
  }
  collectring(*this, g, spinshlist);
  const int n = spinshlist->len();
  if (n == 1) {
    spinshlist->clear();
    unsuppressedcount++;
    return false;
  }
  const worklists w{frontlist, misfrontlist, ptlist, conlist, viri, flipqueue};
  double* const entry = dummytet[0];
  mergesubsegments(*this, g);

  std::vector<std::unique_ptr<polygonwork>> polys;
  const point closing[2] = {g.a, g.b};
  for (int i = 0; i < n; i++) {
    polys.emplace_back(new polygonwork);
    retriangulate(*this, g.s, listedsub(spinshlist, i), *polys[i], w, closing);
    const face atseg = bondmerged(g, &polys[i]->newsubs);
    newsegshlist->append(&atseg);
  }
  for (int i = 0; i < n; i++) {
    setspivot(listedsub(newsegshlist, i), listedsub(newsegshlist, (i + 1) % n));
  }
  const face last = listedsub(newsegshlist, n - 1);
  g.merged.sh[0] = encode(last.sh, last.shver);

  std::vector<sidework> wedges(n);
  list floors((int)sizeof(face), nullptr);
  bool ok = true;
  for (int i = 0; i < n && ok; i++) {
    const face ri = turnedat(listedsub(spinshlist, i), g.a, true);
    triface t;
    stpivot(ri, t);
    if (t.tet == dummytet) continue;
    takestar(*this, g.s, t, wedges[i], ptlist);
    const int j = (i + 1) % n;
    face rj = turnedat(listedsub(spinshlist, j), g.a, false);
    face rii = ri;
    double n0[3], n1[3], dir[3];
    orientnewsubs(&polys[i]->newsubs, &rii, n0);
    orientnewsubs(&polys[j]->newsubs, &rj, n1);
    for (int k = 0; k < polys[i]->newsubs.len(); k++) floors.append(polys[i]->newsubs[k]);
    for (int k = 0; k < polys[j]->newsubs.len(); k++) floors.append(polys[j]->newsubs[k]);
    for (int k = 0; k < 3; k++) dir[k] = (n0[k] + n1[k]) * 0.5;
    ok = fillside(*this, g.s, t, &floors, dir, wedges[i], w);
    floors.clear();
  }

  if (ok) {
    setpointtype(g.s, UNUSED_POINT);
    unusedcount++;
    shellfacedealloc(subsegpool, g.first.sh);
    shellfacedealloc(subsegpool, g.second.sh);
    for (auto& poly : polys) freeoldpolygon(*this, *poly);
    for (sidework& wedge : wedges) freeall(*this, &wedge.oldtets);
    mendhullentry(*this, entry, wedges.data(), n);
  } else {
    unsuppressedcount++;
    splitsubsegments(*this, g);
    supseg->shver = 0;
    for (auto& poly : polys) undopolygon(*this, *poly);
    for (sidework& wedge : wedges) undoside(*this, wedge);
    dummytet[0] = entry;
  }
  spinshlist->clear();
  newsegshlist->clear();
  return ok;
}

}  // namespace qembra_141
