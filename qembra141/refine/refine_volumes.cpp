// The volume bound after refinement and smoothing: tetrahedra still above
// it, left by refused splits near protected vertices or made by the
// smoothing, are split again in the shared rounds until none is left or
// the Steiner point limit stops them.
#include <limits>
#include <optional>

#include "qembra/refine/refine_cascade.h"
#include "qembra/refine/refine_volumerounds.h"
#include "qembra141/refine/refine_pools.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// The faces of an offender that a point near them would encroach are
// queued first: a centre beyond the boundary the tetrahedron leans on is
// dropped by its own repair, so the boundary must be split for it.
void queueboundaryof(Q& m, const Q::triface& t) {
  Q::triface f = t;
  for (f.loc = 0; f.loc < 4; f.loc++) {
    Q::face s;
    Q::tspivot(f, s);
    if (s.sh == m.dummysh) continue;
    if (Q::shellqueue(s.sh) == nullptr) m.checksub4encroach(&s, nullptr, true);
    for (f.ver = 0; f.ver < 6; f.ver += 2) {
      Q::triface e = f;
      Q::face g;
      m.tsspivot(&e, &g);
      if (g.sh != m.dummysh && Q::shellqueue(g.sh) == nullptr) {
        m.checkseg4encroach(&g, nullptr, nullptr, true);
      }
    }
    f.ver = 0;
  }
}

// 1.4.1's operations for the shared rounds. The quality test judges the
// radius-edge ratio too: while the rounds split, the ratio bound is set
// aside, so that only the volume bounds (and a background mesh's sizes)
// find a tetrahedron bad. A stall of the splitting of radius-edge
// offenders says nothing of the tetrahedra above the volume bound: the
// rounds split those all the same, and the stall is named again after them.
class rounds {
public:
  explicit rounds(Q& mesh)
      : m(mesh),
        ratio(mesh.behavior->radiusedgebound),
        badtetsgrew(mesh.badtetsgrew),
        cavitiesspread(mesh.cavitiesspread) {}
  // A pass left by a throw leaves the ratio bound and the stall as it
  // found them.
  ~rounds() { end(); }
  rounds(const rounds&) = delete;
  rounds& operator=(const rounds&) = delete;

  long countover() {
    const double keep = m.behavior->radiusedgebound;
    m.behavior->radiusedgebound = std::numeric_limits<double>::infinity();
    long over = 0;
    m.tetpool->traversalinit();
    Q::triface t;
    while ((t.tet = m.tetrahedrontraverse()) != nullptr) {
      t.loc = t.ver = 0;
      if (m.checktet4badqual(&t, false)) over++;
    }
    m.behavior->radiusedgebound = keep;
    return over;
  }
  long points() { return m.pointpool->livecount; }
  void begin() {
    m.badtetsgrew = false;
    m.startcavitywatch();
    restartbudgets();
    pools.emplace(m);
    pools->makesegs();
    pools->makesubs();
  }
  // Refinement spent the split budgets on both bounds: a radius-edge
  // bound it could not meet (a thin slab's) spends them on splits the
  // volume bound never asked for. The passes, which judge the volume
  // alone, spend the segments' budget again and, of the subfaces', what
  // the volume bound itself asks for; facets or segments a hair apart
  // stop them again. What stopped refinement is named again after them.
  void restartbudgets() {
    cascadestalled = m.cascadestalled;
    segcascadestalled = m.segcascadestalled;
    m.cascadestalled = m.segcascadestalled = false;
    m.subsplits = m.segsplits = 0;
    m.segbudgets.restart();
    m.ratioallowed.left = 0;
    const qembrabehavior* b = m.behavior;
    if (m.subsplitbudget > 0 && b->globalvolume && b->maxtetvolume > 0.0) {
      cascade::budget(m, b->maxtetvolume, &m.subsplitbudget);
    }
  }
  // A subface cascade stops every pass, as it stopped refinement, but in
  // a run whose cavities spread: there the boundary's splits stall beside
  // the thin spot, which says nothing of the tetrahedra above the bound
  // far from it; the passes split those until the cavity watch's work
  // bound.
  bool maysplit() {
    if (m.steinersleft == 0) return false;
    const bool stop = m.stalled();
    return spread() ? !m.cavityworkspent : !stop;
  }
  bool spread() const { return cavitiesspread || m.cavitiesspread; }
  void shrinksizes() {
    m.pointpool->traversalinit();
    while (Q::point p = m.pointtraverse()) p[m.pointmtrindex] *= 0.5;
  }
  long pass(bool centroid) {
    m.behavior->radiusedgebound = std::numeric_limits<double>::infinity();
    m.centroidsplits = centroid;
    m.spreadpasses = spread();
    pools->maketets();
    m.tetpool->traversalinit();
    Q::triface t;
    while ((t.tet = m.tetrahedrontraverse()) != nullptr) {
      t.loc = t.ver = 0;
      if (m.checktet4badqual(&t, true)) queueboundaryof(m, t);
    }
    if (m.badsegpool->livecount > 0) m.repairencsegs(true, true);
    if (m.badsubpool->livecount > 0) m.repairencsubs(true);
    m.repairbadtets();
    pools->freetets();
    m.centroidsplits = m.spreadpasses = false;
    m.behavior->radiusedgebound = ratio;
    return countover();
  }
  void end() {
    m.behavior->radiusedgebound = ratio;
    m.spreadpasses = false;
    m.badtetsgrew = m.badtetsgrew || badtetsgrew;
    m.cavitiesspread = m.cavitiesspread || cavitiesspread;
    m.cascadestalled = m.cascadestalled || cascadestalled;
    m.segcascadestalled = m.segcascadestalled || segcascadestalled;
  }
  // The smoothing does not run again over what the splits left: run a
  // second time on one mesh it can move a point onto another.
  bool optimize(long) { return false; }

private:
  Q& m;
  const double ratio;
  const bool badtetsgrew, cavitiesspread;
  bool cascadestalled = false, segcascadestalled = false;
  std::optional<stagepools> pools;
};

}  // namespace

long qembramesh::enforcevolumebounds() {
  const qembrabehavior* b = behavior;
  offfacetkept = false;
  if (!b->quality || (!b->globalvolume && !b->regionvolume)) return 0;
  rounds ops(*this);
  return volumeboundrounds(ops);
}

}  // namespace qembra_141
