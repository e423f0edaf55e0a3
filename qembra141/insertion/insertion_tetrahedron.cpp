// The split of a tetrahedron at a point inside it into four, and its
// inverse.
#include "qembra141/insertion/insertion_handles.h"

#include <cstdio>

namespace qembra_141 {

using namespace splitting;

// The old record is kept as (a, b, c, v) and three new ones take the faces that held d, so one
// tetrahedron becomes four. On return splittet is the face (a, b, c) with v opposite, the handle
// unsplittetrahedron starts from.
void qembramesh::splittetrahedron(point v, triface* splittet, queue* flipqueue) {
  splittet->ver = 0;
  const triface abc = *splittet;
  const point a = org(abc), b = dest(abc), c = apex(abc), d = oppo(abc);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d in tetrahedron (%d, %d, %d, %d).\n", pointmark(v),
                pointmark(a), pointmark(b), pointmark(c), pointmark(d));
  }
  const tetrahedron abcv = abc.tet;
  // Read before d is replaced: afterwards abcv has no face with the corner d to look up.
  const outside abd = across(*this, faceat(abcv, a, b, d));
  const outside bcd = across(*this, faceat(abcv, b, c, d));
  const outside cad = across(*this, faceat(abcv, c, a, d));

  // The corner order keeps the orientation: with v for c, (a, b, c, d) becomes (a, b, v, d), and
  // two swaps give (b, a, d, v).
  const tetrahedron badv = newtet(*this, b, a, d, v, abcv);
  const tetrahedron cbdv = newtet(*this, c, b, d, v, abcv);
  const tetrahedron acdv = newtet(*this, a, c, d, v, abcv);
  replacecorner(abcv, d, v);
  attach(*this, faceat(badv, b, a, d), abd);
  attach(*this, faceat(cbdv, c, b, d), bcd);
  attach(*this, faceat(acdv, a, c, d), cad);
  bond(faceat(badv, b, d, v), faceat(cbdv, b, d, v));
  bond(faceat(cbdv, c, d, v), faceat(acdv, c, d, v));
  bond(faceat(acdv, a, d, v), faceat(badv, a, d, v));
  bond(faceat(badv, a, b, v), faceat(abcv, a, b, v));
  bond(faceat(cbdv, b, c, v), faceat(abcv, b, c, v));
  bond(faceat(acdv, c, a, v), faceat(abcv, c, a, v));
  // These faces of the reused record were outer faces with d and are now inner ones, so no subface
  // may stay on them.
  clearsubface(*this, faceat(abcv, a, b, v));
  clearsubface(*this, faceat(abcv, b, c, v));
  clearsubface(*this, faceat(abcv, c, a, v));

  if (behavior->verbose > 3) {
    const tetrahedron made[4] = {abcv, badv, cbdv, acdv};
    const char* label[4] = {"    Updating abcv ", "    Creating badv ", "    Creating cbdv ",
                            "    Creating acdv "};
    for (int i = 0; i < 4; i++) {
      std::printf("%s", label[i]);
      triface t{made[i], 0, 0};
      printtet(&t);
    }
  }
  // Only the four outer faces are queued, each from the piece that has v opposite.
  queueface(*this, flipqueue, abc);
  queueface(*this, flipqueue, triface{badv, 0, 0});
  queueface(*this, flipqueue, triface{cbdv, 0, 0});
  queueface(*this, flipqueue, triface{acdv, 0, 0});
  recenttet = abc;
  *splittet = abc;
}

// Needs the face (a, b, c) with v opposite. The record abcv survives; its neighbours across the
// three faces at v are the pieces to free.
void qembramesh::unsplittetrahedron(triface* splittet) {
  splittet->ver &= ~1;
  const triface abc = *splittet;
  const point a = org(abc), b = dest(abc), c = apex(abc), v = oppo(abc);
  const tetrahedron abcv = abc.tet;
  triface n[3];
  sym(faceat(abcv, a, b, v), n[0]);
  sym(faceat(abcv, b, c, v), n[1]);
  sym(faceat(abcv, c, a, v), n[2]);
  const point d = othercorner(n[0].tet, a, b, v);
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d in tetrahedron (%d, %d, %d, %d).\n", pointmark(v),
                pointmark(a), pointmark(b), pointmark(c), pointmark(d));
  }
  const outside abd = across(*this, faceat(n[0].tet, a, b, d));
  const outside bcd = across(*this, faceat(n[1].tet, b, c, d));
  const outside cad = across(*this, faceat(n[2].tet, c, a, d));
  // The outer neighbours are already read from the pieces; d must be back before abcv's faces with
  // d can be found.
  replacecorner(abcv, v, d);
  attach(*this, faceat(abcv, a, b, d), abd);
  attach(*this, faceat(abcv, b, c, d), bcd);
  attach(*this, faceat(abcv, c, a, d), cad);
  for (const triface& t : n) tetrahedrondealloc(t.tet);
}

}  // namespace qembra_141
