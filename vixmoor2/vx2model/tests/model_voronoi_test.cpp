// The Voronoi loaders: the diagram made from a mesh (vertices, edges with
// their outer ends, face triangles), the diagram read back from files, and
// failures that leave the Voronoi data cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model_testutil.h"
#include "qembra/io/behavior.h"
#include "qembra142/qembramesh.h"

using namespace vx2test;

namespace {

std::vector<char> cname(const std::string& s) {
  std::vector<char> v(s.begin(), s.end());
  v.push_back('\0');
  return v;
}

Outcome load3d(vixmoor2& m, const std::string& path, int flag) {
  std::vector<char> n = cname(path);
  return run([&] { return m.load_voronoi3d(n.data(), flag); });
}

Outcome load2d(vixmoor2& m, const std::string& path) {
  std::vector<char> n = cname(path);
  return run([&] { return m.load_voronoi2d(n.data()); });
}

void expectlines(const Outcome& o, const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    EXPECT_NE(o.out.find(l + "\n"), std::string::npos) << "missing: " << l << "\nin:\n" << o.out;
}

void expectcleared(const vixmoor2& m) {
  EXPECT_EQ(m.vpointlistlen, 0);
  EXPECT_EQ(m.vpointlist, nullptr);
  EXPECT_EQ(m.vedgelistlen, 0);
  EXPECT_EQ(m.vedgelist, nullptr);
  EXPECT_EQ(m.vfacelist, nullptr);
  EXPECT_EQ(m.switch_vorovertex, 0);
  EXPECT_EQ(m.switch_voroedge, 0);
  EXPECT_EQ(m.switch_voroface, 0);
}

double dist(const vx2Point& a, const double* b) {
  return std::sqrt((a.x - b[0]) * (a.x - b[0]) + (a.y - b[1]) * (a.y - b[1]) +
                   (a.z - b[2]) * (a.z - b[2]));
}

// ---------------------------------------------------------- one tetrahedron

// The tetrahedron at the origin with unit legs: its circumcentre
// (0.5, 0.5, 0.5) lies beyond the slanted face, inside the three others.
struct SingleCase {
  int flag;
  int edges;
  std::set<int> facets;  // the face numbers of the triangles
  std::vector<std::string> lines;
};
void PrintTo(const SingleCase& c, std::ostream* os) { *os << "flag " << c.flag; }

class VoronoiSingleTet : public testing::TestWithParam<SingleCase> {};

TEST_P(VoronoiSingleTet, VerticesEdgesFaces) {
  const SingleCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  Outcome o = load3d(*m, fixture("one.node"), c.flag);
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  expectlines(o, c.lines);
  ASSERT_EQ(m->vpointlistlen, 1);
  const double cc[3] = {0.5, 0.5, 0.5};
  EXPECT_LT(dist(m->vpointlist[0], cc), 1e-12);
  EXPECT_EQ(m->vpointlist[0].marker, 1);
  ASSERT_EQ(m->vedgelistlen, c.edges);
  EXPECT_EQ(m->switch_voroedge, c.edges > 0 ? 1 : 0);
  // Three edges stop at the circumcentres of the legs' faces, the fourth
  // leaves through the slanted face, one bounding-box diagonal long.
  std::set<std::string> ends;
  for (int k = 0; k < m->vedgelistlen; k++) {
    const vx2Simplex& e = m->vedgelist[k];
    EXPECT_LT(dist(e.cp, cc), 1e-12);
    EXPECT_EQ(e.vp.marker, -k);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g", e.vp.x, e.vp.y, e.vp.z);
    ends.insert(buf);
  }
  if (c.edges > 0) {
    EXPECT_EQ(ends, (std::set<std::string>{"0 0.5 0.5", "0.5 0 0.5", "0.5 0.5 0", "1.5 1.5 1.5"}));
  }
  ASSERT_NE(m->vfacelist, nullptr);
  std::set<int> facets;
  for (int i = 0; i < m->vfacelist->len(); i++) {
    const vx2VoroSubface* f = static_cast<const vx2VoroSubface*>((*m->vfacelist)[i]);
    facets.insert(f->facetidx);
    EXPECT_NE(f->lcell, f->rcell);
    EXPECT_GT(std::fabs(f->norm[0]) + std::fabs(f->norm[1]) + std::fabs(f->norm[2]), 0.0);
  }
  EXPECT_EQ(facets, c.facets);
  EXPECT_EQ(m->switch_voroface, c.facets.empty() ? 0 : 1);
  ASSERT_NE(m->vcelllist, nullptr);
  EXPECT_EQ(m->vcelllist->len(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Model, VoronoiSingleTet,
    testing::Values(SingleCase{0, 0, {}, {"  Voronoi vertices: 1.", "  Voronoi edges: 0.",
                                          "  Voronoi faces: 0."}},
                    SingleCase{1, 4, {0, 1, 2, 3, 4, 5},
                               {"  Voronoi vertices: 1.", "  Voronoi edges: 4."}}),
    [](const testing::TestParamInfo<SingleCase>& i) {
      return "flag" + std::to_string(i.param.flag);
    });

// Every triangle of a face lies in the bisecting plane of its mesh edge, and
// each face has at least one edge on its boundary. The cube's corners are on
// one sphere: each face's diagonal has two halves on one circle, whose rays
// leave from one place, so the diagonal's face is a line with no triangle.
struct FacesCase {
  const char* file;
  size_t faces;   // distinct faces with triangles
  size_t ridged;  // of them, those with an edge on their boundary
  double edge;    // the length of every edge with a face (0: any)
};
void PrintTo(const FacesCase& c, std::ostream* os) { *os << c.file; }

class VoronoiFaces : public testing::TestWithParam<FacesCase> {};

TEST_P(VoronoiFaces, TrianglesBisectTheirEdge) {
  const FacesCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture(c.file)).kind, qiotest::TRUE_);
  Outcome o = load3d(*m, fixture(c.file), 1);
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_EQ(o.out.find("rror"), std::string::npos) << o.out;
  ASSERT_GT(m->vfacelist->len(), 0);
  std::set<int> faces, ridged;
  for (int i = 0; i < m->vfacelist->len(); i++) {
    const vx2VoroSubface* f = static_cast<const vx2VoroSubface*>((*m->vfacelist)[i]);
    const vx2Point* a = m->find_pt(f->lcell);
    const vx2Point* b = m->find_pt(f->rcell);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    double d[3] = {b->x - a->x, b->y - a->y, b->z - a->z};
    for (const vx2Point* p : {&f->p1, &f->p2, &f->p3}) {
      double v[3] = {p->x - f->cent[0], p->y - f->cent[1], p->z - f->cent[2]};
      EXPECT_NEAR(v[0] * d[0] + v[1] * d[1] + v[2] * d[2], 0.0, 1e-9) << "face " << f->facetidx;
    }
    if (c.edge > 0) {
      EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), c.edge, 1e-12)
          << "face " << f->facetidx;
    }
    faces.insert(f->facetidx);
    if (f->isridge[0] + f->isridge[1] + f->isridge[2] > 0) ridged.insert(f->facetidx);
  }
  EXPECT_EQ(faces.size(), c.faces);
  EXPECT_EQ(ridged.size(), c.ridged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoronoiFaces,
    testing::Values(
        // Nine edges in two tetrahedra sharing a face, all on the hull.
        FacesCase{"tet.node", 9, 9, 0},
        // The twelve edges of the cube; its six diagonals have no area.
        FacesCase{"cubecorners.node", 12, 12, 1.0}),
    [](const testing::TestParamInfo<FacesCase>& i) {
      std::string n = i.param.file;
      return n.substr(0, n.find('.'));
    });

