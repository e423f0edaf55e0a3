// The box split of the self-intersection check and its direct pair tests,
// on the triangle arrays every version fills from its subfaces. A pair that
// lands together in several boxes is tested, printed and counted in one of
// them only.
#include "qembra/intersection/intersection_boxsplit.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "qembra/intersection/contact.h"

namespace QEMBRA_NS {
namespace boxsplit {

namespace {

const char* const kAxisName[3] = {"x", "y", "z"};

// The smallest and largest coordinate of a triangle's corners on each axis.
struct extent {
  double lo[3], hi[3];
};

// The part of space a box answers for: from lo (included) to hi (not
// included) on each axis. The halves of a split share its middle plane
// as boxes, but only the upper one answers for it, so the parts of the
// final boxes never overlap and together cover all space.
struct share {
  double lo[3], hi[3];
};

struct run {
  const triangles& t;
  const settings& how;
  bool* hit;
  std::vector<extent> box;  // by triangle
  int pairs = 0;
};

const double* corner(const triangles& t, int i, int k) { return t.corners[3 * i + k]; }

extent extentof(const triangles& t, int i) {
  extent e;
  for (int a = 0; a < 3; a++) {
    e.lo[a] = e.hi[a] = corner(t, i, 0)[a];
    for (int k = 1; k < 3; k++) {
      const double c = corner(t, i, k)[a];
      if (c < e.lo[a]) e.lo[a] = c;
      if (c > e.hi[a]) e.hi[a] = c;
    }
  }
  return e;
}

// Whether this box is the one to test the pair of triangles with extents
// u and w. Two triangles whose extents are apart on some axis share no
// point, and the exact classification could only say so: no box tests
// them. Otherwise their extents meet in a box whose lowest corner lies in
// both extents, so both triangles follow that corner into every half it
// goes to: the one box whose share holds the corner holds both triangles
// and tests them.
bool ownspair(const extent& u, const extent& w, const share& mine) {
  for (int a = 0; a < 3; a++) {
    if (u.hi[a] < w.lo[a] || w.hi[a] < u.lo[a]) return false;
    const double corner = std::max(u.lo[a], w.lo[a]);
    if (corner < mine.lo[a] || !(corner < mine.hi[a])) return false;
  }
  return true;
}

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

// Every pair of the box that it owns, in array order; the subsets keep the
// order of the whole, so the first of a printed pair is always the earlier
// triangle.
void testpairs(run& r, const int* box, int n, const share& mine) {
  for (int x = 0; x < n; x++) {
    const int i = box[x];
    for (int y = x + 1; y < n; y++) {
      const int j = box[y];
      if (!ownspair(r.box[i], r.box[j], mine)) continue;
      contactresult kind =
          tri_tri_inter(corner(r.t, i, 0), corner(r.t, i, 1), corner(r.t, i, 2), corner(r.t, j, 0),
                        corner(r.t, j, 1), corner(r.t, j, 2), r.how.unit);
      if (kind != INTERSECTING && kind != TOUCHFACE) continue;
      report(r, i, j, kind);
      r.pairs++;
      r.hit[i] = true;
      r.hit[j] = true;
    }
  }
}

// Parts the n triangles of `input` at the middle of the box on `axis`: a
// triangle touching or straddling the middle goes to both sides. False
// when one side would keep them all.
bool divide(const run& r, const int* input, int n, int axis, double mid, int* left, int& nl,
            int* right, int& nr) {
  nl = nr = 0;
  for (int x = 0; x < n; x++) {
    const int i = input[x];
    if (r.box[i].lo[axis] <= mid) left[nl++] = i;
    if (r.box[i].hi[axis] >= mid) right[nr++] = i;
  }
  return nl < n && nr < n;
}

void split(run& r, int* subset, int n, int axis, double lo[3], double hi[3], share mine) {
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
    // A group the middle of this axis does not divide (all of it on one
    // side, as a flat patch lying across a z split, or all of it touching
    // the middle) may still be divided along the other two; only a group
    // no axis divides is tested pair by pair.
    int nl = 0, nr = 0, tries = 0;
    double mid = 0.5 * (lo[axis] + hi[axis]);
    while (!divide(r, input.get(), n, axis, mid, left.get(), nl, right.get(), nr) && ++tries < 3) {
      axis = (axis + 1) % 3;
      mid = 0.5 * (lo[axis] + hi[axis]);
    }
    if (tries == 3) {
      if (r.how.verbose > 1) std::printf("  Checking intersecting faces.\n");
      testpairs(r, input.get(), n, mine);
      return;
    }
    input.reset();
    const int next = (axis + 1) % 3;
    double lhi[3] = {hi[0], hi[1], hi[2]};
    lhi[axis] = mid;
    double llo[3] = {lo[0], lo[1], lo[2]};
    share lower = mine;
    lower.hi[axis] = mid;
    split(r, left.release(), nl, next, llo, lhi, lower);
    lo[axis] = mid;
    mine.lo[axis] = mid;
    input = std::move(right);
    n = nr;
    axis = next;
  }
}

}  // namespace

int findpairs(const triangles& t, int* subset, int n, int axis, const double lo[3],
              const double hi[3], const settings& how, bool* hit) {
  run r{t, how, hit, {}, 0};
  r.box.reserve((size_t)t.count);
  for (int i = 0; i < t.count; i++) r.box.push_back(extentof(t, i));
  double l[3] = {lo[0], lo[1], lo[2]}, h[3] = {hi[0], hi[1], hi[2]};
  // The first box answers for all space, triangles beyond its bounds too.
  const double inf = std::numeric_limits<double>::infinity();
  split(r, subset, n, axis, l, h, share{{-inf, -inf, -inf}, {inf, inf, inf}});
  return r.pairs;
}

int findall(const triangles& t, int axis, const double lo[3], const double hi[3],
            const settings& how, bool* hit) {
  const int n = t.count > 0 ? t.count : 0;
  int* subset = new (std::nothrow) int[n > 0 ? n : 1];
  if (subset == nullptr) {
    std::printf("Error in interecursive():  Insufficient memory.\n");
    throw 1;
  }
  for (int i = 0; i < n; i++) subset[i] = i;
  return findpairs(t, subset, n, axis, lo, hi, how, hit);
}

}  // namespace boxsplit
}  // namespace QEMBRA_NS
