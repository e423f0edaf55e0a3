// Destroying one bad tetrahedron named by a sliver record: peeled off the
// hull, one of its faces flipped away where its edge touches the boundary,
// or its bad edge removed together with the whole ring of tetrahedra around
// it (3-2 flip, n-to-m transformation, combined removal).
#include <cmath>
#include <cstdio>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
double degrees(double cosine) { return std::acos(cosine) * 180.0 / 3.14159265358979323846; }

// Whether a 2-2 or 4-4 flip of the entries' edge keeps the bad edge of
// `remedge` with its angle. Such a flip turns the diagonal of the plane
// quadrilateral of the edge's ends, the first entry's opposite corner and
// the second entry's apex; every side of that quadrilateral stays, between
// the same plane and the same face. The bad edge's angle is then the
// record's angle exactly, which no flip may keep: only rounding in the two
// computations of it lets the flip pass, and the flip back passes the same
// way, for ever.
bool flipkeepsbadedge(const qembramesh::badface* remedge, const qembramesh::triface* entries) {
  const qembramesh::triface& first = entries[0];
  const qembramesh::point a = qembramesh::org(first), b = qembramesh::dest(first);
  const qembramesh::point quad[4] = {a, b, qembramesh::oppo(first), qembramesh::apex(entries[1])};
  auto inquad = [&](qembramesh::point p) {
    return p == quad[0] || p == quad[1] || p == quad[2] || p == quad[3];
  };
  const qembramesh::point e1 = remedge->forg, e2 = remedge->fdest;
  const bool flipped = (e1 == a && e2 == b) || (e1 == b && e2 == a);
  return !flipped && inquad(e1) && inquad(e2);
}
}  // namespace

void qembramesh::testnewtets(const triface* fresh, int m, bool optflag) {
  for (int i = 0; i < m; i++) {
    triface t{fresh[i].tet, 0, 0};
    if (optflag) {
      checktet4opt(&t, true);
    } else {
      checktet4ill(&t, true);
    }
  }
  if (m > 0) recenttet = triface{fresh[0].tet, 0, 0};
}

// The ring of the start handle's edge in the order of the faces around
// it; 10 when it is longer or open at the hull. A face carrying a subface
// stops the walk with the count of the faces before it. An edge that is a
// subsegment bounding no facet (a segment inside the volume) has no
// subface around it to stop the walk, yet removing it loses the segment:
// it counts as at a subface before the walk starts.
int qembramesh::walkring(const triface& start, triface* ring, bool* atsubface) {
  *atsubface = false;
  if (!loosesegs.empty() && looseseg(org(start), dest(start)).sh != dummysh) {
    *atsubface = true;
    return 0;
  }
  triface cur = start;
  const point first = apex(cur);
  int n = 0;
  for (;;) {
    if (subfacesattached()) {
      face s;
      tetsubface(cur, s);
      if (s.sh != dummysh) {
        *atsubface = true;
        return n;
      }
    }
    ring[n++] = cur;
    if (n == 10) return n;
    if (!nextface(cur)) return 10;
    if (apex(cur) == first) return n;
  }
}

// A face of the bad tetrahedron at the corners off its bad edge flipped
// away, c-a-d first, then b-c-d.
bool qembramesh::flipbadface(badface* remedge) {
  for (int side = 0; side < 2; side++) {
    triface h = remedge->tt;
    h.ver &= ~1;
    nextedge(h);
    if (side == 0) nextedge(h);
    nextfaceinside(h);
    double J = flipbound(remedge);
    triface fresh[4];
    int oldn = 0, newn = 0;
    facecategory fc = categorizeface(h);
    if (fc == T23) {
      triface pair[2] = {h, h};
      tetneighbor(h, pair[1]);
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", pair[1].tet != dummytet);
      if (!removefacebyflip23(&J, pair, fresh, nullptr)) continue;
      tetrahedrondealloc(pair[0].tet);
      tetrahedrondealloc(pair[1].tet);
      oldn = 2;
      newn = 3;
    } else if (fc == T22 || fc == T44) {
      h.ver |= 1;
      triface around = h;
      int k = 0;
      fresh[k++] = around;
      while (k < 4 && nextface(around)) fresh[k++] = around;
      int n = k >= 3 ? 4 : 2;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", fresh[1].tet != dummytet);
      if (n == 4) QEMBRA_MESH_ASSERT_IN("qembra.cxx", k == 4);
      if (flipkeepsbadedge(remedge, fresh)) continue;
      if (!removeedgebyflip22(&J, n, fresh, nullptr)) continue;
      oldn = newn = n;
    } else {
      continue;
    }
    if (behavior->verbose > 1) {
      std::printf("  Done flip %d-to-%d. Qual: %g -> %g.\n", oldn, newn, degrees(remedge->key),
                  degrees(J));
    }
    testnewtets(fresh, newn, true);
    optcount[1]++;
    return true;
  }
  return false;
}

