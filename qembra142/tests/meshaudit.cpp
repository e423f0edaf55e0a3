// An independent check of a written mesh against its PLC (see meshaudit.h).
#include "qembra142/tests/meshaudit.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace QEMBRA_NS {
namespace testing_mesh {

namespace {

typedef std::array<double, 3> xyz;

// The numbers of the next line that holds any, comments cut off.
bool numbers(std::istream& in, std::vector<double>& out) {
  std::string line;
  while (std::getline(in, line)) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    // Cleared for each line, so a blank or comment line leaves nothing behind. Extraction stops at
    // the first word that isn't a number, and a line that starts with such a word is passed over
    // like a blank one.
    out.clear();
    double v;
    while (words >> v) out.push_back(v);
    if (!out.empty()) return true;
  }
  return false;
}

// The rows of a file: header, then `count` rows (count the header's first
// number) of at least `width` numbers.
std::string readrows(const std::string& name, size_t width, std::vector<std::vector<double>>& rows,
                     std::vector<double>& header) {
  std::ifstream in(name);
  if (!in) return "cannot open " + name + "\n";
  if (!numbers(in, header)) return name + ": no header\n";
  // header[0] exists here because `numbers` returns true only with at least one value.
  for (long i = 0; i < (long)header[0]; i++) {
    std::vector<double> row;
    // Only a minimum width is asked for. Longer rows are kept whole, which is how an attribute
    // after the four corners reaches readaudited.
    if (!numbers(in, row) || row.size() < width) return name + ": short row\n";
    rows.push_back(row);
  }
  return "";
}

// Every finite double is exactly a rational, so sums and products built from these values carry no
// rounding.
mpq_class q(double v) { return mpq_class(v); }

// The result is six times the signed volume of abcd, and zero exactly when the four points are
// coplanar. For (1,0,0), (0,1,0), (0,0,1) and the origin it is 1, a volume of 1/6.
mpq_class orient(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  mpq_class m[3][3];
  for (int k = 0; k < 3; k++) {
    m[0][k] = q(a[k]) - q(d[k]);
    m[1][k] = q(b[k]) - q(d[k]);
    m[2][k] = q(c[k]) - q(d[k]);
  }
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Gives a triangle one key whatever its corner order: (7, 2, 5) and (5, 7, 2) both become {2, 5,
// 7}. Face counts and lookups in auditvolume depend on this.
std::array<int, 3> sorted3(int a, int b, int c) {
  std::array<int, 3> f = {a, b, c};
  std::sort(f.begin(), f.end());
  return f;
}

double dist(const xyz& a, const xyz& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// Where p lies along ab (0 at a, 1 at b) when it is on the segment within
// a relative 1e-9; -1 otherwise.
double onsegment(const xyz& a, const xyz& b, const xyz& p) {
  const double L = dist(a, b);
  // t is the projection of p on ab divided by the squared length. For a = (0,0,0), b = (4,0,0), p
  // = (1,0,0) it is 4 / 16 = 0.25.
  double t = 0.0;
  for (int k = 0; k < 3; k++) t += (p[k] - a[k]) * (b[k] - a[k]);
  t /= L * L;
  if (t < -1e-12 || t > 1 + 1e-12) return -1.0;
  xyz f;
  // f is the foot of p on the line. Its distance to p is compared with a tolerance that grows with
  // the segment's length.
  for (int k = 0; k < 3; k++) f[k] = a[k] + t * (b[k] - a[k]);
  return dist(f, p) <= 1e-9 * L ? t : -1.0;
}

// Not normalised: its length is twice the triangle's area, which `area` halves.
xyz normal(const xyz& a, const xyz& b, const xyz& c) {
  xyz u, v;
  for (int k = 0; k < 3; k++) {
    u[k] = b[k] - a[k];
    v[k] = c[k] - a[k];
  }
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double area(const xyz& a, const xyz& b, const xyz& c) {
  xyz n = normal(a, b, c);
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Whether p lies in the polygon (in the plane of normal n), by the
// crossings of a ray in the projection that drops n's largest axis.
bool inpolygon(const std::vector<xyz>& pg, const xyz& n, const xyz& p) {
  // Dropping the largest component of n keeps the projected polygon from collapsing to a line.
  int drop = 0;
  for (int k = 1; k < 3; k++) {
    if (std::fabs(n[k]) > std::fabs(n[drop])) drop = k;
  }
  const int u = (drop + 1) % 3, v = (drop + 2) % 3;
  bool in = false;
  // j starts at the last corner, so the closing edge is tested as well.
  for (size_t i = 0, j = pg.size() - 1; i < pg.size(); j = i++) {
    // The two comparisons differ only when the edge has ends at different heights, so the division
    // below never sees a zero height. A corner exactly at the ray's height counts as below it for
    // both of its edges.
    if ((pg[i][v] > p[v]) != (pg[j][v] > p[v]) &&
        p[u] < (pg[j][u] - pg[i][u]) * (p[v] - pg[i][v]) / (pg[j][v] - pg[i][v]) + pg[i][u]) {
      in = !in;
    }
  }
  return in;
}

// A fan from corner 0, each triangle signed against the first, so that reflex corners subtract.
// For (4,0), (1,1), (0,4), (0,0) the triangles give +4 and -8. The sum is negative because the
// first triangle lies outside the polygon, hence the absolute value: 4.
double polygonarea(const std::vector<xyz>& pg) {
  double total = 0.0;
  for (size_t i = 1; i + 1 < pg.size(); i++) {
    xyz n = normal(pg[0], pg[i], pg[i + 1]);
    xyz m = normal(pg[0], pg[1], pg[2]);
    double s = n[0] * m[0] + n[1] * m[1] + n[2] * m[2] >= 0 ? 1.0 : -1.0;
    total += s * area(pg[0], pg[i], pg[i + 1]);
  }
  return std::fabs(total);
}

}  // namespace

// Points, tetrahedra and faces are appended to m, so it has to come in empty for the corner
// numbers to match.
std::string readaudited(const std::string& stem, auditedmesh& m) {
  std::vector<std::vector<double>> nodes, eles, faces;
  std::vector<double> nh, eh, fh;
  // All three files are read before any error is returned, so one message can name several bad
  // files.
  std::string err = readrows(stem + ".node", 4, nodes, nh) + readrows(stem + ".ele", 5, eles, eh) +
                    readrows(stem + ".face", 4, faces, fh);
  if (!err.empty()) return err;
  // The number of the first node sets the base: with nodes counted from 1, corner 1 becomes index
  // 0.
  const int first = nodes.empty() ? 0 : (int)nodes[0][0];
  for (const auto& r : nodes) m.points.push_back({r[1], r[2], r[3]});
  const int attrs = eh.size() > 2 ? (int)eh[2] : 0;
  for (const auto& r : eles) {
    std::array<int, 4> t;
    for (int k = 0; k < 4; k++) {
      t[k] = (int)r[1 + k] - first;
      // The audits index m.points with these corners unchecked, so the range is enforced here.
      if (t[k] < 0 || t[k] >= (int)m.points.size()) return stem + ".ele: corner out of range\n";
    }
    m.tets.push_back(t);
    // Only the first attribute is kept. If some rows lack it, the list ends up shorter than
    // m.tets, which auditregions and auditquality report.
    if (attrs > 0 && r.size() > 5) m.attributes.push_back(r[5]);
  }
  for (const auto& r : faces) {
    std::array<int, 3> f;
    for (int k = 0; k < 3; k++) {
      f[k] = (int)r[1 + k] - first;
      if (f[k] < 0 || f[k] >= (int)m.points.size()) return stem + ".face: corner out of range\n";
    }
    m.faces.push_back(f);
  }
  return "";
}

// Counts how many tetrahedra use each face: two for an inner face, one for an outer face, which
// must then be among the written ones.
std::string auditvolume(const auditedmesh& m, double volume) {
  std::ostringstream bad;
  std::map<std::array<int, 3>, int> uses;
  mpq_class sum = 0;
  for (size_t i = 0; i < m.tets.size(); i++) {
    const auto& t = m.tets[i];
    mpq_class o = orient(m.points[t[0]], m.points[t[1]], m.points[t[2]], m.points[t[3]]);
    if (o == 0) bad << "tetrahedron " << i << " is flat\n";
    // The absolute value makes the sum independent of corner order, but overlapping tetrahedra add
    // up instead of cancelling.
    sum += abs(o);
    const int f[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& g : f) uses[sorted3(t[g[0]], t[g[1]], t[g[2]])]++;
  }
  std::set<std::array<int, 3>> written;
  for (const auto& f : m.faces) written.insert(sorted3(f[0], f[1], f[2]));
  for (const auto& u : uses) {
    if (u.second > 2) bad << "a face in " << u.second << " tetrahedra\n";
    if (u.second == 1 && !written.count(u.first)) bad << "an outer face is not written\n";
  }
  const double got = sum.get_d() / 6.0;
  // A NaN volume turns this comparison off, while the face and flatness checks still run.
  if (!std::isnan(volume) && std::fabs(got - volume) > 1e-9) bad << "volume " << got << " instead of " << volume << "\n";
  return bad.str();
}

// Sums signed cones from the origin over a fan of each polygon. In a unit cube with a corner at
// the origin, the three facets through it give 0 and the others 2 each, so 6 / 6 = 1. The facets
// must form a closed surface with consistent orientation, or the cones don't cancel.
double enclosedvolume(const plcsample& s) {
  const xyz origin = {0.0, 0.0, 0.0};
  const int first = s.plc.firstnumber;
  mpq_class sum = 0;
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      for (size_t i = 1; i + 1 < pg.size(); i++) {
        sum += orient(s.plc.points[pg[0] - first], s.plc.points[pg[i] - first],
                      s.plc.points[pg[i + 1] - first], origin);
      }
    }
  }
  return mpq_class(abs(sum)).get_d() / 6.0;
}

std::string auditboundary(const auditedmesh& m, const plcsample& s) {
  std::ostringstream bad;
  const int first = s.plc.firstnumber;
  // Pairs are stored smaller index first, here and in `segments`, so an edge shared by several
  // tetrahedra or facets appears once and lookups ignore direction.
  std::set<std::pair<int, int>> edges;
  for (const auto& t : m.tets) {
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) edges.insert({std::min(t[i], t[j]), std::max(t[i], t[j])});
    }
  }
  std::set<std::pair<int, int>> segments;
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      for (size_t i = 0; i < pg.size(); i++) {
        int a = pg[i] - first, b = pg[(i + 1) % pg.size()] - first;
        segments.insert({std::min(a, b), std::max(a, b)});
      }
    }
  }
  // Every mesh point lying on the segment joins the chain, so a segment may be split. With one
  // point at its middle, the edges from each end to that point are needed, not the undivided one.
  for (const auto& sg : segments) {
    const xyz &a = s.plc.points[sg.first], &b = s.plc.points[sg.second];
    std::vector<std::pair<double, int>> chain;
    for (size_t v = 0; v < m.points.size(); v++) {
      double t = onsegment(a, b, m.points[v]);
      if (t >= 0.0) chain.push_back({t, (int)v});
    }
    std::sort(chain.begin(), chain.end());
    for (size_t i = 0; i + 1 < chain.size(); i++) {
      int x = chain[i].second, y = chain[i + 1].second;
      if (!edges.count({std::min(x, y), std::max(x, y)})) {
        bad << "segment (" << sg.first + first << ", " << sg.second + first << ") lacks an edge\n";
        // One report per segment is enough.
        break;
      }
    }
  }
  for (size_t k = 0; k < s.plc.facets.size(); k++) {
    const plcfacet& f = s.plc.facets[k];
    std::vector<std::vector<xyz>> pgs;
    double want = 0.0;
    for (const auto& pg : f.polygons) {
      std::vector<xyz> corners;
      for (int v : pg) corners.push_back(s.plc.points[v - first]);
      want += polygonarea(corners);
      pgs.push_back(corners);
    }
    const std::vector<xyz>& p0 = pgs[0];
    // The plane comes from the first three corners of the first polygon, so these must not be
    // collinear.
    xyz n = normal(p0[0], p0[1], p0[2]);
    double got = 0.0;
    for (const auto& tri : m.faces) {
      const xyz &a = m.points[tri[0]], &b = m.points[tri[1]], &c = m.points[tri[2]];
      const double scale = dist(p0[0], p0[1]);
      bool inplane = true;
      for (const xyz* p : {&a, &b, &c}) {
        // The determinant grows with the cube of length, so the tolerance is scaled by the cube of
        // the first edge's length.
        inplane = inplane && std::fabs(orient(p0[0], p0[1], p0[2], *p).get_d()) <=
                                 1e-9 * scale * scale * scale;
      }
      if (!inplane) continue;
      // The centroid lies strictly inside its triangle, so a triangle that only shares an edge
      // with the polygon isn't taken for a covering one.
      xyz g = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
      for (const auto& pg : pgs) {
        if (inpolygon(pg, n, g)) {
          got += area(a, b, c);
          // A triangle is counted once even if several polygons of the facet contain its centroid.
          break;
        }
      }
    }
    if (std::fabs(got - want) > 1e-9) {
      bad << "facet " << k + 1 << " covered by " << got << " of " << want << "\n";
    }
  }
  return bad.str();
}

