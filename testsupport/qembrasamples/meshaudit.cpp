// An independent check of a written mesh against its PLC (see meshaudit.h).
#include "qembrasamples/meshaudit.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "vxtest/exactratio.h"
#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace qembra_samples {

namespace {

typedef std::array<double, 3> xyz;

// The numbers of the next line that holds any, comments cut off.
bool numbers(std::istream& in, std::vector<double>& out) {
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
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
  for (long i = 0; i < (long)header[0]; i++) {
    std::vector<double> row;
    if (!numbers(in, row) || row.size() < width) return name + ": short row\n";
    rows.push_back(row);
  }
  return "";
}

mpq_class orient(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  return vxtest::volume6(a.data(), b.data(), c.data(), d.data());
}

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
  double t = 0.0;
  for (int k = 0; k < 3; k++) t += (p[k] - a[k]) * (b[k] - a[k]);
  t /= L * L;
  if (t < -1e-12 || t > 1 + 1e-12) return -1.0;
  xyz f;
  for (int k = 0; k < 3; k++) f[k] = a[k] + t * (b[k] - a[k]);
  return dist(f, p) <= 1e-9 * L ? t : -1.0;
}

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
  int drop = 0;
  for (int k = 1; k < 3; k++) {
    if (std::fabs(n[k]) > std::fabs(n[drop])) drop = k;
  }
  const int u = (drop + 1) % 3, v = (drop + 2) % 3;
  bool in = false;
  for (size_t i = 0, j = pg.size() - 1; i < pg.size(); j = i++) {
    if ((pg[i][v] > p[v]) != (pg[j][v] > p[v]) &&
        p[u] < (pg[j][u] - pg[i][u]) * (p[v] - pg[i][v]) / (pg[j][v] - pg[i][v]) + pg[i][u]) {
      in = !in;
    }
  }
  return in;
}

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

