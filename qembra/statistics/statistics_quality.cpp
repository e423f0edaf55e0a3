// Quality of the mesh: extreme volumes, edge lengths and angles, and the
// histograms of aspect ratios, face angles and dihedral angles.
#include <cmath>
#include <cstdio>
#include <string>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
// Walks the mesh twice, once over the tetrahedra and once over the faces, gathering extremes and
// histogram counts in one quality record that is then printed as tables. A tetrahedron with
// positive volume adds one count to the aspect histogram and two to the dihedral one, for its
// smallest and its largest angle; a face likewise adds two counts to the face angle histogram.
// Edge lengths stay squared until they are printed. The bin functions fix what an index means, and
// the printed range labels have to agree with them.
const double aspectbound[11] = {1.5, 2, 2.5, 3, 4, 6, 10, 15, 25, 50, 100};
const double kPi = 3.14159265358979323846;
// Radians to degrees, multiplied before the division.
double degrees(double r) { return r * 180.0 / kPi; }

// The largest angles print as the first eight characters of their full
// form, so that 179.99999999999997 reads 179.9999.
std::string cut8(double x) {
  char buf[64];
  // Seventeen digits show how far an angle stays below 180, and the text is then cut, not rounded.
  // A shorter form such as 90 passes whole.
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return std::string(buf).substr(0, 8);
}
}  // namespace

// An upper bound belongs to its own bin: 1.5 gives 0, 1.5000001 gives 1, 100 gives 10, and a
// larger ratio gives 11.
int qembramesh::aspectbin(double x) {
  if (x <= aspectbound[0]) return 0;
  for (int i = 1; i <= 10; i++) {
    if (x <= aspectbound[i]) return i;
  }
  return 11;
}

int qembramesh::faceanglebin(double x) {
  // The cast truncates, so 60 gives 6. A full 180 would give 18, one past the last bin, and is
  // pulled back to 17.
  int bin = (int)(x / 10.0);
  return bin > 17 ? 17 : (bin < 0 ? 0 : bin);
}

// Bins are 5 degrees wide at both ends, 30 in the middle and 10 elsewhere, with the lower bound
// included. The offsets keep the indices contiguous: 79.9 gives 7 + 1 = 8, 80 gives 9, 110 gives
// 11 - 1 = 10.
int qembramesh::dihedralbin(double x) {
  if (x < 5.0) return 0;
  if (x < 10.0) return 1;
  if (x < 80.0) return (int)(x / 10.0) + 1;
  if (x < 110.0) return 9;
  if (x < 170.0) return (int)(x / 10.0) - 1;
  if (x < 175.0) return 16;
  return 17;
}

void qembramesh::qualitystatistics() {
  std::printf("Mesh quality statistics:\n\n");
  quality q;
  double s = (xmax - xmin) + (ymax - ymin) + (zmax - zmin);
  // No edge within the bounding box is longer than the sum of its three extents, so the edges
  // measured later can only lower minedge2.
  q.minvol = q.minedge2 = s * s;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) tetquality(rec, q);
  foreachface([&](const triface& t, bool) { facequality(t, q); });
  printquality(q);
}

void qembramesh::tetquality(tetrahedron rec, quality& q) {
  point p[4] = {tetcorner(rec, 0), tetcorner(rec, 1), tetcorner(rec, 2), tetcorner(rec, 3)};
  static const int ends[6][2] = {{0, 3}, {1, 3}, {2, 3}, {1, 0}, {2, 1}, {0, 2}};
  double longest2 = 0.0;
  for (const auto& e : ends) {
    double l2 = vec::dist2(p[e[0]], p[e[1]]);
    q.minedge2 = std::min(q.minedge2, l2);
    q.maxedge2 = std::max(q.maxedge2, l2);
    longest2 = std::max(longest2, l2);
  }
  double N[4][3], vol;
  tetallnormal(p[0], p[1], p[2], p[3], N, &vol);
  q.minvol = std::min(q.minvol, vol);
  q.maxvol = std::max(q.maxvol, vol);
  // A flat tetrahedron has no heights and no dihedral angles.
  if (vol > 0.0) {
    double len[4], maxlen = 0.0;
    for (int i = 0; i < 4; i++) {
      // The raw length is needed for the aspect ratio, so it is read before the normal is scaled
      // to a unit vector.
      len[i] = vec::len(N[i]);
      maxlen = std::max(maxlen, len[i]);
      for (int k = 0; k < 3; k++) N[i][k] /= len[i];
    }
    // The length of a normal serves as the reciprocal of a height, so the longest normal belongs
    // to the smallest height. A regular tetrahedron gives about 1.22, which is bin 0.
    q.aspect[aspectbin(std::sqrt(longest2) * maxlen)]++;
    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {3, 1}, {3, 2}};
    double lo = 180.0, hi = 0.0;
    for (const auto& pr : pairs) {
      // The angle inside the tetrahedron is the supplement of the one between the two normals,
      // hence the minus sign: a dot product of -1/3 gives 70.5 degrees. Beyond -1 or 1 acos would
      // return NaN.
      double a = degrees(std::acos(vec::clampcos(-vec::dot(N[pr[0]], N[pr[1]]))));
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
    q.mindihed = std::min(q.mindihed, lo);
    q.maxdihed = std::max(q.maxdihed, hi);
    q.dihedral[dihedralbin(lo)]++;
    q.dihedral[dihedralbin(hi)]++;
  }
}

