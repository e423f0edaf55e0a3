// Lookups by point number: points, created points and drawn simplices,
// segments, triangles and tetrahedra, and the listings that print ready-to-run
// draw commands. Each finds, in the same order, what a walk of the lists
// would, looking only at the elements the index places around its numbers.
#include <algorithm>
#include <cstdarg>
#include <vector>

#include "vx2model/vx2lookupindex.h"
#include "vx2model/vx2query.h"

namespace {

// Marks the given numbers in the point mark table for the length of one
// lookup. Numbers the table has no entry for (created points, additional
// points beyond it, any number before a load) are left out, so they match
// no corner; the destructor clears what it set.
class Marks {
public:
  Marks(vixmoor2& m, int count, const int* v) : m_(m) {
    for (int i = 0; i < count; i++) {
      if (valid(v[i])) {
        m_.pointmarks[v[i]] = 1;
        set_[n_++] = v[i];
      }
    }
  }
  ~Marks() {
    for (int i = 0; i < n_; i++) m_.pointmarks[set_[i]] = 0;
  }
  // Corners of the element whose entry is set.
  int count(vx2Point* const* p, int corners) const {
    int c = 0;
    for (int i = 0; i < corners; i++)
      if (valid(p[i]->marker) && m_.pointmarks[p[i]->marker] == 1) c++;
    return c;
  }

private:
  bool valid(int n) const { return m_.pointmarks != nullptr && n >= 0 && n <= m_.pointlistlen; }
  vixmoor2& m_;
  int set_[4];
  int n_ = 0;
};

void say(const vixmoor2& m, const char* text) {
  if (!m.quiet) vx2printf("%s", text);
}

void drawtetline(const vixmoor2& m, const vx2Tetrahedron& t) {
  if (!m.quiet)
    vx2printf("  p:draw_tet(%d, %d, %d, %d)\n", t.p[0]->marker, t.p[1]->marker, t.p[2]->marker,
            t.p[3]->marker);
}

void drawsubline(const vixmoor2& m, const vx2Triangle& t) {
  if (!m.quiet)
    vx2printf("  p:draw_subface(%d, %d, %d)\n", t.p[0]->marker, t.p[1]->marker, t.p[2]->marker);
}

void tetreport(const vx2Tetrahedron& t) {
  vx2printf("  tet: (%d, %d, %d, %d)\n", t.p[0]->marker, t.p[1]->marker, t.p[2]->marker,
            t.p[3]->marker);
  for (int i = 0; i < 4; i++)
    vx2printf("  [p%d] (%.12g, %.12g, %.12g) %d\n", i, t.p[i]->x, t.p[i]->y, t.p[i]->z,
              t.p[i]->marker);
  vx2printf("  neighbors:\n");
  for (int i = 0; i < 4; i++) {
    const vx2Tetrahedron* n = t.n[i];
    if (n == nullptr)
      vx2printf("  [n%d] Outer space\n", i);
    else
      vx2printf("  [n%d] (%d, %d, %d, %d)\n", i, n->p[0]->marker, n->p[1]->marker,
                n->p[2]->marker, n->p[3]->marker);
  }
}

// The first element of the list with exactly `hits` of the given numbers as
// corners. Only an element around one of the numbers has any, and each run
// of the index is in list order, so the first hit of each run competes.
template <class E>
E* firstwith(vixmoor2& m, const vx2index::incidence& at, E* list, int corners, int count,
             const int* v, int hits) {
  Marks marks(m, count, v);
  int best = -1;
  for (int i = 0; i < count; i++)
    for (const int* e = at.begin(v[i]); e != at.end(v[i]); e++) {
      if (best >= 0 && *e >= best) break;
      if (marks.count(list[*e].p, corners) != hits) continue;
      best = *e;
      break;
    }
  return best < 0 ? nullptr : &list[best];
}

// Every element with exactly `hits` of the given numbers as corners, in list
// order.
template <class E>
std::vector<int> allwith(vixmoor2& m, const vx2index::incidence& at, const E* list, int corners,
                         int count, const int* v, int hits) {
  std::vector<int> around;
  for (int i = 0; i < count; i++) around.insert(around.end(), at.begin(v[i]), at.end(v[i]));
  std::sort(around.begin(), around.end());
  around.erase(std::unique(around.begin(), around.end()), around.end());
  Marks marks(m, count, v);
  std::vector<int> hit;
  for (int e : around)
    if (marks.count(list[e].p, corners) == hits) hit.push_back(e);
  return hit;
}

// Every element with a corner numbered a, in list order. A number outside
// the index's range is a corner only where the index left a corner out.
template <class E>
std::vector<int> allat(const vx2index::incidence& at, const E* list, int len, int corners, int a) {
  if (at.inrange(a)) return std::vector<int>(at.begin(a), at.end(a));
  std::vector<int> hit;
  for (int i = 0; !at.complete() && i < len; i++) {
    bool has = false;
    for (int k = 0; k < corners; k++) has = has || list[i].p[k]->marker == a;
    if (has) hit.push_back(i);
  }
  return hit;
}

vx2Tetrahedron* firsttet(vixmoor2& m, int count, const int* v, int hits) {
  return firstwith(m, m.lookups().tets(), m.tetrahedronlist, 4, count, v, hits);
}

void vertexline(const vixmoor2& m, const vx2Point* p) {
  if (!m.quiet) vx2printf("  vertex %d : %.12g %.12g %.12g\n", p->marker, p->x, p->y, p->z);
}

}  // namespace

