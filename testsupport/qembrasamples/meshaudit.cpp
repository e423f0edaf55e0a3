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

#include "qembrasamples/pointgrid.h"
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

// A corner of a box that holds every point onsegment() takes for ab (side
// -1 the low corner, 1 the high one): the segment's box widened by far
// more than the relative 1e-9 off the line and 1e-12 past its ends that it
// allows, and than the rounding of its arithmetic (relative to the
// coordinates, and absolute where squares of tiny distances vanish).
xyz aroundsegment(const xyz& a, const xyz& b, int side) {
  const double L = dist(a, b);
  xyz corner;
  for (int k = 0; k < 3; k++) {
    const double margin = 1e-6 * L + 1e-12 * (std::fabs(a[k]) + std::fabs(b[k])) + 1e-150;
    corner[k] = side < 0 ? std::min(a[k], b[k]) - margin : std::max(a[k], b[k]) + margin;
  }
  return corner;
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
  const int corners = eh.size() > 1 && eh[1] == 10 ? 10 : 4;
  const int attrs = eh.size() > 2 ? (int)eh[2] : 0;
  for (const auto& r : eles) {
    if ((int)r.size() < 1 + corners) return stem + ".ele: short row\n";
    std::array<int, 10> c;
    for (int k = 0; k < corners; k++) {
      c[k] = (int)r[1 + k] - first;
      if (c[k] < 0 || c[k] >= (int)m.points.size()) return stem + ".ele: corner out of range\n";
    }
    m.tets.push_back({c[0], c[1], c[2], c[3]});
    if (corners == 10) m.edgenodes.push_back({c[4], c[5], c[6], c[7], c[8], c[9]});
    if (attrs > 0 && (int)r.size() > 1 + corners) m.attributes.push_back(r[1 + corners]);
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

std::string auditsecondorder(const auditedmesh& m) {
  if (m.edgenodes.size() != m.tets.size() || m.tets.empty()) return "no second-order nodes\n";
  std::ostringstream bad;
  const int ends[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 1}, {3, 2}};
  std::map<std::pair<int, int>, int> nodeof;
  std::map<int, std::pair<int, int>> edgeof;
  for (size_t i = 0; i < m.tets.size(); i++) {
    for (int e = 0; e < 6; e++) {
      const int a = m.tets[i][ends[e][0]], b = m.tets[i][ends[e][1]];
      const std::pair<int, int> edge = {std::min(a, b), std::max(a, b)};
      const int n = m.edgenodes[i][e];
      const auto known = nodeof.emplace(edge, n).first;
      if (known->second != n) {
        bad << "edge (" << a << ", " << b << ") has nodes " << known->second << " and " << n << "\n";
      }
      const auto onedge = edgeof.emplace(n, edge).first;
      if (onedge->second != edge) bad << "node " << n << " lies on two edges\n";
      for (int k = 0; k < 3; k++) {
        if (m.points[n][k] != 0.5 * (m.points[a][k] + m.points[b][k])) {
          bad << "node " << n << " is not the midpoint of (" << a << ", " << b << ")\n";
          break;
        }
      }
    }
  }
  std::map<xyz, size_t> at;
  for (size_t i = 0; i < m.points.size(); i++) {
    const auto known = at.emplace(m.points[i], i).first;
    if (known->second != i) bad << "points " << known->second << " and " << i << " at one place\n";
  }
  return bad.str();
}

std::string auditvolume(const auditedmesh& m, double volume, double slack) {
  std::ostringstream bad;
  // Sorted lists, not trees: the faces of a large mesh are millions, and
  // a run of equal faces counts the tetrahedra that share one.
  std::vector<std::array<int, 3>> faces;
  vxtest::volumesum sum;
  for (size_t i = 0; i < m.tets.size(); i++) {
    const auto& t = m.tets[i];
    if (sum.addsize(m.points[t[0]].data(), m.points[t[1]].data(), m.points[t[2]].data(),
                    m.points[t[3]].data()) == 0) {
      bad << "tetrahedron " << i << " is flat\n";
    }
    const int f[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& g : f) faces.push_back(sorted3(t[g[0]], t[g[1]], t[g[2]]));
  }
  std::sort(faces.begin(), faces.end());
  std::vector<std::array<int, 3>> written;
  for (const auto& f : m.faces) written.push_back(sorted3(f[0], f[1], f[2]));
  std::sort(written.begin(), written.end());
  for (size_t i = 0, j = 0; i < faces.size(); i = j) {
    while (j < faces.size() && faces[j] == faces[i]) j++;
    const size_t uses = j - i;
    if (uses > 2) bad << "a face in " << uses << " tetrahedra\n";
    if (uses == 1 && !std::binary_search(written.begin(), written.end(), faces[i])) {
      bad << "an outer face is not written\n";
    }
  }
  const double got = sum.get_d() / 6.0;
  if (!std::isnan(volume) && std::fabs(got - volume) > slack) {
    bad << "volume " << got << " instead of " << volume << " (" << got - volume << ")\n";
  }
  return bad.str();
}

bool closedsurface(const plcsample& s) {
  std::map<std::pair<int, int>, int> sides;
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      if (pg.size() < 3) continue;
      for (size_t i = 0; i < pg.size(); i++) {
        const int a = pg[i], b = pg[(i + 1) % pg.size()];
        sides[{std::min(a, b), std::max(a, b)}]++;
      }
    }
  }
  for (const auto& e : sides) {
    if (e.second != 2) return false;
  }
  return !sides.empty();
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
  if (o / (mean * mean * mean) > 1e-8) return false;
  // The generator merges only facets flat within a hundred tolerances at
  // the segment too: beside needles (one edge next to nothing) the scaled
  // volume is small at any fold.
  return o * dist(a, b) <= 1e-6 * (2.0 * area(a, b, c)) * (2.0 * area(a, b, d));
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
  // In a merged group: at least the farthest of the group's corners off
  // the plane; `bent` is that distance itself unless it is too small to
  // widen inplaneof() (see boundbends()).
  double bentmost = 0.0;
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

