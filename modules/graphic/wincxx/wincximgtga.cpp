// The TGA reader: the file in memory, its header read byte by byte in
// little-endian order, raw and run-length image data, the colour map, the
// channel swap and the vertical flip. Every read is checked against the file
// size and every write against the image size, so a damaged file gives a
// status and never touches memory outside the buffers.
#include "wincxx/wincximg.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

const unsigned int header_bytes = 18;
const unsigned int palette_bytes = 768;  // 256 entries of B, G, R

unsigned int u16le(unsigned char const* p) { return p[0] | (unsigned int)(p[1]) << 8; }

}  // namespace

TGAImg::TGAImg() {}

TGAImg::~TGAImg() {
  release_image();
  release_palette();
  delete[] file_data;
}

void TGAImg::release_image() {
  if (own_image)
    delete[] image;
  image = nullptr;
  own_image = true;
}

void TGAImg::release_palette() {
  delete[] palette;
  palette = nullptr;
}

int TGAImg::File2Mem(char const* path) {
  release_image();
  release_palette();
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f)
    return TGA_NO_DATA;
  off_t size = -1;
  if (fseeko(f, 0, SEEK_END) == 0)
    size = ftello(f);
  // Sizes beyond the reader's unsigned counter are not TGA textures.
  if (size < 0 || (unsigned long long)size > 0xffffffffull || fseeko(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return TGA_NO_DATA;
  }
  delete[] file_data;
  file_data = nullptr;
  file_size = 0;
  unsigned char* buf = new (std::nothrow) unsigned char[size > 0 ? size_t(size) : 1];
  if (!buf) {
    std::fclose(f);
    return TGA_NO_MEMORY;
  }
  size_t got = std::fread(buf, 1, size_t(size), f);
  std::fclose(f);
  if (got != size_t(size)) {
    delete[] buf;
    return TGA_NO_DATA;
  }
  file_data = buf;
  file_size = (unsigned int)size;
  return TGA_OK;
}

bool TGAImg::colour_mapped_file() const { return file_data[1] == 1; }

// Header, image ID and, when present, the colour map come first.
unsigned int TGAImg::data_offset() const {
  return header_bytes + file_data[0] + (colour_mapped_file() ? palette_bytes : 0);
}

int TGAImg::ReadHeader() {
  // Nothing of an earlier header may survive a refusal: the decoding steps
  // size their loops by these fields.
  width = height = bpp = 0;
  image_bytes = 0;
  image_type = 0;
  if (!file_data || file_size == 0)
    return TGA_NO_DATA;
  if (file_size < header_bytes)
    return TGA_BAD_DATA;
  unsigned char const* h = file_data;
  if (h[1] > 1)
    return TGA_UNSUPPORTED;
  image_type = (signed char)h[2];
  if (image_type > 11)
    return TGA_UNSUPPORTED;
  if (h[1] == 1 && (u16le(h + 3) != 0 || u16le(h + 5) != 256 || h[7] != 24))
    return TGA_UNSUPPORTED;
  width = (short)u16le(h + 12);
  height = (short)u16le(h + 14);
  if (width <= 0 || height <= 0)
    return TGA_BAD_DATA;
  bpp = h[16];
  if (h[17] > 0x20)
    return TGA_UNSUPPORTED;
  // Indices are single bytes; true colour is 16, 24 or 32 bits. Other depths
  // would make the decoder step through pixels of a size it cannot hold.
  bool mapped = image_type == 1 || image_type == 9;
  bool true_colour = image_type == 2 || image_type == 10;
  if ((mapped && bpp != 8) || (true_colour && bpp != 16 && bpp != 24 && bpp != 32))
    return TGA_UNSUPPORTED;
  image_bytes = (unsigned int)height * (unsigned int)width * (unsigned int)(bpp / 8);
  return TGA_OK;
}

int TGAImg::alloc_image() {
  if (image && !own_image)
    return TGA_OK;
  release_image();
  image = new (std::nothrow) unsigned char[image_bytes > 0 ? image_bytes : 1];
  return image ? TGA_OK : TGA_NO_MEMORY;
}

int TGAImg::LoadRawData() {
  if (!file_data || (unsigned long long)data_offset() + image_bytes > file_size)
    return TGA_BAD_DATA;
  int st = alloc_image();
  if (st != TGA_OK)
    return st;
  std::memcpy(image, file_data + data_offset(), image_bytes);
  return TGA_OK;
}

