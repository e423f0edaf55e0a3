// Undoing a point insertion that split a tetrahedron, a face or an edge,
// and undoing a chain of recorded flips, newest first.
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::undosite(insertsiteresult insresult, triface* splittet, point torg,
                          point tdest, point tapex, point toppo) {
  if (insresult != INSERTINTET && insresult != INSERTONFACE && insresult != INSERTONEDGE) return;
  findface(splittet, torg, tdest, tapex);
  if (oppo(*splittet) != toppo) {
    // The face was found from its other side.
    tetneighborself(*splittet);
    findedge(splittet, torg, tdest);
  }
  if (insresult == INSERTINTET) {
    unsplittetrahedron(splittet);
  } else if (insresult == INSERTONFACE) {
    unsplittetface(splittet);
  } else {
    unsplittetedge(splittet);
  }
}

void qembramesh::undoflip(badface* lastflip) {
  for (badface* r = lastflip; r != nullptr; r = r->nextitem) {
    findface(&r->tt, r->forg, r->fdest, r->fapex);
    switch ((int)r->key) {
      case T23: flip32(&r->tt, nullptr); break;
      case T32: flip23(&r->tt, nullptr); break;
      case T22:
      case T44: flip22(&r->tt, nullptr); break;
      default: break;
    }
  }
}

}  // namespace QEMBRA_NS