namespace {

// The segments (not merged away) that no chain of mesh edges follows
// through the mesh points on them, in the order of their ends.
std::string segmentfaults(const auditedmesh& m, const plcsample& s) {
  std::ostringstream bad;
  const int first = s.plc.firstnumber;
  // Sorted for look-ups by halving: a tree of this many pairs costs more
  // than the rest of the check.
  std::vector<std::pair<int, int>> edges;
  for (const auto& t : m.tets) {
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) edges.push_back({std::min(t[i], t[j]), std::max(t[i], t[j])});
    }
  }
  std::sort(edges.begin(), edges.end());
  const pointgrid grid(m.points);
  std::vector<int> near;
  for (const auto& sf : segmentfacets(s)) {
    const auto& sg = sf.first;
    // Facets merged across their shared segments form one group: its
    // triangles may cross those segments.
    if (mergedat(s, sg, sf.second)) continue;
    const xyz &a = s.plc.points[sg.first], &b = s.plc.points[sg.second];
    near.clear();
    grid.inbox(aroundsegment(a, b, -1), aroundsegment(a, b, 1), near);
    // Sorted below by place along the segment, then by index: the order
    // the points were found in does not show.
    std::vector<std::pair<double, int>> chain;
    for (int v : near) {
      double t = onsegment(a, b, m.points[v]);
      if (t >= 0.0) chain.push_back({t, v});
    }
    std::sort(chain.begin(), chain.end());
    for (size_t i = 0; i + 1 < chain.size(); i++) {
      int x = chain[i].second, y = chain[i + 1].second;
      const std::pair<int, int> edge = {std::min(x, y), std::max(x, y)};
      if (!std::binary_search(edges.begin(), edges.end(), edge)) {
        bad << "segment (" << sg.first + first << ", " << sg.second + first << ") lacks an edge\n";
        break;
      }
    }
  }
  return bad.str();
}

// Merged facets are flipped into one triangulation: each facet's plane is
// bent by the corners of the others, the farthest of them off it (from
// `h.bent`, its own corners' farthest).
double bentingroup(const std::vector<facetshape>& shapes, const std::vector<int>& group,
                   const facetshape& h) {
  double bent = h.bent;
  for (int j : group) {
    for (const auto& pg : shapes[j].polygons) {
      for (const xyz& p : pg) {
        double off = 0.0;
        for (int c = 0; c < 3; c++) off += (p[c] - h.centre[c]) * h.unit[c];
        bent = std::max(bent, std::fabs(off));
      }
    }
  }
  return bent;
}

