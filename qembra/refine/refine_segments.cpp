// Repair of encroached subsegments: the loop over the waiting records, the
// split point (near the middle, or placed by the encroaching point next to
// an acute end), the size test that may refuse it, and its insertion by an
// edge split and flips (or by a cavity with -X), periodic images first.
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

qembramesh::segsplitwork::segsplitwork(qembramesh& m) : edgesplit(m.behavior->xenabled != 0) {
  // A loose subsegment bounds no facet to form a cavity in: it is split
  // at its edge whatever the switch says.
  if (edgesplit || !m.loosesegs.empty()) {
    tets = new list((int)sizeof(triface), nullptr, 1024, 128);
    subs = new list((int)sizeof(face), nullptr, 256, 128);
    flips = new queue((int)sizeof(badface));
  }
  if (!edgesplit) {
    nmax = 128;
    sublists = new list*[nmax]();
    subceillists = new list*[nmax]();
    tetlists = new list*[nmax]();
    ceillists = new list*[nmax]();
  }
}

qembramesh::segsplitwork::~segsplitwork() {
  delete tets;
  delete subs;
  delete flips;
  for (list** a : {sublists, subceillists, tetlists, ceillists}) {
    if (a == nullptr) continue;
    for (int i = 0; i < nmax; i++) delete a[i];
    delete[] a;
  }
}

void qembramesh::repairencsegs(bool chkencsub, bool chkbadtet) {
  segsplitwork w(*this);
  while (encsegpool->livecount > 0 && steinerbudget != 0) {
    encsegpool->traversalinit();
    badface* b;
    while ((b = badfacetraverse(encsegpool)) != nullptr) {
      // A stop leaves the records of the pool to be taken without a split.
      if (steinerbudget != 0) repairencseg(b, w, chkencsub, chkbadtet);
      if (!isdeadshell(b->ss.sh) && shellqueue(b->ss.sh) == b) setshellqueue(b->ss.sh, nullptr);
      badfacedealloc(encsegpool, b);
    }
  }
  // Every record is taken, and with it every subsegment's waiting slot
  // cleared: the pool starts again at its first item. A walk over it
  // passes every item it ever handed out, and the tetrahedron and subface
  // repairs call this repair once per refused point: after the first
  // stage has held a hundred thousand records at once, each of those
  // calls would walk them all.
  if (encsegpool->livecount == 0) encsegpool->restart();
}

// One waiting record: split its subsegment unless it has changed since.
void qembramesh::repairencseg(badface* b, segsplitwork& w, bool chkencsub, bool chkbadtet) {
  face seg = b->ss;
  if (isdeadshell(seg.sh)) return;
  if (shellqueue(seg.sh) == b) setshellqueue(seg.sh, nullptr);
  if (sorg(seg) != b->forg || sdest(seg) != b->fdest) return;
  // A kept piece beside a facet beyond reach stays; the refusal is local.
  if (keptbeside(seg) || keptforgapedge(seg)) {
    gaprefusals++;
    return;
  }
  if (behavior->verbose > 1) {
    std::printf("  Get an enc-seg (%d, %d)\n", pointmark(b->forg), pointmark(b->fdest));
  }
  point refpt = nullptr;
  if (behavior->dlevel > 0) checkseg4encroach(&seg, nullptr, &refpt, false);
  point p;
  makepoint(&p);
  if (!onsmallangleshell(seg, p)) {
    // Within the bound's reach the pieces split as any other: paired
    // splits there left flat tetrahedra between the pair and a box edge
    // beside it whose centres were refused, each cavity a tenth of the
    // mesh, where the ordinary splits meet the bound in seconds.
    point paired = nullptr;
    if (!(pairedsplitpoint(seg, p, &paired) && pairsapart(seg, paired)) &&
        !gapedgesplitpoint(seg, p)) {
      getsplitpoint(sorg(seg), sdest(seg), refpt, p);
    }
  }
  setpointtype(p, SEGSTEINERPOINT);
  setpoint2sh(p, encode(seg.sh, seg.shver));
  if (!acceptsegpt(p, refpt, &seg) || !segmentmaysplit(seg)) {
    pointdealloc(p);
    return;
  }
  if (haspbc) insertsegimages(p, seg, w, chkencsub, chkbadtet);
  insertsegpoint(p, seg, w, chkencsub, chkbadtet);
  segsplits++;
}

