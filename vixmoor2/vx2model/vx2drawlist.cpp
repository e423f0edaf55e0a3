// The drawing lists: points, simplices, spheres, cylinders and vectors the
// user adds by command, the two bounding boxes that frame them, and the cut.
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>

#include "vx2model/vx2query.h"

using vx2query::xyz;

namespace {

// Builds the items the user asks to see and appends them to the model's lists, which the
// highlight, sphere and cylinder steps later walk. Simplices, spheres and cylinders are stored as
// pointers, so append passes the address of the pointer and readers dereference twice; vectors are
// stored as whole records. Commands with separate corner arguments pack them into an array and
// meet in draw_simplex or draw_add_simplex. The two box methods read the lists or the current
// selection back and grow a Box over them.
void append(vixmoor2::list* l, const void* item) { l->append(&item); }

// A segment on two points the caller already holds (joined directly, not
// looked up again by number, so that a call joins what it just created).
void drawsegment(vixmoor2& m, vx2Point* a, vx2Point* b) {
  vx2Simplex* s = static_cast<vx2Simplex*>(m.simpool->alloc());
  // The pool record is cleared first, so the corner slots a segment does not use are null.
  std::memset(s, 0, sizeof *s);
  // k is the dimension, one less than the number of corners: 0 a point, 1 a segment, 2 a triangle,
  // 3 a tetrahedron.
  s->k = 1;
  s->p[0] = a;
  s->p[1] = b;
  // The centre is the midpoint: ends at x = 2 and x = 6 give 4.
  for (int i = 0; i < 3; i++) xyz(&s->cp)[i] = 0.5 * (xyz(a)[i] + xyz(b)[i]);
  append(m.dsimlist, s);
}

// Copies at most 63 characters, so the target needs room for 64. A null name becomes an empty one,
// and the last byte is written by hand because strncpy adds no terminator to a source of 63
// characters or more.
void copyname(char* to, const char* from) {
  std::strncpy(to, from != nullptr ? from : "", 63);
  to[63] = '\0';
}

// The box being grown: the first item sets it, later ones widen it.
struct Box {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  // While this is false the zeros in lo and hi mean nothing; without the flag each box would also
  // enclose the origin.
  bool set = false;
  // Widens the box by a ball of radius r about p. A first item at x = 5 with r = 2 gives 3 to 7; a
  // later bare point at x = 4 changes nothing.
  void add(const double* p, double r = 0) {
    for (int i = 0; i < 3; i++) {
      if (!set || p[i] - r < lo[i]) lo[i] = p[i] - r;
      if (!set || p[i] + r > hi[i]) hi[i] = p[i] + r;
    }
    // Set only after the loop, so that the first item fixes all three axes and not just x.
    set = true;
  }
  void add(vx2Point* const* p, int count) {
    for (int i = 0; i < count; i++) add(xyz(p[i]));
  }
  // Hands out minimum and maximum in pairs, axis by axis. An empty box would give zeros, so
  // callers check first that something was added.
  void put(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
           double& zmax) const {
    xmin = lo[0];
    xmax = hi[0];
    ymin = lo[1];
    ymax = hi[1];
    zmin = lo[2];
    zmax = hi[2];
  }
};

// The record is built on the stack and its contents are appended, unlike the pointer lists. The
// tail goes to cp and the head to vp; the result points at the list's own element, so the caller
// can still complete it.
vx2Simplex* addvector(vixmoor2& m, const vx2Point& tail, const double* head) {
  vx2Simplex v;
  std::memset(&v, 0, sizeof v);
  v.k = 1;
  v.cp = tail;
  v.vp.x = head[0];
  v.vp.y = head[1];
  v.vp.z = head[2];
  return static_cast<vx2Simplex*>(m.vectlist->append(&v));
}

}  // namespace

