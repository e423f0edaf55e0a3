// Test support for the Steiner stage.
#include "qembra141/steiner/tests/steiner_fixture.h"

#include <gmpxx.h>

#include <sstream>

#include "vxtest/exactsigns.h"

namespace qembra_141 {
namespace testing_mesh {

// Gives the Steiner tests exact orientation signs, pictures of a whole mesh, and ready-made holes
// around a vertex. A picture copies the live records and the points, keyed by address, so that two
// taken around an operation show whether it put everything back. The hole takes its picture before
// it marks or bonds anything, then gathers the star, the faces around it and their corners.
int exactorient(const double* a, const double* b, const double* c, const double* d) {
  return vxtest::orientsign(a, b, c, d);
}

namespace {

void addpool(Q::memorypool* pool, picture& pic) {
  // Records are compared as raw pointer-sized words, so links, version bits and marks all count; a
  // record of 96 bytes gives 12 words where pointers have 8.
  const int words = pool->itemsize / (int)sizeof(void*);
  pool->traversalinit();
  while (Q::shellface r = static_cast<Q::shellface>(pool->traverse())) {
    // A freed record keeps its corner slots null.
    if (r[4] == nullptr) continue;
    std::vector<const void*>& w = pic.records[r];
    for (int k = 0; k < words; k++) w.push_back(r[k]);
  }
}

}  // namespace

picture takepicture(Q& m) {
  picture pic;
  addpool(m.tetpool, pic);
  if (m.behavior->withshells) {
    addpool(m.subfacepool, pic);
    addpool(m.subsegpool, pic);
  }
  m.pointpool->traversalinit();
  while (Q::point p = m.pointtraverse()) {
    // Type and mark sit at indices 3 and 4, where differences reads them.
    pic.points[p] = {p[0], p[1], p[2], (double)m.pointtype(p), (double)m.pointmark(p)};
  }
  return pic;
}

// The first pass over each map finds what is gone or changed, the second what is new; equal
// pictures give an empty string.
std::string differences(const picture& a, const picture& b) {
  std::ostringstream out;
  for (const auto& r : a.records) {
    auto it = b.records.find(r.first);
    if (it == b.records.end()) {
      out << "record " << r.first << " gone\n";
    } else if (it->second != r.second) {
      for (size_t k = 0; k < r.second.size(); k++) {
        if (r.second[k] != it->second[k]) out << "record " << r.first << " word " << k << "\n";
      }
    }
  }
  for (const auto& r : b.records) {
    if (!a.records.count(r.first)) out << "record " << r.first << " new\n";
  }
  for (const auto& p : a.points) {
    auto it = b.points.find(p.first);
    if (it == b.points.end()) {
      out << "point " << p.second[4] << " gone\n";
    } else if (it->second != p.second) {
      // Written when any of the five values differs, though only the types are shown: equal types
      // mean that the coordinates or the mark changed.
      out << "point " << p.second[4] << " type " << p.second[3] << " now " << it->second[3] << "\n";
    }
  }
  for (const auto& p : b.points) {
    if (!a.points.count(p.first)) out << "point " << p.second[4] << " new\n";
  }
  return out.str();
}

namespace {

// A placeholder behind hull face h of an old tetrahedron.
Q::triface placeholder(Q& m, const Q::triface& h) {
  Q::triface odd = h, fake;
  // The reversed edge gives the placeholder the same face seen from outside; its fourth corner is
  // not set here.
  odd.ver = 1;
  m.maketetrahedron(&fake);
  Q::settetcorner(fake.tet, Q::locver2org[0][0], Q::org(odd));
  Q::settetcorner(fake.tet, Q::locver2dest[0][0], Q::dest(odd));
  Q::settetcorner(fake.tet, Q::locver2apex[0][0], Q::apex(odd));
  Q::face s;
  Q::tspivot(h, s);
  if (s.sh != m.dummysh) {
    // The subface is turned over because the placeholder lies on its other side.
    Q::sesym(s);
    Q::tsbond(fake, s);
  }
  Q::bond(fake, h);
  return fake;
}

}  // namespace

std::string meshchecks(Q& m) {
  std::string out;
  thrown([&] {
    m.checkmesh();
    m.checkshells();
  }, &out);
  // Output counts as a complaint only if it contains "!!"; otherwise it is dropped, so tests can
  // compare with an empty string.
  return out.find("!!") == std::string::npos ? "" : out;
}

vertexhole::vertexhole(const meshinput& d, int centre) : bm(d) {
  original = takepicture(bm.m);
  basetets = bm.m.tetpool->livecount;
  p = bm.pts[centre];
  for (Q::tetrahedron t : bm.tets) {
    Q::triface h{t, 0, 0};
    // Stops at the face opposite the centre; reaching 4 means the tetrahedron does not have that
    // point as a corner.
    for (h.loc = 0; h.loc < 4 && Q::oppo(h) != p; h.loc++) {
    }
    if (h.loc == 4) continue;
    Q::infect(h);
    oldtets.append(&h);
  }
  for (int i = 0; i < oldtets.len(); i++) {
    Q::triface h = *static_cast<Q::triface*>(oldtets[i]), n;
    Q::sym(h, n);
    n.ver = 0;
    // A hull face has no neighbour to serve as a front, so a placeholder is bonded behind it.
    if (n.tet == bm.m.dummytet) n = placeholder(bm.m, h);
    fronts.append(&n);
    // Neighbouring faces share corners, so each is listed once: a point inside one split
    // tetrahedron gives 4 faces and 12 corner visits, but 4 points.
    for (Q::point c : {Q::org(h), Q::dest(h), Q::apex(h)}) {
      bool seen = false;
      for (int k = 0; k < points.len(); k++) seen = seen || *static_cast<Q::point*>(points[k]) == c;
      if (!seen) points.append(&c);
    }
  }
}

void vertexhole::freeold() {
  for (int i = 0; i < oldtets.len(); i++) {
    bm.m.tetrahedrondealloc(static_cast<Q::triface*>(oldtets[i])->tet);
  }
  // Emptied with the records, so that a second call does not free them again.
  oldtets.clear();
}

meshinput hulllattice() {
  meshinput d = lattice(3);
  d.triangles = hulltriangles(d);
  d.switches = "pQ";
  return d;
}

}  // namespace testing_mesh
}  // namespace qembra_141