// ------------------------------------------- the generator's own diagram

// The generator writes the diagram of the same mesh: the loader computes the
// same vertices, and the 2-D loader reads the written files back.
TEST(VoronoiFromGenerator, SameVerticesAndReadBack) {
  vxtest::TempDir dir;
  copyfixtures(dir, {"tet.node", "tet.ele"});
  qembra_142::qembrabehavior b;
  std::vector<char> prog = cname("qembra"), sw = cname("-rvQ"), in = cname(dir.file("tet.node"));
  char* argv[3] = {prog.data(), sw.data(), in.data()};
  ASSERT_TRUE(b.parse_commandline(3, argv));
  qiotest::IO io;
  ASSERT_TRUE(io.load_tetmesh(b.infilename));
  Outcome g = run([&] {
    qembra_142::tetrahedralize(&b, &io, nullptr);
    return true;
  });
  ASSERT_EQ(g.kind, qiotest::TRUE_) << g.out;
  qiotest::IO written;
  ASSERT_TRUE(written.load_voronoi(dir.file("tet.1").c_str()));

  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, dir.file("tet.node")).kind, qiotest::TRUE_);
  Outcome o = load3d(*m, dir.file("tet.node"), 0);
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  ASSERT_EQ(m->vpointlistlen, written.numberofvpoints);
  for (int i = 0; i < m->vpointlistlen; i++) {
    char mine[128], theirs[128];
    const double* w = &written.vpointlist[3 * i];
    std::snprintf(mine, sizeof mine, "%.8g %.8g %.8g", m->vpointlist[i].x, m->vpointlist[i].y,
                  m->vpointlist[i].z);
    std::snprintf(theirs, sizeof theirs, "%.8g %.8g %.8g", w[0], w[1], w[2]);
    EXPECT_STREQ(mine, theirs) << "vertex " << i;
  }

  o = load2d(*m, dir.file("tet.1.v.node"));
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  ASSERT_EQ(m->vpointlistlen, written.numberofvpoints);
  ASSERT_EQ(m->vedgelistlen, written.numberofvedges);
  int rays = 0;
  for (int k = 0; k < m->vedgelistlen; k++) {
    const qembra_142::qembraio::voroedge& e = written.vedgelist[k];
    const vx2Simplex& s = m->vedgelist[k];
    EXPECT_LT(dist(s.cp, &written.vpointlist[3 * (e.vertex1 - written.firstnumber)]), 1e-12);
    const double* end =
        e.vertex2 < 0 ? e.vnormal : &written.vpointlist[3 * (e.vertex2 - written.firstnumber)];
    EXPECT_LT(dist(s.vp, end), 1e-12) << "edge " << k;
    rays += e.vertex2 < 0 ? 1 : 0;
  }
  EXPECT_EQ(rays, 6);  // one per hull face
  EXPECT_EQ(m->vfacelist, nullptr);
}

