// Relocation of a point into the volume, the enlargement of its star, the
// undo of a relocation and the edge collapse, on the star of a vertex in
// small builder meshes, each result checked by the mesh checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_constrained_fixture.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// The 3 x 3 x 3 lattice; its centre (13) is an inner vertex.
meshinput latticemesh() {
  meshinput d = lattice(3);
  d.triangles = hulltriangles(d);
  d.switches = "pQ";
  return d;
}

// The unit cube in five tetrahedra, its inner one split at its centroid
// (point 8): every face of that star is a hull face's neighbour, none is
// on the hull.
meshinput splitcube() {
  meshinput d = cube5();
  const std::vector<std::array<int, 3>> hull = hulltriangles(d);
  std::vector<std::array<int, 4>> tets;
  std::array<int, 4> inner = {-1, -1, -1, -1};
  for (const auto& t : d.tets) {
    bool onhull = false;
    for (const auto& h : hull) {
      int shared = 0;
      for (int c : h) shared += (int)std::count(t.begin(), t.end(), c);
      onhull = onhull || shared == 3;
    }
    if (onhull) {
      tets.push_back(t);
    } else {
      inner = t;
    }
  }
  std::array<double, 3> c = {0, 0, 0};
  for (int v : inner) {
    for (int k = 0; k < 3; k++) c[k] += d.points[v][k] / 4.0;
  }
  d.points.push_back(c);
  const int faces[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  for (const auto& f : faces) tets.push_back({inner[f[0]], inner[f[1]], inner[f[2]], 8});
  d.tets = tets;
  d.triangles = hull;
  d.switches = "pQ";
  return d;
}

// The star of one vertex of a built mesh, infected as a removal holds it.
struct vertexstar {
  builtmesh bm;
  point p;
  trifacelist star, fronts, newtets, scratch;
  facelist floor;
  pointlist vertices;
  vertexstar(const meshinput& d, int centre) : bm(d) {
    p = bm.pts[centre];
    std::vector<point> seen;
    for (size_t i = 0; i < bm.data.tets.size(); i++) {
      const auto& t = bm.data.tets[i];
      if (std::find(t.begin(), t.end(), centre) == t.end()) continue;
      std::vector<int> others;
      for (int v : t) {
        if (v != centre) others.push_back(v);
      }
      triface h = facehandle(bm, others[0], others[1], others[2], centre);
      qembramesh::infect(h);
      star.append(&h);
      for (int v : others) {
        if (std::find(seen.begin(), seen.end(), bm.pts[v]) != seen.end()) continue;
        seen.push_back(bm.pts[v]);
        vertices.append(&bm.pts[v]);
      }
    }
  }
  void freestar() {
    for (int i = 0; i < star.len(); i++) {
      triface t = *static_cast<triface*>(star[i]);
      if (!qembramesh::isdead(t.tet)) bm.m.tetrahedrondealloc(t.tet);
    }
    star.clear();
  }
  void uninfectstar() {
    for (int i = 0; i < star.len(); i++) qembramesh::uninfect(*static_cast<triface*>(star[i]));
  }
};

std::string meshfaults(qembramesh& m) {
  std::string out = validate(m);
  std::string printed;
  int faults = 0;
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &printed);
  if (faults != 0) out += printed;
  return out;
}

struct starrow {
  const char* name;
  std::function<meshinput()> mesh;
  int centre;
  std::array<double, 3> direction;  // of the relocation search
  bool enlarge;                     // take every front in first
  bool collapses;                   // an edge collapse is found
};
void PrintTo(const starrow& r, std::ostream* os) { *os << r.name; }

class SteinerStar : public ::testing::TestWithParam<starrow> {
protected:
  void SetUp() override { exactinit(); }
};

