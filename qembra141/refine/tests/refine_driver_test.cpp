// The quality stage: whole runs on point sets with -q and -a, checked in
// rationals (the same hull volume, every face in at most two tetrahedra
// turned alike) and against the ratio and volume bounds; the steps after
// the boundary written out, with and without smoothing; a bad tetrahedron
// left by a refused boundary split; its -V lines; and the shell types it
// marks on small meshes with segments and subfaces.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qembra141/pipeline/pipeline.h"
#include "qembra141/refine/tests/refine_fixture.h"
#include "qembra141/tests/meshbuilder.h"
#include "qembra141/tests/wholerun_check.h"
#include "qembra/tests/exactgeom.h"
#include "vxtest/exactsigns.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef std::vector<xyz> cloud;

struct exchange {
  qembraio io;
  exchange() { io.initialize(); }
  ~exchange() { io.deinitialize(); }
  exchange(const exchange&) = delete;
  exchange& operator=(const exchange&) = delete;
};

cloud cubecorners() {
  cloud c;
  for (int i = 0; i < 8; i++) c.push_back({(double)(i & 1), (double)((i >> 1) & 1), (double)(i >> 2)});
  return c;
}

// The cube's corners and n seeded random points inside: the hull stays
// the unit cube, whose faces hold the boundary's new points exactly.
cloud randomcloud(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.05, 0.95);
  cloud c = cubecorners();
  for (int i = 0; i < n; i++) c.push_back({u(gen), u(gen), u(gen)});
  return c;
}

// The Delaunay tetrahedra of the points (a plain run), positions from 0.
std::vector<std::array<int, 4>> delaunaytets(const cloud& pts) {
  exchange in, out;
  meshinput d;
  for (const xyz& p : pts) d.points.push_back(p);
  fillinput(in.io, d);
  std::string printed;
  EXPECT_EQ(thrown([&] { tetrahedralize("Q", &in.io, &out.io, nullptr); }, &printed), 0) << printed;
  std::vector<std::array<int, 4>> tets;
  for (int t = 0; t < out.io.numberoftetrahedra; t++) {
    const int* c = out.io.tetrahedronlist + 4 * t;
    tets.push_back({c[0], c[1], c[2], c[3]});
  }
  return tets;
}

// The mesh the boundary steps leave for the quality stage on a point set:
// the Delaunay tetrahedra, a subface on every hull face and a segment on
// every hull edge where the hull bends.
meshinput hullmesh(const cloud& pts, const char* switches) {
  meshinput d;
  for (const xyz& p : pts) d.points.push_back(p);
  d.tets = delaunaytets(pts);
  d.triangles = hulltriangles(d);
  std::map<std::pair<int, int>, std::vector<int>> edges;  // edge -> third corners
  for (const auto& t : d.triangles) {
    for (int k = 0; k < 3; k++) {
      const int a = t[k], b = t[(k + 1) % 3];
      edges[{std::min(a, b), std::max(a, b)}].push_back(t[(k + 2) % 3]);
    }
  }
  for (const auto& e : edges) {
    const auto& p = d.points;
    const int a = e.first.first, b = e.first.second;
    if (orientq(p[a], p[b], p[e.second[0]], p[e.second[1]]) != 0) d.segments.push_back({a, b});
  }
  d.switches = switches;
  return d;
}

// The corners of every live tetrahedron of the mesh, in pool order.
std::vector<std::array<xyz, 4>> meshtets(qembramesh& m) {
  std::vector<std::array<xyz, 4>> tets;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    std::array<xyz, 4> c;
    for (int k = 0; k < 4; k++) {
      const qembramesh::point p = qembramesh::tetcorner(t, k);
      c[k] = {p[0], p[1], p[2]};
    }
    tets.push_back(c);
  }
  return tets;
}

// Six times the volume of abcd, exactly, with its sign.
mpq_class sixvolume(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  return vxtest::volume6(a.data(), b.data(), c.data(), d.data());
}

