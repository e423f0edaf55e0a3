// The background mesh of -m made as a copy of this mesh: its points with
// their sizes, its tetrahedra bonded alike, and subfaces on its hull faces
// linked at their edges, so that walks over the copy's hull work.
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::duplicatebgmesh() {
  if (!behavior->quiet) std::printf("Duplicating background mesh.\n");
  const std::vector<point> copies = copypointstobgm();
  copytetstobgm(copies);
  if (bgm->subfacepool != nullptr) bgm->linkhullsubfaces();
  // The copy spans the same points and has the same hull.
  bgm->hullfacecount = hullfacecount;
  bgm->xmin = xmin;
  bgm->xmax = xmax;
  bgm->ymin = ymin;
  bgm->ymax = ymax;
  bgm->zmin = zmin;
  bgm->zmax = zmax;
  bgm->diagonal = diagonal;
}

// Every live point copied into the background mesh in pool order, with its
// attributes and sizes; a size that is not positive ends the run, since a
// copied mesh has nothing else to take its sizes from. The copies are
// returned by point position.
std::vector<qembramesh::point> qembramesh::copypointstobgm() {
  const int attribs = input->numberofpointattributes;
  std::vector<point> copies;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    point c;
    bgm->makepoint(&c);
    for (int j = 0; j < 3 + attribs; j++) c[j] = p[j];
    const int sizes = bgm->metriccount < metriccount ? bgm->metriccount : metriccount;
    for (int j = 0; j < sizes; j++) {
      const double v = p[pointmtrindex + j];
      if (!(v > 0.0)) {
        std::printf("Error:  Point %d has non-positive size %g (-m option).\n",
                    bgm->pointmark(c), v);
        throw 1;
      }
      c[bgm->pointmtrindex + j] = v;
    }
    const int at = pointposition(p);
    QEMBRA_MESH_ASSERT_IN("qembra142/refine/refine_bgmesh", at >= 0);
    if ((size_t)at >= copies.size()) copies.resize((size_t)at + 1, nullptr);
    copies[(size_t)at] = c;
  }
  return copies;
}

// Every live tetrahedron copied with the copies of its corners, then bonded
// to the copies of its neighbours (each pair once, from the record at the
// lower address); a hull face gets a subface in the copy.
void qembramesh::copytetstobgm(const std::vector<point>& copies) {
  std::vector<std::pair<tetrahedron, tetrahedron>> order;
  std::unordered_map<tetrahedron, tetrahedron> copyof;
  copyof.reserve((size_t)tetpool->livecount);
  order.reserve((size_t)tetpool->livecount);
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    triface c;
    bgm->maketetrahedron(&c);
    for (int i = 0; i < 4; i++) {
      settetcorner(c.tet, i, copies[(size_t)pointposition(tetcorner(t, i))]);
    }
    copyof.emplace(t, c.tet);
    order.emplace_back(t, c.tet);
  }
  const bool links = hasbgmlink();
  for (const auto& pair : order) {
    for (int f = 0; f < 4; f++) {
      triface h, n, copy;
      h.tet = pair.first;
      h.loc = f;
      copy.tet = pair.second;
      copy.loc = f;
      tetneighbor(h, n);
      if (n.tet == dummytet) {
        bgm->dummytet[0] = encode(copy.tet, f);
        if (bgm->subfacepool != nullptr) makebgmhullsubface(h, copy, copies);
      } else if (h.tet < n.tet) {
        triface other;
        other.tet = copyof.at(n.tet);
        other.loc = n.loc;
        tetbond(copy, other);
      }
    }
    if (links) {
      for (int i = 0; i < 4; i++) {
        setpoint2bgmtet(tetcorner(pair.first, i), encode(pair.second, 0));
      }
    }
  }
}

// A subface of the background mesh on the copy of hull face `hull`, bonded
// to the copy's face on its first side.
void qembramesh::makebgmhullsubface(const triface& hull, const triface& copy,
                                    const std::vector<point>& copies) {
  face s;
  bgm->makeshellface(bgm->subfacepool, &s);
  setsorg(s, copies[(size_t)pointposition(org(hull))]);
  setsdest(s, copies[(size_t)pointposition(dest(hull))]);
  setsapex(s, copies[(size_t)pointposition(apex(hull))]);
  tetsubbond(copy, s);
}

// Bonds every hull subface to the hull subface at each of its edges, found
// by turning around the edge through the mesh.
void qembramesh::linkhullsubfaces() {
  subfacepool->traversalinit();
  while (shellface sh = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = sh;
    triface t;
    subfacetet(s, t);
    QEMBRA_MESH_ASSERT_IN("qembra142/refine/refine_bgmesh", t.tet != dummytet);
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      face n;
      sneighbor(s, n);
      if (n.sh != dummysh) continue;
      const point a = sorg(s), b = sdest(s);
      face other;
      tetsubface(hullfaceatedge(t, a, b), other);
      QEMBRA_MESH_ASSERT_IN("qembra142/refine/refine_bgmesh", other.sh != dummysh);
      findedge(&other, a, b);
      sbond(s, other);
    }
  }
}

// From hull face `hull` (a face of the edge a-b) around that edge through
// the tetrahedra to the other hull face at it.
qembramesh::triface qembramesh::hullfaceatedge(triface hull, point a, point b) {
  long steps = 0;
  triface cur = hull;
  for (;;) {
    // The face of the same tetrahedron on the other side of the edge.
    const triface other = faceat(cur.tet, a, b, oppo(cur));
    triface n;
    tetneighbor(other, n);
    if (n.tet == dummytet) return other;
    cur = n;
    walkguard(steps, tetpool->livecount + 1, "hullfaceatedge");
  }
}

}  // namespace QEMBRA_NS
