// The facet recovery stage: every subface bonded to the tetrahedra at its
// face; the missing ones recovered region by region, by filling the cavity
// around the crossing edges on both sides of the region, or by rebuilding a
// flat region on the faces that already cover it.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra/surface/surface_duplicatewarning.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// The lists of one region and its cavity, cleared between regions.
struct facetlists {
  Q::list region{(int)sizeof(Q::face), nullptr};
  Q::list boundaryedges{(int)sizeof(Q::face), nullptr};
  Q::list crossingedges{(int)sizeof(Q::triface), nullptr};
  Q::list equatorpoints{(int)sizeof(Q::point), nullptr};
  Q::list crossingsubs{(int)sizeof(Q::face), nullptr};
  Q::list crossingtets{(int)sizeof(Q::triface), nullptr};
  Q::list positivefaces{(int)sizeof(Q::triface), nullptr};
  Q::list negativefaces{(int)sizeof(Q::triface), nullptr};
  Q::list floorpoints{(int)sizeof(Q::point), nullptr};
  Q::list positivepoints{(int)sizeof(Q::point), nullptr};
  Q::list negativepoints{(int)sizeof(Q::point), nullptr};
  Q::list fronts{(int)sizeof(Q::triface), nullptr};
  Q::list missingfronts{(int)sizeof(Q::triface), nullptr};
  Q::list newtets{(int)sizeof(Q::triface), nullptr};
};

void printsub(const Q& m, const char* format, const Q::face& s) {
  std::printf(format, m.pointmark(Q::sorg(s)), m.pointmark(Q::sdest(s)), m.pointmark(Q::sapex(s)));
}

// With a Steiner point budget used up, segment recovery may have stopped
// with subsegments that are no edges; no facet at them can be recovered,
// and a mesh that does not conform must not come out of the run.
void checkbudget(Q& m) {
  if (m.steinersleft != 0) return;
  Q::face seg;
  m.subsegpool->traversalinit();
  while ((seg.sh = m.shellfacetraverse(m.subsegpool)) != nullptr) {
    seg.shver = 0;
    Q::triface t;
    Q::point target;
    if (m.facetedge(Q::sorg(seg), Q::sdest(seg), &t, &target)) continue;
    std::printf("Error:  The Steiner point limit -S is reached before segment (%d, %d) is\n",
                m.pointmark(Q::sorg(seg)), m.pointmark(Q::sdest(seg)));
    std::printf("  recovered; the facets at it cannot be recovered.\n");
    std::printf("  Hint:  Raise the limit or leave -S out.\n");
    throw 1;
  }
}

// The cavity of the region around its crossing edges, filled on the
// negative and then on the positive side with the crossing subfaces as the
// floor; the tetrahedra it held go, the region's other subfaces wait again.
void fillcavity(Q& m, facetlists& w, Q::queue* missingqueue, Q::queue* flipqueue, int* worklist) {
  m.formcavity(&w.region, &w.crossingedges, &w.equatorpoints, &w.crossingsubs, &w.crossingtets,
               &w.positivefaces, &w.negativefaces, &w.floorpoints, &w.positivepoints,
               &w.negativepoints, missingqueue, worklist);
  m.fillregion = *static_cast<Q::face*>(w.region[0]);
  m.delaunizecavity(&w.crossingsubs, &w.negativefaces, &w.negativepoints, &w.floorpoints, &w.fronts,
                    &w.missingfronts, &w.newtets, &w.crossingtets, missingqueue, flipqueue);
  // The other side of each floor subface is the side to fill next.
  for (int i = 0; i < w.crossingsubs.len(); i++) Q::sesym(*static_cast<Q::face*>(w.crossingsubs[i]));
  m.delaunizecavity(&w.crossingsubs, &w.positivefaces, &w.positivepoints, &w.floorpoints, &w.fronts,
                    &w.missingfronts, &w.newtets, &w.crossingtets, missingqueue, flipqueue);
  m.fillregion.sh = nullptr;
  for (int i = 0; i < w.crossingtets.len(); i++) {
    const Q::triface t = *static_cast<Q::triface*>(w.crossingtets[i]);
    if (t.tet[4] != nullptr) m.tetrahedrondealloc(t.tet);
  }
  for (int i = 0; i < w.region.len(); i++) {
    const Q::face s = *static_cast<Q::face*>(w.region[i]);
    if (s.sh[3] != nullptr && Q::sinfected(s)) missingqueue->push(&s);
  }
  Q::list* cavity[] = {&w.crossingsubs, &w.positivefaces, &w.negativefaces, &w.floorpoints,
                       &w.positivepoints, &w.negativepoints, &w.crossingtets};
  for (Q::list* l : cavity) l->clear();
}

