// The model's drawings read back through the recording GL table: the
// switches each mode offers, the display defaults, the frame's box and
// transformation, cutting and shrinking of meshes and drawn geometry, the
// Voronoi and lifting map drawings and the legend's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "draw_recorder.h"
#include "luacxx/luacxx.h"
#include "model_testutil.h"
#include "vxtest/paths.h"

using namespace vx2test;

namespace {

std::string sample(const std::string& name) { return vxtest::path("VX2SAMPLES") + "/" + name; }

// A model whose plane requests are answered with `plane` (a, b, c, d).
class Drawn {
public:
  vixmoor2 m;
  double plane[4] = {0, 0, 0, 0};

  Drawn() { m.sig_plane_request.connect(sl_plane); }
  // The cutting plane a·x + b·y + c·z + d ≤ 0 kept, (a, b, c) made unit.
  void cut(double a, double b, double c, double d) {
    double n = std::sqrt(a * a + b * b + c * c);
    plane[0] = a / n, plane[1] = b / n, plane[2] = c / n, plane[3] = d / n;
    m.switch_cutplane = 1;
  }
  // Points kept alive for drawn simplices.
  std::vector<std::unique_ptr<vx2Point>> pts;
  vx2Point* point(double x, double y, double z, int marker) {
    pts.emplace_back(new vx2Point{x, y, z, marker});
    return pts.back().get();
  }
  vx2Simplex* simplex(std::vector<vx2Point*> corners) {
    vx2Simplex* x = static_cast<vx2Simplex*>(m.simpool->alloc());
    std::memset(x, 0, sizeof *x);
    x->k = (int)corners.size() - 1;
    double c[3] = {0, 0, 0};
    for (size_t i = 0; i < corners.size(); i++) {
      x->p[i] = corners[i];
      c[0] += corners[i]->x, c[1] += corners[i]->y, c[2] += corners[i]->z;
    }
    x->cp = vx2Point{c[0] / corners.size(), c[1] / corners.size(), c[2] / corners.size(), 0};
    m.dsimlist->append(&x);
    return x;
  }

private:
  void answer(double* p) {
    for (int i = 0; i < 4; i++) p[i] = plane[i];
  }
  Slot1<Drawn, double*> sl_plane{this, &Drawn::answer};
};

int count(const std::vector<std::string>& v, const std::string& prefix) {
  int n = 0;
  for (const std::string& s : v) n += s.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return n;
}

bool contains(const std::vector<std::string>& v, const std::string& line) {
  for (const std::string& s : v)
    if (s == line) return true;
  return false;
}

// ------------------------------------------------------------ have_feature

// Per name, one letter per mode 1 to 4: y available, n not, c when the model
// holds what the switch shows.
struct FeatureRow {
  const char* name;
  const char* modes;
};
const FeatureRow kFeatureTable[] = {
    {"switch_edge", "nnyy"},        {"switch_facetfill", "nyyy"},
    {"switch_transparent", "yyyn"}, {"switch_segment", "yycy"},
    {"switch_vertex", "yyyy"},      {"switch_vertexlabel", "yyyy"},
    {"switch_facetlabel", "nynn"},  {"switch_cutplane", "nyyy"},
    {"switch_shrink", "yyyy"},      {"switch_material", "nncn"},
    {"switch_boundarymarker", "nccn"}, {"switch_highlight", "cccn"},
    {"switch_vorovertex", "nncn"},  {"switch_voroedge", "nncn"},
    {"switch_voroface", "nncn"},    {"switch_vorofaceclr", "nncn"},
    {"switch_vorocell", "nncn"},    {"switch_sphere", "nccc"},
    {"switch_cylinder", "nccc"},    {"switch_bound", "ncnn"},
    {"switch_vector", "nycc"},
};
const char* const kNotFeatures[] = {"switch_vertexball", "switch_region", "switch_liftmap",
                                    "switch_projmap",    "switch_edge ",  "switch_edg",
                                    "Switch_edge",       ""};

struct FeatureCase {
  int mode;
  std::string name;
  bool filled;  // every list a conditional row asks about holds an item
  bool expected;
};

void PrintTo(const FeatureCase& c, std::ostream* os) {
  *os << "mode " << c.mode << " " << c.name << (c.filled ? " filled" : " empty");
}

std::vector<FeatureCase> featurecases() {
  std::vector<FeatureCase> out;
  for (int mode = 0; mode <= 5; mode++)
    for (bool filled : {false, true}) {
      for (const FeatureRow& r : kFeatureTable) {
        char a = mode >= 1 && mode <= 4 ? r.modes[mode - 1] : 'n';
        out.push_back({mode, r.name, filled, a == 'y' || (a == 'c' && filled)});
      }
      for (const char* n : kNotFeatures) out.push_back({mode, n, filled, false});
    }
  return out;
}

// Fills what the conditional rows ask about; the selection of boundary
// triangles exists but is empty, which already counts.
void fillall(vixmoor2& m) {
  int one = 1;
  m.segmentlistlen = 1;
  m.trianglelistlen = 1;
  m.vpointlistlen = 1;
  m.vedgelistlen = 1;
  m.regiontable->append(&one);
  m.boundtable->append(&one);
  // Pool records come uninitialised; the model frees their point lists.
  void* sim = std::memset(m.simpool->alloc(), 0, sizeof(vx2Simplex));
  m.dsimlist->append(&sim);
  void* sph = std::memset(m.sphpool->alloc(), 0, sizeof(vx2Sphere));
  m.dsphlist->append(&sph);
  void* cyl = std::memset(m.cylpool->alloc(), 0, sizeof(vx2Cylinder));
  m.dcyllist->append(&cyl);
  vx2Simplex v{};
  m.vectlist->append(&v);
  m.vfacelist = new vixmoor2::list(sizeof(vx2VoroSubface), nullptr, 4, 4);
  vx2VoroSubface f{};
  m.vfacelist->append(&f);
  m.vcelllist = new vixmoor2::list(sizeof(vx2VoroCell), nullptr, 4, 4);
  vx2VoroCell c{};
  m.vcelllist->append(&c);
  m.boundtrilist = new vx2Triangle[1];
  m.boundtrilistlen = 0;
}

class ModelDrawFeature : public testing::TestWithParam<FeatureCase> {};

TEST_P(ModelDrawFeature, AnswersForTheModeAndWhatTheModelHolds) {
  const FeatureCase& c = GetParam();
  vixmoor2 m;
  if (c.filled) fillall(m);
  m.objectkind = c.mode;
  EXPECT_EQ(m.have_feature(c.name.c_str()), c.expected);
  // Counts without arrays must not reach the model's own clean-up.
  m.segmentlistlen = m.trianglelistlen = m.vpointlistlen = m.vedgelistlen = 0;
  if (m.vcelllist != nullptr) m.vcelllist->clear();
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawFeature, testing::ValuesIn(featurecases()));

// ------------------------------------------------------------ set_defaults

struct DefaultsCase {
  const char* name;
  int mode;
  bool regions;   // the mesh keeps its region attributes
  unsigned int vertex;  // switch_vertex before
  // Switches after: material, boundarymarker, shrink, facetfill, edge, segment, vertex.
  unsigned int after[7];
};

void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.name; }

