// Navigation, stars and incidence maps of built meshes, checked against
// tables computed by brute force over the tetrahedron and triangle lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "qembra/tests/meshbuilder.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "vxtest/tempdir.h"

using namespace QEMBRA_NS;
using namespace QEMBRA_NS::testing_mesh;

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;
typedef qembramesh::point point;
typedef qembramesh::tetrahedron tetrahedron;
typedef qembramesh::shellface shellface;
typedef std::set<point> pointset;

// ------------------------------------------------------------ fixtures

// Triangles of the tetrahedron faces whose corners all satisfy `in`.
template <class Pred>
std::vector<std::array<int, 3>> planetriangles(const meshinput& d, Pred in) {
  std::set<std::array<int, 3>> seen;
  std::vector<std::array<int, 3>> out;
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  for (const auto& t : d.tets) {
    for (const auto& f : fc) {
      std::array<int, 3> tri = {t[f[0]], t[f[1]], t[f[2]]};
      if (!in(d.points[tri[0]]) || !in(d.points[tri[1]]) || !in(d.points[tri[2]])) continue;
      std::array<int, 3> key = tri;
      std::sort(key.begin(), key.end());
      if (seen.insert(key).second) out.push_back(tri);
    }
  }
  return out;
}

// The unit cube with its 12 boundary triangles and 12 edges as segments.
meshinput cube5shells() {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.switches = "p";
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : edges) d.segments.push_back({e[0], e[1]});
  return d;
}

// The 4x4x4 lattice with its boundary, the interior plane x = 1 as facets,
// the box edges and the plane's rim as segments (split where they meet).
meshinput latticeshells() {
  meshinput d = lattice(4);
  d.triangles = hulltriangles(d);
  auto plane = planetriangles(d, [](const std::array<double, 3>& p) { return p[0] == 1.0; });
  d.triangles.insert(d.triangles.end(), plane.begin(), plane.end());
  d.switches = "p";
  auto id = [](int i, int j, int k) { return i + 4 * (j + 4 * k); };
  for (int a : {0, 3}) {
    for (int b : {0, 3}) {
      std::vector<int> x, y, z;
      for (int t = 0; t < 4; t++) {
        x.push_back(id(t, a, b));
        y.push_back(id(a, t, b));
        z.push_back(id(a, b, t));
      }
      // The plane's rim segments end at x = 1 on the edges along x.
      d.segments.push_back({x[0], x[1]});
      d.segments.push_back({x[1], x[2], x[3]});
      d.segments.push_back(y);
      d.segments.push_back(z);
    }
  }
  for (int a : {0, 3}) {
    std::vector<int> alongy, alongz;
    for (int t = 0; t < 4; t++) {
      alongy.push_back(id(1, t, a));
      alongz.push_back(id(1, a, t));
    }
    d.segments.push_back(alongy);
    d.segments.push_back(alongz);
  }
  return d;
}

// ------------------------------------------------------------ brute force

pointset corners(const builtmesh& bm, const std::array<int, 4>& t) {
  return {bm.pts[t[0]], bm.pts[t[1]], bm.pts[t[2]], bm.pts[t[3]]};
}

pointset tetcorners(tetrahedron t) {
  pointset s;
  for (int i = 0; i < 4; i++) s.insert(qembramesh::tetcorner(t, i));
  return s;
}

pointset facecorners(const triface& t) {
  return {qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t)};
}

