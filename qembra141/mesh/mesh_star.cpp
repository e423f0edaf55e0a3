// Stars of a point: the subfaces of one facet around it, and the
// tetrahedra around it.
#include "qembra141/qembramesh.h"

#include "qembra/mesh/mesh_assert.h"

namespace qembra_141 {

#define STAR_ASSERT(expr) QEMBRA_MESH_ASSERT("qembra", expr)

namespace {
typedef qembramesh Q;

// Turns s so that p is its apex and `o` its origin (o a vertex of s).
void apexandorigin(Q::face& s, Q::point p, Q::point o) {
  for (int v = 0; v < 6; v++) {
    s.shver = v;
    if (Q::sapex(s) == p && Q::sorg(s) == o) return;
  }
}
}  // namespace

void qembramesh::formstarpolygon(point pt, list* trilist, list* vertlist) {
  face start = *static_cast<face*>((*trilist)[0]);
  int i = 0;
  for (start.shver = 0; i < 3 && sapex(start) != pt; i++) start.shver += 2;
  STAR_ASSERT(i < 3);
  *static_cast<face*>((*trilist)[0]) = start;
  const point startorg = sorg(start), startdest = sdest(start);
  vertlist->append(&startorg);
  vertlist->append(&startdest);

  // Around pt across the edge pt - origin, each subface turned so that its
  // far vertex is its origin.
  face cur = start;
  bool closed = false;
  while (true) {
    face edge = cur;
    edge.shver = ve[ve[edge.shver]];  // from the apex pt to the origin
    face seg, next;
    sspivot(edge, seg);
    if (seg.sh != dummysh) break;
    spivot(edge, next);
    if (next.sh == dummysh) break;
    const point shared = sorg(cur);
    point far = nullptr;
    for (int k = 3; k < 6; k++) {
      if (next.sh[k] != pt && next.sh[k] != shared) far = next.sh[k];
    }
    apexandorigin(next, pt, far);
    STAR_ASSERT(sdest(next) == shared);
    trilist->append(&next);
    if (far == startdest) {
      closed = true;
      break;
    }
    vertlist->append(&far);
    cur = next;
  }
  if (closed) return;

  // The other way, across the edge pt - destination, each subface turned so
  // that its far vertex is its destination.
  cur = start;
  while (true) {
    face edge = cur;
    edge.shver = ve[edge.shver];  // from the destination to the apex pt
    face seg, next;
    sspivot(edge, seg);
    if (seg.sh != dummysh) break;
    spivot(edge, next);
    if (next.sh == dummysh) break;
    const point shared = sdest(cur);
    point far = nullptr;
    for (int k = 3; k < 6; k++) {
      if (next.sh[k] != pt && next.sh[k] != shared) far = next.sh[k];
    }
    apexandorigin(next, pt, shared);
    STAR_ASSERT(sdest(next) == far);
    if (far == startorg) break;
    trilist->append(&next);
    vertlist->append(&far);
    cur = next;
  }
}

namespace {
// Sets t to its face opposite pt.
void faceopposite(Q::triface& t, Q::point pt) {
  for (t.loc = 0; t.loc < 4; t.loc++) {
    if (Q::oppo(t) == pt) break;
  }
  t.ver = 0;
}
}  // namespace

void qembramesh::formstarpolyhedron(point pt, list* tetlist, list* verlist, bool complete) {
  triface starttet = *static_cast<triface*>((*tetlist)[0]);
  faceopposite(starttet, pt);
  STAR_ASSERT(starttet.loc < 4);
  *static_cast<triface*>((*tetlist)[0]) = starttet;
  infect(starttet);
  const point corners[3] = {org(starttet), dest(starttet), apex(starttet)};
  for (point p : corners) {
    setpointmark(p, ~pointmark(p));
    verlist->append(&p);
  }

  // Breadth first: the list grows while it is read.
  for (int i = 0; i < tetlist->count; i++) {
    triface cur = *static_cast<triface*>((*tetlist)[i]);
    for (int v = 0; v < 6; v += 2) {
      cur.ver = v;
      triface side;
      getnextface(&cur, &side);  // the face through this edge and pt
      if (!complete && behavior->withshells) {
        face s;
        tspivot(side, s);
        if (s.sh != dummysh) continue;
      }
      triface neightet;
      sym(side, neightet);
      if (neightet.tet == dummytet || infected(neightet)) continue;
      faceopposite(neightet, pt);
      STAR_ASSERT(neightet.loc < 4);
      infect(neightet);
      tetlist->append(&neightet);
      for (int k = 0; k < 4; k++) {
        point p = neightet.tet[4 + k];
        if (p == pt || p == org(cur) || p == dest(cur)) continue;
        if (pointmark(p) >= 0) {
          setpointmark(p, ~pointmark(p));
          verlist->append(&p);
        }
      }
    }
  }

  for (int i = 0; i < tetlist->count; i++) uninfect(*static_cast<triface*>((*tetlist)[i]));
  for (int i = 0; i < verlist->count; i++) {
    point p = *static_cast<point*>((*verlist)[i]);
    setpointmark(p, ~pointmark(p));
  }
}

qembramesh::point qembramesh::joinedvertexon(
    point a, point b, bool (*inside)(const qembramesh&, point, point, point)) {
  const double* link = point2tet(a);
  if (link == nullptr) return nullptr;
  triface start{decodeptr(link), lowbits(link, 3), 0};
  if (start.tet == dummytet || start.tet[4] == nullptr) return nullptr;
  // The link may name a tetrahedron that a flip took from a since.
  bool ata = false;
  for (int i = 0; i < 4; i++) ata = ata || tetcorner(start.tet, i) == a;
  if (!ata && locate(a, &start) != ONVERTEX) return nullptr;
  list tets((int)sizeof(triface), nullptr, 64, 64);
  list verts((int)sizeof(point), nullptr, 64, 64);
  tets.append(&start);
  formstarpolyhedron(a, &tets, &verts, true);
  point best = nullptr;
  double bestd = 0.0;
  for (int i = 0; i < verts.len(); i++) {
    const point v = *static_cast<point*>(verts[i]);
    if (v == b || !inside(*this, a, b, v)) continue;
    const double d = (v[0] - a[0]) * (v[0] - a[0]) + (v[1] - a[1]) * (v[1] - a[1]) +
                     (v[2] - a[2]) * (v[2] - a[2]);
    if (best == nullptr || d < bestd) {
      best = v;
      bestd = d;
    }
  }
  return best;
}

}  // namespace qembra_141
