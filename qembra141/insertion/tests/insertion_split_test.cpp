// Splits of a tetrahedron, a face and an edge (with the subfaces and
// subsegments there) on small meshes: the mesh stays consistent, the
// volume stays the same to the last bit, and the inverse gives back the
// same mesh.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;
typedef qembramesh Q;
typedef Q::point point;

// The cube of five tetrahedra with subfaces on its hull and on the inner
// face (1, 3, 4); the bottom diagonal 1-3 and the edge 0-1 are segments, so
// three subfaces meet at 1-3.
meshinput cubewithsurface() {
  meshinput d = testing_mesh::cube5();
  d.switches = "p";
  d.triangles = testing_mesh::hulltriangles(d);
  d.triangles.push_back({1, 3, 4});
  d.segments = {{1, 3}, {0, 1}};
  return d;
}

meshinput plaincube() { return testing_mesh::cube5(); }
meshinput plainlattice() { return testing_mesh::lattice(3); }

enum splitkind { INTET, ONFACE, ONEDGE };
enum where { ANY, HULL, INTERIOR, SEGMENT, RING3 };

struct splitrow {
  const char* name;
  std::function<meshinput()> data;
  splitkind kind;
  where at;
  std::array<int, 4> weights;  // of origin, destination, apex, opposite (sum 4)
  long subfacesmade;           // new subfaces
  long subsegsmade;            // new subsegments
};
void PrintTo(const splitrow& r, std::ostream* os) { *os << r.name; }

// Whether the edge of t has the hull among its faces.
bool hulledge(Q& m, Q::triface t) {
  t.ver &= ~1;
  const point apex0 = Q::apex(t);
  for (int i = 0; i < 1000; i++) {
    if (!m.getnextface(&t, nullptr)) return true;
    if (Q::apex(t) == apex0 && i > 0) return false;
  }
  return true;
}

int subfacesat(Q& m, const Q::triface& t) {
  Q::face s;
  Q::tspivot(t, s);
  if (s.sh == m.dummysh) return 0;
  m.findedge(&s, Q::org(t), Q::dest(t));
  int n = 0;
  Q::face cur = s, next;
  do {
    n++;
    Q::spivot(cur, next);
    cur = next;
  } while (next.sh != m.dummysh && next.sh != s.sh && n < 10);
  return n;
}

// The first handle of the pool order that fits the row.
bool pick(builtmesh& bm, const splitrow& r, Q::triface& out) {
  Q& m = bm.m;
  for (Q::tetrahedron t : bm.tets) {
    for (int loc = 0; loc < 4; loc++) {
      for (int ver = 0; ver < 6; ver += 2) {
        Q::triface h{t, loc, ver}, n;
        Q::sym(h, n);
        bool fits = true;
        if (r.kind == ONFACE && r.at == HULL) fits = n.tet == m.dummytet;
        if (r.kind == ONFACE && r.at == INTERIOR) fits = n.tet != m.dummytet;
        if (r.kind == ONFACE && r.at == RING3) {
          Q::face s;
          Q::tspivot(h, s);
          fits = n.tet != m.dummytet && s.sh != m.dummysh;
        }
        if (r.kind == ONEDGE) {
          Q::face seg{m.dummysh, 0};
          if (m.respectsubfaces) m.tsspivot(&h, &seg);
          if (r.at == HULL) fits = hulledge(m, h) && seg.sh == m.dummysh;
          if (r.at == INTERIOR) fits = !hulledge(m, h);
          if (r.at == SEGMENT) fits = seg.sh != m.dummysh && subfacesat(m, h) == 2;
          if (r.at == RING3) fits = seg.sh != m.dummysh && subfacesat(m, h) == 3;
        }
        if (fits) {
          out = h;
          return true;
        }
      }
    }
  }
  return false;
}

