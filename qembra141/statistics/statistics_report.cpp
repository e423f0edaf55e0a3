// The end-of-run statistics: element counts and, with -V, the quality
// report with its radius-edge, aspect and dihedral histograms.
#include "qembra141/qembramesh.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qembra_141 {

void qembramesh::statistics() {
  const qembrabehavior* b = behavior;
  std::printf("\nStatistics:\n\n");
  std::printf("  Input points: %d\n", (int)(input->numberofpoints + jettisoncount));
  if (b->reconstruct) std::printf("  Input tetrahedra: %d\n", input->numberoftetrahedra);
  if (b->plcinput) {
    std::printf("  Input facets: %d\n", input->numberoffacets);
    std::printf("  Input holes: %d\n", input->numberofholes);
    std::printf("  Input regions: %d\n", input->numberofregions);
  }
  std::printf("\n  Mesh points: %ld\n", pointpool->livecount);
  std::printf("  Mesh tetrahedra: %ld\n", tetpool->livecount);
  if (b->plcinput || b->reconstruct) {
    // Four faces per tetrahedron count each inner face twice and each hull face once; adding the
    // hull faces makes it twice for all. A cube of 5 tetrahedra with 12 hull triangles gives (20 +
    // 12) / 2 = 16.
    std::printf("  Mesh faces: %ld\n", (4 * tetpool->livecount + hullfacecount) / 2);
    std::printf("  Mesh subfaces: %ld\n", subfacepool->livecount);
    std::printf("  Mesh subsegments: %ld\n\n", subsegpool->livecount);
  } else {
    std::printf("  Convex hull faces: %ld\n\n", hullfacecount);
  }
  if (b->verbose > 0) {
    qualitystatistics();
    std::printf("\n");
  }
}

namespace {

// Eleven upper bounds make twelve bins, the last one open. The bounds must ascend, since ratiobin
// stops at the first one that fits.
const double radiusedgetable[11] = {0.707, 1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0, 2.5, 3.0, 10.0};
const double aspecttable[11] = {1.5, 2.0, 2.5, 3.0, 4.0, 6.0, 10.0, 15.0, 25.0, 50.0, 100.0};
// Nineteen limits bound 18 bins of unequal width: 5 degrees at both ends, 30 degrees from 80 to
// 110, and 10 elsewhere. The two bin functions below have these limits built in, so a change here
// must be made there too.
const int dihedrallimits[19] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 110, 120, 130, 140, 150, 160, 170, 175, 180};

// The first bin whose bound the ratio does not exceed, else the last.
int ratiobin(const double table[11], double ratio) {
  // With the radius-edge bounds, a ratio of 0.866 passes 0.707 but not 1.0 and gives bin 1, while
  // 12 passes all eleven and gives bin 11.
  int i = 0;
  while (i < 11 && ratio > table[i]) i++;
  return i;
}

// Below 80 the two bins under 10 degrees shift the tens up by one: 75 gives 7 + 1 = 8. From 110
// on, the wide bin 9 has swallowed three tens, so one is taken off: 115 gives 11 - 1 = 10.
int smallestanglebin(double a) {
  if (a < 5.0) return 0;
  if (a < 10.0) return 1;
  if (a >= 80.0 && a < 110.0) return 9;
  return a < 80.0 ? (int)(a / 10.0) + 1 : (int)(a / 10.0) - 1;
}

// The finer split is at the top here. The six dihedral angles of a tetrahedron sum to more than
// 360 degrees, so the largest exceeds 60 and the bins under 10 degrees need no branch.
int largestanglebin(double a) {
  if (a >= 80.0 && a < 110.0) return 9;
  if (a >= 170.0 && a < 175.0) return 16;
  if (a >= 175.0) return 17;
  return a < 80.0 ? (int)(a / 10.0) + 1 : (int)(a / 10.0) - 1;
}

