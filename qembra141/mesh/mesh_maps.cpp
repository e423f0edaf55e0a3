// Maps from point numbers to the records at each point, from indices to
// points, and the point-to-tetrahedron links.
#include "qembra141/qembramesh.h"

#include "qembra/mesh/mesh_assert.h"

#include <cstdio>

namespace qembra_141 {

// Rows of a compressed array: start[i] .. start[i + 1] - 1 index the records
// at the point numbered firstnumber + i, in pool order.
void qembramesh::makeincidencemap(memorypool* pool, int corners, int*& start, double***& items) {
  const int base = input->firstnumber;
  const long n = pointpool->livecount;
  // Shell records keep their vertices from slot 3, tetrahedra from slot 4.
  const int first = corners == 4 ? 4 : 3;
  start = new int[n + 1]();
  pool->traversalinit();
  while (double** r = static_cast<double**>(pool->traverse())) {
    if (corners == 4 ? r[7] == nullptr : r[3] == nullptr) continue;
    for (int i = 0; i < corners; i++) {
      const long row = (long)pointmark(r[first + i]) - base;
      // The numbers must run over the live points; anything else would
      // write outside the rows.
      QEMBRA_MESH_ASSERT("qembra", row >= 0 && row < n);
      start[row]++;
    }
  }
  int total = 0;
  for (long i = 0; i <= n; i++) {
    const int c = i < n ? start[i] : 0;
    start[i] = total;
    total += c;
  }
  items = new double**[total > 0 ? total : 1];
  pool->traversalinit();
  while (double** r = static_cast<double**>(pool->traverse())) {
    if (corners == 4 ? r[7] == nullptr : r[3] == nullptr) continue;
    for (int i = 0; i < corners; i++) items[start[pointmark(r[first + i]) - base]++] = r;
  }
  // Each entry now holds the start of the next row: shift them back.
  for (long i = n; i > 0; i--) start[i] = start[i - 1];
  start[0] = 0;
}

void qembramesh::makesegmentmap(int*& idx2seglist, shellface*& segsperverlist) {
  if (behavior->verbose > 0) std::printf("  Constructing mapping from points to segments.\n");
  makeincidencemap(subsegpool, 2, idx2seglist, segsperverlist);
}

void qembramesh::makesubfacemap(int*& idx2facelist, shellface*& facesperverlist) {
  if (behavior->verbose > 0) std::printf("  Constructing mapping from points to subfaces.\n");
  makeincidencemap(subfacepool, 3, idx2facelist, facesperverlist);
}

void qembramesh::maketetrahedronmap(int*& idx2tetlist, tetrahedron*& tetsperverlist) {
  if (behavior->verbose > 0) std::printf("  Constructing mapping from points to tetrahedra.\n");
  makeincidencemap(tetpool, 4, idx2tetlist, tetsperverlist);
}

void qembramesh::makeindex2pointmap(point*& idx2verlist) {
  if (behavior->verbose > 0) std::printf("  Constructing mapping from indices to points.\n");
  idx2verlist = new point[pointpool->livecount > 0 ? pointpool->livecount : 1];
  pointpool->traversalinit();
  long i = 0;
  while (point p = pointtraverse()) idx2verlist[i++] = p;
}

void qembramesh::makepoint2tetmap() {
  // Without -p and -r a point has no link slots.
  QEMBRA_MESH_ASSERT("qembra", behavior->plcinput || behavior->reconstruct);
  if (behavior->verbose > 0) std::printf("  Constructing mapping from points to tetrahedra.\n");
  pointpool->traversalinit();
  while (point p = pointtraverse()) setpoint2tet(p, nullptr);
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) setpoint2tet(t[4 + i], encode(t, 0));
  }
}

}  // namespace qembra_141
