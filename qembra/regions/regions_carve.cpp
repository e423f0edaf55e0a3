// The removal of the exterior and the holes of a PLC and the spreading of
// its regions' attributes and volume bounds (carveholes), the marking of
// the outside, and the location of hole and region points.
#include <cstdio>

#include "qembra/regions/regions_internal.h"

namespace QEMBRA_NS {

using regions::addvirus;

std::vector<qembramesh::tetrahedron> qembramesh::locateholes(const double* points, int n,
                                                              int stride) {
  std::vector<tetrahedron> found((size_t)(n > 0 ? n : 0), nullptr);
  for (int i = 0; i < n; i++) {
    const double* h = points + (size_t)stride * i;
    if (!inbox(h)) continue;
    triface t;
    // locate() reads the point only.
    if (locate(const_cast<double*>(h), &t) != OUTSIDE) found[i] = t.tet;
  }
  return found;
}

void qembramesh::infecthull(memorypool* viri) {
  if (behavior->verbose) std::printf("  Marking concavities for elimination.\n");
  // A tetrahedron is marked at its first hull face without a subface; its
  // other faces are not looked at.
  tetrahedron marked = nullptr;
  foreachface([&](const triface& t, bool hull) {
    if (!hull || t.tet == marked) return;
    face s = regions::subfaceat(*this, t);
    if (s.sh == dummysh) {
      addvirus(viri, t);
      marked = t.tet;
      return;
    }
    // A hull face of the PLC: it is boundary, whatever its facet said.
    if (shellmark(s) == 0) setshellmark(s, 1);
  });
}

void qembramesh::carveholes() {
  const qembrabehavior* b = behavior;
  qembraio* in = input;
  if (!b->quiet) {
    saycarving();
    // Points without a single facet bound no volume: every tetrahedron
    // is outside and goes, which the user should not have to guess.
    if (in->numberoffacets == 0 && in->numberofpoints > 0 && subfacepool->livecount == 0) {
      std::printf(
          "Warning:  The input has points but no facets: nothing bounds a volume, the mesh is "
          "empty.\n");
    }
  }
  memorypool viri((int)sizeof(tetrahedron), regions::kPoolBlock, WORD_POINTER, 0);
  infecthull(&viri);
  if (in->numberofholes > 0 && in->holelist != nullptr) {
    // All holes are located before any is marked: a later hole's walk
    // sees the mesh as the earlier ones did.
    for (tetrahedron rec : locateholes(in->holelist, in->numberofholes, 3)) {
      triface t;
      t.tet = rec;
      if (rec != nullptr && !infected(t)) addvirus(&viri, t);
    }
  }
  plague(&viri);

  // The region attribute follows the input's own attributes.
  const int regionslot = in->numberoftetrahedronattributes;
  if (b->regionattributes) {
    tetpool->traversalinit();
    while (tetrahedron rec = tetrahedrontraverse()) setelemattribute(rec, regionslot, 0.0);
  }
  if (in->numberofregions > 0 && in->regionlist != nullptr) {
    if (!b->quiet) sayspreading();
    std::vector<tetrahedron> found = locateholes(in->regionlist, in->numberofregions, 5);
    memorypool regionviri((int)sizeof(tetrahedron), regions::kPoolBlock, WORD_POINTER, 0);
    for (int i = 0; i < in->numberofregions; i++) {
      triface t;
      t.tet = found[i];
      if (t.tet == nullptr || isdead(t.tet) || infected(t)) continue;
      addvirus(&regionviri, t);
      regionplague(&regionviri, in->regionlist[5 * i + 3], in->regionlist[5 * i + 4]);
    }
  }
  removeholetets(&viri);

  if (b->regionattributes) {
    if (b->regionattributes > 1) assignregionattribs();
    // The region attribute becomes an ordinary attribute of the output.
    in->numberoftetrahedronattributes++;
  }
}

}  // namespace QEMBRA_NS