bool contains(const pointset& big, const pointset& small) {
  return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

// The tetrahedra (other than `self`) of the input list holding every point.
std::vector<tetrahedron> tetswith(const builtmesh& bm, const pointset& pts,
                                  tetrahedron self = nullptr) {
  std::vector<tetrahedron> out;
  for (size_t i = 0; i < bm.data.tets.size(); i++) {
    if (bm.tets[i] != self && contains(corners(bm, bm.data.tets[i]), pts)) out.push_back(bm.tets[i]);
  }
  return out;
}

pointset trianglecorners(const builtmesh& bm, size_t i) {
  const auto& t = bm.data.triangles[i];
  return {bm.pts[t[0]], bm.pts[t[1]], bm.pts[t[2]]};
}

std::vector<shellface> subfaceswith(const builtmesh& bm, const pointset& pts) {
  std::vector<shellface> out;
  for (size_t i = 0; i < bm.data.triangles.size(); i++) {
    if (contains(trianglecorners(bm, i), pts)) out.push_back(bm.subfaces[i]);
  }
  return out;
}

pointset shellcorners(shellface s) { return {s[3], s[4], s[5]}; }

// The subsegment record of an edge, or null.
shellface segmentat(const builtmesh& bm, point a, point b) {
  for (const auto& chain : bm.subsegs) {
    for (shellface s : chain) {
      if (pointset{s[3], s[4]} == pointset{a, b}) return s;
    }
  }
  return nullptr;
}

bool issegmentedge(const builtmesh& bm, point a, point b) { return segmentat(bm, a, b) != nullptr; }

// Every live tetrahedron handle of the mesh (24 per tetrahedron).
template <class F>
void foreachhandle(builtmesh& bm, F f) {
  for (tetrahedron t : bm.tets) {
    for (int loc = 0; loc < 4; loc++) {
      for (int ver = 0; ver < 6; ver++) f(triface{t, loc, ver});
    }
  }
}

std::string where(const builtmesh& bm, const triface& t) {
  return "tet " + std::to_string(std::find(bm.tets.begin(), bm.tets.end(), t.tet) - bm.tets.begin()) +
         " loc " + std::to_string(t.loc) + " ver " + std::to_string(t.ver);
}

struct MeshCase {
  const char* name;
  std::unique_ptr<builtmesh> (*make)();
};
// Names the case in test listings (the default would print its bytes).
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

meshinput cube5plain() { return cube5(); }
meshinput lattice4plain() { return lattice(4); }

// Two subfaces on the hull and no segments: most hull edges carry no
// subface, so turning around them meets the hull on both sides.
meshinput cube5twosubfaces() {
  meshinput d = cube5();
  auto hull = hulltriangles(d);
  d.triangles = {hull[0], hull[1]};
  d.switches = "p";
  return d;
}

// The cube and a ninth point that no tetrahedron uses.
meshinput cube5loose() {
  meshinput d = cube5();
  d.points.push_back({2, 2, 2});
  d.switches = "p";
  return d;
}

template <meshinput (*F)()>
std::unique_ptr<builtmesh> frominput() {
  return std::make_unique<builtmesh>(F());
}

// The same input with every index counted from 1.
template <meshinput (*F)()>
std::unique_ptr<builtmesh> fromone() {
  meshinput d = F();
  d.firstnumber = 1;
  return std::make_unique<builtmesh>(d);
}

void writefile(const std::string& name, const std::string& text) {
  FILE* f = std::fopen(name.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// The cube with its shells as .node, .ele and .face files numbered from 1,
// read by the structure's own reader.
std::unique_ptr<builtmesh> cube5files() {
  static vxtest::TempDir dir("qembramesh");
  meshinput d = cube5shells();
  std::string node = "8 3 0 0\n", ele = "5 4 0\n", face = "12 1\n";
  for (size_t i = 0; i < d.points.size(); i++) {
    node += std::to_string(i + 1);
    for (double x : d.points[i]) node += " " + std::to_string((int)x);
    node += "\n";
  }
  for (size_t i = 0; i < d.tets.size(); i++) {
    ele += std::to_string(i + 1);
    for (int c : d.tets[i]) ele += " " + std::to_string(c + 1);
    ele += "\n";
  }
  for (size_t i = 0; i < d.triangles.size(); i++) {
    face += std::to_string(i + 1);
    for (int c : d.triangles[i]) face += " " + std::to_string(c + 1);
    face += " 7\n";
  }
  std::string base = dir.file("cube5");
  writefile(base + ".node", node);
  writefile(base + ".ele", ele);
  writefile(base + ".face", face);
  ::testing::internal::CaptureStdout();  // the reader announces its files
  auto bm = std::make_unique<builtmesh>(base, "p", d.segments);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(bm->in.firstnumber, 1);
  EXPECT_EQ(bm->data.triangles.size(), 12u);
  return bm;
}

const MeshCase allmeshes[] = {
    {"cube5", frominput<cube5plain>},
    {"cube5 with shells", frominput<cube5shells>},
    {"cube5 files", cube5files},
    {"cube5 with a loose point", frominput<cube5loose>},
    {"lattice4", frominput<lattice4plain>},
    {"lattice4 from one", fromone<lattice4plain>},
    {"lattice4 with shells", frominput<latticeshells>},
};
const MeshCase shellmeshes[] = {
    {"cube5 with shells", frominput<cube5shells>},
    {"cube5 files", cube5files},
    {"cube5 with two subfaces", frominput<cube5twosubfaces>},
    {"lattice4 with shells", frominput<latticeshells>},
    {"lattice4 with shells from one", fromone<latticeshells>},
};

class AllMeshes : public ::testing::TestWithParam<MeshCase> {};
class ShellMeshes : public ::testing::TestWithParam<MeshCase> {};

std::string casename(const ::testing::TestParamInfo<MeshCase>& info) {
  std::string s = info.param.name;
  for (char& c : s) {
    if (!isalnum((unsigned char)c)) c = '_';
  }
  return s;
}

// ------------------------------------------------------------ tetrahedra

TEST_P(AllMeshes, CornersOrientationAndNeighbours) {
  exactinit();
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  foreachhandle(bm, [&](const triface& t) {
    SCOPED_TRACE(where(bm, t));
    point o = qembramesh::org(t), d = qembramesh::dest(t), a = qembramesh::apex(t);
    point p = qembramesh::oppo(t);
    EXPECT_EQ((pointset{o, d, a, p}), tetcorners(t.tet));
    double sign = orient3d(o, d, a, p);
    EXPECT_EQ(sign < 0, t.ver % 2 == 0);
    EXPECT_NE(sign, 0.0);

    triface n;
    qembramesh::tetneighbor(t, n);
    auto others = tetswith(bm, facecorners(t), t.tet);
    ASSERT_LE(others.size(), 1u);
    if (others.empty()) {
      EXPECT_EQ(n.tet, m.dummytet);
    } else {
      EXPECT_EQ(n.tet, others[0]);
      EXPECT_EQ(facecorners(triface{n.tet, n.loc, 0}), facecorners(t));
      EXPECT_EQ(n.ver, t.ver);
    }
  });
}

TEST_P(AllMeshes, NextFaceAroundTheEdge) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  foreachhandle(bm, [&](const triface& t) {
    SCOPED_TRACE(where(bm, t));
    point o = qembramesh::org(t), d = qembramesh::dest(t);
    triface n = t;
    bool moved = bm.m.nextface(n);
    if (t.ver % 2 == 0) {
      ASSERT_TRUE(moved);
      EXPECT_EQ(n.tet, t.tet);
      EXPECT_EQ(qembramesh::apex(n), qembramesh::oppo(t));
    } else {
      auto others = tetswith(bm, facecorners(t), t.tet);
      if (others.empty()) {
        EXPECT_FALSE(moved);
        EXPECT_EQ(n.tet, t.tet);
        EXPECT_EQ(n.loc, t.loc);
        EXPECT_EQ(n.ver, t.ver);
        return;
      }
      ASSERT_TRUE(moved);
      EXPECT_EQ(n.tet, others[0]);
      pointset rest = tetcorners(n.tet);
      for (point q : facecorners(t)) rest.erase(q);
      ASSERT_EQ(rest.size(), 1u);
      EXPECT_EQ(qembramesh::apex(n), *rest.begin());
    }
    EXPECT_EQ(qembramesh::org(n), o);
    EXPECT_EQ(qembramesh::dest(n), d);
    EXPECT_EQ(n.ver % 2, 1);
  });
}

TEST_P(AllMeshes, TurningAroundAnInteriorEdgeVisitsItsTetrahedra) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  foreachhandle(bm, [&](const triface& t) {
    if (t.ver % 2 != 0) return;
    point o = qembramesh::org(t), d = qembramesh::dest(t);
    auto ring = tetswith(bm, pointset{o, d});
    // The first step stays inside; then every step crosses one tetrahedron,
    // so a full turn takes as many steps as there are tetrahedra.
    triface n = t;
    ASSERT_TRUE(bm.m.nextface(n));
    const triface first = n;
    std::set<tetrahedron> seen;
    for (size_t i = 0; i < ring.size(); i++) {
      seen.insert(n.tet);
      if (!bm.m.nextface(n)) return;  // a hull edge: no full turn
    }
    SCOPED_TRACE(where(bm, t));
    EXPECT_EQ(n.tet, first.tet);
    EXPECT_EQ(n.loc, first.loc);
    EXPECT_EQ(n.ver, first.ver);
    EXPECT_EQ(seen, std::set<tetrahedron>(ring.begin(), ring.end()));
  });
}

TEST_P(AllMeshes, FindOrgAndFindEdgeOnTetrahedra) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  point stranger = nullptr;
  foreachhandle(bm, [&](const triface& t) {
    SCOPED_TRACE(where(bm, t));
    for (point p : tetcorners(t.tet)) {
      triface u = t;
      ASSERT_TRUE(bm.m.findorg(&u, p));
      EXPECT_EQ(u.tet, t.tet);
      EXPECT_EQ(qembramesh::org(u), p);
      if (p != qembramesh::oppo(t)) {
        EXPECT_EQ(u.loc, t.loc);
      } else {
        // The face through the edge of the even version and the opposite
        // corner, turned to the edge that leaves the opposite corner.
        triface even{t.tet, t.loc, t.ver & ~1};
        EXPECT_EQ(qembramesh::dest(u), qembramesh::org(even));
        EXPECT_EQ(qembramesh::apex(u), qembramesh::dest(even));
      }
    }
    for (point p : bm.pts) {
      if (!tetcorners(t.tet).count(p)) stranger = p;
    }
    triface u = t;
    EXPECT_FALSE(bm.m.findorg(&u, stranger));
    EXPECT_EQ(u.ver, t.ver);
    EXPECT_EQ(u.loc, t.loc);
    pointset fc = facecorners(t);
    for (point a : fc) {
      for (point b : fc) {
        if (a == b) continue;
        triface e = t;
        bm.m.findedge(&e, a, b);
        EXPECT_EQ(e.loc, t.loc);
        EXPECT_EQ(qembramesh::org(e), a);
        EXPECT_EQ(qembramesh::dest(e), b);
      }
    }
    // The reverse of the handle's own edge: the version's partner.
    triface r = t;
    bm.m.findedge(&r, qembramesh::dest(t), qembramesh::org(t));
    EXPECT_EQ(r.ver, t.ver ^ 1);
  });
}

