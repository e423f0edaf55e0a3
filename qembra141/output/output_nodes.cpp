// Output of the points (.node) and of their per-point values (.mtr), the
// numbering every output shares.
#include <cstdio>

#include "qembra141/qembramesh.h"
#include "qembra/io/io_internal.h"
#include "qembra/output/output_file.h"

namespace qembra_141 {

// With zerobased set, the input's own first number is ignored and output counts from 0.
int qembramesh::outfirstindex() const { return behavior->zerobased ? 0 : input->firstnumber; }

// The amount to subtract from a point's mark to get its written number: with firstnumber 1 and
// zerobased set, mark 5 is written as 4. An input that already counts from 0 needs no shift.
int qembramesh::outindexshift() const {
  return (behavior->zerobased && input->firstnumber == 1) ? 1 : 0;
}

// Subfaces hold their facet's number from 1.
int qembramesh::outfacetmarker(shellface s) const {
  // The marker list must exist; callers test it for null before coming here.
  return input->facetmarkerlist[shellmark(s) - 1];
}

// Rebuilds the point-to-subface links that outnodemarker reads, replacing the links the points
// held. Where several subfaces meet at a point, the last one traversed supplies the link and so
// the marker.
void qembramesh::outlinkboundarypoints() {
  // The second-order slots on the edges of face 0 ... 3.
  static const int faceslots[4][3] = {{0, 1, 2}, {0, 4, 3}, {1, 5, 4}, {2, 3, 5}};
  // Clearing first makes a null link mean that no subface touches the point.
  pointpool->traversalinit();
  while (point p = pointtraverse()) setpoint2sh(p, nullptr);
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    for (int i = 0; i < 3; i++) setpoint2sh(rec[3 + i], encode(rec, 0));
    if (behavior->elementorder != 2) continue;
    face s{rec, 0};
    triface t;
    stpivot(s, t);
    // A subface on the hull has the outer space on one side, so the other side is tried. Two empty
    // sides leave no tetrahedron to take the nodes from, which is an internal error.
    if (t.tet == dummytet) {
      sesym(s);
      stpivot(s, t);
    }
    if (t.tet == dummytet) {
      internalerror("Internal error in outnodes():  adjtet.tet != dummytet.\n");
    }
    point* nodes = tetnodes(t.tet);
    // t.loc names the face of the tetrahedron that lies on this subface; face 1, for example, has
    // its edge nodes in slots 0, 4 and 3.
    for (int slotno : faceslots[t.loc]) setpoint2sh(nodes[slotno], encode(rec, s.shver));
  }
}

// k is the point's position in pool order, which lines up with the input's marker list for the
// first numberofpoints points. A nonzero input marker wins; a 0 falls through to the facet's
// marker. The input marker list must not be null, which outnodes ensures.
int qembramesh::outnodemarker(point p, int k) const {
  const qembraio* in = input;
  if (k < in->numberofpoints && in->pointmarkerlist[k] != 0) return in->pointmarkerlist[k];
  // In this case outnodes has not rebuilt the links, so they must not be read.
  if (!(behavior->plcinput || behavior->reconstruct)) return 0;
  double* link = point2sh(p);
  if (link == nullptr) return 0;
  if (in->facetmarkerlist == nullptr) return 1;
  return outfacetmarker(decodeptr(link));
}

void qembramesh::outnodes(qembraio* out) {
  const bool markers = !behavior->noboundaryinfo && input->pointmarkerlist != nullptr;
  const long count = pointpool->livecount;
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".node",
               "Writing nodes.");
  if (out != nullptr) {
    out->pointlist = ioutil::allocarray<double>((size_t)count * 3);
    if (markers) out->pointmarkerlist = ioutil::allocarray<int>((size_t)count);
    out->numberofpoints = (int)count;
    out->numberofpointattributes = 0;
  } else {
    // The header gives the point count, dimension, attribute count and marker flag, such as "8  3
    // 0  1".
    std::fprintf(o.file(), "%ld  %d  %d  %d\n", count, 3, 0, markers ? 1 : 0);
  }
  // Must come before the loop below, whose markers depend on these links.
  if (markers && (behavior->plcinput || behavior->reconstruct)) outlinkboundarypoints();

  const int first = outfirstindex();
  int k = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    const int marker = markers ? outnodemarker(p, k) : 0;
    if (out != nullptr) {
      for (int i = 0; i < 3; i++) out->pointlist[(size_t)k * 3 + i] = p[i];
      if (markers) out->pointmarkerlist[k] = marker;
    } else {
      // Seventeen significant digits let a double be read back unchanged.
      std::fprintf(o.file(), "%4d    %.17g  %.17g  %.17g", first + k, p[0], p[1], p[2]);
      if (markers) std::fprintf(o.file(), "    %d", marker);
      std::fprintf(o.file(), "\n");
    }
    k++;
  }
  o.finish();
}

// The values after a point's coordinates: its attributes, or its size.
void qembramesh::outmetrics(qembraio* out) {
  int m = behavior->quality ? 1 : 0;
  // A background mesh overrides the single size of quality, and without bgm there are no values.
  if (behavior->usebgmesh) m = bgm != nullptr ? bgm->input->numberofpointattributes : 0;
  const long count = pointpool->livecount;
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".mtr",
               "Writing metrics.");
  if (out != nullptr) {
    if (m > 0) out->pointattributelist = ioutil::allocarray<double>((size_t)count * m);
    // Replaces the 0 that outnodes stores here, so on a shared structure this has to run after
    // outnodes.
    out->numberofpointattributes = m;
  } else {
    std::fprintf(o.file(), "%ld  %d\n", count, m);
  }
  // Runs on across points, so value i of the k-th point lands at k * m + i.
  size_t at = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    for (int i = 0; i < m; i++) {
      if (out != nullptr) {
        out->pointattributelist[at++] = p[3 + i];
      } else {
        std::fprintf(o.file(), "%-22.17e ", p[3 + i]);
      }
    }
    if (out == nullptr) std::fprintf(o.file(), "\n");
  }
  o.finish();
}

}  // namespace qembra_141