// Every split of a segment halves a piece or cuts it at a protecting
// sphere, so a sound input asks for a few splits per spacing the bounds
// give along it (refine_cascade.h); segments a hair apart split each other
// down to the gap between them along their whole length, millions of
// points the bounds can never be met with. Past a segment's budget (or
// the shared one) refinement stops.
bool qembramesh::segmentmaysplit(const face& seg) {
  if (segbudgets.take(shellmark(seg), shellword(seg.sh, 0).sh == dummysh)) return true;
  segcascadestalled = true;
  // Segments inside the volume a hair apart beyond the bound's reach
  // (pairsapart) stop alone: their pieces, paired across the gap, keep
  // their edges, a centre that encroaches one is refused and its
  // tetrahedron given up, and refinement goes on away from them.
  if (hairbeyondreach && shellword(seg.sh, 0).sh == dummysh) return false;
  // Else refinement stops everywhere: where it went on round a spent
  // segment inside the volume, two segments a hair apart and turned off
  // the axes did not end (each centre beside them refused or its cavity
  // trimmed, for ever), and one a thousandth from a facet was left short
  // of the bound it meets when its splits go on.
  refinestalled = true;
  return false;
}

// Inserts p on seg (edge split, or cavity with -X) and gives it its size
// from the segment's ends; false when its cavity is unusable (p is then
// freed).
bool qembramesh::insertsegpoint(point p, face seg, segsplitwork& w, bool chkencsub,
                                bool chkbadtet) {
  const point e1 = sorg(seg);
  const point e2 = shelltype(seg) == SHARP ? sdest(seg) : nullptr;
  if (w.edgesplit || shellword(seg.sh, 0).sh == dummysh) {
    if (!splitkeepsorientation(p, seg)) {
      pointdealloc(p);
      return false;
    }
    splitencseg(p, &seg, w.tets, w.subs, nullptr, w.flips, chkencsub, chkbadtet, false);
  } else {
    int n = 0;
    formbowatcavity(p, &seg, nullptr, &n, &w.nmax, w.sublists, w.subceillists, w.tetlists,
                    w.ceillists);
    const bool valid = trimbowatcavity(p, &seg, n, w.sublists, w.subceillists, w.tetlists,
                                       w.ceillists, -1.0) &&
                       !roundsontocorner(p, n, w.ceillists);
    if (valid) {
      bowatinsertsite(p, &seg, n, w.sublists, w.subceillists, w.tetlists, w.ceillists, nullptr,
                      nullptr, true, chkencsub, chkbadtet);
    }
    releasebowatcavity(&seg, n, w.sublists, w.subceillists, w.tetlists, w.ceillists);
    if (!valid) {
      pointdealloc(p);
      return false;
    }
  }
  setnewpointsize(p, e1, e2);
  if (steinerbudget > 0) steinerbudget--;
  return true;
}

// The images of split point p on the partner segments of seg's periodic
// groups, each inserted where it falls inside another subsegment.
void qembramesh::insertsegimages(point p, const face& seg, segsplitwork& w, bool chkencsub,
                                 bool chkbadtet) {
  if (segpbcgroupstart == nullptr || segmentpbcgroups == nullptr) return;
  const int mark = shellmark(seg);
  for (int k = segpbcgroupstart[mark]; k < segpbcgroupstart[mark + 1]; k++) {
    point q;
    makepoint(&q);
    face split = seg, target;
    const locateresult loc = getsegpbcsympoint(p, &split, q, &target, segpbcgroupitems[k]);
    if (loc != ONEDGE || target.sh == seg.sh) {
      pointdealloc(q);
      continue;
    }
    setpointtype(q, SEGSTEINERPOINT);
    setpoint2sh(q, encode(target.sh, target.shver));
    insertsegpoint(q, target, w, chkencsub, chkbadtet);
  }
}

