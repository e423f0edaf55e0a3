// The image of a point of a periodic facet on its partner facet, and of a
// point of a periodic segment on its partner segment: mapped by the group's
// matrix and located there, first from the handle the group remembers, for
// facets else by a scan of all subfaces with a tolerance widened in rounds.
#include "qembra141/qembramesh.h"

#include "qembra141/periodic/periodic_internal.h"

#include <cstdio>

namespace qembra_141 {

namespace {

// A handle that still names a live subface of the facet with `marker`.
bool usable(const qembramesh& m, const qembramesh::face& s, int marker) {
  return s.sh != nullptr && s.sh != m.dummysh && s.sh[3] != nullptr && s.sh[4] != nullptr &&
         s.sh[5] != nullptr && periodic::facetmarker(m.input, m, s.sh) == marker;
}

bool inplane(const qembramesh& m, const qembramesh::face& s, const double* p, double eps) {
  const double* a = qembramesh::sorg(s);
  const double* b = qembramesh::sdest(s);
  const double* c = qembramesh::sapex(s);
  return m.iscoplanar(a, b, c, p, orient3d(a, b, c, p), eps);
}

}  // namespace

qembramesh::locateresult qembramesh::getsubpbcsympoint(double* pt, face* sub, double* sympoint,
                                                       face* symsub) {
  pbcdata* g = nullptr;
  int side = 0, target = 1;
  getsubpbcgroup(sub, &g, &side, &target);
  periodic::transform(g->transmat[side], pt, sympoint);
  const int marker = g->fmark[target];
  const double tol = behavior->coplanartol;

  // The facet's above point orients the walk; it is made when first needed.
  auto loadabove = [this](face* s) {
    point above = facetabovepts[shellmark(s->sh)];
    if (above != nullptr) {
      abovepoint = above;
    } else {
      getfacetabovepoint(s);
    }
  };

  face found = g->ss[target];
  locateresult loc = OUTSIDE;
  if (usable(*this, found, marker) && inplane(*this, found, sympoint, 100.0 * tol)) {
    loadabove(&found);
    loc = locatesub(sympoint, &found, 0, 100.0 * tol);
  }
  if (loc == OUTSIDE) {
    // A caller may be walking the subfaces: its cursor is put back.
    const memorypool::keptwalk kept(subfacepool);
    found.sh = nullptr;
    found.shver = 0;
    double eps = 100.0 * tol;
    for (int round = 0; round < 3 && loc == OUTSIDE; round++, eps *= 10.0) {
      subfacepool->traversalinit();
      while (shellface rec = shellfacetraverse(subfacepool)) {
        face s;
        s.sh = rec;
        if (periodic::facetmarker(input, *this, rec) != marker || !inplane(*this, s, sympoint, eps)) {
          continue;
        }
        loadabove(&s);
        loc = locatesub(sympoint, &s, 0, eps);
        if (loc != OUTSIDE) {
          found = s;
          break;
        }
      }
    }
  }
  g->ss[target] = found;
  *symsub = found;
  // Not found on the partner facet: the caller decides.
  if (loc == OUTSIDE) return OUTSIDE;
  return adjustlocatesub(sympoint, symsub, loc, tol);
}

qembramesh::face periodic::livesubsegment(qembramesh& m, qembramesh::face known, int mark) {
  if (known.sh != nullptr && known.sh != m.dummysh && known.sh[3] != nullptr && m.shellmark(known.sh) == mark) {
    return known;
  }
  // A caller may be walking the subsegments: its cursor is put back.
  qembramesh::memorypool* pool = m.subsegpool;
  const qembramesh::memorypool::keptwalk kept(pool);
  qembramesh::face found = {m.dummysh, 0};
  pool->traversalinit();
  while (qembramesh::shellface rec = m.shellfacetraverse(pool)) {
    if (m.shellmark(rec) != mark) continue;
    found.sh = rec;
    break;
  }
  return found;
}

qembramesh::locateresult qembramesh::getsegpbcsympoint(double* pt, face* seg, double* sympoint,
                                                       face* symseg, int group) {
  if (segpbctable == nullptr || group < 0 || group >= segpbctable->len()) {
    internalerror(
        "Internal error in getsegpbcsympoint():  There is no segment group %d.\n", group);
  }
  pbcdata* g = static_cast<pbcdata*>((*segpbctable)[group]);
  const int side = shellmark(seg->sh) == g->segid[0] ? 0 : 1;
  periodic::transform(g->transmat[side], pt, sympoint);
  g->ss[1 - side] = periodic::livesubsegment(*this, g->ss[1 - side], g->segid[1 - side]);
  *symseg = g->ss[1 - side];
  if (symseg->sh == dummysh) return OUTSIDE;
  const locateresult loc = locateseg(sympoint, symseg);
  return adjustlocateseg(sympoint, symseg, loc, 100.0 * behavior->coplanartol);
}

}  // namespace qembra_141
