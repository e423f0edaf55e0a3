// Splitting a subface at a point inside it into three subfaces, and taking
// that split back. The cycles of subfaces around segments keep their order;
// tetrahedra that a volume split has made get the new subfaces.
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

void qembramesh::splitsubface(point v, face* splitface, queue* flipqueue) {
  face abv = *splitface;
  abv.shver &= ~1;
  point a = sorg(abv), b = sdest(abv), c = sapex(abv);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on subface (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  face edge = abv;
  snextedge(edge);
  const edgeplace atbc = takeedgeplace(edge);
  snextedge(edge);
  const edgeplace atca = takeedgeplace(edge);

  face bcv, cav;
  makeshellface(subfacepool, &bcv);
  makeshellface(subfacepool, &cav);
  setsapex(abv, v);
  const point corners[2][3] = {{b, c, v}, {c, a, v}};
  face* made[2] = {&bcv, &cav};
  for (int i = 0; i < 2; i++) {
    setsorg(*made[i], corners[i][0]);
    setsdest(*made[i], corners[i][1]);
    setsapex(*made[i], corners[i][2]);
    copyshellfields(abv, *made[i], true, true);
  }
  giveedgeplace(bcv, atbc);
  giveedgeplace(cav, atca);

  // The inner edges bv, va and cv.
  face x = abv, y = bcv;
  snextedge(x);
  sprevedge(y);
  sbond(x, y);
  x = abv;
  y = cav;
  sprevedge(x);
  snextedge(y);
  sbond(x, y);
  x = bcv;
  y = cav;
  snextedge(x);
  sprevedge(y);
  sbond(x, y);

  // The tetrahedra on each side are split already; the faces bcv and cav
  // lie in the neighbours of abv's tetrahedron across its faces at bv and va.
  for (int side = 0; side < 2; side++) {
    face s = {abv.sh, side};
    triface t;
    subfacetet(s, t);
    if (t.tet == dummytet) continue;
    face sb = {bcv.sh, side}, sc = {cav.sh, side};
    bondbeyond(t.tet, t.loc, b, v, c, sb);
    bondbeyond(t.tet, t.loc, v, a, c, sc);
  }
  sreverse(abv);
  if (behavior->verbose > 3) {
    tracesh("    Updating abv ", abv);
    tracesh("    Creating bcv ", bcv);
    tracesh("    Creating cav ", cav);
  }
  if (flipqueue != nullptr) {
    enqueueflipedge(abv, flipqueue);
    enqueueflipedge(bcv, flipqueue);
    enqueueflipedge(cav, flipqueue);
  }
  *splitface = abv;
}

void qembramesh::unsplitsubface(face* splitsh) {
  face abv = *splitsh;
  point a = sorg(abv), b = sdest(abv), v = sapex(abv);
  face edge = abv, bcv, cav;
  snextedge(edge);
  sneighbor(edge, bcv);
  if (sorg(bcv) != v) sreverse(bcv);
  snextedge(bcv);
  edge = abv;
  sprevedge(edge);
  sneighbor(edge, cav);
  if (sorg(cav) != a) sreverse(cav);
  sprevedge(cav);
  point c = sdest(bcv);
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d on subface (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  const edgeplace atbc = takeedgeplace(bcv);
  const edgeplace atca = takeedgeplace(cav);
  setsapex(abv, c);
  edge = abv;
  snextedge(edge);
  giveedgeplace(edge, atbc);
  snextedge(edge);
  giveedgeplace(edge, atca);
  shellfacedealloc(subfacepool, bcv.sh);
  shellfacedealloc(subfacepool, cav.sh);
}

}  // namespace QEMBRA_NS
