// The rewiring every flip shares: a small region of tetrahedra gets new
// corners, its outer bonds and subfaces follow the faces with the same
// corners, and the helpers the classification reads faces with.
#include "qembra141/qembramesh.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qembra_141 {

namespace {
typedef std::array<qembramesh::point, 3> cornerkey;

cornerkey keyof(qembramesh::point a, qembramesh::point b, qembramesh::point c) {
  cornerkey k = {a, b, c};
  std::sort(k.begin(), k.end());
  return k;
}

// A face on the boundary of the region: what lies across it, and its
// subface (null when none).
struct outerface {
  cornerkey key;
  qembramesh::triface across;
  qembramesh::face sub;
  bool used;
};
}  // namespace

bool qembramesh::carriessubface(const triface& t) const {
  if (!behavior->withshells) return false;
  face s;
  tspivot(t, s);
  return s.sh != dummysh;
}

bool qembramesh::subfaceahead(const triface& t, int count) {
  triface spin = t;
  for (int i = 0; i < count; i++) {
    if (!getnextface(&spin, nullptr)) return false;
    if (carriessubface(spin)) return true;
  }
  return false;
}

bool qembramesh::flipneighbor(const triface& t, triface* n) {
  sym(t, *n);
  if (n->tet == dummytet) return false;
  findedge(n, dest(t), org(t));
  return true;
}

void qembramesh::rewireregion(tetrahedron* oldrecs, int nold, const point (*corners)[4], int nnew,
                              tetrahedron* newrecs) {
  // Everything outside is read before a word is written.
  std::vector<outerface> outer;
  for (int r = 0; r < nold; r++) {
    for (int loc = 0; loc < 4; loc++) {
      triface t = {oldrecs[r], loc, 0}, n;
      sym(t, n);
      if (std::find(oldrecs, oldrecs + nold, n.tet) != oldrecs + nold) continue;
      outerface o;
      o.key = keyof(org(t), dest(t), apex(t));
      o.across = n;
      o.sub = face{dummysh, 0};
      if (behavior->withshells) tspivot(t, o.sub);
      o.used = false;
      outer.push_back(o);
    }
  }

  for (int r = 0; r < nnew; r++) {
    if (r < nold) {
      newrecs[r] = oldrecs[r];
    } else {
      triface fresh;
      maketetrahedron(&fresh);
      newrecs[r] = fresh.tet;
    }
  }
  bool dummyfreed = false;
  for (int r = nnew; r < nold; r++) {
    if (decodeptr(dummytet[0]) == oldrecs[r]) dummyfreed = true;
    tetrahedrondealloc(oldrecs[r]);
  }
  for (int r = 0; r < nnew; r++) {
    for (int i = 0; i < 4; i++) settetcorner(newrecs[r], i, corners[r][i]);
    if (behavior->withshells) {
      for (int i = 8; i < 12; i++) newrecs[r][i] = encode(dummysh, 0);
    }
  }

  // Faces shared inside the new region are bonded to each other, the
  // others to what lay across the old face with the same corners.
  std::vector<std::pair<cornerkey, triface>> inner;
  for (int r = 0; r < nnew; r++) {
    for (int loc = 0; loc < 4; loc++) {
      triface t = {newrecs[r], loc, 0};
      const cornerkey k = keyof(org(t), dest(t), apex(t));
      auto o = std::find_if(outer.begin(), outer.end(),
                            [&](const outerface& f) { return !f.used && f.key == k; });
      if (o != outer.end()) {
        o->used = true;
        if (o->across.tet == dummytet) {
          setneighbor(t, dummytet, 0);
          dummytet[0] = encode(t.tet, t.loc);
        } else {
          bond(t, o->across);
        }
        if (o->sub.sh != dummysh) {
          face s = o->sub;
          // A cavity's auxiliary subface has no corners: it keeps its side.
          if (s.sh[3] != nullptr) findedge(&s, org(t), dest(t));
          tsbond(t, s);
        }
        continue;
      }
      auto m = std::find_if(inner.begin(), inner.end(),
                            [&](const std::pair<cornerkey, triface>& f) { return f.first == k; });
      if (m != inner.end()) {
        bond(t, m->second);
        inner.erase(m);
      } else {
        inner.push_back({k, t});
      }
    }
  }
  // A face left over is a face the region's flip moved into the open (the
  // plane faces of a 2-2 flip on the hull): it faces outer space.
  for (auto& f : inner) {
    setneighbor(f.second, dummytet, 0);
    dummytet[0] = encode(f.second.tet, f.second.loc);
  }
  if (dummyfreed) dummytet[0] = encode(newrecs[0], 0);
}

}  // namespace qembra_141
