// The image of a point of a periodic facet on its partner facet: mapped
// by the group's transformation and located among the partner's subfaces,
// first from the subface the group remembers, else by a search over all
// subfaces with a tolerance widened in three rounds.
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/regions/regions_internal.h"

namespace QEMBRA_NS {

// A subface of the partner facet to start a walk from.
bool qembramesh::usablepartner(const face& s, int partnermark) const {
  return s.sh != nullptr && s.sh != dummysh && !isdeadshell(s.sh) &&
         facetmarker(s) == partnermark;
}

// Locates q in the facet of s from s when q lies in s's plane within eps
// (the facet's above point made current); OUTSIDE otherwise.
qembramesh::locateresult qembramesh::locateonpartner(point q, face* s, double eps) {
  const point a = sorg(*s), b = sdest(*s), c = sapex(*s);
  if (!iscoplanar(a, b, c, q, orient3d(a, b, c, q), eps)) return OUTSIDE;
  useabovepoint(*s);
  return locatesub(q, s, 0, eps);
}

// Every live subface of the partner facet in pool order, in rounds of
// tolerance 100, 1000 and 10000 times -T.
qembramesh::locateresult qembramesh::searchpartner(point q, int partnermark, face* found) {
  double eps = 100.0 * behavior->coplanartolerance;
  for (int round = 0; round < 3; round++, eps *= 10.0) {
    subfacepool->traversalinit();
    while (shellface sh = shellfacetraverse(subfacepool)) {
      face s = {sh, 0};
      if (facetmarker(s) != partnermark) continue;
      locateresult loc = locateonpartner(q, &s, eps);
      if (loc != OUTSIDE) {
        *found = s;
        return loc;
      }
    }
  }
  found->sh = dummysh;
  found->shver = 0;
  return OUTSIDE;
}

qembramesh::locateresult qembramesh::getsubpbcsympoint(point newpoint, face* splitsub,
                                                        point sympoint, face* symsplitsub) {
  pbcdata* pd = nullptr;
  int f1 = 0, f2 = 1;
  getsubpbcgroup(splitsub, &pd, &f1, &f2);
  regions::transform(pd->sidematrix[f1], newpoint, sympoint);
  const int partnermark = pd->sidemark[f2];
  const double eps = 100.0 * behavior->coplanartolerance;

  face guess = pd->sidehandle[f2];
  locateresult loc = OUTSIDE;
  if (usablepartner(guess, partnermark)) {
    guess.shver = 0;
    loc = locateonpartner(sympoint, &guess, eps);
  }
  if (loc == OUTSIDE) {
    loc = searchpartner(sympoint, partnermark, &guess);
    pd->sidehandle[f2] = guess;
  }
  *symsplitsub = guess;
  if (loc == OUTSIDE) return OUTSIDE;
  return adjustlocatesub(sympoint, symsplitsub, loc, behavior->coplanartolerance);
}

}  // namespace QEMBRA_NS