// What keeps the tetrahedra from being a tetrahedralization: a flat or
// turned tetrahedron, a face of three, an open face with corners on both
// sides ("" when nothing). The exact total volume goes to *total.
std::string tetfaults(const std::vector<std::array<xyz, 4>>& tets, mpq_class* total) {
  std::string faults;
  std::map<std::array<xyz, 3>, int> faces;
  std::vector<xyz> all;
  int sign = 0;
  *total = 0;
  for (size_t t = 0; t < tets.size(); t++) {
    const std::array<xyz, 4>& c = tets[t];
    const mpq_class v = sixvolume(c[0], c[1], c[2], c[3]);
    if (sgn(v) == 0) faults += "tetrahedron " + std::to_string(t) + " is flat\n";
    if (sign != 0 && sgn(v) != sign) faults += "tetrahedron " + std::to_string(t) + " turned\n";
    sign = sgn(v);
    *total += abs(v);
    for (int skip = 0; skip < 4; skip++) {
      std::array<xyz, 3> f;
      for (int k = 0, j = 0; k < 4; k++) {
        if (k != skip) f[j++] = c[k];
      }
      std::sort(f.begin(), f.end());
      faces[f]++;
    }
    all.insert(all.end(), c.begin(), c.end());
  }
  for (const auto& f : faces) {
    if (f.second > 2) faults += "a face of three tetrahedra\n";
    if (f.second != 1) continue;
    int below = 0, above = 0;
    for (const xyz& p : all) {
      const int s = orientq(f.first[0], f.first[1], f.first[2], p);
      below += s < 0;
      above += s > 0;
    }
    if (below > 0 && above > 0) faults += "an open face inside the hull\n";
  }
  *total /= 6;
  return faults;
}

double dist(const xyz& a, const xyz& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// Radius-edge ratio and volume of one tetrahedron (in long double).
void shape(const std::array<xyz, 4>& c, double* ratio, double* volume) {
  long double r[3][3], rhs[3];
  for (int i = 0; i < 3; i++) {
    long double l = 0;
    for (int k = 0; k < 3; k++) {
      r[i][k] = (long double)c[i][k] - c[3][k];
      l += r[i][k] * r[i][k];
    }
    rhs[i] = l / 2;
  }
  const long double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                          r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                          r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
  long double x[3];
  for (int col = 0; col < 3; col++) {
    long double m[3][3];
    for (int i = 0; i < 3; i++)
      for (int k = 0; k < 3; k++) m[i][k] = k == col ? rhs[i] : r[i][k];
    x[col] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
              m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
             det;
  }
  double shortest = dist(c[0], c[1]);
  for (int i = 0; i < 4; i++)
    for (int j = i + 1; j < 4; j++) shortest = std::min(shortest, dist(c[i], c[j]));
  *ratio = (double)(std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) / shortest);
  *volume = (double)(std::fabs(det) / 6);
}

// Whether a corner lies on a face of the unit cube.
bool onboundary(const std::array<xyz, 4>& c) {
  for (const xyz& p : c)
    for (double v : p)
      if (v == 0.0 || v == 1.0) return true;
  return false;
}

struct qualitycase {
  const char* name;
  cloud points;
  const char* switches;
  double ratio;   // the radius-edge bound, 0: none
  double volume;  // the -a bound, 0: none
  bool rejects;   // a bound below 2: bad ones may be left inside
};
void PrintTo(const qualitycase& c, std::ostream* os) { *os << c.name; }

const qualitycase qualitycases[] = {
    {"cube_q", cubecorners(), "Qq", 2.0, 0, false},
    {"cube_q1_2", cubecorners(), "Qq1.2", 1.2, 0, true},
    {"cube_a", cubecorners(), "Qa0.01", 2.0, 0.01, false},
    {"cube_qa", cubecorners(), "Qqa0.05", 2.0, 0.05, false},
    {"cloud_q", randomcloud(40, 3), "Qq", 2.0, 0, false},
    {"cloud_q1_2", randomcloud(40, 3), "Qq1.2", 1.2, 0, true},
    {"cloud_a", randomcloud(40, 3), "Qa0.01", 2.0, 0.01, false},
    {"cloud_qa", randomcloud(40, 3), "Qqa0.05", 2.0, 0.05, false},
};

class QualityRuns : public ::testing::TestWithParam<qualitycase> {};

