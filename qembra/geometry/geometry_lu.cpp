// Dense LU decomposition with scaled partial pivoting and its solver, on a
// block of a 4 x 4 array: the linear algebra of circumcentres, normals and
// the statistics.
#include "qembra/geometry/geometry.h"

#include <cmath>

namespace QEMBRA_NS {

bool lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) {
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

void lu_solve(double lu[4][4], int n, int* ps, double* b, int N) {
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
