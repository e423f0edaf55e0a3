// Encroachment and quality tests of the refinement: a point in a
// subsegment's diametral sphere or a subface's equatorial sphere, elements
// over their length, area or volume bounds, tetrahedra with a large
// radius-edge ratio, a small dihedral angle or over the size map; and the
// tallies that run them over candidates and queue the offenders.
#include <cmath>
#include <cstdio>
#include <vector>

#include "qembra/geometry/geometry_lu.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"
#include "qembra/refine/refine_usertest.h"

namespace QEMBRA_NS {

bool qembramesh::insphereof(const double* cent, double r, const double* p) const {
  return vec::withinsphere(cent, r, p, behavior->coplanartolerance);
}

namespace {
// A point outside a sphere, no farther than this share of its radius from
// a corner on it, is that corner's twin across a hair's gap.
const double twinshare = 1e-3;
}  // namespace

// Whether p encroaches the sphere of a subsegment or subface of facet
// `mark` with these corners. The tolerance of the sphere test takes in a
// point a hair off a corner, on a facet across a gap of 1e-7 (1e-6 where
// the subface is a hundredth wide): the vertices paired across the gap
// encroached the pieces and subfaces at their twins, and the facets split
// each other down to the gap. Outside the sphere, so near a corner and on
// a facet across, it does not.
bool qembramesh::encroachesof(const double* cent, double r, const double* p, const point* corners,
                              int count, int mark) const {
  if (!insphereof(cent, r, p)) return false;
  if (!(vec::dist(cent, p) > r)) return true;
  const innerfacet* f = facetofmark(mark);
  if (f == nullptr || !onfacetacross(*f, p)) return true;
  for (int i = 0; i < count; i++) {
    if (vec::dist(p, corners[i]) <= twinshare * r) return false;
  }
  return true;
}

// The facet of a subsegment (0 for one inside the volume).
int qembramesh::segfacetmark(const face& seg) const {
  const face s = shellword(seg.sh, 0);
  return s.sh == dummysh || s.sh == nullptr ? 0 : shellmark(s);
}

void qembramesh::queueencseg(face* seg, point e1, point e2) {
  badface* b = static_cast<badface*>(encsegpool->alloc());
  *b = badface();
  b->ss = *seg;
  b->forg = e1;
  b->fdest = e2;
  setshellqueue(seg->sh, b);
}

// The apexes of the tetrahedra around the subsegment's edge e1-e2; false
// (none) where its edge is not found.
bool qembramesh::subsegringapexes(const face& seg, point e1, point e2,
                                  std::vector<point>& apexes) {
  face s = shellword(seg.sh, 0);
  triface t;
  if (s.sh == dummysh) {
    // A loose subsegment: its edge is found by a walk.
    if (!tetatlooseseg(seg, &t)) return false;
  } else {
    if (s.sh == nullptr || isdeadshell(s.sh)) return false;
    subfacetet(s, t);
    if (t.tet == dummytet) {
      sreverse(s);
      subfacetet(s, t);
    }
    if (t.tet == dummytet) return false;
    t.ver = 0;
  }
  findedge(&t, e1, e2);
  std::vector<triface> ring;
  bool closed;
  collectring(e1, e2, t, true, ring, closed, nullptr);
  for (const triface& h : ring) apexes.push_back(apex(h));
  if (!closed && !ring.empty()) apexes.push_back(oppo(ring.back()));
  return true;
}

// The apexes of the tetrahedra around the subsegment: the first in the
// sphere encroaches, or (with prefpt) the one making the largest circle
// with the subsegment.
bool qembramesh::segencroachedbyring(face* testseg, point e1, point e2, const double* cent,
                                     double r, point* prefpt) {
  std::vector<point> apexes;
  if (!subsegringapexes(*testseg, e1, e2, apexes)) return false;
  bool encroached = false;
  double best = 0.0;
  for (point a : apexes) {
    const point ends[2] = {e1, e2};
    if (a == nullptr || !encroachesof(cent, r, a, ends, 2, segfacetmark(*testseg))) continue;
    if (prefpt == nullptr) return true;
    double c2[3], rr = 0.0;
    circumsphere(e1, e2, a, nullptr, c2, &rr);
    if (rr > best) {
      *prefpt = a;
      best = rr;
    }
    encroached = true;
  }
  return encroached;
}

// A subsegment is frozen by a subface of its ring with a negative area
// bound (with constraint lists) or a tetrahedron around it with a negative
// volume bound (with region bounds).
bool qembramesh::segfrozen(const face& seg, point e1, point e2) {
  const face first = shellword(seg.sh, seg.shver >> 1);
  if (behavior->quality && hasconstraints) {
    face s = first;
    for (long steps = 0; s.sh != nullptr && s.sh != dummysh;) {
      walkguard(steps, subfacepool->livecount + 1, "segfrozen");
      if (areabound(s) < 0.0) return true;
      s = shellword(s.sh, s.shver >> 1);
      if (s.sh == first.sh) break;
    }
  }
  if (!behavior->regionvolume || first.sh == nullptr || first.sh == dummysh) return false;
  face s = first;
  triface t;
  subfacetet(s, t);
  if (t.tet == dummytet) {
    sreverse(s);
    subfacetet(s, t);
  }
  if (t.tet == dummytet) return false;
  t.ver = 0;
  findedge(&t, e1, e2);
  std::vector<triface> ring;
  bool closed;
  collectring(e1, e2, t, true, ring, closed, nullptr);
  for (const triface& h : ring) {
    if (volumebound(h.tet) < 0.0) return true;
  }
  return false;
}

// A subface is frozen by a negative volume bound of the tetrahedron on
// either side (with region bounds). The handle keeps its orientation: the
// encroachment test after it computes the centre from the corners in that
// order, and a turned handle would move the centre by a rounding error.
bool qembramesh::subfrozen(const face& sub) {
  if (!behavior->regionvolume) return false;
  face s = sub;
  for (int side = 0; side < 2; side++) {
    if (side == 1) s.shver += (s.shver % 2 == 0) ? 1 : -1;
    triface t;
    subfacetet(s, t);
    if (t.tet != dummytet && volumebound(t.tet) < 0.0) return true;
  }
  return false;
}

bool qembramesh::checkseg4encroach(face* testseg, point testpt, point* prefpt, bool enqflag) {
  const point e1 = sorg(*testseg), e2 = sdest(*testseg);
  double cent[3];
  for (int k = 0; k < 3; k++) cent[k] = 0.5 * (e1[k] + e2[k]);
  const double r = vec::dist(e1, cent);
  bool encroached = false;
  if constexpr (version::kNegativeBoundFreezes) {
    if (segfrozen(*testseg, e1, e2)) {
      if (testpt != nullptr && insphereof(cent, r, testpt)) frozenencroached = true;
      return false;
    }
  }
  if (behavior->quality && hasconstraints) {
    const double bound = areabound(*testseg);
    encroached = bound > 0.0 && 2.0 * r > bound;
  }
  if (!encroached) {
    const point ends[2] = {e1, e2};
    encroached = testpt != nullptr ? encroachesof(cent, r, testpt, ends, 2, segfacetmark(*testseg))
                                   : segencroachedbyring(testseg, e1, e2, cent, r, prefpt);
  }
  if (encroached && enqflag) {
    if (behavior->verbose > 2) {
      std::printf("    Queuing encroaching subsegment (%d, %d).\n", pointmark(e1), pointmark(e2));
    }
    queueencseg(testseg, e1, e2);
  }
  return encroached;
}

namespace {

// The circumcentre of a triangle in its plane; false (centre: the middle
// of the longest edge, radius 0) when the corners are collinear.
bool trianglecentre(const double* p1, const double* p2, const double* p3,
                    double* cent, double* radius, double* area) {
  double u[3], v[3], k[3];
  vec::sub(p2, p1, u);
  vec::sub(p3, p1, v);
  vec::cross(u, v, k);
  *area = 0.5 * std::sqrt(vec::dot(k, k));
  double lu[4][4] = {{u[0], u[1], u[2], 0}, {v[0], v[1], v[2], 0}, {k[0], k[1], k[2], 0}};
  double rhs[4] = {0.5 * vec::dot(u, u), 0.5 * vec::dot(v, v), 0.0, 0.0};
  int ps[4];
  double d;
  if (!lu_decmp(lu, 3, ps, &d, 0)) {
    const double* ends[3][2] = {{p1, p2}, {p2, p3}, {p3, p1}};
    int longest = 0;
    for (int i = 1; i < 3; i++) {
      if (vec::dist2(ends[i][0], ends[i][1]) > vec::dist2(ends[longest][0], ends[longest][1])) {
        longest = i;
      }
    }
    for (int j = 0; j < 3; j++) cent[j] = 0.5 * (ends[longest][0][j] + ends[longest][1][j]);
    *radius = 0.0;
    return false;
  }
  lu_solve(lu, 3, ps, rhs, 0);
  for (int j = 0; j < 3; j++) cent[j] = p1[j] + rhs[j];
  *radius = std::sqrt(vec::dot(rhs, rhs));
  return true;
}

}  // namespace

bool qembramesh::checksub4encroach(face* testsub, point testpt, bool enqflag) {
  const point p1 = sorg(*testsub), p2 = sdest(*testsub), p3 = sapex(*testsub);
  double cent[3], R, area;
  trianglecentre(p1, p2, p3, cent, &R, &area);
  if constexpr (version::kNegativeBoundFreezes) {
    const bool frozen = subfrozen(*testsub) ||
                        (behavior->quality && hasconstraints && areabound(*testsub) < 0.0);
    if (frozen) {
      if (testpt != nullptr && insphereof(cent, R, testpt)) frozenencroached = true;
      return false;
    }
  }
  bool encroached = false;
  int quenumber = 0;
  point encpt = nullptr;
  if (behavior->quality && hasconstraints) {
    const double bound = areabound(*testsub);
    if (bound > 0.0 && bound < area) {
      encroached = true;
      quenumber = 2;
    }
  }
  const point corners[3] = {p1, p2, p3};
  if (!encroached && testpt != nullptr) {
    encroached = encroachesof(cent, R, testpt, corners, 3, shellmark(*testsub));
  } else if (!encroached) {
    for (int side = 0; side < 2 && !encroached; side++) {
      if (side == 1) testsub->shver += (testsub->shver % 2 == 0) ? 1 : -1;
      triface t;
      subfacetet(*testsub, t);
      if (t.tet == dummytet) continue;
      point p = oppo(t);
      if (p != nullptr && encroachesof(cent, R, p, corners, 3, shellmark(*testsub))) {
        encroached = true;
        encpt = p;
      }
    }
  }
  if (encroached && enqflag) enqueueencsub(testsub, encpt, quenumber, cent);
  return encroached;
}

bool qembramesh::isedgeencroached(point p1, point p2, point testpt, bool degflag) {
  double u[3], v[3];
  vec::sub(p1, testpt, u);
  vec::sub(p2, testpt, v);
  const double s = vec::dot(u, v);
  if (s < 0.0) return true;
  if (s == 0.0) return degflag;
  return false;
}

namespace {

// Whether a pair of inward face normals meets at a dihedral angle below
// the bound (the cosine of the angle above cosbound).
bool smalldihedral(double k[4][3], double cosbound) {
  for (int i = 0; i < 4; i++) {
    double len = std::sqrt(vec::dot(k[i], k[i]));
    if (len > 0.0) {
      for (int j = 0; j < 3; j++) k[i][j] /= len;
    }
  }
  const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  for (const auto& p : pairs) {
    if (-vec::dot(k[p[0]], k[p[1]]) > cosbound) return true;
  }
  return false;
}

}  // namespace

int qembramesh::edgelengths(const point p[4], double elen[6]) {
  int shortest = 0;
  for (int e = 0; e < 6; e++) {
    elen[e] = vec::dist2(p[tetedges[e][0]], p[tetedges[e][1]]);
    if (elen[e] < elen[shortest]) shortest = e;
  }
  return shortest;
}

bool qembramesh::checktet4badqual(triface* testtet, bool enqflag) {
  // A region bound below zero keeps the tetrahedron as it is.
  if constexpr (version::kNegativeBoundFreezes) {
    if (behavior->regionvolume && volumebound(testtet->tet) < 0.0) return false;
  }
  point p[4];
  for (int i = 0; i < 4; i++) p[i] = tetcorner(testtet->tet, i);
  double lu[4][4] = {};
  for (int i = 0; i < 3; i++) vec::sub(p[i], p[3], lu[i]);
  double x[4];
  for (int i = 0; i < 3; i++) x[i] = 0.5 * vec::dot(lu[i], lu[i]);
  int ps[4];
  double d;
  // A flat tetrahedron has no centre and no ratio: it is never queued.
  if (!QEMBRA_NS::lu_decmp(lu, 3, ps, &d, 0)) return false;
  const double volume = std::fabs(lu[ps[0]][0] * lu[ps[1]][1] * lu[ps[2]][2]) / 6.0;
  QEMBRA_NS::lu_solve(lu, 3, ps, x, 0);
  double cent[3];
  for (int j = 0; j < 3; j++) cent[j] = p[3][j] + x[j];
  const double R2 = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
  double elen[6];
  const int shortest = edgelengths(p, elen);
  const double L2 = elen[shortest];
  const double ratio2 = R2 / L2;
  // The volume pass after refinement judges volumes only.
  bool longtet = !volumeonly && ratio2 > behavior->radiusedgesquared;
  bool bad = longtet;
  if (!bad && !volumeonly) {
    double k[4][3];
    for (int i = 0; i < 3; i++) {
      double e[4] = {0, 0, 0, 0};
      e[i] = 1.0;
      QEMBRA_NS::lu_solve(lu, 3, ps, e, 0);
      for (int j = 0; j < 3; j++) k[i][j] = e[j];
    }
    for (int j = 0; j < 3; j++) k[3][j] = -(k[0][j] + k[1][j] + k[2][j]);
    bad = smalldihedral(k, cosmindihed);
  }
  // Across a small input angle no split brings the ratio or the angles
  // back within their bounds.
  if (bad && !volumeonly && acrosssmallangle(p[tetedges[shortest][0]], p[tetedges[shortest][1]])) {
    bad = longtet = false;
    smallangleskept = true;
  }
  if (!bad && behavior->uniformvolume && behavior->maxtetvolume > 0.0) {
    bad = volume > behavior->maxtetvolume;
  }
  if (!bad && behavior->regionvolume) {
    const double bound = volumebound(testtet->tet);
    bad = bound > 0.0 && volume > bound;
  }
  // The caller's own test runs whenever it is installed, after the
  // volumes; it sees the corners, the squared edge lengths and the volume.
  if (usertestsays(input, p, elen, volume)) bad = true;
  // The size test of -m: the circumradius over the size ratio is above
  // the size of a corner. Where it decides alone, the tests above give way.
  if (behavior->sizemap && !volumeonly && (version::kSizeTestDecidesAlone || !bad)) {
    const double s = std::sqrt(R2) / behavior->sizeratiobound;
    bad = false;
    for (int i = 0; i < 4 && !bad; i++) {
      const double w = pointsize(p[i]);
      bad = w > 0.0 && w < s;
    }
  }
  if (!bad) return false;
  if (enqflag) {
    double at[3] = {cent[0], cent[1], cent[2]};
    if (offcenter && longtet) {
      double m[3];
      const int* e = tetedges[shortest];
      for (int j = 0; j < 3; j++) m[j] = 0.5 * (p[e[0]][j] + p[e[1]][j]);
      const double B = std::sqrt(behavior->radiusedgesquared);
      const double dist = vec::dist(cent, m);
      double t = (std::sqrt(B * B - 0.25) + B) * offcenterfactor * std::sqrt(L2) / dist;
      if (!(t < 1.0)) t = 1.0;
      for (int j = 0; j < 3; j++) at[j] = m[j] + t * (cent[j] - m[j]);
    }
    enqueuebadtet(testtet, ratio2, at);
  }
  return true;
}

// The subsegments whose balls reach p, from the grid of balls brought up
// to the pool; false when the grid could not be trusted.
bool qembramesh::segmentsreaching(const double* p, std::vector<shellface>* near) {
  for (int pass = 0; pass < 2; pass++) {
    near->clear();
    segballs.follow(subsegpool, behavior->coplanartolerance, pass > 0);
    const auto add = [&](const segballgrid::ball& g) { near->push_back(g.sh); };
    if (segballs.reaching(p, add) != segballgrid::stale) return true;
  }
  return false;
}

// Each edge of the cavity's boundary that joins two boundary points may
// carry a subsegment, found by a walk round the edge (a full turn where
// it carries none); a subsegment met is tested unless it waits already.
// Only the subsegments whose balls reach the point can be encroached: where
// the grid of balls names them (and no length bound queues subsegments
// whatever the point), the edges are matched against their ends instead
// of walked round, in the same order, and each is tested as the walk met
// it. Where the mesh is coarse between boundary points (no volume bound)
// a refused centre's cavity has hundreds of such edges.
bool qembramesh::tallencsegs(point testpt, int n, list** ceillists) {
  const long before = encsegpool->livecount;
  frozenencroached = false;
  std::vector<shellface> near;
  const bool matched = ceillists != nullptr && testpt != nullptr &&
                       !(behavior->quality && hasconstraints) &&
                       segmentsreaching(testpt, &near);
  if (matched && near.empty()) return false;
  if (ceillists != nullptr) {
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < ceillists[i]->len(); j++) {
        triface h = *static_cast<triface*>((*ceillists[i])[j]);
        for (h.ver = 0; h.ver < 6; h.ver += 2) {
          // A volume vertex lies on no subface, so its edges carry no
          // subsegment: the walk around the edge is saved.
          if (pointtype(org(h)) == VOLUMEPOINT || pointtype(dest(h)) == VOLUMEPOINT) continue;
          face g;
          if (matched) {
            g.sh = dummysh;
            for (shellface s : near) {
              if ((s[3] == org(h) && s[4] == dest(h)) || (s[3] == dest(h) && s[4] == org(h))) {
                g.sh = s;
              }
            }
            if (g.sh != dummysh && sorg(g) != org(h)) sreverse(g);
          } else {
            triface e = h;
            tsspivot(&e, &g);
          }
          if (g.sh == dummysh) continue;
          if (shellqueue(g.sh) == nullptr) checkseg4encroach(&g, testpt, nullptr, true);
        }
      }
    }
  } else {
    subsegpool->traversalinit();
    face g;
    while ((g.sh = shellfacetraverse(subsegpool)) != nullptr) {
      g.shver = 0;
      if (shellqueue(g.sh) == nullptr) checkseg4encroach(&g, testpt, nullptr, true);
    }
  }
  return encsegpool->livecount > before || frozenencroached;
}

