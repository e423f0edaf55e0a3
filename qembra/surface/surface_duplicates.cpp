// Facets given more than once: a facet whose subfaces have the corners of
// the subfaces of a facet met earlier, one for one, adds nothing to the
// surface, and its copies at every edge would stand where the one ring of
// subfaces around the edge is built, so it is deleted before the segments
// are unified.
// Every version compiles this on its own mesh.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "qembra/mesh/mesh_structure.h"
#include "qembra/surface/surface_duplicatewarning.h"

namespace QEMBRA_NS {

namespace {

typedef std::array<qembramesh::point, 3> corners;

corners cornersof(qembramesh::shellface s) {
  corners c = {qembramesh::sorg(qembramesh::face{s, 0}), qembramesh::sdest(qembramesh::face{s, 0}),
               qembramesh::sapex(qembramesh::face{s, 0})};
  std::sort(c.begin(), c.end(), std::less<qembramesh::point>());
  return c;
}

typedef std::map<corners, qembramesh::shellface> firstsubfaces;

// The facets that are an earlier one again, subface for subface (`first`:
// the first subface on each three corners). A facet that covers a part of
// another is not among them: the facet recovery sees to it.
std::set<int> facetsagain(const qembramesh& m, const std::vector<qembramesh::shellface>& subs,
                          firstsubfaces& first) {
  // Per facet: its subfaces, those that repeat another facet's, and that
  // facet (0 when they repeat several).
  struct tally {
    long subfaces = 0, repeated = 0;
    int of = -1;
  };
  std::map<int, tally> facets;
  for (qembramesh::shellface s : subs) {
    const qembramesh::shellface f = first[cornersof(s)];
    const int mark = m.shellmark(qembramesh::face{s, 0}), other = m.shellmark(qembramesh::face{f, 0});
    tally& t = facets[mark];
    t.subfaces++;
    if (f == s || other == mark) continue;
    t.repeated++;
    t.of = t.of == -1 || t.of == other ? other : 0;
  }
  std::set<int> again;
  for (const auto& it : facets) {
    const tally& t = it.second;
    if (t.repeated == t.subfaces && t.of > 0 && facets.at(t.of).subfaces == t.subfaces) {
      again.insert(it.first);
    }
  }
  return again;
}

}  // namespace

void qembramesh::dropduplicatedfacets() {
  // A periodic group holds a subface of each of its facets.
  if (haspbc) return;
  // The first subface on each three corners, in pool order.
  firstsubfaces first;
  std::vector<shellface> subs;
  subfacepool->traversalinit();
  while (shellface s = shellfacetraverse(subfacepool)) {
    first.emplace(cornersof(s), s);
    subs.push_back(s);
  }
  const std::set<int> again = facetsagain(*this, subs, first);
  for (shellface s : subs) {
    if (again.count(shellmark(face{s, 0})) == 0) continue;
    const face kept = {first[cornersof(s)], 0};
    face dup = {s, 0};
    qembra_duplicates::warnduplicated(*this, kept, dup);
    // Each facet was meshed on its own: the subsegments at its edges are
    // its own, and its subfaces link only to one another.
    for (dup.shver = 0; dup.shver < 6; dup.shver += 2) {
      face g;
      ssubseg(dup, g);
      if (g.sh != dummysh && g.sh != nullptr && !isdeadshell(g.sh)) shellfacedealloc(subsegpool, g.sh);
    }
    // The outer shell face names the last facet's first subface, where
    // planar location starts.
    if (decodeptr(dummysh[0]) == s) dummysh[0] = encode(kept.sh, 0);
    shellfacedealloc(subfacepool, s);
  }
}

}  // namespace QEMBRA_NS