const DefaultsCase kDefaults[] = {
    {"mesh_with_regions", 3, true, 0, {1, 1, 1, 0, 1, 0, 0}},
    {"mesh_with_regions_vertex_on", 3, true, 1, {1, 1, 1, 0, 1, 0, 1}},
    {"mesh_without_regions", 3, false, 0, {0, 1, 1, 0, 1, 0, 0}},
    {"pslg", 1, true, 0, {0, 0, 0, 1, 0, 1, 0}},
    {"plc", 2, true, 0, {0, 1, 0, 1, 0, 1, 0}},
    {"geom", 4, true, 0, {0, 0, 0, 1, 1, 0, 0}},
    {"nothing", 0, true, 0, {0, 0, 0, 1, 0, 0, 0}},
};

// How many of the 21 mirrored switch keys the table holds as booleans.
int booleankeys(const LuaObj& table) {
  int n = 0;
  for (const FeatureRow& r : kFeatureTable)
    n += LuaObj(table, std::string(r.name)).type() == "boolean" ? 1 : 0;
  return n;
}

class ModelDrawDefaults : public testing::TestWithParam<DefaultsCase> {};

TEST_P(ModelDrawDefaults, SetsTheModesRowAndWritesTheTable) {
  const DefaultsCase& c = GetParam();
  LuaState lua{luacxx_lua_state(true)};
  lua.Do("vxdraw_defaults = {}");
  Drawn d;
  vixmoor2& m = d.m;
  m.quiet = 1;
  Outcome o = run([&] { return m.load_mesh(sample("tet.ele").c_str()); });
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  ASSERT_EQ(m.regiontable->len(), 2);
  if (!c.regions) m.regiontable->clear();
  m.set_switchobj(lua["vxdraw_defaults"]);
  m.objectkind = c.mode;
  m.switch_facetfill = 1;  // what a row turns off must have been on, and
  m.switch_edge = 0;       // what it turns on off
  m.switch_vertex = c.vertex;
  m.set_defaults();
  unsigned int got[7] = {m.switch_material, m.switch_boundarymarker, m.switch_shrink,
                         m.switch_facetfill, m.switch_edge,          m.switch_segment,
                         m.switch_vertex};
  for (int i = 0; i < 7; i++) EXPECT_EQ(got[i], c.after[i]) << "switch " << i;
  EXPECT_EQ(booleankeys(lua["vxdraw_defaults"]), 21);
  bool material = !c.after[0];
  LuaObjGet(material, LuaObj(lua["vxdraw_defaults"], std::string("switch_material")));
  EXPECT_EQ(material, c.after[0] == 1);
}

