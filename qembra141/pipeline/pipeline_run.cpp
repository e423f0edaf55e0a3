// tetrahedralize: one whole meshing run, from the input structure to the
// output structure or files. Failures are integers thrown after their
// message; both meshes of the run are released on every way out.
#include <cstdio>
#include <memory>
#include <vector>

#include "qembra141/pipeline/pipeline.h"

namespace qembra_141 {

void terminateqembra(int code) { throw code; }

namespace {

// The background mesh of -b, on the caller's background input, sharing
// the run's switches.
std::unique_ptr<qembramesh> makebackground(qembramesh& m, qembraio* bgmin) {
  std::unique_ptr<qembramesh> bgm(new qembramesh());
  bgm->behavior = m.behavior;
  bgm->input = bgmin;
  bgm->macheps = exactinit();
  m.bgm = bgm.get();
  return bgm;
}

// One run with the Steiner points in facets that earlier runs asked for.
void runonce(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* bgmin,
             const std::vector<qembramesh::facetsteiner>& steiners) {
  qembramesh m;
  pipeline::runclock clock(b);
  m.behavior = b;
  m.input = in;
  m.macheps = exactinit();
  m.steinersleft = b->maxsteiner;
  m.facetsteiners = steiners;
  m.facetsteinersallowed = !b->noboundarysplit;
  // Declared after the working mesh, so released before it.
  std::unique_ptr<qembramesh> bgm;
  if (b->usebgmesh) bgm = makebackground(m, bgmin);

  m.initializepools();
  m.transfernodes();
  m.makefacetsteiners();
  clock.stamp();
  pipeline::construct(m, clock);
  pipeline::recoverboundary(m, clock);
  pipeline::improve(m, bgm.get(), clock);
  const int improved = clock.latest();

  pipeline::prepareoutput(m);
  if (!b->quiet) std::printf("\n");
  pipeline::writeout(m, out);
  clock.stamp();
  if (!b->quiet) {
    std::printf("\nOutput seconds:  %g\n", clock.since(improved));
    std::printf("Total running seconds:  %g\n", clock.since(0));
  }
  pipeline::runchecks(m);
  if (!b->quiet) m.statistics();
}

}  // namespace

// A run that a subface of a facet stopped starts over with the Steiner
// point it asked for in that facet (a run adds no more than it allows).
void tetrahedralize(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* bgmin) {
  if (b->usebgmesh && bgmin == nullptr) {
    std::printf("Error:  Switch -b needs a background mesh, and none was given.\n");
    throw 1;
  }
  std::vector<qembramesh::facetsteiner> steiners;
  for (;;) {
    try {
      runonce(b, in, out, bgmin, steiners);
      return;
    } catch (const qembramesh::facetsteiner& s) {
      steiners.push_back(s);
    }
  }
}

void tetrahedralize(const char* switches, qembraio* in, qembraio* out, qembraio* bgmin) {
  qembrabehavior b;
  char copy[1024];
  std::snprintf(copy, sizeof copy, "%s", switches != nullptr ? switches : "");
  char* argv[1] = {copy};
  if (!b.parse_commandline(0, argv)) throw 1;
  tetrahedralize(&b, in, out, bgmin);
}

}  // namespace qembra_141