// Relocates the centre along the row's direction and fills its star from
// the new point.
point relocate(vertexstar& s, const starrow& row) {
  qembramesh& m = s.bm.m;
  m.initializecavity(&s.floor, &s.star, &s.fronts);
  // A tolerance no front passes: the star takes in every old tetrahedron
  // behind a front without a subface.
  if (row.enlarge) m.expandsteinercavity(s.p, 1e300, &s.fronts, &s.star);
  point np;
  m.makepoint(&np);
  double n[3] = {row.direction[0], row.direction[1], row.direction[2]};
  EXPECT_TRUE(m.findrelocatepoint(s.p, np, n, &s.fronts, &s.star));
  for (int i = 0; i < s.fronts.len(); i++) {
    triface f = *static_cast<triface*>(s.fronts[i]);
    f.ver |= 1;
    EXPECT_LT(orientation(qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f), np), 0.0)
        << "front " << i;
  }
  triface old = *static_cast<triface*>(s.star[0]);
  m.relocatepoint(np, &old, &s.fronts, &s.newtets, nullptr);
  return np;
}

TEST_P(SteinerStar, RelocatedPointFillsTheStar) {
  const starrow& row = GetParam();
  vertexstar s(row.mesh(), row.centre);
  qembramesh& m = s.bm.m;
  const long hull = m.hullfacecount;
  const long subfaces = m.subfacepool->livecount;
  const int expanded = row.enlarge ? 1 : 0;
  const long tets = (long)livetets(m).size();
  relocate(s, row);
  const long kept = tets - s.star.len() + s.fronts.len();
  s.freestar();
  EXPECT_EQ(meshfaults(m), "");
  EXPECT_EQ((long)livetets(m).size(), kept);
  EXPECT_EQ(m.tetpool->livecount, kept) << "placeholders are freed";
  EXPECT_EQ(m.hullfacecount, hull);
  EXPECT_EQ(m.subfacepool->livecount, subfaces);
  EXPECT_EQ(m.cavityexpcount > 0, expanded == 1);
}

TEST_P(SteinerStar, UndoneRelocationRestoresEveryWord) {
  const starrow& row = GetParam();
  vertexstar s(row.mesh(), row.centre);
  qembramesh& m = s.bm.m;
  s.uninfectstar();
  const snapshot before = shellsnapshot(m);
  const long tets = m.tetpool->livecount, points = m.pointpool->livecount;
  const long hull = m.hullfacecount;
  for (int i = 0; i < s.star.len(); i++) qembramesh::infect(*static_cast<triface*>(s.star[i]));
  point np = relocate(s, row);
  // What a failed removal does with a side it had filled.
  s.uninfectstar();
  m.restorepolyhedron(&s.star);
  for (int i = 0; i < s.newtets.len(); i++) {
    m.tetrahedrondealloc(static_cast<triface*>(s.newtets[i])->tet);
  }
  m.pointdealloc(np);
  EXPECT_TRUE(shellsnapshot(m) == before);
  EXPECT_EQ(m.tetpool->livecount, tets);
  EXPECT_EQ(m.pointpool->livecount, points);
  EXPECT_EQ(m.hullfacecount, hull);
  EXPECT_EQ(meshfaults(m), "");
}

TEST_P(SteinerStar, CollapseFreesTheFlattenedTetrahedra) {
  const starrow& row = GetParam();
  vertexstar s(row.mesh(), row.centre);
  qembramesh& m = s.bm.m;
  point q = s.p;
  ASSERT_EQ(m.findcollapseedge(s.p, &q, &s.star, &s.vertices), row.collapses);
  if (!row.collapses) {
    EXPECT_EQ(q, nullptr);
    return;
  }
  int flat = 0;
  for (int i = 0; i < s.star.len(); i++) {
    qembramesh::tetrahedron t = static_cast<triface*>(s.star[i])->tet;
    flat += qembramesh::cornerslot(t, q) >= 0 ? 1 : 0;
  }
  const long before = m.tetpool->livecount;
  m.collapseedge(s.p, q, &s.star, &s.scratch);
  EXPECT_EQ(s.scratch.len(), 0);
  EXPECT_EQ(m.tetpool->livecount, before - flat);
  EXPECT_EQ(meshfaults(m), "");
}

const starrow rows[] = {
    {"SplitCubeCentroid", splitcube, 8, {0.3, 0.2, 0.1}, false, true},
    {"LatticeCentre", latticemesh, 13, {0.3, 0.2, 0.1}, false, true},
    {"LatticeCentreWholeMeshTakenIn", latticemesh, 13, {-0.2, 0.1, 0.05}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerStar, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<starrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
