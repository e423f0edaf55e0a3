// The self-intersection check of a surface: subfaces are split into boxes
// halved along x, y, z in turn until a split makes no progress; the pairs in
// such a box are classified exactly, and only the offending subfaces stay.
#include <cstdio>
#include <memory>
#include <new>
#include <set>
#include <utility>

#include "qembra142/io/behavior.h"
#include "qembra142/qembramesh.h"

namespace QEMBRA_NS {

struct qembramesh::interpairset {
  std::set<std::pair<shellface, shellface>> pairs;
};

namespace {
const char* const kAxisName[3] = {"x", "y", "z"};
}  // namespace

void qembramesh::testfacepairs(shellface* subfacearray, int arraysize, int* internum) {
  const bool quiet = behavior->quiet != 0;
  for (int i = 0; i < arraysize; i++) {
    shellface si = subfacearray[i];
    for (int j = i + 1; j < arraysize; j++) {
      shellface sj = subfacearray[j];
      std::pair<shellface, shellface> key = si < sj ? std::make_pair(si, sj) : std::make_pair(sj, si);
      if (reportedpairs->pairs.count(key) != 0) continue;
      intersectionresult r = tri_tri_inter(si[3], si[4], si[5], sj[3], sj[4], sj[5]);
      if (r != INTER_CROSSING && r != INTER_SAMETRIANGLE) continue;
      reportedpairs->pairs.insert(key);
      face fi, fj;
      fi.sh = si;
      fj.sh = sj;
      if (!quiet) {
        if (r == INTER_CROSSING) {
          std::printf("  Facet #%d intersects facet #%d at triangles:\n", shellmark(fi),
                      shellmark(fj));
          std::printf("    (%4d, %4d, %4d) and (%4d, %4d, %4d)\n", pointmark(si[3]),
                      pointmark(si[4]), pointmark(si[5]), pointmark(sj[3]), pointmark(sj[4]),
                      pointmark(sj[5]));
        } else {
          std::printf("  Facet #%d duplicates facet #%d at triangle:\n", shellmark(fi),
                      shellmark(fj));
          std::printf("    (%4d, %4d, %4d)\n", pointmark(si[3]), pointmark(si[4]),
                      pointmark(si[5]));
        }
      }
      (*internum)++;
      infect(fi);
      infect(fj);
    }
  }
}

void qembramesh::interecursive(shellface* subfacearray, int arraysize, int axis, double bxmin,
                               double bxmax, double bymin, double bymax, double bzmin,
                               double bzmax, int* internum) {
  // The outermost call owns the set of reported pairs; the nested calls
  // share it.
  std::unique_ptr<interpairset> owned;
  if (reportedpairs == nullptr) {
    owned.reset(new interpairset);
    reportedpairs = owned.get();
  }
  struct release {
    qembramesh* m;
    interpairset* owned;
    ~release() {
      if (owned != nullptr) m->reportedpairs = nullptr;
    }
  } guard{this, owned.get()};
  double lo[3] = {bxmin, bymin, bzmin}, hi[3] = {bxmax, bymax, bzmax};
  std::unique_ptr<shellface[]> input(subfacearray);
  int n = arraysize;
  for (;;) {
    if (behavior->verbose > 1) {
      std::printf("  Recur %d faces. Bbox (%g, %g, %g),(%g, %g, %g). %s-axis\n", n, lo[0], lo[1],
                  lo[2], hi[0], hi[1], hi[2], kAxisName[axis]);
    }
    std::unique_ptr<shellface[]> left(new (std::nothrow) shellface[n > 0 ? n : 1]);
    std::unique_ptr<shellface[]> right(new (std::nothrow) shellface[n > 0 ? n : 1]);
    if (!left || !right) {
      std::printf("Error in interecursive():  Insufficient memory.\n");
      throw 1;
    }
    const double mid = 0.5 * (lo[axis] + hi[axis]);
    int nl = 0, nr = 0;
    for (int i = 0; i < n; i++) {
      shellface s = input[i];
      double smin = s[3][axis], smax = s[3][axis];
      for (int k = 4; k < 6; k++) {
        if (s[k][axis] < smin) smin = s[k][axis];
        if (s[k][axis] > smax) smax = s[k][axis];
      }
      // A subface touching or straddling the middle goes to both sides.
      if (smin <= mid) left[nl++] = s;
      if (smax >= mid) right[nr++] = s;
    }
    if (nl == n || nr == n) {
      if (behavior->verbose > 1) std::printf("  Checking intersecting faces.\n");
      testfacepairs(input.get(), n, internum);
      return;
    }
    input.reset();
    const int next = (axis + 1) % 3;
    double lhi[3] = {hi[0], hi[1], hi[2]};
    lhi[axis] = mid;
    interecursive(left.release(), nl, next, lo[0], lhi[0], lo[1], lhi[1], lo[2], lhi[2],
                  internum);
    lo[axis] = mid;
    input = std::move(right);
    n = nr;
    axis = next;
  }
}

void qembramesh::detectinterfaces() {
  const bool quiet = behavior->quiet != 0;
  if (!quiet) std::printf("Detecting intersecting facets.\n");
  const long live = subfacepool->livecount;
  shellface* subfacearray = new (std::nothrow) shellface[live > 0 ? live : 1];
  if (subfacearray == nullptr) outofmemory();
  int n = 0;
  subfacepool->traversalinit();
  for (shellface s = shellfacetraverse(subfacepool); s != nullptr && n < live;
       s = shellfacetraverse(subfacepool)) {
    subfacearray[n++] = s;
  }
  int internum = 0;
  interecursive(subfacearray, n, 0, xmin, xmax, ymin, ymax, zmin, zmax, &internum);
  if (!quiet) {
    if (internum == 0) {
      std::printf("\nNo faces are intersecting.\n\n");
    } else {
      std::printf("\n!! Found %d pairs of faces are intersecting.\n\n", internum);
    }
  }
  if (internum == 0) {
    subfacepool->restart();
    return;
  }
  subfacepool->traversalinit();
  for (shellface s = shellfacetraverse(subfacepool); s != nullptr;
       s = shellfacetraverse(subfacepool)) {
    face f;
    f.sh = s;
    if (infected(f)) {
      uninfect(f);
    } else {
      shellfacedealloc(subfacepool, s);
    }
  }
}

}  // namespace QEMBRA_NS
