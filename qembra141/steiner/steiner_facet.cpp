// Suppressing a Steiner point inside a facet: its polygon triangulated
// again, the hole on each side of the facet refilled, or the whole
// suppression given back when a side cannot be filled.
#include <cstdio>

#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

bool qembramesh::suppressfacetpoint(face* supsh, list* frontlist, list* misfrontlist, list* ptlist,
                                    list* conlist, memorypool* viri, queue* flipqueue) {
  const point s = sapex(*supsh);
  if (behavior->verbose > 1) std::printf("    Suppress point %d in facet.\n", pointmark(s));
  const worklists w{frontlist, misfrontlist, ptlist, conlist, viri, flipqueue};
  double* const entry = dummytet[0];
  polygonwork poly;
  retriangulate(*this, s, *supsh, poly, w, nullptr);

  sidework sides[2];
  bool ok = true;
  for (int k = 0; k < 2 && ok; k++) {
    face h = *supsh;
    if (k == 1) sesym(h);
    triface t;
    stpivot(h, t);
    if (t.tet == dummytet) continue;
    takestar(*this, s, t, sides[k], ptlist);
    double n[3];
    orientnewsubs(&poly.newsubs, &h, n);
    ok = fillside(*this, s, t, &poly.newsubs, n, sides[k], w);
  }

  if (!ok) {
    unsuppressedcount++;
    undopolygon(*this, poly);
    for (sidework& side : sides) undoside(*this, side);
    dummytet[0] = entry;
    return false;
  }
  setpointtype(s, UNUSED_POINT);
  unusedcount++;
  freeoldpolygon(*this, poly);
  for (sidework& side : sides) freeall(*this, &side.oldtets);
  mendhullentry(*this, entry, sides, 2);
  return true;
}

}  // namespace qembra_141
