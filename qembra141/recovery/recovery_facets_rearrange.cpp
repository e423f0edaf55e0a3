// A flat missing region rebuilt on the faces of the tetrahedralization that
// cover it: new subfaces grow from the region's boundary edges inwards, each
// joined to its neighbours or put in the ring around its segment, and the
// region's old subfaces are deleted at the end.
#include <cstdio>
#include <deque>
#include <vector>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

bool sameedge(const Q::face& f, Q::point a, Q::point b) {
  const Q::point o = Q::sorg(f), d = Q::sdest(f);
  return (o == a && d == b) || (o == b && d == a);
}

// Whether the face (a, b, p), with a-b on the region's boundary or front,
// overlaps one of the subfaces: b-p or p-a meets its interior, or p lies
// inside it.
bool overlaps(const Q& m, const std::vector<Q::face>& subs, Q::point a, Q::point b, Q::point p) {
  for (const Q::face& s : subs) {
    const Q::point x = Q::sorg(s), y = Q::sdest(s), z = Q::sapex(s);
    if (m.tri_edge_cop_inter(x, y, z, b, p, m.abovepoint) == INTERSECTING ||
        m.tri_edge_cop_inter(x, y, z, p, a, m.abovepoint) == INTERSECTING ||
        m.tri_vert_cop_inter(x, y, z, p, m.abovepoint) == INTERSECTING) {
      return true;
    }
  }
  return false;
}

[[noreturn]] void overlapping(const Q& m, const Q::face& found, const Q::face& work) {
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  Facet #%d and facet #%d overlap each other.\n", m.shellmark(found.sh),
              m.shellmark(work.sh));
  std::printf("  It might be caused by a facet is defined more than once.\n");
  std::printf("  Hint:  Use -d switch to find all overlapping facets.\n");
  throw 1;
}

// What the new subfaces take from the facet.
struct facetfields {
  int marker = 0;
  int type = 0;
  double area = 0.0;
  int group = -1;
};

// The new subface ns (its edge at the handle) takes the place of `work` at
// their common edge: as its neighbour, or in the ring of subfaces around
// the edge's subsegment.
void join(Q& m, Q::face ns, Q::face work) {
  m.findedge(&ns, Q::sorg(work), Q::sdest(work));
  Q::face seg;
  Q::sspivot(work, seg);
  if (seg.sh == m.dummysh) {
    // A region subface here had no neighbour at this edge (its duplicate
    // was deleted): the new one has none either.
    if (Q::sinfected(work)) return;
    Q::setspivot(ns, work);
    Q::setspivot(work, ns);
    return;
  }
  Q::face next;
  Q::spivot(work, next);
  if (next.sh == m.dummysh || next.sh == work.sh) {
    Q::setspivot(ns, ns);
  } else {
    Q::face pred = next;
    long steps = 0;
    for (Q::face ahead;; pred = ahead) {
      Q::spivot(pred, ahead);
      if (ahead.sh == work.sh) break;
      if (ahead.sh == m.dummysh || ahead.sh == next.sh || ++steps > m.subfacepool->livecount + 1) {
        m.faceterror("rearrangesubfaces", "The subfaces around a segment form no ring.");
      }
    }
    Q::setspivot(pred, ns);
    Q::setspivot(ns, next);
  }
  Q::ssbond(ns, seg);
}

// A subface of another facet in the region's plane with corner p; the
// null shell when there is none.
Q::face subfaceat(Q& m, const Q::face& first, Q::point p) {
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    const Q::face s{sh, 0};
    if (Q::sinfected(s) || (Q::sorg(s) != p && Q::sdest(s) != p && Q::sapex(s) != p)) continue;
    bool inplane = true;
    for (int k = 3; k < 6; k++) {
      inplane = inplane && orient3d(Q::sorg(first), Q::sdest(first), Q::sapex(first), sh[k]) == 0.0;
    }
    if (inplane) return s;
  }
  return Q::face{m.dummysh, 0};
}

// The face around the work subface's edge that the region covers and no
// new subface covers yet.
Q::triface coveringface(Q& m, const Q::face& work, const std::vector<Q::face>& region,
                        const std::vector<Q::face>& made, int* worklist) {
  Q::triface t;
  Q::point target;
  if (!m.facetedge(Q::sorg(work), Q::sdest(work), &t, &target)) {
    m.faceterror("rearrangesubfaces", "An edge of a missing region is not in the mesh.");
  }
  Q::list ring((int)sizeof(Q::triface), nullptr);
  m.facetring(t, &ring);
  const Q::face& first = region.front();
  Q::face foreign{m.dummysh, 0};
  for (int i = 0; i < ring.len(); i++) {
    const Q::triface f = *static_cast<Q::triface*>(ring[i]);
    const Q::point a = Q::org(f), b = Q::dest(f), p = Q::apex(f);
    if (m.facetworkslot(worklist, p) == 1) {
      if (overlaps(m, region, a, b, p) && !overlaps(m, made, a, b, p)) return f;
      continue;
    }
    // A face in the region's plane over the region whose corner is no
    // region vertex: it can only belong to another facet lying there.
    if (foreign.sh != m.dummysh || orient3d(Q::sorg(first), Q::sdest(first), Q::sapex(first), p) != 0.0 ||
        !overlaps(m, region, a, b, p)) {
      continue;
    }
    Q::tspivot(f, foreign);
    if (foreign.sh == m.dummysh) foreign = subfaceat(m, first, p);
  }
  if (foreign.sh != m.dummysh) overlapping(m, foreign, work);
  m.faceterror("rearrangesubfaces", "No face covers a missing region at an edge.");
}

