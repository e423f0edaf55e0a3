// Point location in the tetrahedralization: the start chosen by sampling
// the tetrahedron pool, the walk that crosses faces by orientation signs,
// and the breadth-first search for a point near the hull.
#include <cstdio>
#include <new>

#include "qembra/io/behavior.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::triface triface;

// A tetrahedron with its four corners: not freed, and no placeholder of a
// cavity front, which has only the corners of its face 0.
bool alive(const qembramesh& m, qembramesh::tetrahedron t) {
  return t != nullptr && t != m.dummytet && t[4] != nullptr && t[7] != nullptr;
}

// A start handle at a live tetrahedron: a null or dead handle falls back to
// the hull tetrahedron kept in word 0 of the dummy. False (after the
// warning) when that is not alive either.
bool fixstart(qembramesh& m, triface* t) {
  if (!alive(m, t->tet)) t->tet = m.dummytet;
  if (t->tet == m.dummytet) {
    double* w = m.dummytet[0];
    t->tet = qembramesh::decodeptr(w);
    t->loc = qembramesh::lowbits(w, 3);
    t->ver = 0;
  }
  if (!alive(m, t->tet)) {
    std::printf("Warning:  Point location failed.\n");
    return false;
  }
  return true;
}

// Crosses the side face through the edge of even version v of face loc:
// false, with t at that side face, when the hull lies behind it.
bool crossside(const qembramesh& m, triface* t, int v) {
  t->ver = v;
  qembramesh::nextfaceinside(*t);
  triface n;
  qembramesh::tetneighbor(*t, n);
  if (n.tet == m.dummytet) return false;
  *t = n;
  return true;
}

}  // namespace

// The samples are drawn ahead of their comparison so that their records
// and corners are fetched from memory together instead of one after the
// other; they are compared in the order drawn, so the nearest is the same.
void qembramesh::nearestsample(samplebatch& batch, point p, triface* t, double* best) const {
  for (int i = 0; i < batch.count; i++) {
    const tetrahedron sample = batch.tet[i];
    if (!alive(*this, sample)) continue;
    for (int c = 4; c < 8; c++) __builtin_prefetch(sample[c]);
  }
  for (int i = 0; i < batch.count; i++) {
    const tetrahedron sample = batch.tet[i];
    if (!alive(*this, sample)) continue;
    double d = distance2(sample, p);
    if (d < *best) {
      t->tet = sample;
      *best = d;
    }
  }
  batch.count = 0;
}

qembramesh::locateresult qembramesh::locate(point p, triface* t) {
  if (!fixstart(*this, t)) return OUTSIDE;
  double best = distance2(t->tet, p);
  if (alive(*this, recenttet.tet) && recenttet.tet != t->tet) {
    double d = distance2(recenttet.tet, p);
    if (d < best) {
      *t = recenttet;
      best = d;
    }
  }
  // The sample grows with the fourth root of the tetrahedron count and is
  // kept for the next calls.
  const long live = tetpool->livecount;
  while (11.0 * (double)samplesize * samplesize * samplesize * samplesize < (double)live) {
    samplesize++;
  }
  const long per = tetpool->perblock;
  const long blocks = (tetpool->freshcount + per - 1) / per;
  if (blocks > 0) {
    const long perblock = samplesize / blocks + 1;
    const long sampledblocks = samplesize / perblock;
    samplebatch batch;
    void** block = tetpool->blockchain;
    for (long j = 0; j < sampledblocks && block != nullptr; j++) {
      const bool last = j == blocks - 1;
      char* first = static_cast<char*>(tetpool->firstitem(block));
      for (long s = 0; s < perblock; s++) {
        uint32_t choices = last ? (uint32_t)(tetpool->freshcount - per * j) : (uint32_t)per;
        uint32_t k = randomnation(choices);
        batch.add(reinterpret_cast<tetrahedron>(first + (size_t)k * tetpool->itemsize));
        if (batch.full()) nearestsample(batch, p, t, &best);
      }
      block = static_cast<void**>(*block);
    }
    nearestsample(batch, p, t, &best);
  }
  return preciselocate(p, t, live);
}

