// The grid of the subsegments' diametral balls: reading the pool's records
// into it, wholly or the changes since the last reading, and laying out
// its cells.
#include "qembra/refine/refine_segballs.h"

#include <algorithm>
#include <cmath>

#include "qembra/geometry/geometry_vec.h"

namespace QEMBRA_NS {

namespace {

// The test holds up to the radius and its tolerance; the margin covers the
// rounding of the distances.
const double reachmargin = 1e-6;
// A ball spans about two cells a side where the cells allow it.
const double cellperreach = 2.0;
// Cells at most, a few for each ball: most lie where no subsegment runs.
long cellcap(long balls) { return 8 * balls + 4096; }

// Half the side of the box a ball's reach lies in, along one axis, wide
// enough that the rounding of its ends and of the distance a point is
// tested at never leaves a point within reach outside it.
double boxhalf(const segballgrid::ball& g, int k) {
  return std::sqrt(g.reach2) * (1.0 + 1e-9) + 1e-12 * std::fabs(g.cent[k]);
}

}  // namespace

void segballgrid::follow(containers::memorypool* p, double tol, bool again) {
  if (p != pool || tol != tolerance || (p != nullptr && p->blockchain != poolblocks)) {
    pool = p;
    tolerance = tol;
    rebuild();
    return;
  }
  if (pool == nullptr) return;
  // The balls of split halves told since the last reading crowd into cells
  // laid out for the whole subsegments: once they are as many as the
  // records then read, the pool is read again and the cells laid anew.
  const bool crowded = (long)splitmade.size() > builtfor + 64;
  if (!again && !crowded && pool->changes == poolchanges) return;
  reread();
  // Refinement halves the subsegments: the cells follow their size.
  if ((long)seen.size() > 2 * builtfor + 64 || (cells.empty() && !seen.empty())) layout();
}

// Every record read anew; nothing of the old reading is looked at (the
// pool may be another one).
void segballgrid::rebuild() {
  balls.clear();
  freeids.clear();
  seen.clear();
  splitmade.clear();
  cells.clear();
  poolblocks = pool != nullptr ? pool->blockchain : nullptr;
  if (pool == nullptr) return;
  poolchanges = pool->changes;
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    record sh = static_cast<record>(item);
    if (sh[3] != nullptr) seen.push_back({sh, sh[3], sh[4], make(sh)});
  }
  layout();
}

// The live records and the last reading, both in pool order, side by
// side: a record read before and freed since is passed over, a live one
// met out of turn is new, and one whose ends differ gets a new ball. Were
// the order ever broken, a record would be read as new and its old ball
// dropped at the end: the balls come out right all the same.
void segballgrid::reread() {
  poolchanges = pool->changes;
  for (int id : splitmade) drop(id);
  splitmade.clear();
  reading.clear();
  size_t i = 0;
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    record sh = static_cast<record>(item);
    if (sh[3] == nullptr) continue;
    while (i < seen.size() && seen[i].sh != sh && seen[i].sh[3] == nullptr) drop(seen[i++].id);
    if (i < seen.size() && seen[i].sh == sh) {
      const seenrecord& was = seen[i++];
      if (sh[3] == was.e1 && sh[4] == was.e2) {
        reading.push_back(was);
        continue;
      }
      drop(was.id);
    }
    reading.push_back(add(sh));
  }
  while (i < seen.size()) drop(seen[i++].id);
  seen.swap(reading);
}

// A split keeps the record it splits, which now ends at the new point, and
// makes one more; both balls lie in the cells of the whole one, so the
// kept one is found in the cell of the new point. The kept record's ball
// keeps its id: a later reading that finds the record's ends changed from
// those it read drops that id, and with it the ball as it is now.
void segballgrid::split(containers::memorypool* p, record kept, record made, endpoint at,
                        long before) {
  if (p != pool || pool == nullptr || cells.empty() || poolchanges != before ||
      pool->changes != before + 1) {
    return;
  }
  if ((kept[3] != at && kept[4] != at) || (made[3] != at && made[4] != at)) return;
  const int id = ballat(at, kept);
  if (id < 0) return;
  unplace(id);
  fill(id, kept);
  place(id);
  const int madeid = make(made);
  place(madeid);
  splitmade.push_back(madeid);
  poolchanges = pool->changes;
}

// The id of the record's ball among those of p's cell; -1 when none is.
int segballgrid::ballat(const double* p, record sh) const {
  for (int id : cells[cellat(p)]) {
    if (balls[(size_t)id].sh == sh) return id;
  }
  return -1;
}

