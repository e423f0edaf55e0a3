// The volume bound after refinement: tetrahedra still above it, left by
// refused splits near protected vertices or made by the optimisation, are
// split again until none is left or a limit the user set stops it (the
// slivers those splits leave go through the optimisation once more); what
// remains above either bound is counted and named at -V.
#include <cmath>
#include <cstdio>
#include <optional>

#include "qembra/qembramesh.h"
#include "qembra/refine/refine_usertest.h"
#include "qembra/refine/refine_volumerounds.h"

namespace QEMBRA_NS {

namespace {

// The caller's tetrahedron test counts as a bound here: what it still
// finds unsuitable after the optimisation is split again. Where the size
// test of -m decides alone, no volume bound applies.
bool hasvolumebound(const qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  if (version::kSizeTestDecidesAlone && b->sizemap) return false;
  return (b->uniformvolume && b->maxtetvolume > 0.0) || b->regionvolume || hasusertest(m.input);
}

// The circumcentre of t as an offset from its fourth corner; false when t
// is flat and has none. The ratio test and the centre share this solve.
bool circumoffset(const qembramesh::tetrahedron t, double* x) {
  const double* p[4];
  for (int i = 0; i < 4; i++) p[i] = qembramesh::tetcorner(t, i);
  double m[3][3], r[3];
  for (int i = 0; i < 3; i++) {
    for (int k = 0; k < 3; k++) m[i][k] = p[i][k] - p[3][k];
    r[i] = 0.5 * (m[i][0] * m[i][0] + m[i][1] * m[i][1] + m[i][2] * m[i][2]);
  }
  auto det = [](const double a[3], const double b[3], const double c[3]) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
  };
  const double d = det(m[0], m[1], m[2]);
  if (d == 0.0) return false;
  for (int c = 0; c < 3; c++) {
    double mc[3][3];
    for (int i = 0; i < 3; i++) {
      for (int k = 0; k < 3; k++) mc[i][k] = k == c ? r[i] : m[i][k];
    }
    x[c] = det(mc[0], mc[1], mc[2]) / d;
  }
  return true;
}

// Radius-edge ratio above the bound, by the same squares as the test that
// queues a tetrahedron.
bool ratiooverbound(const qembramesh::tetrahedron t, double bound2) {
  double x[3];
  // A flat tetrahedron has no finite ratio.
  if (!circumoffset(t, x)) return true;
  const double* p[4];
  for (int i = 0; i < 4; i++) p[i] = qembramesh::tetcorner(t, i);
  double l2 = -1.0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      double e = 0.0;
      for (int k = 0; k < 3; k++) e += (p[i][k] - p[j][k]) * (p[i][k] - p[j][k]);
      if (l2 < 0.0 || e < l2) l2 = e;
    }
  }
  return (x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) / l2 > bound2;
}

// The circumcentre of t; false when t is flat and has none.
bool tetcentre(const qembramesh::tetrahedron t, double* cent) {
  double x[3];
  if (!circumoffset(t, x)) return false;
  const double* p3 = qembramesh::tetcorner(t, 3);
  for (int c = 0; c < 3; c++) cent[c] = p3[c] + x[c];
  return true;
}

double tetvolume(const qembramesh::tetrahedron t) {
  double u[3], v[3], w[3];
  const double* p[4];
  for (int i = 0; i < 4; i++) p[i] = qembramesh::tetcorner(t, i);
  for (int k = 0; k < 3; k++) {
    u[k] = p[1][k] - p[0][k];
    v[k] = p[2][k] - p[0][k];
    w[k] = p[3][k] - p[0][k];
  }
  const double det = u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                     u[2] * (v[0] * w[1] - v[1] * w[0]);
  return std::fabs(det) / 6.0;
}

}  // namespace

// Tetrahedra above the volume bound (volume) or the radius-edge bound.
long qembramesh::countoverbounds(bool volume) {
  long count = 0;
  const bool keep = volumeonly;
  volumeonly = volume;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    if (volume) {
      const double v = tetvolume(t);
      bool over = (behavior->uniformvolume && behavior->maxtetvolume > 0.0 &&
                   v > behavior->maxtetvolume) ||
                  (behavior->regionvolume && volumebound(t) > 0.0 && v > volumebound(t));
      if (!over && hasusertest(input)) {
        triface tt{t, 0, 0};
        over = checktet4badqual(&tt, false);
      }
      if (over) count++;
    } else {
      if (ratiooverbound(t, behavior->radiusedgesquared)) count++;
    }
  }
  volumeonly = keep;
  return count;
}

