// Finding the tetrahedra the repair stages remove: flat ones, slivers by
// their largest dihedral angle, and ill ones folded over two subfaces of
// one facet; each found one becomes an entry of the stage's pool.
#include <cmath>
#include <cstdio>

#include "qembra141/repair/repair_pool.h"

namespace qembra_141 {
namespace repairing {

void queueentry(Q& m, const Q::triface& t, double key) {
  Q::badface* b = static_cast<Q::badface*>(m.badtetpool->alloc());
  b->tt = t;
  b->ss = Q::face{m.dummysh, 0};
  b->key = key;
  for (double& c : b->cent) c = 0.0;
  b->forg = Q::org(t);
  b->fdest = Q::dest(t);
  b->fapex = Q::apex(t);
  b->foppo = Q::oppo(t);
  b->noppo = nullptr;
  b->previtem = nullptr;
  b->nextitem = nullptr;
}

Q::triface otherface(const Q::triface& t) {
  Q::triface n = t;
  n.ver &= ~1;
  const int l = n.loc, v = n.ver;
  n.loc = Q::locver2nextf[l][v][0];
  n.ver = Q::locver2nextf[l][v][1];
  return n;
}

void printcorners(const Q& m, const char* head, const Q::triface& t) {
  std::printf("%s(%d, %d, %d, %d)", head, m.pointmark(Q::org(t)), m.pointmark(Q::dest(t)),
              m.pointmark(Q::apex(t)), m.pointmark(Q::oppo(t)));
}

// A flat tetrahedron has no face normals, so every cosine reads 0 and the
// first pair would name an arbitrary edge. Its largest angles (180
// degrees) are at the edges whose two other corners lie on opposite sides
// of them in the common plane: the first such edge in pair order is taken.
void flatworst(Q::tetrahedron t, const int (*pairs)[2], int* worst, double* cosmin) {
  for (int i = 0; i < 6; i++) {
    int e[2], n = 0;
    for (int k = 0; k < 4; k++)
      if (k != pairs[i][0] && k != pairs[i][1]) e[n++] = k;
    const double* a = Q::tetcorner(t, e[0]);
    const double* b = Q::tetcorner(t, e[1]);
    double side[2][3];
    for (int s = 0; s < 2; s++) {
      const double* c = Q::tetcorner(t, pairs[i][s]);
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      side[s][0] = u[1] * v[2] - u[2] * v[1];
      side[s][1] = u[2] * v[0] - u[0] * v[2];
      side[s][2] = u[0] * v[1] - u[1] * v[0];
    }
    if (side[0][0] * side[1][0] + side[0][1] * side[1][1] + side[0][2] * side[1][2] < 0.0) {
      *worst = i;
      *cosmin = -1.0;
      return;
    }
  }
}

}  // namespace repairing

void qembramesh::tallslivers(bool repairmode) {
  tetpool->traversalinit();
  for (tetrahedron t = tetrahedrontraverse(); t != nullptr; t = tetrahedrontraverse()) {
    triface h = {t, 0, 0};
    if (repairmode) {
      if (!checktet4sliver(&h, true, true)) checktet4ill(&h, true);
    } else {
      checktet4sliver(&h, false, true);
    }
  }
}

bool qembramesh::checktet4sliver(triface* testtet, bool flattest, bool enqflag) {
  const tetrahedron t = testtet->tet;
  double n[4][3], volume;
  tetallnormal(tetcorner(t, 0), tetcorner(t, 1), tetcorner(t, 2), tetcorner(t, 3), n, &volume);
  for (double* v : n) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len != 0.0) {
      for (int k = 0; k < 3; k++) v[k] /= len;
    }
  }
  // The pair of faces of each dihedral angle, and the handle at the edge
  // they share (the two corners not in the pair).
  static const int pairs[6][2] = {{2, 3}, {0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};
  static const int at[6][2] = {{0, 0}, {2, 3}, {2, 1}, {0, 2}, {3, 3}, {0, 4}};
  int worst = 0;
  double cosmin = 0.0;
  for (int i = 0; i < 6; i++) {
    const double* a = n[pairs[i][0]];
    const double* b = n[pairs[i][1]];
    const double c = -(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
    if (i == 0 || c < cosmin) {
      cosmin = c;
      worst = i;
    }
  }
  if (!(volume > 0.0)) repairing::flatworst(t, pairs, &worst, &cosmin);
  const bool found = flattest ? !(volume > 0.0) : cosmin < maxdihedcos;
  if (found && enqflag) {
    const triface h = {t, at[worst][0], at[worst][1]};
    repairing::queueentry(*this, h, cosmin);
    if (behavior->verbose > 2) {
      repairing::printcorners(*this, "    Queueing sliver: ", h);
      std::printf(", maxdihed %g (degree).\n", std::acos(cosmin) / M_PI * 180.0);
    }
  }
  return found;
}

bool qembramesh::checktet4ill(triface* testtet, bool enqflag) {
  if (!behavior->withshells) return false;
  for (int loc = 0; loc < 4; loc++) {
    triface t = {testtet->tet, loc, 0};
    face sub;
    tspivot(t, sub);
    if (sub.sh == dummysh) continue;
    for (int ver = 0; ver < 6; ver += 2) {
      t.ver = ver;
      face other, seg;
      tspivot(repairing::otherface(t), other);
      if (other.sh == dummysh) continue;
      tsspivot(&t, &seg);
      if (seg.sh != dummysh) continue;
      if (enqflag) {
        repairing::queueentry(*this, t, 0.0);
        if (behavior->verbose > 2) {
          repairing::printcorners(*this, "    Queueing illtet: ", t);
          std::printf(".\n");
        }
      }
      return true;
    }
  }
  return false;
}

}  // namespace qembra_141
