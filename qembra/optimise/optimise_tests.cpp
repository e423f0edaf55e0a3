// The tests that decide which tetrahedra the optimisation works on: ill
// tetrahedra (repair) and tetrahedra with too large a dihedral angle
// (optimisation), and the sliver records they queue.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

qembramesh::badface* qembramesh::queuesliver(const triface& t, double key, const char* what) {
  badface* b = static_cast<badface*>(badtetpool->alloc());
  b->tt = t;
  b->ss.sh = nullptr;
  b->ss.shver = 0;
  // A record of the worst value has its flips taken untested; in the last
  // repair of unsound tetrahedra each flip must make no such one instead.
  b->key = key;
  b->forbidsunsound = repairsunsound && key == -1.0;
  b->keepsratio = false;
  b->cent[0] = b->cent[1] = b->cent[2] = 0.0;
  b->forg = org(t);
  b->fdest = dest(t);
  b->fapex = apex(t);
  b->foppo = oppo(t);
  b->noppo = nullptr;
  b->previtem = nullptr;
  b->nextitem = nullptr;
  if (behavior->verbose > 2) {
    std::printf("    Queueing %s: (%d, %d, %d, %d)", what, pointmark(b->forg), pointmark(b->fdest),
                pointmark(b->fapex), pointmark(b->foppo));
    if (key > -1.0) std::printf(", dihed %g (degree)", std::acos(key) * 180.0 / M_PI);
    std::printf(".\n");
  }
  return b;
}

double qembramesh::flipbound(const badface* b) {
  // The least value above the worst: a new tetrahedron the repair forbids
  // is given the worst and fails, and a failure deep in an n-to-m removal
  // reads as a value below the bound, which ends the removal as a failed
  // quality test does.
  return b->forbidsunsound ? std::nextafter(-1.0, 0.0) : b->key;
}

bool qembramesh::slivercurrent(const badface* b) const {
  const triface& t = b->tt;
  if (t.tet == nullptr || t.tet[4] == nullptr) return false;
  return org(t) == b->forg && dest(t) == b->fdest && apex(t) == b->fapex && oppo(t) == b->foppo;
}

double qembramesh::dihedralquality(const double* a, const double* b, const double* c,
                                   const double* d) const {
  // A flat tetrahedron has zero normals, which read as right angles: it
  // is given the worst value instead, so no flip ever makes one.
  double N[4][3], volume;
  tetallnormal(a, b, c, d, N, &volume);
  if (volume == 0.0) return -1.0;
  if (repairsunsound && unsoundindouble(a, b, c, d)) return -1.0;
  // A met radius-edge bound stays met: the flip or move that would make
  // this tetrahedron fails its quality test.
  if (keepsratiobound && ratioabovebound(a, b, c, d, behavior->radiusedgesquared)) return -1.0;
  double q;
  tetalldihedral(a, b, c, d, nullptr, &q, nullptr);
  return q;
}

bool qembramesh::checktet4ill(triface* testtet, bool enqflag) {
  // Without subfaces bound to the tetrahedra there is nothing to look at.
  if (!checksubfaces || dummysh == nullptr) return false;
  triface t = *testtet;
  for (t.loc = 0; t.loc < 4; t.loc++) {
    face s;
    tetsubface(t, s);
    if (s.sh == dummysh) continue;
    t.ver = 0;
    findedge(&s, org(t), dest(t));
    for (int e = 0; e < 3; e++) {
      triface other = otherfaceatedge(t);
      face os, seg;
      tetsubface(other, os);
      ssubseg(s, seg);
      if (os.sh != dummysh && seg.sh == dummysh) {
        // The record goes to the edge opposite the offending one.
        nextedge(t);
        nextfaceinside(t);
        nextedge(t);
        *testtet = t;
        if (enqflag) queuesliver(t, -1.0, "illtet");
        return true;
      }
      nextedge(t);
      snextedge(s);
    }
  }
  return false;
}