// The row applies without writing the table.
TEST(ModelDrawDefaultsRow, WritesNoTable) {
  LuaState lua{luacxx_lua_state(true)};
  lua.Do("vxdraw_row = {}");
  vixmoor2 m;
  m.set_switchobj(lua["vxdraw_row"]);
  m.objectkind = 0;
  m.set_defaults_MESH();
  EXPECT_EQ(m.switch_shrink, 1u);
  EXPECT_EQ(booleankeys(lua["vxdraw_row"]), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawDefaults, testing::ValuesIn(kDefaults));

// ------------------------------------------------------------ frame

struct FrameCase {
  const char* name;
  int mode;
  double box[6];  // xmin, xmax, ymin, ymax, zmin, zmax
  const char* scale;      // expected glScalef line, or "" for none
  const char* translate;  // expected glTranslatef line
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

const FrameCase kFrames[] = {
    // Depth of a planar graph is its smaller planar extent: the box (0, 0,
    // 0)-(4, 2, 2), so the graph at z 0 lands at (0 - 1) / 4 = -0.25.
    {"pslg_4_by_2", 1, {0, 4, 0, 2, 5, 9}, "glScalef(0.25, 0.25, 0.25)",
     "glTranslatef(-2, -1, -1)"},
    {"plc_box", 2, {-1, 1, 0, 8, 2, 4}, "glScalef(0.125, 0.125, 0.125)",
     "glTranslatef(-0, -4, -3)"},
    {"one_point", 2, {3, 3, 3, 3, 3, 3}, "", "glTranslatef(-3, -3, -3)"},
    {"nothing_loaded", 0, {0, 0, 0, 0, 0, 0}, "", "glTranslatef(-0, -0, -0)"},
    // No drawn item: the model's own box.
    {"geom_without_items", 4, {0, 2, 0, 1, 0, 1}, "glScalef(0.5, 0.5, 0.5)",
     "glTranslatef(-1, -0.5, -0.5)"},
};

class ModelDrawFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(ModelDrawFrame, CentresTheBoxWithItsLargestEdgeOne) {
  const FrameCase& c = GetParam();
  GlRecorder gl;
  vixmoor2 m;
  m.objectkind = c.mode;
  m.xmin = c.box[0], m.xmax = c.box[1], m.ymin = c.box[2];
  m.ymax = c.box[3], m.zmin = c.box[4], m.zmax = c.box[5];
  m.switch_region = 1;  // an empty selection does not frame anything
  m.on_draw_gl_object_pre();
  std::vector<std::string> want = {"glEnable(GL_LINE_SMOOTH)", "glEnable(GL_DEPTH_TEST)",
                                   "glDepthFunc(GL_LEQUAL)"};
  if (*c.scale) want.push_back(c.scale);
  want.push_back(c.translate);
  EXPECT_EQ(gl.calls(), want);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawFrame, testing::ValuesIn(kFrames));

// A mode outside 1 to 4 draws nothing and says nothing.
TEST(ModelDrawDispatch, NothingOutsideTheModes) {
  for (int mode : {0, 5, -1}) {
    GlRecorder gl;
    vixmoor2 m;
    m.objectkind = mode;
    m.verbose = 1;
    Outcome o = run([&] {
      m.on_draw_gl_object();
      return true;
    });
    EXPECT_TRUE(gl.calls().empty()) << mode;
    EXPECT_EQ(o.out, "") << mode;
  }
}

// ------------------------------------------------------------ mesh

class ModelDrawMesh : public testing::Test {
protected:
  GlRecorder gl;
  Drawn d;
  vixmoor2& m = d.m;

  void SetUp() override {
    m.quiet = 1;
    Outcome o = run([&] { return m.load_mesh(sample("tet.ele").c_str()); });
    ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
    m.objectkind = 3;
  }
};

// The plane x + y + z <= 1.5 keeps the first tetrahedron whole and cuts
// the second: with markers on, only the cut one gets faces, whole and in its
// material's colour; its edges are drawn whole too.
TEST_F(ModelDrawMesh, CutTetrahedronIsDrawnWholeInItsMaterial) {
  m.switch_facetfill = m.switch_boundarymarker = m.switch_material = 1;
  m.switch_shrink = 1;
  m.switch_edge = 1;
  d.cut(1, 1, 1, -1.5);
  m.on_draw_gl_object();

  std::vector<std::string> facets = gl.block("glBegin(GL_TRIANGLES)", 0);
  ASSERT_EQ(facets.size(), 17u);
  EXPECT_EQ(facets[0], "glhlsColori(2, 2)");
  std::set<std::string> shrunk = {vtx(0.95, 0.05, 0.05), vtx(0.05, 0.95, 0.05),
                                  vtx(0.05, 0.05, 0.95), vtx(0.95, 0.95, 0.95)};
  std::set<std::string> seen;
  for (size_t i = 1; i < facets.size(); i++) {
    if (i % 4 == 1) {
      EXPECT_EQ(facets[i].compare(0, 11, "glNormal3dv"), 0) << facets[i];
      continue;
    }
    EXPECT_TRUE(shrunk.count(facets[i])) << facets[i];
    seen.insert(facets[i]);
  }
  EXPECT_EQ(seen, shrunk);

  std::vector<std::string> edges = gl.block("glBegin(GL_LINES)", 0);
  ASSERT_EQ(edges.size(), 30u);  // three boundary faces of the first, six edges of the second
  std::set<std::set<std::string>> got, want;
  for (size_t i = 18; i + 1 < edges.size(); i += 2) got.insert({edges[i], edges[i + 1]});
  const double c[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  for (int a = 0; a < 4; a++)
    for (int b = a + 1; b < 4; b++)
      want.insert({vtx(c[a][0], c[a][1], c[a][2]), vtx(c[b][0], c[b][1], c[b][2])});
  EXPECT_EQ(got, want);
}

// Without the plane the marker block replaces the facets: every boundary
// triangle in its marker's hue, nothing in the facet colour.
TEST_F(ModelDrawMesh, MarkersReplaceFacetsWithoutThePlane) {
  m.switch_facetfill = m.switch_boundarymarker = 1;
  m.switch_edge = 0;
  m.on_draw_gl_object();
  EXPECT_FALSE(gl.has("glColor3dv(0, 1, 1)"));
  std::vector<std::string> tris = gl.block("glBegin(GL_TRIANGLES)", 0);
  EXPECT_EQ(count(tris, "glhlsColori("), 6);
  EXPECT_EQ(count(tris, "glVertex3d("), 18);
  for (const char* hue : {"glhlsColori(1, 3)", "glhlsColori(2, 3)", "glhlsColori(3, 3)"})
    EXPECT_TRUE(contains(tris, hue)) << hue;
}

// Edges alone: every edge of the mesh is drawn, and nothing that is not one.
TEST_F(ModelDrawMesh, EdgesAloneCoverTheMeshEdges) {
  m.on_draw_gl_object();
  std::vector<std::string> lines = gl.block("glBegin(GL_LINES)");
  ASSERT_EQ(lines.size() % 2, 0u);
  std::set<std::set<std::string>> got, want;
  for (size_t i = 0; i < lines.size(); i += 2) got.insert({lines[i], lines[i + 1]});
  const double c[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  for (int t = 0; t < 2; t++)
    for (int a = t; a < t + 4; a++)
      for (int b = a + 1; b < t + 4; b++)
        want.insert({vtx(c[a][0], c[a][1], c[a][2]), vtx(c[b][0], c[b][1], c[b][2])});
  EXPECT_EQ(want.size(), 9u);
  EXPECT_EQ(got, want);
}

// Material colours need materials: without them a cut tetrahedron takes
// "cutelem".
TEST_F(ModelDrawMesh, CutWithoutMaterialsTakesTheCutColour) {
  m.regiontable->clear();
  m.switch_facetfill = m.switch_material = 1;
  d.cut(1, 1, 1, -1.5);
  m.on_draw_gl_object();
  std::vector<std::string> facets = gl.block("glBegin(GL_TRIANGLES)");
  EXPECT_EQ(count(facets, "glhlsColori("), 0);
  EXPECT_TRUE(contains(facets, "glColor3dv(1, 0, 1)"));
  EXPECT_EQ(count(facets, "glNormal3dv("), 4 + 3);  // the cut one whole, the kept one's boundary
}

// With highlighted simplices the point labels give way to the labels of the
// highlighted corners.
TEST_F(ModelDrawMesh, HighlightLabelsReplacePointLabels) {
  m.switch_edge = 0;
  m.switch_vertexlabel = m.switch_highlight = 1;
  d.simplex({&m.pointlist[4], &m.pointlist[1]});
  m.on_draw_gl_object();
  std::vector<std::string> texts = gl.starting("text(");
  EXPECT_EQ(texts, (std::vector<std::string>{"text(2)", "text(5)"}));
  EXPECT_TRUE(gl.has("glLineWidth(2)"));
}

struct MessageCase {
  const char* name;
  int verbose;
  bool report;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class ModelDrawMessages : public ModelDrawMesh, public testing::WithParamInterface<MessageCase> {};

// Block messages and the time only while verbose, without a channel prefix;
// the slot traces never reach the output while their channel is off.
TEST_P(ModelDrawMessages, OnlyWhileVerbose) {
  m.verbose = GetParam().verbose;
  m.switch_boundarymarker = 1;
  m.switch_edge = 1;
  Outcome o = run([&] {
    m.on_draw_gl_object_pre();
    m.on_draw_gl_object();
    return true;
  });
  if (!GetParam().report) {
    EXPECT_EQ(o.out, "");
    return;
  }
  const std::string head =
      "  Draw 6 triangles with boundary marker.\n  Draw edges.\n  Time elapsed: ";
  EXPECT_EQ(o.out.compare(0, head.size(), head), 0) << o.out;
  EXPECT_EQ(o.out.find("vixmoor2::"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.substr(o.out.size() - 10), " seconds.\n") << o.out;
}

const MessageCase kMessages[] = {{"quiet", 0, false}, {"verbose", 1, true}, {"verbose_2", 2, true}};
INSTANTIATE_TEST_SUITE_P(Table, ModelDrawMessages, testing::ValuesIn(kMessages));

// ------------------------------------------------------------ geometry

// A drawn tetrahedron with one corner in front of the plane: all four faces
// in "cutelem", all six edges in "edge", both whole.
TEST(ModelDrawGeom, CutSimplexIsDrawnWholeInCutColour) {
  GlRecorder gl;
  Drawn d;
  vixmoor2& m = d.m;
  m.objectkind = 4;
  d.simplex({d.point(0, 0, 0, 1), d.point(1, 0, 0, 2), d.point(0, 1, 0, 3), d.point(0, 0, 1, 4)});
  m.switch_facetfill = 1;
  m.switch_edge = 1;
  d.cut(1, 0, 0, -0.5);  // x <= 0.5: the corner (1, 0, 0) is cut away
  m.on_draw_gl_object();
  std::vector<std::string> faces = gl.block("glBegin(GL_TRIANGLES)");
  ASSERT_EQ(faces.size(), 17u);
  EXPECT_EQ(gl.calls()[0], "glColor3dv(0, 1, 1)");
  EXPECT_EQ(faces[0], "glColor3dv(1, 0, 1)");
  EXPECT_EQ(count(faces, "glNormal3dv("), 4);
  EXPECT_TRUE(contains(faces, vtx(1, 0, 0)));
  std::vector<std::string> lines = gl.block("glBegin(GL_LINES)");
  EXPECT_EQ(count(lines, "glVertex3d("), 12);
  EXPECT_TRUE(gl.has("glColor3dv(0, 0, 0)"));
}

// The cut array follows the drawn simplices: no defaults ever ran, and more
// simplices come after the first drawing.
TEST(ModelDrawGeom, CutArrayFollowsTheSimplices) {
  GlRecorder gl;
  Drawn d;
  vixmoor2& m = d.m;
  m.objectkind = 4;
  m.switch_facetfill = 1;
  d.cut(1, 0, 0, -0.5);
  auto add = [&] {
    d.simplex({d.point(0, 0, 0, 1), d.point(1, 0, 0, 2), d.point(0, 1, 0, 3)});
  };
  add();
  m.on_draw_gl_object();
  for (int i = 0; i < 40; i++) add();
  gl.clear();
  m.on_draw_gl_object();
  EXPECT_EQ(count(gl.block("glBegin(GL_TRIANGLES)"), "glNormal3dv("), 41);
  EXPECT_GE(m.cutsimlistsize, 41);
  EXPECT_EQ(m.cutsimlistlen, 0);
}

struct VectorCase {
  const char* name;
  double tail[3], head[3];
  bool drawn;
};
void PrintTo(const VectorCase& c, std::ostream* os) { *os << c.name; }
const VectorCase kVectors[] = {
    {"both_inside", {0, 0, 0}, {0.4, 0, 0}, true},
    {"head_outside", {0, 0, 0}, {2, 0, 0}, true},
    {"tail_outside", {2, 0, 0}, {0, 0, 0}, true},
    {"both_outside", {1, 0, 0}, {2, 0, 0}, false},
    {"on_the_plane", {0.5, 0, 0}, {0.5, 1, 0}, true},
};

class ModelDrawVector : public testing::TestWithParam<VectorCase> {};

TEST_P(ModelDrawVector, DrawnWholeWhileOneEndIsInside) {
  const VectorCase& c = GetParam();
  GlRecorder gl;
  Drawn d;
  d.m.objectkind = 4;
  d.m.switch_vector = 1;
  d.m.switch_edge = 0;
  d.cut(1, 0, 0, -0.5);
  vx2Simplex v{};
  v.cp = vx2Point{c.tail[0], c.tail[1], c.tail[2], 0};
  v.vp = vx2Point{c.head[0], c.head[1], c.head[2], 0};
  d.m.vectlist->append(&v);
  d.m.on_draw_gl_object();
  std::vector<std::string> lines = gl.block("glBegin(GL_LINES)");
  std::vector<std::string> want;
  if (c.drawn) want = {vtx(c.tail[0], c.tail[1], c.tail[2]), vtx(c.head[0], c.head[1], c.head[2])};
  EXPECT_EQ(lines, want);
  EXPECT_TRUE(gl.has("glColor3d(0.2, 0.2, 1)"));
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawVector, testing::ValuesIn(kVectors));

// ------------------------------------------------------------ Voronoi, maps

class ModelDrawVoronoi : public testing::Test {
protected:
  GlRecorder gl;
  Drawn d;
  vixmoor2& m = d.m;
  vx2Point pts[3] = {{0, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 3}};

  void SetUp() override {
    m.objectkind = 3;
    m.switch_edge = 0;
    m.pointlist = new vx2Point[3];
    std::copy(pts, pts + 3, m.pointlist);
    m.pointlistlen = 3;
    m.vpointlist = new vx2Point[2]{{0.2, 0.2, 0, 0}, {2, 2, 0, 0}};
    m.vpointlistlen = 2;
    m.vedgelist = new vx2Simplex[2]{};
    m.vedgelist[0].cp = {0.2, 0.2, 0, 0}, m.vedgelist[0].vp = {2, 2, 0, 0};
    m.vedgelist[1].cp = {2, 0, 0, 0}, m.vedgelist[1].vp = {2, 2, 0, 0};
    m.vedgelistlen = 2;
    m.vfacelist = new vixmoor2::list(sizeof(vx2VoroSubface), nullptr, 4, 4);
    vx2VoroSubface f{};
    f.p1 = {0, 0, 0, 0}, f.p2 = {0.2, 0, 0, 0}, f.p3 = {0, 0.2, 0, 0};
    f.facetidx = 4;
    f.cent[0] = f.cent[1] = 0.2 / 3;
    m.vfacelist->append(&f);
  }
};

TEST_F(ModelDrawVoronoi, FaceColourSwitchAloneDrawsNothing) {
  m.switch_vorofaceclr = 1;
  m.on_draw_gl_object();
  EXPECT_TRUE(gl.calls().empty());
}

// With the plane x + y <= 1: the edge with one end inside is drawn whole,
// the one with both ends outside and the outside vertex are skipped.
TEST_F(ModelDrawVoronoi, EdgesAndVerticesUnderThePlane) {
  m.switch_voroedge = m.switch_vorovertex = 1;
  d.cut(1, 1, 0, -1);
  m.on_draw_gl_object();
  EXPECT_EQ(gl.block("glBegin(GL_LINES)"),
            (std::vector<std::string>{vtx(0.2, 0.2, 0), vtx(2, 2, 0)}));
  EXPECT_EQ(gl.block("glBegin(GL_POINTS)"), (std::vector<std::string>{vtx(0.2, 0.2, 0)}));
}

struct VoroFaceCase {
  const char* name;
  unsigned int colour;
  std::vector<std::string> around;  // the calls before glBegin, in order
};
void PrintTo(const VoroFaceCase& c, std::ostream* os) { *os << c.name; }

class ModelDrawVoroFace : public ModelDrawVoronoi,
                          public testing::WithParamInterface<VoroFaceCase> {};

TEST_P(ModelDrawVoroFace, BlendedOrColouredByFacet) {
  m.switch_voroface = 1;
  m.switch_vorofaceclr = GetParam().colour;
  m.on_draw_gl_object();
  std::vector<std::string> before;
  for (const std::string& s : gl.calls()) {
    if (s == "glBegin(GL_TRIANGLES)") break;
    before.push_back(s);
  }
  EXPECT_EQ(before, GetParam().around);
  std::vector<std::string> tri = gl.block("glBegin(GL_TRIANGLES)");
  EXPECT_EQ(contains(tri, "glhlsColori(5, 4)"), GetParam().colour == 1);
  EXPECT_EQ(gl.calls().back(), "glColor3d(0, 0, 0)");
}

const VoroFaceCase kVoroFaces[] = {
    {"blended",
     0,
     {"glEnable(GL_BLEND)", "glDepthMask(GL_FALSE)", "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)",
      "glAlphaFunc(GL_GREATER, 0.1)", "glColor4dv(0, 1, 0, 0.2)"}},
    {"by_facet", 1, {"glColor4dv(0, 1, 0, 0.2)"}},
};
INSTANTIATE_TEST_SUITE_P(Table, ModelDrawVoroFace, testing::ValuesIn(kVoroFaces));

// The unit square as four triangles around its centre: cx = cy = 0.5,
// h = 0.25, so a corner rises to 0.5 + 0.25 and the centre to 0.25.
TEST(ModelDrawLiftmap, UnitSquareOnTheParaboloid) {
  GlRecorder gl;
  Drawn d;
  vixmoor2& m = d.m;
  m.objectkind = 2;
  m.xmax = m.ymax = 1;
  m.pointlist = new vx2Point[5]{{0, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 0, 3}, {0, 1, 0, 4}, {0.5, 0.5, 0, 5}};
  m.pointlistlen = 5;
  m.trianglelist = new vx2Triangle[4]{};
  m.trianglelistlen = 4;
  for (int i = 0; i < 4; i++) {
    vx2Triangle& t = m.trianglelist[i];
    t.p[0] = &m.pointlist[i], t.p[1] = &m.pointlist[(i + 1) % 4], t.p[2] = &m.pointlist[4];
  }
  m.switch_liftmap = 1;
  m.switch_edge = 1;
  m.on_draw_gl_object();
  std::vector<std::string> lines = gl.block("glBegin(GL_LINES)");
  EXPECT_EQ(lines.size(), 24u);
  EXPECT_TRUE(contains(lines, vtx(0, 0, 0.75)));
  EXPECT_TRUE(contains(lines, vtx(0.5, 0.5, 0.25)));
  EXPECT_TRUE(contains(lines, vtx(1, 1, 0.75)));
}

// ------------------------------------------------------------ legend

struct LegendCase {
  const char* name;
  std::vector<int> markers, materials;
  std::vector<std::string> want;  // lines that must appear, in this order
  double pane = 0;                 // right edge of the strip; 0: wide
  std::vector<std::string> absent = {};
  int texts = -1;                  // -1: a heading per group and a value per box
  double line = 0;                 // a text line's height in strip units; 0: unknown
};
void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

const LegendCase kLegends[] = {
    {"three_markers",
     {1, 2, 3},
     {},
     {"glRasterPos2f(0.02, 0.95)", "text(3 boundaries)", "glhlsColori(1, 3)", "glBegin(GL_QUADS)",
      "glVertex2d(0.05, 0.9)", "glVertex2d(0.1, 0.9)", "glVertex2d(0.1, 0.86)",
      "glVertex2d(0.05, 0.86)", "glhlsColori(2, 3)", "glBegin(GL_QUADS)", "glVertex2d(0.05, 0.85)",
      "glhlsColori(3, 3)", "glBegin(GL_QUADS)", "glVertex2d(0.05, 0.8)", "glColor3d(0, 0, 0)",
      "glBegin(GL_LINES)", "glColor3f(0, 0, 0)", "glRasterPos2f(0.12, 0.875)", "text(1)",
      "glRasterPos2f(0.12, 0.825)", "text(2)", "glRasterPos2f(0.12, 0.775)", "text(3)"}},
    {"twenty_markers",
     std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
     {},
     {"text(20 boundaries)", "glVertex2d(0.05, 0.9)", "glVertex2d(0.05, 0.864)",
      "glVertex2d(0.05, 0.86)", "glVertex2d(0.05, 0.824)", "glRasterPos2f(0.12, 0.88)"}},
    {"markers_and_materials",
     {1, 2, 3, 4},
     {5, 6},
     {"text(4 boundaries)", "glVertex2d(0.05, 0.75)", "glRasterPos2f(0.02, 0.65)",
      "text(2 materials)", "glhlsColori(1, 2)", "glBegin(GL_QUADS)", "glVertex2d(0.05, 0.6)",
      "glVertex2d(0.1, 0.56)", "glhlsColori(2, 2)", "glBegin(GL_QUADS)", "glVertex2d(0.05, 0.55)",
      "text(5)", "text(6)"}},
    {"materials_only", {}, {3}, {"glRasterPos2f(0.02, 0.95)", "text(1 materials)",
                                 "glVertex2d(0.05, 0.9)", "text(3)"}},
    {"labels_are_the_values", {1, 2, 7}, {}, {"text(1)", "text(2)", "text(7)"}},
    {"empty", {}, {}, {}},
    // The plane view halves the strip: the values move in beside their
    // boxes and the headings shrink to their counts.
    {"half_strip",
     {1, 2, 3},
     {},
     {"glRasterPos2f(0.0116667, 0.95)", "text(3)", "glVertex2d(0.0291667, 0.9)",
      "glVertex2d(0.0583333, 0.9)", "glRasterPos2f(0.07, 0.875)", "text(1)", "text(2)", "text(3)"},
     0.1,
     {"text(3 boundaries)"}},
    {"half_strip_both",
     {1, 12},
     {5},
     {"text(2)", "text(1)", "text(12)", "text(1)", "text(5)"},
     0.11,
     {"text(2 boundaries)", "text(1 materials)"}},
    {"heading_fits_in_full", {1, 2}, {}, {"text(2 boundaries)", "glRasterPos2f(0.12, 0.875)"}, 0.3},
    {"strip_too_narrow_for_any_text", {1, 2, 3}, {}, {"glVertex2d(0.0125, 0.9)"}, 0.02, {}, 0},
    // A large font spaces the rows a line apart, and the first row a line
    // below its heading.
    {"large_font_rows_a_line_apart",
     {1, 2, 3},
     {},
     {"glRasterPos2f(0.02, 0.95)", "text(3 boundaries)", "glRasterPos2f(0.12, 0.8)", "text(1)",
      "glRasterPos2f(0.12, 0.7)", "text(2)", "glRasterPos2f(0.12, 0.6)", "text(3)"},
     0, {}, -1, 0.1},
};

class ModelDrawLegend : public testing::TestWithParam<LegendCase> {};

TEST_P(ModelDrawLegend, LaysOutBoxesAndLabels) {
  const LegendCase& c = GetParam();
  GlRecorder gl;
  vixmoor2 m;
  for (int v : c.markers) m.boundtable->append(&v);
  for (int v : c.materials) m.regiontable->append(&v);
  if (c.pane > 0) GlRecorder::pane(c.pane);
  GlRecorder::line(c.line);
  m.on_legenddraw();
  size_t at = 0;
  for (const std::string& w : c.want) {
    while (at < gl.calls().size() && gl.calls()[at] != w) at++;
    ASSERT_LT(at, gl.calls().size()) << "missing, or out of order: " << w;
    at++;
  }
  if (c.want.empty()) {
    EXPECT_TRUE(gl.calls().empty());
  }
  for (const std::string& a : c.absent) EXPECT_FALSE(gl.has(a)) << a;
  int k = (int)(c.markers.size() + c.materials.size());
  EXPECT_EQ(count(gl.calls(), "glBegin(GL_QUADS)"), k);
  int texts = c.texts >= 0 ? c.texts
                           : k + (c.markers.empty() ? 0 : 1) + (c.materials.empty() ? 0 : 1);
  EXPECT_EQ(count(gl.calls(), "text("), texts);
  // Every text ends inside the strip.
  double right = c.pane > 0 ? c.pane : 1e9;
  const std::vector<std::string>& calls = gl.calls();
  for (size_t i = 0; i + 1 < calls.size(); i++) {
    float x = 0, y = 0;
    if (std::sscanf(calls[i].c_str(), "glRasterPos2f(%f, %f)", &x, &y) != 2) continue;
    std::string t = calls[i + 1].substr(5, calls[i + 1].size() - 6);
    EXPECT_LE(x + GlRecorder::text_width(t), right + 1e-6) << calls[i + 1] << " at " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawLegend, testing::ValuesIn(kLegends));

}  // namespace
