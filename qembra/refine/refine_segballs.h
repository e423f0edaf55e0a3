// The diametral balls of the subsegments in a uniform grid of cells, kept
// in step with the subsegment pool between refinement's queries of them.
//
// A query looks only at the balls of its point's cell. A subsegment's ends
// change in place only where a subsegment is made or freed with it (a
// split, the undoing of one): a move of the pool's count of changes has
// the records walked again beside the last reading, and only those made,
// freed or given other ends since are put into or taken out of the cells.
// Refinement's own segment splits, the most of these changes, are told
// as they are made, and their two balls mended on the spot: the walk of
// every record is then left to the changes nobody told.
// A ball read from the cells is still checked against its record's ends:
// a stale one (ends changed with no such move) has the records walked
// again. The ends of a subsegment never move, so a ball keeps the centre
// and radius it got when its record was read.
#include "qembra/qembra_ns.h"
// One guard per version: both versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_REFINE_SEGBALLS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_REFINE_SEGBALLS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_REFINE_SEGBALLS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_REFINE_SEGBALLS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_REFINE_SEGBALLS_H
#else
#define QEMBRA143_REFINE_SEGBALLS_H
#endif

#include <cstddef>
#include <vector>

#include "qembra/mesh/mesh_containers.h"

namespace QEMBRA_NS {

class segballgrid {
public:
  typedef double** record;
  typedef double* endpoint;
  struct ball {
    record sh;
    endpoint e1, e2;
    double cent[3];
    double r;
    double reach2;  // beyond its square root from cent the test is false
  };
  enum scanresult { none, held, stale };

  // Brings the balls up to the subsegments of `pool` (every record read
  // again when `again`); `tolerance` widens the test's radius.
  void follow(containers::memorypool* pool, double tolerance, bool again);
  // Told of the split of the subsegment `kept` of `pool` at `at`, which
  // made the record `made`; the pool counted `before` changes just before
  // it. Where the balls were up to the pool then and the split made that
  // one record and changed nothing else of the pool, the two balls are
  // brought up to their records here and the pool is not read again;
  // otherwise the next query reads it.
  void split(containers::memorypool* pool, record kept, record made, endpoint at, long before);
  // Whether a ball in p's cell holds p by `holds`; a ball p lies beyond
  // the reach of lies in other cells or fails `holds`. Stale when a ball
  // of the cell no longer matches its record.
  template <class Holds>
  scanresult scan(const double* p, const Holds& holds) const;
  // Visits each ball of p's cell whose reach holds p; held when one did,
  // stale (and the visits not to be trusted) when a ball of the cell no
  // longer matches its record.
  template <class Visit>
  scanresult reaching(const double* p, const Visit& visit) const;

private:
  containers::memorypool* pool = nullptr;
  void** poolblocks = nullptr;  // the pool's first block, as read
  long poolchanges = -1;
  double tolerance = 0.0;
  std::vector<ball> balls;  // by id; ids of dropped balls are reused
  std::vector<int> freeids;
  // Each live record as last read, in pool order, with its ball: the
  // rereading walks this beside the pool and reads no ball.
  struct seenrecord {
    record sh;
    endpoint e1, e2;
    int id;
  };
  std::vector<seenrecord> seen, reading;
  // Balls of records made by splits since the last reading: not in
  // `seen`, they are dropped when the pool is read again, which finds
  // their records as new.
  std::vector<int> splitmade;
  long builtfor = 0;      // live records when the cells were laid out
  double lo[3] = {0.0, 0.0, 0.0}, inv[3] = {1.0, 1.0, 1.0};
  int dims[3] = {0, 0, 0};
  std::vector<std::vector<int>> cells;

  void rebuild();
  void reread();
  void layout();
  int make(record sh);
  void fill(int id, record sh);
  void place(int id);
  void unplace(int id);
  seenrecord add(record sh);
  void drop(int id);
  int ballat(const double* p, record sh) const;
  template <class Visit>
  void eachcell(const ball& g, const Visit& visit);
  int cellof(double x, int k) const;
  size_t cellat(const double* p) const;
};

template <class Holds>
segballgrid::scanresult segballgrid::scan(const double* p, const Holds& holds) const {
  if (cells.empty()) return none;
  for (int id : cells[cellat(p)]) {
    const ball& g = balls[(size_t)id];
    if (g.sh[3] != g.e1 || g.sh[4] != g.e2) return stale;
    if (holds(g)) return held;
  }
  return none;
}

template <class Visit>
segballgrid::scanresult segballgrid::reaching(const double* p, const Visit& visit) const {
  if (cells.empty()) return none;
  scanresult found = none;
  for (int id : cells[cellat(p)]) {
    const ball& g = balls[(size_t)id];
    if (g.sh[3] != g.e1 || g.sh[4] != g.e2) return stale;
    double d2 = 0.0;
    for (int k = 0; k < 3; k++) d2 += (p[k] - g.cent[k]) * (p[k] - g.cent[k]);
    if (d2 <= g.reach2) {
      visit(g);
      found = held;
    }
  }
  return found;
}

}  // namespace QEMBRA_NS

#endif
