// The perturbation stage: degenerate pairs of subfaces (four cocircular
// corners across an edge without a subsegment) are found and queued, then
// broken by points near circumcentres; and the helpers both kinds of break
// point use.
#include "qembra141/recovery/recovery_perturb.h"

#include <cstdio>

namespace qembra_141 {

namespace perturbation {

void useabovepoint(Q& m, const Q::face& s) {
  Q::point h = m.facetabovepts != nullptr ? m.facetabovepts[m.shellmark(s.sh)] : nullptr;
  if (h != nullptr) {
    m.abovepoint = h;
    return;
  }
  Q::face f = s;
  m.getfacetabovepoint(&f);
}

Q::triface startat(const Q& m, Q::point a, Q::point b) {
  const Q::point ends[2] = {a, b};
  for (Q::point p : ends) {
    if (p == nullptr) continue;
    const double* link = m.point2tet(p);
    if (link == nullptr) continue;
    Q::triface t{Q::decodeptr(link), Q::lowbits(link, 3), 0};
    // A freed tetrahedron has its corners cleared.
    if (t.tet != m.dummytet && t.tet[4] != nullptr) return t;
  }
  return Q::triface{nullptr, 0, 0};
}

void insertvolume(Q& m, Q::point p, Q::triface start, Q::queue* flipqueue) {
  if (m.insertsite(p, &start, false, flipqueue) == Q::OUTSIDESITE) {
    m.inserthullsite(p, &start, flipqueue);
  }
  if (m.steinersleft > 0) m.steinersleft--;
  m.setpoint2tet(p, Q::encode(start.tet, start.loc));
  m.flip(flipqueue, nullptr);
}

Q::point shiftedpoint(Q& m, const double* c, double rho, const double* o) {
  const double q = m.randgenerator(0.001 * rho);
  Q::point p;
  m.makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = c[k] + (rho > 0.0 ? q / rho : 0.0) * (c[k] - o[k]);
  return p;
}

void discard(Q& m, Q::point p) {
  m.setpointtype(p, Q::DEAD_POINT);
  m.pointdealloc(p);
}

}  // namespace perturbation

namespace {

typedef qembramesh Q;
using perturbation::liveshell;

// The two pools of the stage. Entries still queued when it ends (an empty
// Steiner budget) leave no link behind in their elements: the pools go,
// and a later stage must not take the elements for queued ones.
class stagepools {
public:
  explicit stagepools(Q& mesh) : m(mesh), oldsubs(mesh.badsubpool), oldsegs(mesh.badsegpool) {
    m.badsubpool = newpool();
    m.badsegpool = newpool();
  }
  ~stagepools() {
    release(m.badsubpool);
    release(m.badsegpool);
    m.badsubpool = oldsubs;
    m.badsegpool = oldsegs;
  }
  stagepools(const stagepools&) = delete;
  stagepools& operator=(const stagepools&) = delete;

private:
  static Q::memorypool* newpool() {
    return new Q::memorypool((int)sizeof(Q::badface), 4092, WORD_POINTER, 8);
  }
  void release(Q::memorypool* pool) {
    pool->traversalinit();
    while (Q::badface* b = m.badfacetraverse(pool)) {
      if (liveshell(b->ss) && Q::shellqueue(b->ss.sh) == b) Q::setshellqueue(b->ss.sh, nullptr);
    }
    delete pool;
  }
  Q& m;
  Q::memorypool* oldsubs;
  Q::memorypool* oldsegs;
};

}  // namespace

bool qembramesh::checksub4cocir(face* testsub, double tolerance, bool once, bool enqueue) {
  face s = *testsub;
  s.shver = 0;
  perturbation::useabovepoint(*this, s);
  for (int k = 0; k < 3; k++, senext(s)) {
    face seg, n;
    sspivot(s, seg);
    if (seg.sh != dummysh) continue;
    spivot(s, n);
    if (n.sh == dummysh || n.sh == s.sh) continue;
    // Each pair once: from the subface at the lower address.
    if (once && !(s.sh < n.sh)) continue;
    const point a = sorg(s), b = sdest(s), c = sapex(s), d = sapex(n);
    const double v = insphere(a, b, c, abovepoint, d);
    const bool degenerate =
        v == 0.0 || (tolerance > 0.0 && iscospheric(a, b, c, abovepoint, d, v, tolerance));
    if (!degenerate) continue;
    if (enqueue && badsubpool != nullptr) {
      badface* entry = static_cast<badface*>(badsubpool->alloc());
      *entry = badface();
      entry->ss = s;
      entry->forg = a;
      entry->fdest = b;
      entry->fapex = c;
      entry->foppo = d;
      setshellqueue(s.sh, entry);
    }
    if (behavior->verbose > 1) {
      std::printf("    Found set (%d, %d, %d, %d).\n", pointmark(a), pointmark(b), pointmark(c),
                  pointmark(d));
    }
    return true;
  }
  return false;
}

void qembramesh::tallcocirsubs(double tolerance, bool enqueue) {
  subfacepool->traversalinit();
  face s;
  while ((s.sh = shellfacetraverse(subfacepool)) != nullptr) {
    s.shver = 0;
    checksub4cocir(&s, tolerance, true, enqueue);
  }
}

void qembramesh::incrperturbvertices(double tolerance) {
  if (!behavior->quiet) std::printf("Perturbing vertices.\n");
  // Above points made on the way are no break points.
  const long pointsbefore = pointpool->livecount;
  const long abovebefore = unusedcount;
  queue flipqueue((int)sizeof(badface), 256);
  list cavitysubs((int)sizeof(face), nullptr, 256, 128);
  stagepools pools(*this);
  tallcocirsubs(tolerance, true);
  if (behavior->verbose > 0 && badsubpool->livecount > 0) {
    std::printf("  Removing degenerate subfaces.\n");
  }
  perturbrepairencsubs(&cavitysubs, &flipqueue);
  if (behavior->verbose > 0) {
    std::printf("  %ld break points.\n",
                pointpool->livecount - pointsbefore - (unusedcount - abovebefore));
  }
}

}  // namespace qembra_141