long qembramesh::enforcevolumebounds() {
  if (!hasvolumebound(*this)) return 0;
  // This version's operations for the shared rounds.
  struct rounds {
    qembramesh& m;
    std::optional<refinepools> pools;
    long countover() { return m.countoverbounds(true); }
    long points() { return m.pointpool->livecount; }
    void begin() {
      pools.emplace(m);
      m.refusedsubs.clear();
      m.volumeonly = true;
      m.startstallwatch();
    }
    bool maysplit() { return m.steinerbudget != 0 && !m.stalled(); }
    void shrinksizes() { m.shrinkpointsizes(); }
    long pass(bool centroid) {
      if (centroid) {
        m.volumeonly = true;
        m.centroidsplits = true;
      }
      pools->makebadtets();
      m.tetpool->traversalinit();
      while (tetrahedron t = m.tetrahedrontraverse()) {
        triface tt{t, 0, 0};
        if (m.checktet4badqual(&tt, true)) m.queueboundaryof(tt);
      }
      // An offender whose centre lies beyond its boundary is dropped by its
      // own repair: the boundary it leans on is split first.
      if (m.encsegpool->livecount > 0) m.repairencsegs(true, true);
      if (m.encsubpool->livecount > 0) m.repairencsubs(true);
      m.repairbadtets();
      pools->freebadtets();
      const long left = countover();
      if (centroid) {
        m.centroidsplits = false;
        m.volumeonly = false;
        m.refusedsubs.clear();
      }
      return left;
    }
    void end() {
      m.volumeonly = false;
      m.refusedsubs.clear();
    }
    bool optimize(long before) {
      if (m.behavior->optimizelevel <= 0 || m.pointpool->livecount <= before) return false;
      m.optimizeagain();
      return true;
    }
  };
  rounds ops{*this, std::nullopt};
  return volumeboundrounds(ops);
}

// Queues the encroached subfaces on the faces of t and the encroached
// subsegments on their edges.
void qembramesh::queueboundaryof(const triface& t) {
  triface f = t;
  for (f.loc = 0; f.loc < 4; f.loc++) {
    face s;
    tetsubface(f, s);
    if (s.sh == dummysh) continue;
    if (shellqueue(s.sh) == nullptr) checksub4encroach(&s, nullptr, true);
    for (f.ver = 0; f.ver < 6; f.ver += 2) {
      triface e = f;
      face g;
      tsspivot(&e, &g);
      if (g.sh != dummysh && shellqueue(g.sh) == nullptr) checkseg4encroach(&g, nullptr, nullptr, true);
    }
    f.ver = 0;
  }
}

void qembramesh::shrinkpointsizes() {
  if (metriccount < 1) return;
  sizegeneration++;
  pointpool->traversalinit();
  while (point p = pointtraverse()) p[pointmtrindex] *= 0.5;
}

void qembramesh::reportbounds() {
  const qembrabehavior* b = behavior;
  if (b->verbose < 1 || !b->quality) return;
  // A limit the user set is named before the rules' own refusals.
  const bool keepsboundary = !version::kAcceptIgnoresNoSplitBoundary && b->nosplitboundary > 0;
  const char* limit = steinerbudget == 0 ? "the Steiner point limit -S is reached"
                      : keepsboundary    ? "-Y keeps the boundary unsplit"
                      : refinestalled    ? "refinement stalled: its splits were refused again and again"
                                         : nullptr;
  if (hasvolumebound(*this)) {
    const long v = countoverbounds(true);
    if (v > 0 && limit != nullptr) {
      std::printf("  %ld tetrahedra remain above the volume bound (%s).\n", v, limit);
    } else if (v > 0) {
      std::printf("  %ld tetrahedra remain above the volume bound.\n", v);
    }
  }
  if (b->radiusedgebound > 0.0) {
    const long r = countoverbounds(false);
    // Without facets no vertex is protected: a bad tetrahedron stays when
    // its centre lies outside the hull, where no point may go.
    if (r > 0 && (limit != nullptr || !b->plc)) {
      std::printf("  %ld tetrahedra remain above the radius-edge bound (%s).\n", r,
                  limit != nullptr ? limit : "centres outside the hull");
    } else if (r > 0) {
      // With facets two rules keep a bad tetrahedron: its centre lies
      // outside the mesh, or a point there (or on the boundary it
      // encroaches) comes too near a protected vertex.
      const long outside = overratiooutside();
      if (r - outside > 0) {
        std::printf("  %ld tetrahedra remain above the radius-edge bound (protected vertices).\n",
                    r - outside);
      }
      if (outside > 0) {
        std::printf(
            "  %ld tetrahedra remain above the radius-edge bound (centres outside the mesh).\n",
            outside);
      }
    }
  }
}

// The tetrahedra above the radius-edge bound whose centre a walk from
// them locates outside the mesh.
long qembramesh::overratiooutside() {
  long count = 0;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    double cent[3];
    if (!ratiooverbound(t, behavior->radiusedgesquared) || !tetcentre(t, cent)) continue;
    triface start{t, 0, 0};
    if (preciselocate(cent, &start, tetpool->livecount) == OUTSIDE) count++;
  }
  return count;
}

}  // namespace QEMBRA_NS
