// What every loader shares: copying the points, the sorted value tables,
// the processor clock and handing a read object over to the model.
#include <algorithm>
#include <ctime>
#include <string>

#include "qembra/predicates/predicates.h"
#include "qembra142/qembramesh.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2lookupindex.h"
#include "vx2model/vx2model.h"

// Box entries run min, max per axis (y uses box[2] and box[3]), the order take() reads. The first
// point seeds all six; with no points this function leaves the box alone.
void vx2_load_points(const qembra_142::qembraio& io, vx2Loaded& l) {
  l.firstnumber = io.firstnumber;
  l.npoints = io.numberofpoints > 0 ? io.numberofpoints : 0;
  // At least one record is allocated, so the pointer is non-null even for an empty input.
  l.points.reset(new vx2Point[l.npoints > 0 ? l.npoints : 1]);
  l.marks.reset(new int[l.npoints + 1]());
  for (int i = 0; i < l.npoints; i++) {
    vx2Point& p = l.points[i];
    p.x = io.pointlist[3 * i];
    p.y = io.pointlist[3 * i + 1];
    p.z = io.pointlist[3 * i + 2];
    p.marker = io.firstnumber + i;
    double c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; k++) {
      if (i == 0 || c[k] < l.box[2 * k]) l.box[2 * k] = c[k];
      if (i == 0 || c[k] > l.box[2 * k + 1]) l.box[2 * k + 1] = c[k];
    }
  }
}

// The cross product of p0-p1 and p0-p2, left unnormalised: its length is twice the area, and zero
// for a degenerate triangle. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
void vx2_triangle_normal(vx2Triangle& t) {
  double u[3] = {t.p[0]->x - t.p[1]->x, t.p[0]->y - t.p[1]->y, t.p[0]->z - t.p[1]->z};
  double v[3] = {t.p[0]->x - t.p[2]->x, t.p[0]->y - t.p[2]->y, t.p[0]->z - t.p[2]->z};
  t.norm[0] = u[1] * v[2] - u[2] * v[1];
  t.norm[1] = u[2] * v[0] - u[0] * v[2];
  t.norm[2] = u[0] * v[1] - u[1] * v[0];
}

// The table must already be sorted and hold v: in {2, 5, 9} the value 5 gives 1. An absent value
// would give its insertion position instead.
int vx2_table_index(const std::vector<int>& table, int v) {
  return (int)(std::lower_bound(table.begin(), table.end(), v) - table.begin());
}

// A linear search, because the table is still unsorted while the loaders fill it.
void vx2_table_add(std::vector<int>& table, int v) {
  if (std::find(table.begin(), table.end(), v) == table.end()) table.push_back(v);
}

long vx2_clock() { return (long)std::clock(); }

double vx2_seconds_since(long start) {
  return (double)(vx2_clock() - start) / CLOCKS_PER_SEC;
}

namespace {

void filltable(vixmoor2::list& table, const std::vector<int>& values) {
  table.clear();
  for (int v : values) table.append(&v);
}

}  // namespace

// The model takes the object over whole; it was cleared before when it held
// one.
void vixmoor2::take(vx2Loaded& l) {
  firstnumber = l.firstnumber;
  xmin = l.box[0];
  xmax = l.box[1];
  ymin = l.box[2];
  ymax = l.box[3];
  zmin = l.box[4];
  zmax = l.box[5];
  renew(st_points);
  renew(st_mesh);
  pointlistlen = l.npoints;
  // Releasing moves ownership but not the records, so the corner pointers in tetrahedra, triangles
  // and segments stay valid.
  pointlist = l.points.release();
  pointmarks = l.marks.release();
  tetrahedronlistlen = l.ntets;
  tetrahedronlist = l.tets.release();
  trianglelistlen = l.ntris;
  trianglelist = l.tris.release();
  segmentlistlen = l.nsegs;
  segmentlist = l.segs.release();
  filltable(*regiontable, l.regions);
  filltable(*boundtable, l.markers);
  objectkind = l.kind;
  lookups().prepare();
}

// The mesh keeps the addresses of b and io, so both must outlive it. Rejected switches throw an
// int, so callers run this under vx2_guard.
void vx2_start_mesh(qembra_142::qembramesh& m, qembra_142::qembrabehavior& b,
                    qembra_142::qembraio& io, const char* switches) {
  std::string text(switches);
  char* argv[1] = {&text[0]};
  if (!b.parse_commandline(0, argv)) throw 1;
  m.input = &io;
  m.behavior = &b;
  m.machineepsilon = qembra_142::exactinit();
  m.steinerbudget = b.steinerlimit;
  m.initializepools();
  m.transfernodes();
}