// A tetrahedron belongs to the side of the plane x = cut on which its centroid lies. Attributes
// are compared exactly.
std::string auditregions(const auditedmesh& m, double cut, double left, double right) {
  std::ostringstream bad;
  if (m.attributes.size() != m.tets.size()) return "no region attributes written\n";
  for (size_t i = 0; i < m.tets.size(); i++) {
    double x = 0.0;
    for (int v : m.tets[i]) x += m.points[v][0] / 4.0;
    double want = x < cut ? left : right;
    if (m.attributes[i] != want) {
      bad << "tetrahedron " << i << " has attribute " << m.attributes[i] << "\n";
    }
  }
  return bad.str();
}

// Matches x and y exactly between the planes z = 0 and z = 1, in both directions, so a partner
// displaced by a rounding error counts as missing.
std::string auditperiodic(const auditedmesh& m) {
  std::ostringstream bad;
  std::set<std::pair<double, double>> bottom, top;
  for (const xyz& p : m.points) {
    if (p[2] == 0.0) bottom.insert({p[0], p[1]});
    if (p[2] == 1.0) top.insert({p[0], p[1]});
  }
  for (const auto& b : bottom) {
    if (!top.count(b)) bad << "(" << b.first << ", " << b.second << ", 0) has no partner\n";
  }
  for (const auto& t : top) {
    if (!bottom.count(t)) bad << "(" << t.first << ", " << t.second << ", 1) has no partner\n";
  }
  return bad.str();
}

