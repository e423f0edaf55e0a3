// The tests that decide which tetrahedra the optimisation works on: ill
// tetrahedra (repair) and tetrahedra with too large a dihedral angle
// (optimisation), and the sliver records they queue.
#include <cmath>
#include <cstdio>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::queuesliver(const triface& t, double key, const char* what) {
  badface* b = static_cast<badface*>(badtetpool->alloc());
  b->tt = t;
  b->ss.sh = nullptr;
  b->ss.shver = 0;
  b->key = key;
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
}  // namespace

bool qembramesh::checktet4opt(triface* testtet, bool enqflag) {
  tetrahedron rec = testtet->tet;
  double N[4][3];
  tetallnormal(tetcorner(rec, 0), tetcorner(rec, 1), tetcorner(rec, 2), tetcorner(rec, 3), N,
               nullptr);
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