bool qembramesh::removeedge(badface* remedge, bool optflag) {
  triface abcd = remedge->tt;
  abcd.ver &= ~1;
  // Peeling, at the bad edge and then at the opposite one.
  triface h = abcd;
  for (int edge = 0; edge < 2; edge++) {
    triface n1, n2;
    tetneighbor(h, n1);
    tetneighbor(otherfaceatedge(h), n2);
    if (n1.tet == dummytet && n2.tet == dummytet && removetetbypeeloff(&h)) {
      if (behavior->verbose > 1) std::printf("    Stripped tet from the mesh.\n");
      optcount[0]++;
      return true;
    }
    nextedge(h);
    nextedge(h);
    nextfaceinside(h);
    nextedge(h);
    nextedge(h);
    reverseedge(h);
  }

  triface ring[11], fresh[33];
  bool atsubface;
  triface start = abcd;
  start.ver |= 1;
  const int n = walkring(start, ring, &atsubface);
  // Only a closed ring can be replaced: in repair mode a ring stopped by a
  // subface is given up, but where a tetrahedron unsound in double
  // arithmetic lies flat on the facet's diagonal (the facet is turned
  // under it).
  if (atsubface) {
    if (repairsunsound && flipflatonfacet(remedge)) {
      optcount[3]++;
      return true;
    }
    return optflag && flipbadface(remedge);
  }

  // In the last repair a point of the ring inside the edge (three corners
  // of the tetrahedron on one line) leaves only the split at that point.
  if (repairsunsound && n >= 3 && n < 10 && removeedgebyfan(remedge, n, ring)) {
    optcount[n]++;
    return true;
  }
  // A record that must keep the radius-edge bound met tests the flips
  // below so; the two above are the only ways out of their tetrahedra.
  struct heldbound {
    bool& flag;
    const bool was;
    heldbound(bool& f, bool hold) : flag(f), was(f) { flag = flag || hold; }
    ~heldbound() { flag = was; }
  } held(keepsratiobound, remedge->keepsratio && behavior->quality &&
                              behavior->radiusedgebound > 0.0);
  const double bound = flipbound(remedge);
  double J = bound;
  bool done = false;
  if (n == 3) {
    done = removeedgebyflip32(&J, ring, fresh, nullptr);
  } else if (n >= 4 && n <= 6) {
    done = removeedgebytranNM(&J, n, ring, fresh, nullptr, nullptr, nullptr);
  } else if (behavior->verbose > 1) {
    std::printf("  !! Unhandled case: n = %d.\n", n);
  }
  int m = 2 * n - 4, k = 0;
  triface second[11];
  if (!done) {
    // After a stalled refinement the combined removal is not tried: it
    // walks a second ring for every ear and measures every tetrahedron it
    // would make, three quarters of the removal phase's time over a mesh
    // that is nearly all bad, for one removal in six.
    if (J != bound || n > 6 || refinestalled) return false;
    if (!removeedgebycombNM(&J, n, ring, &k, second, fresh, nullptr)) return false;
    m = 2 * n + 2 * k - 11;
  }
  optcount[k == 0 ? n : 9]++;
  for (int i = 0; i < n; i++) tetrahedrondealloc(ring[i].tet);
  for (int i = 0; i < k; i++) {
    if (second[i].tet[4] != nullptr) tetrahedrondealloc(second[i].tet);
  }
  if (behavior->verbose > 1) {
    if (k == 0) {
      std::printf("  Done flip %d-to-%d. ", n, m);
    } else {
      std::printf("  Done flip %d-to-%d (n-1=%d, n1=%d). ", n + k - 2, m, n - 1, k);
    }
    if (optflag) std::printf("Qual: %g -> %g.", degrees(remedge->key), degrees(J));
    std::printf("\n");
  }
  testnewtets(fresh, m, optflag);
  return true;
}

}  // namespace QEMBRA_NS
