// Sorted pages of hand-made feedback buffers, rendered by the PostScript
// interpreter: the colour at chosen pixels is what a depth-tested frame
// shows there (smooth triangles, crossing polygons, depths that overlap,
// translucent polygons, edge-on polygons, the overlay section).
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "skorvat/gleps.h"
#include "skorvat/glepsorder.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/pictures.h"

namespace {

const int W = 100, H = 100;

struct Vtx {
  float x, y, z, r, g, b, a;
};

// A polygon token with its vertices.
std::vector<float> poly(std::vector<Vtx> const& vs) {
  std::vector<float> t{float(GL_POLYGON_TOKEN), float(vs.size())};
  for (Vtx const& v : vs) t.insert(t.end(), {v.x, v.y, v.z, v.r, v.g, v.b, v.a});
  return t;
}

// A flat rectangle, its depth running linearly from z0 at x0 to z1 at x1.
std::vector<float> rect(float x0, float y0, float x1, float y1, float z0, float z1, float r,
                        float g, float b, float a = 1) {
  return poly({{x0, y0, z0, r, g, b, a},
               {x1, y0, z1, r, g, b, a},
               {x1, y1, z1, r, g, b, a},
               {x0, y1, z0, r, g, b, a}});
}

std::vector<float> mark(int value) { return {float(GL_PASS_THROUGH_TOKEN), float(value)}; }

std::vector<float> operator+(std::vector<float> a, std::vector<float> const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Probe {
  int x, y;  // window pixel, y from the bottom
  Rgb colour;
};

struct PaintCase {
  const char* name;
  std::vector<float> buffer;
  std::vector<Probe> probes;
  int red_pixels;  // -1: not counted
};

void PrintTo(PaintCase const& c, std::ostream* os) { *os << c.name; }

class GlepsPaint : public testing::TestWithParam<PaintCase> {};

TEST_P(GlepsPaint, PageShowsTheDepthTestedFrame) {
  PaintCase const& c = GetParam();
  vxtest::TempDir dir("gleps_paint");
  std::string eps = dir.file("p.eps");
  FILE* f = std::fopen(eps.c_str(), "w");
  ASSERT_TRUE(f);
  std::vector<float> buf = c.buffer;
  PutN(W, H, "p", nullptr, 0, f, 1, int(buf.size()), buf.data(), 0);
  std::fclose(f);
  Raster r = eps_raster(eps, dir.file("p.ppm"), W);
  ASSERT_EQ(r.w, W) << "ghostscript renders the page";
  for (Probe const& p : c.probes) {
    Rgb got = r.at(p.x, r.h - 1 - p.y);
    EXPECT_NEAR(got.r, p.colour.r, 3) << "at " << p.x << "," << p.y;
    EXPECT_NEAR(got.g, p.colour.g, 3) << "at " << p.x << "," << p.y;
    EXPECT_NEAR(got.b, p.colour.b, 3) << "at " << p.x << "," << p.y;
  }
  if (c.red_pixels >= 0) {
    EXPECT_EQ(r.count(Rgb{255, 0, 0}), c.red_pixels);
  }
}

const Rgb white{255, 255, 255}, red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, GlepsPaint,
    testing::Values(
        // Corner colours that differ a little: filled with their mean,
        // inside the triangle only.
        PaintCase{"smooth_triangle",
                  poly({{10, 10, 0.5f, 1, 0, 0, 1},
                        {90, 10, 0.5f, 0.98f, 0, 0, 1},
                        {10, 90, 0.5f, 1, 0.03f, 0, 1}}),
                  {{30, 30, {253, 3, 0}}, {80, 80, white}, {5, 50, white}},
                  -1},
        // Red is nearer on the left, blue on the right: neither order of
        // the whole polygons is right, the split one is.
        PaintCase{"crossing_polygons",
                  rect(10, 20, 90, 80, 0.2f, 0.8f, 1, 0, 0) +
                      rect(10, 20, 90, 80, 0.8f, 0.2f, 0, 0, 1),
                  {{25, 50, red}, {75, 50, blue}},
                  -1},
        // The floor's mean depth is nearer than the square, which is in
        // front of the floor where it stands.
        PaintCase{"overlapping_depths",
                  rect(70, 40, 80, 60, 0.6f, 0.6f, 0, 1, 0) +
                      rect(10, 10, 90, 90, 0.1f, 0.9f, 1, 0, 0),
                  {{75, 50, green}, {30, 50, red}},
                  -1},
        // Grey at half opacity in front of blue and of the background.
        PaintCase{"translucent_over_both",
                  rect(10, 10, 50, 90, 0.8f, 0.8f, 0, 0, 1) +
                      rect(30, 30, 90, 70, 0.2f, 0.2f, 0.5f, 0.5f, 0.5f, 0.5f),
                  {{20, 50, blue}, {40, 50, {64, 64, 191}}, {70, 50, {191, 191, 191}},
                   {70, 80, white}},
                  -1},
        // A polygon seen (nearly) edge-on covers (almost) no pixel centre
        // on the screen; the page would paint it as a line.
        PaintCase{"edge_on_polygon",
                  poly({{50, 10, 0.2f, 1, 0, 0, 1},
                        {50, 90, 0.4f, 1, 0, 0, 1},
                        {50.1f, 50, 0.8f, 1, 0, 0, 1}}),
                  {},
                  0},
        // Without the overlay mark the far blue square is hidden; after it,
        // it is painted over the red one, as drawn.
        PaintCase{"depth_section",
                  rect(20, 20, 80, 80, 0.1f, 0.1f, 1, 0, 0) +
                      rect(30, 30, 70, 70, 0.9f, 0.9f, 0, 0, 1),
                  {{50, 50, red}},
                  -1},
        PaintCase{"overlay_section",
                  rect(20, 20, 80, 80, 0.1f, 0.1f, 1, 0, 0) + mark(gleps_overlay_section) +
                      rect(30, 30, 70, 70, 0.9f, 0.9f, 0, 0, 1),
                  {{50, 50, blue}, {25, 25, red}},
                  -1}),
    [](testing::TestParamInfo<PaintCase> const& i) { return std::string(i.param.name); });

}  // namespace