TEST(FindEdge, MissingEdgeIsAnInternalError) {
  builtmesh bm(cube5shells());
  triface t{bm.tets[0], 0, 0};
  face s{bm.subfaces[0], 0};
  point outside = bm.pts[2];  // not a corner of tetrahedron 0 {0, 1, 3, 4}
  std::string out;
  int code = thrown([&] { bm.m.findedge(&t, qembramesh::org(t), outside); }, &out);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out.rfind("Internalerror in findedge():  Unable to find an edge in tet.\n", 0), 0u);
  EXPECT_NE(out.find("    line you used to run this program, thank you.\n"), std::string::npos);

  point notinsub = nullptr;
  for (point p : bm.pts) {
    if (!shellcorners(s.sh).count(p)) notinsub = p;
  }
  code = thrown([&] { bm.m.findedge(&s, qembramesh::sorg(s), notinsub); }, &out);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out.rfind("Internalerror in findedge():  Unable to find an edge in subface.\n", 0), 0u);
}

// ------------------------------------------------------------ subfaces

TEST_P(ShellMeshes, SubfaceCornersAndTetrahedronSides) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  for (size_t i = 0; i < bm.subfaces.size(); i++) {
    shellface sh = bm.subfaces[i];
    SCOPED_TRACE("subface " + std::to_string(i));
    EXPECT_EQ(shellcorners(sh), trianglecorners(bm, i));
    auto sides = tetswith(bm, shellcorners(sh));
    std::set<tetrahedron> found;
    for (int side = 0; side < 2; side++) {
      triface t;
      qembramesh::subfacetet(face{sh, side}, t);
      if (t.tet == m.dummytet) continue;
      found.insert(t.tet);
      EXPECT_EQ(facecorners(t), shellcorners(sh));
      face back;
      qembramesh::tetsubface(t, back);
      EXPECT_EQ(back.sh, sh);
      EXPECT_EQ(back.shver % 2, side);
      // The stored version runs along the tetrahedron face's version 0.
      EXPECT_EQ(qembramesh::sorg(back), qembramesh::org(t));
      EXPECT_EQ(qembramesh::sdest(back), qembramesh::dest(t));
    }
    EXPECT_EQ(found, std::set<tetrahedron>(sides.begin(), sides.end()));
    for (int v = 0; v < 6; v++) {
      face s{sh, v};
      for (point p : shellcorners(sh)) {
        face u = s;
        ASSERT_TRUE(m.findorg(&u, p));
        EXPECT_EQ(qembramesh::sorg(u), p);
        for (point q : shellcorners(sh)) {
          if (q == p) continue;
          face e = s;
          m.findedge(&e, p, q);
          EXPECT_EQ(qembramesh::sorg(e), p);
          EXPECT_EQ(qembramesh::sdest(e), q);
        }
      }
    }
  }
  // The version turn of findorg: the destination of version 0 turns it to 2.
  face s{bm.subfaces[0], 0};
  ASSERT_TRUE(m.findorg(&s, qembramesh::sdest(face{bm.subfaces[0], 0})));
  EXPECT_EQ(s.shver, 2);
  point stranger = nullptr;
  for (point p : bm.pts) {
    if (!shellcorners(s.sh).count(p)) stranger = p;
  }
  EXPECT_FALSE(m.findorg(&s, stranger));
  EXPECT_EQ(s.shver, 2);
}

