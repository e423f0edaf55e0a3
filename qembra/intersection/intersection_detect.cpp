// The self-intersection check of a surface: the subfaces go to the shared
// box split (intersection_boxsplit.h) as triangle arrays, and only the
// subfaces it reports stay.
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "qembra/intersection/intersection_boxsplit.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::interecursive(shellface* subfacearray, int arraysize, int axis, double bxmin,
                               double bxmax, double bymin, double bymax, double bzmin,
                               double bzmax, int* internum) {
  std::unique_ptr<shellface[]> owned(subfacearray);
  const int n = arraysize > 0 ? arraysize : 0;
  std::vector<const double*> corners((size_t)n * 3);
  std::vector<int> markers((size_t)n), numbers((size_t)n * 3);
  for (int i = 0; i < n; i++) {
    shellface s = subfacearray[i];
    face f;
    f.sh = s;
    markers[i] = shellmark(f);
    for (int k = 0; k < 3; k++) {
      corners[3 * i + k] = s[3 + k];
      numbers[3 * i + k] = pointmark(s[3 + k]);
    }
  }
  std::unique_ptr<bool[]> hit(new bool[n > 0 ? n : 1]());
  const boxsplit::triangles t{n, corners.data(), markers.data(), numbers.data()};
  const boxsplit::settings how{behavior->quiet != 0, behavior->verbose, perturbationunit()};
  const double lo[3] = {bxmin, bymin, bzmin}, hi[3] = {bxmax, bymax, bzmax};
  *internum += boxsplit::findall(t, axis, lo, hi, how, hit.get());
  for (int i = 0; i < n; i++) {
    if (!hit[i]) continue;
    face f;
    f.sh = subfacearray[i];
    infect(f);
  }
}

void qembramesh::detectinterfaces() {
  const bool quiet = behavior->quiet != 0;
  if (!quiet) std::printf("Detecting intersecting facets.\n");
  const long live = subfacepool->livecount;
  shellface* subfacearray = new (std::nothrow) shellface[live > 0 ? live : 1];
  if (subfacearray == nullptr) {
    if constexpr (version::kDetectNoMemoryNamesSplit) {
      std::printf("Error in interecursive():  Insufficient memory.\n");
      throw 1;
    }
    outofmemory();
  }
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