namespace {
// The six edges in the order they are tested: the corners, the handle
// (face, version) set for the edge and the two faces (by their opposite
// corner) meeting there.
struct optedge {
  int loc, ver, n1, n2;
};
const optedge optedges[6] = {{0, 0, 2, 3}, {2, 3, 0, 1}, {2, 1, 0, 2},
                             {0, 2, 0, 3}, {3, 3, 1, 2}, {0, 4, 1, 3}};

// Whether the edge of a flat tetrahedron whose faces are named by the
// corners n1 and n2 (the corners off it) is a diagonal of the four: those
// two corners lie on either side of the edge's line in their common plane,
// seen along the normal of the widest face.
bool flatdiagonal(const double* const p[4], int n1, int n2) {
  int e[2], k = 0;
  for (int i = 0; i < 4; i++) {
    if (i != n1 && i != n2) e[k++] = i;
  }
  double plane[3];
  widestfacenormal(p, plane);
  auto side = [&](int c) {
    double u[3], w[3], n[3];
    vec::sub(p[e[1]], p[e[0]], u);
    vec::sub(p[c], p[e[0]], w);
    vec::cross(u, w, n);
    return vec::dot(n, plane);
  };
  const double s1 = side(n1), s2 = side(n2);
  return (s1 > 0.0 && s2 < 0.0) || (s1 < 0.0 && s2 > 0.0);
}

}  // namespace

bool qembramesh::queueflatdiagonals(triface* testtet, const double* const p[4], bool enqflag) {
  bool bad = false;
  for (const optedge& e : optedges) {
    if (!flatdiagonal(p, e.n1, e.n2)) continue;
    testtet->loc = e.loc;
    testtet->ver = e.ver;
    bad = true;
    if (enqflag) queuesliver(*testtet, -1.0, "tet");
  }
  return bad;
}

// A tetrahedron unsound in double arithmetic: the signs that name its flat
// diagonals are themselves unsound there (three corners on a line, or a
// pair a few roundings apart, have none), so every edge is queued and the
// repair's own test on each flip's results decides; at an edge that is no
// flat diagonal a flip may make no tetrahedron above the radius-edge bound
// either, lest the repair of one tetrahedron leave several above it.
void qembramesh::queuealledges(triface* testtet, const double* const p[4]) {
  for (const optedge& e : optedges) {
    testtet->loc = e.loc;
    testtet->ver = e.ver;
    badface* b = queuesliver(*testtet, -1.0, "tet");
    b->keepsratio = !flatdiagonal(p, e.n1, e.n2);
  }
}

bool qembramesh::checktet4opt(triface* testtet, bool enqflag) {
  tetrahedron rec = testtet->tet;
  const double* const p[4] = {tetcorner(rec, 0), tetcorner(rec, 1), tetcorner(rec, 2),
                              tetcorner(rec, 3)};
  double N[4][3], volume;
  tetallnormal(p[0], p[1], p[2], p[3], N, &volume);
  // A tetrahedron flat in floating point has zero normals, which read as
  // right angles everywhere: its diagonals are the edges at 180 degrees.
  if (volume == 0.0) return queueflatdiagonals(testtet, p, enqflag);
  for (int i = 0; i < 4; i++) {
    double len = std::sqrt(N[i][0] * N[i][0] + N[i][1] * N[i][1] + N[i][2] * N[i][2]);
    if (len != 0.0) {
      for (int j = 0; j < 3; j++) N[i][j] /= len;
    }
  }
  bool bad = false;
  for (const optedge& e : optedges) {
    testtet->loc = e.loc;
    testtet->ver = e.ver;
    const double* u = N[e.n1];
    const double* v = N[e.n2];
    double cosd = -(u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
    if (cosd < cosmaxdihed) {
      bad = true;
      if (enqflag) queuesliver(*testtet, cosd, "tet");
    }
  }
  return bad;
}

void qembramesh::tallslivers(bool optflag) {
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t{rec, 0, 0};
    if (optflag) {
      checktet4opt(&t, true);
    } else {
      checktet4ill(&t, true);
    }
  }
}

}  // namespace QEMBRA_NS