// The ball of a record as the encroachment test sees it, under a free id.
int segballgrid::make(record sh) {
  int id;
  if (freeids.empty()) {
    id = (int)balls.size();
    balls.emplace_back();
  } else {
    id = freeids.back();
    freeids.pop_back();
  }
  fill(id, sh);
  return id;
}

void segballgrid::fill(int id, record sh) {
  ball& g = balls[(size_t)id];
  g = ball{sh, sh[3], sh[4], {0.0, 0.0, 0.0}, 0.0, 0.0};
  for (int k = 0; k < 3; k++) g.cent[k] = 0.5 * (g.e1[k] + g.e2[k]);
  // The encroachment test takes its radius from the first end of the
  // subsegment as it is met; the larger of the two refuses no less.
  g.r = std::max(vec::dist(g.e1, g.cent), vec::dist(g.e2, g.cent));
  const double reach = g.r * (1.0 + tolerance) * (1.0 + reachmargin);
  g.reach2 = reach * reach;
}

segballgrid::seenrecord segballgrid::add(record sh) {
  const int id = make(sh);
  place(id);
  return {sh, sh[3], sh[4], id};
}

void segballgrid::place(int id) {
  eachcell(balls[(size_t)id], [id](std::vector<int>& c) { c.push_back(id); });
}

void segballgrid::unplace(int id) {
  eachcell(balls[(size_t)id], [id](std::vector<int>& c) {
    auto at = std::find(c.begin(), c.end(), id);
    *at = c.back();
    c.pop_back();
  });
}

void segballgrid::drop(int id) {
  unplace(id);
  freeids.push_back(id);
}

// Cells of the size of the balls in the box of all of them, no more than
// the cap allows; every ball is placed anew.
void segballgrid::layout() {
  builtfor = (long)seen.size();
  cells.clear();
  if (seen.empty()) return;
  double hi[3], sumreach = 0.0;
  for (int k = 0; k < 3; k++) lo[k] = hi[k] = balls[(size_t)seen[0].id].cent[k];
  for (const seenrecord& r : seen) {
    const ball& g = balls[(size_t)r.id];
    for (int k = 0; k < 3; k++) {
      lo[k] = std::min(lo[k], g.cent[k] - boxhalf(g, k));
      hi[k] = std::max(hi[k], g.cent[k] + boxhalf(g, k));
    }
    sumreach += std::sqrt(g.reach2);
  }
  double side = cellperreach * sumreach / (double)seen.size();
  const double widest = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  if (!(side > 0.0) || !(widest / side < 1e6)) side = widest > 0.0 ? widest / 1e6 : 1.0;
  // Coordinates beyond the doubles' range: one cell holds every ball.
  if (!std::isfinite(widest)) side = HUGE_VAL;
  for (;;) {
    long count = 1;
    for (int k = 0; k < 3; k++) {
      const double span = std::ceil((hi[k] - lo[k]) / side);
      dims[k] = span > 1.0 ? (int)span : 1;
      count *= dims[k];
    }
    if (count <= cellcap(builtfor)) break;
    side *= 1.25;
  }
  for (int k = 0; k < 3; k++) {
    inv[k] = hi[k] > lo[k] && std::isfinite(hi[k] - lo[k]) ? dims[k] / (hi[k] - lo[k]) : 0.0;
  }
  cells.assign((size_t)dims[0] * dims[1] * dims[2], std::vector<int>());
  for (const seenrecord& r : seen) place(r.id);
}

// The cells a ball's box meets. A point is taken to the cell its
// coordinates fall in, clamped to the grid; a ball's box is taken the same
// way, so the cell of a point within reach is always among them.
template <class Visit>
void segballgrid::eachcell(const ball& g, const Visit& visit) {
  if (cells.empty()) return;
  int from[3], to[3];
  for (int k = 0; k < 3; k++) {
    from[k] = cellof(g.cent[k] - boxhalf(g, k), k);
    to[k] = cellof(g.cent[k] + boxhalf(g, k), k);
  }
  for (int x = from[0]; x <= to[0]; x++) {
    for (int y = from[1]; y <= to[1]; y++) {
      for (int z = from[2]; z <= to[2]; z++) {
        visit(cells[((size_t)x * dims[1] + y) * dims[2] + z]);
      }
    }
  }
}

// Monotone in x: a coordinate not below another never falls in a cell
// before the other's.
int segballgrid::cellof(double x, int k) const {
  const double t = (x - lo[k]) * inv[k];
  if (!(t >= 0.0)) return 0;
  if (t >= dims[k]) return dims[k] - 1;
  return (int)t;
}

size_t segballgrid::cellat(const double* p) const {
  return ((size_t)cellof(p[0], 0) * dims[1] + cellof(p[1], 1)) * dims[2] + cellof(p[2], 2);
}

}  // namespace QEMBRA_NS
