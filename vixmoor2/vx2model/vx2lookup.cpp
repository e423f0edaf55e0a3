// Lookups by point number: points, created points and drawn simplices,
// segments, triangles and tetrahedra, and the listings that print ready-to-run
// draw commands.
#include <cstdarg>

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

vx2Point* scan(const vixmoor2& m, vx2Point* list, int len, int n) {
  for (int i = 0; i < len; i++) {
    if (list[i].marker != n) continue;
    if (!m.quiet) vx2printf("  point %d : %.12g %.12g %.12g\n", n, list[i].x, list[i].y, list[i].z);
    return &list[i];
  }
  return nullptr;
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

// The first tetrahedron with exactly `hits` of the given numbers as corners.
vx2Tetrahedron* firsttet(vixmoor2& m, int count, const int* v, int hits) {
  Marks marks(m, count, v);
  for (int i = 0; i < m.tetrahedronlistlen; i++)
    if (marks.count(m.tetrahedronlist[i].p, 4) == hits) return &m.tetrahedronlist[i];
  return nullptr;
}

}  // namespace

namespace vx2query {

bool readints(va_list ap, int count, int* v) {
  if (count < 1 || count > 4) return false;
  for (int i = 0; i < count; i++) v[i] = va_arg(ap, int);
  return true;
}

vx2Simplex* find_simplex(vixmoor2& m, int k, const int* v) {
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
    if (hits != k + 1) continue;
    if (k == 0 && !m.quiet)
      vx2printf("  vertex %d : %.12g %.12g %.12g\n", s->p[0]->marker, s->p[0]->x, s->p[0]->y,
                s->p[0]->z);
    return s;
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
  vx2Point* p = scan(*this, pointlist, pointlistlen, n);
  if (p == nullptr) p = scan(*this, addpointlist, addpointlistlen, n);
  if (p != nullptr) return p;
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
  vx2Segment* hit = nullptr;
  {
    Marks marks(*this, 2, v);
    for (int i = 0; i < segmentlistlen && hit == nullptr; i++)
      if (marks.count(segmentlist[i].p, 2) == 2) hit = &segmentlist[i];
  }
  if (hit != nullptr && !quiet)
    vx2printf("  subsegment: (%d, %d)\n", hit->p[0]->marker, hit->p[1]->marker);
  return hit;
}

vx2Triangle* vixmoor2::find_subface(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2Triangle* hit = nullptr;
  {
    Marks marks(*this, 3, v);
    for (int i = 0; i < trianglelistlen && hit == nullptr; i++)
      if (marks.count(trianglelist[i].p, 3) == 3) hit = &trianglelist[i];
  }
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
  int found = 0;
  for (int i = 0; i < trianglelistlen; i++) {
    const vx2Triangle& t = trianglelist[i];
    if (t.p[0]->marker != a && t.p[1]->marker != a && t.p[2]->marker != a) continue;
    drawsubline(*this, t);
    found++;
  }
  if (found == 0 && !quiet) vx2printf("  -- Found %d subface.\n", found);
}

void vixmoor2::find_subs_have_edge(int a, int b) {
  int v[] = {a, b};
  int found = 0;
  {
    Marks marks(*this, 2, v);
    for (int i = 0; i < trianglelistlen; i++) {
      if (marks.count(trianglelist[i].p, 3) != 2) continue;
      drawsubline(*this, trianglelist[i]);
      found++;
    }
  }
  if (found == 0 && !quiet) vx2printf("  -- Found %d subfaces.\n", found);
}

void vixmoor2::find_tets_have_pt(int a) {
  int found = 0;
  for (int i = 0; i < tetrahedronlistlen; i++) {
    const vx2Tetrahedron& t = tetrahedronlist[i];
    bool has = false;
    for (int k = 0; k < 4; k++) has = has || t.p[k]->marker == a;
    if (!has) continue;
    drawtetline(*this, t);
    found++;
  }
  if (found == 0 && !quiet) vx2printf("  -- Found %d tets.\n", found);
}

void vixmoor2::find_tets_have_edge(int a, int b) {
  int v[] = {a, b};
  int found = 0;
  {
    Marks marks(*this, 2, v);
    for (int i = 0; i < tetrahedronlistlen; i++) {
      if (marks.count(tetrahedronlist[i].p, 4) != 2) continue;
      drawtetline(*this, tetrahedronlist[i]);
      found++;
    }
  }
  if (found == 0 && !quiet) vx2printf("  -- Found %d tets.\n", found);
}

void vixmoor2::find_tets_have_face(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2Tetrahedron* hit = nullptr;
  int free = 0;
  {
    Marks marks(*this, 3, v);
    for (int i = 0; i < tetrahedronlistlen && hit == nullptr; i++) {
      if (marks.count(tetrahedronlist[i].p, 4) != 3) continue;
      hit = &tetrahedronlist[i];
      // The one corner not on the face names the neighbour across it.
      for (int k = 0; k < 4; k++)
        if (marks.count(&hit->p[k], 1) == 0) free = k;
    }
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
