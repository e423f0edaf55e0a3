// Spheres, circles and cylinders through the recording GL table, and the
// view boxes that come from drawn geometry and from a selection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw_recorder.h"
#include "model_testutil.h"

using namespace vx2test;

namespace {

struct P3 {
  double x, y, z;
};

// The vertices of the recorded calls, in order.
std::vector<P3> vertices(const std::vector<std::string>& calls) {
  std::vector<P3> out;
  for (const std::string& s : calls) {
    P3 p;
    if (std::sscanf(s.c_str(), "glVertex3d(%lf, %lf, %lf)", &p.x, &p.y, &p.z) == 3)
      out.push_back(p);
  }
  return out;
}

int count(const std::vector<std::string>& v, const std::string& prefix) {
  int n = 0;
  for (const std::string& s : v) n += s.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return n;
}

// ------------------------------------------------------------ spheres

struct SphereCase {
  const char* name;
  int ppuc, drawmode;
  int lines, triangles;  // vertices in GL_LINES and GL_TRIANGLES
  const char* solid;     // the quadric call, or ""
};
void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.name; }

// N points per unit circle: 2N - 2 meridians M; the wire frame has
// M (2N - 3) lines, the facets 2 M (N - 2) triangles.
const SphereCase kSpheres[] = {
    {"n3_wire_skipped", 3, 0, 0, 0, ""},
    {"n3_solid", 3, 1, 0, 0, "sphere(2, 3, 3)"},
    {"n3_facets_skipped", 3, 2, 0, 0, ""},
    {"n4_wire", 4, 0, 60, 0, ""},
    {"n4_solid", 4, 1, 0, 0, "sphere(2, 4, 4)"},
    {"n4_facets", 4, 2, 0, 72, ""},
    {"n8_wire", 8, 0, 364, 0, ""},
    {"n8_solid", 8, 1, 0, 0, "sphere(2, 8, 8)"},
    {"n8_facets", 8, 2, 0, 504, ""},
    {"other_mode", 8, 3, 0, 0, ""},
};

class ModelDrawSphere : public testing::TestWithParam<SphereCase> {};

// Every drawn point lies on the sphere: no index runs off the point list.
TEST_P(ModelDrawSphere, DrawsItsModeFromItsPoints) {
  const SphereCase& c = GetParam();
  GlRecorder gl;
  vixmoor2 m;
  m.quiet = 1;
  m.objectkind = 4;
  m.switch_edge = 0;
  m.switch_sphere = 1;
  vx2Sphere* s = m.create_sphere(1, 2, 3, 2);
  ASSERT_NE(s, nullptr);
  m.draw_sphere(s, c.ppuc, "s");
  s->drawmode = c.drawmode;
  Outcome o = run([&] {
    m.on_draw_gl_object();
    return true;
  });
  std::vector<std::string> lines = gl.block("glBegin(GL_LINES)");
  std::vector<std::string> tris = gl.block("glBegin(GL_TRIANGLES)");
  EXPECT_EQ(count(lines, "glVertex3d("), c.lines);
  EXPECT_EQ(count(tris, "glVertex3d("), c.triangles);
  EXPECT_EQ(count(tris, "glNormal3dv("), c.triangles / 3);
  for (const std::vector<std::string>* b : {&lines, &tris})
    for (const P3& p : vertices(*b))
      EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2, p.z - 3), 2, 1e-4);
  EXPECT_EQ(gl.has(c.solid), *c.solid != '\0');
  bool list = c.lines + c.triangles > 0;
  EXPECT_EQ(o.out.find("Create sphere/circle points") != std::string::npos, list) << o.out;
  EXPECT_EQ(s->plist, nullptr);  // released after the drawing
  if (c.drawmode == 2 && list) {
    EXPECT_TRUE(gl.has("glDepthMask(GL_FALSE)"));
    EXPECT_EQ(gl.calls().back(), "glDisable(GL_BLEND)");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawSphere, testing::ValuesIn(kSpheres));

// ------------------------------------------------------------ circles

struct CircleCase {
  const char* name;
  int ppuc, drawmode;
  int lines;         // vertices in GL_LINES
  const char* disk;  // the quadric call, or ""
};
void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

const CircleCase kCircles[] = {
    {"n1_outline_skipped", 1, 0, 0, ""},
    {"n2_outline", 2, 0, 4, ""},
    {"n6_outline", 6, 0, 20, ""},
    {"n6_disc", 6, 1, 0, "disk(0, 2, 6, 6)"},
    {"n6_translucent_disc", 6, 2, 0, "disk(0, 2, 6, 6)"},
};

class ModelDrawCircle : public testing::TestWithParam<CircleCase> {};

