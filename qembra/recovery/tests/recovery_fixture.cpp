// Test support for the facet recovery: the kite fixture, free subfaces and
// the volume-insertion driver that fills a cavity inside the mesh.
#include "qembra/recovery/tests/recovery_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {

typedef qembramesh::tetrahedron tetrahedron;

// Four tetrahedra share the edge 4-5, which pierces the plane z = 0 at (0, -0.25), inside triangle
// 0, 1, 2 and clear of the diagonal 0-2. Neither half of the kite is therefore a face of the mesh,
// and both are made as free subfaces.
kitemesh::kitemesh(const std::vector<std::array<int, 3>>& extra, const std::string& switches) {
  meshinput d;
  d.points = {{-2, 0, 0}, {0, -1, 0}, {2, 0, 0}, {0, 1, 0}, {0, -0.25, 1}, {0, -0.25, -1}};
  d.tets = {{4, 5, 0, 1}, {4, 5, 1, 2}, {4, 5, 2, 3}, {4, 5, 3, 0}};
  d.triangles = hulltriangles(d);
  d.triangles.insert(d.triangles.end(), extra.begin(), extra.end());
  d.switches = switches;
  bm.reset(new builtmesh(d));
  face abc = freesubface(*bm, 0, 1, 2);
  face acd = freesubface(*bm, 0, 2, 3);
  // The two meet at ac, which is no segment.
  bm->m.findedge(&abc, bm->pts[2], bm->pts[0]);
  bm->m.findedge(&acd, bm->pts[0], bm->pts[2]);
  // The bond joins the edges the two handles stand at, so both are first turned to the diagonal,
  // in opposite directions. This link is how formmissingregion gets from one half to the other.
  qembramesh::sbond(abc, acd);
  abc.shver = 0;
  acd.shver = 0;
  missing = {abc, acd};
}

// Both subfaces are marked first because formmissingregion takes in only marked neighbours. From
// the first it reaches the second and lists points 0, 1, 2 and then 3. The edge 4-5 then seeds
// formcavity as the one known crossing.
void formkitecavity(kitemesh& k, cavitylists& c) {
  builtmesh& bm = *k.bm;
  for (face& s : k.missing) qembramesh::infect(s);
  bm.m.formmissingregion(&k.missing[0], &c.missing, &c.equat, c.work.data());
  triface pq = facehandle(bm, 4, 5, 0, 1);
  c.crossedges.append(&pq);
  bm.m.formcavity(&c.missing, &c.crossedges, &c.equat, &c.crosssh, &c.crosstets, &c.posfaces,
                  &c.negfaces, &c.horiz, &c.pospts, &c.negpts, &c.missingq, c.work.data());
}

face freesubface(builtmesh& bm, int i, int j, int k) {
  face s;
  bm.m.makeshellface(bm.m.subfacepool, &s);
  s.sh[3] = bm.pts[i];
  s.sh[4] = bm.pts[j];
  s.sh[5] = bm.pts[k];
  return s;
}

// A hull face belongs to one tetrahedron and is counted once. The kite's four tetrahedra have 16
// faces, of which 8 are the two sides of 4 inner faces, leaving 8.
long counthull(qembramesh& m) {
  long hull = 0;
  for (tetrahedron t : livetets(m)) {
    for (int loc = 0; loc < 4; loc++) {
      triface f = {t, loc, 0}, n;
      qembramesh::tetneighbor(f, n);
      if (n.tet == m.dummytet) hull++;
    }
  }
  return hull;
}

// Corners are compared sorted, so the face matches in whatever order it is asked for, and the
// returned handle has version 0 rather than starting at i. Leaving out not_in keeps a search for a
// front from finding the front's own tetrahedron; a miss gives a null tet.
triface findface(qembramesh& m, point i, point j, point k, tetrahedron not_in) {
  std::array<point, 3> want = {i, j, k};
  std::sort(want.begin(), want.end());
  for (tetrahedron t : livetets(m)) {
    triface f = {t, 0, 0};
    if (t == not_in || qembramesh::infected(f)) continue;
    for (f.loc = 0; f.loc < 4; f.loc++) {
      std::array<point, 3> c = {qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f)};
      std::sort(c.begin(), c.end());
      if (c == want) return f;
    }
  }
  return triface();
}

