// Point sizes for refinement: the size a point carries, the local feature
// size of every vertex (without a background mesh), and the size of a new
// point from its neighbours or from the background mesh.
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

double qembramesh::refinesize(point p) const {
  if (behavior->usebgmesh && bgm != nullptr) {
    return bgm->input->numberofpointattributes > 0 ? p[3] : 0.0;
  }
  return behavior->quality ? p[pointmtrindex] : 0.0;
}

namespace {
double distance(const double* a, const double* b) {
  const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

// Makes the above point of the facet of `sub` the current one, finding it
// first when the facet has none yet.
void loadabovepoint(qembramesh& m, qembramesh::face sub) {
  const qembramesh::point above =
      m.facetabovepts != nullptr ? m.facetabovepts[m.shellmark(sub.sh)] : nullptr;
  if (above != nullptr) {
    m.abovepoint = above;
  } else {
    m.getfacetabovepoint(&sub);
  }
}
}  // namespace

void qembramesh::calclocalfeaturesizes() {
  if (behavior->verbose > 0) std::printf("  Calculating local feature sizes.\n");
  // One tetrahedron at every point: in the point's link where the layout
  // has one, else in a table of this pass.
  const bool links = behavior->plcinput || behavior->reconstruct;
  std::unordered_map<point, tetrahedron> attet;
  if (links) {
    makepoint2tetmap();
  } else {
    tetpool->traversalinit();
    while (tetrahedron t = tetrahedrontraverse()) {
      for (int i = 0; i < 4; i++) attet[tetcorner(t, i)] = t;
    }
  }

  list tetlist(sizeof(triface), nullptr, 256, 128);
  list verlist(sizeof(point), nullptr, 256, 128);
  double smallest = 0.0, largest = 0.0;
  point smallestpt = nullptr, largestpt = nullptr;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    tetrahedron start = nullptr;
    if (links) {
      start = decodeptr(point2tet(p));
    } else {
      auto it = attet.find(p);
      if (it != attet.end()) start = it->second;
    }
    if (start == nullptr || start == dummytet || start[4] == nullptr) continue;
    tetlist.clear();
    verlist.clear();
    const triface first{start, 0, 0};
    tetlist.append(&first);
    formstarpolyhedron(p, &tetlist, &verlist, true);

    // No term is larger than the diagonal of the input's box.
    double vertexterm = bboxdiagonal, segmentterm = bboxdiagonal, facetterm = bboxdiagonal;
    for (int i = 0; i < verlist.len(); i++) {
      const double d = distance(p, *static_cast<point*>(verlist[i]));
      if (d < vertexterm) vertexterm = d;
    }
    for (int i = 0; i < tetlist.len(); i++) {
      triface t = *static_cast<triface*>(tetlist[i]);
      for (t.ver = 0; t.ver < 6; t.ver += 2) {
        face seg;
        tsspivot(&t, &seg);
        if (seg.sh == dummysh || seg.sh == nullptr) continue;
        double proj[3];
        projpt2edge(p, sorg(seg), sdest(seg), proj);
        // Only a foot inside the segment measures a distance to it.
        if (locateseg(proj, &seg) == OUTSIDE) continue;
        const double d = distance(p, proj);
        if (d < segmentterm) segmentterm = d;
      }
      t.ver = 0;
      face sub;
      tspivot(t, sub);
      if (sub.sh == dummysh || sub.sh == nullptr) continue;
      double proj[3];
      projpt2face(p, sorg(sub), sdest(sub), sapex(sub), proj);
      loadabovepoint(*this, sub);
      if (locatesub(proj, &sub, 1, behavior->coplanartol) == OUTSIDE) {
        // A walk that went round shows the facet's subfaces are no planar
        // triangulation, which the refinement after this relies on: the
        // run stops here rather than refine on them.
        if (walkwentround) {
          internalerror("Internal error in locatesub():  The subfaces of a facet form a loop.\n");
        }
        continue;
      }
      const double d = distance(p, proj);
      if (d < facetterm) facetterm = d;
    }
    double size = vertexterm < segmentterm ? vertexterm : segmentterm;
    if (facetterm < size) size = facetterm;
    p[pointmtrindex] = size;
    if (smallestpt == nullptr || size < smallest) {
      smallest = size;
      smallestpt = p;
    }
    if (largestpt == nullptr || size > largest) {
      largest = size;
      largestpt = p;
    }
  }
  if (behavior->verbose > 1 && smallestpt != nullptr) {
    std::printf("  smallest lfs = %g (%d).\n", smallest, pointmark(smallestpt));
    std::printf("  largest  lfs = %g (%d).\n", largest, pointmark(largestpt));
  }
}

void qembramesh::setnewpointsize(point newpt, list* verlist) {
  if (!(behavior->usebgmesh && bgm != nullptr)) {
    shepardinterpolate(newpt, verlist);
    if (!hullgaps.empty()) caphullgapsize(newpt);
    return;
  }
  // The search starts where the first neighbour was found.
  triface start = bgm->recenttet;
  if ((behavior->plcinput || behavior->reconstruct) && verlist->len() > 0) {
    const double* link = point2bgmtet(*static_cast<point*>((*verlist)[0]));
    if (link != nullptr) start = triface{decodeptr(link), lowbits(link, 3), 0};
  }
  interpolatepointsize(newpt, &start, nullptr);
}

}  // namespace qembra_141
