// The meshes of the recovery tests and their small cavities.
#include "qembra141/recovery/tests/recovery_cavity_fixture.h"

#include <algorithm>
#include <sstream>

namespace qembra_141 {
namespace testing_mesh {

// Supports the recovery tests by building meshes, cutting a cavity out of them as lists of faces
// and points, and inspecting what a fill leaves behind. Tetrahedra chosen with findtets or starof
// go to take, which derives the boundary from them. After the fill, freereplaced must run before
// the final checks, because the old tetrahedra are still live until then. The searches and checks
// restart the traversal of the one tetrahedron pool, so none may run inside another's loop.
typedef qembramesh Q;

void prepare(builtmesh& bm, int facets) {
  Q& m = bm.m;
  m.steinersleft = -1;
  for (Q::point p : bm.pts) m.setpointtype(p, Q::VOLUME_VERTEX);
  if (facets >= 0) {
    // The trailing () sets every entry to null, and the extra one keeps the array non-empty for
    // zero facets.
    m.facetabovepts = new Q::point[facets + 1]();
    m.respectsubfaces = 0;
  }
  m.delaunizevertices();
}

// Results come in pool order, not in the order of `want`. A wanted set with no match is silently
// absent, so callers compare sizes.
std::vector<Q::tetrahedron> findtets(builtmesh& bm, const std::vector<tetcorners>& want) {
  std::vector<Q::tetrahedron> out;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    tetcorners c;
    for (int k = 0; k < 4; k++) c[k] = bm.position(t[4 + k]);
    std::sort(c.begin(), c.end());
    for (tetcorners w : want) {
      std::sort(w.begin(), w.end());
      if (w == c) out.push_back(t);
    }
  }
  return out;
}

cavityparts::cavityparts(builtmesh& b)
    : bm(b),
      ceilings(sizeof(Q::triface), nullptr),
      points(sizeof(Q::point), nullptr),
      floors(sizeof(Q::face), nullptr),
      fronts(sizeof(Q::triface), nullptr),
      misfronts(sizeof(Q::triface), nullptr),
      newtets(sizeof(Q::triface), nullptr),
      crossed(sizeof(Q::triface), nullptr),
      flipqueue(sizeof(Q::badface)),
      missingqueue(sizeof(Q::face)) {}

cavityparts::~cavityparts() = default;

// A face shared by two cavity tetrahedra is skipped from both sides: cdea and cdeb have 8 faces,
// lose cde twice and give 6 ceilings and 5 points. `tets` is replaced but ceilings and points are
// appended to, so call this once per object.
void cavityparts::take(const std::vector<Q::tetrahedron>& cavity, bool mark) {
  tets = cavity;
  std::set<Q::tetrahedron> in(cavity.begin(), cavity.end());
  std::set<Q::point> seen;
  for (Q::tetrahedron t : cavity) {
    for (int loc = 0; loc < 4; loc++) {
      Q::triface f{t, loc, 0}, n;
      Q::sym(f, n);
      if (n.tet == bm.m.dummytet || in.count(n.tet) == 0) ceilings.append(&f);
    }
    for (int k = 0; k < 4; k++) {
      Q::point p = Q::tetcorner(t, k);
      if (seen.insert(p).second) points.append(&p);
    }
    if (mark) Q::infect(Q::triface{t, 0, 0});
  }
}

void cavityparts::ceilingsonside(const double* a, const double* b, const double* c, int side) {
  Q::list kept(sizeof(Q::triface), nullptr);
  for (int i = 0; i < ceilings.len(); i++) {
    const Q::triface f = *static_cast<Q::triface*>(ceilings[i]);
    const Q::point corner[3] = {Q::org(f), Q::dest(f), Q::apex(f)};
    bool on = false;
    for (Q::point p : corner) {
      const double o = orientation(a, b, c, p);
      // The test is strict: a face lying in the plane is dropped for both sides, while one with
      // corners on both sides is kept for either.
      on = on || (side > 0 ? o > 0.0 : o < 0.0);
    }
    if (on) kept.append(&f);
  }
  ceilings.clear();
  for (int i = 0; i < kept.len(); i++) ceilings.append(kept[i]);
}

// Clearing both lists makes a second call harmless; `crossed` holds the tetrahedra an enlarged
// cavity took in.
void cavityparts::freereplaced() {
  for (Q::tetrahedron t : tets) bm.m.tetrahedrondealloc(t);
  for (int i = 0; i < crossed.len(); i++) {
    bm.m.tetrahedrondealloc(static_cast<Q::triface*>(crossed[i])->tet);
  }
  tets.clear();
  crossed.clear();
}

void delaunize(builtmesh& bm) {
  for (Q::point p : bm.pts) bm.m.setpointtype(p, Q::VOLUME_VERTEX);
  bm.m.delaunizevertices();
}

// Being a set, this hides two tetrahedra with the same corners.
std::set<tetcorners> tetset(builtmesh& bm) {
  std::set<tetcorners> out;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    tetcorners c;
    for (int k = 0; k < 4; k++) c[k] = bm.position(t[4 + k]);
    std::sort(c.begin(), c.end());
    out.insert(c);
  }
  return out;
}

std::vector<Q::tetrahedron> starof(builtmesh& bm, int v) {
  std::vector<Q::tetrahedron> out;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    for (int k = 0; k < 4; k++) {
      if (t[4 + k] == bm.pts[v]) out.push_back(t);
    }
  }
  return out;
}

std::string meshchecks(builtmesh& bm) {
  std::string out;
  const int code = thrown(
      [&] {
        bm.m.checkmesh();
        if (bm.m.behavior->withshells) bm.m.checkshells();
      },
      &out);
  if (code != 0) return "the checks threw\n" + out;
  // Output without "!!" is ordinary printing and is discarded.
  return out.find("!!") == std::string::npos ? "" : out;
}

std::string leftovers(builtmesh& bm) {
  Q& m = bm.m;
  std::ostringstream bad;
  long live = 0;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    live++;
    if (Q::infected(Q::triface{t, 0, 0})) bad << "a marked tetrahedron\n";
  }
  // The traversal passes over placeholders although the pool counts them, so 5 live records with 3
  // visited means 2 placeholders.
  if (live != m.tetpool->livecount) bad << m.tetpool->livecount - live << " placeholders\n";
  long subfaces = 0;
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    subfaces++;
    if (Q::sinfected(Q::face{s, 0})) bad << "a marked subface\n";
  }
  // Auxiliary subfaces have no corners and are not traversed.
  if (subfaces != m.subfacepool->livecount) {
    bad << m.subfacepool->livecount - subfaces << " auxiliary subfaces\n";
  }
  Q::triface hull{Q::decodeptr(m.dummytet[0]), Q::lowbits(m.dummytet[0], 3), 0}, n;
  // A placeholder has a null last corner, so this must be ruled out before looking across the
  // face.
  if (hull.tet == m.dummytet || hull.tet[7] == nullptr) {
    bad << "the hull entry is no tetrahedron\n";
  } else {
    Q::sym(hull, n);
    if (n.tet != m.dummytet) bad << "the hull entry is no hull face\n";
  }
  return bad.str();
}

}  // namespace testing_mesh
}  // namespace qembra_141
