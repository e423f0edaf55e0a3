// Textures drawn in a shown GL window and read back: TGA and PNG files, grey
// images, rows whose length is no multiple of four, mipmaps, one upload per
// creation, and pixels that no GL format describes.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "img_fixtures.h"
#include "report_helpers.h"
#include "shown_glwindow.h"
#include "vxtest/tempdir.h"
#include "wincxx/wgltexture.h"
#include "wincxx/wglwindow.h"

using namespace imgfix;

namespace {

const int W = 60, H = 40;

// A shown GL window whose post-ortho stage (the 0..1 square) draws the
// texture over the whole window.
struct Shown : ShownGlWindow {
  std::unique_ptr<wGlTexture> tex;
  bool mipmaps = false;
  Slot<Shown> sl_paint{this, &Shown::paint};
  explicit Shown(Ptr<wImg> const& img) : ShownGlWindow("s = {}", W, H), tex(new wGlTexture(img)) {
    w->sig_gl_post_ortho.connect(sl_paint);
    tex->set_quad_tex_2d_xy(wGlVector3(0, 0, 0), 1, 1);
    settle();
  }
  // The GL object goes while its window's context is still there.
  ~Shown() override {
    w->widget->make_current();
    tex.reset();
  }
  void paint() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    tex->gl_init_tex_2d(mipmaps, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    tex->gl_draw_quad_tex_2d();
  }
  // The picture as a grid of cols x rows cells, top row first: each cell's
  // centre pixel as a letter (r, g, b, w, k, y; '?' for anything else,
  // digits for greys by their upper nibble).
  std::string cells(int cols, int rows) {
    w->widget->make_current();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    std::string s;
    for (int r = 0; r < rows; ++r) {
      if (r)
        s += '/';
      for (int c = 0; c < cols; ++c) {
        unsigned char p[3];
        int x = (2 * c + 1) * W / (2 * cols), y = H - (2 * r + 1) * H / (2 * rows);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
        s += letter(p);
      }
    }
    return s;
  }
  static char letter(unsigned char const* p) {
    auto hi = [](int v) { return v > 200; };
    auto lo = [](int v) { return v < 55; };
    if (hi(p[0]) && lo(p[1]) && lo(p[2])) return 'r';
    if (lo(p[0]) && hi(p[1]) && lo(p[2])) return 'g';
    if (lo(p[0]) && lo(p[1]) && hi(p[2])) return 'b';
    if (hi(p[0]) && hi(p[1]) && hi(p[2])) return 'w';
    if (lo(p[0]) && lo(p[1]) && lo(p[2])) return 'k';
    if (hi(p[0]) && hi(p[1]) && lo(p[2])) return 'y';
    if (std::abs(p[0] - p[1]) < 8 && std::abs(p[1] - p[2]) < 8) return "0123456789abcdef"[p[0] >> 4];
    return '?';
  }
};

Ptr<wImg> raw_image(int w, int h, int pix, Bytes const& px) {
  unsigned char* d = new unsigned char[px.size()];
  std::memcpy(d, px.data(), px.size());
  return Ptr<wImg>(new wImg(wImgType("RGB", 1, pix), w, h, false, d, true));
}

struct DrawCase {
  const char* name;
  std::function<Ptr<wImg>(vxtest::TempDir const&)> image;
  bool mipmaps;
  int cols, rows;
  const char* expected;
};

void PrintTo(DrawCase const& c, std::ostream* os) { *os << c.name; }

class TextureDrawn : public ::testing::TestWithParam<DrawCase> {};

TEST_P(TextureDrawn, ReadsBackItsColours) {
  DrawCase const& c = GetParam();
  vxtest::TempDir dir("gltex");
  Ptr<wImg> img = c.image(dir);
  ASSERT_TRUE(img);
  ReportCatcher reports;
  Shown s(img);
  // The first frame of the shown window uploaded already: again with the
  // case's mipmap choice.
  s.mipmaps = c.mipmaps;
  s.w->widget->make_current();
  s.tex->gl_free_tex();
  s.frame();
  EXPECT_EQ(s.cells(c.cols, c.rows), c.expected);
  EXPECT_EQ(reports.messages, "");
  EXPECT_TRUE(s.tex->created);
}

Ptr<wImg> tga_file(vxtest::TempDir const& d) {
  return wImgLoadTGA(write_file(d, "t.tga", tga_rle_mapped()).c_str());
}

Ptr<wImg> png_file(vxtest::TempDir const& d) {
  write_png(d.file("p.png"), 2, 2, PNG_COLOR_TYPE_RGB, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  return wImgLoadPNG(d.file("p.png").c_str());
}

Ptr<wImg> grey_png(vxtest::TempDir const& d) {
  write_png(d.file("g.png"), 2, 2, PNG_COLOR_TYPE_GRAY, {0x00, 0x58, 0xa8, 0xf0});
  return wImgLoadPNG(d.file("g.png").c_str());
}

// Rows of 9 bytes: with GL's default 4-byte row alignment the second row
// would be read from the wrong place.
Ptr<wImg> odd_rows(vxtest::TempDir const&) {
  return raw_image(3, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 255, 0});
}

// Four bytes a pixel go up as RGBA; read as RGB they would shift colours.
Ptr<wImg> rgba_pixels(vxtest::TempDir const&) {
  return raw_image(2, 2, 4, {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255, 16});
}

Ptr<wImg> one_byte_grey(vxtest::TempDir const&) {
  return raw_image(3, 2, 1, {0x00, 0x58, 0xa8, 0xf0, 0x68, 0x98});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureDrawn,
    ::testing::Values(DrawCase{"tga_rle_mapped", tga_file, false, 2, 2, "rg/bw"},
                      DrawCase{"png_rgb_mipmaps", png_file, true, 2, 2, "rg/bw"},
                      DrawCase{"png_grey", grey_png, false, 2, 2, "k5/aw"},
                      DrawCase{"odd_row_length", odd_rows, false, 3, 2, "rgb/wky"},
                      DrawCase{"rgba", rgba_pixels, false, 2, 2, "rg/bw"},
                      DrawCase{"one_byte_grey_rows", one_byte_grey, false, 3, 2, "k5a/w69"}));

TEST(TextureUpload, OncePerCreation) {
  Ptr<wImg> img = raw_image(2, 2, 3, {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0});
  Shown s(img);
  s.frame();
  EXPECT_EQ(s.cells(2, 2), "rr/rr");
  unsigned int name = s.tex->tex_name;
  EXPECT_NE(name, 0u);
  // Changed pixels are not uploaded again while the texture exists.
  img->fill(0);
  s.frame();
  EXPECT_EQ(s.cells(2, 2), "rr/rr");
  EXPECT_EQ(s.tex->tex_name, name);
  s.w->widget->make_current();
  s.tex->gl_free_tex();
  EXPECT_FALSE(s.tex->created);
  EXPECT_EQ(s.tex->tex_name, 0u);
  s.frame();
  EXPECT_EQ(s.cells(2, 2), "kk/kk");
  EXPECT_TRUE(s.tex->created);
}

TEST(TextureUpload, PixelsWithoutAFormatAreRefused) {
  ReportCatcher reports;
  Shown s(raw_image(1, 1, 5, {1, 2, 3, 4, 5}));
  s.frame();
  s.frame();
  EXPECT_EQ(reports.messages, "texture image with 5 bytes per pixel not supported|");
  EXPECT_TRUE(s.tex->created);
  EXPECT_EQ(s.tex->tex_name, 0u);
}

}  // namespace
