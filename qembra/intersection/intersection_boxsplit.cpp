// The box split of the self-intersection check and its direct pair tests,
// on the triangle arrays every version fills from its subfaces. A pair met
// in several boxes is tested in each but printed and counted once.
#include "qembra/intersection/intersection_boxsplit.h"

#include <cstdio>
#include <memory>
#include <new>
#include <set>
#include <utility>

#include "qembra/intersection/contact.h"

namespace QEMBRA_NS {
namespace boxsplit {

namespace {

const char* const kAxisName[3] = {"x", "y", "z"};

struct run {
  const triangles& t;
  const settings& how;
  bool* hit;
  std::set<std::pair<int, int>> reported;
  int pairs = 0;
};

const double* corner(const triangles& t, int i, int k) { return t.corners[3 * i + k]; }

void report(const run& r, int i, int j, contactresult kind) {
  if (r.how.quiet) return;
  const int* a = r.t.numbers + 3 * i;
  const int* b = r.t.numbers + 3 * j;
  if (kind == INTERSECTING) {
    std::printf("  Facet #%d intersects facet #%d at triangles:\n", r.t.markers[i], r.t.markers[j]);
    std::printf("    (%4d, %4d, %4d) and (%4d, %4d, %4d)\n", a[0], a[1], a[2], b[0], b[1], b[2]);
  } else {
    std::printf("  Facet #%d duplicates facet #%d at triangle:\n", r.t.markers[i], r.t.markers[j]);
    std::printf("    (%4d, %4d, %4d)\n", a[0], a[1], a[2]);
  }
}

// Every pair of the box, in array order; the subsets keep the order of the
// whole, so the first of a printed pair is always the earlier triangle.
void testpairs(run& r, const int* box, int n) {
  for (int x = 0; x < n; x++) {
    const int i = box[x];
    for (int y = x + 1; y < n; y++) {
      const int j = box[y];
      const std::pair<int, int> key = i < j ? std::make_pair(i, j) : std::make_pair(j, i);
      if (r.reported.count(key) != 0) continue;
      contactresult kind =
          tri_tri_inter(corner(r.t, i, 0), corner(r.t, i, 1), corner(r.t, i, 2), corner(r.t, j, 0),
                        corner(r.t, j, 1), corner(r.t, j, 2), r.how.unit);
      if (kind != INTERSECTING && kind != TOUCHFACE) continue;
      r.reported.insert(key);
      report(r, i, j, kind);
      r.pairs++;
      r.hit[i] = true;
      r.hit[j] = true;
    }
  }
}

void split(run& r, int* subset, int n, int axis, double lo[3], double hi[3]) {
  std::unique_ptr<int[]> input(subset);
  // The upper half is carried on in this call: only the lower one recurses.
  for (;;) {
    if (r.how.verbose > 1) {
      std::printf("  Recur %d faces. Bbox (%g, %g, %g),(%g, %g, %g). %s-axis\n", n, lo[0], lo[1],
                  lo[2], hi[0], hi[1], hi[2], kAxisName[axis]);
    }
    std::unique_ptr<int[]> left(new (std::nothrow) int[n > 0 ? n : 1]);
    std::unique_ptr<int[]> right(new (std::nothrow) int[n > 0 ? n : 1]);
    if (!left || !right) {
      std::printf("Error in interecursive():  Insufficient memory.\n");
      throw 1;
    }
    const double mid = 0.5 * (lo[axis] + hi[axis]);
    int nl = 0, nr = 0;
    for (int x = 0; x < n; x++) {
      const int i = input[x];
      double smin = corner(r.t, i, 0)[axis], smax = smin;
      for (int k = 1; k < 3; k++) {
        const double c = corner(r.t, i, k)[axis];
        if (c < smin) smin = c;
        if (c > smax) smax = c;
      }
      // A triangle touching or straddling the middle goes to both sides.
      if (smin <= mid) left[nl++] = i;
      if (smax >= mid) right[nr++] = i;
    }
    if (nl == n || nr == n) {
      if (r.how.verbose > 1) std::printf("  Checking intersecting faces.\n");
      testpairs(r, input.get(), n);
      return;
    }
    input.reset();
    const int next = (axis + 1) % 3;
    double lhi[3] = {hi[0], hi[1], hi[2]};
    lhi[axis] = mid;
    double llo[3] = {lo[0], lo[1], lo[2]};
    split(r, left.release(), nl, next, llo, lhi);
    lo[axis] = mid;
    input = std::move(right);
    n = nr;
    axis = next;
  }
}

}  // namespace

int findpairs(const triangles& t, int* subset, int n, int axis, const double lo[3],
              const double hi[3], const settings& how, bool* hit) {
  run r{t, how, hit, {}, 0};
  double l[3] = {lo[0], lo[1], lo[2]}, h[3] = {hi[0], hi[1], hi[2]};
  split(r, subset, n, axis, l, h);
  return r.pairs;
}

}  // namespace boxsplit
}  // namespace QEMBRA_NS