TEST_P(ShellMeshes, NextSubfaceGoesRoundEveryEdge) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  for (shellface sh : bm.subfaces) {
    for (int v = 0; v < 6; v++) {
      face start{sh, v};
      point o = qembramesh::sorg(start), d = qembramesh::sdest(start);
      auto around = subfaceswith(bm, pointset{o, d});
      std::set<shellface> seen;
      face cur = start;
      for (size_t k = 0; k < around.size(); k++) {
        seen.insert(cur.sh);
        face next;
        m.getnextsface(&cur, &next);
        if (around.size() == 1) {
          EXPECT_EQ(next.sh, m.dummysh);
          break;
        }
        EXPECT_EQ(qembramesh::sorg(next), o);
        EXPECT_EQ(qembramesh::sdest(next), d);
        cur = next;
      }
      if (around.size() > 1) {
        EXPECT_EQ(cur.sh, start.sh);  // once round the ring
        EXPECT_EQ(seen, std::set<shellface>(around.begin(), around.end()));
      }
      // The one-argument form replaces its handle.
      face self = start, two;
      m.getnextsface(&start, &two);
      m.getnextsface(&self, nullptr);
      EXPECT_EQ(self.sh, two.sh);
      EXPECT_EQ(self.shver, two.shver);
      // Turning the other way round the reversed edge comes straight back:
      // the sense of the turn follows the edge's direction, also in rings
      // of three or more subfaces at a segment.
      if (around.size() > 1) {
        qembramesh::sreverse(two);
        face back;
        m.getnextsface(&two, &back);
        EXPECT_EQ(back.sh, start.sh) << "ring of " << around.size();
        EXPECT_EQ(qembramesh::sorg(back), d);
        EXPECT_EQ(qembramesh::sdest(back), o);
      }
    }
  }
}

