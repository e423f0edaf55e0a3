// Point sets, whole runs and the exact check of a written mesh.
#include "qembra/delaunay/tests/delaunay_fixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {

pointset latticeset(int n, double step) {
  pointset pts = lattice(n).points;
  for (xyz& p : pts)
    for (double& c : p) c *= step;
  return pts;
}

pointset cosphericalset() {
  pointset pts;
  const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  // Six orders times eight sign patterns give 48 candidates per base vector, many of them equal.
  // (1, 2, 2) leaves 24 distinct points and (3, 0, 0) leaves 6; -0.0 compares equal to 0.0, so
  // flipping the sign of a zero adds nothing.
  std::set<xyz> seen;
  const double base[2][3] = {{1, 2, 2}, {3, 0, 0}};
  for (const auto& v : base)
    for (const auto& p : perms)
      for (int s = 0; s < 8; s++) {
        xyz q;
        for (int k = 0; k < 3; k++) q[k] = v[p[k]] * ((s >> k) & 1 ? -1.0 : 1.0);
        if (seen.insert(q).second) pts.push_back(q);
      }
  return pts;
}

pointset repeatedset(const pointset& base) {
  pointset pts = base;
  // The copy of base[i] lands at i + base.size(), so applying this twice to n points puts equal
  // points n apart.
  pts.insert(pts.end(), base.begin(), base.end());
  return pts;
}

pointset planeset(int n) {
  pointset pts;
  for (int j = 0; j < n; j++)
    for (int i = 0; i < n; i++) pts.push_back({(double)i, (double)j, (double)(i + 2 * j)});
  return pts;
}

pointset lineset(int n) {
  pointset pts;
  for (int i = 0; i < n; i++) pts.push_back({1.0 * i, 2.0 * i, 3.0 * i});
  return pts;
}

void fillpoints(qembraio& in, const pointset& pts) {
  in.numberofpoints = (int)pts.size();
  // The structure must come in initialised, since an empty set returns here without touching
  // pointlist. An array already held there would be overwritten, not freed.
  if (pts.empty()) return;
  in.pointlist = new double[3 * pts.size()];
  for (size_t i = 0; i < pts.size(); i++) {
    for (int k = 0; k < 3; k++) in.pointlist[3 * i + k] = pts[i][k];
  }
}

pointinput::pointinput(const pointset& pts) {
  initialize();
  fillpoints(*this, pts);
}

pointinput::~pointinput() { deinitialize(); }

runoutcome runpoints(const std::string& switches, const pointset& pts, const std::string& outbase,
                     qembraio* out) {
  pointinput in(pts);
  runoutcome r{0, ""};
  r.code = wholerun(switches, &in, outbase, out, &r.printed);
  return r;
}

bool readwritten(const std::string& base, writtenmesh* w) {
  qembraio io;
  io.initialize();
  bool ok = io.load_tetmesh(base.c_str());
  // On a failed load *w keeps its old contents, while the structure is deinitialised on both
  // paths.
  if (ok) {
    meshinput read = readtetmesh(io);
    w->points = read.points;
    w->tets = read.tets;
  }
  io.deinitialize();
  return ok;
}

namespace {

std::string fault(const char* what, int k) {
  std::ostringstream o;
  o << what << " (item " << k << ")";
  return o.str();
}

typedef std::array<int, 3> trio;

// Sorting gives a face one key whichever tetrahedron lists it, but drops its orientation.
trio sortedface(int a, int b, int c) {
  trio f = {a, b, c};
  std::sort(f.begin(), f.end());
  return f;
}

// The faces of the tetrahedra with the fourth corner of each side.
std::map<trio, std::vector<int>> facesides(const writtenmesh& w) {
  std::map<trio, std::vector<int>> faces;
  for (const auto& t : w.tets) {
    for (int i = 0; i < 4; i++) {
      // Corner i is opposite the face of the other three: for {7, 5, 9, 2} and i = 1 the key is
      // {2, 7, 9} and the value 5.
      faces[sortedface(t[(i + 1) % 4], t[(i + 2) % 4], t[(i + 3) % 4])].push_back(t[i]);
    }
  }
  return faces;
}

}  // namespace

std::string exactdelaunayfault(const writtenmesh& w, const pointset& input) {
  const pointset& p = w.points;
  std::set<int> corners;
  for (size_t k = 0; k < w.tets.size(); k++) {
    const auto& t = w.tets[k];
    for (int c : t) {
      // Checked before the corners are used as indices into the points.
      if (c < 0 || c >= (int)p.size()) return fault("corner out of range", (int)k);
      corners.insert(c);
    }
    // Flat tetrahedra (0) fail as well. This must precede the sphere test, because the sign of
    // insphereq flips with the orientation; a result of 0 there is a cospherical point and is
    // allowed.
    if (orientq(p[t[0]], p[t[1]], p[t[2]], p[t[3]]) >= 0) {
      return fault("tetrahedron not negatively oriented", (int)k);
    }
    for (const xyz& q : input) {
      if (insphereq(p[t[0]], p[t[1]], p[t[2]], p[t[3]], q) > 0) {
        return fault("a point inside a circumsphere", (int)k);
      }
    }
  }
  for (const auto& f : facesides(w)) {
    const xyz &a = p[f.first[0]], &b = p[f.first[1]], &c = p[f.first[2]];
    const std::vector<int>& fourth = f.second;
    if (fourth.size() > 2) return fault("a face in more than two tetrahedra", f.first[0]);
    // Never 0, as the loop above has rejected flat tetrahedra, so -side is a real opposite side.
    const int side = orientq(a, b, c, p[fourth[0]]);
    if (fourth.size() == 2) {
      if (orientq(a, b, c, p[fourth[1]]) != -side) {
        return fault("two tetrahedra on one side of their face", f.first[0]);
      }
      continue;
    }
    for (const xyz& q : input) {
      // A face with one tetrahedron is on the hull. Points in its plane give 0 and pass, as on the
      // sides of a lattice.
      if (orientq(a, b, c, q) == -side) return fault("a point beyond a hull face", f.first[0]);
    }
  }
  // Compared by coordinates, so repeated input points count once and written points that are no
  // corner are ignored. A mesh without tetrahedra fails here unless the input is empty.
  std::set<xyz> distinct(input.begin(), input.end()), used;
  for (int c : corners) used.insert(p[c]);
  if (used != distinct) return "the corners are not the distinct input points";
  return "";
}

std::vector<std::array<int, 4>> asinputpositions(const writtenmesh& w, const pointset& input) {
  std::map<xyz, int> at;
  // emplace keeps the first position of a repeated point, so later copies map to the earliest one.
  for (size_t i = 0; i < input.size(); i++) at.emplace(input[i], (int)i);
  std::vector<std::array<int, 4>> out;
  for (const auto& t : w.tets) {
    std::array<int, 4> k;
    // Throws std::out_of_range if a corner's coordinates are not exactly those of an input point.
    for (int i = 0; i < 4; i++) k[i] = at.at(w.points[t[i]]);
    std::sort(k.begin(), k.end());
    out.push_back(k);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
