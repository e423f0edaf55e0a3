// The improvement steps of a run: added points (-i), the size map of a
// background mesh (-b), quality and smoothing.
#include "qembra141/pipeline/pipeline.h"

#include <cstring>
#include <vector>

namespace qembra_141 {
namespace pipeline {

namespace {

// Points of the "-a.node" file beside the input, unless the input came
// with its own; a missing file only warns. A run given by a switch string
// names no input: its placeholder name is no file of the user's, and the
// caller that read the input gives its added points itself.
void addpoints(qembramesh& m) {
  qembraio* in = m.input;
  bool named = std::strcmp(m.behavior->inputname, "qembra-tmpfile") != 0;
  if (in->numberofaddpoints == 0 && named) in->load_addnodes(m.behavior->inputname);
  if (in->numberofaddpoints > 0) m.insertaddpoints();
}

}  // namespace

void improve(qembramesh& m, qembramesh* bgm, runclock& clock) {
  const qembrabehavior* b = m.behavior;
  if (b->insertpoints) addpoints(m);
  clock.lap((b->plcinput || b->reconstruct) && m.input->numberofaddpoints > 0,
            "Add points seconds:");

  if (b->usebgmesh) {
    bgm->initializepools();
    bgm->transfernodes();
    bgm->reconstructmesh();
    m.interpolatesizemap();
  }
  clock.lap(b->usebgmesh != 0, "Background mesh reconstruct seconds:");

  if (b->quality) m.holdinginternal([&] { m.enforcequality(); });
  std::vector<searchtriangle>().swap(m.inputsurface);
  clock.lap(b->quality != 0, "Quality seconds:");

  const bool smooth = b->quality && b->smoothing;
  if (smooth) m.smoothmesh();
  clock.lap(smooth, "Smooth seconds:");
  // Refused splits and the smoothing may leave tetrahedra above a volume
  // bound; they are split now, and what stays is named.
  if (b->quality) m.enforcevolumebounds();
  if (b->quality) reportbounds(m);
}

}  // namespace pipeline
}  // namespace qembra_141
