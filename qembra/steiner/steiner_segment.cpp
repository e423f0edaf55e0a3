// Removing a point inside a segment: its two subsegments joined into one,
// the polygon of every facet at the segment triangulated anew with the
// joined edge, each wedge between two facets refilled (or filled from a
// relocated point), or every change undone.
#include <cstdio>
#include <memory>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/mesh/mesh_loosesegs.h"
#include "qembra/qembramesh.h"
#include "qembra/steiner/steiner_suppress.h"

namespace QEMBRA_NS {

namespace {
typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef qembramesh::point point;

// The chain word of a subsegment that continues at its end p.
int endword(qembramesh::shellface seg, point p) { return seg[4] == p ? 1 : 2; }

face at(qembramesh::list* l, int i) { return *static_cast<face*>((*l)[i]); }
}  // namespace

bool qembramesh::suppresssegpoint(face* supseg, list* spinshlist, list* newsegshlist,
                                  list* frontlist, list* misfrontlist, list* ptlist,
                                  list* conlist, memorypool* viri, queue* flipque, bool noreloc,
                                  bool optflag) {
  (void)optflag;
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", supseg->shver == 0 || supseg->shver == 1);
  segmentjoin join;
  join.s = *supseg;
  const point a = sorg(join.s), p = sdest(join.s);
  join.n = shellword(join.s.sh, endword(join.s.sh, p));
  QEMBRA_MESH_ASSERT_IN("qembra.cxx",
                        join.n.sh != dummysh && (join.n.sh[3] == p || join.n.sh[4] == p));
  const point b = join.n.sh[3] == p ? join.n.sh[4] : join.n.sh[3];
  if (behavior->verbose > 1) {
    std::printf("    Remove point %d on segment (%d, %d).\n", pointmark(p), pointmark(a),
                pointmark(b));
  }
  // A segment inside one facet (or none) has no wedge to close around it.
  const int nsub = subfacesatsegment(join.s, a, p, spinshlist);
  if (nsub < 2) {
    unsuppcount++;
    spinshlist->clear();
    return false;
  }

  double* const entry = dummytet[0];
  joinsubsegs(join, a, b);
  std::unique_ptr<suppresspolygon[]> polys(new suppresspolygon[nsub]);
  const point closing[2] = {a, b};
  for (int i = 0; i < nsub; i++) {
    retriangulatepolygon(p, at(spinshlist, i), polys[i], ptlist, conlist, viri, flipque, closing);
    const face ab = subfacewithedge(&polys[i].newsubs, a, b);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", ab.sh != nullptr);
    ssegbond(ab, join.joined);
    newsegshlist->append(&ab);
  }
  // The new subfaces at (a, b) ring around it as the old ones did at (a, p).
  for (int i = 0; i < nsub; i++) {
    setsneighbor(at(newsegshlist, i), at(newsegshlist, (i + 1) % nsub));
  }

  std::unique_ptr<suppressside[]> wedges(new suppressside[nsub]);
  list floor((int)sizeof(face), nullptr, 256, 128);
  bool ok = true;
  for (int i = 0; i < nsub && ok; i++) {
    ok = fillwedge(p, i, polys.get(), spinshlist, wedges[i], &floor, frontlist, misfrontlist,
                   ptlist, flipque, noreloc);
    floor.clear();
    ptlist->clear();
    frontlist->clear();
    misfrontlist->clear();
    flipque->clear();
  }

  if (ok) {
    setpointtype(p, UNUSEDPOINT);
    unusedcount++;
    if (pointlinkfirst + 1 < pointmarkerslot) {
      setpoint2sh(a, encode(join.joined.sh, 0));
      setpoint2sh(b, encode(join.joined.sh, 0));
    }
    shellfacedealloc(subsegpool, join.s.sh);
    shellfacedealloc(subsegpool, join.n.sh);
    for (int i = 0; i < nsub; i++) freeoldpolygon(polys[i]);
    freeoldstars(wedges.get(), nsub);
    mendhullentry(entry, wedges.get(), nsub);
  } else {
    unsuppcount++;
    unjoinsubsegs(join, a, b);
    undosuppression(polys.get(), nsub, wedges.get(), nsub, entry);
  }
  newsegshlist->clear();
  spinshlist->clear();
  return ok;
}

// The subfaces bonded around the edge of seg = (a, p), from the one seg
// holds, each turned to run a -> p; their number.
int qembramesh::subfacesatsegment(const face& seg, point a, point p, list* ring) {
  face first = shellword(seg.sh, 0);
  if (first.sh == dummysh) return 0;
  findedge(&first, a, p);
  ring->append(&first);
  face cur = first;
  long steps = 0;
  for (;;) {
    face next;
    sneighbor(cur, next);
    if (next.sh == dummysh || next.sh == first.sh) break;
    findedge(&next, a, p);
    ring->append(&next);
    cur = next;
    walkguard(steps, subfacepool->livecount + 1, "suppresssegpoint");
  }
  return ring->len();
}

// Makes the subsegment (a, b) that stands for s and n, linked into the
// segment's chain in their place (s and n keep their own links).
void qembramesh::joinsubsegs(segmentjoin& j, point a, point b) {
  makeshellface(subsegpool, &j.joined);
  j.joined.sh[3] = a;
  j.joined.sh[4] = b;
  copyshellfields(j.s, j.joined, true, false);
  j.before = shellword(j.s.sh, endword(j.s.sh, a));
  j.after = shellword(j.n.sh, endword(j.n.sh, b));
  setshellword(j.joined.sh, 2, j.before);
  setshellword(j.joined.sh, 1, j.after);
  const face joined = {j.joined.sh, 0};
  if (j.before.sh != dummysh) {
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", j.before.sh[3] == a || j.before.sh[4] == a);
    j.beforelink = shellword(j.before.sh, endword(j.before.sh, a));
    setshellword(j.before.sh, endword(j.before.sh, a), joined);
  }
  if (j.after.sh != dummysh) {
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", j.after.sh[3] == b || j.after.sh[4] == b);
    j.afterlink = shellword(j.after.sh, endword(j.after.sh, b));
    setshellword(j.after.sh, endword(j.after.sh, b), joined);
  }
  // A loose subsegment (no subface) is found by its end points: the joined
  // one takes the place of the two it stands for.
  if (!loosesegs.empty() && shellword(j.s.sh, 0).sh == dummysh) {
    loosesegs[qembra_loose::loosekey(a, b)] = j.joined.sh;
  }
}

// The chain neighbours link to s and n again; the joined subsegment goes.
void qembramesh::unjoinsubsegs(const segmentjoin& j, point a, point b) {
  if (j.before.sh != dummysh) setshellword(j.before.sh, endword(j.before.sh, a), j.beforelink);
  if (j.after.sh != dummysh) setshellword(j.after.sh, endword(j.after.sh, b), j.afterlink);
  shellfacedealloc(subsegpool, j.joined.sh);
}

// Fills the wedge that subface i of the ring (a -> p) faces: its star
// refilled over the new subfaces of the two facets that bound it, else
// from a point relocated along the mean of the facets' normals. False
// when the wedge could be filled neither way.
bool qembramesh::fillwedge(point p, int i, suppresspolygon* polys, list* ring,
                           suppressside& sd, list* floor, list* frontlist, list* misfrontlist,
                           list* ptlist, queue* flipque, bool noreloc) {
  face sub = at(ring, i);
  triface t;
  subfacetet(sub, t);
  if (t.tet == dummytet) return true;
  takestar(p, t, sd, ptlist);
  face other;
  const int j = wedgepartner(i, ring, sd, &other);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", j >= 0);
  double ni[3], nj[3], mean[3];
  orientnewsubs(&polys[i].newsubs, &sub, ni);
  orientnewsubs(&polys[j].newsubs, &other, nj);
  // Not normalised again: the search only needs a direction into the wedge.
  for (int k = 0; k < 3; k++) mean[k] = 0.5 * (ni[k] + nj[k]);
  for (int k : {i, j}) {
    for (int m = 0; m < polys[k].newsubs.len(); m++) floor->append(polys[k].newsubs[m]);
  }
  return fillstar(p, t, floor, mean, sd, frontlist, misfrontlist, ptlist, flipque, noreloc);
}

// The other facet that bounds the wedge of subface i: the ring member
// with a tetrahedron of the wedge's star on one of its sides, `other`
// turned to that side (a as its origin or its destination). The next one
// in the ring when the ring runs the way the wedges do, which the search
// tries first; -1 when none does.
int qembramesh::wedgepartner(int i, list* ring, suppressside& sd, face* other) {
  const int n = ring->len();
  for (int k = 1; k < n; k++) {
    const int j = (i + k) % n;
    face s = at(ring, j);
    for (int side = 0; side < 2; side++, sreverse(s)) {
      triface t;
      subfacetet(s, t);
      if (t.tet == dummytet) continue;
      for (int m = 0; m < sd.oldtets.len(); m++) {
        if (static_cast<triface*>(sd.oldtets[m])->tet != t.tet) continue;
        *other = s;
        return j;
      }
    }
  }
  return -1;
}

}  // namespace QEMBRA_NS
