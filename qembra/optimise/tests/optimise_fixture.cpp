// Test meshes and views of the optimisation (see optimise_fixture.h).
#include "qembra/optimise/tests/optimise_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace QEMBRA_NS {
namespace testing_mesh {

namespace {
// Builds rings of tetrahedra around one edge, and measures, prints and checks meshes for the
// tests. Angles come from the corner coordinates, not from the mesh's own quality function. A
// typical test builds a mesh, lends it a sliver pool, takes a record at the bad edge and dumps the
// mesh, then compares dump or angle after the removal.
const double kpi = 3.14159265358979323846;
}

meshinput ringmesh(const std::vector<double>& degrees, double below, double above) {
  meshinput d;
  d.switches = "p";
  d.points = {{0, 0, -below}, {0, 0, above}};
  const int n = (int)degrees.size();
  for (double g : degrees) {
    d.points.push_back({std::cos(g * kpi / 180.0), std::sin(g * kpi / 180.0), 0.0});
  }
  for (int k = 0; k < n; k++) {
    // The remainder closes the ring: with three angles the ring points are 2, 3, 4 and the last
    // tetrahedron takes 4 and 2.
    int p = 2 + k, q = 2 + (k + 1) % n;
    d.tets.push_back({0, 1, p, q});
    d.triangles.push_back({0, p, q});
    d.triangles.push_back({1, p, q});
  }
  // Segments around the ring keep its hull tetrahedra from being peeled.
  std::vector<int> around;
  for (int k = 0; k <= n; k++) around.push_back(2 + k % n);
  d.segments = {around};
  return d;
}

double dihedralangle(const double* p, const double* q, const double* r, const double* s) {
  double e[3], u[3], v[3];
  for (int i = 0; i < 3; i++) e[i] = q[i] - p[i];
  const double ee = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
  double ru = 0, sv = 0;
  for (int i = 0; i < 3; i++) {
    ru += (r[i] - p[i]) * e[i];
    sv += (s[i] - p[i]) * e[i];
  }
  for (int i = 0; i < 3; i++) {
    // Taking off the part along the edge leaves the direction square to it: for the edge (0,0,-1)
    // to (0,0,1) and r = (1,0,0), ru is 2 and ee is 4, so (1,0,1) becomes (1,0,0).
    u[i] = r[i] - p[i] - ru / ee * e[i];
    v[i] = s[i] - p[i] - sv / ee * e[i];
  }
  const double uv = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // Rounding can carry the cosine of a nearly flat angle just past -1, where acos gives NaN; hence
  // the clamp.
  return std::acos(std::max(-1.0, std::min(1.0, uv / (lu * lv)))) * 180.0 / kpi;
}

double largestdihedral(qembramesh& m) {
  // Each row holds the edge's two corners, then the two off it; corners sit in slots 4 to 7 of a
  // record.
  static const int edges[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2},
                                  {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}};
  double worst = 0;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    for (const auto& e : edges) {
      worst = std::max(worst, dihedralangle(t[4 + e[0]], t[4 + e[1]], t[4 + e[2]], t[4 + e[3]]));
    }
  }
  return worst;
}

qembramesh::badface sliverat(builtmesh& bm, int p, int q, int r) {
  qembramesh::badface b{};
  const qembramesh::point a = bm.pts[p], c = bm.pts[q], x = bm.pts[r];
  // Two tetrahedra can share the three points; the first in the list wins.
  for (qembramesh::tetrahedron t : bm.tets) {
    if (qembramesh::isdead(t)) continue;
    if (qembramesh::cornerslot(t, a) < 0 || qembramesh::cornerslot(t, c) < 0 ||
        qembramesh::cornerslot(t, x) < 0) {
      continue;
    }
    // findedge looks inside the handle's face: one holding both ends.
    qembramesh::triface h{t, 0, 0};
    while (qembramesh::oppo(h) == a || qembramesh::oppo(h) == c) h.loc++;
    bm.m.findedge(&h, a, c);
    b.tt = h;
    // Read back from the handle, so the record agrees with the corners slivercurrent compares.
    b.forg = qembramesh::org(h);
    b.fdest = qembramesh::dest(h);
    b.fapex = qembramesh::apex(h);
    b.foppo = qembramesh::oppo(h);
    b.key = std::cos(dihedralangle(b.forg, b.fdest, b.fapex, b.foppo) * kpi / 180.0);
    return b;
  }
  // Nothing holds all three points: the key stays 0, which reads as 90 degrees.
  return b;
}

std::string livedump(qembramesh& m) {
  std::string out;
  thrown(
      [&] {
        std::printf("live %ld\n", m.tetpool->livecount);
        m.tetpool->traversalinit();
        while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
          qembramesh::triface h{t, 0, 0};
          m.printtet(&h);
        }
        for (qembramesh::memorypool* pool : {m.subfacepool, m.subsegpool}) {
          // A mesh without subfaces or segments may lack these pools.
          if (pool == nullptr) continue;
          std::printf("live %ld\n", pool->livecount);
          pool->traversalinit();
          while (qembramesh::shellface s = m.shellfacetraverse(pool)) {
            qembramesh::face h{s, 0};
            m.printsh(&h);
          }
        }
      },
      &out);
  return out;
}

sliverpool::sliverpool(qembramesh& mesh)
    : m(mesh),
      pool(new qembramesh::memorypool((int)sizeof(qembramesh::badface), 8188, WORD_POINTER, 0)) {
  m.badtetpool = pool.get();
}

// The body runs before the member pool is freed, so the mesh keeps no dangling pointer; the mesh
// must outlive this object.
sliverpool::~sliverpool() { m.badtetpool = nullptr; }

std::vector<qembramesh::badface*> sliverpool::records() {
  std::vector<qembramesh::badface*> all;
  pool->traversalinit();
  while (qembramesh::badface* b = m.badfacetraverse(pool.get())) all.push_back(b);
  return all;
}

void expectconsistent(qembramesh& m) {
  std::string out;
  int faults = 0;
  // The printed verdicts are captured and shown only when the fault count is not 0.
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &out);
  EXPECT_EQ(faults, 0) << out;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
