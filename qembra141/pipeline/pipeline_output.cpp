// The output of a run: the points it drops and the second-order nodes it
// adds first, then in its fixed order points, tetrahedra, one kind of
// faces, periodic pairs, subsegments, the files for other programs and the
// neighbours; into the output structure or into files.
#include <cstdio>

#include "qembra141/pipeline/pipeline.h"

namespace qembra_141 {
namespace pipeline {

namespace {

void notwriting(const qembrabehavior* b, const char* what) {
  if (!b->quiet) std::printf("NOT writing %s file.\n", what);
}

long subfacecount(const qembramesh& m) {
  return m.subfacepool != nullptr ? m.subfacepool->livecount : 0;
}

// Points (with -d only when subfaces are left to name them).
void writenodes(qembramesh& m, qembraio* out) {
  const qembrabehavior* b = m.behavior;
  if (b->nonodefile || b->noiteration) {
    notwriting(b, "a .node");
  } else if (b->diagnose) {
    if (subfacecount(m) > 0) m.outnodes(out);
  } else {
    m.outnodes(out);
    if (b->writemetrics) m.outmetrics(out);
  }
}

// At most one kind of faces: all faces, the subfaces or the hull.
void writefaces(qembramesh& m, qembraio* out) {
  const qembrabehavior* b = m.behavior;
  const long tets = m.tetpool->livecount;
  if (b->nofacefile) {
    notwriting(b, "an .face");
  } else if (b->writefaces) {
    if (tets > 0) m.outfaces(out);
  } else if (b->diagnose || b->plcinput || b->reconstruct) {
    if (subfacecount(m) > 0) m.outsubfaces(out);
  } else if (tets > 0) {
    m.outhullfaces(out);
  }
}

// Files only: the surface of an OFF, PLY or STL input as a .smesh, and
// the formats of other programs.
void writeexports(qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  char* name = m.behavior->outfilename;
  typedef qembrabehavior B;
  const B::inputkindtype k = b->inputkind;
  if (b->plcinput && (k == B::INPUTOFF || k == B::INPUTPLY || k == B::INPUTSTL)) m.outsmesh(name);
  if (b->writemedit) m.outmesh2medit(name);
  if (b->writegid) m.outmesh2gid(name);
  if (b->writeoff) m.outmesh2off(name);
}

}  // namespace

void prepareoutput(qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  const bool secondorderinput = b->reconstruct && m.input->numberofcorners == 10;
  if (!b->keepallpoints && (m.duplicatecount > 0 || m.unusedcount > 0 || secondorderinput)) {
    m.jettisonnodes();
  }
  if (b->elementorder > 1) m.highorder();
}

void writeout(qembramesh& m, qembraio* out) {
  const qembrabehavior* b = m.behavior;
  if (out != nullptr) {
    // -z numbers every list from 0, and the structure says so.
    out->firstnumber = m.outfirstindex();
    out->mesh_dim = m.input->mesh_dim;
  }
  writenodes(m, out);
  if (b->noelefile) {
    notwriting(b, "an .ele");
  } else if (!b->diagnose && m.tetpool->livecount > 0) {
    m.outelements(out);
  }
  writefaces(m, out);
  if (m.haspbc) m.outpbcnodes(out);
  if (b->writeedges && b->plcinput && m.subsegpool != nullptr && m.subsegpool->livecount > 0) {
    m.outsubsegments(out);
  }
  if (out == nullptr) writeexports(m);
  if (b->writeneighbors) m.outneighbors(out);
}

}  // namespace pipeline
}  // namespace qembra_141
