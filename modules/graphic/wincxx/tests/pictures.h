// Pictures read back for comparison: PNG files, raw PPM data and EPS files
// rasterised by the PostScript interpreter on PATH, as RGB rows from the top.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "wincxx/wpipeprocess.h"

// Runs a program found on PATH, without a shell; its exit status or -1.
inline int run_program(std::vector<std::string> const& argv) {
  std::string path = wFindExecutable(argv[0]);
  if (path.empty()) {
    std::printf("%s: not found on PATH\n", argv[0].c_str());
    return -1;
  }
  wPipeProcess p;
  if (!p.start(path, argv))
    return -1;
  return p.finish();
}

struct Rgb {
  int r, g, b;
  bool operator==(Rgb const& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Pixel boxes are inclusive; an empty box has x0 > x1.
struct PixelBox {
  int x0, y0, x1, y1;
  bool empty() const { return x0 > x1; }
  double cx() const { return (x0 + x1) * 0.5; }
  double cy() const { return (y0 + y1) * 0.5; }
};

struct Raster {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;  // w * h * 3, rows from the top
  Rgb at(int x, int y) const {
    unsigned char const* p = &rgb[(size_t(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
  int count(Rgb c) const {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += at(x, y) == c;
    return n;
  }
  PixelBox box(Rgb c) const {
    PixelBox b{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y) == c) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
    return b;
  }
};

// A raw PPM (comment lines in the header allowed); an empty raster when
// the data is something else.
inline Raster ppm_raster(std::string const& data) {
  Raster r;
  int fields[3] = {0, 0, 0}, n = 0;
  size_t i = 2;
  if (data.compare(0, 2, "P6") != 0)
    return r;
  while (n < 3 && i < data.size()) {
    char c = data[i];
    if (c == '#') {
      i = data.find('\n', i);
      if (i == std::string::npos)
        return r;
    } else if (c >= '0' && c <= '9') {
      for (; i < data.size() && data[i] >= '0' && data[i] <= '9'; ++i)
        fields[n] = fields[n] * 10 + (data[i] - '0');
      ++n;
      continue;
    }
    ++i;
  }
  // One blank ends the header.
  size_t start = i + 1;
  int w = fields[0], h = fields[1];
  if (n < 3 || fields[2] != 255 || w <= 0 || h <= 0 || data.size() != start + size_t(w) * h * 3)
    return r;
  r.w = w;
  r.h = h;
  r.rgb.assign(data.begin() + long(start), data.end());
  return r;
}

// An 8-bit RGB PNG stream; false when it is something else.
inline bool png_read_rgb(FILE* f, Raster& r) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  bool rgb = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
             png_get_bit_depth(png, info) == 8;
  if (rgb) {
    r.w = int(png_get_image_width(png, info));
    r.h = int(png_get_image_height(png, info));
    r.rgb.resize(size_t(r.w) * r.h * 3);
    for (int y = 0; y < r.h; ++y) png_read_row(png, &r.rgb[size_t(y) * r.w * 3], nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return rgb;
}

// An 8-bit RGB PNG file; an empty raster for anything else.
inline Raster png_raster(std::string const& path) {
  Raster r;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return r;
  bool ok = png_read_rgb(f, r);
  std::fclose(f);
  return ok ? r : Raster();
}

// An EPS picture of a window `width` pixels wide, rasterised so that one
// window pixel is one raster pixel (the page maps the window onto 523.44
// points), without anti-aliasing, into `ppm`.
inline Raster eps_raster(std::string const& eps, std::string const& ppm, int width) {
  char res[32];
  std::snprintf(res, sizeof res, "-r%.6f", 72.0 * width / 523.44);
  if (run_program({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", res,
                   "-sDEVICE=ppmraw", "-sOutputFile=" + ppm, eps}) != 0)
    return Raster();
  FILE* f = std::fopen(ppm.c_str(), "rb");
  if (!f)
    return Raster();
  std::string data;
  char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
  std::fclose(f);
  return ppm_raster(data);
}