namespace {

mpq_class det3(const mpq_class x[3][3]) {
  const mpq_class a = x[1][1] * x[2][2] - x[1][2] * x[2][1];
  const mpq_class b = x[1][0] * x[2][2] - x[1][2] * x[2][0];
  const mpq_class c = x[1][0] * x[2][1] - x[1][1] * x[2][0];
  return mpq_class(x[0][0] * a) - mpq_class(x[0][1] * b) + mpq_class(x[0][2] * c);
}

// Squared circumradius of a tetrahedron, exact: the centre solves
// 2 (p_i - p_0) . c = |p_i|^2 - |p_0|^2 by Cramer's rule.
mpq_class circumradius2(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  const xyz* p[3] = {&b, &c, &d};
  mpq_class m[3][3], r[3];
  for (int i = 0; i < 3; i++) {
    r[i] = 0;
    for (int k = 0; k < 3; k++) {
      const mpq_class u = q((*p[i])[k]), w = q(a[k]);
      m[i][k] = 2 * (u - w);
      r[i] += u * u - w * w;
    }
  }
  // D is zero for a flat tetrahedron and is divided by below, so callers must exclude those first.
  const mpq_class D = det3(m);
  mpq_class R2 = 0;
  for (int k = 0; k < 3; k++) {
    mpq_class n[3][3];
    for (int i = 0; i < 3; i++) {
      for (int j = 0; j < 3; j++) n[i][j] = j == k ? r[i] : m[i][j];
    }
    // Column k replaced by r gives coordinate k of the centre; subtracting a leaves the offset
    // from a corner. For the origin and the three unit points, D = 8 and each replaced determinant
    // is 4, so every offset is 1/2 and the result 3/4.
    const mpq_class ck = det3(n) / D - q(a[k]);
    R2 += ck * ck;
  }
  return R2;
}

mpq_class shortestedge2(const std::array<const xyz*, 4>& p) {
  // Squared lengths are never negative, so -1 marks that no edge has been seen yet.
  mpq_class best = -1;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      mpq_class l2 = 0;
      for (int k = 0; k < 3; k++) {
        const mpq_class e = q((*p[i])[k]) - q((*p[j])[k]);
        l2 += e * e;
      }
      if (best < 0 || l2 < best) best = l2;
    }
  }
  return best;
}

}  // namespace