namespace vx2query {

void draw_simplex(vixmoor2& m, int count, const int* v) {
  if (count == 1) {
    vx2Point* p = m.find_pt(v[0]);
    // A single point is drawn as a new item at the found coordinates; an unknown number appends
    // nothing.
    if (p != nullptr) append(m.dsimlist, m.new_point(v[0], p->x, p->y, p->z));
    return;
  }
  vx2Simplex* s = create_simplex(m, count, v);
  if (s != nullptr) append(m.dsimlist, s);
}

// Corners are taken from the additional points by position; a number
// outside them appends nothing.
void draw_add_simplex(vixmoor2& m, int count, const int* v) {
  // Also catches the count of 0 that draw_add_simplex_n passes when its arguments could not be
  // read.
  if (count < 2 || count > 4) {
    vx2printf("  Error:  Wrong parameters.\n");
    return;
  }
  // All corners are checked before anything is allocated, so one bad number leaves neither a pool
  // record nor stray corner copies behind.
  for (int i = 0; i < count; i++) {
    // Widened before subtracting so that an extreme number cannot overflow int. With firstnumber
    // 1, number 1 becomes position 0 and number 0 becomes -1, which is refused.
    long long at = (long long)v[i] - m.firstnumber;
    if (at < 0 || at >= m.addpointlistlen) {
      vx2printf("  !! Point %d not exists.\n", v[i]);
      return;
    }
  }
  vx2Simplex* s = static_cast<vx2Simplex*>(m.simpool->alloc());
  std::memset(s, 0, sizeof *s);
  s->k = count - 1;
  // The corners are copies the model keeps until the drawing lists are
  // cleared: a later additional point list must not pull them away.
  for (int i = 0; i < count; i++) {
    m.addcorners.push_back(m.addpointlist[v[i] - m.firstnumber]);
    // The simplex keeps this address, so addcorners must be a container whose elements stay in
    // place as more are pushed.
    s->p[i] = &m.addcorners.back();
    // Adds each corner's share to a centre that starts at zero: x values 0, 3 and 6 add 0, 1 and
    // 2, giving 3.
    for (int j = 0; j < 3; j++) xyz(&s->cp)[j] += xyz(s->p[i])[j] / count;
  }
  append(m.dsimlist, s);
}

}  // namespace vx2query

void draw_simplex_n(vixmoor2* m, int count, ...) {
  int v[4];
  va_list ap;
  va_start(ap, count);
  bool ok = vx2query::readints(ap, count, v);
  va_end(ap);
  if (ok)
    vx2query::draw_simplex(*m, count, v);
  else
    vx2printf("  Error:  Wrong parameters.\n");
}

void draw_add_simplex_n(vixmoor2* m, int count, ...) {
  int v[4];
  va_list ap;
  va_start(ap, count);
  bool ok = vx2query::readints(ap, count, v);
  va_end(ap);
  vx2query::draw_add_simplex(*m, ok ? count : 0, v);
}

void vixmoor2::draw_pt(int a) { vx2query::draw_simplex(*this, 1, &a); }

void vixmoor2::draw_subseg(int a, int b) {
  int v[] = {a, b};
  vx2query::draw_simplex(*this, 2, v);
}

void vixmoor2::draw_subface(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2query::draw_simplex(*this, 3, v);
}

void vixmoor2::draw_tet(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  vx2query::draw_simplex(*this, 4, v);
}

void vixmoor2::draw_add_subseg(int a, int b) {
  int v[] = {a, b};
  vx2query::draw_add_simplex(*this, 2, v);
}

void vixmoor2::draw_add_subface(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2query::draw_add_simplex(*this, 3, v);
}

void vixmoor2::draw_add_tet(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  vx2query::draw_add_simplex(*this, 4, v);
}

// Draws the four neighbours of a tetrahedron, not the tetrahedron itself.
void vixmoor2::draw_ntet(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  vx2Tetrahedron* t = vx2query::findtet(*this, v);
  if (t == nullptr) {
    if (!quiet) vx2printf("  !! Not exist.\n");
    return;
  }
  vx2printf("  tet: (%d, %d, %d, %d)\n", t->p[0]->marker, t->p[1]->marker, t->p[2]->marker,
            t->p[3]->marker);
  for (int i = 0; i < 4; i++) {
    vx2printf("  [n%d]:\n", i);
    // A null neighbour means face i lies on the outside. The others are drawn by their corner
    // numbers, which draw_tet looks up again.
    vx2Tetrahedron* n = t->n[i];
    if (n == nullptr)
      vx2printf("  Outer space\n");
    else
      draw_tet(n->p[0]->marker, n->p[1]->marker, n->p[2]->marker, n->p[3]->marker);
  }
}

// Only the pointer is kept, so the simplex must outlive its entry in the list.
void vixmoor2::draw_simplex(vx2Simplex* s) { append(dsimlist, s); }

void vixmoor2::draw_sphere(vx2Sphere* s, int n, const char* name) {
  s->type = 's';
  // Sets how finely the shape is divided. In draw modes 0 and 2 spheredraw passes over a sphere
  // with less than 4 here.
  s->ppuc = n;
  s->show = true;
  copyname(s->name, name);
  append(dsphlist, s);
  sig_changed();  // the viewer's Sphere... entry and dialog follow the list
}

// Circles share the sphere list and are told apart by type. They start hidden, so spheredraw skips
// them until show is set.
void vixmoor2::draw_circle(vx2Sphere* s, int n, const char* name) {
  s->type = 'c';
  s->ppuc = n;
  s->show = false;
  copyname(s->name, name);
  append(dsphlist, s);
  sig_changed();
}

void vixmoor2::draw_cylinder(vx2Cylinder* c, int n, const char* name) {
  c->ppuc = n;
  c->show = false;
  copyname(c->name, name);
  append(dcyllist, c);
  sig_changed();
}