TEST_P(ShellMeshes, SubsegmentsAtTetrahedronEdges) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  foreachhandle(bm, [&](const triface& t) {
    SCOPED_TRACE(where(bm, t));
    point o = qembramesh::org(t), d = qembramesh::dest(t);
    triface u = t;
    face seg;
    m.tsspivot(&u, &seg);
    shellface want = segmentat(bm, o, d);
    if (want == nullptr) {
      EXPECT_EQ(seg.sh, m.dummysh);
    } else {
      EXPECT_EQ(seg.sh, want);
      EXPECT_EQ(qembramesh::sorg(seg), o);
      EXPECT_EQ(qembramesh::sdest(seg), d);
    }
  });
  for (const auto& chain : bm.subsegs) {
    for (shellface s : chain) {
      for (int v = 0; v < 2; v++) {
        face seg{s, v};
        triface t;
        m.sstpivot(&seg, &t);
        EXPECT_TRUE(tetcorners(t.tet).count(s[3]));
        EXPECT_EQ(qembramesh::org(t), qembramesh::sorg(seg));
        EXPECT_EQ(qembramesh::dest(t), qembramesh::sdest(seg));
      }
    }
  }
}

TEST_P(ShellMeshes, WalksAlongSegments) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  for (size_t c = 0; c < bm.subsegs.size(); c++) {
    const auto& chain = bm.data.segments[c];
    point first = bm.pts[chain.front()], last = bm.pts[chain.back()];
    for (shellface s : bm.subsegs[c]) {
      for (int v = 0; v < 2; v++) {
        face seg{s, v};
        // Version 0 runs along the chain, version 1 against it.
        point farorg = v == 0 ? first : last, fardest = v == 0 ? last : first;
        EXPECT_EQ(m.getsubsegfarorg(&seg), farorg);
        EXPECT_EQ(m.getsubsegfardest(&seg), fardest);
        EXPECT_EQ(m.getsegmentorigin(&seg), farorg);
        for (int idx : chain) {
          point p = bm.pts[idx];
          face moved = seg;
          m.getseghasorg(&moved, p);
          EXPECT_EQ(qembramesh::sorg(moved), p);
          EXPECT_NE(std::find(bm.subsegs[c].begin(), bm.subsegs[c].end(), moved.sh),
                    bm.subsegs[c].end());
        }
      }
    }
  }
}

// A subsegment whose subface has outer space on both sides: 1.4.3 answers
// with the outer tetrahedron; 1.4.2 looks for the segment's edge all the
// same and fails.
TEST(FindEdge, SubsegmentOfASubfaceInOuterSpace) {
  builtmesh bm(latticeshells());
  qembramesh& m = bm.m;
  face seg{bm.subsegs[0][0], 0};
  face s = qembramesh::shellword(seg.sh, 0);
  ASSERT_NE(s.sh, m.dummysh);
  for (int side = 0; side < 2; side++) m.subfacetetdissolve(face{s.sh, side});
  triface t;
  std::string out;
  int code = thrown([&] { m.sstpivot(&seg, &t); }, &out);
  if (version::kOuterSubsegmentGivesDummy) {
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(t.tet, m.dummytet);
  } else {
    EXPECT_EQ(code, 2);
    EXPECT_EQ(out.rfind("Internalerror in findedge():  Unable to find an edge in tet.\n", 0), 0u);
  }
}

TEST(WalksAlongSegments, OriginStopsAtAnInputVertex) {
  builtmesh bm(latticeshells());
  qembramesh& m = bm.m;
  // A segment of three subsegments; its second point becomes an input
  // vertex of segments.
  size_t c = 0;
  while (bm.data.segments[c].size() != 4) c++;
  const auto& chain = bm.data.segments[c];
  const auto& subs = bm.subsegs[c];
  m.setpointtype(bm.pts[chain[1]], qembramesh::ACUTEPOINT);
  face seg{subs[2], 1};  // the last subsegment, against the chain
  EXPECT_EQ(qembramesh::sorg(seg), bm.pts[chain[3]]);
  EXPECT_EQ(m.getsegmentorigin(&seg), bm.pts[chain[3]]);  // already an end
  seg.shver = 0;
  EXPECT_EQ(m.getsegmentorigin(&seg), bm.pts[chain[1]]);
  EXPECT_EQ(m.getsubsegfarorg(&seg), bm.pts[chain[0]]);
  // getseghasorg only walks through Steiner points: the acute point blocks.
  face from{subs[2], 0};
  std::string out;
  int code = thrown([&] { m.getseghasorg(&from, bm.pts[chain[0]]); }, &out);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out.rfind("Internalerror in getseghasorg():  Unable to find the subseg.\n", 0), 0u);
}