namespace {

// The most recent live tetrahedron of the filling.
triface anystart(list* made) {
  // Flips may have killed entries since the list was built, so dead ones are skipped.
  for (int i = made->len() - 1; i >= 0; i--) {
    triface t = *static_cast<triface*>((*made)[i]);
    if (!qembramesh::isdead(t.tet)) return t;
  }
  throw std::runtime_error("the filling has no live tetrahedron");
}

}  // namespace

// Builds a Delaunay mesh of the points apart from the existing one: they are inserted one by one
// into a huge enclosing tetrahedron, and whatever touches its corners is then removed. The result
// is appended to newtets with no links to the old mesh.
void fillcavity(builtmesh& bm, const std::vector<point>& points, list* newtets) {
  qembramesh& m = bm.m;
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (point p : points) {
    for (int k = 0; k < 3; k++) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  // A half of the kite's cavity spans 4 by 2 by 1, so size is 4 and far is 4000.
  double size = std::max(hi[0] - lo[0], std::max(hi[1] - lo[1], hi[2] - lo[2]));
  // Far enough that no sphere of the filling's tetrahedra reaches them.
  const double far = 1000.0 * size;
  point box[4];
  const double off[4][3] = {{-far, -far, -far}, {far, -far, -far}, {0, far, -far}, {0, 0, far}};
  for (int i = 0; i < 4; i++) {
    m.makepoint(&box[i]);
    for (int k = 0; k < 3; k++) box[i][k] = 0.5 * (lo[k] + hi[k]) + off[i][k];
  }
  triface first;
  m.maketetrahedron(&first);
  point c[4] = {box[0], box[1], box[2], box[3]};
  if (orient3d(c[0], c[1], c[2], c[3]) > 0.0) std::swap(c[0], c[1]);
  for (int i = 0; i < 4; i++) qembramesh::settetcorner(first.tet, i, c[i]);

  const int saved = m.checksubfaces;
  m.checksubfaces = 0;
  flipqueue q;
  trifacelist made;
  made.append(&first);
  for (point p : points) {
    // The search must start inside the filling, since the old mesh occupies the same space but is
    // not linked to it.
    triface start = anystart(&made);
    m.insertsite(p, &start, false, &q);
    flippass(m, q);
    // Insertion and flips leave the old list stale, so it is regrown from the latest tetrahedron,
    // plus start if that is a different one, to avoid listing it twice.
    made.clear();
    made.append(&m.recenttet);
    if (start.tet != m.recenttet.tet) made.append(&start);
    m.retrievenewtets(&made);
  }
  m.checksubfaces = saved;
  // The flip passes may stall on degenerate input; a filling that is not
  // Delaunay would make every later expectation meaningless.
  for (int i = 0; i < made.len(); i++) {
    triface t = *static_cast<triface*>(made[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      qembramesh::tetneighbor(t, n);
      if (n.tet == m.dummytet) continue;
      // Corners 0 and 1 are swapped to give the positive orientation for which a positive insphere
      // means inside. Cospherical points give zero and pass.
      if (insphere(t.tet[5], t.tet[4], t.tet[6], t.tet[7], qembramesh::oppo(n)) > 0.0) {
        throw std::runtime_error("the cavity's filling is not Delaunay");
      }
    }
  }

  // Everything at an enclosing corner goes, with its links from the rest.
  std::vector<tetrahedron> gone;
  for (int i = 0; i < made.len(); i++) {
    triface t = *static_cast<triface*>(made[i]);
    bool outer = false;
    for (int k = 0; k < 4; k++) outer = outer || std::count(box, box + 4, t.tet[4 + k]) > 0;
    if (outer) {
      gone.push_back(t.tet);
    } else {
      t.ver = 0;
      newtets->append(&t);
    }
  }
  for (tetrahedron r : gone) {
    for (int loc = 0; loc < 4; loc++) {
      triface f = {r, loc, 0}, n;
      qembramesh::tetneighbor(f, n);
      if (n.tet != m.dummytet && std::find(gone.begin(), gone.end(), n.tet) == gone.end()) {
        // The surviving neighbour's face becomes a hull face, and dummytet's entry is moved to it
        // so that it does not refer to a record about to be freed.
        m.tetdissolve(n);
        m.dummytet[0] = qembramesh::encode(n.tet, n.loc);
      }
    }
  }
  // Freed only after all links are cut, because the loop above still reads neighbours through
  // these records.
  for (tetrahedron r : gone) m.tetrahedrondealloc(r);
  for (point p : box) m.pointdealloc(p);
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