// The refined mesh fills the same hull, exactly, and every tetrahedron
// meets the bounds asked for.
TEST_P(QualityRuns, SameHullAndTheBoundsMet) {
  const qualitycase& c = GetParam();
  builtmesh bm(hullmesh(c.points, c.switches));
  bm.m.steinersleft = bm.b.maxsteiner;  // as the run sets it from -S
  mpq_class hull, total;
  ASSERT_EQ(tetfaults(meshtets(bm.m), &hull), "");
  std::string printed;
  ASSERT_EQ(thrown([&] { bm.m.enforcequality(); }, &printed), 0) << printed;
  EXPECT_EQ(printed, "");
  const std::vector<std::array<xyz, 4>> tets = meshtets(bm.m);
  EXPECT_EQ(tetfaults(tets, &total), "");
  EXPECT_EQ(total, hull) << total.get_d() << " " << hull.get_d();
  EXPECT_GE(bm.m.pointpool->livecount, (long)c.points.size());
  EXPECT_EQ(bm.m.badsegpool, nullptr);
  EXPECT_EQ(bm.m.badsubpool, nullptr);
  EXPECT_EQ(bm.m.badtetpool, nullptr);
  for (size_t t = 0; t < tets.size(); t++) {
    double ratio, volume;
    shape(tets[t], &ratio, &volume);
    // A circumcentre outside the cube, or one refused because it lies too
    // near the boundary, leaves its tetrahedron as it is; such a
    // tetrahedron has a corner on the boundary. Below the bound 2 refused
    // points may leave bad ones inside too.
    if (c.ratio > 0 && !onboundary(tets[t]) && ratio > c.ratio * (1 + 1e-9)) {
      EXPECT_TRUE(c.rejects) << "tetrahedron " << t << " ratio " << ratio;
    }
    if (c.volume > 0 && !onboundary(tets[t])) {
      EXPECT_LE(volume, c.volume * (1 + 1e-9)) << "tetrahedron " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, QualityRuns, ::testing::ValuesIn(qualitycases));

// Whether the lines appear in this order in the text.
std::string missinglines(const std::string& text, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& l : lines) {
    const size_t found = text.find(l, at);
    if (found == std::string::npos) return l;
    at = found + l.size();
  }
  return "";
}

// -V names each step and counts its points; the counts add up to the
// points the stage made. Without a ratio or volume bound (-q0) the
// tetrahedra are not tested, while the boundary is still repaired.
TEST(QualityStage, VerboseLinesCountThePoints) {
  builtmesh bm(hullmesh(randomcloud(40, 3), "Vq"));
  bm.m.steinersleft = -1;
  const long before = bm.m.pointpool->livecount;
  std::string printed;
  ASSERT_EQ(thrown([&] { bm.m.enforcequality(); }, &printed), 0) << printed;
  const long added = bm.m.pointpool->livecount - before;
  ASSERT_GT(added, 0);
  EXPECT_EQ(missinglines(printed, {"Adding Steiner points to enforce quality.\n",
                                   "  Calculating local feature sizes.\n",
                                   "  Marking sharp subsegments.\n", "  0 sharp segments.\n",
                                   "  Marking skinny subfaces.\n", "  0 skinny subfaces.\n",
                                   " split points.\n", " split points.\n",
                                   "  Splitting bad tetrahedra.\n", " refinement points.\n",
                                   "  Totally added " + std::to_string(added) + " points.\n"}),
            "")
      << printed;
  long sum = 0;
  for (const char* tail : {" split points.\n", " refinement points.\n"}) {
    for (size_t at = printed.find(tail); at != std::string::npos; at = printed.find(tail, at + 1)) {
      const size_t start = printed.rfind("  ", at);
      sum += std::stol(printed.substr(start, at - start));
    }
  }
  EXPECT_EQ(sum, added) << printed;

  builtmesh noratio(hullmesh(randomcloud(40, 3), "Vq0"));
  noratio.m.steinersleft = -1;
  ASSERT_EQ(thrown([&] { noratio.m.enforcequality(); }, &printed), 0) << printed;
  EXPECT_EQ(printed.find("refinement points"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Splitting bad tetrahedra"), std::string::npos) << printed;
  EXPECT_EQ(missinglines(printed, {" split points.\n", " split points.\n", "  Totally added "}), "")
      << printed;
}

// With the budget used up (-S0) the stage marks and sizes but adds nothing.
TEST(QualityStage, NoBudgetAddsNothing) {
  builtmesh bm(hullmesh(randomcloud(40, 3), "Vq"));
  bm.m.steinersleft = 0;
  const long before = bm.m.pointpool->livecount;
  std::string printed;
  ASSERT_EQ(thrown([&] { bm.m.enforcequality(); }, &printed), 0) << printed;
  EXPECT_EQ(bm.m.pointpool->livecount, before);
  EXPECT_NE(printed.find("  Totally added 0 points.\n"), std::string::npos) << printed;
  EXPECT_EQ(bm.m.badtetpool, nullptr);
}

double degrees(double d) { return d * M_PI / 180.0; }

// Two facets meeting at the segment a-m-b (two subsegments) along z at
// `angle` degrees, the wedge between them filled; with `onesided` only
// the first facet is there.
meshinput wedge(double angle, bool onesided) {
  meshinput d;
  d.points = {{0, 0, 0}, {0, 0, 0.5}, {0, 0, 1}, {1, 0, 0.5},
              {std::cos(degrees(angle)), std::sin(degrees(angle)), 0.5}};
  d.tets = {{0, 1, 3, 4}, {1, 2, 3, 4}};
  d.triangles = {{0, 1, 3}, {1, 2, 3}};
  if (!onesided) {
    d.triangles.push_back({0, 1, 4});
    d.triangles.push_back({1, 2, 4});
  }
  d.segments = {{0, 1, 2}};
  d.switches = "Vpq";
  return d;
}

struct sharpcase {
  const char* name;
  double angle;
  bool onesided;
  int type;  // of both subsegments
};
void PrintTo(const sharpcase& c, std::ostream* os) { *os << c.name; }

const sharpcase sharpcases[] = {
    {"at_80_degrees", 80, false, qembramesh::SHARP_SHELL},
    {"at_90_degrees", 90, false, qembramesh::PLAIN_SHELL},
    {"one_subface", 30, true, qembramesh::PLAIN_SHELL},
};

class SharpSegments : public ::testing::TestWithParam<sharpcase> {};

// The whole chain takes the type its first subsegment decides; a type left
// from before is overwritten.
TEST_P(SharpSegments, WholeChainMarked) {
  const sharpcase& c = GetParam();
  builtmesh bm(wedge(c.angle, c.onesided));
  ASSERT_EQ(bm.subsegs.size(), 1u);
  ASSERT_EQ(bm.subsegs[0].size(), 2u);
  for (qembramesh::shellface sh : bm.subsegs[0]) bm.m.setshelltype(sh, qembramesh::SKINNY_SHELL);
  std::string printed;
  ASSERT_EQ(thrown([&] { bm.m.marksharpsubsegs(89.0); }, &printed), 0) << printed;
  for (qembramesh::shellface sh : bm.subsegs[0]) EXPECT_EQ(bm.m.shelltype(sh), c.type);
  const int count = c.type == qembramesh::SHARP_SHELL ? 1 : 0;
  EXPECT_EQ(printed, "  Marking sharp subsegments.\n  " + std::to_string(count) + " sharp segments.\n");
}

INSTANTIATE_TEST_SUITE_P(Marks, SharpSegments, ::testing::ValuesIn(sharpcases));

// A facet corner o between the segments o-p and o-q at `angle` degrees;
// the subface o p q and its neighbour p r q across the edge p-q (no
// segment) form one region, o w p lies across the segment o-p.
meshinput corner(double angle) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {std::cos(degrees(angle)), std::sin(degrees(angle)), 0},
              {1.3, 0.3, 0}, {0.5, -1, 0}, {0.5, 0.1, 1}};
  d.tets = {{0, 1, 2, 5}, {1, 3, 2, 5}, {0, 4, 1, 5}};
  d.triangles = {{0, 1, 2}, {1, 3, 2}, {0, 4, 1}};
  d.segments = {{0, 1}, {0, 2}};
  d.switches = "Vpq";
  return d;
}

// The mark covers the region around the skinny corner and stops at the
// segments; a subface it does not reach keeps its type.
TEST(SkinnySubfaces, RegionAroundASmallCorner) {
  for (double angle : {10.0, 30.0}) {
    builtmesh bm(corner(angle));
    const qembramesh::face opq = subfaceof(bm, 0, 1, 2), prq = subfaceof(bm, 1, 3, 2),
                           owp = subfaceof(bm, 0, 4, 1);
    ASSERT_NE(opq.sh, nullptr);
    ASSERT_NE(prq.sh, nullptr);
    ASSERT_NE(owp.sh, nullptr);
    bm.m.setshelltype(owp.sh, qembramesh::SHARP_SHELL);
    std::string printed;
    ASSERT_EQ(thrown([&] { bm.m.markskinnysubfaces(19.0); }, &printed), 0) << printed;
    const int want = angle < 19 ? qembramesh::SKINNY_SHELL : qembramesh::PLAIN_SHELL;
    EXPECT_EQ(bm.m.shelltype(opq.sh), want) << angle;
    EXPECT_EQ(bm.m.shelltype(prq.sh), want) << angle;
    EXPECT_EQ(bm.m.shelltype(owp.sh), qembramesh::SHARP_SHELL) << angle;
    EXPECT_EQ(printed, std::string("  Marking skinny subfaces.\n  ") + (angle < 19 ? "2" : "0") +
                           " skinny subfaces.\n");
  }
}

struct pointsetrow {
  const char* name;
  const char* switches;
  bool delaunay;  // no flip of smoothing: every face passes the empty-sphere test
};
void PrintTo(const pointsetrow& r, std::ostream* os) { *os << r.name; }

const pointsetrow pointsetrows[] = {
    {"no_smoothing", "qs180nQ", true},
    {"smoothing", "qnQ", false},
};

class RefinePointSet : public ::testing::TestWithParam<pointsetrow> {};

// 300 seeded random points in the unit cube with its corners, from the
// boundary the run leaves on a point set on: added points, quality and
// smoothing, the output made and written as a run does. The tetrahedra
// fill the cube exactly; without smoothing the mesh stays Delaunay.
TEST_P(RefinePointSet, WrittenMeshSoundWithTheCubesVolume) {
  const pointsetrow& r = GetParam();
  builtmesh bm(hullmesh(randomcloud(300, 17), r.switches));
  bm.m.steinersleft = bm.b.maxsteiner;
  exchange out;
  std::string printed;
  ASSERT_EQ(thrown([&] {
              pipeline::runclock clock(&bm.b);
              pipeline::improve(bm.m, nullptr, clock);
              pipeline::prepareoutput(bm.m);
              pipeline::writeout(bm.m, &out.io);
            }, &printed),
            0)
      << printed;
  const qembraio& o = out.io;
  EXPECT_GT(o.numberofpoints, 308);
  wholerun::tetlists t;
  t.points = o.pointlist;
  t.npoints = o.numberofpoints;
  t.corners = o.tetrahedronlist;
  t.neighbors = o.neighborlist;
  t.ntets = o.numberoftetrahedra;
  t.first = o.firstnumber;
  t.delaunay = r.delaunay;
  EXPECT_EQ(wholerun::faults(t, 6), "");
}

INSTANTIATE_TEST_SUITE_P(Runs, RefinePointSet, ::testing::ValuesIn(pointsetrows),
                         [](const ::testing::TestParamInfo<pointsetrow>& i) { return std::string(i.param.name); });

// Whether p lies strictly inside the smallest sphere through a, b, c.
bool indiametralball(const xyz& a, const xyz& b, const xyz& c, const xyz& p) {
  long double u[3], v[3], w[3];
  for (int k = 0; k < 3; k++) {
    u[k] = (long double)b[k] - a[k];
    v[k] = (long double)c[k] - a[k];
  }
  auto cross = [](const long double* x, const long double* y, long double* z) {
    z[0] = x[1] * y[2] - x[2] * y[1];
    z[1] = x[2] * y[0] - x[0] * y[2];
    z[2] = x[0] * y[1] - x[1] * y[0];
  };
  cross(u, v, w);
  long double vw[3], wu[3];
  cross(v, w, vw);
  cross(w, u, wu);
  const long double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2], vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2],
                    ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
  long double r2 = 0, d2 = 0;
  for (int k = 0; k < 3; k++) {
    const long double off = (uu * vw[k] + vv * wu[k]) / (2 * ww);
    r2 += off * off;
    const long double e = (long double)p[k] - (a[k] + off);
    d2 += e * e;
  }
  return d2 < r2;
}

