// Segment recovery: every subsegment made an edge of the Delaunay
// tetrahedralization by splitting the missing ones at protecting points
// (mirrored onto periodic partner segments), the facets kept Delaunay
// around each split.
#include <cstdio>

#include "qembra/geometry/geometry.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::storepointtets() {
  // Points have link words only with -p or -r; without them there are no
  // segments or facets to recover either.
  if (behavior->plc || behavior->reconstruct) makepoint2tetmap();
}

void qembramesh::turntodest(triface* h, point v) {
  const point o = org(*h);
  point r = nullptr;
  for (int i = 0; i < 4 && r == nullptr; i++) {
    point c = tetcorner(h->tet, i);
    if (c != o && c != v) r = c;
  }
  *h = faceat(h->tet, o, v, r);
}

qembramesh::point qembramesh::walktoward(point a, point b, triface* t, point* tend) {
  getsearchtet(a, b, t, tend);
  raydirection dir = finddirection(t, *tend, tetpool->livecount);
  point v = nullptr;
  if (dir == RAYDEST) v = dest(*t);
  if (dir == RAYAPEX) v = apex(*t);
  if (dir == RAYOPPO) v = oppo(*t);
  if (v != nullptr && v != dest(*t)) turntodest(t, v);
  return v;
}

void qembramesh::bindsubsegment(const triface& edge, const face& seg) {
  std::vector<triface> ring;
  bool closed;
  collectring(org(edge), dest(edge), edge, true, ring, closed, nullptr);
  for (const triface& h : ring) h.tet[8 + locver2edge[h.loc][h.ver]] = encode(seg.sh, seg.shver);
}

bool qembramesh::insertsegment(face* insseg, list* misseglist) {
  const point a = sorg(*insseg), b = sdest(*insseg);
  triface t;
  point e;
  point v = walktoward(a, b, &t, &e);
  if (v == e) {
    bindsubsegment(t, *insseg);
    return true;
  }
  if (misseglist != nullptr) {
    if (behavior->verbose > 2) {
      std::printf("    Queuing missing segment (%d, %d).\n", pointmark(a), pointmark(b));
    }
    badface* item = static_cast<badface*>(misseglist->append(nullptr));
    item->ss = *insseg;
    item->forg = a;
    item->fdest = b;
  }
  return false;
}

void qembramesh::tallmissegs(list* misseglist) {
  if (behavior->verbose) std::printf("  Queuing missing segments.\n");
  subsegpool->traversalinit();
  face seg;
  seg.shver = 0;
  while ((seg.sh = shellfacetraverse(subsegpool)) != nullptr) insertsegment(&seg, misseglist);
}

// Whether the volume vertex v lies on segment ab within the tolerance.
bool qembramesh::nearsegment(point a, point b, point v) const {
  return QEMBRA_NS::nearsegment(a, b, v, behavior->coplanartolerance, diagonal);
}

// Inserts a protecting point of seg into the tetrahedralization and
// restores the Delaunay property; segments that the flips take away are
// listed again.
void qembramesh::insertprotectpoint(point p, const face& seg, triface* start, list* misseglist,
                                    queue* flipque) {
  if (start->tet == nullptr || start->tet == dummytet || isdead(start)) start->tet = dummytet;
  if (start->tet == dummytet) start->tet = nullptr;
  insertsiteresult r = insertsite(p, start, false, flipque);
  // A split point on a vertex that is already there stays out of the
  // volume: the halves of its segment could never be found as edges, and
  // splitting them again lands on the same vertex for ever. Segments that
  // cross one another draw their splits together like this, and so does
  // a segment through a vertex.
  if (r == DUPLICATESITE) {
    const face sub = shellword(seg.sh, 0);
    refusesegmentthrough(sorg(seg), sdest(seg), sub.sh != dummysh ? shellmark(sub) : 0,
                         org(*start));
  }
  if (r == OUTSIDESITE) inserthullsite(p, start, flipque);
  if (steinerbudget > 0) steinerbudget--;
  setpoint2tet(p, encode(start->tet, start->loc));
  lawson(misseglist, flipque);
}

// Splits the subsegment and the subfaces around it at v, keeps the facets
// Delaunay and relists the halves that are still missing.
void qembramesh::splitprotected(face* seg, point v, list* misseglist, queue* flipque) {
  face sub = shellword(seg->sh, 0);
  // A segment that bounds no facet (a two-point facet) has no subface to
  // split with it: only its record is cut.
  if (sub.sh == dummysh) {
    splitlooseseg(v, *seg);
  } else {
    splitsubedge(v, &sub, flipque);
    flipsub(flipque);
  }
  // Only segment recovery binds and relists the halves.
  if (!checksubsegs) return;
  face half = *seg;
  half.shver = 0;
  face other = shellword(half.sh, half.sh[4] == v ? 1 : 2);
  insertsegment(&half, misseglist);
  if (other.sh != dummysh && !isdeadshell(other.sh)) {
    other.shver = 0;
    insertsegment(&other, misseglist);
  }
}

