// The tetrahedra of a given mesh bonded to each other: the corners of each
// put in the order of a positive record, and the open faces on the same
// three points paired; faces left over are the hull.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/mesh/mesh_structure.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

void qembramesh::orientcorners(point p[4], int number) const {
  double o = orient3d(p[0], p[1], p[2], p[3]);
  if (o > 0.0) {
    point swap = p[0];
    p[0] = p[1];
    p[1] = swap;
  } else if (o == 0.0 && !behavior->quiet) {
    std::printf("Warning:  Tet %d is degenerate.\n", number);
  }
}

// The first face, in incidence order and face order 0..3, of a tetrahedron
// of [from, to) other than `skip` whose three corners are marked; with
// `onlyopen` only faces without a neighbour yet.
bool qembramesh::findmarkedface(const tetrahedron* from, const tetrahedron* to, tetrahedron skip,
                                const int* marks, bool onlyopen, triface& found) const {
  for (const tetrahedron* it = from; it != to; ++it) {
    if (*it == skip) continue;
    triface f;
    f.tet = *it;
    for (f.loc = 0; f.loc < 4; f.loc++) {
      if (onlyopen && decodeptr(f.tet[f.loc]) != dummytet) continue;
      if (marks[pointposition(org(f))] && marks[pointposition(dest(f))] &&
          marks[pointposition(apex(f))]) {
        found = f;
        return true;
      }
    }
  }
  return false;
}

namespace {

// A face filed under its smallest corner position: the other two, sorted,
// and the face's place in traversal order (4 * tetrahedron + face).
struct filedface {
  int b, c;
  uint32_t seq;
  bool operator<(const filedface& o) const {
    if (b != o.b) return b < o.b;
    if (c != o.c) return c < o.c;
    return seq < o.seq;
  }
};

}  // namespace

// The corner positions of the four faces of t, each sorted: face loc has
// every corner but the one opposite it.
void qembramesh::sortedfacecorners(tetrahedron t, int c[4][3]) const {
  int pos[4];
  for (int k = 0; k < 4; k++) pos[k] = pointposition(t[4 + k]);
  for (int loc = 0; loc < 4; loc++) {
    int n = 0;
    for (int k = 0; k < 4; k++) {
      if (k != loc2oppo[loc]) c[loc][n++] = pos[k];
    }
    std::sort(c[loc], c[loc] + 3);
  }
}

// Faces on the same three points are paired by filing every face under its
// smallest corner and sorting each small file, not by a search through
// each corner's tetrahedra, which reads scattered records and costs more
// than the mesh grows. The pairs are those such a search makes: taken in
// traversal order, an open face bonds to the first other open face on its
// points (corners are never repeated, so no tetrahedron has two), which
// pairs the faces of one corner set in order and leaves an odd last one on
// the hull. The last hull face in traversal order is the one kept.
void qembramesh::bondopenfaces(int* pointmarkers) {
  std::vector<tetrahedron> tets;
  tets.reserve((size_t)tetpool->livecount);
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) tets.push_back(rec);
  // Four faces a tetrahedron numbered in 32 bits: a billion tetrahedra.
  QEMBRA_MESH_ASSERT("qembra142/reconstruct_bond", tets.size() <= UINT32_MAX / 4);
  const size_t npoints = (size_t)pointpool->livecount;
  std::vector<long> start(npoints + 1, 0);
  int c[4][3];
  for (tetrahedron t : tets) {
    sortedfacecorners(t, c);
    for (int loc = 0; loc < 4; loc++) start[(size_t)c[loc][0] + 1]++;
  }
  for (size_t p = 0; p < npoints; p++) start[p + 1] += start[p];
  std::vector<filedface> filed((size_t)start[npoints]);
  {
    std::vector<long> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < tets.size(); i++) {
      sortedfacecorners(tets[i], c);
      for (int loc = 0; loc < 4; loc++) {
        filed[(size_t)next[(size_t)c[loc][0]]++] = {c[loc][1], c[loc][2], (uint32_t)(i * 4 + loc)};
      }
    }
  }
  hullfacecount = 0;
  long lasthull = -1;
  for (size_t p = 0; p < npoints; p++) {
    filedface* first = filed.data() + start[p];
    filedface* last = filed.data() + start[p + 1];
    std::sort(first, last);
    for (filedface* f = first; f != last; f++) {
      triface t;
      t.tet = tets[(size_t)(f->seq / 4)];
      t.loc = (int)(f->seq % 4);
      if (f + 1 != last && f[1].b == f->b && f[1].c == f->c) {
        triface n;
        n.tet = tets[(size_t)(f[1].seq / 4)];
        n.loc = (int)(f[1].seq % 4);
        tetbond(t, n);
        f++;
        continue;
      }
      hullfacecount++;
      lasthull = std::max(lasthull, (long)f->seq);
      if (pointmarkers == nullptr) continue;
      const int corners[3] = {(int)p, f->b, f->c};
      for (int k : corners) {
        if (pointmarkers[k] == 0) pointmarkers[k] = 1;
      }
    }
  }
  if (lasthull >= 0) dummytet[0] = encode(tets[(size_t)(lasthull / 4)], (int)(lasthull % 4));
}

}  // namespace QEMBRA_NS