// The circumcentre of a tetrahedron (in long double).
xyz circumcentre(const std::array<xyz, 4>& c) {
  long double r[3][3], rhs[3];
  for (int i = 0; i < 3; i++) {
    rhs[i] = 0;
    for (int k = 0; k < 3; k++) {
      r[i][k] = (long double)c[i][k] - c[3][k];
      rhs[i] += r[i][k] * r[i][k] / 2;
    }
  }
  auto det = [](long double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const long double whole = det(r);
  xyz x;
  for (int col = 0; col < 3; col++) {
    long double m[3][3];
    for (int i = 0; i < 3; i++)
      for (int k = 0; k < 3; k++) m[i][k] = k == col ? rhs[i] : r[i][k];
    x[col] = (double)(c[3][col] + det(m) / whole);
  }
  return x;
}

// The interior tetrahedra above the ratio bound.
std::vector<std::array<xyz, 4>> badinside(qembramesh& m, double bound) {
  std::vector<std::array<xyz, 4>> bad;
  for (const auto& c : meshtets(m)) {
    double ratio, volume;
    shape(c, &ratio, &volume);
    if (!onboundary(c) && ratio > bound * (1 + 1e-9)) bad.push_back(c);
  }
  return bad;
}

// -q1.2 on 40 random points leaves a tetrahedron inside with a ratio of
// about 1.57, by design: its circumcentre encroaches subfaces on the
// cube's side, so their split is tried instead; those split points
// encroach a subsegment of length 0.5 at a cube corner, and its midpoint,
// 0.25 from that corner, lies within the spacing ratio (0.5, -R's second
// number) times the corner's size (about 0.59): the segment split is
// refused. With the spacing ratio 0.3 nothing is refused and no
// tetrahedron inside stays above the bound.
TEST(RefineRefusedPoint, SegmentSplitNearACornerLeavesABadTetrahedron) {
  builtmesh refused(hullmesh(randomcloud(40, 3), "Qq1.2"));
  refused.m.steinersleft = -1;
  std::string printed;
  ASSERT_EQ(thrown([&] { refused.m.enforcequality(); }, &printed), 0) << printed;
  const std::vector<std::array<xyz, 4>> bad = badinside(refused.m, 1.2);
  ASSERT_FALSE(bad.empty());
  EXPECT_GT(refused.m.rejsegpts, 0);
  EXPECT_EQ(refused.m.rejtetpts, 0);
  EXPECT_EQ(refused.m.outbowatcircumcount, 0);
  for (const auto& c : bad) {
    const xyz centre = circumcentre(c);
    int encroached = 0;
    refused.m.subfacepool->traversalinit();
    while (qembramesh::shellface s = refused.m.shellfacetraverse(refused.m.subfacepool)) {
      xyz corner[3];
      for (int k = 0; k < 3; k++) {
        const qembramesh::point p = static_cast<qembramesh::point>(s[3 + k]);
        corner[k] = {p[0], p[1], p[2]};
      }
      encroached += indiametralball(corner[0], corner[1], corner[2], centre);
    }
    EXPECT_GT(encroached, 0) << centre[0] << " " << centre[1] << " " << centre[2];
  }

  builtmesh accepted(hullmesh(randomcloud(40, 3), "Qq1.2RR0.3"));
  accepted.m.steinersleft = -1;
  ASSERT_EQ(thrown([&] { accepted.m.enforcequality(); }, &printed), 0) << printed;
  EXPECT_EQ(badinside(accepted.m, 1.2).size(), 0u);
  EXPECT_EQ(accepted.m.rejsegpts + accepted.m.rejsubpts + accepted.m.rejtetpts, 0);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