std::string readaudited(const std::string& stem, auditedmesh& m) {
  std::vector<std::vector<double>> nodes, eles, faces;
  std::vector<double> nh, eh, fh;
  std::string err = readrows(stem + ".node", 4, nodes, nh) + readrows(stem + ".ele", 5, eles, eh) +
                    readrows(stem + ".face", 4, faces, fh);
  if (!err.empty()) return err;
  const int first = nodes.empty() ? 0 : (int)nodes[0][0];
  for (const auto& r : nodes) m.points.push_back({r[1], r[2], r[3]});
  const int attrs = eh.size() > 2 ? (int)eh[2] : 0;
  for (const auto& r : eles) {
    std::array<int, 4> t;
    for (int k = 0; k < 4; k++) {
      t[k] = (int)r[1 + k] - first;
      if (t[k] < 0 || t[k] >= (int)m.points.size()) return stem + ".ele: corner out of range\n";
    }
    m.tets.push_back(t);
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

std::string auditvolume(const auditedmesh& m, double volume, double slack) {
  std::ostringstream bad;
  std::map<std::array<int, 3>, int> uses;
  vxtest::volumesum sum;
  for (size_t i = 0; i < m.tets.size(); i++) {
    const auto& t = m.tets[i];
    if (sum.addsize(m.points[t[0]].data(), m.points[t[1]].data(), m.points[t[2]].data(),
                    m.points[t[3]].data()) == 0) {
      bad << "tetrahedron " << i << " is flat\n";
    }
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
  if (!std::isnan(volume) && std::fabs(got - volume) > slack) {
    bad << "volume " << got << " instead of " << volume << " (" << got - volume << ")\n";
  }
  return bad.str();
}

double enclosedvolume(const plcsample& s) {
  const xyz origin = {0.0, 0.0, 0.0};
  const int first = s.plc.firstnumber;
  vxtest::volumesum sum;
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      for (size_t i = 1; i + 1 < pg.size(); i++) {
        sum.add(s.plc.points[pg[0] - first].data(), s.plc.points[pg[i] - first].data(),
                s.plc.points[pg[i + 1] - first].data(), origin.data());
      }
    }
  }
  return std::fabs(sum.get_d()) / 6.0;
}

namespace {

// The segments of the PLC (polygon edges, both ends as positions) with the
// facets whose polygons have them.
std::map<std::pair<int, int>, std::vector<int>> segmentfacets(const plcsample& s) {
  std::map<std::pair<int, int>, std::vector<int>> at;
  const int first = s.plc.firstnumber;
  for (size_t k = 0; k < s.plc.facets.size(); k++) {
    for (const auto& pg : s.plc.facets[k].polygons) {
      for (size_t i = 0; i < pg.size(); i++) {
        const int a = pg[i] - first, b = pg[(i + 1) % pg.size()] - first;
        if (a == b) continue;
        std::vector<int>& f = at[{std::min(a, b), std::max(a, b)}];
        if (f.empty() || f.back() != (int)k) f.push_back((int)k);
      }
    }
  }
  return at;
}

// A corner of facet k off the line ab: where its polygon's edge ab goes
// on, else the corner farthest from a.
xyz apexof(const plcsample& s, int k, int a, int b) {
  const int first = s.plc.firstnumber;
  const xyz &pa = s.plc.points[a], &pb = s.plc.points[b];
  xyz best = pa;
  double farthest = -1.0;
  for (const auto& pg : s.plc.facets[k].polygons) {
    for (size_t i = 0; i < pg.size(); i++) {
      const int u = pg[i] - first, v = pg[(i + 1) % pg.size()] - first;
      const int w = pg[(i + 2) % pg.size()] - first;
      const int z = pg[(i + pg.size() - 1) % pg.size()] - first;
      if (u == a && v == b) return s.plc.points[w];
      if (u == b && v == a) return s.plc.points[z];
      const xyz& c = s.plc.points[u];
      if (dist(c, pa) > farthest && c != pb) {
        farthest = dist(c, pa);
        best = c;
      }
    }
  }
  return best;
}

// The two facets at a segment are merged by the generator (unless told
// not to) when they are coplanar within its tolerance and carry equal
// markers or none: the segment between them is then no boundary.
bool mergedat(const plcsample& s, const std::pair<int, int>& sg, const std::vector<int>& facets) {
  if (facets.size() != 2) return false;
  const std::vector<int>& mk = s.plc.markers;
  if (!mk.empty() && mk[facets[0]] != mk[facets[1]]) return false;
  const xyz &a = s.plc.points[sg.first], &b = s.plc.points[sg.second];
  const xyz c = apexof(s, facets[0], sg.first, sg.second);
  const xyz d = apexof(s, facets[1], sg.first, sg.second);
  const double o = std::fabs(orient(a, b, c, d).get_d());
  if (o == 0.0) return true;
  const double mean =
      (dist(a, b) + dist(a, c) + dist(a, d) + dist(b, c) + dist(b, d) + dist(c, d)) / 6.0;
  return o / (mean * mean * mean) <= 1e-8;
}

int root(std::vector<int>& up, int k) {
  while (up[k] != k) k = up[k] = up[up[k]];
  return k;
}

// A facet's polygons of three corners or more (a two-point polygon is a
// segment), their corners, and the facet's plane: a point and the unit
// normal of the corners' best fit.
struct facetshape {
  std::vector<std::vector<xyz>> polygons;
  xyz centre = {0, 0, 0}, unit = {0, 0, 0};
  double size = 0.0, bent = 0.0;  // corners' spread; farthest corner off the plane
};

facetshape shapeof(const plcsample& s, const plcfacet& f) {
  facetshape h;
  int count = 0;
  for (const auto& pg : f.polygons) {
    if (pg.size() < 3) continue;
    std::vector<xyz> corners;
    for (int v : pg) corners.push_back(s.plc.points[v - s.plc.firstnumber]);
    for (size_t i = 0; i < corners.size(); i++) {
      const xyz &p = corners[i], &r = corners[(i + 1) % corners.size()];
      h.unit[0] += (p[1] - r[1]) * (p[2] + r[2]);
      h.unit[1] += (p[2] - r[2]) * (p[0] + r[0]);
      h.unit[2] += (p[0] - r[0]) * (p[1] + r[1]);
      for (int k = 0; k < 3; k++) h.centre[k] += p[k];
      count++;
    }
    h.polygons.push_back(corners);
  }
  if (count == 0) return h;
  for (int k = 0; k < 3; k++) h.centre[k] /= count;
  const double len = dist(h.unit, {0, 0, 0});
  if (len > 0.0) {
    for (int k = 0; k < 3; k++) h.unit[k] /= len;
  }
  for (const auto& pg : h.polygons) {
    for (const xyz& p : pg) {
      h.size = std::max(h.size, dist(p, h.centre));
      double off = 0.0;
      for (int k = 0; k < 3; k++) off += (p[k] - h.centre[k]) * h.unit[k];
      h.bent = std::max(h.bent, std::fabs(off));
    }
  }
  return h;
}

// Whether p lies in the facet's plane: within a relative 1e-9 of its size,
// or within twice the distance its own corners keep from it (a polygon a
// little bent is meshed by triangles between its corners).
bool inplaneof(const facetshape& h, const xyz& p) {
  double off = 0.0;
  for (int k = 0; k < 3; k++) off += (p[k] - h.centre[k]) * h.unit[k];
  return std::fabs(off) <= std::max(1e-9 * h.size, 2.0 * h.bent);
}

// Each facet's group of facets merged with it, as the index of one member
// (a root of the links up): facets joined by a merged segment share it.
std::vector<int> mergegroups(const plcsample& s) {
  std::vector<int> up(s.plc.facets.size());
  for (size_t k = 0; k < up.size(); k++) up[k] = (int)k;
  for (const auto& sf : segmentfacets(s)) {
    if (mergedat(s, sf.first, sf.second)) up[root(up, sf.second[0])] = root(up, sf.second[1]);
  }
  for (size_t k = 0; k < up.size(); k++) up[k] = root(up, (int)k);
  return up;
}

}  // namespace

std::string auditboundary(const auditedmesh& m, const plcsample& s) {
  std::ostringstream bad;
  const int first = s.plc.firstnumber;
  std::set<std::pair<int, int>> edges;
  for (const auto& t : m.tets) {
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) edges.insert({std::min(t[i], t[j]), std::max(t[i], t[j])});
    }
  }
  // Facets merged across their shared segments form one group: its
  // triangles may cross those segments.
  const int nf = (int)s.plc.facets.size();
  std::vector<int> up = mergegroups(s);
  const auto segments = segmentfacets(s);
  for (const auto& sf : segments) {
    const auto& sg = sf.first;
    if (mergedat(s, sg, sf.second)) continue;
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
        break;
      }
    }
  }
  std::vector<facetshape> shapes;
  for (const plcfacet& f : s.plc.facets) shapes.push_back(shapeof(s, f));
  std::map<int, std::vector<int>> groups;
  for (int k = 0; k < nf; k++) {
    if (!shapes[k].polygons.empty()) groups[root(up, k)].push_back(k);
  }
  // Merged facets are flipped into one triangulation: each facet's plane
  // is bent by the corners of the others.
  for (const auto& g : groups) {
    for (int k : g.second) {
      facetshape& h = shapes[k];
      for (int j : g.second) {
        for (const auto& pg : shapes[j].polygons) {
          for (const xyz& p : pg) {
            double off = 0.0;
            for (int c = 0; c < 3; c++) off += (p[c] - h.centre[c]) * h.unit[c];
            h.bent = std::max(h.bent, std::fabs(off));
          }
        }
      }
    }
  }
  for (const auto& g : groups) {
    double want = 0.0, got = 0.0;
    for (int k : g.second) {
      for (const auto& pg : shapes[k].polygons) want += polygonarea(pg);
    }
    for (const auto& tri : m.faces) {
      const xyz &a = m.points[tri[0]], &b = m.points[tri[1]], &c = m.points[tri[2]];
      const xyz gc = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
      bool in = false;
      for (int k : g.second) {
        const facetshape& h = shapes[k];
        if (!inplaneof(h, a) || !inplaneof(h, b) || !inplaneof(h, c)) continue;
        for (const auto& pg : h.polygons) in = in || inpolygon(pg, h.unit, gc);
        if (in) break;
      }
      if (in) got += area(a, b, c);
    }
    // A bent polygon is covered by triangles tilted against it: their area
    // differs from its own by about its bend relative to its size.
    double slack = 1e-9;
    for (int k : g.second) {
      const facetshape& h = shapes[k];
      if (h.size > 0.0) slack = std::max(slack, 10.0 * want * h.bent / h.size);
    }
    if (std::fabs(got - want) > slack) {
      bad << "facet " << g.second[0] + 1;
      if (g.second.size() > 1) bad << " (merged with " << g.second.size() - 1 << " more)";
      bad << " covered by " << got << " of " << want << " (" << got - want << ")\n";
    }
  }
  return bad.str();
}