namespace vx2query {

bool readints(va_list ap, int count, int* v) {
  if (count < 1 || count > 4) return false;
  for (int i = 0; i < count; i++) v[i] = va_arg(ap, int);
  return true;
}

vx2Simplex* find_simplex(vixmoor2& m, int k, const int* v) {
  if (k == 0) {
    vx2Simplex* s = m.lookups().created(v[0]);
    if (s != nullptr) vertexline(m, s->p[0]);
    if (s == nullptr) say(m, "  !! Not exist.\n");
    return s;
  }
  m.simpool->traversalinit();
  for (void* item = m.simpool->traverse(); item != nullptr; item = m.simpool->traverse()) {
    vx2Simplex* s = static_cast<vx2Simplex*>(item);
    if (s->k != k) continue;
    int hits = 0;
    for (int i = 0; i <= k; i++) {
      for (int j = 0; j <= k; j++) {
        if (s->p[i]->marker == v[j]) {
          hits++;
          break;
        }
      }
    }
    if (hits == k + 1) return s;
  }
  say(m, "  !! Not exist.\n");
  return nullptr;
}

vx2Tetrahedron* findtet(vixmoor2& m, const int* v) { return firsttet(m, 4, v, 4); }

}  // namespace vx2query

vx2Simplex* find_simplex(vixmoor2* m, int k, ...) {
  int v[4];
  va_list ap;
  va_start(ap, k);
  bool ok = vx2query::readints(ap, k + 1, v);
  va_end(ap);
  return ok ? vx2query::find_simplex(*m, k, v) : nullptr;
}

vx2Point* vixmoor2::find_pt(int n) {
  vx2Point* p = lookups().listed(n);
  if (p != nullptr) {
    if (!quiet) vx2printf("  point %d : %.12g %.12g %.12g\n", n, p->x, p->y, p->z);
    return p;
  }
  vx2Simplex* s = vx2query::find_simplex(*this, 0, &n);
  if (s != nullptr) return s->p[0];
  say(*this, "  !! Not exist.\n");
  return nullptr;
}

vx2Simplex* vixmoor2::find_0_simplex(int a) { return vx2query::find_simplex(*this, 0, &a); }

vx2Simplex* vixmoor2::find_1_simplex(int a, int b) {
  int v[] = {a, b};
  return vx2query::find_simplex(*this, 1, v);
}

