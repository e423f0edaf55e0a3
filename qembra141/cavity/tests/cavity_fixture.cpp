// Test support for the cavity stage (see cavity_fixture.h).
#include "qembra141/cavity/tests/cavity_fixture.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

#include "qembra/tests/exactgeom.h"
#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace qembra_141 {
namespace testing_mesh {

// Builds a faceted lattice as mesh input, puts the subface rings of a built mesh into angular
// order, and checks a mesh after it has been changed. The ordering step works on a mesh already
// built, and must run before anything relies on the order of subfaces about a segment. The checks
// share the list builders, which copy a pool's live elements into a vector before the caller looks
// at them. Signs, volumes and areas go through exact helpers, so a caller can compare the totals
// with ==.
typedef qembramesh Q;

meshinput partitionedlattice() {
  meshinput d = lattice(3);
  // Numbers the points with i running fastest, then j, then k: (1, 1, 1) is 1 + 3 * (1 + 3 * 1) =
  // 13.
  auto id = [](int i, int j, int k) { return i + 3 * (j + 3 * k); };
  // Faces of the tetrahedra in a facet plane, once each.
  std::set<std::array<int, 3>> seen;
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  // A face qualifies only if its three corners share a coordinate. A plane y = 1 passes neither
  // test for v = 1 and falls through to false.
  auto infacet = [&](const std::array<int, 3>& t) {
    for (int axis = 0; axis < 3; axis++) {
      const double v = d.points[t[0]][axis];
      if (d.points[t[1]][axis] != v || d.points[t[2]][axis] != v) continue;
      if (v != 1.0) return true;  // the hull
      if (axis == 2) return true;  // z = 1
      if (axis == 0) {  // x = 1 above z = 1
        // All three corners must be at z >= 1, so a face of x = 1 that reaches down to z = 0 is
        // left out.
        return d.points[t[0]][2] >= 1 && d.points[t[1]][2] >= 1 && d.points[t[2]][2] >= 1;
      }
    }
    return false;
  };
  for (const auto& t : d.tets) {
    for (const auto& f : fc) {
      std::array<int, 3> tri = {t[f[0]], t[f[1]], t[f[2]]};
      // Two tetrahedra sharing a face list its corners in different orders. The sorted key makes
      // them equal, while the triangle is stored in its original order.
      std::array<int, 3> key = tri;
      std::sort(key.begin(), key.end());
      if (infacet(tri) && seen.insert(key).second) d.triangles.push_back(tri);
    }
  }
  for (int z : {0, 1, 2}) {
    for (int x : {0, 2}) d.segments.push_back({id(x, 0, z), id(x, 1, z), id(x, 2, z)});
    for (int y : {0, 2}) d.segments.push_back({id(0, y, z), id(1, y, z), id(2, y, z)});
  }
  for (int z : {1, 2}) d.segments.push_back({id(1, 0, z), id(1, 1, z), id(1, 2, z)});
  for (int x : {0, 2})
    for (int y : {0, 2}) d.segments.push_back({id(x, y, 0), id(x, y, 1), id(x, y, 2)});
  // The half facet starts at z = 1, so these vertical lines have two points and give one
  // subsegment each.
  for (int y : {0, 2}) d.segments.push_back({id(1, y, 1), id(1, y, 2)});
  d.switches = "p";
  return d;
}

void orderrings(builtmesh& bm) {
  for (const auto& chain : bm.subsegs) {
    for (Q::shellface sh : chain) {
      Q::face seg{sh, 0};
      const Q::point o = Q::sorg(seg), d = Q::sdest(seg);
      std::vector<Q::face> ring;
      Q::face cur = Q::shellword(sh, 0);
      do {
        // Turns the handle to the segment's edge before it is stored: both the step to the next
        // subface and the relinking below act on the handle's current edge.
        bm.m.findedge(&cur, o, d);
        ring.push_back(cur);
        Q::face next;
        Q::spivot(cur, next);
        cur = next;
      } while (cur.sh != ring[0].sh);
      const Q::point first = Q::sapex(ring[0]);
      // The first subface stays in place as the zero of the angles; only the others are sorted, by
      // their dihedral angle from it.
      std::stable_sort(ring.begin() + 1, ring.end(), [&](const Q::face& a, const Q::face& b) {
        return bm.m.facedihedral(o, d, first, Q::sapex(a)) < bm.m.facedihedral(o, d, first, Q::sapex(b));
      });
      // The modulo closes the ring: three subfaces are linked 0 to 1, 1 to 2 and 2 back to 0.
      for (size_t i = 0; i < ring.size(); i++) Q::setspivot(ring[i], ring[(i + 1) % ring.size()]);
    }
  }
}

std::vector<Q::point> livepoints(Q& m) {
  std::vector<Q::point> out;
  m.pointpool->traversalinit();
  while (Q::point p = m.pointtraverse()) out.push_back(p);
  return out;
}

std::vector<Q::tetrahedron> livetets(Q& m) {
  std::vector<Q::tetrahedron> out;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) out.push_back(t);
  return out;
}

std::vector<Q::shellface> liveshells(Q& m, Q::memorypool* pool) {
  std::vector<Q::shellface> out;
  pool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(pool)) out.push_back(s);
  return out;
}

namespace {
xyz at(const double* p) { return {p[0], p[1], p[2]}; }

using vxtest::volume6;

// Each end must occur exactly once among the three corners, so a subface with a repeated corner
// fails.
bool hasedge(const Q::face& s, Q::point a, Q::point b) {
  const Q::point c[3] = {s.sh[3], s.sh[4], s.sh[5]};
  return (std::count(c, c + 3, a) == 1) && (std::count(c, c + 3, b) == 1);
}
}  // namespace

