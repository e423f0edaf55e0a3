// The input-range check of point coordinates and the overflow-free box
// diagonal, shared by every version's transfer of the input points.
#include "qembra/mesh/mesh_inputrange.h"

#include <cmath>
#include <cstdio>

namespace QEMBRA_NS {

namespace {

// The magnitudes a nonzero coordinate may have. Inside them every product
// the exact tests form (up to five coordinate differences) is a multiple
// of 2^-760 below 2^520, so no step of them overflows or underflows and
// their error bounds hold; the other geometry (squares of areas and the
// like) stays far from the double range too. Outside them a sign could be
// wrong, or flips could never settle.
constexpr double smallestcoordinate = 0x1p-100;
constexpr double largestcoordinate = 0x1p100;

}  // namespace

// A coordinate the run cannot compute with is an input error naming the
// point; nothing of the mesh is built from it.
void checkcoordinate(double v, int number, int axis) {
  static const char* const name[3] = {"x", "y", "z"};
  if (!std::isfinite(v)) {
    std::printf("Error:  Point %d has %s coordinate %s, which is not a finite number.\n", number,
                name[axis], std::isnan(v) ? "nan" : v > 0 ? "inf" : "-inf");
    throw 1;
  }
  const double a = std::fabs(v);
  if (a != 0.0 && (a < smallestcoordinate || a > largestcoordinate)) {
    std::printf("Error:  Point %d has %s coordinate %.17g; a coordinate must be 0 or of a "
                "magnitude from 2^-100 (%.4g) to 2^100 (%.4g).\n",
                number, name[axis], v, smallestcoordinate, largestcoordinate);
    throw 1;
  }
}

// The length of the box diagonal, from the extents scaled by the power of
// two of the largest one, so that no square overflows. Scaling by a power
// of two and back is exact, so the result is the plain formula's wherever
// that one neither overflows nor underflows.
void copyinputpoint(double* p, const double* pointlist, const double* attributelist, int nattr,
                    int i, int firstnumber) {
  for (int j = 0; j < 3; j++) {
    checkcoordinate(pointlist[3 * i + j], i + firstnumber, j);
    p[j] = pointlist[3 * i + j];
  }
  for (int j = 0; j < nattr; j++) p[3 + j] = attributelist[nattr * i + j];
}

void widenbox(const double* p, bool first, double& xmin, double& xmax, double& ymin,
              double& ymax, double& zmin, double& zmax) {
  if (first) {
    xmin = xmax = p[0];
    ymin = ymax = p[1];
    zmin = zmax = p[2];
    return;
  }
  xmin = p[0] < xmin ? p[0] : xmin;
  xmax = p[0] > xmax ? p[0] : xmax;
  ymin = p[1] < ymin ? p[1] : ymin;
  ymax = p[1] > ymax ? p[1] : ymax;
  zmin = p[2] < zmin ? p[2] : zmin;
  zmax = p[2] > zmax ? p[2] : zmax;
}

double boxdiagonal(double dx, double dy, double dz) {
  const double top = std::fmax(dx, std::fmax(dy, dz));
  if (top == 0.0) return 0.0;
  int e = 0;
  std::frexp(top, &e);
  dx = std::ldexp(dx, -e);
  dy = std::ldexp(dy, -e);
  dz = std::ldexp(dz, -e);
  return std::ldexp(std::sqrt(dx * dx + dy * dy + dz * dz), e);
}

}  // namespace QEMBRA_NS
