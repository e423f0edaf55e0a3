// Test support for the hole and region steps.
#include "qembra/regions/tests/regions_fixture.h"

#include <set>

#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {

namespace {
// Points along each axis of the lattice. nestedboxes() builds with it and latticeid() counts with
// it, so both must use the same value.
const int kSide = 6;

// The tetrahedra of nestedboxes() whose every corner lies in [lo, hi]^3.
meshinput tetsinside(const meshinput& all, double lo, double hi) {
  // The copy keeps the whole point list, so the corner numbers in the remaining tetrahedra, and in
  // triangles taken from them, still hold for the full lattice.
  meshinput part = all;
  part.tets.clear();
  for (const auto& t : all.tets) {
    bool in = true;
    for (int c : t) {
      for (double x : all.points[c]) in = in && x >= lo && x <= hi;
    }
    if (in) part.tets.push_back(t);
  }
  return part;
}
}  // namespace

// x runs fastest, then y, then z: (1, 2, 1) gives 1 + 6 * (2 + 6 * 1) = 49.
int latticeid(int i, int j, int k) { return i + kSide * (j + kSide * k); }

meshinput nestedboxes() {
  meshinput d = lattice(kSide);
  std::set<std::array<int, 3>> seen;
  auto add = [&](const std::array<int, 3>& tri) {
    // The sorted copy serves only as the key, so one triangle met with its corners in another
    // order counts as a duplicate, while the list keeps the corner order of the first one met.
    std::array<int, 3> key = tri;
    std::sort(key.begin(), key.end());
    if (seen.insert(key).second) d.triangles.push_back(tri);
  };
  for (const auto& tri : hulltriangles(tetsinside(d, 0, 4))) add(tri);
  for (const auto& tri : hulltriangles(tetsinside(d, 1, 3))) add(tri);
  // The fin: the faces of the lattice in the plane y = 2 over its square.
  const std::set<int> fin = {latticeid(1, 2, 1), latticeid(2, 2, 1), latticeid(2, 2, 2),
                             latticeid(1, 2, 2)};
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  // A fin face inside the lattice is met once from the tetrahedron on either side of it; add()
  // drops the second.
  for (const auto& t : d.tets) {
    for (const auto& f : fc) {
      std::array<int, 3> tri = {t[f[0]], t[f[1]], t[f[2]]};
      if (fin.count(tri[0]) && fin.count(tri[1]) && fin.count(tri[2])) add(tri);
    }
  }
  // The first corner is repeated at the end to close the chain: five points give four sides.
  d.segments = {{latticeid(1, 2, 1), latticeid(2, 2, 1), latticeid(2, 2, 2), latticeid(1, 2, 2),
                 latticeid(1, 2, 1)}};
  return d;
}

void withholes(meshinput& d, const std::vector<std::array<double, 3>>& holes,
               const std::vector<region>& regions, bool planar) {
  // The lists are captured by value because the function runs later, when the caller's vectors, or
  // the default empty one, may be gone. It replaces any `prepare` set before.
  d.prepare = [holes, regions, planar](qembraio& in) {
    in.numberofholes = (int)holes.size();
    // Three coordinates per hole; the extra element keeps the array from having length zero when
    // there are no holes.
    in.holelist = new double[3 * holes.size() + 1];
    for (size_t i = 0; i < holes.size(); i++) {
      for (int j = 0; j < 3; j++) in.holelist[3 * i + j] = holes[i][j];
    }
    in.numberofregions = (int)regions.size();
    in.regionlist = new double[5 * regions.size() + 1];
    for (size_t i = 0; i < regions.size(); i++) {
      const region& r = regions[i];
      // Five numbers per region, in the order x, y, z, attribute, volume bound.
      double* dst = in.regionlist + 5 * i;
      dst[0] = r.x, dst[1] = r.y, dst[2] = r.z, dst[3] = r.attribute, dst[4] = r.volume;
    }
    if (planar) in.mesh_dim = 2;
  };
}