// The bends of a merged group's facets in one pass over its corners, not
// one per facet. The first facet's is measured; for another, the bound
// its plane gives with the first's: what the first's bend, the distance
// of the first's centre from its plane and the angle between the two
// normals over the group's spread allow, widened by far more than the
// rounding of the measures. Where twice that bound is within the relative
// 1e-9 of inplaneof(), the plane test does not depend on the bend and the
// facet keeps its own; else its bend in the group is measured. The bound
// stays in `bentmost`, for the coverage's slack.
void boundbends(std::vector<facetshape>& shapes, const std::vector<int>& group) {
  facetshape& first = shapes[group[0]];
  double spread = 0.0;
  for (int j : group) {
    for (const auto& pg : shapes[j].polygons) {
      for (const xyz& p : pg) spread = std::max(spread, dist(p, first.centre));
    }
  }
  first.bent = first.bentmost = bentingroup(shapes, group, first);
  for (size_t i = 1; i < group.size(); i++) {
    facetshape& h = shapes[group[i]];
    double apart = 0.0;
    for (int c = 0; c < 3; c++) apart += (first.centre[c] - h.centre[c]) * h.unit[c];
    const double most = (first.bent + std::fabs(apart) + spread * dist(h.unit, first.unit)) *
                            (1.0 + 1e-9) +
                        1e-14 * (spread + dist(h.centre, first.centre));
    if (spread >= 1e-100 && std::isfinite(most) && 2.0 * most <= 1e-9 * h.size) {
      h.bentmost = std::max(h.bent, most);
    } else {
      h.bent = h.bentmost = bentingroup(shapes, group, h);
    }
  }
}

// The facets with polygons, by merged group (keyed by the group's root),
// and every facet's shape, its bend taken over its whole group.
std::map<int, std::vector<int>> facetgroups(const plcsample& s, std::vector<facetshape>& shapes) {
  std::vector<int> up = mergegroups(s);
  for (const plcfacet& f : s.plc.facets) shapes.push_back(shapeof(s, f));
  std::map<int, std::vector<int>> groups;
  for (int k = 0; k < (int)shapes.size(); k++) {
    if (!shapes[k].polygons.empty()) groups[root(up, k)].push_back(k);
  }
  for (facetshape& h : shapes) h.bentmost = h.bent;
  for (const auto& g : groups) {
    if (g.second.size() > 1) boundbends(shapes, g.second);
  }
  return groups;
}

// The centre of a written triangle, as the coverage check takes it.
xyz centroid(const auditedmesh& m, const std::array<int, 3>& tri) {
  const xyz &a = m.points[tri[0]], &b = m.points[tri[1]], &c = m.points[tri[2]];
  return {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
}

// The largest finite coordinate of the mesh, in size.
double farthestcoordinate(const auditedmesh& m) {
  double far = 0.0;
  for (const xyz& p : m.points) {
    for (double x : p) {
      if (std::isfinite(x)) far = std::max(far, std::fabs(x));
    }
  }
  return far;
}

// A corner of a box that holds the centre of every triangle the coverage
// check counts for facet h (side -1 the low corner, 1 the high one). Such
// a centre lies in a polygon seen along the normal's largest axis, and
// its corners within inplaneof()'s distance of the plane, so it is within
// that distance and the facet's bend of the plane over the polygon: the
// box of h's corners widened by twice both (the normal's largest
// component is at least 1/sqrt(3)) and by far more than the rounding of
// the tests, relative to the coordinates (`far` the mesh's largest). A
// facet without a proper normal (a degenerate one) projects along an axis
// it is not across: its corner is not a number, so that every triangle is
// looked at.
xyz aroundfacet(const facetshape& h, double far, int side) {
  const double largest =
      std::max({std::fabs(h.unit[0]), std::fabs(h.unit[1]), std::fabs(h.unit[2])});
  if (!(largest >= 0.5)) return {std::nan(""), std::nan(""), std::nan("")};
  xyz lo = h.polygons[0][0], hi = lo;
  for (const auto& pg : h.polygons) {
    for (const xyz& p : pg) {
      for (int k = 0; k < 3; k++) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
      }
    }
  }
  const double own = std::max({std::fabs(lo[0]), std::fabs(lo[1]), std::fabs(lo[2]),
                               std::fabs(hi[0]), std::fabs(hi[1]), std::fabs(hi[2])});
  const double reach = std::max(1e-9 * h.size, 2.0 * h.bent) + h.bent;
  const double margin = 2.0 * reach + 1e-6 * h.size + 1e-12 * (far + own) + 1e-150;
  xyz corner;
  for (int k = 0; k < 3; k++) corner[k] = side < 0 ? lo[k] - margin : hi[k] + margin;
  return corner;
}