// The brute-force turn around the origin: across non-segment edges to the
// other triangle of the same plane.
shellface expectedonextseg(const builtmesh& bm, face s) {
  point p = qembramesh::sorg(s);
  pointset cur = shellcorners(s.sh);
  point other = qembramesh::sdest(s);
  // The edge of cur ending at p is (x, p), x the corner that is not `other`.
  for (size_t guard = 0; guard < bm.subfaces.size() + 1; guard++) {
    point x = nullptr;
    for (point q : cur) {
      if (q != p && q != other) x = q;
    }
    if (shellface seg = segmentat(bm, x, p)) return seg;
    pointset next;
    for (shellface n : subfaceswith(bm, pointset{x, p})) {
      if (shellcorners(n) != cur) next = shellcorners(n);
    }
    cur = next;
    other = x;
  }
  return nullptr;
}

TEST_P(ShellMeshes, TurningToTheNextSegment) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  for (shellface sh : bm.subfaces) {
    for (int v = 0; v < 6; v++) {
      face s{sh, v};
      point p = qembramesh::sorg(s);
      bool onsegment = false;
      for (point q : bm.pts) onsegment = onsegment || issegmentedge(bm, p, q);
      if (!onsegment) continue;
      // Edges with three subfaces are segments, so the turn stays in a plane.
      face seg;
      m.getonextseg(&s, &seg);
      EXPECT_EQ(seg.sh, expectedonextseg(bm, s));
      EXPECT_EQ(qembramesh::sorg(seg), p);
    }
  }
}

// ------------------------------------------------------------ stars

// Brute force: the tetrahedra at pt reached through faces without subfaces
// (all faces with `complete`).
std::set<tetrahedron> expectedstar(const builtmesh& bm, point pt, tetrahedron start,
                                   bool complete) {
  std::set<pointset> walls;
  if (!complete) {
    for (size_t i = 0; i < bm.subfaces.size(); i++) walls.insert(trianglecorners(bm, i));
  }
  std::set<tetrahedron> star = {start};
  std::vector<tetrahedron> todo = {start};
  while (!todo.empty()) {
    tetrahedron t = todo.back();
    todo.pop_back();
    for (tetrahedron n : tetswith(bm, pointset{pt}, t)) {
      pointset shared;
      pointset nc = tetcorners(n);
      for (point q : tetcorners(t)) {
        if (nc.count(q)) shared.insert(q);
      }
      if (shared.size() == 3 && !walls.count(shared) && star.insert(n).second) todo.push_back(n);
    }
  }
  return star;
}

TEST_P(AllMeshes, StarsOfEveryVertex) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  std::vector<int> marks;
  for (point p : bm.pts) marks.push_back(m.pointmark(p));
  for (bool complete : {true, false}) {
    for (point pt : bm.pts) {
      auto at = tetswith(bm, pointset{pt});
      if (at.empty()) continue;
      qembramesh::list tetlist((int)sizeof(triface), nullptr, 4, 4);
      qembramesh::list ptlist((int)sizeof(point), nullptr, 4, 4);
      triface start{at[0], 2, 3};
      tetlist.append(&start);
      m.formstarpolyhedron(pt, &tetlist, &ptlist, complete);

      std::set<tetrahedron> got;
      pointset link;
      for (int i = 0; i < tetlist.count; i++) {
        triface t = *static_cast<triface*>(tetlist[i]);
        EXPECT_EQ(qembramesh::oppo(t), pt);
        EXPECT_FALSE(qembramesh::infected(t));
        got.insert(t.tet);
        for (point q : tetcorners(t.tet)) {
          if (q != pt) link.insert(q);
        }
      }
      EXPECT_EQ((size_t)tetlist.count, got.size()) << "each tetrahedron once";
      EXPECT_EQ(got, expectedstar(bm, pt, at[0], complete));
      if (complete) {
        EXPECT_EQ(got, std::set<tetrahedron>(at.begin(), at.end()));
      }
      pointset gotlink;
      for (int i = 0; i < ptlist.count; i++) gotlink.insert(*static_cast<point*>(ptlist[i]));
      EXPECT_EQ((size_t)ptlist.count, gotlink.size()) << "each link vertex once";
      EXPECT_EQ(gotlink, link);
    }
  }
  for (size_t i = 0; i < bm.pts.size(); i++) EXPECT_EQ(m.pointmark(bm.pts[i]), marks[i]);
  for (tetrahedron t : bm.tets) EXPECT_FALSE(qembramesh::infected(triface{t, 0, 0}));
}

