// HLS colours: fixed points, grey, round trips through the inverse, and the
// hues of colour series.
#include "skorvat/glhls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Hue, lightness and saturation are fractions from 0 to 1, the hue being a full turn: green lies
// at 1/3, blue at 2/3.
struct HlsCase {
  const char* name;
  float hls[3];
  float rgb[3];
};

void PrintTo(HlsCase const& c, std::ostream* os) { *os << c.name; }

class GlHls : public ::testing::TestWithParam<HlsCase> {};

TEST_P(GlHls, ConvertsBothWays) {
  HlsCase c = GetParam();
  float rgb[3], hls[3];
  glhlsConvertToRGB(c.hls, rgb);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.rgb[k], 1e-5) << k;
  // The inverse starts from the table's colour, not the computed one, so errors in the two
  // directions cannot cancel.
  rgb_to_hls(c.rgb, hls);
  EXPECT_NEAR(hls[1], c.hls[1], 1e-6);
  if (c.hls[2] != 0) {
    EXPECT_NEAR(hls[2], c.hls[2], 1e-6);
    // Hues are compared on the circle. For a case hue of 1 and a result of 0, 0 - 1 + 1.5 leaves
    // 0.5, hence a difference of 0.
    EXPECT_NEAR(std::fmod(hls[0] - c.hls[0] + 1.5f, 1.0f) - 0.5f, 0, 1e-5);
  } else {
    // Grey has no hue of its own: the 0.7 in the table is lost and comes back as 0.
    EXPECT_EQ(hls[0], 0);
    EXPECT_EQ(hls[2], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlHls,
    ::testing::Values(HlsCase{"red", {0, 0.5f, 1}, {1, 0, 0}},
                      HlsCase{"green", {1 / 3.0f, 0.5f, 1}, {0, 1, 0}},
                      HlsCase{"blue", {2 / 3.0f, 0.5f, 1}, {0, 0, 1}},
                      HlsCase{"hue_wraps", {1.0f, 0.5f, 1}, {1, 0, 0}},
                      HlsCase{"grey", {0.7f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}},
                      HlsCase{"light_pink", {0, 0.75f, 1}, {1, 0.5f, 0.5f}},
                      HlsCase{"dark_cyan", {0.5f, 0.25f, 1}, {0, 0.5f, 0.5f}}));

TEST(GlHls, RoundTripOverAGridOfColours) {
  for (int r = 0; r <= 4; ++r)
    for (int g = 0; g <= 4; ++g)
      for (int b = 0; b <= 4; ++b) {
        float rgb[3] = {r / 4.0f, g / 4.0f, b / 4.0f}, hls[3], back[3];
        // This relies on rgb_to_hls returning the array it filled.
        glhlsConvertToRGB(rgb_to_hls(rgb, hls), back);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], rgb[k], 2e-6) << r << g << b;
      }
}

TEST(GlHls, SeriesHues) {
  EXPECT_FLOAT_EQ(glhlsSeriesHue(0, 6), 0);
  EXPECT_FLOAT_EQ(glhlsSeriesHue(1, 6), 0.333f);
  // The fourth colour gets 0.111, between the first two hues, instead of 3 * 0.333, which would
  // nearly repeat red.
  EXPECT_FLOAT_EQ(glhlsSeriesHue(3, 6), float(0.333 / 3));
  // No reduction modulo n, and C's truncating division below zero.
  EXPECT_FLOAT_EQ(glhlsSeriesHue(-1, 6), float(-0.333));
}

}  // namespace