const splitrow splitrows[] = {
    {"tet_in_cube", plaincube, INTET, ANY, {1, 1, 1, 1}, 0, 0},
    {"tet_in_lattice", plainlattice, INTET, ANY, {1, 1, 1, 1}, 0, 0},
    {"tet_with_subfaces", cubewithsurface, INTET, ANY, {1, 1, 1, 1}, 0, 0},
    {"face_on_hull", plaincube, ONFACE, HULL, {1, 1, 2, 0}, 0, 0},
    {"face_inside", plaincube, ONFACE, INTERIOR, {1, 2, 1, 0}, 0, 0},
    {"face_on_hull_subface", cubewithsurface, ONFACE, HULL, {1, 1, 2, 0}, 2, 0},
    {"face_inside_subface", cubewithsurface, ONFACE, RING3, {2, 1, 1, 0}, 2, 0},
    {"edge_on_hull", plaincube, ONEDGE, HULL, {2, 2, 0, 0}, 0, 0},
    {"edge_inside_lattice", plainlattice, ONEDGE, INTERIOR, {2, 2, 0, 0}, 0, 0},
    {"edge_on_hull_subfaces", cubewithsurface, ONEDGE, HULL, {2, 2, 0, 0}, 2, 0},
    {"edge_segment", cubewithsurface, ONEDGE, SEGMENT, {2, 2, 0, 0}, 2, 1},
    {"edge_segment_ring3", cubewithsurface, ONEDGE, RING3, {2, 2, 0, 0}, 3, 1},
};

class InsertionSplit : public ::testing::TestWithParam<splitrow> {};

TEST_P(InsertionSplit, ConsistentAndUndone) {
  const splitrow& r = GetParam();
  builtmesh bm(r.data());
  Q& m = bm.m;
  ASSERT_EQ(testing_mesh::checkmesh(m), "");
  Q::triface h;
  ASSERT_TRUE(pick(bm, r, h));
  const point c[4] = {Q::org(h), Q::dest(h), Q::apex(h), Q::oppo(h)};
  point v;
  m.makepoint(&v);
  for (int k = 0; k < 3; k++) {
    v[k] = 0;
    for (int i = 0; i < 4; i++) v[k] += r.weights[i] * c[i][k];
    v[k] /= 4.0;
  }
  const std::set<std::string> before = testing_mesh::describemesh(m);
  const mpq_class volume = testing_mesh::exactvolume6(m);
  const long tets = m.tetpool->livecount, hull = m.hullfacecount;
  const long subs = m.respectsubfaces ? m.subfacepool->livecount : 0;
  const long segs = m.respectsubfaces ? m.subsegpool->livecount : 0;

  // Around an edge: its tetrahedra and whether the fan is open.
  long around = 0;
  const bool open = r.kind == ONEDGE && hulledge(m, h);
  if (r.kind == ONEDGE) {
    for (Q::tetrahedron t : bm.tets) {
      const std::set<point> corners(t + 4, t + 8);
      around += corners.count(c[0]) && corners.count(c[1]) ? 1 : 0;
    }
  }

  Q::queue q(sizeof(Q::badface));
  Q::insertsiteresult result = Q::SUCCESSINTET;
  const std::string number = std::to_string(m.pointmark(v));
  const char* kinds[3][2] = {{" in tetrahedron (", " in tetrahedron ("},
                             {" on face (", " on face ("},
                             {" on edge (", " from edge ("}};
  m.behavior->verbose = 2;
  std::string out;
  ASSERT_EQ(testing_mesh::thrown(
                [&] {
                  switch (r.kind) {
                    case INTET:
                      m.splittetrahedron(v, &h, &q);
                      break;
                    case ONFACE:
                      m.splittetface(v, &h, &q);
                      result = Q::SUCCESSONFACE;
                      break;
                    case ONEDGE:
                      m.splittetedge(v, &h, &q);
                      result = Q::SUCCESSONEDGE;
                      break;
                  }
                },
                &out),
            0);
  m.behavior->verbose = 0;
  EXPECT_EQ(testing_mesh::occurrences(out, "  Inserting point " + number + kinds[r.kind][0]), 1)
      << out;
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  EXPECT_EQ(testing_mesh::exactvolume6(m), volume);
  EXPECT_TRUE(Q::org(h) == v || Q::dest(h) == v || Q::apex(h) == v || Q::oppo(h) == v);
  if (r.kind == INTET) {
    EXPECT_EQ(m.tetpool->livecount, tets + 3);
    EXPECT_EQ(m.hullfacecount, hull);
    EXPECT_EQ(q.len(), 4);
  } else if (r.kind == ONFACE) {
    const bool onhull = r.at == HULL;
    EXPECT_EQ(m.tetpool->livecount, tets + (onhull ? 2 : 4));
    EXPECT_EQ(m.hullfacecount, hull + (onhull ? 2 : 0));
    EXPECT_EQ(q.len(), onhull ? 3 : 6);
  } else if (r.at != SEGMENT && r.at != RING3) {
    EXPECT_EQ(m.tetpool->livecount, tets + around);
    EXPECT_EQ(m.hullfacecount, hull + (open ? 2 : 0));
    EXPECT_EQ(q.len(), 2 * around);
  } else {
    EXPECT_EQ(m.hullfacecount, hull + 2);
    EXPECT_EQ(q.len(), 2 * (m.tetpool->livecount - tets));
  }
  if (m.respectsubfaces) {
    EXPECT_EQ(m.subfacepool->livecount, subs + r.subfacesmade);
    EXPECT_EQ(m.subsegpool->livecount, segs + r.subsegsmade);
    // Every hull face still carries a subface.
    long covered = 0;
    m.tetpool->traversalinit();
    while (Q::tetrahedron t = m.tetrahedrontraverse()) {
      for (int loc = 0; loc < 4; loc++) {
        Q::triface f{t, loc, 0}, n;
        Q::face s;
        Q::sym(f, n);
        Q::tspivot(f, s);
        if (n.tet == m.dummytet && s.sh != m.dummysh) covered++;
      }
    }
    EXPECT_EQ(covered, m.hullfacecount);
  }
  while (!q.empty()) {
    const auto* e = static_cast<const Q::badface*>(q.pop());
    EXPECT_EQ(Q::org(e->tt), e->forg);
    EXPECT_EQ(Q::dest(e->tt), e->fdest);
    EXPECT_EQ(Q::apex(e->tt), e->fapex);
    EXPECT_EQ(Q::oppo(e->tt), v) << "a queued face is no outer face of the new point's star";
  }

  m.behavior->verbose = 2;
  ASSERT_EQ(
      testing_mesh::thrown(
          [&] { m.undosite(result, &h, Q::org(h), Q::dest(h), Q::apex(h), Q::oppo(h)); }, &out),
      0);
  m.behavior->verbose = 0;
  EXPECT_EQ(testing_mesh::occurrences(out, "  Removing point " + number + kinds[r.kind][1]), 1)
      << out;
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  EXPECT_EQ(testing_mesh::describemesh(m), before);
  EXPECT_EQ(m.tetpool->livecount, tets);
  EXPECT_EQ(m.hullfacecount, hull);
  if (m.respectsubfaces) {
    EXPECT_EQ(m.subfacepool->livecount, subs);
    EXPECT_EQ(m.subsegpool->livecount, segs);
  }
}