// Brute force: the fan of triangles at pt, crossing edges that are not
// segments.
std::set<shellface> expectedfan(const builtmesh& bm, point pt, shellface start) {
  std::set<shellface> fan = {start};
  std::vector<shellface> todo = {start};
  while (!todo.empty()) {
    shellface s = todo.back();
    todo.pop_back();
    for (point q : shellcorners(s)) {
      if (q == pt || issegmentedge(bm, pt, q)) continue;
      for (shellface n : subfaceswith(bm, pointset{pt, q})) {
        if (fan.insert(n).second) todo.push_back(n);
      }
    }
  }
  return fan;
}

// The fan comes as a chain: first the subfaces met turning from the first
// subface across the edge at its origin, each joined to the one before at
// that one's origin, until a segment, the facet's end or the closing of the
// fan; then those met turning the other way from the first subface. The rim
// vertices follow in the same order: the first subface's origin and
// destination, then the new rim vertex of each further subface, except for
// the one that closes the fan.
void checkfanorder(const builtmesh& bm, const qembramesh::list& shlist,
                   const qembramesh::list& ptlist) {
  auto sub = [&](int i) { return *static_cast<face*>(shlist[i]); };
  const face f0 = sub(0);
  const point pt = qembramesh::sapex(f0), o = qembramesh::sorg(f0), d = qembramesh::sdest(f0);
  std::vector<point> want = {o, d};
  bool right = false;
  face prev = f0;
  for (int k = 1; k < shlist.count; k++) {
    const face f = sub(k);
    const bool last = k == shlist.count - 1;
    const point across = qembramesh::sorg(prev);
    if (!right && !issegmentedge(bm, pt, across) && subfaceswith(bm, pointset{pt, across}).size() > 1) {
      EXPECT_EQ(qembramesh::sdest(f), across) << "left step " << k;
      if (qembramesh::sorg(f) == d) {
        EXPECT_TRUE(last) << "the fan closes with its last subface";
      } else {
        want.push_back(qembramesh::sorg(f));
      }
    } else {
      if (!right) prev = f0;
      right = true;
      EXPECT_EQ(qembramesh::sorg(f), qembramesh::sdest(prev)) << "right step " << k;
      if (qembramesh::sdest(f) == o) {
        EXPECT_TRUE(last);
      } else {
        want.push_back(qembramesh::sdest(f));
      }
    }
    prev = f;
  }
  std::vector<point> got;
  for (int i = 0; i < ptlist.count; i++) got.push_back(*static_cast<point*>(ptlist[i]));
  EXPECT_EQ(got, want);
}

TEST_P(ShellMeshes, FansOfEveryFacetVertex) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  for (point pt : bm.pts) {
    for (shellface first : subfaceswith(bm, pointset{pt})) {
      qembramesh::list shlist((int)sizeof(face), nullptr, 2, 2);
      qembramesh::list ptlist((int)sizeof(point), nullptr, 2, 2);
      face s{first, 5};
      shlist.append(&s);
      m.formstarpolygon(pt, &shlist, &ptlist);
      std::set<shellface> got;
      pointset rim;
      for (int i = 0; i < shlist.count; i++) {
        face f = *static_cast<face*>(shlist[i]);
        EXPECT_EQ(qembramesh::sapex(f), pt);
        got.insert(f.sh);
        for (point q : shellcorners(f.sh)) {
          if (q != pt) rim.insert(q);
        }
      }
      EXPECT_EQ((size_t)shlist.count, got.size());
      EXPECT_EQ(got, expectedfan(bm, pt, first));
      pointset gotrim;
      for (int i = 0; i < ptlist.count; i++) gotrim.insert(*static_cast<point*>(ptlist[i]));
      EXPECT_EQ((size_t)ptlist.count, gotrim.size());
      EXPECT_EQ(gotrim, rim);
      checkfanorder(bm, shlist, ptlist);
    }
  }
}

// ------------------------------------------------------------ maps

template <class Rec, class Corners>
void checkmap(builtmesh& bm, const int* start, const Rec* list, const std::vector<Rec>& records,
              Corners cornersof) {
  for (size_t i = 0; i < bm.pts.size(); i++) {
    // The records at point i, in pool (creation) order.
    std::vector<Rec> want;
    for (Rec r : records) {
      if (cornersof(r).count(bm.pts[i])) want.push_back(r);
    }
    std::vector<Rec> got(list + start[i], list + start[i + 1]);
    EXPECT_EQ(got, want) << "point " << i;
  }
}

