// The 2-3 flip and its inverse, the 3-2 flip. Each leaves its handle where
// the other undoes it.
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

void qembramesh::enqueueflipface(triface& checkface, queue* flipqueue) {
  badface* entry = static_cast<badface*>(flipqueue->push(nullptr));
  *entry = badface();
  entry->tt = checkface;
  entry->forg = org(checkface);
  entry->fdest = dest(checkface);
  entry->fapex = apex(checkface);
}

namespace {
// Appends face loc of record t to the queue, when there is one.
void enqueueface(qembramesh& m, qembramesh::tetrahedron t, int loc, qembramesh::queue* q) {
  if (q == nullptr) return;
  qembramesh::triface f = {t, loc, 0};
  m.enqueueflipface(f, q);
}
}  // namespace

void qembramesh::flip23(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  triface abcd = *flipface, bace;
  const point a = org(abcd), b = dest(abcd), c = apex(abcd), d = oppo(abcd);
  sym(abcd, bace);
  findedge(&bace, b, a);
  const point e = oppo(bace);
  if (behavior->verbose > 2) {
    std::printf("    Do T23 on face (%d, %d, %d, %d).\n", pointmark(a), pointmark(b), pointmark(c),
                pointmark(d));
  }
  flip23s++;

  tetrahedron oldrecs[2] = {abcd.tet, bace.tet}, recs[3];
  const point corners[3][4] = {{e, d, a, b}, {e, d, b, c}, {e, d, c, a}};
  rewireregion(oldrecs, 2, corners, 3, recs);
  // The new record takes the attributes of abcd.
  const int attribs = elemattributeslots();
  for (int i = 0; i < attribs; i++) setelemattribute(recs[2], i, elemattribute(recs[0], i));
  if (behavior->regionvolume && !behavior->reconstruct) {
    setvolumebound(recs[2], volumebound(recs[0]));
  }
  if (behavior->verbose > 3) {
    const char* what[3] = {"    Updating edab ", "    Updating edbc ", "    Creating edca "};
    for (int r = 0; r < 3; r++) {
      triface t = {recs[r], 0, 0};
      std::printf("%s", what[r]);
      printtet(&t);
    }
  }
  // Corners (e, d, x, y): face 1 (e, y, d) and face 0 (e, d, x) hold the
  // edge ed; face 2 (d, y, x) and face 3 (x, y, e) do not.
  for (int r = 0; r < 3; r++) {
    enqueueface(*this, recs[r], 2, flipqueue);
    enqueueface(*this, recs[r], 3, flipqueue);
  }
  *flipface = triface{recs[0], 0, 0};
  recenttet = triface{recs[1], 0, 0};
}

void qembramesh::flip32(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  triface pqrs = *flipface, face2, pqst, pqtr;
  const point p = org(pqrs), q = dest(pqrs), r = apex(pqrs), s = oppo(pqrs);
  getnextface(&pqrs, &face2);
  sym(face2, pqst);
  const point t = oppo(pqst);
  sym(pqrs, pqtr);
  if (behavior->verbose > 2) {
    std::printf("    Do T32 on face (%d, %d, %d, %d).\n", pointmark(p), pointmark(q), pointmark(r),
                pointmark(s));
  }
  flip32s++;

  tetrahedron oldrecs[3] = {pqrs.tet, pqst.tet, pqtr.tet}, recs[2];
  const point corners[2][4] = {{r, s, t, q}, {s, r, t, p}};
  rewireregion(oldrecs, 3, corners, 2, recs);
  if (behavior->verbose > 3) {
    const char* what[2] = {"    Updating abcd ", "    Updating bace "};
    for (int i = 0; i < 2; i++) {
      triface h = {recs[i], 0, 0};
      std::printf("%s", what[i]);
      printtet(&h);
    }
    std::printf("    Deleting edca \n");
  }
  for (int i = 0; i < 2; i++) {
    for (int loc = 1; loc < 4; loc++) enqueueface(*this, recs[i], loc, flipqueue);
  }
  *flipface = triface{recs[0], 0, 0};
  recenttet = *flipface;
}

}  // namespace qembra_141
