// Input points into the mesh, and maps from indices and points to records.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/mesh/mesh_inputrange.h"
#include "qembra/qembramesh.h"

#include <cmath>
#include <cstdio>

namespace QEMBRA_NS {

void qembramesh::transfernodes() {
  const qembraio* in = input;
  const int attribs = in->numberofpointattributes;
  // Metric values beyond the record's metric slots have nowhere to go.
  const int mtrs = in->numberofpointmtrs < metriccount ? in->numberofpointmtrs : metriccount;
  for (int i = 0; i < in->numberofpoints; i++) {
    point p;
    makepoint(&p);
    copyinputpoint(p, in->pointlist, in->pointattributelist, attribs, i, in->firstnumber);
    for (int j = 0; j < mtrs; j++) {
      p[pointmtrindex + j] = in->pointmtrlist[in->numberofpointmtrs * i + j];
    }
    widenbox(p, i == 0, xmin, xmax, ymin, ymax, zmin, zmax);
  }
  diagonal = boxdiagonal(xmax - xmin, ymax - ymin, zmax - zmin);
  if (diagonal == 0.0) {
    std::printf("Error:  The point set is trivial.\n");
    throw 1;
  }
}

void qembramesh::makeindex2pointmap(point*& idx2point) {
  if (behavior->verbose) std::printf("  Constructing mapping from indices to points.\n");
  idx2point = new point[pointpool->livecount];
  pointpool->traversalinit();
  long i = 0;
  while (point p = pointtraverse()) idx2point[i++] = p;
}

void qembramesh::makepoint2tetmap() {
  // Without -p and -r a point has no link words: the index would be hit.
  QEMBRA_MESH_ASSERT("qembra142/qembramesh_maps", pointlinkfirst < pointmarkerslot);
  if (behavior->verbose) std::printf("  Constructing mapping from points to tetrahedra.\n");
  pointpool->traversalinit();
  while (point p = pointtraverse()) setpoint2tet(p, nullptr);
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) setpoint2tet(tetcorner(t, i), encode(t, 0));
  }
}

// Compressed rows: pointstart[i] .. pointstart[i + 1] - 1 index the records
// at the point numbered firstnumber + i, in pool order.
void qembramesh::makeincidencemap(memorypool* pool, int corners, int*& pointstart,
                                  double***& elementlist) {
  const int base = input->firstnumber;
  const long npoints = pointpool->livecount;
  // Subfaces and subsegments keep their corners from slot 3, tetrahedra
  // from slot 4.
  const int first = corners == 4 ? 4 : 3;
  pointstart = new int[npoints + 1]();

  pool->traversalinit();
  while (void* rec = pool->traverse()) {
    double** r = static_cast<double**>(rec);
    if (corners == 4 ? r[7] == nullptr : r[3] == nullptr) continue;
    for (int i = 0; i < corners; i++) {
      long row = (long)pointmark(r[first + i]) - base;
      // Indices must run consecutively over the live points; anything else
      // would write outside the rows.
      QEMBRA_MESH_ASSERT("qembra142/qembramesh_maps", row >= 0 && row < npoints);
      pointstart[row]++;
    }
  }
  int total = 0;
  for (long i = 0; i <= npoints; i++) {
    int c = i < npoints ? pointstart[i] : 0;
    pointstart[i] = total;
    total += c;
  }
  elementlist = new double**[total];
  pool->traversalinit();
  while (void* rec = pool->traverse()) {
    double** r = static_cast<double**>(rec);
    if (corners == 4 ? r[7] == nullptr : r[3] == nullptr) continue;
    for (int i = 0; i < corners; i++) elementlist[pointstart[pointmark(r[first + i]) - base]++] = r;
  }
  // Each entry now holds the start of the next row: shift them back.
  for (long i = npoints; i > 0; i--) pointstart[i] = pointstart[i - 1];
  pointstart[0] = 0;
}

void qembramesh::makesubfacemap(int*& pointstart, shellface*& elementlist) {
  if (behavior->verbose) std::printf("  Constructing mapping from points to subfaces.\n");
  makeincidencemap(subfacepool, 3, pointstart, elementlist);
}

void qembramesh::makesegmentmap(int*& pointstart, shellface*& elementlist) {
  if (behavior->verbose) std::printf("  Constructing mapping from points to segments.\n");
  makeincidencemap(subsegpool, 2, pointstart, elementlist);
}

void qembramesh::maketetrahedronmap(int*& pointstart, tetrahedron*& elementlist) {
  if (behavior->verbose) std::printf("  Constructing mapping from points to tetrahedra.\n");
  makeincidencemap(tetpool, 4, pointstart, elementlist);
}

}  // namespace QEMBRA_NS
