// tetrahedralize: one whole meshing run, from the input structure to the
// output files or structure. Failures are integers thrown after a message;
// both meshes of the run are released on every way out.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "qembra/pipeline/pipeline.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

void terminateqembra(int code) { throw code; }

namespace {

// Steps 2 and 5: the background mesh, from its own input or as a copy of
// the working mesh.
void makebackground(qembramesh& m, std::unique_ptr<qembramesh>& bgm, qembraio* bgmin) {
  bgm.reset(new qembramesh());
  bgm->behavior = m.behavior;
  bgm->input = bgmin;
  bgm->machineepsilon = exactinit();
  m.bgm = bgm.get();
}

void buildbackground(qembramesh& m, qembramesh& bgm, qembraio* bgmin) {
  if (bgmin != nullptr) {
    bgm.initializepools();
    bgm.transfernodes();
    bgm.reconstructmesh();
  } else {
    bgm.input = m.input;
    bgm.initializepools();
    m.duplicatebgmesh();
  }
}

// -m takes every point's size from the input's .mtr file or from a
// background mesh; a point without one would stop the run later as a
// point of size 0, which says nothing of the file that was not there.
void needsizes(const qembramesh& m, const qembrabehavior* b, const qembraio* bgmin) {
  if (!b->sizemap || bgmin != nullptr || m.input->pointmtrlist != nullptr || m.metriccount < 1) return;
  // A run on a structure (no file named) has the placeholder name.
  if (b->infilename[0] != '\0' && std::strcmp(b->infilename, "qembra-tmpfile") != 0) {
    std::printf("Error:  The -m switch takes the sizes at the points from %s.mtr, which cannot "
                "be read.\n", b->infilename);
  } else {
    std::printf("Error:  The -m switch takes the sizes at the points from the input's .mtr "
                "file, and none was read.\n");
  }
  throw 1;
}

// One run with the Steiner points in facets that earlier runs asked for.
void runonce(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* addin, qembraio* bgmin,
             const std::vector<qembramesh::facetsteiner>& steiners) {
  qembramesh m;
  pipeline::runclock clock(b);
  m.input = in;
  m.behavior = b;
  m.machineepsilon = exactinit();
  m.steinerbudget = b->steinerlimit;
  m.facetsteiners = steiners;
  m.facetsteinersallowed = !b->nosplitboundary;
  // Declared after the working mesh: released first.
  std::unique_ptr<qembramesh> bgm;
  if (b->sizemap) makebackground(m, bgm, bgmin);

  m.initializepools();
  needsizes(m, b, bgmin);
  m.transfernodes();
  m.makefacetsteiners();
  if (b->reconstruct) {
    m.reconstructmesh();
    clock.lap("Mesh reconstruction seconds:");
  } else {
    m.delaunizevertices();
    clock.lap("Delaunay seconds:");
  }
  if (b->sizemap) {
    buildbackground(m, *bgm, bgmin);
    clock.lap("Background mesh reconstruct seconds:");
  }
  pipeline::finishmesh(m, out, addin, clock);
}

}  // namespace

// A run that a subface of a facet stopped starts over with the Steiner
// point it asked for in that facet (a run adds no more than it allows).
void tetrahedralize(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* addin,
                    qembraio* bgmin) {
  std::vector<qembramesh::facetsteiner> steiners;
  for (;;) {
    try {
      runonce(b, in, out, addin, bgmin, steiners);
      return;
    } catch (const qembramesh::facetsteiner& s) {
      steiners.push_back(s);
    }
  }
}

void tetrahedralize(const char* switches, qembraio* in, qembraio* out, qembraio* addin,
                    qembraio* bgmin) {
  qembrabehavior b;
  char copy[QEMBRA_FILENAMESIZE];
  std::snprintf(copy, sizeof copy, "%s", switches != nullptr ? switches : "");
  char* argv[1] = {copy};
  if (!b.parse_commandline(0, argv)) throw 1;
  tetrahedralize(&b, in, out, addin, bgmin);
}

}  // namespace QEMBRA_NS