double enclosedslack(const plcsample& s) {
  double slack = 1e-9;
  const std::vector<int> group = mergegroups(s);
  // Merged facets are triangulated as one surface: between their corners'
  // extremes off the group's plane (its polygons' summed normals through
  // their mean corner), so the volume moves by at most the group's area
  // times that spread.
  std::map<int, std::vector<facetshape>> groups;
  for (size_t k = 0; k < s.plc.facets.size(); k++) {
    groups[group[k]].push_back(shapeof(s, s.plc.facets[k]));
  }
  for (const auto& g : groups) {
    double area = 0.0, own = 0.0, count = 0.0;
    xyz normal = {0, 0, 0}, centre = {0, 0, 0};
    for (const facetshape& h : g.second) {
      for (const auto& pg : h.polygons) {
        const double a = polygonarea(pg);
        area += a;
        own += 2.0 * a * h.bent;
        for (int c = 0; c < 3; c++) normal[c] += a * h.unit[c];
        for (const xyz& p : pg) {
          for (int c = 0; c < 3; c++) centre[c] += p[c];
          count++;
        }
      }
    }
    const double len = dist(normal, {0, 0, 0});
    if (g.second.size() < 2 || count == 0.0 || !(len > 0.0)) {
      slack += own;
      continue;
    }
    double lo = 0.0, hi = 0.0;
    for (const facetshape& h : g.second) {
      for (const auto& pg : h.polygons) {
        for (const xyz& p : pg) {
          double off = 0.0;
          for (int c = 0; c < 3; c++) off += (p[c] - centre[c] / count) * normal[c] / len;
          lo = std::min(lo, off);
          hi = std::max(hi, off);
        }
      }
    }
    slack += std::max(own, area * (hi - lo));
  }
  return slack;
}