std::string auditquality(const auditedmesh& m, double ratio, double volume,
                         const std::map<double, double>& regionbounds) {
  std::ostringstream bad;
  // Keeps values that sit on a bound from failing through the rounding of the final conversion to
  // double.
  const double slack = 1.0 + 1e-9;
  for (size_t i = 0; i < m.tets.size(); i++) {
    const auto& t = m.tets[i];
    const xyz &a = m.points[t[0]], &b = m.points[t[1]], &c = m.points[t[2]], &d = m.points[t[3]];
    const mpq_class o = abs(orient(a, b, c, d));
    if (o == 0) continue;  // auditvolume reports flat ones
    // Both squares are exact, and the root is taken only once, after the division. The origin and
    // the three unit points give 3/4 over 1, a ratio of about 0.866.
    const mpq_class r2 = circumradius2(a, b, c, d) / shortestedge2({&a, &b, &c, &d});
    const double r = std::sqrt(r2.get_d());
    if (ratio > 0.0 && r > ratio * slack) bad << "tetrahedron " << i << " has ratio " << r << "\n";
    const double v = o.get_d() / 6.0;
    // A bound listed for the tetrahedron's attribute replaces the general one, even when larger. A
    // bound of zero or less switches the volume check off, as a ratio of zero or less does for the
    // ratio check.
    double bound = volume;
    if (!regionbounds.empty()) {
      if (m.attributes.size() != m.tets.size()) return "no region attributes written\n";
      auto it = regionbounds.find(m.attributes[i]);
      if (it != regionbounds.end()) bound = it->second;
    }
    if (bound > 0.0 && v > bound * slack) bad << "tetrahedron " << i << " has volume " << v << "\n";
  }
  return bad.str();
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