vx2Simplex* vixmoor2::find_2_simplex(int a, int b, int c) {
  int v[] = {a, b, c};
  return vx2query::find_simplex(*this, 2, v);
}

vx2Simplex* vixmoor2::find_3_simplex(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  return vx2query::find_simplex(*this, 3, v);
}

vx2Segment* vixmoor2::find_subseg(int a, int b) {
  int v[] = {a, b};
  vx2Segment* hit = firstwith(*this, lookups().segments(), segmentlist, 2, 2, v, 2);
  if (hit != nullptr && !quiet)
    vx2printf("  subsegment: (%d, %d)\n", hit->p[0]->marker, hit->p[1]->marker);
  return hit;
}

vx2Triangle* vixmoor2::find_subface(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2Triangle* hit = firstwith(*this, lookups().triangles(), trianglelist, 3, 3, v, 3);
  if (hit != nullptr && !quiet)
    vx2printf("  subface: (%d, %d, %d)\n", hit->p[0]->marker, hit->p[1]->marker,
              hit->p[2]->marker);
  return hit;
}

vx2Tetrahedron* vixmoor2::find_face(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2Tetrahedron* hit = firsttet(*this, 3, v, 3);
  if (hit != nullptr && !quiet)
    vx2printf("  tet: (%d, %d, %d, %d)\n", hit->p[0]->marker, hit->p[1]->marker,
              hit->p[2]->marker, hit->p[3]->marker);
  return hit;
}

vx2Tetrahedron* vixmoor2::find_tet(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  vx2Tetrahedron* hit = firsttet(*this, 4, v, 4);
  if (hit != nullptr && !quiet) tetreport(*hit);
  return hit;
}

void vixmoor2::find_subs_have_pt(int a) {
  std::vector<int> hit = allat(lookups().triangles(), trianglelist, trianglelistlen, 3, a);
  for (int i : hit) drawsubline(*this, trianglelist[i]);
  if (hit.empty() && !quiet) vx2printf("  -- Found %d subface.\n", 0);
}

void vixmoor2::find_subs_have_edge(int a, int b) {
  int v[] = {a, b};
  std::vector<int> hit = allwith(*this, lookups().triangles(), trianglelist, 3, 2, v, 2);
  for (int i : hit) drawsubline(*this, trianglelist[i]);
  if (hit.empty() && !quiet) vx2printf("  -- Found %d subfaces.\n", 0);
}

void vixmoor2::find_tets_have_pt(int a) {
  std::vector<int> hit = allat(lookups().tets(), tetrahedronlist, tetrahedronlistlen, 4, a);
  for (int i : hit) drawtetline(*this, tetrahedronlist[i]);
  if (hit.empty() && !quiet) vx2printf("  -- Found %d tets.\n", 0);
}

void vixmoor2::find_tets_have_edge(int a, int b) {
  int v[] = {a, b};
  std::vector<int> hit = allwith(*this, lookups().tets(), tetrahedronlist, 4, 2, v, 2);
  for (int i : hit) drawtetline(*this, tetrahedronlist[i]);
  if (hit.empty() && !quiet) vx2printf("  -- Found %d tets.\n", 0);
}

void vixmoor2::find_tets_have_face(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2Tetrahedron* hit = firsttet(*this, 3, v, 3);
  int free = 0;
  if (hit != nullptr) {
    // The one corner not on the face names the neighbour across it.
    Marks marks(*this, 3, v);
    for (int k = 0; k < 4; k++)
      if (marks.count(&hit->p[k], 1) == 0) free = k;
  }
  if (quiet) return;
  if (hit == nullptr) {
    vx2printf("  -- !! Not exist.\n");
    return;
  }
  drawtetline(*this, *hit);
  if (hit->n[free] == nullptr)
    vx2printf("  -- Outside.\n");
  else
    drawtetline(*this, *hit->n[free]);
}
