// Loading PNG and TGA files into shared images of 8-bit RGB or RGBA pixels,
// top row first. Grey, grey with alpha, 16-bit and colour-mapped pixels are
// widened here, so that every loaded image has 3 or 4 bytes per pixel.
#include <FL/Fl_PNG_Image.H>

#include <climits>
#include <cstring>

#include "stdcxx/error.h"
#include "wincxx/wincximg.h"

namespace {

// An RGB (3 channels) or RGBA (4 channels) image of the given size, or an
// empty pointer when its buffer would not fit the image's int sizes.
Ptr<wImg> rgb_image(int width, int height, int channels) {
  if ((long long)width * height * channels > INT_MAX)
    return Ptr<wImg>();
  return Ptr<wImg>(new wImg(wImgType("RGB", 1, channels), width, height, false, nullptr, false));
}

// 5 bits widened to 8 so that 31 becomes 255.
unsigned char bits5(unsigned int v) { return (unsigned char)((v << 3) | (v >> 2)); }

// Pixels of the decoded TGA reader as R, G, B (, A). 16-bit pixels are
// little-endian words of 5 bits each for red, green and blue, the top bit
// unused; colour-mapped pixels are looked up in the palette.
Ptr<wImg> tga_image(TGAImg const& tga) {
  int w = tga.GetWidth(), h = tga.GetHeight(), bpp = tga.GetBPP();
  Ptr<wImg> img = rgb_image(w, h, bpp == 32 ? 4 : 3);
  if (!img || !img->data)
    return Ptr<wImg>();
  unsigned char const* src = tga.GetImg();
  unsigned char* dst = img->data;
  size_t n = size_t(w) * h;
  if (bpp == 24 || bpp == 32) {
    std::memcpy(dst, src, n * (bpp / 8));
  } else if (bpp == 16) {
    for (size_t i = 0; i < n; ++i, src += 2, dst += 3) {
      unsigned int v = src[0] | (unsigned int)(src[1]) << 8;
      dst[0] = bits5((v >> 10) & 31);
      dst[1] = bits5((v >> 5) & 31);
      dst[2] = bits5(v & 31);
    }
  } else {
    unsigned char const* pal = reinterpret_cast<unsigned char const*>(tga.GetPalette());
    if (!pal)
      return Ptr<wImg>();
    for (size_t i = 0; i < n; ++i, dst += 3) std::memcpy(dst, pal + 3 * size_t(src[i]), 3);
  }
  return img;
}

// Grey (1 byte) to R = G = B; grey with alpha (2 bytes) likewise plus alpha.
Ptr<wImg> grey_image(unsigned char const* src, int width, int height, int depth) {
  Ptr<wImg> img = rgb_image(width, height, depth + 2);
  if (!img || !img->data)
    return Ptr<wImg>();
  unsigned char* dst = img->data;
  for (size_t i = 0, n = size_t(width) * height; i < n; ++i, src += depth) {
    dst[0] = dst[1] = dst[2] = src[0];
    dst += 3;
    if (depth == 2)
      *dst++ = src[1];
  }
  return img;
}

}  // namespace

Ptr<wImg> wImgLoadTGA(char const* path) {
  ErrorCallStack ctx("wImgLoadTGA(%s)", path ? path : "");
  TGAImg tga;
  if (tga.File2Mem(path) != TGA_OK)
    return Ptr<wImg>();
  if (tga.ReadHeader() != TGA_OK) {
    ErrorMsg("wincxx", false, "header of tga file corrupt");
    return Ptr<wImg>();
  }
  Ptr<wImg> img;
  if (tga.Encode(nullptr) == TGA_OK)
    img = tga_image(tga);
  if (!img)
    ErrorMsg("wincxx", false, "encode of tga file failed");
  return img;
}

Ptr<wImg> wImgLoadPNG(char const* path) {
  ErrorCallStack ctx("wImgLoadPNG(%s)", path ? path : "");
  if (!path)
    return Ptr<wImg>();
  Fl_PNG_Image png(path);
  int w = png.w(), h = png.h(), d = png.d();
  if (w <= 0 || h <= 0 || png.count() < 1 || !png.data()[0])
    return Ptr<wImg>();
  unsigned char* pixels = (unsigned char*)png.data()[0];
  if (d == 1 || d == 2)
    return grey_image(pixels, w, h, d);
  if (d != 3 && d != 4)
    return Ptr<wImg>();
  // The image takes over the decoded array; the toolkit image must not
  // release it as well.
  Ptr<wImg> img(new wImg(wImgType("RGB", 1, d), w, h, false, pixels, true));
  png.alloc_array = 0;
  return img;
}