mpq_class planararea(const double* a, const double* b, const double* c, int axis) {
  // Drops the constant coordinate and measures in the other two, which keeps the area only for a
  // triangle lying in such a plane. Axis 2 gives u = 0 and v = 1.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  // Coordinates become rationals before the subtraction, so no difference is rounded.
  mpq_class x = (mpq_class(b[u]) - a[u]) * (mpq_class(c[v]) - a[v]) -
                (mpq_class(b[v]) - a[v]) * (mpq_class(c[u]) - a[u]);
  return abs(x) / 2;
}

std::string audit(Q& m, mpq_class* volume) {
  std::ostringstream out;
  vxtest::volumesum sum6;
  long hull = 0;
  const bool shells = m.behavior->withshells != 0;
  for (Q::tetrahedron t : livetets(m)) {
    Q::triface h{t, 0, 0};
    if (Q::infected(h)) out << "marked tetrahedron\n";
    if (sum6.addsize(t[4], t[5], t[6], t[7]) >= 0) out << "tetrahedron not negative\n";
    for (h.loc = 0; h.loc < 4; h.loc++) {
      Q::triface n;
      Q::sym(h, n);
      const std::set<Q::point> face = {Q::org(h), Q::dest(h), Q::apex(h)};
      if (n.tet == m.dummytet) {
        hull++;
      } else {
        Q::triface back;
        Q::sym(n, back);
        // Crossing the face and crossing back must return to the same tetrahedron at the same
        // face, not merely to the same tetrahedron.
        if (back.tet != t || back.loc != h.loc) out << "neighbour bond not mutual\n";
        // Compared as sets, because the two sides may list the corners in different orders.
        if (std::set<Q::point>{Q::org(n), Q::dest(n), Q::apex(n)} != face) out << "neighbour face differs\n";
      }
      if (!shells) continue;
      Q::face s;
      Q::tspivot(h, s);
      if (s.sh == m.dummysh) continue;
      if (std::set<Q::point>{s.sh[3], s.sh[4], s.sh[5]} != face) out << "subface is not the face\n";
      Q::triface side;
      Q::stpivot(s, side);
      if (side.tet != t || side.loc != h.loc) out << "subface does not name its tetrahedron\n";
      // The side bit: the tetrahedron lies below the subface's version.
      if (orient3d(Q::sorg(s), Q::sdest(s), Q::sapex(s), Q::oppo(h)) >= 0) out << "subface side wrong\n";
    }
  }
  *volume = sum6.value() / 6;
  if (hull != m.hullfacecount) out << "hull faces " << hull << " counted " << m.hullfacecount << "\n";
  if (!shells) return out.str();
  for (Q::shellface sh : liveshells(m, m.subfacepool)) {
    Q::face s{sh, 0};
    if (Q::sinfected(s)) out << "marked subface\n";
    for (int side = 0; side < 2; side++) {
      Q::face v{sh, side};
      Q::triface t;
      Q::stpivot(v, t);
      if (t.tet == m.dummytet) continue;
      // A null first corner marks a dead tetrahedron; this is tested before its subface link is
      // followed.
      if (t.tet[4] == nullptr) {
        out << "subface names a dead tetrahedron\n";
        continue;
      }
      Q::face back;
      Q::tspivot(t, back);
      if (back.sh != sh) out << "tetrahedron does not name its subface\n";
    }
    // The even versions 0, 2 and 4 visit the three edges once each.
    for (int v = 0; v < 6; v += 2) {
      Q::face e{sh, v};
      Q::face n, seg;
      Q::spivot(e, n);
      Q::sspivot(e, seg);
      if (n.sh == m.dummysh) {
        out << "subface edge without neighbour\n";
      } else if (n.sh[3] == nullptr || !hasedge(n, Q::sorg(e), Q::sdest(e))) {
        out << "subface neighbour misses the edge\n";
      } else if (seg.sh == m.dummysh) {
        // Mutual links are required only away from segments. About a segment the links run one way
        // round the ring, so with three subfaces two steps from the first reach the third.
        Q::face back;
        Q::spivot(n, back);
        if (back.sh != sh) out << "subface neighbours not mutual\n";
      }
      if (seg.sh != m.dummysh && !hasedge(Q::face{sh, 0}, seg.sh[3], seg.sh[4])) {
        out << "subsegment not on the subface's edge\n";
      }
    }
  }
  for (Q::shellface sh : liveshells(m, m.subsegpool)) {
    Q::face sub = Q::shellword(sh, 0);
    if (sub.sh == m.dummysh || sub.sh[3] == nullptr || !hasedge(sub, sh[3], sh[4])) {
      out << "subsegment's subface misses it\n";
    }
  }
  return out.str();
}

int nondelaunayfaces(Q& m) {
  int bad = 0;
  for (Q::tetrahedron t : livetets(m)) {
    Q::triface h{t, 0, 0};
    for (h.loc = 0; h.loc < 4; h.loc++) {
      Q::triface n;
      Q::sym(h, n);
      if (n.tet == m.dummytet) continue;
      if (m.behavior->withshells) {
        Q::face s;
        Q::tspivot(h, s);
        // A face carrying a subface is exempt, since it is held in the mesh whether or not the
        // sphere test passes.
        if (s.sh != m.dummysh) continue;
      }
      // Corners exactly on the sphere do not count, which matters on a lattice where the corners
      // of a cube are cospherical. Interior faces are visited from both sides, so the result is
      // best compared with zero.
      if (insphereq(at(t[4]), at(t[5]), at(t[6]), at(t[7]), at(Q::oppo(n))) > 0) bad++;
    }
  }
  return bad;
}

}  // namespace testing_mesh
}  // namespace qembra_141
