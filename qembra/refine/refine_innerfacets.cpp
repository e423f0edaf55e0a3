// Each facet's plane, box and area gathered by its marker from its
// subfaces, and whether it lies inside the volume: the records the rules
// for facets a gap apart and for segments beside a facet start from.
#include "qembra/qembra_ns.h"
#include QEMBRA_MESH_H
#include "qembra/refine/refine_hullgaps.h"

namespace QEMBRA_NS {

namespace {

// Whether both sides of s hold a tetrahedron.
bool innersubface(const qembramesh::face& s, qembramesh::tetrahedron dummy) {
  qembramesh::face f = s;
  for (int side = 0; side < 2; side++) {
    f.shver = (s.shver & ~1) | side;
    qembramesh::triface t;
    qembramesh::subfacetet(f, t);
    if (t.tet == dummy) return false;
  }
  return true;
}

}  // namespace

// Each facet's plane (that of its first subface), area and a subface of it
// by its marker; a facet with the outer space beside any subface is no
// inner facet.
void qembramesh::gatherinnerfacets() {
  subfacepool->traversalinit();
  while (shellface sh = shellfacetraverse(subfacepool)) {
    const face s{sh, 0};
    const int mark = shellmark(s);
    if (mark <= 0) continue;
    if ((size_t)mark >= innerfacets.size()) innerfacets.resize((size_t)mark + 1);
    innerfacet& f = innerfacets[(size_t)mark];
    if (f.planed && !gaps::liesparallel(f, sorg(s), sdest(s), sapex(s))) f.flat = false;
    if (gaps::addsubface(f, sorg(s), sdest(s), sapex(s), innersubface(s, dummytet))) f.anchor = s;
  }
}

}  // namespace QEMBRA_NS