// Normal (1, 0, 0): the outline lies in the plane x = 1; the disc is only
// moved to the centre, so it keeps lying parallel to the x-y plane.
TEST_P(ModelDrawCircle, OutlineFollowsTheNormalDiscDoesNot) {
  const CircleCase& c = GetParam();
  GlRecorder gl;
  vixmoor2 m;
  m.quiet = 1;
  m.objectkind = 4;
  m.switch_edge = 0;
  m.switch_sphere = 1;
  vx2Sphere* s = m.create_sphere(1, 2, 3, 1, 0, 0, 2);
  ASSERT_NE(s, nullptr);
  m.draw_circle(s, c.ppuc, "c");
  s->show = true;
  s->drawmode = c.drawmode;
  run([&] {
    m.on_draw_gl_object();
    return true;
  });
  std::vector<std::string> lines = gl.block("glBegin(GL_LINES)");
  EXPECT_EQ(count(lines, "glVertex3d("), c.lines);
  for (const P3& p : vertices(lines)) {
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(std::hypot(p.y - 2, p.z - 3), 2, 1e-4);
  }
  if (*c.disk) {
    std::vector<std::string> want = {"glPushMatrix()", "glTranslated(1, 2, 3)", c.disk,
                                     "glPopMatrix()"};
    std::vector<std::string> got = gl.block("glPushMatrix()", 0, "glPopMatrix()");
    EXPECT_EQ(got, std::vector<std::string>(want.begin() + 1, want.end() - 1));
  } else {
    EXPECT_EQ(count(gl.calls(), "disk("), 0);
  }
  EXPECT_EQ(gl.has("glColor3dv(0, 1, 0)"), c.lines + (*c.disk ? 1 : 0) > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawCircle, testing::ValuesIn(kCircles));

// Two end rings closed and the lines between them, in the fixed colour
// whatever "cyl" holds; a hidden cylinder computes nothing.
TEST(ModelDrawCylinder, RingsAndSidesInItsOwnColour) {
  for (bool show : {true, false}) {
    GlRecorder gl;
    vixmoor2 m;
    m.quiet = 1;
    m.objectkind = 4;
    m.switch_edge = 0;
    m.switch_cylinder = 1;
    vx2Cylinder* c = m.create_cylinder(0, 0, 0, 0, 0, 4, 1);
    ASSERT_NE(c, nullptr);
    m.draw_cylinder(c, 6, "c");
    c->show = show;
    m.cylcolor[0] = 0.5;
    run([&] {
      m.on_draw_gl_object();
      return true;
    });
    std::vector<P3> v = vertices(gl.block("glBegin(GL_LINES)"));
    if (!show) {
      EXPECT_TRUE(v.empty());
      continue;
    }
    ASSERT_EQ(v.size(), 36u);
    for (int i = 0; i < 24; i += 2) {  // ring edges stay in one ring
      EXPECT_NEAR(v[i].z, v[i + 1].z, 1e-9);
      EXPECT_NEAR(std::hypot(v[i].x, v[i].y), 1, 1e-4);
    }
    for (int i = 24; i < 36; i += 2) EXPECT_NEAR(std::fabs(v[i + 1].z - v[i].z), 4, 1e-9);
    EXPECT_TRUE(gl.has("glColor3d(0.184314, 0.309804, 0.309804)"));
    EXPECT_EQ(c->plist, nullptr);
  }
}

// ------------------------------------------------------------ boxes

// A drawn triangle frames mode 4; in mode 3 an empty region selection hands
// over to the selected boundary triangles.
TEST(ModelDrawBox, GeometryAndSelectionFrameTheView) {
  {
    GlRecorder gl;
    vixmoor2 m;
    m.quiet = 1;
    m.objectkind = 4;
    vx2Point p[3] = {{0, 0, 0, 1}, {2, 0, 0, 2}, {0, 1, 1, 3}};
    vx2Simplex* x = static_cast<vx2Simplex*>(m.simpool->alloc());
    *x = vx2Simplex{};
    x->k = 2;
    x->p[0] = &p[0], x->p[1] = &p[1], x->p[2] = &p[2];
    m.dsimlist->append(&x);
    m.on_draw_gl_object_pre();
    EXPECT_TRUE(gl.has("glScalef(0.5, 0.5, 0.5)"));
    EXPECT_TRUE(gl.has("glTranslatef(-1, -0.5, -0.5)"));
  }
  {
    GlRecorder gl;
    Ptr<vixmoor2> m = newmodel();
    m->quiet = 1;
    ASSERT_EQ(run([&] { return m->load_mesh(fixture("tet.ele").c_str()); }).kind, qiotest::TRUE_);
    m->boundtrilist = new vx2Triangle[1];
    m->boundtrilistlen = 1;
    m->boundtrilist[0] = m->trianglelist[0];
    m->boundtrilist[0].p[0] = &m->pointlist[0];  // (0, 0, 0), (1, 0, 0), (0, 1, 0)
    m->boundtrilist[0].p[1] = &m->pointlist[1];
    m->boundtrilist[0].p[2] = &m->pointlist[2];
    m->switch_region = 1;
    m->switch_bound = 1;
    m->on_draw_gl_object_pre();
    EXPECT_TRUE(gl.has("glScalef(1, 1, 1)"));
    EXPECT_TRUE(gl.has("glTranslatef(-0.5, -0.5, -0)")) << testing::PrintToString(gl.calls());
  }
}

}  // namespace