// The written triangles, ascending, whose centres may lie on one of the
// group's facets: the others are counted by none of them. `seen` (one
// per triangle) marks those taken and is left clear.
std::vector<int> nearfacets(const std::vector<facetshape>& shapes, const std::vector<int>& group,
                            const pointgrid& centres, double far, std::vector<char>& seen) {
  std::vector<int> near, found;
  for (int k : group) {
    found.clear();
    centres.inbox(aroundfacet(shapes[k], far, -1), aroundfacet(shapes[k], far, 1), found);
    for (int i : found) {
      if (seen[i]) continue;
      seen[i] = 1;
      near.push_back(i);
    }
  }
  for (int i : near) seen[i] = 0;
  std::sort(near.begin(), near.end());
  return near;
}

// A bent polygon is covered by triangles tilted against it: their area
// differs from its own by about its bend relative to its size. The bend of
// each facet as `bend` gives it.
template <class bendof>
double areaslack(const std::vector<facetshape>& shapes, const std::vector<int>& group,
                 double want, const bendof& bend) {
  double slack = 1e-9;
  for (int k : group) {
    const facetshape& h = shapes[k];
    if (h.size > 0.0) slack = std::max(slack, 10.0 * want * bend(h) / h.size);
  }
  return slack;
}

// Whether the area `off` missing or in excess exceeds the group's slack.
// The slack grows with each bend, so the bounds on the bends decide but
// for an `off` between the slacks they give; then the bends are measured.
bool shortby(const std::vector<facetshape>& shapes, const std::vector<int>& group, double want,
             double off) {
  if (off > areaslack(shapes, group, want, [](const facetshape& h) { return h.bentmost; })) {
    return true;
  }
  if (off <= areaslack(shapes, group, want, [](const facetshape& h) { return h.bent; })) {
    return false;
  }
  return off > areaslack(shapes, group, want, [&](const facetshape& h) {
    return h.bent == h.bentmost ? h.bent : bentingroup(shapes, group, h);
  });
}

// Each group of facets whose area the written triangles in its planes and
// polygons do not add up to, in the order of the groups.
std::string coveragefaults(const auditedmesh& m, const std::vector<facetshape>& shapes,
                           const std::map<int, std::vector<int>>& groups) {
  std::ostringstream bad;
  std::vector<xyz> centres;
  for (const auto& tri : m.faces) centres.push_back(centroid(m, tri));
  const pointgrid grid(centres);
  const double far = farthestcoordinate(m);
  std::vector<char> seen(m.faces.size(), 0);
  for (const auto& g : groups) {
    double want = 0.0, got = 0.0;
    for (int k : g.second) {
      for (const auto& pg : shapes[k].polygons) want += polygonarea(pg);
    }
    // In the order of the written triangles, as the sum was always taken.
    for (int i : nearfacets(shapes, g.second, grid, far, seen)) {
      const auto& tri = m.faces[i];
      const xyz &a = m.points[tri[0]], &b = m.points[tri[1]], &c = m.points[tri[2]];
      const xyz& gc = centres[i];
      bool in = false;
      for (int k : g.second) {
        const facetshape& h = shapes[k];
        if (!inplaneof(h, a) || !inplaneof(h, b) || !inplaneof(h, c)) continue;
        for (const auto& pg : h.polygons) in = in || inpolygon(pg, h.unit, gc);
        if (in) break;
      }
      if (in) got += area(a, b, c);
    }
    if (shortby(shapes, g.second, want, std::fabs(got - want))) {
      bad << "facet " << g.second[0] + 1;
      if (g.second.size() > 1) bad << " (merged with " << g.second.size() - 1 << " more)";
      bad << " covered by " << got << " of " << want << " (" << got - want << ")\n";
    }
  }
  return bad.str();
}

}  // namespace

std::string auditboundary(const auditedmesh& m, const plcsample& s) {
  std::vector<facetshape> shapes;
  const std::map<int, std::vector<int>> groups = facetgroups(s, shapes);
  return segmentfaults(m, s) + coveragefaults(m, shapes, groups);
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
  const pointgrid grid(m.points);
  std::vector<int> near;
  for (const auto& sg : sharp) {
    const xyz &a = s.plc.points[sg.first], &b = s.plc.points[sg.second];
    near.clear();
    grid.inbox(aroundsegment(a, b, -1), aroundsegment(a, b, 1), near);
    for (int v : near) {
      if (onsegment(a, b, m.points[v]) >= 0.0) onsharp[v] = true;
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