// Bins 0 to 5 go down the left column and 6 to 11 down the right. Bin i lies between t[i - 1] and
// t[i], so the first and last rows, with their open ends, are printed apart from the loop.
void printratiohistogram(const double t[11], const int h[12]) {
  std::printf("         < %-6.6g    :  %8d      | %6.6g - %-6.6g     :  %8d\n", t[0], h[0], t[5], t[6], h[6]);
  for (int i = 0; i < 4; i++) {
    std::printf("  %6.6g - %-6.6g    :  %8d      | %6.6g - %-6.6g     :  %8d\n", t[i], t[i + 1], h[i + 1],
                t[i + 6], t[i + 7], h[i + 7]);
  }
  std::printf("  %6.6g - %-6.6g    :  %8d      | %6.6g -            :  %8d\n", t[4], t[5], h[5], t[10], h[11]);
}

}  // namespace

void qembramesh::qualitystatistics() {
  std::printf("Mesh quality statistics:\n\n");
  int radiusedgehist[12] = {}, aspecthist[12] = {}, dihedralhist[18] = {};
  // No edge is longer than the sum of the box's three sides, so its square and cube are starting
  // values that any tetrahedron inside the box can only lower. With no tetrahedra they are printed
  // as they are.
  const double extent = xmax - xmin + ymax - ymin + zmax - zmin;
  double shortest = extent * extent, longest = 0.0;
  double smallestvolume = shortest * extent, largestvolume = 0.0;
  double smallestangle = 180.0, largestangle = 0.0;

  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    const point p[4] = {t[4], t[5], t[6], t[7]};
    // Edges 0 to 2 run from corner 3 to the other corners and serve as matrix rows below; 3 to 5
    // go round the remaining face. Lengths stay squared until they are printed or put in a ratio.
    double v[6][3], l2[6];
    for (int k = 0; k < 3; k++) {
      v[0][k] = p[0][k] - p[3][k];
      v[1][k] = p[1][k] - p[3][k];
      v[2][k] = p[2][k] - p[3][k];
      v[3][k] = p[1][k] - p[0][k];
      v[4][k] = p[2][k] - p[1][k];
      v[5][k] = p[0][k] - p[2][k];
    }
    double tetshortest = 0.0, tetlongest = 0.0;
    for (int i = 0; i < 6; i++) {
      l2[i] = v[i][0] * v[i][0] + v[i][1] * v[i][1] + v[i][2] * v[i][2];
      if (i == 0 || l2[i] < tetshortest) tetshortest = l2[i];
      if (i == 0 || l2[i] > tetlongest) tetlongest = l2[i];
    }
    double a[4][4] = {}, dsign = 0.0;
    int perm[4];
    for (int i = 0; i < 3; i++)
      for (int k = 0; k < 3; k++) a[i][k] = v[i][k];
    // The factors replace the matrix, and perm records the row order for the solves below. The
    // product of the pivots is the determinant up to sign, which fabs drops; a sixth of it is the
    // volume.
    lu_decmp(a, 3, perm, &dsign, 0);
    const double volume = std::fabs(a[perm[0]][0] * a[perm[1]][1] * a[perm[2]][2]) / 6.0;
    double n[4][3];
    // Solving for unit vector i gives a vector with product 1 with edge i and 0 with the other
    // two: it is normal to the face opposite corner i, points towards that corner, and its length
    // is one over the height there.
    for (int i = 0; i < 3; i++) {
      double rhs[4] = {0, 0, 0, 0};
      rhs[i] = 1.0;
      lu_solve(a, 3, perm, rhs, 0);
      for (int k = 0; k < 3; k++) n[i][k] = rhs[k];
    }
    // The four such vectors sum to zero, which yields the last one without another solve.
    for (int k = 0; k < 3; k++) n[3][k] = -(n[0][k] + n[1][k] + n[2][k]);
    double largestnormal = 0.0;
    for (int i = 0; i < 4; i++) {
      const double len = std::sqrt(n[i][0] * n[i][0] + n[i][1] * n[i][1] + n[i][2] * n[i][2]);
      // The longest normal belongs to the smallest height, so it must be taken before the vectors
      // are scaled to unit length for the angles.
      if (len > largestnormal) largestnormal = len;
      for (int k = 0; k < 3; k++) n[i][k] /= len;
    }
    // The circumcentre c, seen from corner 3, satisfies v[i] . c = |v[i]|^2 / 2 for the three
    // rows, so the length of the solution is the radius. For the corner tetrahedron with unit
    // legs, c = (0.5, 0.5, 0.5) and the radius is 0.866.
    double rhs[4] = {l2[0] / 2.0, l2[1] / 2.0, l2[2] / 2.0, 0.0};
    lu_solve(a, 3, perm, rhs, 0);
    const double radius = std::sqrt(rhs[0] * rhs[0] + rhs[1] * rhs[1] + rhs[2] * rhs[2]);

    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {3, 1}, {3, 2}};
    double tetsmallest = 180.0, tetlargest = 0.0;
    for (const auto& pr : pairs) {
      // Both normals point inwards, so the cosine of the angle between the faces is minus their
      // product.
      double k = -(n[pr[0]][0] * n[pr[1]][0] + n[pr[0]][1] * n[pr[1]][1] + n[pr[0]][2] * n[pr[1]][2]);
      // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
      k = k < -1.0 ? -1.0 : (k > 1.0 ? 1.0 : k);
      const double angle = std::acos(k) * 180.0 / 3.141592653589793;
      tetsmallest = angle < tetsmallest ? angle : tetsmallest;
      tetlargest = angle > tetlargest ? angle : tetlargest;
    }
    shortest = tetshortest < shortest ? tetshortest : shortest;
    longest = tetlongest > longest ? tetlongest : longest;
    smallestvolume = volume < smallestvolume ? volume : smallestvolume;
    largestvolume = volume > largestvolume ? volume : largestvolume;
    smallestangle = tetsmallest < smallestangle ? tetsmallest : smallestangle;
    largestangle = tetlargest > largestangle ? tetlargest : largestangle;

    radiusedgehist[ratiobin(radiusedgetable, radius / std::sqrt(tetshortest))]++;
    // Longest edge times longest normal is longest edge over smallest height. The corner
    // tetrahedron with unit legs gives 1.414 * 1.732 = 2.449, bin 2.
    aspecthist[ratiobin(aspecttable, std::sqrt(tetlongest) * largestnormal)]++;
    // Each tetrahedron is entered twice, by its smallest and its largest angle, so the bins add up
    // to twice the number of tetrahedra.
    dihedralhist[smallestanglebin(tetsmallest)]++;
    dihedralhist[largestanglebin(tetlargest)]++;
  }

  std::printf("  Smallest volume: %16.5g   |  Largest volume: %16.5g\n", smallestvolume, largestvolume);
  std::printf("  Shortest edge:   %16.5g   |  Longest edge:   %16.5g\n", std::sqrt(shortest), std::sqrt(longest));
  char largest[32];
  std::snprintf(largest, sizeof largest, "%.17g", largestangle);
  // The largest angle is cut to eight characters, not rounded: 179.99996 shows as 179.9999, where
  // %.5g would print 180. A shorter text such as 90 already ends earlier and is unaffected.
  largest[8] = '\0';
  std::printf("  Smallest dihedral: %14.5g   |  Largest dihedral:       %s\n\n", smallestangle, largest);

  std::printf("  Radius-edge ratio histogram:\n");
  printratiohistogram(radiusedgetable, radiusedgehist);
  std::printf("  (A tetrahedron's radius-edge ratio is its radius of circumsphere divided\n");
  std::printf("    by its shortest edge length)\n\n");
  std::printf("  Aspect ratio histogram:\n");
  printratiohistogram(aspecttable, aspecthist);
  std::printf("  (A tetrahedron's aspect ratio is its longest edge length divided by its\n");
  std::printf("    smallest side height)\n\n");
  std::printf("  Dihedral angle histogram:\n");
  // Bin k and bin k + 9 share a row, so nine rows cover all 18 bins.
  for (int k = 0; k < 9; k++) {
    std::printf("     %3d - %2d degrees:  %8d      |    %3d - %3d degrees:  %8d\n", dihedrallimits[k],
                dihedrallimits[k + 1], dihedralhist[k], dihedrallimits[k + 9], dihedrallimits[k + 10],
                dihedralhist[k + 9]);
  }
  std::printf("\n");
}

}  // namespace qembra_141