// An edge split starts from any handle of the edge, whichever way it runs
// along it and whichever face it names: the segment 0-1 of the cube with
// subfaces, split at its midpoint from each of them and taken back.
TEST(InsertionSplitHandles, EveryHandleOfASegment) {
  const meshinput d = cubewithsurface();
  builtmesh probe(d);
  const point a = probe.pts[0], b = probe.pts[1];
  int tried = 0;
  for (size_t t = 0; t < probe.tets.size(); t++) {
    for (int loc = 0; loc < 4; loc++) {
      for (int ver = 0; ver < 6; ver++) {
        Q::triface ph{probe.tets[t], loc, ver};
        const std::set<point> ends = {Q::org(ph), Q::dest(ph)};
        if (ends != std::set<point>{a, b}) continue;
        tried++;
        SCOPED_TRACE("tetrahedron " + std::to_string(t) + " face " + std::to_string(loc) +
                     " version " + std::to_string(ver));
        builtmesh bm(d);
        Q& m = bm.m;
        Q::triface h{bm.tets[t], loc, ver};
        const std::set<std::string> before = testing_mesh::describemesh(m);
        point v;
        m.makepoint(&v);
        for (int k = 0; k < 3; k++) v[k] = (Q::org(h)[k] + Q::dest(h)[k]) / 2;
        Q::queue q(sizeof(Q::badface));
        std::string out;
        ASSERT_EQ(testing_mesh::thrown([&] { m.splittetedge(v, &h, &q); }, &out), 0) << out;
        EXPECT_EQ(testing_mesh::checkmesh(m), "");
        ASSERT_EQ(testing_mesh::thrown(
                      [&] { m.undosite(Q::SUCCESSONEDGE, &h, Q::org(h), Q::dest(h), Q::apex(h), Q::oppo(h)); },
                      &out),
                  0)
            << out;
        EXPECT_EQ(testing_mesh::describemesh(m), before);
      }
    }
  }
  EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, InsertionSplit, ::testing::ValuesIn(splitrows),
                         [](const ::testing::TestParamInfo<splitrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace qembra_141

namespace qembra_141 {
namespace {

// A facet of two triangles alone, no tetrahedra: (0, 1, 2) and (1, 3, 2)
// share the edge 1-2; 0-1 is a segment whose ring is the one subface
// (0, 1, 2), 1-3 one likewise.
meshinput twotriangles() {
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}};
  d.switches = "p";
  d.triangles = {{0, 1, 2}, {1, 3, 2}};
  d.segments = {{0, 1}, {1, 3}};
  return d;
}

struct subrow {
  const char* name;
  bool onedge;
  std::array<int, 2> edge;     // positions of the edge's corners (or a face corner pair)
  std::array<int, 3> weights;  // of origin, destination, apex (sum 4)
  long subfacesmade, subsegsmade, queued;
  bool selfring;  // the piece at the segment forms a ring with itself
};
void PrintTo(const subrow& r, std::ostream* os) { *os << r.name; }

const subrow subrows[] = {
    {"subface_by_segment", false, {0, 1}, {1, 1, 2}, 2, 0, 3, false},
    {"subedge_inner", true, {1, 2}, {2, 2, 0}, 2, 0, 4, false},
    {"subedge_segment_ring_of_one", true, {0, 1}, {2, 2, 0}, 1, 1, 2, true},
};

class InsertionSubSplit : public ::testing::TestWithParam<subrow> {};

TEST_P(InsertionSubSplit, ConsistentAndUndone) {
  const subrow& r = GetParam();
  builtmesh bm(twotriangles());
  Q& m = bm.m;
  ASSERT_EQ(testing_mesh::checkmesh(m), "");
  Q::face s{bm.subfaces[0], 0};
  m.findedge(&s, bm.pts[r.edge[0]], bm.pts[r.edge[1]]);
  // As the surface stage leaves a segment of one facet: its ring is the
  // one subface, linked to itself.
  if (r.selfring) Q::setspivot(s, s);
  const point c[3] = {Q::sorg(s), Q::sdest(s), Q::sapex(s)};
  point v;
  m.makepoint(&v);
  for (int k = 0; k < 3; k++) {
    v[k] = (r.weights[0] * c[0][k] + r.weights[1] * c[1][k] + r.weights[2] * c[2][k]) / 4.0;
  }
  const std::set<std::string> before = testing_mesh::describemesh(m);
  const long subs = m.subfacepool->livecount, segs = m.subsegpool->livecount;
  Q::queue q(sizeof(Q::badface));
  m.behavior->verbose = 2;
  std::string out;
  ASSERT_EQ(testing_mesh::thrown(
                [&] {
                  if (r.onedge) {
                    m.splitsubedge(v, &s, &q);
                  } else {
                    m.splitsubface(v, &s, &q);
                  }
                },
                &out),
            0);
  m.behavior->verbose = 0;
  const std::string head = "  Inserting point " + std::to_string(m.pointmark(v));
  if (r.onedge) {
    // A subsegment is named, an edge without one gets a blank.
    EXPECT_EQ(testing_mesh::occurrences(out, head + " on subedge ("), 1) << out;
    EXPECT_EQ(testing_mesh::occurrences(out, r.subsegsmade ? ") (seg).\n" : ")  .\n"), 1) << out;
  } else {
    EXPECT_EQ(testing_mesh::occurrences(out, head + " on subface ("), 1) << out;
  }
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  EXPECT_EQ(m.subfacepool->livecount, subs + r.subfacesmade);
  EXPECT_EQ(m.subsegpool->livecount, segs + r.subsegsmade);
  EXPECT_EQ(q.len(), r.queued);
  while (!q.empty()) {
    const auto* e = static_cast<const Q::badface*>(q.pop());
    EXPECT_EQ(Q::sorg(e->ss), e->forg);
    EXPECT_EQ(Q::sdest(e->ss), e->fdest);
    EXPECT_TRUE(e->forg != v && e->fdest != v) << "a queued edge is no outer edge";
  }
  if (r.selfring) {
    // The new piece at the segment's far half links to itself there, and
    // the segment reads a - v - b.
    m.subsegpool->traversalinit();
    int halves = 0;
    while (Q::shellface seg = m.shellfacetraverse(m.subsegpool)) {
      const std::set<point> ends{seg[3], seg[4]};
      if (ends == std::set<point>{c[0], v} || ends == std::set<point>{v, c[1]}) {
        halves++;
        Q::face sub = Q::shellword(seg, 0), next;
        m.findedge(&sub, seg[3], seg[4]);
        Q::spivot(sub, next);
        EXPECT_EQ(next.sh, sub.sh);
      }
    }
    EXPECT_EQ(halves, 2);
  }
  if (r.onedge) {
    EXPECT_EQ(Q::sorg(s), c[0]);
    Q::face back = s;
    m.findedge(&back, c[0], v);
    m.unsplitsubedge(&back);
  } else {
    m.unsplitsubface(&s);
  }
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  EXPECT_EQ(testing_mesh::describemesh(m), before);
  EXPECT_EQ(m.subfacepool->livecount, subs);
  EXPECT_EQ(m.subsegpool->livecount, segs);
}

INSTANTIATE_TEST_SUITE_P(Rows, InsertionSubSplit, ::testing::ValuesIn(subrows),
                         [](const ::testing::TestParamInfo<subrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace qembra_141

namespace qembra_141 {
namespace {

// Every piece of a split carries the element attribute and the volume
// bound (-a without a number) of the tetrahedron it was cut from.
TEST(InsertionSplitFields, AttributesAndVolumeBoundsCarried) {
  for (int kind = 0; kind < 3; kind++) {
    meshinput d = testing_mesh::cube5();
    d.switches = "pa";
    for (size_t i = 0; i < d.tets.size(); i++) d.tetattributes.push_back({1.5 + (double)i});
    builtmesh bm(d);
    Q& m = bm.m;
    ASSERT_TRUE(m.behavior->regionvolume);
    for (size_t i = 0; i < bm.tets.size(); i++)
      m.setvolumebound(bm.tets[i], 0.25 * (double)(i + 1));
    // Each piece belongs to the original tetrahedron its centroid lies in.
    auto fields = [&](Q::tetrahedron t) {
      return std::make_pair(m.elemattribute(t, 0), m.volumebound(t));
    };
    std::vector<std::pair<std::array<point, 4>, std::pair<double, double>>> original;
    for (Q::tetrahedron t : bm.tets) original.push_back({{t[4], t[5], t[6], t[7]}, fields(t)});
    auto contains = [](const std::array<point, 4>& t, const double* p) {
      const double o = testing_mesh::orientation(t[0], t[1], t[2], t[3]);
      for (int i = 0; i < 4; i++) {
        std::array<point, 4> u = t;
        u[i] = const_cast<point>(p);
        if (testing_mesh::orientation(u[0], u[1], u[2], u[3]) * o <= 0.0) return false;
      }
      return true;
    };
    Q::triface h{bm.tets[4], 0, 0};  // the inner tetrahedron: every face inside
    const point c[3] = {Q::org(h), Q::dest(h), Q::apex(h)};
    point v;
    m.makepoint(&v);
    for (int k = 0; k < 3; k++) {
      v[k] = kind == 0   ? (c[0][k] + c[1][k] + c[2][k] + Q::oppo(h)[k]) / 4.0
             : kind == 1 ? (c[0][k] + c[1][k] + 2 * c[2][k]) / 4.0
                         : (c[0][k] + c[1][k]) / 2.0;
    }
    if (kind == 0) m.splittetrahedron(v, &h, nullptr);
    if (kind == 1) m.splittetface(v, &h, nullptr);
    if (kind == 2) m.splittetedge(v, &h, nullptr);
    ASSERT_EQ(testing_mesh::checkmesh(m), "");
    m.tetpool->traversalinit();
    int pieces = 0;
    while (Q::tetrahedron t = m.tetrahedrontraverse()) {
      double centroid[3];
      for (int k = 0; k < 3; k++) centroid[k] = (t[4][k] + t[5][k] + t[6][k] + t[7][k]) / 4.0;
      int matched = 0;
      for (const auto& o : original) {
        if (!contains(o.first, centroid)) continue;
        EXPECT_EQ(fields(t), o.second) << "split kind " << kind;
        matched++;
      }
      EXPECT_EQ(matched, 1) << "split kind " << kind;
      pieces++;
    }
    EXPECT_GT(pieces, 5);
  }
}

}  // namespace
}  // namespace qembra_141

namespace qembra_141 {
namespace {

// A point meant for the edge 0-1, tested against every tetrahedron around
// the edge before the split: both pieces of each must keep its orientation.
struct keeprow {
  const char* name;
  std::vector<std::array<double, 3>> points;  // the edge's ends first
  std::vector<std::array<int, 4>> tets;
  std::array<double, 3> v;
  bool keeps;
};
void PrintTo(const keeprow& r, std::ostream* os) { *os << r.name; }

// The edge 0-1 of a flat tetrahedron (0, 1, 2, 3), 1e-9 thick over the
// edge, with the tetrahedron (0, 1, 2, 4) below it.
const std::vector<std::array<double, 3>> sliverpoints = {
    {0, 0, 0}, {2, 0, 0}, {1, 1, 1e-9}, {1, -1, 1e-9}, {1, 0, -1}};
const std::vector<std::array<int, 4>> slivertets = {{0, 1, 2, 3}, {0, 1, 2, 4}};

// A segment's ends and its split point rounded to doubles, as they came
// from a model exported from a CAD program: the point lies 8.7e-16 off the
// segment, beyond a face of the nearly flat tetrahedron (0, 1, 2, 3) at
// the segment (its orientation determinant is 4e-17).
const std::vector<std::array<double, 3>> roundedpoints = {
    {-64.425704769488448, 14.613475455111287, 0.83499888958052437},
    {-64.208274221394049, 14.569659295135747, 0.83620565113353718},
    {-64.33403459931606, 14.601381628900668, 0.9353065570651922},
    {-64.34213125574666, 14.590254532054233, 0.7356638422819775}};

const keeprow keeprows[] = {
    {"midpoint_on_the_edge", sliverpoints, slivertets, {1, 0, 0}, true},
    {"off_the_edge_inside_the_sliver", sliverpoints, slivertets, {1, 0, 5e-10}, true},
    {"off_the_edge_inside_the_tetrahedron_below", sliverpoints, {{0, 1, 2, 4}}, {1, 0, -1e-10}, true},
    {"beyond_the_slivers_far_edge", sliverpoints, slivertets, {1, 0, 2e-9}, false},
    {"below_the_edge_between_the_slivers_end_faces", sliverpoints, slivertets, {1, 0, -1e-10}, true},
    {"beyond_an_end_of_the_edge", sliverpoints, slivertets, {3, 0, 0}, false},
    {"rounded_split_point_of_a_model",
     roundedpoints,
     {{0, 1, 2, 3}},
     {-64.316989495441248, 14.591567375123518, 0.83560227035703072},
     false},
};

class InsertionEdgeSplitOrientation : public ::testing::TestWithParam<keeprow> {};

TEST_P(InsertionEdgeSplitOrientation, EveryPieceKeepsItsTurn) {
  const keeprow& r = GetParam();
  meshinput d;
  d.points = r.points;
  d.tets = r.tets;
  builtmesh bm(d);
  Q& m = bm.m;
  ASSERT_EQ(testing_mesh::checkmesh(m), "");
  point v;
  m.makepoint(&v);
  for (int k = 0; k < 3; k++) v[k] = r.v[k];
  // From every handle of the edge, either way along it.
  std::vector<Q::triface> handles;
  for (Q::tetrahedron t : bm.tets) {
    for (int loc = 0; loc < 4; loc++) {
      for (int ver = 0; ver < 6; ver++) {
        const Q::triface h{t, loc, ver};
        const std::set<point> ends = {Q::org(h), Q::dest(h)};
        if (ends == std::set<point>{bm.pts[0], bm.pts[1]}) handles.push_back(h);
      }
    }
  }
  ASSERT_FALSE(handles.empty());
  for (const Q::triface& h : handles) {
    EXPECT_EQ(m.edgesplitkeepsorientation(v, h), r.keeps) << "face " << h.loc << " version " << h.ver;
  }
  if (!r.keeps) return;
  // A point that keeps every piece splits the edge to a consistent mesh.
  Q::triface h = handles[0];
  m.splittetedge(v, &h, nullptr);
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, InsertionEdgeSplitOrientation, ::testing::ValuesIn(keeprows),
                         [](const ::testing::TestParamInfo<keeprow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace qembra_141
