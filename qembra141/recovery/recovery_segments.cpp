// The segment recovery stage: passes over the subsegments until every one
// is an edge of the tetrahedralization, splitting each missing one at a
// vertex on it or at a new protecting point (with its periodic partners).
#include <cstdio>

#include "qembra/geometry/geometry.h"
#include "qembra141/qembramesh.h"
#include "qembra141/insertion/insertion_handles.h"
#include "qembra/surface/surface_innerpoints.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// p, a split point of seg, into the tetrahedralization from `start`
// (outer space when it names no live tetrahedron), then the flips that
// restore the Delaunay property. A split point on a vertex that is already
// there stays out of the volume, and splitting the halves again lands on
// it for ever: seg runs through that vertex, and the input is refused.
void insertprotect(Q& m, Q::point p, Q::shellface seg, Q::triface* start, Q::queue* flipqueue) {
  if (start->tet == nullptr || start->tet[4] == nullptr) *start = Q::triface{m.dummytet, 0, 0};
  const Q::insertsiteresult r = m.insertsite(p, start, false, flipqueue);
  if (r == Q::DUPLICATESITE) {
    const Q::face s{seg, 0}, sub = Q::shellword(seg, 0);
    m.refusesegmentthrough(Q::sorg(s), Q::sdest(s), sub.sh != m.dummysh ? m.shellmark(sub.sh) : 0,
                           Q::org(*start));
  }
  if (r == Q::OUTSIDESITE) m.inserthullsite(p, start, flipqueue);
  if (m.steinersleft > 0) m.steinersleft--;
  m.setpoint2tet(p, Q::encode(start->tet, start->loc));
  m.flip(flipqueue, nullptr);
}

// The subsegment of the surface split at p, with the subface flips after.
void splitsurface(Q& m, Q::point p, Q::shellface seg, Q::queue* flipqueue) {
  Q::face sub = Q::shellword(seg, 0);
  // A subsegment that bounds no facet has no subfaces to split with it.
  if (sub.sh == m.dummysh) {
    m.splitlooseseg(p, Q::face{seg, 0});
    return;
  }
  m.splitsubedge(p, &sub, flipqueue);
  m.flipsub(flipqueue);
}

// The partners of the split point on the periodic partners of its segment,
// inserted before it; a partner that falls off its segment is dropped.
void insertpartners(Q& m, Q::point split, Q::face* seg, Q::queue* flipqueue) {
  const int mark = m.shellmark(seg->sh);
  if (m.segpbcindex == nullptr || m.segpbctable == nullptr || mark < 1) return;
  for (int i = m.segpbcindex[mark - 1]; i < m.segpbcindex[mark]; i++) {
    Q::point sp = nullptr;
    m.makepoint(&sp);
    Q::face symseg;
    const Q::locateresult loc = m.getsegpbcsympoint(split, seg, sp, &symseg, m.segpbclist[i]);
    if (loc != Q::ONEDGE || symseg.sh == seg->sh) {
      m.setpointtype(sp, Q::DEAD_POINT);
      m.pointdealloc(sp);
      continue;
    }
    m.setpointtype(sp, Q::SEGMENT_STEINER);
    m.setpoint2sh(sp, Q::encode(symseg.sh, symseg.shver));
    Q::triface start;
    const double* link = m.point2tet(Q::sorg(symseg));
    if (link != nullptr) start = Q::triface{Q::decodeptr(link), Q::lowbits(link, 3), 0};
    insertprotect(m, sp, symseg.sh, &start, flipqueue);
    splitsurface(m, sp, symseg.sh, flipqueue);
  }
}

// Whether v projects onto the line p1 p2 strictly between the ends.
bool betweenends(Q::point p1, Q::point p2, Q::point v) {
  double u[3], w[3];
  for (int k = 0; k < 3; k++) {
    u[k] = p2[k] - p1[k];
    w[k] = v[k] - p1[k];
  }
  const double along = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
  return along > 0.0 && along < u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
}

// Whether the reference vertex v splits the subsegment p1 p2 itself: a
// volume vertex within the tolerance, any vertex within the rounding.
bool splitsitself(const Q& m, Q::point p1, Q::point p2, Q::point v) {
  return (m.pointtype(v) == Q::VOLUME_VERTEX &&
          qembra_141::nearsegment(p1, p2, v, m.behavior->coplanartol, m.bboxdiagonal)) ||
         m.liesinsidesubsegment(p1, p2, v);
}

