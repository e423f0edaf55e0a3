// The pixel buffer of an image: construction, release and fills.
#include "wincxx/wincximg.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "stdcxx/error.h"

wImgType::wImgType(char const* name_, int bytes_per_channel_, int channels_)
    : bytes_per_channel(bytes_per_channel_), channels(channels_), name(name_) {}

wImg::wImg()
    : width(0), height(0), data(nullptr), owns_data(true), array_delete(false),
      column_stride(0), row_stride(0) {}

namespace {

// The buffer size, or -1 when it is negative or does not fit the int sizes
// that the strides and mem_bytes use.
long long buffer_bytes(int width, int height, int pix) {
  if (width < 0 || height < 0 || pix < 0)
    return -1;
  long long n = (long long)width * height * pix;
  return n > INT_MAX ? -1 : n;
}

}  // namespace

wImg::wImg(wImgType const& t, int width_, int height_, bool column_order, unsigned char* data_,
           bool array_delete_)
    : width(width_), height(height_), type(new wImgType(t)), data(data_), owns_data(true),
      array_delete(array_delete_), column_stride(0), row_stride(0) {
  int pix = pix_bytes();
  if (!data) {
    array_delete = false;
    long long n = buffer_bytes(width, height, pix);
    // One byte at least, so that an empty image still has a buffer.
    if (n >= 0)
      data = static_cast<unsigned char*>(std::malloc(n > 0 ? size_t(n) : 1));
  }
  if (!data) {
    width = height = 0;
    ErrorMsg("wincxx", true, "memory alloc failed for image");
  }
  // Stored column by column, a column holds `height` pixels; for square
  // images this is width x bytes per pixel.
  column_stride = column_order ? height * pix : pix;
  row_stride = column_order ? pix : width * pix;
}

wImg::~wImg() { release(); }

void wImg::release() {
  if (owns_data && data) {
    if (array_delete)
      delete[] data;
    else
      std::free(data);
  }
  data = nullptr;
}

int wImg::pix_bytes() const { return type ? type->bytes_per_channel * type->channels : 0; }

int wImg::mem_bytes() const { return width * height * pix_bytes(); }

void wImg::fill(unsigned char v) {
  if (data)
    std::memset(data, v, size_t(mem_bytes()));
}

void wImg::fill_horz_linear_uchar_rgb(unsigned char r, unsigned char g, unsigned char b) {
  // The ramp writes three bytes per pixel; smaller pixels would overrun.
  if (height <= 0 || pix_bytes() < 3 || !data)
    return;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double f = double(width - x) / width;
      unsigned char* p = data + y * row_stride + x * column_stride;
      p[0] = (unsigned char)(f * r);
      p[1] = (unsigned char)(f * g);
      p[2] = (unsigned char)(f * b);
    }
}
