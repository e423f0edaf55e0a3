// Point location in the tetrahedralization: the sampled start, the exact
// walk, and the turn of a handle towards a point. Only orient3d signs
// decide.
#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
typedef qembramesh Q;

// Next face around the edge of an even version: always inside the same
// tetrahedron.
void fnextself(Q::triface& t) {
  const int l = t.loc, v = t.ver;
  t.loc = Q::locver2nextf[l][v][0];
  t.ver = Q::locver2nextf[l][v][1];
}

void prevedge(Q::triface& t) { t.ver = Q::ve[Q::ve[t.ver]]; }

double centroiddistance(const Q& m, Q::tetrahedron t, const double* p) { return m.distance2(t, p); }

// A start that is no live tetrahedron becomes the hull tetrahedron that
// word 0 of the outer-space tetrahedron names; the face the handle carries
// may be left from a walk that ended outside, so it is not read.
void startinside(const Q& m, Q::triface* t) {
  if (t->tet == nullptr || t->tet[4] == nullptr) t->tet = m.dummytet;
  if (t->tet != m.dummytet) return;
  t->loc = 0;
  Q::triface h;
  Q::sym(*t, h);
  t->tet = h.tet;
  t->loc = h.loc;
}
}  // namespace

qembramesh::locateresult qembramesh::locate(const double* p, triface* searchtet) {
  startinside(*this, searchtet);
  double best = centroiddistance(*this, searchtet->tet, p);
  if (recenttet.tet != nullptr && recenttet.tet[4] != nullptr && recenttet.tet != searchtet->tet) {
    const double d = centroiddistance(*this, recenttet.tet, p);
    if (d < best) {
      *searchtet = recenttet;
      best = d;
    }
  }

  // About (n / 11)^(1/4) samples, never fewer than before.
  const long live = tetpool->livecount;
  while (11 * locatesamples * locatesamples * locatesamples * locatesamples < live) locatesamples++;
  const long perblock = tetpool->perblock;
  const long blocks = (tetpool->freshcount + perblock - 1) / perblock;
  const long samplesperblock = locatesamples / blocks + 1;
  const long sampledblocks = locatesamples / samplesperblock;
  void** block = tetpool->blockchain;
  for (long i = 0; i < sampledblocks && block != nullptr; i++) {
    // Items in this block: the last one holds the rest of those issued.
    const long items = i == blocks - 1 ? tetpool->freshcount - perblock * i : perblock;
    char* first = static_cast<char*>(tetpool->firstitem(block));
    for (long j = 0; j < samplesperblock; j++) {
      const uint32_t index = randomnation((uint32_t)items);
      tetrahedron t = reinterpret_cast<tetrahedron>(first + (size_t)index * (size_t)tetpool->itemsize);
      if (t[4] == nullptr) continue;
      const double d = centroiddistance(*this, t, p);
      if (d < best) {
        searchtet->tet = t;
        best = d;
      }
    }
    block = static_cast<void**>(*block);
  }
  return preciselocate(p, searchtet, live);
}

