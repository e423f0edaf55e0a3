// Raster dumps: the frame just drawn read back row by row, top row first,
// into a raw PPM or, through libpng, a PNG picture. A libpng error abandons
// the picture with a report instead of ending the program.
#include <FL/gl.h>
#include <png.h>

#include <string>
#include <vector>

#include "wincxx/wgldump.h"

namespace {

void pack_rows_tightly() {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_SWAP_BYTES, 1);
}

void read_row(int gl_row, int w, unsigned char* row) {
  glReadPixels(0, gl_row, w, 1, GL_RGB, GL_UNSIGNED_BYTE, row);
}

// libpng's errors come here; the text is kept for the report.
void png_error_keep(png_structp png, png_const_charp msg) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text)
    *text = msg ? msg : "";
  png_longjmp(png, 1);
}

void png_warning_drop(png_structp, png_const_charp) {}

// Only plain data lives in this frame across the jump buffer.
bool write_png(FILE* f, int w, int h, unsigned char* row, std::string* error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, error, png_error_keep, png_warning_drop);
  if (!png) {
    *error = "cannot create the PNG writer";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *error = "cannot create the PNG header";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  pack_rows_tightly();
  for (int i = 1; i <= h; ++i) {
    read_row(h - i, w, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool wGlDumpWritePPM(FILE* f, int w, int h) {
  wincxx_assert_text(f, "f");
  std::vector<unsigned char> row(size_t(w) * 3);
  pack_rows_tightly();
  std::fprintf(f, "P6\n%d %d\n%d\n", w, h, 255);
  for (int i = 1; i <= h; ++i) {
    read_row(h - i, w, row.data());
    if (std::fwrite(row.data(), 1, row.size(), f) != row.size())
      return false;
  }
  return std::ferror(f) == 0;
}

void wGlDumpPPM::do_dump() {
  Fl_Gl_Window* wid = w_gl->widget;
  if (!wGlDumpWritePPM(file, wid->w(), wid->h()))
    fail("I/O Error: cannot write file");
}

void wGlDumpPNG::do_dump() {
  Fl_Gl_Window* wid = w_gl->widget;
  std::vector<unsigned char> row(size_t(wid->w()) * 3 + 1);
  std::string error;
  if (!write_png(file, wid->w(), wid->h(), row.data(), &error))
    fail("PNG Error: " + error);
}
