// The Steiner point removal run: its phases over the facets, the segments
// and the volume in turn, each repeated until a pass removes nothing, the
// smoothing of relocated points that stay, and the summary lines.
#include <cstdio>

#include "qembra/qembramesh.h"
#include "qembra/steiner/steiner_remove.h"

namespace QEMBRA_NS {

void qembramesh::removesteiners(bool coarsen) {
  if (!behavior->quiet) std::printf(coarsen ? "Coarsening mesh.\n" : "Removing Steiner points.\n");
  removallists w;
  const int dropped = unusedcount;
  smoothvolpoints = 0;
  cavityexpcount = 0;

  while (removefacetpoints(coarsen, w)) {
  }
  if (coarsen) gluesegments();
  while (removesegmentpoints(coarsen, w)) {
  }
  if (relocatedcount > 0 || coarsen) {
    while (removevolumepoints(coarsen, w)) {
    }
  }
  if (!coarsen && suppvolcount < relocatedcount) smoothrelocated();
  if (behavior->verbose > 0) reportremoval(coarsen, unusedcount - dropped);
}

void qembramesh::reportremoval(bool coarsen, int dropped) {
  if (coarsen) {
    std::printf("  %d points are removed.\n", dropped);
  } else {
    std::printf("  %d points removed from boundary", dropped);
    if (cavityexpcount > 0) std::printf(" (%d cavity corrections)", (int)cavityexpcount);
    std::printf("\n");
    if (relocatedcount > 0) {
      std::printf("  %d points relocated (%d suppressed, %d collapsed).\n", (int)relocatedcount,
                  (int)(suppvolcount - collapsecount), (int)collapsecount);
    }
    if (smoothvolpoints > 0) std::printf("  %d points are smoothed.\n", (int)smoothvolpoints);
  }
  if (unsuppcount > 0) std::printf("  !! %d points are unsuppressed.\n", (int)unsuppcount);
}

bool qembramesh::inputpoint(point p) const {
  return pointmark(p) - input->firstnumber < input->numberofpoints;
}

// An input point with a nonzero marker is kept by the coarsening.
bool qembramesh::protectedpoint(point p) const {
  return inputpoint(p) && input->pointmarkerlist != nullptr &&
         input->pointmarkerlist[pointmark(p) - input->firstnumber] != 0;
}

std::vector<double**> qembramesh::liverecords(memorypool* pool, bool tetrahedra) {
  std::vector<double**> live;
  pool->traversalinit();
  while (void* rec = pool->traverse()) {
    double** r = static_cast<double**>(rec);
    if (tetrahedra ? !isdead(r) : !isdeadshell(r)) live.push_back(r);
  }
  return live;
}

}  // namespace QEMBRA_NS
