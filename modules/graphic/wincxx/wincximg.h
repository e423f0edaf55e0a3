// Pixel images for textures: a pixel buffer with its pixel type, the TGA
// reader, and the loaders that turn PNG and TGA files into shared images of
// 8-bit RGB or RGBA pixels, top row first.
#pragma once

#include "stdcxx/ptr.h"

// Bytes per pixel = bytes per channel x channels; the name is not owned.
class wImgType {
public:
  int bytes_per_channel;
  int channels;
  const char* name;
  wImgType(char const* name, int bytes_per_channel, int channels);
};

class wImg {
public:
  int width;
  int height;
  Ptr<wImgType> type;  // the image's own copy; empty for a default image
  unsigned char* data;
  bool owns_data;
  bool array_delete;  // a given buffer is released with delete[], else free
  int column_stride;  // bytes from one pixel to the next in a row
  int row_stride;     // bytes from one row to the next

  wImg();
  // Takes over `data` when it is not null; otherwise allocates the buffer
  // (contents undefined). Column order stores the image column by column.
  wImg(wImgType const& type, int width, int height, bool column_order, unsigned char* data,
       bool array_delete);
  ~wImg();
  wImg(wImg const&) = delete;
  wImg& operator=(wImg const&) = delete;

  int mem_bytes() const;
  int pix_bytes() const;
  void fill(unsigned char v);
  // A ramp from (r, g, b) at the left edge toward black at the right edge.
  void fill_horz_linear_uchar_rgb(unsigned char r, unsigned char g, unsigned char b);

private:
  void release();
};

// Status codes of the TGA reader's steps.
enum {
  TGA_OK = 1,
  TGA_NO_DATA = 2,
  TGA_NO_MEMORY = 4,
  TGA_BAD_DATA = 8,
  TGA_UNSUPPORTED = 64
};

// Reads a TGA file of image type 1, 2, 9 or 10 into memory and decodes it:
// true-colour pixels become R, G, B (, A), colour-mapped pixels stay palette
// indices, rows are put top row first. Every read stays inside the file and
// every write inside the image.
class TGAImg {
public:
  TGAImg();
  ~TGAImg();
  TGAImg(TGAImg const&) = delete;
  TGAImg& operator=(TGAImg const&) = delete;

  int File2Mem(char const* path);
  int ReadHeader();
  // Decodes into dst (which must hold width x height x bytes per pixel) or,
  // when it is null, into the reader's own buffer; releases the file data.
  int Encode(unsigned char* dst);
  int Load(char const* path);

  int LoadRawData();
  int LoadTgaRLEData();
  int LoadTgaPalette();
  int BGRtoRGB();
  int FlipImg();

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  int GetBPP() const { return bpp; }
  unsigned char* GetImg() const { return image; }
  char* GetPalette() const { return palette; }

private:
  bool own_image = true;
  short width = 0;
  short height = 0;
  short bpp = 0;
  unsigned int image_bytes = 0;
  signed char image_type = 0;
  unsigned char* image = nullptr;
  char* palette = nullptr;
  unsigned char* file_data = nullptr;
  unsigned int file_size = 0;

  void release_image();
  void release_palette();
  unsigned int data_offset() const;
  bool colour_mapped_file() const;
  int alloc_image();
};

// Empty pointers for files that cannot be read or decoded.
Ptr<wImg> wImgLoadPNG(char const* path);
Ptr<wImg> wImgLoadTGA(char const* path);
