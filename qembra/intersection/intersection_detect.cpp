// The self-intersection check of a surface: the subfaces go to the shared
// search (intersection_search.h), and only the subfaces it reports stay;
// the segments that bound no facet are searched against each other and
// the facets' edges.
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "qembra/intersection/intersection_search.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::interecursive(shellface* subfacearray, int arraysize, int axis, double bxmin,
                               double bxmax, double bymin, double bymax, double bzmin,
                               double bzmax, int* internum) {
  std::unique_ptr<shellface[]> owned(subfacearray);
  const int n = arraysize > 0 ? arraysize : 0;
  std::vector<searchtriangle> tris;
  tris.reserve((size_t)n);
  for (int i = 0; i < n; i++) {
    shellface s = subfacearray[i];
    face f;
    f.sh = s;
    point abc[3] = {s[3], s[4], s[5]};
    tris.push_back(searchtriangleof(*this, abc, shellmark(f)));
  }
  std::unique_ptr<bool[]> hit(new bool[n > 0 ? n : 1]());
  const boxsplit::settings how{behavior->quiet != 0, behavior->verbose, perturbationunit()};
  const double lo[3] = {bxmin, bymin, bzmin}, hi[3] = {bxmax, bymax, bzmax};
  *internum += findsurfacepairs(tris, axis, lo, hi, how, hit.get());
  for (int i = 0; i < n; i++) {
    if (!hit[i]) continue;
    face f;
    f.sh = subfacearray[i];
    infect(f);
  }
}

// The segments that bound no facet (two-point facets) meet each other,
// the facets' edges and the facets only where the user sees them meet:
// every pair that meets but at a shared end or corner is printed and
// counted. They stay in the mesh; the faces written are the subfaces
// crossing, or crossed by such a segment, alone.
int qembramesh::reportsegmentcrossings(bool quiet) {
  const std::vector<searchsegment> segs = searchsegments(*this);
  if (segs.empty()) return 0;
  const std::vector<std::pair<int, int>> pairs = segmentcrossings(segs, ANYCONTACT);
  for (const auto& p : pairs) {
    if (quiet) break;
    const int* a = segs[(size_t)p.first].numbers;
    const int* b = segs[(size_t)p.second].numbers;
    std::printf("  Segment (%d, %d) intersects segment (%d, %d).\n", a[0], a[1], b[0], b[1]);
  }
  const std::vector<searchtriangle> tris = subfacetriangles(*this);
  const std::vector<std::pair<int, int>> met =
      segmentfacetcrossings(segs, tris, perturbationunit());
  std::vector<bool> hit(tris.size(), false);
  for (const auto& p : met) {
    hit[(size_t)p.second] = true;
    if (quiet) continue;
    const int* a = segs[(size_t)p.first].numbers;
    const searchtriangle& t = tris[(size_t)p.second];
    std::printf("  Segment (%d, %d) intersects facet #%d at triangle:\n", a[0], a[1], t.facet);
    std::printf("    (%4d, %4d, %4d)\n", t.numbers[0], t.numbers[1], t.numbers[2]);
  }
  if (met.empty()) return (int)pairs.size();
  // subfacetriangles() listed the subfaces in the pool's order.
  size_t i = 0;
  subfacepool->traversalinit();
  for (shellface s = shellfacetraverse(subfacepool); s != nullptr;
       s = shellfacetraverse(subfacepool), i++) {
    face f;
    f.sh = s;
    if (hit[i]) infect(f);
  }
  return (int)(pairs.size() + met.size());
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
  internum += reportsegmentcrossings(quiet);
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
