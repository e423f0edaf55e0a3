// Output of the points (.node) with their boundary markers, and of one size
// value per point (.mtr).
#include <cmath>
#include <cstdio>
#include <map>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/io/io_internal.h"
#include "qembra/output/output_file.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

int qembramesh::pointshift() const {
  return (behavior->zerobased && input->firstnumber == 1) ? 1 : 0;
}

int qembramesh::firstoutnumber() const { return behavior->zerobased ? 0 : input->firstnumber; }

// Stores a reference to a subface in the first link word of every point on
// the boundary (corners and, with second order, the nodes on its edges).
void qembramesh::markboundarypoints() {
  static const int faceedges[4][3] = {{0, 1, 2}, {0, 4, 3}, {1, 5, 4}, {2, 3, 5}};
  pointpool->traversalinit();
  while (point p = pointtraverse()) setpoint2tet(p, nullptr);
  if (subfacepool == nullptr) return;
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    double* ref = encode(rec, 0);
    for (int i = 0; i < 3; i++) setpoint2tet(rec[3 + i], ref);
    if (behavior->elementorder != 2) continue;
    face s;
    s.sh = rec;
    triface t;
    subfacetet(s, t);
    if (t.tet == dummytet) {
      sreverse(s);
      subfacetet(s, t);
    }
    if (t.tet == dummytet) {
      internalerror("Internal error in outnodes():  A subface without tetrahedra.\n");
    }
    point* nodes = highorder(t.tet);
    for (int e : faceedges[t.loc]) setpoint2tet(nodes[e], ref);
  }
}

int qembramesh::outnodemarker(point p, int k) const {
  const qembraio* in = input;
  int marker = k < in->numberofpoints ? in->pointmarkerlist[k] : 0;
  if (marker != 0 || !(behavior->plc || behavior->reconstruct)) return marker;
  double* ref = point2tet(p);
  if (ref == nullptr) return 0;
  if (in->facetmarkerlist == nullptr) return 1;
  face s;
  s.sh = decodeptr(ref);
  return in->facetmarkerlist[shellmark(s) - 1];
}

void qembramesh::outnodes(qembraio* out) {
  const int nattr = input->numberofpointattributes;
  const bool m = !behavior->noboundaryinfo && input->pointmarkerlist != nullptr;
  const long count = pointpool->livecount;
  meshoutput o(behavior, out, ".node", "Writing nodes.");
  if (out != nullptr) {
    out->pointlist = ioutil::allocarray<double>((size_t)count * 3);
    if (nattr > 0) out->pointattributelist = ioutil::allocarray<double>((size_t)count * nattr);
    if (m) out->pointmarkerlist = ioutil::allocarray<int>((size_t)count);
    out->numberofpoints = (int)count;
    out->numberofpointattributes = nattr;
  } else {
    std::fprintf(o.file(), "%ld  %d  %d  %d\n", count, 3, nattr, m ? 1 : 0);
  }
  if (m && (behavior->plc || behavior->reconstruct)) markboundarypoints();

  const int first = firstoutnumber();
  int k = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    int marker = m ? outnodemarker(p, k) : 0;
    if (out != nullptr) {
      for (int i = 0; i < 3; i++) out->pointlist[(size_t)k * 3 + i] = p[i];
      for (int i = 0; i < nattr; i++) out->pointattributelist[(size_t)k * nattr + i] = p[3 + i];
      if (m) out->pointmarkerlist[k] = marker;
    } else {
      std::fprintf(o.file(), "%4d    %.17g  %.17g  %.17g", first + k, p[0], p[1], p[2]);
      for (int i = 0; i < nattr; i++) std::fprintf(o.file(), "  %.17g", p[3 + i]);
      if (m) std::fprintf(o.file(), "    %d", marker);
      std::fprintf(o.file(), "\n");
    }
    k++;
  }
  o.finish();
}

// The mean distance from a point to the other vertices of its star; the
// tetrahedron at each point is kept in a map of its own, since the points
// of a mesh built without -p or -r have no link words to hold it.
void qembramesh::outmetrics(qembraio* out) {
  const long count = pointpool->livecount;
  meshoutput o(behavior, out, ".mtr", "Writing metrics.");
  if (out != nullptr) {
    out->pointmtrlist = ioutil::allocarray<double>((size_t)count);
    out->numberofpointmtrs = 1;
  } else {
    std::fprintf(o.file(), "%ld  %d\n", count, 1);
  }
  std::map<point, tetrahedron> pointtet;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) pointtet[tetcorner(rec, i)] = rec;
  }
  list tetlist(sizeof(triface), nullptr, 256, 128);
  list ptlist(sizeof(point), nullptr, 256, 128);
  int k = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    double size = 0.0;
    auto it = pointtet.find(p);
    if (it != pointtet.end()) {
      triface t;
      t.tet = it->second;
      tetlist.clear();
      ptlist.clear();
      tetlist.append(&t);
      formstarpolyhedron(p, &tetlist, &ptlist, true);
      for (int i = 0; i < ptlist.len(); i++) {
        size += vec::dist(p, *static_cast<point*>(ptlist[i]));
      }
      if (ptlist.len() > 0) size /= ptlist.len();
    }
    if (out != nullptr) {
      out->pointmtrlist[k] = size;
    } else if (size > 0.0) {
      std::fprintf(o.file(), "%-16.8e \n", size);
    } else {
      std::fprintf(o.file(), "0.0 \n");
    }
    k++;
  }
  o.finish();
}

}  // namespace QEMBRA_NS
