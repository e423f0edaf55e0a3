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

// 1.4.3 refuses a point in the sphere of a frozen subsegment or subface
// rather than make it beside the frozen region.
const char* const frozenrule = "their points would encroach a frozen subface or subsegment";
// A region bound below zero keeps its tetrahedra as they are.
const char* const frozenregionrule = "their region is frozen";

// The caller's tetrahedron test counts as a bound here: what it still
// finds unsuitable after the optimisation is split again. Where the size
// test of -m decides alone, no volume bound applies.
bool hasvolumebound(const qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  if (version::kSizeTestDecidesAlone && b->sizemap) return false;
  return (b->uniformvolume && b->maxtetvolume > 0.0) || b->regionvolume || hasusertest(m.input);
}

// The circumcentre of p[0..3] as an offset from p[3]; false when they
// are flat and have none. The ratio test and the centre share this solve.
bool circumoffset(const double* const p[4], double* x) {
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

void tetcorners(const qembramesh::tetrahedron t, const double* p[4]) {
  for (int i = 0; i < 4; i++) p[i] = qembramesh::tetcorner(t, i);
}

// Radius-edge ratio of t above the bound, by the same squares as the test
// that queues a tetrahedron.
bool ratiooverbound(const qembramesh::tetrahedron t, double bound2) {
  const double* p[4];
  tetcorners(t, p);
  return qembramesh::ratioabovebound(p[0], p[1], p[2], p[3], bound2);
}

// The circumcentre of t; false when t is flat and has none.
bool tetcentre(const qembramesh::tetrahedron t, double* cent) {
  double x[3];
  const double* p[4];
  tetcorners(t, p);
  if (!circumoffset(p, x)) return false;
  for (int c = 0; c < 3; c++) cent[c] = p[3][c] + x[c];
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

bool qembramesh::ratioabovebound(const double* a, const double* b, const double* c,
                                 const double* d, double bound2) {
  const double* p[4] = {a, b, c, d};
  double x[3];
  // A flat tetrahedron has no finite ratio.
  if (!circumoffset(p, x)) return true;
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

namespace {

// Whether t is above its volume bound or the caller's test finds it
// unsuitable; the caller has set the volume-only judging.
bool overvolume(qembramesh& m, const qembramesh::tetrahedron t) {
  const qembrabehavior* b = m.behavior;
  const double v = tetvolume(t);
  if (b->uniformvolume && b->maxtetvolume > 0.0 && v > b->maxtetvolume) return true;
  if (b->regionvolume && m.volumebound(t) > 0.0 && v > m.volumebound(t)) return true;
  if (!hasusertest(m.input)) return false;
  qembramesh::triface tt{t, 0, 0};
  return m.checktet4badqual(&tt, false);
}

}  // namespace

// Tetrahedra above the volume bound (volume) or the radius-edge bound;
// with `frozen`, those of them whose split a frozen neighbour refused.
long qembramesh::countoverbounds(bool volume, bool frozen) {
  long count = 0;
  const bool keep = volumeonly;
  volumeonly = volume;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    if (frozen && !keptbyfrozen(t)) continue;
    if (volume ? overvolume(*this, t) : ratiooverbound(t, behavior->radiusedgesquared)) count++;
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
    // Whether refinement stalled before the rounds, and on what.
    bool refinementstalled = false, refinementtetsplitsrefused = false;
    long countover() { return m.countoverbounds(true); }
    long points() { return m.pointpool->livecount; }
    void begin() {
      pools.emplace(m);
      m.refusedsubs.clear();
      m.volumeonly = true;
      refinementstalled = m.refinestalled;
      refinementtetsplitsrefused = m.tetsplitsrefused;
      restartbudgets();
    }
    // The split budgets of refinement were spent on both bounds: an
    // unreachable radius-edge bound spends them on splits the volume
    // bound never asked for. The passes, which judge the volume alone,
    // may spend the segments' budget again and, of the subfaces', what
    // the volume bound itself asks for; facets or segments a hair apart
    // spend them again.
    void restartbudgets() {
      m.roundsbudgets = true;
      m.refinecascadestalled = m.cascadestalled;
      m.refinesegcascadestalled = m.segcascadestalled;
      m.cascadestalled = false;
      m.segcascadestalled = false;
      m.subsplits = 0;
      m.segsplits = 0;
      m.segbudgets.restart();
      m.ratioallowed.left = 0;
      if (m.subsplitbudget > 0) m.subsplitbudget = m.roundssubsplitbudget;
    }
    // A stalled pass ends that pass only: the next round halves the sizes
    // whose refusals stalled it. Refinement stalls where the radius-edge
    // offenders crowd at features finer than the spacing rules, which says
    // nothing of the tetrahedra above the volume bound; the next pass gets
    // a window of its own. A subface cascade or the Steiner limit stops
    // every pass.
    bool maysplit() {
      if (m.steinerbudget == 0) return false;
      if (!m.cascadestalled && !m.segcascadestalled) {
        m.refinestalled = false;
        m.tetsplitsrefused = false;
      }
      m.startstallwatch();
      return !m.stalled();
    }
    void shrinksizes() { m.shrinkpointsizes(); }
    long pass(bool centroid) {
      if (centroid) {
        m.volumeonly = true;
        m.centroidsplits = true;
      }
      passrefinement();
      if (centroid) {
        m.centroidsplits = false;
        m.volumeonly = false;
        m.refusedsubs.clear();
      }
      // The optimisation and the report go by the stall of refinement as
      // well as by the pass's own.
      m.refinestalled = m.refinestalled || refinementstalled;
      m.tetsplitsrefused = m.tetsplitsrefused || refinementtetsplitsrefused;
      return countover();
    }
    void passrefinement() {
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
  const char* limit = stopname(false);
  if (hasvolumebound(*this)) {
    const long v = countoverbounds(true);
    const long frozen = v > 0 && limit == nullptr ? countoverbounds(true, true) : 0;
    if (v > 0 && limit != nullptr) {
      std::printf("  %ld tetrahedra remain above the volume bound (%s).\n", v, limit);
    } else if (v - frozen > 0) {
      // The volume rounds halve the protecting sizes down to 2^-12 of
      // their first values; what they leave sits at protected vertices.
      std::printf("  %ld tetrahedra remain above the volume bound (protected vertices).\n",
                  v - frozen);
    }
    if (frozen > 0) {
      std::printf("  %ld tetrahedra remain above the volume bound (%s).\n", frozen, frozenrule);
    }
  }
  if (b->radiusedgebound > 0.0) {
    const long r = countoverbounds(false);
    const char* ratiolimit = stopname(true);
    // Without facets no vertex is protected: a bad tetrahedron stays when
    // its centre lies outside the hull, where no point may go.
    if (r > 0 && (ratiolimit != nullptr || !b->plc)) {
      std::printf("  %ld tetrahedra remain above the radius-edge bound (%s).\n", r,
                  ratiolimit != nullptr ? ratiolimit : "centres outside the hull");
    } else if (r > 0) {
      // With facets these rules keep a bad tetrahedron: its centre lies
      // outside the mesh, its shortest edge spans a small input angle, a
      // point there (or on the boundary it encroaches) comes too near a
      // protected vertex, or (1.4.3) it encroaches a frozen element.
      long outside = 0, frozen = 0, smallangle = 0, inregion = 0, beside = 0;
      overratiokept(&outside, &frozen, &smallangle, &inregion, &beside);
      const long protectedleft = r - outside - frozen - smallangle - inregion - beside;
      if (protectedleft > 0) {
        std::printf("  %ld tetrahedra remain above the radius-edge bound (protected vertices).\n",
                    protectedleft);
      }
      if (beside > 0) {
        std::printf(
            "  %ld tetrahedra remain above the radius-edge bound (beside a segment a hair from "
            "a facet).\n",
            beside);
      }
      if (inregion > 0) {
        std::printf("  %ld tetrahedra remain above the radius-edge bound (%s).\n", inregion,
                    frozenregionrule);
      }
      if (smallangle > 0) {
        std::printf("  %ld tetrahedra remain above the radius-edge bound (small input angles).\n",
                    smallangle);
      }
      if (outside > 0) {
        std::printf(
            "  %ld tetrahedra remain above the radius-edge bound (centres outside the mesh).\n",
            outside);
      }
      if (frozen > 0) {
        std::printf("  %ld tetrahedra remain above the radius-edge bound (%s).\n", frozen,
                    frozenrule);
      }
    }
  }
}

// The stop that left tetrahedra above a bound (none: the rules' own
// refusals), for the radius-edge bound (`ratio`) or the volume bound. The
// volume rounds spend budgets of their own: a budget refinement spent
// that the rounds did not spend again went on the radius-edge bound's
// splits, not on a cascade between features a hair apart.
const char* qembramesh::stopname(bool ratio) const {
  // A limit the user set is named before the rules' own refusals.
  const bool keepsboundary =
      !version::kAcceptIgnoresNoSplitBoundary && behavior->nosplitboundary > 0;
  const bool subcascade = ratio && roundsbudgets ? refinecascadestalled : cascadestalled;
  const bool segcascade = ratio && roundsbudgets ? refinesegcascadestalled : segcascadestalled;
  const bool byratio = ratio && roundsbudgets;
  if (steinerbudget == 0) return "the Steiner point limit -S is reached";
  if (keepsboundary) return "-Y keeps the boundary unsplit";
  if (roundcavitiesspread) return "refinement stalled: the cavities of its splits spread over the mesh";
  if (walkwentround) {
    return "refinement stalled: a walk to a subface's centre went round subfaces a rounding wide";
  }
  if (subcascade && byratio && !cascadestalled) {
    return "refinement stalled: the radius-edge bound asked for more subface splits than the "
           "volume bound's budget";
  }
  if (subcascade) return "refinement stalled: subface splits cascade between facets a hair apart";
  if (segcascade && byratio && !segcascadestalled) {
    return "refinement stalled: the radius-edge bound asked for more segment splits than the "
           "bounds' budget";
  }
  if (segcascade) return "refinement stalled: segment splits cascade between segments a hair apart";
  if (badtetsgrew) return "refinement stalled: its splits made more bad tetrahedra than they mended";
  if (tetsplitsrefused) return "refinement stalled: splits of bad tetrahedra were refused again and again";
  if (refinestalled) return "refinement stalled: its splits were refused again and again";
  return nullptr;
}

// Of the tetrahedra above the radius-edge bound, those of a frozen region
// (never split), those left beside a segment a hair from a facet (its
// kept pieces), those whose centre a walk from them locates outside the
// mesh, and of the rest those whose split was refused for a frozen
// neighbour and those whose shortest edge spans a small input angle.
void qembramesh::overratiokept(long* outside, long* frozen, long* smallangle, long* inregion,
                               long* beside) {
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    double cent[3];
    if (!ratiooverbound(t, behavior->radiusedgesquared)) continue;
    if constexpr (version::kNegativeBoundFreezes) {
      if (behavior->regionvolume && volumebound(t) < 0.0) {
        (*inregion)++;
        continue;
      }
    }
    if (!tetcentre(t, cent)) continue;
    if (!besidesegs.empty() && leftbeside(t, cent)) {
      (*beside)++;
      continue;
    }
    triface start{t, 0, 0};
    if (preciselocate(cent, &start, tetpool->livecount) == OUTSIDE) {
      (*outside)++;
    } else if (keptbyfrozen(t)) {
      (*frozen)++;
    } else {
      point p, q;
      shortestedge(t, &p, &q);
      if (acrosssmallangle(p, q)) (*smallangle)++;
    }
  }
}

}  // namespace QEMBRA_NS
