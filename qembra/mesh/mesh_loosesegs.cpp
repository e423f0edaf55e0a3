// The table of loose subsegments: those that bound no facet (a two-point
// facet, a segment inside the volume). No subface leads from the
// tetrahedra to them, so the edge searches, the edge splits and the
// boundary checks of every version look them up here by their end points.
// Every version compiles this on its own mesh.
#include "qembra/mesh/mesh_loosesegs.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

using qembra_loose::loosekey;

void qembramesh::collectloosesegs() {
  loosesegs.clear();
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    if (shellword(g, 0).sh != dummysh) continue;
    loosesegs[loosekey(g[3], g[4])] = g;
  }
}

qembramesh::face qembramesh::looseseg(point a, point b) const {
  face g;
  g.sh = dummysh;
  g.shver = 0;
  if (loosesegs.empty()) return g;
  const auto at = loosesegs.find(loosekey(a, b));
  // An entry outlives its record when the record is freed: only a live
  // one on the same two points counts.
  if (at == loosesegs.end() || isdeadshell(at->second)) return g;
  const shellface sh = at->second;
  if ((sh[3] == a && sh[4] == b) || (sh[3] == b && sh[4] == a)) g.sh = sh;
  return g;
}

void qembramesh::freelooseseg(shellface g) {
  for (int k = 1; k < 3; k++) {  // the chain is cut here
    const shellface n = decodeptr(g[k]);
    if (n == nullptr || n == dummysh || isdeadshell(n)) continue;
    for (int j = 1; j < 3; j++) {
      if (decodeptr(n[j]) == g) n[j] = encode(dummysh, 0);
    }
  }
  loosesegs.erase(loosekey(g[3], g[4]));
  shellfacedealloc(subsegpool, g);
}

}  // namespace QEMBRA_NS
