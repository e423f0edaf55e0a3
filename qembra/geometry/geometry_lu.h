// Dense LU decomposition with scaled partial pivoting and its solver, on a
// block of a 4 x 4 array: the linear algebra of circumcentres, normals and
// the statistics. Inline: nearly every call is a 3 x 3 block at the corner,
// which the compiler then unrolls; the refinement's encroachment tests and
// the smoothing's quality measures make millions of them, and the
// operations and their order are those of the general loops.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_GEOMETRY_LU_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_GEOMETRY_LU_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_GEOMETRY_LU_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_GEOMETRY_LU_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_GEOMETRY_LU_H
#else
#define QEMBRA143_GEOMETRY_LU_H
#endif

#include <cmath>

namespace QEMBRA_NS {

// Dense LU with scaled partial pivoting on the block N..N+n-1 of lu: false
// for an all-zero row or a zero pivot (the block is then left partly
// eliminated); d gets the sign of the row exchanges. lu_solve overwrites b
// with the solution and must follow a successful decomposition.
inline bool lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) {
  double scales[4];
  const int last = N + n - 1;
  *d = 1.0;
  for (int i = N; i <= last; i++) {
    double biggest = 0.0;
    for (int j = N; j <= last; j++) {
      double v = std::fabs(lu[i][j]);
      if (biggest < v) biggest = v;
    }
    // An all-zero row: singular before any elimination.
    if (biggest == 0.0) return false;
    scales[i] = 1.0 / biggest;
    ps[i] = i;
  }
  for (int k = N; k < last; k++) {
    double biggest = 0.0;
    int pivotindex = k;
    for (int i = k; i <= last; i++) {
      double v = std::fabs(lu[ps[i]][k]) * scales[ps[i]];
      if (biggest < v) {  // strict: the first position wins a tie
        biggest = v;
        pivotindex = i;
      }
    }
    if (biggest == 0.0) return false;
    if (pivotindex != k) {
      int tmp = ps[k];
      ps[k] = ps[pivotindex];
      ps[pivotindex] = tmp;
      *d = -*d;
    }
    const double pivot = lu[ps[k]][k];
    for (int i = k + 1; i <= last; i++) {
      double mult = lu[ps[i]][k] / pivot;
      lu[ps[i]][k] = mult;
      if (mult != 0.0) {
        for (int j = k + 1; j <= last; j++) lu[ps[i]][j] -= mult * lu[ps[k]][j];
      }
    }
  }
  return lu[ps[last]][last] != 0.0;
}

inline void lu_solve(double lu[4][4], int n, int* ps, double* b, int N) {
  double X[4];
  const int last = N + n - 1;
  for (int i = N; i <= last; i++) {
    double dot = 0.0;
    for (int j = N; j < i; j++) dot += lu[ps[i]][j] * X[j];
    X[i] = b[ps[i]] - dot;
  }
  for (int i = last; i >= N; i--) {
    double dot = 0.0;
    for (int j = i + 1; j <= last; j++) dot += lu[ps[i]][j] * X[j];
    X[i] = (X[i] - dot) / lu[ps[i]][i];
  }
  for (int i = N; i <= last; i++) b[i] = X[i];
}

}  // namespace QEMBRA_NS

#endif