// The angles of a face, taken once per face of the mesh.
void qembramesh::facequality(const triface& t, quality& q) const {
  point o = org(t), d = dest(t), a = apex(t);
  double ao = degrees(interiorangle(o, d, a, nullptr));
  double ad = degrees(interiorangle(d, a, o, nullptr));
  // Taking the third angle from the other two makes the sum 180, but it also gathers their
  // rounding errors.
  double angles[3] = {ao, ad, 180.0 - (ao + ad)};
  double lo = 180.0, hi = 0.0;
  for (double x : angles) {
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  q.minface = std::min(q.minface, lo);
  q.maxface = std::max(q.maxface, hi);
  q.faceangle[faceanglebin(lo)]++;
  q.faceangle[faceanglebin(hi)]++;
}

void qembramesh::printquality(const quality& q) const {
  std::printf("  Smallest volume: %16.5g   |  Largest volume: %16.5g\n", q.minvol, q.maxvol);
  std::printf("  Shortest edge:   %16.5g   |  Longest edge:   %16.5g\n", std::sqrt(q.minedge2),
              std::sqrt(q.maxedge2));
  std::printf("  Smallest facangle: %14.5g   |  Largest facangle:       %s\n", q.minface,
              cut8(q.maxface).c_str());
  std::printf("  Smallest dihedral: %14.5g   |  Largest dihedral:       %s\n\n", q.mindihed,
              cut8(q.maxdihed).c_str());

  const int* h = q.aspect;
  std::printf("  Aspect ratio histogram:\n");
  // Rows pair bin i with bin i + 6. The first and last rows spell their bounds out, so a change to
  // aspectbound must be repeated there.
  std::printf("         < %-6.6g    :  %8d      | %6.6g - %-6.6g     :  %8d\n", 1.5, h[0], 6.0,
              10.0, h[6]);
  for (int i = 1; i <= 4; i++) {
    std::printf("  %6.6g - %-6.6g    :  %8d      | %6.6g - %-6.6g     :  %8d\n",
                aspectbound[i - 1], aspectbound[i], h[i], aspectbound[i + 5], aspectbound[i + 6],
                h[i + 6]);
  }
  std::printf("  %6.6g - %-6.6g    :  %8d      | %6.6g -            :  %8d\n", 4.0, 6.0, h[5],
              100.0, h[11]);
  std::printf("  (A tetrahedron's aspect ratio is its longest edge length");
  std::printf(" divided by its\n");
  std::printf("    smallest side height)\n\n");

  std::printf("  Face angle histogram:\n");
  for (int k = 0; k < 9; k++) {
    std::printf("    %3d - %3d degrees:  %8d      |    %3d - %3d degrees:  %8d\n", 10 * k,
                10 * k + 10, q.faceangle[k], 10 * k + 90, 10 * k + 100, q.faceangle[k + 9]);
  }
  // Exactly pi means that no smaller input angle was recorded, and the line is left out.
  if (mininputfaceangle != 3.141592653589793) {
    std::printf("  Minimum input face angle is %g (degree).\n", degrees(mininputfaceangle));
  }
  std::printf("\n");

  const int* d = q.dihedral;
  std::printf("  Dihedral angle histogram:\n");
  const char* line = "     %3d - %2d degrees:  %8d      |    %3d - %3d degrees:  %8d\n";
  // The left column runs through bins 0 to 8 and the right one through 9 to 17. Only bins 2 to 6
  // and 11 to 15 are regular enough for the loop.
  std::printf(line, 0, 5, d[0], 80, 110, d[9]);
  std::printf(line, 5, 10, d[1], 110, 120, d[10]);
  for (int k = 0; k < 5; k++) {
    std::printf(line, 10 * k + 10, 10 * k + 20, d[k + 2], 10 * k + 120, 10 * k + 130, d[k + 11]);
  }
  std::printf(line, 60, 70, d[7], 170, 175, d[16]);
  std::printf(line, 70, 80, d[8], 175, 180, d[17]);
  if (mininputfacetdihedral != 3.141592653589793) {
    std::printf("  Minimum input facet dihedral angle is %g (degree).\n",
                degrees(mininputfacetdihedral));
  }
  std::printf("\n");
}

}  // namespace QEMBRA_NS
