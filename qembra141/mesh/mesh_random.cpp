// The 1.4.1 generator's pseudo-random numbers: a linear congruential
// sequence from seed 0 in unsigned 32-bit arithmetic, read by a quotient
// (so the high part of the seed decides), and two small point helpers.
#include "qembra141/qembramesh.h"

#include <cmath>
#include <vector>

namespace qembra_141 {

uint32_t qembramesh::nextrandom() {
  randomseed = (randomseed * (uint32_t)1366 + (uint32_t)150889) % (uint32_t)714025;
  return randomseed;
}

uint32_t qembramesh::randomnation(uint32_t choices) {
  nextrandom();
  // No choice at all draws like a single one instead of dividing by zero.
  if (choices == 0) choices = 1;
  return randomseed / ((uint32_t)714025 / choices + 1);
}

double qembramesh::randgenerator(double range) {
  if (range == 0.0) return 0.0;
  // A range without a size (NaN or infinite) would never reach a decade
  // (infinity) or leave a zero divisor (NaN): it draws nothing, like 0.
  if (!std::isfinite(range)) return 0.0;
  double a = range < 0.0 ? -range : range;
  int e = 0;
  if (a > 10.0) {
    while (a > 10.0) {
      a /= 10.0;
      e++;
    }
  } else {
    while (a < 1.0) {
      a *= 10.0;
      e--;
    }
  }
  e -= 3;
  nextrandom();
  // A finite a now lies in [1, 10], so the divisor is at least 1000.
  const uint32_t k = (uint32_t)714025 / (uint32_t)(a * 1000.0) + 1;
  double value = (double)(randomseed / k);
  for (; e > 0; e--) value *= 10.0;
  for (; e < 0; e++) value /= 10.0;
  return value;
}

double qembramesh::distance2(tetrahedron t, const double* p) const {
  double d = 0.0;
  for (int j = 0; j < 3; j++) {
    const double c = (t[4][j] + t[5][j] + t[6][j] + t[7][j]) / 4.0;
    d += (p[j] - c) * (p[j] - c);
  }
  return d;
}

void qembramesh::shepardinterpolate(point pnew, list* neighbours) {
  const int n = neighbours->len();
  std::vector<double> weights(n);
  double sum = 0.0;
  for (int i = 0; i < n; i++) {
    const point p = *static_cast<point*>((*neighbours)[i]);
    double d = 0.0;
    for (int j = 0; j < 3; j++) d += (p[j] - pnew[j]) * (p[j] - pnew[j]);
    weights[i] = 1.0 / d;
    sum += weights[i];
  }
  pnew[pointmtrindex] = 0.0;
  for (int i = 0; i < n; i++) {
    const point p = *static_cast<point*>((*neighbours)[i]);
    pnew[pointmtrindex] += weights[i] * p[pointmtrindex] / sum;
  }
}

}  // namespace qembra_141