// The missing region grown from s, recovered one way or the other.
void recoverregion(Q& m, Q::face s, facetlists& w, Q::queue* missingqueue, Q::queue* flipqueue,
                   int* worklist) {
  if (m.behavior->verbose > 1) printsub(m, "    Recover subface (%d, %d, %d).\n", s);
  m.formmissingregion(&s, &w.region, &w.equatorpoints, worklist);
  if (m.scoutcrossingedge(&w.region, &w.boundaryedges, &w.crossingedges, worklist)) {
    fillcavity(m, w, missingqueue, flipqueue, worklist);
  } else {
    m.rearrangesubfaces(&w.region, &w.boundaryedges, &w.equatorpoints, worklist);
  }
  Q::list* region[] = {&w.region, &w.boundaryedges, &w.crossingedges, &w.equatorpoints};
  for (Q::list* l : region) l->clear();
}

// One entry per point index; points made later (above points) are never
// region vertices, but the array has room for the largest number now.
std::vector<int> makeworklist(Q& m) {
  long top = m.pointpool->livecount;
  m.pointpool->traversalinit();
  while (Q::point p = m.pointtraverse()) top = std::max(top, (long)(m.pointmark(p) - m.input->firstnumber));
  return std::vector<int>((size_t)top + 2, 0);
}

}  // namespace

int& qembramesh::facetworkslot(int* worklist, point p) const {
  // The entry before the array holds its last valid index
  // (constrainedfacets() sets it).
  const int i = pointmark(p) - input->firstnumber;
  if (i < 0 || worklist[-1] < i) faceterror("constrainedfacets", "A point is out of the work array.");
  return worklist[i];
}

void qembramesh::faceterror(const char* where, const char* what) const {
  internalerror("Internal error in %s():  %s\n", where, what);
}

bool qembramesh::facetedge(point p, point q, triface* t, point* target) {
  getsearchtet(p, q, t, target);
  const finddirectionresult dir = finddirection(t, *target, tetpool->livecount);
  if (dir == OPPOCOLLINEAR) getnextface(t, nullptr);
  if (dir == APEXCOLLINEAR || dir == OPPOCOLLINEAR) {
    // From the origin to the former apex.
    t->ver = ve[ve[t->ver]];
    reverseedge(*t);
  }
  return dest(*t) == *target;
}

void qembramesh::facetring(const triface& t, list* ring) {
  ring->append(&t);
  const point startapex = apex(t);
  triface spin = t;
  int hullhits = 0;
  const long bound = 2 * tetpool->livecount + 4;
  for (long steps = 0;; steps++) {
    if (steps > bound) faceterror("facetring", "The faces around an edge form no ring.");
    if (!getnextface(&spin, nullptr)) {
      if (++hullhits == 2) return;
      spin = t;
      reverseedge(spin);
      continue;
    }
    if (apex(spin) == startapex) return;
    ring->append(&spin);
  }
}

void qembramesh::facetbond(triface f, face s) {
  f.ver &= ~1;
  findedge(&s, org(f), dest(f));
  tsbond(f, s);
  triface n;
  sym(f, n);
  if (n.tet != dummytet) {
    sesym(s);
    tsbond(n, s);
  }
}