bool qembramesh::tallencsubs(point testpt, int n, list** ceillists) {
  const long before = encsubpool->livecount;
  frozenencroached = false;
  if (ceillists != nullptr) {
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < ceillists[i]->len(); j++) {
        triface h = *static_cast<triface*>((*ceillists[i])[j]);
        face s;
        tetsubface(h, s);
        if (s.sh != dummysh && shellqueue(s.sh) == nullptr) checksub4encroach(&s, testpt, true);
      }
    }
  } else {
    subfacepool->traversalinit();
    face s;
    while ((s.sh = shellfacetraverse(subfacepool)) != nullptr) {
      s.shver = 0;
      if (shellqueue(s.sh) == nullptr) checksub4encroach(&s, testpt, true);
    }
  }
  return encsubpool->livecount > before || frozenencroached;
}

bool qembramesh::tallencsegsfsubs(point testpt, list* cavsublist) {
  if (cavsublist->len() == 0) return false;
  const long before = encsegpool->livecount;
  for (int i = 0; i < cavsublist->len(); i++) {
    face e = *static_cast<face*>((*cavsublist)[i]);
    for (int k = 0; k < 3; k++, snextedge(e)) {
      face g;
      ssubseg(e, g);
      if (g.sh != dummysh && shellqueue(g.sh) == nullptr) {
        checkseg4encroach(&g, testpt, nullptr, true);
      }
    }
  }
  return encsegpool->livecount > before;
}

}  // namespace QEMBRA_NS