std::string auditregions(const auditedmesh& m, double cut, double left, double right, int axis) {
  std::ostringstream bad;
  if (m.attributes.size() != m.tets.size()) return "no region attributes written\n";
  for (size_t i = 0; i < m.tets.size(); i++) {
    double x = 0.0;
    for (int v : m.tets[i]) x += m.points[v][axis] / 4.0;
    double want = x < cut ? left : right;
    if (m.attributes[i] != want) {
      bad << "tetrahedron " << i << " has attribute " << m.attributes[i] << "\n";
    }
  }
  return bad.str();
}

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

// The radius-edge ratio of a, b, c, d, exactly to a double.
double ratioof(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  return std::sqrt(vxtest::ratio2exact(a.data(), b.data(), c.data(), d.data()).get_d());
}

// Whether the radius-edge ratio of a non-flat a, b, c, d, as ratioof()
// gives it, exceeds `bound`: from doubles when clearly on one side.
bool ratioabove(const xyz& a, const xyz& b, const xyz& c, const xyz& d, double bound) {
  if (const int side = vxtest::signfilter::measureside(vxtest::signfilter::ratio2range, a.data(),
                                                       b.data(), c.data(), d.data(), bound * bound)) {
    return side > 0;
  }
  return ratioof(a, b, c, d) > bound;
}

