// The lookup index: point numbers to positions, numbers to the elements
// around them, and the created points of the simplex pool, each part kept
// in step with the model's storage stamps.
#include "vx2model/vx2lookupindex.h"

#include "vx2model/vx2model.h"

namespace vx2index {

void numbering::build(const vx2Point* list, int len) {
  // Built afresh, so that a smaller list gives the memory of a larger back.
  dense_ = std::vector<int>();
  sparse_ = std::unordered_map<int, int>();
  isdense_ = true;
  low_ = 0;
  if (len <= 0) return;
  long long lo = list[0].marker, hi = list[0].marker;
  for (int i = 1; i < len; i++) {
    lo = list[i].marker < lo ? list[i].marker : lo;
    hi = list[i].marker > hi ? list[i].marker : hi;
  }
  isdense_ = hi - lo < 2LL * len + 16;
  low_ = lo;
  if (isdense_) dense_ = std::vector<int>((size_t)(hi - lo + 1), 0);
  // Walked backwards so that the first position with a number is the one
  // that stays, as a scan from the front would find it.
  for (int i = len - 1; i >= 0; i--) {
    if (isdense_)
      dense_[(size_t)(list[i].marker - lo)] = i + 1;
    else
      sparse_[list[i].marker] = i;
  }
}

int numbering::find(int n) const {
  if (!isdense_) {
    auto at = sparse_.find(n);
    return at == sparse_.end() ? -1 : at->second;
  }
  long long k = (long long)n - low_;
  return k >= 0 && k < (long long)dense_.size() ? dense_[(size_t)k] - 1 : -1;
}

template <class E>
void incidence::build(const E* list, int len, int corners, int top) {
  start_ = std::vector<int>((size_t)(top > 0 ? top : 0) + 2, 0);
  complete_ = true;
  // The number of corner k, -1 outside the range or when an earlier corner
  // has it: an element with one number twice is listed once.
  auto number = [&](const E& e, int k) {
    int n = e.p[k]->marker;
    if (n < 0 || n > top) return -1;
    for (int j = 0; j < k; j++)
      if (e.p[j]->marker == n) return -1;
    return n;
  };
  // Counted, summed, then filled in list order: each run stays ascending.
  for (int i = 0; i < len; i++)
    for (int k = 0; k < corners; k++) {
      int n = list[i].p[k]->marker;
      if (n < 0 || n > top) complete_ = false;
      n = number(list[i], k);
      if (n >= 0) start_[(size_t)n + 1]++;
    }
  for (size_t n = 1; n < start_.size(); n++) start_[n] += start_[n - 1];
  items_ = std::vector<int>((size_t)start_.back() + 1, 0);
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (int i = 0; i < len; i++)
    for (int k = 0; k < corners; k++) {
      int n = number(list[i], k);
      if (n >= 0) items_[(size_t)fill[(size_t)n]++] = i;
    }
}

}  // namespace vx2index

bool vx2lookupindex::stale(source& seen, const source& now) {
  if (seen == now) return false;
  seen = now;
  return true;
}

vx2Point* vx2lookupindex::listed(int n) {
  if (stale(points_, {m_.stamps[vixmoor2::st_points], m_.pointlist, m_.pointlistlen, 0}))
    pointnumbers_.build(m_.pointlist, m_.pointlistlen);
  int i = pointnumbers_.find(n);
  if (i >= 0) return &m_.pointlist[i];
  if (stale(adds_, {m_.stamps[vixmoor2::st_add], m_.addpointlist, m_.addpointlistlen, 0}))
    addnumbers_.build(m_.addpointlist, m_.addpointlistlen);
  i = addnumbers_.find(n);
  return i >= 0 ? &m_.addpointlist[i] : nullptr;
}

// The pool only grows between clears, in walk order, so the walk resumes
// where it stopped; a pool with freed items reuses them out of order and is
// walked again from the start.
void vx2lookupindex::catchup_created() {
  vixmoor2::memorypool& pool = *m_.simpool;
  bool cleared = stale(geom_, {m_.stamps[vixmoor2::st_geom], m_.simpool, 0, 0});
  if (!cleared && poolchanges_ == pool.changes) return;
  // Freed items come back out of walk order, and a pool started over hands
  // its items out again: either way the walk starts again from the front.
  if (cleared || pool.deadstack != nullptr || pool.freshcount < walked_) {
    std::unordered_map<int, vx2Simplex*>().swap(createdat_);
    walkblock_ = nullptr;
    walked_ = 0;
  }
  // The pool's own cursor is kept for whoever else walks it.
  void** block = pool.walkblock;
  void* item = pool.walkitem;
  int left = pool.walkleft;
  if (walkblock_ == nullptr) {
    pool.traversalinit();
  } else {
    pool.walkblock = walkblock_;
    pool.walkitem = walkitem_;
    pool.walkleft = walkleft_;
  }
  for (void* it = pool.traverse(); it != nullptr; it = pool.traverse()) {
    walked_++;
    vx2Simplex* s = static_cast<vx2Simplex*>(it);
    if (s->k == 0) createdat_.emplace(s->p[0]->marker, s);
  }
  walkblock_ = pool.walkblock;
  walkitem_ = pool.walkitem;
  walkleft_ = pool.walkleft;
  pool.walkblock = block;
  pool.walkitem = item;
  pool.walkleft = left;
  poolchanges_ = pool.changes;
}

vx2Simplex* vx2lookupindex::created(int n) {
  catchup_created();
  auto at = createdat_.find(n);
  if (at == createdat_.end()) return nullptr;
  vx2Simplex* s = at->second;
  if (s->k == 0 && s->p[0]->marker == n) return s;
  // A script copied another point record over this one: walk again.
  geom_ = {};
  catchup_created();
  at = createdat_.find(n);
  return at == createdat_.end() ? nullptr : at->second;
}

const vx2index::incidence& vx2lookupindex::tets() {
  if (stale(tets_, {m_.stamps[vixmoor2::st_mesh], m_.tetrahedronlist, m_.tetrahedronlistlen,
                    m_.pointlistlen}))
    tetsat_.build(m_.tetrahedronlist, m_.tetrahedronlistlen, 4, m_.pointlistlen);
  return tetsat_;
}

const vx2index::incidence& vx2lookupindex::triangles() {
  if (stale(tris_,
            {m_.stamps[vixmoor2::st_mesh], m_.trianglelist, m_.trianglelistlen, m_.pointlistlen}))
    trisat_.build(m_.trianglelist, m_.trianglelistlen, 3, m_.pointlistlen);
  return trisat_;
}

const vx2index::incidence& vx2lookupindex::segments() {
  if (stale(segs_,
            {m_.stamps[vixmoor2::st_mesh], m_.segmentlist, m_.segmentlistlen, m_.pointlistlen}))
    segsat_.build(m_.segmentlist, m_.segmentlistlen, 2, m_.pointlistlen);
  return segsat_;
}

void vx2lookupindex::prepare() {
  listed(m_.firstnumber);
  catchup_created();
  tets();
  triangles();
  segments();
}