qembramesh::locateresult qembramesh::preciselocate(point p, triface* t, long maxtetnumber) {
  if (!fixstart(*this, t)) return OUTSIDE;
  t->ver = 0;
  for (t->loc = 0; t->loc < 4; t->loc++) {
    if (orient3d(org(*t), dest(*t), apex(*t), p) < 0.0) break;
  }
  if (t->loc == 4) {
    // No face sees p on its tetrahedron's side: the start is flat and p lies
    // in its plane. Nothing can be decided from here; report a failed
    // location instead of walking on meaningless signs.
    t->loc = 0;
    return OUTSIDE;
  }
  if (maxtetnumber <= 0) return OUTSIDE;

  long crossed = 0;
  for (;;) {
    t->ver = 0;
    const point e = oppo(*t);
    int cross = -1;  // even version of the edge whose side face is crossed
    locateresult onside = INTET;
    for (int v = 0; v < 6 && cross < 0 && onside == INTET; v += 2) {
      t->ver = v;
      const point o = org(*t), d = dest(*t), a = apex(*t);
      double s = orient3d(o, d, e, p);
      if (s < 0.0) {
        cross = v;
      } else if (s == 0.0) {
        double g = orient3d(d, a, e, p);
        if (g < 0.0) {
          cross = ve[v];
          continue;
        }
        double j = orient3d(a, o, e, p);
        if (j < 0.0) {
          cross = ve[ve[v]];
          continue;
        }
        // p lies in the side face (o, d, e).
        nextfaceinside(*t);
        if (g != 0.0 && j != 0.0) {
          onside = ONFACE;
        } else if (g != 0.0) {  // j = 0: on the edge e -> o
          prevedge(*t);
          onside = ONEDGE;
        } else if (j != 0.0) {  // g = 0: on the edge d -> e
          nextedge(*t);
          onside = ONEDGE;
        } else {
          prevedge(*t);
          onside = ONVERTEX;
        }
      }
    }
    if (onside != INTET) return onside;
    if (cross < 0) {
      t->ver = 0;
      return INTET;
    }
    if (crossed >= maxtetnumber) return OUTSIDE;
    crossed++;
    if (!crossside(*this, t, cross)) return OUTSIDE;
  }
}

qembramesh::locateresult qembramesh::hullwalk(point p, triface* t) {
  list* tetlist = new (std::nothrow) list(sizeof(triface), nullptr, 256, 128);
  if (tetlist == nullptr) outofmemory();
  tetlist->append(t);
  infect(*t);
  locateresult result = OUTSIDE;
  for (int i = 0; i < tetlist->len() && result == OUTSIDE; i++) {
    triface cur = *static_cast<triface*>((*tetlist)[i]);
    cur.ver = 0;
    for (cur.loc = 0; cur.loc < 4; cur.loc++) {
      if (orient3d(org(cur), dest(cur), apex(cur), p) > 0.0) break;
    }
    if (cur.loc == 4) {
      // Inside or on this tetrahedron.
      t->tet = cur.tet;
      locateresult loc = adjustlocate(p, t, INTET, behavior->coplanartolerance);
      QEMBRA_MESH_ASSERT("qembra142/location/location_volume", loc != OUTSIDE);
      result = loc;
      break;
    }
    triface n;
    tetneighbor(cur, n);
    if (n.tet == dummytet) {
      triface hull = cur;
      hull.ver = 0;
      locateresult r = adjustlocate(p, &hull, OUTSIDE, behavior->coplanartolerance);
      if (r != OUTSIDE) {
        *t = hull;
        result = r;
        break;
      }
    }
    for (cur.loc = 0; cur.loc < 4; cur.loc++) {
      tetneighbor(cur, n);
      if (n.tet != dummytet && !infected(n)) {
        infect(n);
        tetlist->append(&n);
      }
    }
  }
  for (int i = 0; i < tetlist->len(); i++) uninfect(*static_cast<triface*>((*tetlist)[i]));
  delete tetlist;
  return result;
}

}  // namespace QEMBRA_NS