void qembramesh::getsplitpoint(point e1, point e2, point refpt, point newpt) {
  const bool acute1 = pointtype(e1) == ACUTEPOINT, acute2 = pointtype(e2) == ACUTEPOINT;
  point z = e1;
  double p[3], a, b;
  if (refpt != nullptr && acute1 != acute2) {
    z = acute1 ? e1 : e2;
    const point f = acute1 ? e2 : e1;
    const double A = vec::dist(refpt, z), L = vec::dist(f, z);
    double t = A / L;
    for (int k = 0; k < 3; k++) p[k] = z[k] + t * (f[k] - z[k]);
    const double D = vec::dist(p, refpt);
    const bool rule3 = D > L - A;
    if (rule3) {
      t = A - D > A / 2.0 ? (A - D) / L : (A / 2.0) / L;
      for (int k = 0; k < 3; k++) p[k] = z[k] + t * (f[k] - z[k]);
      r3count++;
    } else {
      r2count++;
    }
    if (behavior->verbose > 1) {
      std::printf("    Found by rule-%d: center %d, split = %.12g.\n", rule3 ? 3 : 2,
                  pointmark(z), t);
    }
    a = vec::dist(refpt, p);
    b = vec::dist(p, z);
  } else {
    for (int k = 0; k < 3; k++) p[k] = 0.5 * (e1[k] + e2[k]);
    a = b = 0.5 * vec::dist(e1, e2);
  }
  // A shift away from z by less than a thousandth of a keeps split points
  // off exactly symmetric places.
  const double g = b > 0.0 ? 1.0 + randgenerator(behavior->relativetolerance * a * 100.0) / b : 1.0;
  for (int k = 0; k < 3; k++) newpt[k] = z[k] + g * (p[k] - z[k]);
}

// A tetrahedron at the subsegment, turned to its edge (origin, destination).
qembramesh::triface qembramesh::tetatsubseg(const face& seg) {
  face s = shellword(seg.sh, 0);
  triface t;
  if (s.sh == dummysh) {
    const bool found = tetatlooseseg(seg, &t);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", found);
    findedge(&t, sorg(seg), sdest(seg));
    return t;
  }
  subfacetet(s, t);
  if (t.tet == dummytet) {
    sreverse(s);
    subfacetet(s, t);
  }
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", t.tet != dummytet);
  findedge(&t, sorg(seg), sdest(seg));
  return t;
}

bool qembramesh::acceptsegpt(point segpt, point refpt, face* splitseg) {
  const point e1 = sorg(*splitseg), e2 = sdest(*splitseg);
  // -Y keeps the point off a hull segment (-YY off every segment), where
  // the version lets -Y rule refinement.
  if constexpr (!version::kAcceptIgnoresNoSplitBoundary) {
    if (behavior->nosplitboundary > 1) return false;
    if (behavior->nosplitboundary == 1) {
      const triface t = tetatsubseg(*splitseg);
      std::vector<triface> ring;
      bool closed;
      collectring(e1, e2, t, true, ring, closed, nullptr);
      if (!closed) return false;
    }
  }
  if (behavior->quality && hasconstraints) {
    const double bound = areabound(*splitseg);
    if (bound > 0.0 && bound < vec::dist(e1, e2)) return true;
  }
  int near = 0;
  for (point e : {e1, e2}) {
    const double s = pointsize(e);
    if (s > 0.0 && s * behavior->spacingfactor > vec::dist(segpt, e)) near++;
  }
  if (near == 0) return true;
  if (refpt != nullptr) {
    nearsegptcount++;
    return true;
  }
  rejsegptcount++;
  return false;
}