qembramesh::locateresult qembramesh::preciselocate(const double* p, triface* searchtet,
                                                   long maxtetnumber) {
  startinside(*this, searchtet);
  searchtet->ver = 0;
  for (searchtet->loc = 0; searchtet->loc < 4; searchtet->loc++) {
    if (orient3d(org(*searchtet), dest(*searchtet), apex(*searchtet), p) < 0.0) break;
  }
  if (maxtetnumber <= 0) return OUTSIDE;

  long steps = 0;
  while (true) {
    searchtet->ver = 0;
    const point towards = oppo(*searchtet);
    triface across;
    bool leave = false;
    for (int e = 0; e < 3 && !leave; e++) {
      const point o = org(*searchtet), d = dest(*searchtet), a = apex(*searchtet);
      const double g1 = orient3d(o, d, towards, p);
      if (g1 < 0.0) {
        across = *searchtet;
        fnextself(across);
        leave = true;
      } else if (g1 == 0.0) {
        const double g2 = orient3d(d, a, towards, p);
        if (g2 < 0.0) {
          nextedge(*searchtet);
          across = *searchtet;
          fnextself(across);
          leave = true;
          break;
        }
        const double g3 = orient3d(a, o, towards, p);
        if (g3 < 0.0) {
          prevedge(*searchtet);
          across = *searchtet;
          fnextself(across);
          leave = true;
          break;
        }
        fnextself(*searchtet);  // the face o, d, towards
        if (g2 == 0.0 && g3 == 0.0) {
          prevedge(*searchtet);
          return ONVERTEX;
        }
        if (g2 == 0.0) {
          nextedge(*searchtet);
          return ONEDGE;
        }
        if (g3 == 0.0) {
          prevedge(*searchtet);
          return ONEDGE;
        }
        return ONFACE;
      } else {
        nextedge(*searchtet);
      }
    }
    if (!leave) return INTETRAHEDRON;  // three next edges: back at version 0

    triface beyond;
    sym(across, beyond);
    steps++;
    lookupsteps++;
    if (steps > maxtetnumber) {
      *searchtet = beyond;
      return OUTSIDE;
    }
    if (beyond.tet == dummytet) {
      *searchtet = across;
      return OUTSIDE;
    }
    *searchtet = beyond;
  }
}

namespace {
// The handle on its face's counterclockwise ring with `s` its origin.
void ccwwithorigin(Q::triface& t, Q::point s) {
  if (t.ver & 1) t.ver--;
  if (Q::org(t) != s) Q::nextedge(t);
  if (Q::org(t) != s) Q::nextedge(t);
}
}  // namespace

qembramesh::finddirectionresult qembramesh::finddirection(triface* searchtet, const double* endpt,
                                                          long maxtetnumber) {
  triface& t = *searchtet;
  const point s = org(t);
  if (t.ver & 1) t.ver--;
  if (org(t) != s) nextedge(t);
  point d = dest(t), a = apex(t);
  if (endpt == d) return DESTCOLLINEAR;
  if (endpt == a) return APEXCOLLINEAR;

  double o1 = orient3d(s, d, a, endpt);
  if (o1 > 0.0) {
    triface n;
    sym(t, n);
    if (n.tet == dummytet) return HULLREACHED;
    t = n;
    findorg(&t, s);
    ccwwithorigin(t, s);
    d = dest(t);
    a = apex(t);
    o1 = -1.0;
  }
  if (maxtetnumber <= 0) return HULLREACHED;
  for (long steps = 0; steps <= maxtetnumber;) {
    const point o = oppo(t);
    if (endpt == o) return OPPOCOLLINEAR;
    const double o2 = orient3d(s, o, d, endpt);
    double o3 = 0.0;
    triface side;
    bool move = false;
    if (o2 > 0.0) {
      side = t;
      fnextself(side);  // the face s, d, o
      move = true;
    } else {
      o3 = orient3d(a, o, s, endpt);
      if (o3 > 0.0) {
        side = t;
        prevedge(side);
        fnextself(side);  // the face a, s, o
        move = true;
      }
    }
    if (move) {
      triface n;
      sym(side, n);
      if (n.tet == dummytet) return HULLREACHED;
      t = n;
      findorg(&t, s);
      ccwwithorigin(t, s);
      d = dest(t);
      a = apex(t);
      steps++;
      o1 = -1.0;
      continue;
    }
    if (o1 < 0.0) {
      if (o2 < 0.0 && o3 < 0.0) return ACROSSFACE;
      if (o2 < 0.0) {
        prevedge(t);
        fnextself(t);
        reverseedge(t);
        return ACROSSEDGE;
      }
      if (o3 < 0.0) {
        fnextself(t);
        reverseedge(t);
        nextedge(t);
        return ACROSSEDGE;
      }
      return OPPOCOLLINEAR;
    }
    if (o2 < 0.0) return o3 < 0.0 ? ACROSSEDGE : APEXCOLLINEAR;
    return DESTCOLLINEAR;
  }
  return HULLREACHED;
}

}  // namespace qembra_141