// A new subface on face f with the facet's fields, bonded to both sides.
Q::face makesubface(Q& m, Q::triface f, const facetfields& fields) {
  f.ver &= ~1;
  Q::face ns;
  m.makeshellface(m.subfacepool, &ns);
  ns.sh[3] = Q::org(f);
  ns.sh[4] = Q::dest(f);
  ns.sh[5] = Q::apex(f);
  m.setshellmark(ns.sh, fields.marker);
  m.setshelltype(ns.sh, fields.type);
  if (m.behavior->quality && m.hasconstraints) m.setareabound(ns.sh, fields.area);
  if (m.haspbc) m.setshellpbcgroup(ns.sh, fields.group);
  m.facetbond(f, ns);
  ns.shver = 0;
  return ns;
}

// The facet's fields from the first boundary edge, and its above point.
facetfields takefields(Q& m, const Q::face& e) {
  facetfields fields;
  fields.marker = m.shellmark(e.sh);
  fields.type = m.shelltype(e.sh);
  if (m.behavior->quality && m.hasconstraints) fields.area = m.areabound(e.sh);
  if (m.haspbc) fields.group = m.shellpbcgroup(e.sh);
  Q::point above = m.facetabovepts != nullptr ? m.facetabovepts[fields.marker] : nullptr;
  if (above != nullptr) {
    m.abovepoint = above;
  } else {
    Q::face s = e;
    m.getfacetabovepoint(&s);
  }
  return fields;
}

}  // namespace

void qembramesh::rearrangesubfaces(list* region, list* boundaryedges, list* equatorpoints,
                                   int* worklist) {
  std::vector<face> old;
  for (int i = 0; i < region->len(); i++) old.push_back(*static_cast<face*>((*region)[i]));
  for (const face& s : old) {
    if (shelltype(s.sh) != shelltype(old[0].sh)) {
      faceterror("rearrangesubfaces", "The subfaces of a missing region differ in type.");
    }
  }
  if (boundaryedges->len() == 0) faceterror("rearrangesubfaces", "A missing region has no boundary.");
  const facetfields fields = takefields(*this, *static_cast<face*>((*boundaryedges)[0]));

  std::deque<face> edges;
  for (int i = 0; i < boundaryedges->len(); i++) {
    face e = *static_cast<face*>((*boundaryedges)[i]);
    face seg, n;
    sspivot(e, seg);
    spivot(e, n);
    if (seg.sh == dummysh && n.sh != dummysh) {
      findedge(&n, sorg(e), sdest(e));
      edges.push_back(n);
    } else {
      edges.push_back(e);
    }
  }
  std::vector<face> made;
  // A triangulation of the region's vertices has fewer than twice as many
  // triangles as vertices.
  const size_t bound = 2 * (size_t)equatorpoints->len() + old.size();
  while (!edges.empty()) {
    const face work = edges.front();
    edges.pop_front();
    const triface f = coveringface(*this, work, old, made, worklist);
    face found;
    tspivot(f, found);
    if (found.sh != dummysh) overlapping(*this, found, work);
    if (made.size() >= bound) faceterror("rearrangesubfaces", "The new subfaces do not close.");
    face ns = makesubface(*this, f, fields);
    made.push_back(ns);
    join(*this, ns, work);
    for (int k = 0; k < 2; k++) {
      senext(ns);
      const point a = sorg(ns), b = sdest(ns);
      bool matched = false;
      for (auto it = edges.begin(); it != edges.end(); ++it) {
        if (!sameedge(*it, a, b)) continue;
        join(*this, ns, *it);
        edges.erase(it);
        matched = true;
        break;
      }
      if (!matched) edges.push_back(ns);
    }
    ns.shver = 0;
  }
  // The old subfaces are out of every ring now; points that named one
  // name a new subface at them instead.
  for (face s : old) {
    for (int k = 0; k < 3; k++, senext(s)) {
      const point p = sorg(s);
      if (decodeptr(point2sh(p)) != s.sh) continue;
      setpoint2sh(p, nullptr);
      for (const face& n : made) {
        if (sorg(n) == p || sdest(n) == p || sapex(n) == p) setpoint2sh(p, encode(n.sh, 0));
      }
    }
  }
  for (const face& s : old) shellfacedealloc(subfacepool, s.sh);
  for (int i = 0; i < equatorpoints->len(); i++) facetworkslot(worklist, *static_cast<point*>((*equatorpoints)[i])) = 0;
}

}  // namespace qembra_141