// Whether splitting the edge of seg at p leaves every tetrahedron around it
// as it was oriented. The split point is the rounded point of the segment's
// line: where the tetrahedra around a subsegment are flat to within a few
// roundings (the layers of a fan of needles a hair apart), a halved one
// came out flat or turned over, and the flips after it met a tetrahedron
// of no volume.
bool qembramesh::splitkeepsorientation(point p, const face& seg) {
  const point a = sorg(seg), b = sdest(seg);
  const triface t = tetatsubseg(seg);
  std::vector<triface> ring;
  bool closed;
  collectring(a, b, t, true, ring, closed, nullptr);
  for (const triface& h : ring) {
    const point x = org(h), y = dest(h), c = apex(h), d = oppo(h);
    const double o = orient3d(x, y, c, d);
    const double ox = orient3d(p, y, c, d), oy = orient3d(x, p, c, d);
    if (!(o < 0.0 ? ox < 0.0 && oy < 0.0 : ox > 0.0 && oy > 0.0)) return false;
  }
  return true;
}

void qembramesh::splitencseg(point newpt, face* splitseg, list* tetlist, list* sublist,
                             list* verlist, queue* flipque, bool chkencsub, bool chkbadtet,
                             bool optflag) {
  (void)optflag;
  splitseg->shver = 0;
  triface t = tetatsubseg(*splitseg);
  const long before = subsegpool->changes;
  splittetedge(newpt, &t, flipque);
  flip(flipque, nullptr);

  // The two halves, each unless it waits already.
  face halves[2] = {*splitseg, shellword(splitseg->sh, 1)};
  segballs.split(subsegpool, halves[0].sh, halves[1].sh, newpt, before);
  for (face& h : halves) {
    h.shver = 0;
    if (shellqueue(h.sh) == nullptr) checkseg4encroach(&h, nullptr, nullptr, true);
  }
  if (chkencsub) checksubfacesatsegpoint(newpt, *splitseg, sublist);

  const triface at = tetatsubseg(*splitseg);
  tetlist->append(&at);
  formstarpolyhedron(newpt, tetlist, verlist, true);
  tallencsegs(newpt, 1, &tetlist);
  if (chkencsub) tallencsubs(newpt, 1, &tetlist);
  if (chkbadtet) {
    for (int i = 0; i < tetlist->len(); i++) {
      triface h = *static_cast<triface*>((*tetlist)[i]);
      checktet4badqual(&h, true);
    }
  }
  tetlist->clear();
}

// The subfaces around a new segment point in every facet at the segment.
void qembramesh::checksubfacesatsegpoint(point p, const face& seg, list* sublist) {
  const face first = shellword(seg.sh, 0);
  if (first.sh == dummysh) return;  // a loose subsegment is in no facet
  face cur = first;
  long steps = 0;
  do {
    sublist->append(&cur);
    formstarpolygon(p, sublist, nullptr);
    for (int i = 0; i < sublist->len(); i++) {
      face s = *static_cast<face*>((*sublist)[i]);
      if (shellqueue(s.sh) == nullptr) checksub4encroach(&s, nullptr, true);
    }
    sublist->clear();
    sneighborself(cur);
    walkguard(steps, subfacepool->livecount + 1, "splitencseg");
  } while (cur.sh != dummysh && cur.sh != first.sh);
}

// A cavity that holds every tetrahedron around a loose subsegment's edge
// would remove the edge: the subsegment is queued to be split first (as if
// the point encroached on it) and the point refused.
bool qembramesh::swallowsloose(list* tetlist) {
  face g = swallowedloose(tetlist);
  if (g.sh == dummysh) return false;
  if (shellqueue(g.sh) == nullptr) queueencseg(&g, sorg(g), sdest(g));
  return true;
}

