// Subset selections of the additional points (sphere, plane, empty-sphere
// tests), text labels and the recorded Voronoi cells.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2query.h"

namespace vec = qembra_142::vec;
using vx2query::xyz;

namespace {

// Replaces the additional points by those `keep` accepts, in their order.
int select(vixmoor2& m, const std::function<bool(const vx2Point&)>& keep) {
  vx2Point* kept = m.addpointlistlen > 0 ? new vx2Point[m.addpointlistlen] : nullptr;
  int n = 0;
  for (int i = 0; i < m.addpointlistlen; i++)
    if (keep(m.addpointlist[i])) kept[n++] = m.addpointlist[i];
  delete[] m.addpointlist;
  m.addpointlist = nullptr;
  m.renew(vixmoor2::st_add);
  if (n > 0) {
    m.addpointlist = new vx2Point[n];
    std::memcpy(m.addpointlist, kept, n * sizeof *kept);
  }
  delete[] kept;
  m.addpointlistlen = n;
  if (!m.quiet) vx2printf("  %d point are selected.\n", n);
  return n;
}

// The side code of a comparison of r with d: 'i' r > d, 'o' r < d, 'c' equal.
bool sphereside(char code, double r, double d) {
  return (code == 'i' && r > d) || (code == 'o' && r < d) || (code == 'c' && r == d);
}

char code(const char* mode) { return mode != nullptr ? mode[0] : '\0'; }

// Only the first character of a mode counts; one that names no side would
// keep nothing and lose every point, so it is refused with the words.
const char* kSphereModes = "\"inside\", \"outside\" or \"cosphere\"";
const char* kPlaneModes = "\"above\", \"below\" or \"coplanar\"";

bool modeok(const char* mode, const char* codes, const char* words) {
  char c = code(mode);
  if (c != '\0' && std::strchr(codes, c) != nullptr) return true;
  vx2printf("  !! Unknown mode %s%s%s: give %s. No point is dropped.\n", mode ? "\"" : "",
            mode ? mode : "nil", mode ? "\"" : "", words);
  return false;
}

void addlabel(vixmoor2& m, double x, double y, double z, const char* text) {
  vx2String s;
  std::memset(&s, 0, sizeof s);
  s.startp.x = x;
  s.startp.y = y;
  s.startp.z = z;
  std::strncpy(s.s, text != nullptr ? text : "", sizeof s.s - 1);
  m.stringlist->append(&s);
  if (!m.quiet) vx2printf("  Show string \"%s\" at (%g %g %g).\n", s.s, x, y, z);
}

int* intarray(const std::vector<int>& v) {
  int* a = new int[v.size() + 1];
  a[0] = (int)v.size();
  for (size_t i = 0; i < v.size(); i++) a[i + 1] = v[i];
  return a;
}

}  // namespace

int vixmoor2::show_subset_cutsphere(double cx, double cy, double cz, double radius,
                                    const char* mode) {
  if (!modeok(mode, "ioc", kSphereModes)) return addpointlistlen;
  double c[] = {cx, cy, cz};
  char side = code(mode);
  return select(*this, [&](const vx2Point& p) { return sphereside(side, radius, vec::dist(xyz(&p), c)); });
}

int vixmoor2::show_subset_cutsphere_tet(int a, int b, int c, int d, const char* mode) {
  if (!modeok(mode, "ioc", kSphereModes)) return addpointlistlen;
  int v[] = {a, b, c, d};
  vx2Sphere* s = vx2query::create_sphere(*this, 4, v);
  if (s == nullptr) return addpointlistlen;
  return show_subset_cutsphere(s->cent[0], s->cent[1], s->cent[2], s->radius, mode);
}

int vixmoor2::show_subset_cutplane(int a, int b, int c, const char* mode) {
  if (!modeok(mode, "abc", kPlaneModes)) return addpointlistlen;
  int v[] = {a, b, c};
  vx2Point* p[3];
  if (!vx2query::findall(*this, 3, v, p, nullptr)) {
    vx2printf("  Error:  Wrong parameters.\n");
    return addpointlistlen;
  }
  qembra_142::exactinit();
  char side = code(mode);
  return select(*this, [&](const vx2Point& x) {
    double o = qembra_142::orient3d(xyz(p[0]), xyz(p[1]), xyz(p[2]), xyz(&x));
    return (side == 'a' && o < 0) || (side == 'b' && o > 0) || (side == 'c' && o == 0);
  });
}