// ------------------------------------------------------- reading diagrams

TEST(Voronoi2d, ReadsVerticesEdgesAndRays) {
  for (const char* name : {"diagram.v.node", "diagram"}) {
    SCOPED_TRACE(name);
    Ptr<vixmoor2> m = newmodel();
    Outcome o = load2d(*m, fixture(name));
    ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
    expectlines(o, {"  Voronoi vertices: 3.", "  Voronoi edges: 3."});
    ASSERT_EQ(m->vpointlistlen, 3);
    EXPECT_EQ(m->vpointlist[2].y, 2.0);
    EXPECT_EQ(m->vpointlist[2].marker, m->firstnumber + 2);
    ASSERT_EQ(m->vedgelistlen, 3);
    const double v1[3] = {1, 0, 0}, v3[3] = {0, 2, 0}, up[3] = {0, 0, 1};
    EXPECT_EQ(dist(m->vedgelist[1].cp, v1), 0.0);
    EXPECT_EQ(dist(m->vedgelist[1].vp, v3), 0.0);
    EXPECT_EQ(dist(m->vedgelist[2].cp, v3), 0.0);
    EXPECT_EQ(dist(m->vedgelist[2].vp, up), 0.0);
    EXPECT_EQ(m->switch_vorovertex, 1);
    EXPECT_EQ(m->switch_voroedge, 1);
  }
}

// A failed load says so and leaves no Voronoi data, also where a diagram was
// loaded before. A flat tetrahedron makes the generator throw while it
// triangulates a face: the loader answers false.
struct BadCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // written into a scratch directory
  bool mesh;  // the 3-D loader on "d.node", else the 2-D loader on "d"
  const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class VoronoiBad : public testing::TestWithParam<BadCase> {};

TEST_P(VoronoiBad, MessageFalseCleared) {
  const BadCase& c = GetParam();
  vxtest::TempDir dir;
  for (const auto& f : c.files) dir.write(f.first, f.second);
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(load2d(*m, fixture("diagram")).kind, qiotest::TRUE_);
  Outcome o = c.mesh ? load3d(*m, dir.file("d.node"), 1) : load2d(*m, dir.file("d"));
  EXPECT_EQ(o.kind, qiotest::FALSE_) << o.out;
  expectlines(o, {c.message});
  expectcleared(*m);
}

const char* const kNode = "3 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n";
const char* const kTetNode = "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";
const char* const kNoDiagram = "Error:  No Voronoi diagram be loaded.";

INSTANTIATE_TEST_SUITE_P(
    Model, VoronoiBad,
    testing::Values(
        BadCase{"no_vnode", {}, false, kNoDiagram},
        BadCase{"end_past_last", {{"d.v.node", kNode}, {"d.v.edge", "1 0\n1 1 4\n"}}, false,
                kNoDiagram},
        BadCase{"end_before_first", {{"d.v.node", kNode}, {"d.v.edge", "1 0\n1 0 2\n"}}, false,
                kNoDiagram},
        BadCase{"negative_first_end", {{"d.v.node", kNode}, {"d.v.edge", "1 0\n1 -1 2\n"}},
                false, kNoDiagram},
        BadCase{"negative_first_end_of_ray",
                {{"d.v.node", kNode}, {"d.v.edge", "1 0\n1 -1 -1 0 0 1\n"}}, false, kNoDiagram},
        BadCase{"no_mesh", {}, true, "Error:  No mesh be loaded."},
        BadCase{"points_only", {{"d.node", kTetNode}}, true,
                "has no tetrahedra: a Voronoi diagram is made of a tetrahedral mesh."},
        BadCase{"corner_outside_points", {{"d.node", kTetNode}, {"d.ele", "1 4 0\n1 1 2 3 9\n"}},
                true, "Error:  No mesh be loaded."},
        BadCase{"flat_tetrahedron",
                {{"d.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n"},
                 {"d.ele", "1 4 0\n1 1 2 3 4\n"}},
                true, "Internal error in delaunizecavvertices():  The cavity spans no volume."}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// Each call builds the diagram of the file it names; an empty name makes
// the diagram of the file named before again.
TEST(Voronoi3d, ReadsTheFileItIsGiven) {
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(load3d(*m, fixture("one.node"), 0).kind, qiotest::TRUE_);
  EXPECT_EQ(m->vpointlistlen, 1);
  Outcome o = load3d(*m, fixture("tet.node"), 0);
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_EQ(m->vpointlistlen, 2);
  o = run([&] { return m->load_voronoi3d("", 0); });
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_EQ(m->vpointlistlen, 2);
  ASSERT_EQ(load3d(*m, fixture("one.node"), 0).kind, qiotest::TRUE_);
  EXPECT_EQ(m->vpointlistlen, 1);
}

}  // namespace