// A vertex of the tetrahedra around the edge p1 p2 (at t) that lies on the
// subsegment within rounding. The rounding of a turn can leave a corner of
// another facet a hair off the subsegment's line (a T-junction), and the
// edge in the tetrahedralization beside it with flat tetrahedra between:
// the subsegment is found as an edge, yet the facets meet only through
// those flat tetrahedra, which leak when the holes are carved.
Q::point vertexonedge(Q& m, const Q::triface& t, Q::point p1, Q::point p2) {
  Q::point c = nullptr;
  for (int i = 0; i < 4 && c == nullptr; i++) {
    const Q::point k = Q::tetcorner(t.tet, i);
    if (k != p1 && k != p2) c = k;
  }
  splitting::fan ring;
  splitting::collectfan(m, splitting::faceat(t.tet, p1, p2, c), false, ring);
  for (const splitting::fanitem& it : ring.items) {
    if (m.liesinsidesubsegment(p1, p2, it.c)) return it.c;
    if (m.liesinsidesubsegment(p1, p2, it.d)) return it.d;
  }
  return nullptr;
}

// The vertex on the subsegment that finddirection() met, if any.
Q::point collinearhit(const Q::triface& t, Q::finddirectionresult dir) {
  if (dir == Q::APEXCOLLINEAR) return Q::apex(t);
  if (dir == Q::DESTCOLLINEAR) return Q::dest(t);
  if (dir == Q::OPPOCOLLINEAR) return Q::oppo(t);
  return nullptr;
}

}  // namespace

bool qembramesh::liesinsidesubsegment(point a, point b, point v) const {
  return innerpoints::insideedge(a, b, v);
}

void qembramesh::delaunizesegments() {
  if (!behavior->quiet) std::printf("Delaunizing segments.\n");
  markacutevertices(89.0);
  queue flipqueue((int)sizeof(badface), 256);
  const long pointsbefore = pointpool->livecount;
  r1count = r2count = r3count = r4count = 0;
  nearendsplits.clear();
  fansplits.clear();
  shellface lastsplit = nullptr;
  triface searchtet;
  face seg;
  bool finished = false, splitatvertex = false;
  while (!finished && steinersleft != 0) {
    bool splitany = false;
    subsegpool->traversalinit();
    for (seg.sh = shellfacetraverse(subsegpool); seg.sh != nullptr;
         seg.sh = shellfacetraverse(subsegpool)) {
      const point p1 = sorg(seg), p2 = sdest(seg);
      if (behavior->verbose > 2) {
        std::printf("  Checking segment (%d, %d).\n", pointmark(p1), pointmark(p2));
      }
      point tend = nullptr;
      getsearchtet(p1, p2, &searchtet, &tend);
      const finddirectionresult dir = finddirection(&searchtet, tend, tetpool->livecount);
      const point hit = collinearhit(searchtet, dir);
      point onedge = hit == tend ? vertexonedge(*this, searchtet, p1, p2) : nullptr;
      if (hit == tend && onedge == nullptr) {
        if (seg.sh == lastsplit) {
          finished = true;
          break;
        }
        continue;
      }
      // The walk's collinear vertex splits the subsegment only when it lies
      // between the ends: one a rounding off the line behind an end (an end
      // of the next subsegment of the chain) would put that vertex on the
      // chain twice, and the halves would be split at each other for ever.
      point split = onedge;
      if (split == nullptr && hit != nullptr && betweenends(p1, p2, hit)) split = hit;
      bool madesplit = false;
      if (split == nullptr) {
        const point r = scoutrefpoint(&searchtet, tend);
        double cent[3], radius;
        // A vertex on the subsegment, exactly or within rounding (a corner
        // of another facet at a T-junction, turned off the line), whatever
        // its type, splits it itself: a new point beside it would duplicate
        // it, and the pieces between them would be split again and again.
        if (r != nullptr && (!circumsphere(p1, p2, r, nullptr, cent, &radius) ||
                             splitsitself(*this, p1, p2, r))) {
          split = r;
        } else {
          split = getsplitpoint(&seg, r);
          madesplit = true;
          insertpartners(*this, split, &seg, &flipqueue);
          insertprotect(*this, split, seg.sh, &searchtet, &flipqueue);
        }
      }
      if (pointtype(split) == VOLUME_VERTEX) setpointtype(split, SEGMENT_CORNER);
      splitsurface(*this, split, seg.sh, &flipqueue);
      if (!madesplit) splitatvertex = true;
      lastsplit = seg.sh;
      splitany = true;
      if (steinersleft == 0) break;
    }
    if (!splitany) break;
  }
  // Only a split at a vertex already there can end a piece where another
  // facet's segment ends.
  if (splitatvertex) joincoincidentsegments();
  if (behavior->verbose > 0) {
    std::printf("  %ld protect points.\n", pointpool->livecount - pointsbefore);
  }
}

}  // namespace qembra_141
