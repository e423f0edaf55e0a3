// Rebuilding a missing region of a facet on the faces that the
// tetrahedralization already has in the facet's plane: a front of edges
// advances from the region's boundary inwards, each step making a new
// subface on the matching face; the old subfaces go at the end.
#include <cstdio>
#include <deque>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::face face;
typedef qembramesh::point point;

bool sameedge(const face& f, point a, point b) {
  point o = qembramesh::sorg(f), d = qembramesh::sdest(f);
  return (o == a && d == b) || (o == b && d == a);
}

}  // namespace

// Whether the face (a, b, p) overlaps a subface of the region: an edge
// b-p or p-a crosses it, or p lies inside it.
bool qembramesh::overlapsregion(list* missingshlist, point a, point b, point p) {
  for (int i = 0; i < missingshlist->len(); i++) {
    face s = *static_cast<face*>((*missingshlist)[i]);
    point x = sorg(s), y = sdest(s), z = sapex(s);
    if (tri_edge_cop_inter(x, y, z, b, p, abovepoint) == INTER_CROSSING ||
        tri_edge_cop_inter(x, y, z, p, a, abovepoint) == INTER_CROSSING ||
        tri_vert_cop_inter(x, y, z, p, abovepoint) == INTER_CROSSING) {
      return true;
    }
  }
  return false;
}

// The face around edge ab (h's edge) that the region covers.
qembramesh::triface qembramesh::regionface(const face& h, list* missingshlist, int* worklist) {
  const point a = sorg(h), b = sdest(h);
  triface t;
  point e;
  walktoward(a, b, &t, &e);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", dest(t) == e);
  std::vector<triface> ring;
  bool closed;
  collectring(org(t), dest(t), t, true, ring, closed, nullptr);
  for (const triface& r : ring) {
    const triface faces[2] = {r, faceat(r.tet, org(r), dest(r), oppo(r))};
    for (const triface& f : faces) {
      point p = apex(f);
      if (worklist[pointposition(p)] != 1) continue;
      if (overlapsregion(missingshlist, org(f), dest(f), p)) return f;
    }
  }
  // No face of the tetrahedralization lies in the region at this edge: the
  // facet crosses another one along a segment that is not its own, or a
  // segment ends inside it. Bad input, so an input error rather than a
  // broken invariant.
  refuseunexplained("Use -d switch to find all overlapping facets.");
}

// The new subface ns takes h's place at their common edge: as h's
// neighbour, or in the ring of subfaces around the edge's subsegment.
void qembramesh::gluesubface(face ns, face h) {
  findedge(&ns, sorg(h), sdest(h));
  face g;
  ssubseg(h, g);
  if (g.sh == dummysh) {
    sbond(ns, h);
    return;
  }
  face next;
  sneighbor(h, next);
  if (next.sh == dummysh || next.sh == h.sh) {
    setsneighbor(ns, ns);
  } else {
    face pred = next;
    long steps = 0;
    for (;;) {
      face q;
      sneighbor(pred, q);
      if (q.sh == h.sh || q.sh == dummysh) break;
      pred = q;
      walkguard(steps, subfacepool->livecount + 1, "gluesubface");
    }
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", pred.sh != ns.sh && "casingin.sh != shloop.sh");
    setsneighbor(pred, ns);
    setsneighbor(ns, next);
  }
  ssegbond(ns, g);
}

[[noreturn]] void qembramesh::overlappingfacets(const face& found, const face& h) {
  // A subface of the region's own facet already there: the facet folds
  // onto itself where another facet crosses or touches it (a facet filling
  // a box's section, its edges on the box's sides), which the search of
  // the input names; "facet #3 and facet #3 overlap" would name neither.
  if (shellmark(found) == shellmark(h)) {
    refusecontactfound("Use -d switch to find all overlapping facets.");
  }
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  Facet #%d and facet #%d overlap each other.\n", shellmark(found), shellmark(h));
  std::printf("  It might be caused by a facet is defined more than once.\n");
  std::printf("  Hint:  Use -d switch to find all overlapping facets.\n");
  throw 1;
}

void qembramesh::rearrangesubfaces(list* missingshlist, list* boundedgelist, list* equatptlist,
                                   int* worklist) {
  const face first = *static_cast<face*>((*missingshlist)[0]);
  const shellkind shtype = shelltype(first);
  for (int i = 0; i < missingshlist->len(); i++) {
    const face worksh = *static_cast<face*>((*missingshlist)[i]);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", shelltype(worksh) == shtype);
  }
  std::deque<face> edges;
  face model = first;
  for (int i = 0; i < boundedgelist->len(); i++) {
    face e = *static_cast<face*>((*boundedgelist)[i]);
    if (i == 0) {
      model = e;
      useabovepoint(e);
    }
    face g;
    ssubseg(e, g);
    if (g.sh == dummysh) {
      face n;
      sneighbor(e, n);
      findedge(&n, sorg(e), sdest(e));
      edges.push_back(n);
    } else {
      edges.push_back(e);
    }
  }
  while (!edges.empty()) {
    face h = edges.front();
    edges.pop_front();
    triface f = regionface(h, missingshlist, worklist);
    face found;
    tetsubface(f, found);
    if (found.sh != dummysh) overlappingfacets(found, h);
    face ns;
    makeshellface(subfacepool, &ns);
    setsorg(ns, org(f));
    setsdest(ns, dest(f));
    setsapex(ns, apex(f));
    copyshellfields(model, ns, true, true);
    bindsubface(f, ns);
    ns.shver = 0;
    gluesubface(ns, h);
    ns.shver = 0;
    for (int k = 0; k < 2; k++) {
      snextedge(ns);
      const point a = sorg(ns), b = sdest(ns);
      bool matched = false;
      for (auto it = edges.begin(); it != edges.end(); ++it) {
        if (!sameedge(*it, a, b)) continue;
        QEMBRA_MESH_ASSERT_IN("qembra.cxx", it->sh != ns.sh && "casingin.sh != neighsh.sh");
        gluesubface(ns, *it);
        edges.erase(it);
        matched = true;
        break;
      }
      if (!matched) edges.push_back(ns);
    }
  }
  for (int i = 0; i < missingshlist->len(); i++) {
    face s = *static_cast<face*>((*missingshlist)[i]);
    shellfacedealloc(subfacepool, s.sh);
  }
  for (int i = 0; i < equatptlist->len(); i++) {
    worklist[pointposition(*static_cast<point*>((*equatptlist)[i]))] = 0;
  }
}

}  // namespace QEMBRA_NS
