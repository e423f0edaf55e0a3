// Test-only helpers of the facet stages: meshes of points alone and exact
// checks of facet triangulations in rationals.
#include "qembra141/surface/tests/surface_fixture.h"

#include <gmpxx.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace qembra_141 {
namespace testing_surface {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;

// With q = (1, 1), TILTED gives (1 + 2 + 1, -3 + 1 + 2, 5 + 2 - 2) = (4, 0, 5). The cross product
// of its two directions, (-6, 6, 3), is the normal the hole test steps along, so the two must
// change together.
xyz inplane(plane p, const uv& q) {
  switch (p) {
    case FLAT_XY:
      return {q[0], q[1], 0.0};
    case SHIFTED_YZ:
      return {7.0, q[0], q[1]};
    case TILTED:
    default:
      // Two orthogonal directions of length 3: (2, 1, 2) and (1, 2, -2).
      return {1.0 + 2.0 * q[0] + q[1], -3.0 + q[0] + 2.0 * q[1], 5.0 + 2.0 * q[0] - 2.0 * q[1]};
  }
}

// Indexed by the enum's value, so the names must stay in the order of the enumerators.
const char* planename(plane p) {
  static const char* names[] = {"flat", "shifted", "tilted"};
  return names[p];
}

namespace {
meshinput pointsonly(const std::vector<xyz>& points, const std::string& switches) {
  meshinput d;
  d.points = points;
  d.switches = "p" + switches;
  return d;
}
}  // namespace

// m is bound to the mesh inside bm, so bm has to stay declared ahead of it.
facetmesh::facetmesh(const std::vector<xyz>& points, const std::string& switches, int facets)
    : bm(new builtmesh(pointsonly(points, switches))), m(bm->m), flipqueue(sizeof(Q::badface)) {
  pts = bm->pts;
  for (Q::point p : pts) m.setpointtype(p, 7);
  // Facets are numbered from 1, hence the extra slot; the parentheses set every entry to null,
  // meaning no above point yet.
  m.facetabovepts = new Q::point[facets + 1]();
}

// The entries of order are positions in pts, not point marks, and are not range checked.
std::unique_ptr<Q::list> facetmesh::vertexlist(const std::vector<int>& order) const {
  std::unique_ptr<Q::list> l(new Q::list(sizeof(Q::point), nullptr, 256, 128));
  for (int i : order) l->append(&pts[i]);
  return l;
}

namespace {

typedef std::array<mpq_class, 3> qxyz;

// A finite double is a rational, so nothing is rounded here or in the arithmetic that follows.
qxyz exact(const double* p) { return {mpq_class(p[0]), mpq_class(p[1]), mpq_class(p[2])}; }
qxyz minus(const qxyz& a, const qxyz& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
qxyz crossq(const qxyz& a, const qxyz& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
mpq_class dotq(const qxyz& a, const qxyz& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
mpq_class det3(const qxyz& a, const qxyz& b, const qxyz& c) { return dotq(a, crossq(b, c)); }

// The sign of orient3d(a, b, c, d).
int orientq(const qxyz& a, const qxyz& b, const qxyz& c, const qxyz& d) {
  // Zero when the four are coplanar. For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and d = (0,
  // 0, 1) it is -1: negative with d on the side from which a, b, c run counterclockwise.
  return sgn(det3(minus(a, d), minus(b, d), minus(c, d)));
}

// Positive when e is inside the sphere through a, b, c, d (any orientation).
int insphereq(const qxyz& a, const qxyz& b, const qxyz& c, const qxyz& d, const qxyz& e) {
  const qxyz* p[4] = {&a, &b, &c, &d};
  qxyz r[4];
  mpq_class l[4];
  for (int i = 0; i < 4; i++) {
    r[i] = minus(*p[i], e);
    l[i] = dotq(r[i], r[i]);
  }
  mpq_class det = 0;
  for (int k = 0; k < 4; k++) {
    qxyz s[3];
    for (int i = 0, j = 0; i < 4; i++) {
      if (i != k) s[j++] = r[i];
    }
    // Cofactor expansion along the column of squared lengths, row k left out of the minor.
    det += ((k % 2 == 0) ? -1 : 1) * l[k] * det3(s[0], s[1], s[2]);
  }
  // Swapping two of a, b, c, d flips both factors, so the product does not depend on their order;
  // it is 0 when they are coplanar.
  return sgn(det) * orientq(a, b, c, d);
}

}  // namespace

int orientsign(const double* a, const double* b, const double* c, const double* d) {
  return orientq(exact(a), exact(b), exact(c), exact(d));
}

// The sphere through a, b, c and a point off their plane meets the plane
// in their circumcircle.
int incirclesign(const double* a, const double* b, const double* c, const double* d) {
  const qxyz qa = exact(a), qb = exact(b), qc = exact(c);
  const qxyz n = crossq(minus(qb, qa), minus(qc, qa));
  // Collinear a, b, c give n = 0 and h = a, and the result is then 0 for every d.
  const qxyz h = {qa[0] + n[0], qa[1] + n[1], qa[2] + n[2]};
  return insphereq(qa, qb, qc, h, exact(d));
}

std::vector<Q::face> subfacesof(Q& m, int facet) {
  std::vector<Q::face> out;
  // The walk keeps its position outside this function, so collecting the handles first lets
  // callers loop over them without holding a traversal open.
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    if (m.shellmark(s) == facet) out.push_back(Q::face{s, 0});
  }
  return out;
}

std::array<Q::point, 3> corners(const Q::face& s) {
  std::array<Q::point, 3> c = {s.sh[3], s.sh[4], s.sh[5]};
  // Sorted by address: the triple ignores orientation and starting corner, but compares only
  // within one mesh.
  std::sort(c.begin(), c.end());
  return c;
}

namespace {

typedef std::array<mpq_class, 2> q2;

// The projection that drops the axis along which the normal is largest:
// affine, so hulls and area ratios survive it.
struct projection {
  int x = 0, y = 1;
  explicit projection(const qxyz& n) {
    // The strict comparison keeps the earlier choice on a tie: normal (-6, 6, 3) drops x and
    // projects to (y, z). The projection may mirror the plane, so signs of area mean something
    // only relative to each other.
    int drop = 2;
    for (int k = 0; k < 2; k++) {
      if (abs(n[k]) > abs(n[drop])) drop = k;
    }
    x = drop == 0 ? 1 : 0;
    y = drop == 2 ? 1 : 2;
  }
  q2 of(const double* p) const { return {mpq_class(p[x]), mpq_class(p[y])}; }
};

mpq_class cross2(const q2& o, const q2& a, const q2& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Twice the area of the convex hull of the points.
mpq_class hullarea2(std::vector<q2> p) {
  std::sort(p.begin(), p.end());
  // Copies of a place would otherwise enter the chain as zero-length edges.
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return 0;
  std::vector<q2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); i++) {
    while (k >= 2 && cross2(h[k - 2], h[k - 1], p[i]) <= 0) k--;
    h[k++] = p[i];
  }
  // The upper chain runs back from the last point; t keeps its pops from eating into the finished
  // lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; i--) {
    while (k >= t && cross2(h[k - 2], h[k - 1], p[i - 1]) <= 0) k--;
    h[k++] = p[i - 1];
  }
  mpq_class area = 0;
  // h[k - 1] repeats h[0]: a fan over the k - 1 corners.
  for (size_t i = 1; i + 2 < k; i++) area += cross2(h[0], h[i], h[i + 1]);
  return area;
}

}  // namespace

std::string checkfacet(Q& m, int facet, const std::vector<Q::point>& vertices, bool delaunay) {
  std::ostringstream fail;
  const std::vector<Q::face> subs = subfacesof(m, facet);
  if (subs.empty()) return "no subfaces\n";
  const Q::face& f0 = subs[0];
  const qxyz n = crossq(minus(exact(Q::sdest(f0)), exact(Q::sorg(f0))),
                        minus(exact(Q::sapex(f0)), exact(Q::sorg(f0))));
  const projection pr(n);

  // Orientation and area of every subface in the projection.
  mpq_class total = 0;
  int sign = 0;
  std::set<Q::point> used;
  const std::set<Q::point> given(vertices.begin(), vertices.end());
  for (const Q::face& s : subs) {
    const mpq_class a = cross2(pr.of(Q::sorg(s)), pr.of(Q::sdest(s)), pr.of(Q::sapex(s)));
    if (a == 0) fail << "a subface of zero area\n";
    if (sign == 0) sign = sgn(a);
    if (sgn(a) != sign) fail << "subfaces of both orientations\n";
    // With one orientation throughout, a gap makes the sum too small and an overlap too large, so
    // equality with the hull shows an exact cover.
    total += abs(a);
    for (int k = 3; k < 6; k++) {
      used.insert(s.sh[k]);
      if (given.count(s.sh[k]) == 0) fail << "a corner that is no vertex of the facet\n";
    }
  }
  std::vector<q2> proj;
  for (Q::point p : vertices) proj.push_back(pr.of(p));
  const mpq_class hull = hullarea2(proj);
  if (total != hull) fail << "area " << total.get_d() / 2 << " instead of the hull's " << hull.get_d() / 2 << "\n";

  // Every place of a vertex is a corner.
  std::set<std::array<double, 3>> places;
  // Compared by coordinates, since a copy of a vertex is not inserted and its own pointer never
  // becomes a corner.
  for (Q::point p : used) places.insert({p[0], p[1], p[2]});
  for (Q::point p : vertices) {
    if (places.count({p[0], p[1], p[2]}) == 0) fail << "vertex " << m.pointmark(p) << " is no corner\n";
  }

  // Links: symmetric across every edge, locally Delaunay inside.
  for (const Q::face& s0 : subs) {
    // Versions 0, 2 and 4 visit the three edges once each, in one direction.
    for (int v = 0; v < 6; v += 2) {
      Q::face s{s0.sh, v}, nb;
      Q::spivot(s, nb);
      if (nb.sh == m.dummysh) continue;
      if (m.shellmark(nb.sh) != facet) {
        fail << "a link into another facet\n";
        continue;
      }
      const Q::point a = Q::sorg(s), b = Q::sdest(s);
      // The shared edge is searched for in the neighbour by its ends, in either direction, so the
      // version in the link is not relied on.
      Q::face back = nb;
      bool has = false;
      for (int w = 0; w < 6 && !has; w += 2) {
        back.shver = w;
        has = (Q::sorg(back) == a && Q::sdest(back) == b) || (Q::sorg(back) == b && Q::sdest(back) == a);
      }
      if (!has) {
        fail << "a neighbour without the shared edge\n";
        continue;
      }
      Q::face ret;
      Q::spivot(back, ret);
      if (ret.sh != s.sh) fail << "a link that is not returned\n";
      const Q::point d = Q::sapex(back);
      // Strictly inside only: the diagonal of a square has the fourth corner on the circle, gives
      // 0 and passes, as either diagonal may be chosen.
      if (delaunay && incirclesign(a, b, Q::sapex(s), d) > 0) {
        fail << "edge (" << m.pointmark(a) << ", " << m.pointmark(b) << ") is not locally Delaunay\n";
      }
    }
  }
  return fail.str();
}

}  // namespace testing_surface
}  // namespace qembra_141
