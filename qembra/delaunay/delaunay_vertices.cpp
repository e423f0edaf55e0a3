// Delaunay tetrahedralization of a point set: the random insertion order,
// the search for a first tetrahedron among the points (or above a plane of
// points) and the insertion of the others one at a time.
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

long qembramesh::delaunizevertices() {
  if (!behavior->quiet) std::printf("Constructing Delaunay tetrahedralization.\n");
  queue flipque((int)sizeof(badface));
  // Inside-out shuffle: the i-th live point goes to a random position r
  // and the point there moves to the end.
  const long n = pointpool->livecount;
  std::vector<point> order((size_t)n);
  pointpool->traversalinit();
  long i = 0;
  while (point p = pointtraverse()) {
    if (i == n) break;
    long r = (long)randomnation((uint32_t)(i + 1));
    order[(size_t)i] = order[(size_t)r];
    order[(size_t)r] = p;
    i++;
  }
  behavior->regular = 1;
  try {
    incrflipdelaunay(nullptr, order.data(), i, true, behavior->plc != 0,
                     behavior->coplanartolerance, &flipque);
  } catch (...) {
    behavior->regular = 0;
    throw;
  }
  behavior->regular = 0;
  return hullfacecount;
}

bool qembramesh::incrflipdelaunay(triface* oldtet, point* insertarray, long arraysize, bool jump,
                                  bool merge, double eps, queue* flipque) {
  if (behavior->verbose) std::printf("  Creating initial tetrahedralization.\n");
  // Nothing to build from no point at all.
  if (arraysize <= 0) return false;
  long next = 0;
  double ori = 0.0;
  point fourth = nullptr;
  if (!firsttetcorners(insertarray, arraysize, eps, &next, &fourth, &ori)) return false;
  makefirsttet(oldtet, insertarray, fourth, ori);

  if (behavior->verbose) std::printf("  Incrementally inserting points.\n");
  flip23s = flip32s = flip22s = flip44s = 0;
  triface searchtet;
  for (long i = next; i < arraysize; i++) {
    insertvertex(insertarray[i], searchtet, jump, merge, eps, flipque);
  }
  if (behavior->verbose) {
    std::printf("  %ld Flips (T23 %ld, T32 %ld, T22 %ld, T44 %ld)\n",
                flipcount(), flip23s, flip32s, flip22s, flip44s);
  }
  return true;
}

// Moves four points spanning a tetrahedron to the front of the array and
// names the fourth (a new point above the plane of a flat set under -p,
// kept out of the array); `next` is where the insertion goes on. False, after the message, when the points
// are identical, collinear or (without -p) coplanar.
bool qembramesh::firsttetcorners(point* a, long n, double eps, long* next, point* fourth,
                                 double* ori) {
  const double tol = eps * diagonal;
  long j = 1;
  while (j < n && !(vec::dist(a[j], a[0]) > tol)) j++;
  if (j >= n) {
    std::printf("\nAll points seem to be identical.\n");
    return false;
  }
  std::swap(a[1], a[j]);

  const long k3 = firstoffline(a, n, j + 1, eps, diagonal);
  if (k3 >= n) {
    std::printf("\nAll points seem to be collinear.\n");
    return false;
  }
  std::swap(a[2], a[k3]);

  for (long k4 = k3 + 1; k4 < n; k4++) {
    double o = orient3d(a[0], a[1], a[2], a[k4]);
    if (!iscoplanar(a[0], a[1], a[2], a[k4], o, eps)) {
      std::swap(a[3], a[k4]);
      *fourth = a[3];
      *ori = o;
      *next = 4;
      return true;
    }
  }
  input->mesh_dim = 2;
  if (!behavior->plc) {
    std::printf("\nAll points seem to be coplanar.\n");
    return false;
  }
  point lifted = liftedpoint(a);
  if constexpr (version::kKeepsArtificialPoint) {
    artificialpoint = lifted;
  } else {
    abovepoint = lifted;
  }
  *fourth = lifted;
  *ori = orient3d(a[0], a[1], a[2], lifted);
  *next = 3;
  return true;
}

// A new point above the plane of a[0], a[1], a[2] at the mean half extent
// of the bounding box.
qembramesh::point qembramesh::liftedpoint(point* a) {
  double m[3], len;
  facenormal(a[0], a[1], a[2], m, &len);
  if (len != 0.0) {
    for (double& x : m) x /= len;
  }
  const double h = ((xmax - xmin) / 2.0 + (ymax - ymin) / 2.0 + (zmax - zmin) / 2.0) / 3.0;
  point p;
  makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = a[0][k] + h * m[k];
  return p;
}

void qembramesh::makefirsttet(triface* oldtet, point* a, point d, double ori) {
  triface t;
  maketetrahedron(&t);
  if (ori > 0.0) std::swap(a[0], a[1]);
  if (behavior->verbose > 2) {
    std::printf("  Create the first tet (%d, %d, %d, %d).\n", pointmark(a[0]), pointmark(a[1]),
                pointmark(a[2]), pointmark(d));
  }
  setorg(t, a[0]);
  setdest(t, a[1]);
  setapex(t, a[2]);
  setoppo(t, d);
  if (oldtet != nullptr) {
    for (int i = 0; i < input->numberoftetrahedronattributes; i++) {
      setelemattribute(t.tet, i, elemattribute(oldtet->tet, i));
    }
    if (behavior->regionvolume) setvolumebound(t.tet, volumebound(oldtet->tet));
  }
  for (int i = 0; i < 4; i++) {
    point p = tetcorner(t.tet, i);
    if (pointtype(p) == UNUSEDPOINT) setpointtype(p, VOLUMEPOINT);
  }
  dummytet[0] = encode(t.tet, 0);
  if (behavior->verbose > 3) tracetet("    Creating tetra ", t.tet);
  hullfacecount = 4;
}

void qembramesh::insertvertex(point p, triface& searchtet, bool jump, bool merge, double eps,
                              queue* flipque) {
  locateresult loc = jump ? locate(p, &searchtet)
                          : preciselocate(p, &searchtet, tetpool->livecount);
  recenttet = searchtet;
  if (loc == ONVERTEX) {
    point v = org(searchtet);
    if (behavior->inputkind != INPUT_STL && !behavior->quiet) {
      std::printf("Warning:  Point %d is identical with point %d.\n", pointmark(p),
                  pointmark(v));
    }
    duplicatecount++;
    setpointtype(p, DUPLICATEPOINT);
    if (behavior->plc || behavior->reconstruct) setpoint2ppt(p, v);
    return;
  }
  if (merge && unifypoint(p, &searchtet, loc, eps)) return;
  if (loc == OUTSIDE) {
    if (behavior->verbose > 1) std::printf("  Insert point %d on convex hull.\n", pointmark(p));
    inserthullsite(p, &searchtet, flipque);
  } else {
    if (behavior->verbose > 1) {
      std::printf("  Insert point %d in tetrahedralization.\n", pointmark(p));
    }
    if (loc == INTET) {
      splittetrahedron(p, &searchtet, flipque);
    } else if (loc == ONFACE) {
      splittetface(p, &searchtet, flipque);
    } else {
      splittetedge(p, &searchtet, flipque);
    }
  }
  if (pointtype(p) == UNUSEDPOINT) setpointtype(p, VOLUMEPOINT);
  if (behavior->regular) {
    lawson(nullptr, flipque);
  } else {
    flip(flipque, nullptr);
  }
}

}  // namespace QEMBRA_NS
