// Small image files made byte by byte for the image and texture tests: TGA
// files of every supported kind and PNG files written with libpng directly.
// The reference picture is 2 x 2: top row red, green; bottom row blue, white.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "stdcxx/error.h"
#include "vxtest/tempdir.h"

namespace imgfix {

using Bytes = std::vector<unsigned char>;

struct TgaHeader {
  int id_len = 0, cmap_type = 0, type = 2, cmap_first = 0, cmap_len = 0, cmap_bits = 0;
  int width = 2, height = 2, bpp = 24, desc = 0x20;
};

inline void put16(Bytes& b, int v) {
  b.push_back((unsigned char)(v & 0xff));
  b.push_back((unsigned char)((v >> 8) & 0xff));
}

inline Bytes tga_header(TgaHeader const& h) {
  Bytes b = {(unsigned char)h.id_len, (unsigned char)h.cmap_type, (unsigned char)h.type};
  put16(b, h.cmap_first);
  put16(b, h.cmap_len);
  b.push_back((unsigned char)h.cmap_bits);
  put16(b, 0);
  put16(b, 0);
  put16(b, h.width);
  put16(b, h.height);
  b.push_back((unsigned char)h.bpp);
  b.push_back((unsigned char)h.desc);
  for (int i = 0; i < h.id_len; ++i) b.push_back('I');
  return b;
}

inline Bytes cat(Bytes a, Bytes const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The reference colours as stored in true-colour TGA data (B, G, R).
inline Bytes bgr_red() { return {0, 0, 255}; }
inline Bytes bgr_green() { return {0, 255, 0}; }
inline Bytes bgr_blue() { return {255, 0, 0}; }
inline Bytes bgr_white() { return {255, 255, 255}; }

// The 2 x 2 picture as 24-bit pixels, top row first.
inline Bytes tga_rows_top_first() {
  return cat(cat(bgr_red(), bgr_green()), cat(bgr_blue(), bgr_white()));
}

// A colour map of 256 B, G, R entries: 0 red, 1 green, 2 blue, 3 white, the
// rest grey levels of their index.
inline Bytes tga_palette() {
  Bytes p = cat(cat(bgr_red(), bgr_green()), cat(bgr_blue(), bgr_white()));
  for (int i = 4; i < 256; ++i) p.insert(p.end(), 3, (unsigned char)i);
  return p;
}

inline TgaHeader mapped_header(int type) {
  TgaHeader h;
  h.type = type;
  h.cmap_type = 1;
  h.cmap_len = 256;
  h.cmap_bits = 24;
  h.bpp = 8;
  return h;
}

// 24-bit true colour, rows stored top first (descriptor 0x20).
inline Bytes tga_24_top() { return cat(tga_header(TgaHeader()), tga_rows_top_first()); }

// Run-length true colour: a raw packet of two, a raw packet of one and a
// run packet of one.
inline Bytes tga_rle_24() {
  TgaHeader h;
  h.type = 10;
  Bytes d = {0x01};
  d = cat(cat(d, bgr_red()), bgr_green());
  d.push_back(0x00);
  d = cat(d, bgr_blue());
  d.push_back(0x80);
  return cat(cat(tga_header(h), d), bgr_white());
}

// Run-length colour-mapped, rows stored bottom first: a raw packet of the
// indices 2, 3 (the bottom row), a raw packet of 0 and a run packet of 1.
inline Bytes tga_rle_mapped() {
  TgaHeader h = mapped_header(9);
  h.desc = 0;
  return cat(cat(tga_header(h), tga_palette()), Bytes{0x01, 2, 3, 0x00, 0, 0x80, 1});
}

// Writes the bytes to dir/name and returns that path.
inline std::string write_file(vxtest::TempDir const& dir, std::string const& name, Bytes const& b) {
  return dir.write(name, std::string(b.begin(), b.end()));
}

// Writes a PNG of 8-bit channels; color_type as libpng names it.
inline bool write_png(std::string const& path, int w, int h, int color_type, Bytes const& px) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  size_t row = px.size() / h;
  for (int y = 0; y < h; ++y) png_write_row(png, px.data() + y * row);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// Collects the messages of reports instead of printing them, while it lives.
struct QuietReports : ErrorPublisher {
  std::string messages;  // each message followed by "|"
  std::string texts;     // the composed texts, context lines included
  Ptr<ErrorPublisher> saved = error_publisher;
  QuietReports() { error_publisher = Ptr<ErrorPublisher>(static_cast<ErrorPublisher const&>(*this)); }
  ~QuietReports() override { error_publisher = saved; }
  void publish(ErrorMsg& m) override {
    messages += std::string(m.msg ? m.msg : "") + "|";
    texts += m.text + "|";
  }
};

}  // namespace imgfix
