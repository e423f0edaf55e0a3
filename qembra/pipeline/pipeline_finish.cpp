// The steps of a run after construction: boundary recovery, repair and
// refinement, the output, the checks and the report.
#include <cstdio>
#include <vector>

#include "qembra/pipeline/pipeline.h"

namespace QEMBRA_NS {
namespace pipeline {

namespace {

bool noselfcheck(const qembrabehavior* b) { return b->selfintersect != 1; }

// The segments and facets inside the volume. The input's triangles are
// kept for the crossing search until quality refinement is done.
void recoverinside(qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  m.markacutevertices(89.0);
  m.keepinputsurface();
  m.refusecornerinside();
  m.refusesegmentacrossedge();
  m.refusesegmentthroughfacet();
  // Crossing input facets can break the recovery, and the refinement after
  // it, anywhere: the user is told which facets cross rather than asked to
  // report a bug.
  m.holdinginternal([&] {
    m.incrperturbvertices(b->coplanartolerance);
    m.delaunizesegments();
    // Periodic boundaries: perturb and recover until no point is added.
    while (m.haspbc) {
      long before = m.pointpool->livecount;
      m.incrperturbvertices(b->coplanartolerance);
      if (m.pointpool->livecount == before) break;
      before = m.pointpool->livecount;
      m.delaunizesegments();
      if (m.pointpool->livecount == before) break;
    }
    m.constrainedfacets();
  });
  m.refuseopenfacets();
}

// Step 6: the surface, then the segments and facets inside the volume (or,
// with -d, only the self-intersection check).
void recoverboundary(qembramesh& m, runclock& clock) {
  const qembrabehavior* b = m.behavior;
  if (!b->withshells || b->reconstruct) return;
  m.facetsholdinnerpoints = true;
  m.meshsurface();
  if (b->selfintersect == 1) {
    m.detectinterfaces();
  } else {
    recoverinside(m);
  }
  clock.lap(b->selfintersect == 1 ? "Intersection seconds:" : "Segment and facet seconds:");
}

// Steps 7 to 15.
void improve(qembramesh& m, qembraio* addin, runclock& clock) {
  const qembrabehavior* b = m.behavior;
  if (b->plc && noselfcheck(b)) {
    m.carveholesorrefuse();
    clock.lap("Hole seconds:");
  }
  if ((b->plc || b->reconstruct) && noselfcheck(b)) {
    m.optimizemesh(false);
    clock.lap("Repair seconds:");
  }
  if (b->plc && b->nosplitboundary && noselfcheck(b)) {
    m.removesteiners(false);
    clock.lap("Steiner removal seconds:");
  }
  if (b->insertpoints && addin != nullptr && addin->numberofpoints > 0) {
    m.insertconstrainedpoints(addin);
  }
  if (b->insertpoints && (b->plc || b->reconstruct)) clock.lap("Constrained points seconds:");
  if (b->sizemap) {
    m.interpolatesizemap();
    clock.lap("Size interpolating seconds:");
  }
  if (b->coarsen) {
    m.removesteiners(true);
    clock.lap("Mesh coarsening seconds:");
  }
  if (b->quality) {
    m.holdinginternal([&] { m.enforcequality(); });
    clock.lap("Quality seconds:");
    if (b->optimizelevel > 0) {
      m.optimizemesh(true);
      clock.lap("Optimize seconds:");
    }
    // Refused splits and the optimisation may leave tetrahedra above a
    // volume bound; they are split now.
    m.enforcevolumebounds();
  }
  // Tetrahedra flat or turned over in double arithmetic go once every
  // point is in place.
  if ((b->plc || b->reconstruct) && noselfcheck(b)) m.removeunsoundtets();
  // What stays above the bounds is named after those last flips, which
  // may leave other tetrahedra above the radius-edge bound.
  if (b->quality) m.reportbounds();
  // The boundary the output will name must still bound tetrahedra; a
  // lost piece is explained by crossing input facets when there are any.
  if (b->plc && noselfcheck(b)) m.holdinginternal([&] { m.refuselostboundary(); });
  std::vector<searchtriangle>().swap(m.inputsurface);
  clock.mark();
  if (!b->nojettison &&
      (m.duplicatecount > 0 || m.unusedcount > 0 ||
       (b->reconstruct && m.input->numberofcorners == 10))) {
    m.jettisonnodes();
  }
  if (b->elementorder > 1) m.highorder();
}

void notwriting(const qembrabehavior* b, const char* what) {
  if (!b->quiet) std::printf("NOT writing %s file.\n", what);
}

}  // namespace

// Steps 17 to 24.
void writeout(qembramesh& m, qembraio* out) {
  const qembrabehavior* b = m.behavior;
  const bool self = b->selfintersect == 1;
  const long tets = m.tetpool->livecount;
  // When the hole removal left no tetrahedron (a flat surface, after its
  // open-face warning), the boundary left over has no points in the output:
  // the result is empty, not faces naming points that were jettisoned.
  const bool boundary = self || tets > 0;
  const long subs =
      boundary && m.subfacepool != nullptr ? m.subfacepool->livecount : 0;
  if (out != nullptr) {
    // The lists below are numbered as the files would be: from 0 with -z.
    out->firstnumber = m.firstoutnumber();
    out->mesh_dim = m.input->mesh_dim;
  }
  if (b->nonodefile || b->noiteration) {
    notwriting(b, "a .node");
  } else if (!self || subs > 0) {
    m.outnodes(out);
  }
  if (b->noelefile) {
    notwriting(b, "an .ele");
  } else if (!self && tets > 0) {
    m.outelements(out);
  }
  if (b->nofacefile) {
    notwriting(b, "an .face");
  } else if (b->writeallfaces) {
    if (tets > 0) m.outfaces(out);
  } else if (self || b->plc || b->reconstruct) {
    if (subs > 0) m.outsubfaces(out);
  } else if (tets > 0) {
    m.outhullfaces(out);
  }
  if (m.haspbc) m.outpbcnodes(out);
  if (b->writeedges == 1) {
    if (boundary) m.outsubsegments(out);
  } else if (b->writeedges >= 2) {
    m.outedges(out);
  }
  if (out == nullptr) {
    inputkindtype k = b->inputkind;
    if (b->plc && (k == INPUT_OFF || k == INPUT_PLY || k == INPUT_STL)) m.outsmesh(b->outfilename);
    if (b->writemedit) m.outmesh2medit(b->outfilename);
    if (b->writegid) m.outmesh2gid(b->outfilename);
    if (b->writeoff) m.outmesh2off(b->outfilename);
  }
  if (b->writeneighbors) m.outneighbors(out);
  if (b->writevoronoi) m.outvoronoi(out);
}

namespace {

// Step 26.
void check(qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  if (b->checklevel <= 0) return;
  m.checkmesh();
  if (m.subfacecheck) m.checkshells();
  if (b->checklevel > 1) m.checkdelaunay(0.0, nullptr);
  if (b->checklevel > 2 && (b->quality || b->reconstruct)) m.checkconforming();
}

}  // namespace

void finishmesh(qembramesh& m, qembraio* out, qembraio* addin, runclock& clock) {
  const qembrabehavior* b = m.behavior;
  recoverboundary(m, clock);
  improve(m, addin, clock);
  clock_t outputstart = clock.last();
  if (!b->quiet) std::printf("\n");
  writeout(m, out);
  if (!b->quiet) {
    std::printf("\nOutput seconds:  %g\n", clock.since(outputstart));
    std::printf("Total running seconds:  %g\n", clock.since(clock.start()));
  }
  check(m);
  if (!b->quiet) m.statistics();
}

}  // namespace pipeline
}  // namespace QEMBRA_NS