// The split point of a missing segment whose walk from its origin ended at
// v (none when it crossed a face or an edge): a volume vertex on the
// segment itself, else a new point made from the reference point.
qembramesh::point qembramesh::protectpoint(face* seg, triface* walk, point tend, point v,
                                           bool* isnew) {
  *isnew = false;
  if (v == nullptr) {
    point ref = scoutrefpoint(walk, tend);
    // Nothing in the segment's diametral ball crosses it: it runs through
    // another segment or facet of the input.
    if (ref == nullptr) {
      refuseunexplained("Use -d switch to check it.");
    }
    if (pointtype(ref) == VOLUMEPOINT && nearsegment(org(*walk), tend, ref)) {
      setpointtype(ref, SEGMENTPOINT);
      return ref;
    }
    v = ref;
  } else if (pointtype(v) == VOLUMEPOINT) {
    setpointtype(v, SEGMENTPOINT);
    return v;
  }
  *isnew = true;
  const point p = getsplitpoint(seg, v);
  // A split a hair from an end of its subsegment may be one of a chase.
  const double tol = behavior->coplanartolerance * diagonal;
  int chase;
  switch (nearendsplits.judge(sorg(*seg), sdest(*seg), v, p, tol, &chase)) {
    case nearendchase::NEAREND:
      nearendsplits.keep(p, chase);
      break;
    case nearendchase::HOPELESS:
      internalerror(
          "Internal error in delaunizesegments():  Segment (%d, %d) is split a hair from its end "
          "again and again.\n",
          pointmark(sorg(*seg)), pointmark(sdest(*seg)));
      break;
    default:
      break;
  }
  return p;
}

void qembramesh::recovermissingsegment(face seg, list* misseglist, queue* flipque) {
  const point a = sorg(seg), b = sdest(seg);
  if (behavior->verbose > 1) {
    std::printf("  Recover segment (%d, %d).\n", pointmark(a), pointmark(b));
  }
  triface t;
  point e;
  point v = walktoward(a, b, &t, &e);
  if (v == e) return;
  bool isnew;
  point p = protectpoint(&seg, &t, e, v, &isnew);
  if (isnew) {
    if (haspbc) mirrorprotectpoint(p, seg, misseglist, flipque);
    insertprotectpoint(p, seg, &t, misseglist, flipque);
  }
  splitprotected(&seg, p, misseglist, flipque);
}

void qembramesh::delaunizesegments() {
  if (!behavior->quiet) std::printf("Delaunizing segments.\n");
  storepointtets();
  queue flipque((int)sizeof(badface));
  list misseglist((int)sizeof(badface), nullptr, 4092, 128);
  tallmissegs(&misseglist);
  checksubsegs = 1;
  const long before = pointpool->livecount;
  r1count = r2count = r3count = 0;
  nearendsplits.clear();
  fansplits.clear();
  struct linkreset {
    qembramesh& m;
    ~linkreset() { m.clearsegmentlinks(); }
  } reset{*this};
  while (misseglist.len() > 0) {
    int i = (int)randomnation((uint32_t)misseglist.len());
    badface item = *static_cast<badface*>(misseglist[i]);
    misseglist.del(i, 0);
    if (item.ss.sh == nullptr || isdeadshell(item.ss.sh)) continue;
    face seg = item.ss;
    seg.shver = 0;
    recovermissingsegment(seg, &misseglist, &flipque);
  }
  if (behavior->verbose) {
    std::printf("  %ld protect points.\n", pointpool->livecount - before);
    std::printf("  R1: %ld,  R2: %ld,  R3: %ld.\n", r1count, r2count, r3count);
  }
}

void qembramesh::clearsegmentlinks() {
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    for (int k = 8; k < 14; k++) t[k] = encode(dummysh, 0);
  }
  checksubsegs = 0;
}

// Copies of a split point on the partner segments of its periodic groups:
// each image that falls on a partner subsegment splits it too.
void qembramesh::mirrorprotectpoint(point p, const face& seg, list* misseglist,
                                    queue* flipque) {
  const int mark = shellmark(seg);
  if (segpbcgroupstart == nullptr || segmentpbcgroups == nullptr) return;
  for (int k = segpbcgroupstart[mark]; k < segpbcgroupstart[mark + 1]; k++) {
    point q;
    makepoint(&q);
    face split = seg, target;
    locateresult loc = getsegpbcsympoint(p, &split, q, &target, segpbcgroupitems[k]);
    if (loc != ONEDGE || target.sh == seg.sh) {
      pointdealloc(q);
      continue;
    }
    setpointtype(q, SEGSTEINERPOINT);
    setpoint2sh(q, encode(target.sh, target.shver));
    triface start;
    start.tet = nullptr;
    point o = sorg(target);
    if (point2tet(o) != nullptr) {
      start.tet = decodeptr(point2tet(o));
      start.loc = lowbits(point2tet(o), 3);
      if (start.tet == dummytet || isdead(&start)) start.tet = nullptr;
    }
    insertprotectpoint(q, target, &start, misseglist, flipque);
    splitprotected(&target, q, misseglist, flipque);
  }
}

}  // namespace QEMBRA_NS