// An additional point coplanar with a, b, c has no sphere through the four:
// it is dropped, as the Delaunay subset drops it.
int vixmoor2::show_subset_cutpoint(int a, int b, int c, int d, const char* mode) {
  if (!modeok(mode, "ioc", kSphereModes)) return addpointlistlen;
  int v[] = {a, b, c, d};
  vx2Point* p[4];
  if (!vx2query::findall(*this, 4, v, p, nullptr)) return addpointlistlen;
  qembra_142::qembramesh g;
  char side = code(mode);
  return select(*this, [&](const vx2Point& x) {
    double cent[3], r;
    if (!g.circumsphere(xyz(p[0]), xyz(p[1]), xyz(p[2]), xyz(&x), cent, &r)) return false;
    return sphereside(side, r, vec::dist(xyz(p[3]), cent));
  });
}

int vixmoor2::show_subset_delaunay(int a, int b, int c, const char* name) {
  vx2io io;
  std::string n = name != nullptr ? name : "";
  std::vector<char> buf(n.begin(), n.end());
  buf.push_back('\0');
  if (!vx2_guard([&] { return io.load_plc(buf.data(), 0); })) {
    vx2printf("  Can't open file!\n");
    return addpointlistlen;
  }
  vx2printf("  Read %d points from file.\n", io.numberofpoints);
  int v[] = {a, b, c};
  vx2Point* p[3];
  if (!vx2query::findall(*this, 3, v, p, nullptr)) {
    vx2printf("  Error:  Wrong parameters.\n");
    return addpointlistlen;
  }
  qembra_142::qembramesh g;
  bool first = true;
  return select(*this, [&](const vx2Point& x) {
    double cent[3], r;
    bool listing = first;
    first = false;
    if (!g.circumsphere(xyz(p[0]), xyz(p[1]), xyz(p[2]), xyz(&x), cent, &r)) return false;
    for (int i = 0; i < io.numberofpoints; i++) {
      const double* y = &io.pointlist[3 * i];
      if (listing) vx2printf("  %d  %.12g %.12g %.12g.\n", i + 1, y[0], y[1], y[2]);
      if (r > vec::dist(y, cent)) return false;
    }
    return true;
  });
}

void vixmoor2::show_string(double x, double y, double z, const char* text) {
  addlabel(*this, x, y, z, text);
}

void vixmoor2::show_caption(int a, double dx, double dy, double dz, const char* text) {
  vx2Point* p = find_pt(a);
  if (p == nullptr) {
    vx2printf("  NO point %d.\n", a);
    return;
  }
  addlabel(*this, p->x + dx, p->y + dy, p->z + dz, text);
}

// Without a loaded Voronoi diagram a cell has no faces and no neighbours.
int vixmoor2::show_vorocell(int cell, double r) {
  if (cell < 0) {
    if (vcelllist != nullptr)
      clear_vcells();  // reports the count
    else if (!quiet)
      vx2printf("  Clear %d visualized Voronoi Cell.\n", 0);
    switch_vorocell = 0;
    return 0;
  }
  if (!quiet) vx2printf("  Visualize %d-th Voronoi Cell.\n", cell);
  std::vector<int> faces, cells;
  int count = vfacelist != nullptr ? vfacelist->len() : 0;
  for (int i = 0; i < count; i++) {
    const vx2VoroSubface* f = static_cast<const vx2VoroSubface*>((*vfacelist)[i]);
    if (f->lcell != cell && f->rcell != cell) continue;
    faces.push_back(i);
    int other = f->lcell == cell ? f->rcell : f->lcell;
    if (std::find(cells.begin(), cells.end(), other) == cells.end()) cells.push_back(other);
  }
  if (!quiet) vx2printf("  %d adj-cells: ", (int)cells.size());
  if (!faces.empty()) {
    if (vcelllist == nullptr) vcelllist = new list(sizeof(vx2VoroCell), nullptr, 256, 128);
    vx2VoroCell c = {cell, intarray(faces), intarray(cells), r};
    vcelllist->append(&c);
    for (int n : cells)
      if (!quiet) vx2printf("%d ", n);
  }
  if (!quiet) vx2printf("\n");
  switch_vorocell = vcelllist != nullptr && vcelllist->len() > 0 ? 1 : 0;
  return (int)switch_vorocell;
}