TEST_P(AllMeshes, IncidenceMaps) {
  auto owned = GetParam().make();
  builtmesh& bm = *owned;
  qembramesh& m = bm.m;
  int* start = nullptr;
  tetrahedron* tl = nullptr;
  m.maketetrahedronmap(start, tl);
  checkmap(bm, start, tl, bm.tets, tetcorners);
  delete[] start;
  delete[] tl;
  if (m.subfacepool != nullptr) {
    shellface* sl = nullptr;
    m.makesubfacemap(start, sl);
    checkmap(bm, start, sl, bm.subfaces, shellcorners);
    delete[] start;
    delete[] sl;
    std::vector<shellface> segs;
    for (const auto& chain : bm.subsegs) segs.insert(segs.end(), chain.begin(), chain.end());
    m.makesegmentmap(start, sl);
    checkmap(bm, start, sl, segs, [](shellface s) { return pointset{s[3], s[4]}; });
    delete[] start;
    delete[] sl;
  }
  if (bm.b.plc || bm.b.reconstruct) {
    std::vector<int> marks;
    for (point p : bm.pts) marks.push_back(m.pointmark(p));
    // Stale links are cleared first: a point of no tetrahedron ends null.
    for (point p : bm.pts) m.setpoint2tet(p, qembramesh::encode(m.dummytet, 0));
    m.makepoint2tetmap();
    for (size_t i = 0; i < bm.pts.size(); i++) {
      auto at = tetswith(bm, pointset{bm.pts[i]});
      tetrahedron want = at.empty() ? nullptr : at.back();  // the last in pool order
      EXPECT_EQ(qembramesh::decodeptr(m.point2tet(bm.pts[i])), want) << "point " << i;
      EXPECT_EQ(m.pointmark(bm.pts[i]), marks[i]);
    }
  }
}

// ------------------------------------------------------------ broken bonds

TEST(BrokenBonds, WalksEndWithAnInternalError) {
  builtmesh bm(latticeshells());
  qembramesh& m = bm.m;
  std::string out;

  // A facet vertex on no segment: the turn around it never meets one.
  point inner = bm.pts[0 + 4 * (1 + 4 * 1)];  // (0, 1, 1) on the face x = 0
  face s{subfaceswith(bm, pointset{inner})[0], 0};
  ASSERT_TRUE(m.findorg(&s, inner));
  face seg;
  EXPECT_EQ(thrown([&] { m.getonextseg(&s, &seg); }, &out), 2);
  EXPECT_EQ(out.rfind("Internal error in getonextseg():", 0), 0u) << out;

  // A segment whose last subsegment links back to its first: a cycle.
  size_t c = 0;
  while (bm.subsegs[c].size() != 3) c++;
  const auto& subs = bm.subsegs[c];
  subs[2][1] = qembramesh::encode(subs[0], 0);
  subs[0][2] = qembramesh::encode(subs[2], 0);
  face any{subs[1], 0};
  EXPECT_EQ(thrown([&] { m.getsubsegfarorg(&any); }, &out), 2);
  EXPECT_EQ(thrown([&] { m.getsubsegfardest(&any); }, &out), 2);
  EXPECT_EQ(out.rfind("Internal error in getsubsegfardest():", 0), 0u) << out;

  // A ring of subfaces at a segment that never comes back to its start.
  for (shellface sh : bm.subfaces) {
    for (int v = 0; v < 6; v++) {
      face f{sh, v}, sg;
      qembramesh::ssubseg(f, sg);
      if (sg.sh == m.dummysh || qembramesh::sorg(f) == sg.sh[3]) continue;
      face next;
      qembramesh::sneighbor(f, next);
      // The neighbour now points to itself: s1 drops out of the ring.
      qembramesh::setsneighbor(next, next);
      EXPECT_EQ(thrown([&] { m.getnextsface(&f, nullptr); }, &out), 2);
      EXPECT_EQ(out.rfind("Internal error in getnextsface():", 0), 0u) << out;
      return;
    }
  }
  FAIL() << "no subface against its segment";
}

TEST(BrokenBonds, StarAssertionsRefuseTheRun) {
  builtmesh bm(cube5shells());
  qembramesh::list tetlist((int)sizeof(triface), nullptr, 4, 4);
  triface t{bm.tets[0], 0, 0};
  tetlist.append(&t);
  point notacorner = bm.pts[2];  // tetrahedron 0 is {0, 1, 3, 4}
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.formstarpolyhedron(notacorner, &tetlist, nullptr, true); }, &out), 2);
  EXPECT_TRUE(std::regex_search(out, std::regex("qembra142/qembramesh_star:[0-9]+: failed assertion `starttet.loc < 4'")))
      << out;
  qembramesh::list shlist((int)sizeof(face), nullptr, 4, 4);
  face s{bm.subfaces[0], 0};
  shlist.append(&s);
  point off = nullptr;
  for (point p : bm.pts) {
    if (!shellcorners(s.sh).count(p)) off = p;
  }
  EXPECT_EQ(thrown([&] { bm.m.formstarpolygon(off, &shlist, nullptr); }, &out), 2);
  EXPECT_NE(out.find("failed assertion `i < 3'"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Meshes, AllMeshes, ::testing::ValuesIn(allmeshes), casename);
INSTANTIATE_TEST_SUITE_P(Meshes, ShellMeshes, ::testing::ValuesIn(shellmeshes), casename);

}  // namespace
