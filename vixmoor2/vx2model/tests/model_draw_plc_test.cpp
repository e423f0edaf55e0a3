// The PLC drawing of the sample cube (12 triangles, facet markers 1 to 6)
// through the recording GL table: which blocks run, what they draw under the
// plane, and the labels they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw_recorder.h"
#include "model_testutil.h"
#include "vxtest/paths.h"

using namespace vx2test;

namespace {

int count(const std::vector<std::string>& v, const std::string& prefix) {
  int n = 0;
  for (const std::string& s : v) n += s.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return n;
}

struct PlaneAnswer {
  double p[4] = {0, 0, 0, 0};
  void answer(double* q) {
    for (int i = 0; i < 4; i++) q[i] = p[i];
  }
};

enum Sw { kFill = 1, kMarker = 2, kSeg = 4, kVertex = 8, kBall = 16, kLabel = 32, kFacetLabel = 64,
          kTrans = 128, kShrink = 256, kCut = 512 };

struct PlcCase {
  const char* name;
  int switches;
  int triangles;     // vertices drawn in GL_TRIANGLES blocks
  int hues;          // glhlsColori calls
  int points;        // vertices in GL_POINTS blocks
  int balls;         // sphere() calls
  std::vector<std::string> texts;  // text() calls, in order
};
void PrintTo(const PlcCase& c, std::ostream* os) { *os << c.name; }

// The plane z <= 0.25 keeps the bottom facet (both of its triangles) and
// every side triangle with a corner at z 0; the top facet is cut away.
const PlcCase kPlc[] = {
    {"facets", kFill, 36, 0, 0, 0, {}},
    {"markers_replace_facets", kFill | kMarker, 36, 12, 0, 0, {}},
    {"cut_keeps_touching_triangles", kFill | kCut, 30, 0, 0, 0, {}},
    {"ball_without_vertex_draws_nothing", kBall, 0, 0, 0, 0, {}},
    {"vertex_and_balls", kVertex | kBall, 0, 0, 8, 8, {}},
    {"vertices_cut", kVertex | kCut, 0, 0, 4, 0, {}},
    {"vertex_labels_cut", kLabel | kCut, 0, 0, 0, 0, {"1", "2", "3", "4"}},
    {"facet_labels_are_the_markers", kFacetLabel, 0, 12, 0, 0,
     {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6"}},
    {"overlay_over_facets", kFill | kTrans, 72, 0, 0, 0, {}},
};

class ModelDrawPlc : public testing::TestWithParam<PlcCase> {};

TEST_P(ModelDrawPlc, BlocksUnderTheirSwitches) {
  const PlcCase& c = GetParam();
  vixmoor2 m;
  m.quiet = 1;
  ASSERT_EQ(run([&] { return m.load_plc((vxtest::path("VX2SAMPLES") + "/cube.poly").c_str()); })
                .kind,
            qiotest::TRUE_);
  ASSERT_EQ(m.trianglelistlen, 12);
  PlaneAnswer plane{{0, 0, 1, -0.25}};
  Slot1<PlaneAnswer, double*> sl(&plane, &PlaneAnswer::answer);
  m.sig_plane_request.connect(sl);
  m.objectkind = 2;
  m.switch_edge = 0;
  m.switch_facetfill = (c.switches & kFill) ? 1 : 0;
  m.switch_boundarymarker = (c.switches & kMarker) ? 1 : 0;
  m.switch_segment = (c.switches & kSeg) ? 1 : 0;
  m.switch_vertex = (c.switches & kVertex) ? 1 : 0;
  m.switch_vertexball = (c.switches & kBall) ? 1 : 0;
  m.switch_vertexlabel = (c.switches & kLabel) ? 1 : 0;
  m.switch_facetlabel = (c.switches & kFacetLabel) ? 1 : 0;
  m.switch_transparent = (c.switches & kTrans) ? 1 : 0;
  m.switch_shrink = (c.switches & kShrink) ? 1 : 0;
  m.switch_cutplane = (c.switches & kCut) ? 1 : 0;
  GlRecorder gl;
  m.on_draw_gl_object();
  int tri = 0, pts = 0;
  for (int i = 0; i < 4; i++) {
    tri += count(gl.block("glBegin(GL_TRIANGLES)", i), "glVertex3d(");
    pts += count(gl.block("glBegin(GL_POINTS)", i), "glVertex3d(");
  }
  EXPECT_EQ(tri, c.triangles);
  EXPECT_EQ(pts, c.points);
  EXPECT_EQ(count(gl.calls(), "glhlsColori("), c.hues);
  EXPECT_EQ(count(gl.calls(), "sphere("), c.balls);
  std::vector<std::string> texts;
  for (const std::string& s : gl.starting("text(")) texts.push_back(s.substr(5, s.size() - 6));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, c.texts);
  if (c.switches & kTrans) {
    EXPECT_TRUE(gl.has("glColor4dv(0.827, 0.827, 0.827, 0.2)"));
    EXPECT_EQ(gl.calls().back(), "glColor3d(0, 0, 0)");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ModelDrawPlc, testing::ValuesIn(kPlc));

}  // namespace
