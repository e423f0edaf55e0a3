// The generator's pseudo-random numbers: a linear congruential sequence in
// unsigned 32-bit arithmetic, so that every platform draws the same values.
#include "qembra/qembramesh.h"

#include <cmath>

namespace QEMBRA_NS {

uint32_t qembramesh::randomstep() {
  randomseed = (uint32_t)((randomseed * (uint32_t)1366 + (uint32_t)150889) % (uint32_t)714025);
  return randomseed;
}

uint32_t qembramesh::randomnation(uint32_t choices) {
  // No choice at all draws like a single one instead of dividing by zero.
  if (choices == 0) choices = 1;
  if (choices < 714025u) return randomstep() % choices;
  uint32_t r1 = randomstep();
  uint32_t r2 = randomstep();
  uint32_t result = r2 + r1 * (choices / 714025u);
  if (result >= choices) result -= choices;
  return result;
}

double qembramesh::randgenerator(double range) {
  if (range == 0.0) return 0.0;
  double x = std::fabs(range);
  int k = 0;
  if (x > 10.0) {
    while (x > 10.0) {
      x /= 10.0;
      k++;
    }
  } else {
    while (x < 1.0) {
      x *= 10.0;
      k--;
    }
  }
  uint32_t n = (uint32_t)(x * 1000.0);
  uint32_t r = randomnation(n);
  // Dividing by an exact power of ten rounds once: r / 10^(3 - k).
  int e = k - 3;
  return e < 0 ? (double)r / std::pow(10.0, -e) : (double)r * std::pow(10.0, e);
}

}  // namespace QEMBRA_NS