// Whether the volume of a, b, c, d, as a double from the exact value,
// exceeds `bound`: from doubles when clearly on one side.
bool volumeabove(const xyz& a, const xyz& b, const xyz& c, const xyz& d, double bound) {
  if (const int side = vxtest::signfilter::measureside(vxtest::signfilter::volume6range, a.data(),
                                                       b.data(), c.data(), d.data(), 6.0 * bound)) {
    return side > 0;
  }
  return mpq_class(abs(orient(a, b, c, d))).get_d() / 6.0 > bound;
}

std::string qualityof(const auditedmesh& m, double ratio, double volume,
                      const std::map<double, double>& regionbounds,
                      const std::vector<bool>& exempt) {
  std::ostringstream bad;
  const double slack = 1.0 + 1e-9;
  for (size_t i = 0; i < m.tets.size(); i++) {
    const auto& t = m.tets[i];
    const xyz &a = m.points[t[0]], &b = m.points[t[1]], &c = m.points[t[2]], &d = m.points[t[3]];
    // auditvolume reports flat ones.
    if (vxtest::orientsign(a.data(), b.data(), c.data(), d.data()) == 0) continue;
    if (ratio > 0.0 && !exempt[i] && ratioabove(a, b, c, d, ratio * slack)) {
      bad << "tetrahedron " << i << " has ratio " << ratioof(a, b, c, d) << "\n";
    }
    double bound = volume;
    if (!regionbounds.empty()) {
      if (m.attributes.size() != m.tets.size()) return "no region attributes written\n";
      auto it = regionbounds.find(m.attributes[i]);
      if (it != regionbounds.end()) bound = it->second;
    }
    if (bound > 0.0 && !exempt[i] && volumeabove(a, b, c, d, bound * slack)) {
      bad << "tetrahedron " << i << " has volume " << mpq_class(abs(orient(a, b, c, d))).get_d() / 6.0 << "\n";
    }
  }
  return bad.str();
}


double anglebetween(const xyz& u, const xyz& v) {
  const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  const double len = dist(u, {0, 0, 0}) * dist(v, {0, 0, 0});
  return len > 0.0 ? std::acos(std::max(-1.0, std::min(1.0, dot / len))) * 180.0 / M_PI : 180.0;
}

xyz minus(const xyz& a, const xyz& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The part of v normal to the direction d.
xyz across(const xyz& v, const xyz& d) {
  const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double k = (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / dd;
  return {v[0] - k * d[0], v[1] - k * d[1], v[2] - k * d[2]};
}

// The sharp segments of the PLC (positions of both ends, see the header).
std::vector<std::pair<int, int>> sharpsegments(const plcsample& s) {
  std::set<std::pair<int, int>> sharp;
  const int first = s.plc.firstnumber;
  for (const auto& sf : segmentfacets(s)) {
    const std::pair<int, int>& sg = sf.first;
    if (sf.second.size() != 2 || mergedat(s, sg, sf.second)) continue;
    const xyz &a = s.plc.points[sg.first], &b = s.plc.points[sg.second];
    const xyz d = minus(b, a);
    const xyz c = apexof(s, sf.second[0], sg.first, sg.second);
    const xyz e = apexof(s, sf.second[1], sg.first, sg.second);
    if (anglebetween(across(minus(c, a), d), across(minus(e, a), d)) < 60.0) sharp.insert(sg);
  }
  std::map<int, double> anglesum;
  std::vector<std::array<int, 3>> acute;  // corner, both neighbours
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      if (pg.size() < 3) continue;
      for (size_t i = 0; i < pg.size(); i++) {
        const int p = pg[i] - first, u = pg[(i + pg.size() - 1) % pg.size()] - first;
        const int w = pg[(i + 1) % pg.size()] - first;
        const xyz& at = s.plc.points[p];
        const double angle = anglebetween(minus(s.plc.points[u], at), minus(s.plc.points[w], at));
        anglesum[p] += angle;
        if (angle < 60.0) acute.push_back({p, u, w});
      }
    }
  }
  for (const auto& c : acute) {
    if (anglesum[c[0]] >= 330.0) continue;
    sharp.insert({std::min(c[0], c[1]), std::max(c[0], c[1])});
    sharp.insert({std::min(c[0], c[2]), std::max(c[0], c[2])});
  }
  return {sharp.begin(), sharp.end()};
}

}  // namespace