void vixmoor2::draw_vector(int a, double dx, double dy, double dz) {
  vx2Point* p = find_pt(a);
  if (p == nullptr) return;
  if (a == INT_MIN) {  // its end would need the number -a, which no int holds
    vx2printf("  !! Point %d has no number for its vector's end.\n", a);
    return;
  }
  // The end takes the negated number: the vector from point 5 ends in point -5.
  vx2Simplex* e = new_point(-a, p->x + dx, p->y + dy, p->z + dz);
  drawsegment(*this, p, e->p[0]);
}

void vixmoor2::draw_bbox(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double c[8][3] = {{x1, y1, z1}, {x2, y1, z1}, {x2, y2, z1}, {x1, y2, z1},
                          {x1, y1, z2}, {x2, y1, z2}, {x2, y2, z2}, {x1, y2, z2}};
  vx2Point* p[8];
  // The corners get the numbers -1 to -8, the z1 ring first and then the z2 ring above it.
  for (int i = 0; i < 8; i++) p[i] = new_point(-(i + 1), c[i][0], c[i][1], c[i][2])->p[0];
  // Four edges of the z1 ring, four of the z2 ring, then the four uprights joining corner i to
  // corner i + 4.
  const int edge[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                           {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : edge) drawsegment(*this, p[e[0]], p[e[1]]);
}

vx2Simplex* vixmoor2::show_vector(double x1, double y1, double z1, double x2, double y2,
                                  double z2) {
  vx2Point tail = {x1, y1, z1, 0};
  double head[] = {x2, y2, z2};
  return addvector(*this, tail, head);
}

vx2Simplex* vixmoor2::show_vector(int a, double dx, double dy, double dz, double scale) {
  vx2Point* p = find_pt(a);
  if (p == nullptr) {
    vx2printf("  NO point %d.\n", a);
    return nullptr;
  }
  // The offset is scaled, not the point: x = 1, dx = 2 and scale = 0.5 put the head at x = 2.
  double head[] = {p->x + scale * dx, p->y + scale * dy, p->z + scale * dz};
  return addvector(*this, *p, head);
}

vx2Simplex* vixmoor2::show_vector_pt(int a, int b) {
  vx2Point* pa = find_pt(a);
  vx2Point* pb = pa != nullptr ? find_pt(b) : nullptr;
  if (pb == nullptr) return nullptr;
  vx2Simplex* v = addvector(*this, *pa, xyz(pb));
  // addvector fills only the head's coordinates; copying the whole point brings its number along
  // too.
  v->vp = *pb;
  return v;
}

bool vixmoor2::calc_sel_bbox(double& x0, double& x1, double& y0, double& y1, double& z0,
                             double& z1) {
  Box box;
  bool any;
  // Selected tetrahedra win over selected triangles, which are looked at only while the region
  // switch is not 1. On false the six references keep their values.
  if (switch_region == 1) {
    for (int i = 0; i < regiontetlistlen; i++) box.add(regiontetlist[i].p, 4);
    any = regiontetlistlen > 0;
  } else if (switch_bound == 1) {
    for (int i = 0; i < boundtrilistlen; i++) box.add(boundtrilist[i].p, 3);
    any = boundtrilistlen > 0;
  } else {
    return false;
  }
  if (any) box.put(x0, x1, y0, y1, z0, z1);
  return any;
}

void vixmoor2::calc_geom_bbox(double& x0, double& x1, double& y0, double& y1, double& z0,
                              double& z1) {
  if (dsimlist->len() == 0 && dsphlist->len() == 0 && dcyllist->len() == 0) {
    vx2printf("  No drawing item.\n");
    return;
  }
  Box box;
  for (int i = 0; i < dsimlist->len(); i++) {
    vx2Simplex* s = *static_cast<vx2Simplex**>((*dsimlist)[i]);
    box.add(s->p, s->k + 1);
  }
  for (int i = 0; i < dsphlist->len(); i++) {
    vx2Sphere* s = *static_cast<vx2Sphere**>((*dsphlist)[i]);
    box.add(s->cent, s->radius);
  }
  for (int i = 0; i < dcyllist->len(); i++) {
    vx2Cylinder* c = *static_cast<vx2Cylinder**>((*dcyllist)[i]);
    // Padding both ends by the radius on every axis encloses the cylinder whatever its direction,
    // though the box may be larger than needed.
    box.add(c->end1, c->radius);
    box.add(c->end2, c->radius);
  }
  box.put(x0, x1, y0, y1, z0, z1);
  if (verbose >= 2) {
    vx2printf("  Drawing bounding box:\n");
    vx2printf("    dxmin = %.12g, dxmax = %.12g\n", x0, x1);
    vx2printf("    dymin = %.12g, dymax = %.12g\n", y0, y1);
    vx2printf("    dzmin = %.12g, dzmax = %.12g\n", z0, z1);
  }
}

int vixmoor2::cut() {
  // Toggles the plane and returns the new state; a value other than 0 goes back to 0.
  switch_cutplane = switch_cutplane == 0 ? 1 : 0;
  return (int)switch_cutplane;
}