// The loose subsegment whose edge has every tetrahedron around it in the
// cavity (the infected tetrahedra of tetlist), turned to its first
// corner; none (dummysh) when no such edge is there.
qembramesh::face qembramesh::swallowedloose(list* tetlist) {
  face none;
  none.sh = dummysh;
  none.shver = 0;
  if (loosesegs.empty()) return none;
  std::unordered_set<shellface> walked;
  for (int i = 0; i < tetlist->len(); i++) {
    triface h = *static_cast<triface*>((*tetlist)[i]);
    for (h.loc = 0; h.loc < 4; h.loc++) {
      for (h.ver = 0; h.ver < 6; h.ver += 2) {
        face g = swallowedlooseat(h, &walked);
        if (g.sh != dummysh) return g;
      }
    }
  }
  return none;
}

// The loose subsegment on the edge of h when every tetrahedron around
// that edge is infected; none (dummysh) else, and none for a subsegment
// whose ring is in walked (the rings this look-up walked already, to
// which its own is added). A volume point lies on no segment: its edges
// are passed over without a look-up.
qembramesh::face qembramesh::swallowedlooseat(const triface& h,
                                                std::unordered_set<shellface>* walked) {
  face none;
  none.sh = dummysh;
  none.shver = 0;
  if (loosesegs.empty()) return none;
  if (pointtype(org(h)) == VOLUMEPOINT || pointtype(dest(h)) == VOLUMEPOINT) return none;
  face g = looseseg(org(h), dest(h));
  if (g.sh == dummysh) return none;
  // Every tetrahedron of the ring leads to the same edge: its ring, once
  // found to leave the cavity, is not walked again. Beside segments split
  // down to a hair's gap the rings hold thousands of tetrahedra, nearly
  // all in a facet point's cavity, and walking each ring once per member
  // would take minutes.
  if (!walked->insert(g.sh).second) return none;
  bool closed;
  collectring(org(h), dest(h), h, true, looseringbuf, closed, nullptr);
  for (const triface& r : looseringbuf) {
    if (!infected(r)) return none;
  }
  g.shver = 0;
  return g;
}

// The edge of a loose subsegment is found by walking from one corner
// toward the other, the handle turned to run from the first to the second;
// false when the walk does not end there (the edge is missing). The walk
// starts at a live tetrahedron the point links give at either corner, and
// the links of both are set to the edge found: every split near a
// segment kills the tetrahedra its corners were linked to, and a walk
// from a stale link locates the corner across the mesh, which along two
// segments split down to a hair's gap took nearly all of the run.
bool qembramesh::tetatlooseseg(const face& seg, triface* t) {
  const point a = seg.sh[3], b = seg.sh[4];
  const bool links = behavior->plc || behavior->reconstruct;
  triface s;
  s.tet = nullptr;
  s.loc = 0;
  s.ver = 0;
  for (point c : {a, b}) {
    if (!links || s.tet != nullptr || point2tet(c) == nullptr) continue;
    const tetrahedron h = decodeptr(point2tet(c));
    if (h == dummytet || h[4] == nullptr || isdead(h)) continue;
    for (int i = 0; i < 4 && s.tet == nullptr; i++) {
      if (tetcorner(h, i) == c) s.tet = h;
    }
  }
  point e;
  const point v = walktoward(a, b, &s, &e);
  if (v != e) {
    // The walk goes by orientations, which flat tetrahedra round its start
    // (a segment a hair from the boundary) can turn away from an edge that
    // is there, and beside pieces of other segments a hair away it can stop
    // on a crossing it cannot resolve: the tetrahedra round that end are
    // asked instead, from where the walk stopped or from the end's link.
    const point from = e == b ? a : b, to = e == b ? b : a;
    const tetrahedron stop = s.tet;
    const bool found = edgeinstar(from, to, stop, &s) ||
                       (links && point2tet(from) != nullptr &&
                        edgeinstar(from, to, decodeptr(point2tet(from)), &s));
    if (!found) return false;
  }
  findedge(&s, a, b);
  if (links) {
    setpoint2tet(a, encode(s.tet, s.loc));
    setpoint2tet(b, encode(s.tet, s.loc));
  }
  *t = s;
  return true;
}

}  // namespace QEMBRA_NS