std::string auditquality(const auditedmesh& m, double ratio, double volume,
                         const std::map<double, double>& regionbounds) {
  return qualityof(m, ratio, volume, regionbounds, std::vector<bool>(m.tets.size(), false));
}

std::string auditqualityawayfromsharp(const auditedmesh& m, const plcsample& s, double ratio,
                                      double volume,
                                      const std::map<double, double>& regionbounds) {
  const std::vector<std::pair<int, int>> sharp = sharpsegments(s);
  std::vector<bool> onsharp(m.points.size(), false);
  for (size_t v = 0; v < m.points.size(); v++) {
    for (const auto& sg : sharp) {
      if (onsegment(s.plc.points[sg.first], s.plc.points[sg.second], m.points[v]) >= 0.0) {
        onsharp[v] = true;
        break;
      }
    }
  }
  std::vector<bool> exempt(m.tets.size(), false);
  for (size_t i = 0; i < m.tets.size(); i++) {
    for (int v : m.tets[i]) exempt[i] = exempt[i] || onsharp[v];
  }
  return qualityof(m, ratio, volume, regionbounds, exempt);
}

namespace {

// Twice the area of a triangle.
double area2(const std::array<double, 3>& a, const std::array<double, 3>& b,
             const std::array<double, 3>& c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]};
  return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

std::string unlessclose(const char* what, double got, double want) {
  if (std::fabs(got - want) <= 1e-6 * std::fabs(want)) return "";
  std::ostringstream bad;
  bad << what << " " << got << " instead of " << want << "\n";
  return bad.str();
}

}  // namespace

std::string auditroundedsurface(const auditedmesh& m, const plcsample& s, const std::string&) {
  std::string bad = auditvolume(m, std::nan(""));
  std::istringstream lines(auditboundary(m, s));
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("facet ", 0) != 0) bad += l + "\n";
  }
  double volume = 0.0, area = 0.0, want = 0.0;
  for (const auto& t : m.tets) {
    const auto &a = m.points[t[0]], &b = m.points[t[1]], &c = m.points[t[2]], &d = m.points[t[3]];
    const double u[3] = {a[0] - d[0], a[1] - d[1], a[2] - d[2]};
    const double v[3] = {b[0] - d[0], b[1] - d[1], b[2] - d[2]};
    const double w[3] = {c[0] - d[0], c[1] - d[1], c[2] - d[2]};
    volume += std::fabs(u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                        u[2] * (v[0] * w[1] - v[1] * w[0])) / 6.0;
  }
  for (const auto& f : m.faces) area += area2(m.points[f[0]], m.points[f[1]], m.points[f[2]]);
  const int first = s.plc.firstnumber;
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      for (size_t i = 1; i + 1 < pg.size(); i++) {
        want += area2(s.plc.points[pg[0] - first], s.plc.points[pg[i] - first],
                      s.plc.points[pg[i + 1] - first]);
      }
    }
  }
  return bad + unlessclose("volume", volume, enclosedvolume(s)) +
         unlessclose("boundary area", area / 2.0, want / 2.0);
}

long printedoverbound(const std::string& printed, const std::string& bound) {
  const std::string tail = " tetrahedra remain above the " + bound + " bound";
  long total = 0;
  for (size_t at = printed.find(tail); at != std::string::npos; at = printed.find(tail, at + 1)) {
    const size_t start = printed.rfind('\n', at);
    long count = 0;
    std::sscanf(printed.c_str() + (start == std::string::npos ? 0 : start + 1), "%ld", &count);
    total += count;
  }
  return total;
}

}  // namespace qembra_samples