int TGAImg::LoadTgaRLEData() {
  if (!file_data)
    return TGA_BAD_DATA;
  unsigned int pix = bpp / 8;
  unsigned long long pos = data_offset();
  if (pix == 0 || pos > file_size)
    return TGA_BAD_DATA;
  // A packet of 1 + pix bytes yields at most 128 pixels: a file too short
  // for the image is refused before anything is allocated.
  unsigned long long most = (file_size - pos) / (1 + pix) * 128ull * pix;
  if (most < image_bytes)
    return TGA_BAD_DATA;
  int st = alloc_image();
  if (st != TGA_OK)
    return st;
  unsigned int out = 0;
  while (out < image_bytes) {
    if (pos >= file_size)
      return TGA_BAD_DATA;
    unsigned int h = file_data[pos++];
    bool run = h >= 128;
    unsigned int count = run ? h - 127 : h + 1;
    unsigned long long in_bytes = run ? pix : (unsigned long long)count * pix;
    if (pos + in_bytes > file_size)
      return TGA_BAD_DATA;
    // A packet reaching past the image is cut at its end.
    for (unsigned int i = 0; i < count && out < image_bytes; ++i) {
      std::memcpy(image + out, file_data + pos + (run ? 0 : (unsigned long long)i * pix), pix);
      out += pix;
    }
    pos += in_bytes;
  }
  return TGA_OK;
}

int TGAImg::LoadTgaPalette() {
  if (!file_data || header_bytes + file_data[0] + palette_bytes > file_size)
    return TGA_BAD_DATA;
  release_palette();
  palette = new (std::nothrow) char[palette_bytes];
  if (!palette)
    return TGA_NO_MEMORY;
  unsigned char const* src = file_data + header_bytes + file_data[0];
  for (unsigned int i = 0; i < palette_bytes; i += 3) {
    palette[i] = (char)src[i + 2];
    palette[i + 1] = (char)src[i + 1];
    palette[i + 2] = (char)src[i];
  }
  return TGA_OK;
}

// Only pixels of 3 or 4 bytes have a blue and a red byte to swap; 16-bit
// pixels keep their packed little-endian form.
int TGAImg::BGRtoRGB() {
  unsigned int pix = bpp / 8;
  if (!image || pix < 3)
    return TGA_OK;
  for (unsigned int i = 0; i + pix <= image_bytes; i += pix) {
    unsigned char t = image[i];
    image[i] = image[i + 2];
    image[i + 2] = t;
  }
  return TGA_OK;
}

int TGAImg::FlipImg() {
  if (!image || height <= 0)
    return TGA_OK;
  size_t row = size_t(width) * (bpp / 8);
  if (row * height > image_bytes)
    return TGA_BAD_DATA;
  unsigned char* tmp = new (std::nothrow) unsigned char[row > 0 ? row : 1];
  if (!tmp)
    return TGA_NO_MEMORY;
  for (int k = 0; k < height / 2; ++k) {
    unsigned char* a = image + k * row;
    unsigned char* b = image + (height - 1 - k) * row;
    std::memcpy(tmp, a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp, row);
  }
  delete[] tmp;
  return TGA_OK;
}

int TGAImg::Encode(unsigned char* dst) {
  if (dst) {
    release_image();
    image = dst;
    own_image = false;
  }
  if (!file_data || file_size < header_bytes)
    return TGA_BAD_DATA;
  // Types 1 and 9 hold palette indices, 2 and 10 true colour; 9 and 10
  // are run-length coded. The colour-map type must fit the image type.
  bool mapped = image_type == 1 || image_type == 9;
  if (!mapped && image_type != 2 && image_type != 10)
    return TGA_UNSUPPORTED;
  if (colour_mapped_file() != mapped)
    return TGA_BAD_DATA;
  int st = image_type >= 9 ? LoadTgaRLEData() : LoadRawData();
  if (st == TGA_OK)
    st = mapped ? LoadTgaPalette() : BGRtoRGB();
  if (st != TGA_OK)
    return st;
  if (!(file_data[17] & 0x20) && (st = FlipImg()) != TGA_OK)
    return st;
  delete[] file_data;
  file_data = nullptr;
  file_size = 0;
  return TGA_OK;
}

int TGAImg::Load(char const* path) {
  File2Mem(path);
  int st = ReadHeader();
  return st == TGA_OK ? Encode(nullptr) : st;
}