std::map<double, int> tetsbyattribute(qembramesh& m, int slot) {
  std::map<double, int> out;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    // The attribute slot is read only when region attributes are switched on; otherwise the count
    // goes under 0.
    out[m.behavior->regionattributes ? m.elemattribute(t, slot) : 0.0]++;
  }
  return out;
}

std::map<double, int> tetsbyvolume(qembramesh& m) {
  std::map<double, int> out;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) out[m.volumebound(t)]++;
  return out;
}

int pointsoftype(qembramesh& m, qembramesh::pointkind kind) {
  int n = 0;
  m.pointpool->traversalinit();
  while (qembramesh::point p = m.pointtraverse()) n += m.pointtype(p) == kind ? 1 : 0;
  return n;
}

std::string carvedmeshfault(qembramesh& m) {
  std::string e = checkshells(m);
  if (!e.empty()) return e;
  std::string out;
  int horrors = 0;
  // The sum runs both checks even if the first finds faults, and the captured text becomes the
  // returned message.
  thrown([&] { horrors = m.checkmesh() + m.checkshells(); }, &out);
  return horrors == 0 ? "" : out;
}

namespace {
// Entries 3 and 4 of a subsegment are its end points. Each mapped end may land on either end of
// `to`, so segments running in opposite directions still match.
bool mapsonto(const double m[4][4], qembramesh::shellface from, qembramesh::shellface to) {
  for (int e = 3; e <= 4; e++) {
    double q[3];
    for (int r = 0; r < 3; r++) {
      q[r] = m[r][0] * from[e][0] + m[r][1] * from[e][1] + m[r][2] * from[e][2] + m[r][3];
    }
    bool hit = false;
    for (int f = 3; f <= 4; f++) {
      double d = 0;
      for (int r = 0; r < 3; r++) d += (q[r] - to[f][r]) * (q[r] - to[f][r]);
      // A squared distance, so the limit on the distance itself is 1e-9.
      hit = hit || d < 1e-18;
    }
    if (!hit) return false;
  }
  return true;
}
}  // namespace

std::string segmentgroupfault(qembramesh& m) {
  if (m.segmentpbcgroups == nullptr) return "no segment group list";
  const int n = m.segmentpbcgroups->len();
  std::map<int, std::vector<int>> want;
  for (int i = 0; i < n; i++) {
    const auto& r = *static_cast<const qembramesh::pbcdata*>((*m.segmentpbcgroups)[i]);
    for (int k = 0; k < 2; k++) {
      if (m.shellmark(r.sidehandle[k]) != r.sidesegmark[k]) return "a mark is not its segment's";
      // Records are visited by rising number, so each list comes out ascending, as the index must
      // have it. A record with equal marks would be entered twice.
      want[r.sidesegmark[k]].push_back(i);
    }
    if (!mapsonto(r.sidematrix[0], r.sidehandle[0].sh, r.sidehandle[1].sh)) {
      return "a first matrix misses the image segment";
    }
    if (!mapsonto(r.sidematrix[1], r.sidehandle[1].sh, r.sidehandle[0].sh)) {
      return "a second matrix misses the segment";
    }
  }
  for (const auto& w : want) {
    const int mark = w.first;
    // The items of a mark run from its start up to the start of the next mark. One record with
    // marks 1 and 2 gives starts 0, 0, 1, 2 and items 0, 0.
    std::vector<int> got(m.segpbcgroupitems + m.segpbcgroupstart[mark],
                         m.segpbcgroupitems + m.segpbcgroupstart[mark + 1]);
    if (got != w.second) return "the index of mark " + std::to_string(mark) + " is wrong";
  }
  int listed = 0;
  // The loop above sees only marks that some record carries; this total also catches entries under
  // other marks. The start array needs livecount + 2 elements, since mark + 1 is read for the last
  // mark.
  for (int mark = 0; mark <= m.subsegpool->livecount; mark++) {
    listed += m.segpbcgroupstart[mark + 1] - m.segpbcgroupstart[mark];
  }
  // Each record is listed once for each of its two sides.
  if (listed != 2 * n) return "the index lists records that are not there";
  return "";
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