void qembramesh::facetunlink(face s, face replacement) {
  for (int e = 0; e < 3; e++, senext(s)) {
    face next, seg;
    spivot(s, next);
    sspivot(s, seg);
    const bool segment = seg.sh != dummysh;
    face pred = next;
    if (next.sh != dummysh && next.sh != s.sh) {
      long steps = 0;
      for (face ahead;; pred = ahead) {
        spivot(pred, ahead);
        if (ahead.sh == s.sh) break;
        if (ahead.sh == dummysh || ++steps > subfacepool->livecount + 1) {
          faceterror("insertsubface", "The subfaces around an edge form no ring.");
        }
      }
      // Alone at a segment a subface names itself; elsewhere nothing.
      face after = next;
      if (pred.sh == next.sh) after = segment ? pred : face{dummysh, 0};
      setspivot(pred, after);
    }
    if (segment && decodeptr(seg.sh[0]) == s.sh) {
      const bool alone = next.sh == dummysh || next.sh == s.sh;
      seg.sh[0] = alone ? encode(dummysh, 0) : encode(pred.sh, pred.shver);
    }
  }
  // Points that named s name the subface with the same corners instead.
  for (int k = 0; k < 3; k++, senext(s)) {
    const point p = sorg(s);
    if (decodeptr(point2sh(p)) == s.sh) setpoint2sh(p, encode(replacement.sh, replacement.shver));
  }
}

bool qembramesh::insertsubface(face* sub, triface* searchtet) {
  const point a = sorg(*sub), c = sapex(*sub);
  point target;
  if (!facetedge(a, sdest(*sub), searchtet, &target)) return false;
  list ring((int)sizeof(triface), nullptr);
  facetring(*searchtet, &ring);
  for (int i = 0; i < ring.len(); i++) {
    *searchtet = *static_cast<triface*>(ring[i]);
    if (apex(*searchtet) != c) continue;
    face existing;
    tspivot(*searchtet, existing);
    if (existing.sh == dummysh) {
      facetbond(*searchtet, *sub);
      return true;
    }
    qembra_duplicates::warnduplicated(*this, existing, *sub);
    facetunlink(*sub, existing);
    shellfacedealloc(subfacepool, sub->sh);
    return true;
  }
  return false;
}

void qembramesh::insertallsubfaces(queue* missingqueue) {
  triface searchtet;
  face s;
  subfacepool->traversalinit();
  while ((s.sh = shellfacetraverse(subfacepool)) != nullptr) {
    s.shver = 0;
    if (insertsubface(&s, &searchtet)) continue;
    if (behavior->verbose > 1) printsub(*this, "    Queuing subface (%d, %d, %d).\n", s);
    sinfect(s);
    missingqueue->push(&s);
  }
}

void qembramesh::constrainedfacets() {
  if (!behavior->quiet) std::printf("Constraining facets.\n");
  // Points have link slots only with -p or -r (-q alone meshes no facets).
  if (behavior->plcinput || behavior->reconstruct) makepoint2tetmap();
  checkbudget(*this);
  queue missingqueue((int)sizeof(face), 256);
  queue flipqueue((int)sizeof(badface), 256);
  facetlists w;
  std::vector<int> work = makeworklist(*this);
  // Entry 0 of the vector is the guard: the last valid index.
  work[0] = (int)work.size() - 2;
  int* worklist = work.data() + 1;
  insertallsubfaces(&missingqueue);
  // A cavity may swallow subfaces recovered before, which then wait again;
  // a run that keeps doing so without end is a fault, not a long job.
  const long bound = 64 * (subfacepool->livecount + 16);
  for (long taken = 0; !missingqueue.empty(); taken++) {
    if (taken > bound) faceterror("constrainedfacets", "The missing subfaces keep coming back.");
    face s = *static_cast<face*>(missingqueue.pop());
    if (sorg(s) == nullptr || !sinfected(s)) continue;
    triface searchtet;
    if (insertsubface(&s, &searchtet)) {
      if (s.sh[3] != nullptr) suninfect(s);
      continue;
    }
    recoverregion(*this, s, w, &missingqueue, &flipqueue, worklist);
  }
  respectsubfaces = 1;
  if (behavior->verbose > 0) {
    std::printf("  The biggest cavity: %ld faces, %ld vertices\n", maxcavfaces, maxcavverts);
    std::printf("  Enlarged %ld times\n", expcavcount);
  }
}

}  // namespace qembra_141
