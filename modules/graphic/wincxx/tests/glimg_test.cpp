// Images and their loaders: the pixel buffer and its fills, TGA files of
// every supported kind and a table of damaged ones, run-length packet
// lengths, PNG files of every depth, and truncated or altered TGA files that
// must be refused without touching memory outside the buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "img_fixtures.h"
#include "report_helpers.h"
#include "tga_fuzz.h"
#include "vxtest/tempdir.h"
#include "wincxx/wincximg.h"

using namespace imgfix;

namespace {

// Pixels as hex, one group per pixel, top row first.
std::string hex_pixels(wImg const& img) {
  // Pixels are reached through both strides, so an image stored column by column prints in the
  // same order as one stored by rows. An image of no pixels gives an empty string.
  std::string s;
  // Two hex digits and the terminator need three bytes; an unsigned char never prints wider than
  // ff.
  char buf[4];
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (!s.empty())
        s += ' ';
      unsigned char const* p = img.data + y * img.row_stride + x * img.column_stride;
      for (int c = 0; c < img.pix_bytes(); ++c) {
        std::snprintf(buf, sizeof buf, "%02x", p[c]);
        s += buf;
      }
    }
  return s;
}

// A 2 x 2 picture: red and green in the top row, blue and white below. No two pixels are alike, so
// flipped rows, swapped columns or exchanged red and blue all change the text.
const char* const reference_rgb = "ff0000 00ff00 0000ff ffffff";

TEST(wImg, DefaultAndAllocatedLayouts) {
  wImg empty;
  EXPECT_EQ(empty.mem_bytes(), 0);
  EXPECT_EQ(empty.pix_bytes(), 0);
  EXPECT_EQ(empty.data, nullptr);
  // With no buffer passed in, the image allocates its own. Rows are packed without padding: 5
  // pixels of 3 bytes make a row stride of 15, and two rows make 30 bytes.
  wImg img(wImgType("RGB", 1, 3), 5, 2, false, nullptr, false);
  ASSERT_NE(img.data, nullptr);
  EXPECT_EQ(img.mem_bytes(), 30);
  EXPECT_EQ(img.column_stride, 3);
  EXPECT_EQ(img.row_stride, 15);
  EXPECT_STREQ(img.type->name, "RGB");
  img.fill(7);
  // Index 29 is the last of the 30 bytes, so the fill has to reach the very end.
  EXPECT_EQ(img.data[29], 7);
}

// A size beyond the image's int sizes is refused like a failed allocation.
TEST(wImg, OversizedImageIsReportedAndEmpty) {
  ReportCatcher reports;
  // 100000 x 100000 x 3 is 30,000,000,000 bytes, beyond a 32-bit int. The size must be checked
  // before it is narrowed, and the image must then report no dimensions, so that loops over its
  // pixels do nothing.
  wImg img(wImgType("RGB", 1, 3), 100000, 100000, false, nullptr, false);
  EXPECT_EQ(reports.messages, "memory alloc failed for image|");
  EXPECT_EQ(img.width, 0);
  EXPECT_EQ(img.height, 0);
  EXPECT_EQ(img.mem_bytes(), 0);
}

TEST(wImg, HorizontalRampTowardBlack) {
  wImg img(wImgType("RGB", 1, 3), 4, 2, false, nullptr, false);
  // Each column x gets channel * (4 - x) / 4, rounded down: 255 gives 255, 191, 127, 63, and 128
  // gives 128, 96, 64, 32. The last column is therefore still one step short of black.
  img.fill_horz_linear_uchar_rgb(255, 128, 0);
  EXPECT_EQ(hex_pixels(img), "ff8000 bf6000 7f4000 3f2000 ff8000 bf6000 7f4000 3f2000");
  // Stored column by column, a wide image still stays inside its buffer.
  wImg cols(wImgType("RGB", 1, 3), 4, 2, true, new unsigned char[24], true);
  // The strides change roles here: one column is 2 pixels of 3 bytes, so the next column is 6
  // bytes on. The last byte used is 3 * 6 + 1 * 3 + 2 = 23, just inside the 24 allocated.
  EXPECT_EQ(cols.column_stride, 6);
  EXPECT_EQ(cols.row_stride, 3);
  cols.fill_horz_linear_uchar_rgb(255, 128, 0);
  EXPECT_EQ(hex_pixels(cols), "ff8000 bf6000 7f4000 3f2000 ff8000 bf6000 7f4000 3f2000");
  // Grey pixels have no room for three channels: left as they were.
  wImg grey(wImgType("RGB", 1, 1), 4, 1, false, nullptr, false);
  // A known value goes in first so that a single byte written by the ramp would show.
  grey.fill(9);
  grey.fill_horz_linear_uchar_rgb(255, 128, 0);
  EXPECT_EQ(hex_pixels(grey), "09 09 09 09");
}

struct TgaCase {
  const char* name;
  Bytes file;
  // In the table 1 stands for success, 2 for a file that yields no data, 8 for sizes or data that
  // do not add up, and 64 for a kind of file that is not supported.
  int load_status;      // of TGAImg::Load
  const char* message;  // of wImgLoadTGA; "" for none
  const char* pixels;   // of wImgLoadTGA; "" for an empty pointer
};

// Found by googletest through the argument's namespace; without it a failing case would be printed
// as raw bytes instead of its name.
void PrintTo(TgaCase const& c, std::ostream* os) { *os << c.name; }

// The header is taken by value, so the caller's copy stays as it was and changes can be stacked on
// another base, as in with(&TgaHeader::bpp, 16, mapped_header(1)).
TgaHeader with(int TgaHeader::*field, int v, TgaHeader h = TgaHeader()) {
  h.*field = v;
  return h;
}

Bytes bottom_first_24() {
  // Descriptor 0 means the bottom row comes first, so blue and white precede red and green; the
  // loaded picture must still match reference_rgb.
  return cat(tga_header(with(&TgaHeader::desc, 0)),
             cat(cat(bgr_blue(), bgr_white()), cat(bgr_red(), bgr_green())));
}

Bytes mapped_raw() {
  // The pixel bytes are palette indices; entries 0 to 3 have to be red, green, blue and white for
  // the lookup to give reference_rgb.
  return cat(cat(tga_header(mapped_header(1)), tga_palette()), Bytes{0, 1, 2, 3});
}

Bytes rgba_32() {
  // Stored as B, G, R, A. The four alphas differ, and the blue pixel has alpha 0, which must not
  // wipe its colour.
  Bytes d = {0, 0, 255, 0x80, 0, 255, 0, 0xff, 255, 0, 0, 0x00, 255, 255, 255, 0x10};
  return cat(tga_header(with(&TgaHeader::bpp, 32)), d);
}

// 5 bits per channel, red in the high bits, little-endian words.
Bytes packed_16() {
  Bytes d;
  // 0x7c00 is 31 << 10, full red, and 31 must widen to 255, not to 248. The last word also has its
  // top bit set, which belongs to no channel and must not alter the white pixel.
  for (int v : {0x7c00, 0x03e0, 0x001f, 0xffff}) put16(d, v);
  return cat(tga_header(with(&TgaHeader::bpp, 16)), d);
}

Bytes cut(Bytes b, size_t n) {
  // n has to be below the current size: a larger one would append zero bytes instead of
  // truncating.
  b.resize(n);
  return b;
}

const char* const header_bad = "header of tga file corrupt|";
const char* const encode_bad = "encode of tga file failed|";

class TgaFiles : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaFiles, LoadOrRefuse) {
  TgaCase const& c = GetParam();
  vxtest::TempDir dir("glimg");
  std::string path = write_file(dir, "t.tga", c.file);
  TGAImg tga;
  EXPECT_EQ(tga.Load(path.c_str()), c.load_status);
  // Installed after the direct Load, so the messages compared below come from wImgLoadTGA alone.
  QuietReports reports;
  Ptr<wImg> img = wImgLoadTGA(path.c_str());
  EXPECT_EQ(reports.messages, c.message);
  if (*c.message) {
    EXPECT_NE(reports.texts.find("wImgLoadTGA(" + path + ")"), std::string::npos) << reports.texts;
  }
  // An assertion that stops the test, since the pixels can only be compared when an image was both
  // expected and returned.
  ASSERT_EQ(bool(img), *c.pixels != 0);
  if (img) {
    EXPECT_EQ(hex_pixels(*img), c.pixels);
  }
}

// Kept as a named object because the table stores its c_str(); a temporary's characters would be
// gone before the tests run.
const std::string rgba_pixels = "ff000080 00ff00ff 0000ff00 ffffff10";

// The cuts sit at the edges: 17 is one byte short of the 18-byte header, and 29 one short of the
// header plus four pixels of 3 bytes. Run byte 0x85 means (0x85 & 0x7f) + 1 = 6 pixels for a
// picture of 4. A height of 0x8000 is -32768 as a signed 16-bit number. Status and message vary
// separately: 64 comes with either message, depending on the stage that refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, TgaFiles,
    ::testing::Values(
        TgaCase{"top_first_24", tga_24_top(), 1, "", reference_rgb},
        TgaCase{"bottom_first_24", bottom_first_24(), 1, "", reference_rgb},
        TgaCase{"image_id_skipped", cat(tga_header(with(&TgaHeader::id_len, 5)), tga_rows_top_first()),
                1, "", reference_rgb},
        TgaCase{"rle_24", tga_rle_24(), 1, "", reference_rgb},
        TgaCase{"mapped_looked_up", mapped_raw(), 1, "", reference_rgb},
        TgaCase{"rle_mapped_bottom_first", tga_rle_mapped(), 1, "", reference_rgb},
        TgaCase{"rgba_32_keeps_alpha", rgba_32(), 1, "", rgba_pixels.c_str()},
        TgaCase{"packed_16_widened", packed_16(), 1, "", reference_rgb},
        // A run reaching past the last pixel is cut at the image's end.
        TgaCase{"rle_run_past_the_end", cat(tga_header(with(&TgaHeader::type, 10)),
                                            cat(Bytes{0x85}, bgr_white())),
                1, "", "ffffff ffffff ffffff ffffff"},
        TgaCase{"descriptor_0x28", tga_header(with(&TgaHeader::desc, 0x28)), 64, header_bad, ""},
        TgaCase{"map_of_255_entries",
                [] {
                  TgaHeader h = mapped_header(1);
                  // The palette that follows is the one the valid files use, so the refusal rests
                  // on the entry count in the header.
                  h.cmap_len = 255;
                  return cat(tga_header(h), tga_palette());
                }(),
                64, header_bad, ""},
        TgaCase{"map_entries_of_16_bits", tga_header(with(&TgaHeader::cmap_bits, 16, mapped_header(1))),
                64, header_bad, ""},
        TgaCase{"map_type_2", tga_header(with(&TgaHeader::cmap_type, 2)), 64, header_bad, ""},
        TgaCase{"image_type_12", tga_header(with(&TgaHeader::type, 12)), 64, header_bad, ""},
        TgaCase{"image_type_0x80_is_negative",
                cat(tga_header(with(&TgaHeader::type, 0x80)), tga_rows_top_first()), 64, encode_bad,
                ""},
        TgaCase{"grey_type_3", cat(tga_header(with(&TgaHeader::type, 3)), tga_rows_top_first()), 64,
                encode_bad, ""},
        TgaCase{"width_0", tga_header(with(&TgaHeader::width, 0)), 8, header_bad, ""},
        TgaCase{"height_negative", tga_header(with(&TgaHeader::height, 0x8000)), 8, header_bad, ""},
        TgaCase{"true_colour_15_bits", tga_header(with(&TgaHeader::bpp, 15)), 64, header_bad, ""},
        TgaCase{"true_colour_0_bits", tga_header(with(&TgaHeader::bpp, 0)), 64, header_bad, ""},
        TgaCase{"mapped_16_bit_indices", tga_header(with(&TgaHeader::bpp, 16, mapped_header(1))), 64,
                header_bad, ""},
        TgaCase{"empty_file", Bytes(), 2, header_bad, ""},
        TgaCase{"cut_inside_header", cut(tga_24_top(), 17), 8, header_bad, ""},
        TgaCase{"cut_inside_pixels", cut(tga_24_top(), 29), 8, encode_bad, ""},
        TgaCase{"cut_inside_map", cut(mapped_raw(), 500), 8, encode_bad, ""},
        TgaCase{"cut_inside_rle_packet", cut(tga_rle_24(), 24), 8, encode_bad, ""},
        TgaCase{"rle_map_cut", cut(tga_rle_mapped(), 400), 8, encode_bad, ""},
        TgaCase{"map_on_true_colour",
                cat(cat(tga_header(with(&TgaHeader::bpp, 24, mapped_header(2))), tga_palette()),
                    tga_rows_top_first()),
                8, encode_bad, ""},
        TgaCase{"no_map_on_mapped", cat(tga_header(with(&TgaHeader::cmap_type, 0, mapped_header(1))),
                                         Bytes{0, 1, 2, 3}),
                8, encode_bad, ""},
        // A run-length header claiming far more pixels than the file can
        // hold is refused before its buffer is allocated.
        TgaCase{"rle_claims_huge_image",
                [] {
                  TgaHeader h = with(&TgaHeader::type, 10);
                  // That is 900 million pixels, while the single packet behind the header covers
                  // 128.
                  h.width = h.height = 30000;
                  return cat(tga_header(h), Bytes{0xff, 1, 2, 3});
                }(),
                8, encode_bad, ""}));

TEST(TgaImg, MissingFileIsSilent) {
  vxtest::TempDir dir("glimg");
  TGAImg tga;
  // The status equals that of an empty file, but an empty file is reported as a corrupt header and
  // a missing one is not reported at all.
  EXPECT_EQ(tga.File2Mem(dir.file("none.tga").c_str()), 2);
  EXPECT_EQ(tga.Load(dir.file("none.tga").c_str()), 2);
  QuietReports reports;
  EXPECT_FALSE(wImgLoadTGA(dir.file("none.tga").c_str()));
  EXPECT_EQ(reports.messages, "");
}

TEST(TgaImg, StepsAndPaletteOfAColourMappedFile) {
  vxtest::TempDir dir("glimg");
  std::string path = write_file(dir, "m.tga", mapped_raw());
  TGAImg tga;
  // Load's work done step by step on one object: read the file, parse its header, decode. Each
  // step builds on the one before, hence the stopping assertions.
  ASSERT_EQ(tga.File2Mem(path.c_str()), 1);
  ASSERT_EQ(tga.ReadHeader(), 1);
  EXPECT_EQ(tga.GetWidth(), 2);
  EXPECT_EQ(tga.GetBPP(), 8);
  // Decoding into a caller's buffer leaves the indices there.
  unsigned char dst[4] = {9, 9, 9, 9};
  ASSERT_EQ(tga.Encode(dst), 1);
  // The object hands back the caller's pointer, not a copy. This array is on the stack, so the
  // object must never free it.
  EXPECT_EQ(tga.GetImg(), dst);
  // The length is given explicitly because the first index is a zero byte, which would end a C
  // string.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(dst), 4), std::string("\0\1\2\3", 4));
  unsigned char const* pal = reinterpret_cast<unsigned char const*>(tga.GetPalette());
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ(pal[0], 255);  // entry 0 red, as R, G, B
  EXPECT_EQ(pal[2], 0);
  EXPECT_EQ(pal[8], 255);  // entry 2 blue
  EXPECT_EQ(pal[3 * 200 + 1], 200);
  // The file data is gone after decoding.
  EXPECT_EQ(tga.Encode(nullptr), 8);
}

struct PacketCase {
  const char* name;
  int width;
  Bytes packets;  // B, G, R pixels
  std::string expected;  // one letter per pixel: r, g, b
};

void PrintTo(PacketCase const& c, std::ostream* os) { *os << c.name; }

class TgaRunLength : public ::testing::TestWithParam<PacketCase> {};

TEST_P(TgaRunLength, PacketLengths) {
  PacketCase const& c = GetParam();
  vxtest::TempDir dir("glimg");
  TgaHeader h;
  h.type = 10;
  h.width = c.width;
  // With a single row the pixels lie 3 bytes apart from the start of the data, which the loop
  // below relies on.
  h.height = 1;
  std::string path = write_file(dir, "p.tga", cat(tga_header(h), c.packets));
  Ptr<wImg> img = wImgLoadTGA(path.c_str());
  ASSERT_TRUE(img);
  std::string got;
  for (int x = 0; x < img->width; ++x) {
    unsigned char const* p = img->data + 3 * x;
    // The first full channel decides, so only pure red, green and blue can be told apart; white
    // would count as red.
    got += p[0] == 255 ? 'r' : p[1] == 255 ? 'g' : p[2] == 255 ? 'b' : '?';
  }
  EXPECT_EQ(got, c.expected);
}

Bytes raw_packet(int n, Bytes const& px) {
  // The count byte holds n - 1 with its high bit clear, so n must be 1 to 128: 128 gives 0x7f,
  // while 129 would give 0x80 and turn the packet into a run.
  Bytes b = {(unsigned char)(n - 1)};
  for (int i = 0; i < n; ++i) b = cat(b, px);
  return b;
}

// Each file ends with a pixel of another colour or a second packet, so a count that is off by one
// shifts or loses a letter. 0xff, for instance, is a run of 127 + 1 = 128, and the blue pixel must
// land at position 129.
INSTANTIATE_TEST_SUITE_P(
    Cases, TgaRunLength,
    ::testing::Values(
        PacketCase{"run_0xff_repeats_128", 129, cat(cat(Bytes{0xff}, bgr_red()), cat(Bytes{0x80}, bgr_blue())),
                   std::string(128, 'r') + "b"},
        PacketCase{"run_0x80_once", 2, cat(cat(Bytes{0x80}, bgr_green()), cat(Bytes{0x80}, bgr_red())),
                   "gr"},
        PacketCase{"raw_0x7f_carries_128", 129, cat(raw_packet(128, bgr_green()), raw_packet(1, bgr_red())),
                   std::string(128, 'g') + "r"},
        PacketCase{"raw_0x00_carries_one", 3, cat(raw_packet(1, bgr_blue()), raw_packet(2, bgr_red())),
                   "brr"}));

// Every shorter prefix of a valid file, and every one of its first bytes
// set to a few telling values, is loaded under the sanitizers: refusals are
// fine, reads or writes outside the buffers are not. No prefix is a picture.
TEST(TgaFuzz, TruncationsAndAlteredBytesNeverCrash) {
  vxtest::TempDir dir("glimg");
  std::string path = dir.file("f.tga");  // the input tga_fuzz_one writes
  QuietReports reports;
  std::vector<Bytes> seeds = tga_fuzz_seeds();
  seeds.push_back(packed_16());
  seeds.push_back(rgba_32());
  seeds.push_back(mapped_raw());
  for (Bytes const& seed : seeds)
    tga_fuzz_variants(seed, [&](Bytes const& b, bool prefix) {
      // Has to come before the load below, which reads the file this call has just written.
      tga_fuzz_one(b, dir, "f.tga");
      // An altered byte may still leave a loadable picture, so only prefixes are required to fail.
      if (prefix) {
        EXPECT_FALSE(wImgLoadTGA(path.c_str())) << "prefix of " << b.size() << " bytes";
      }
    });
}

struct PngCase {
  const char* name;
  int color_type;
  Bytes pixels;  // 2 x 2, top row first
  // 3 without alpha, 4 with it; grey input is widened, so 1 and 2 never occur.
  int pix_bytes;
  const char* expected;
};

void PrintTo(PngCase const& c, std::ostream* os) { *os << c.name; }

class PngFiles : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngFiles, LoadAsRgbOrRgba) {
  PngCase const& c = GetParam();
  vxtest::TempDir dir("glimg");
  std::string path = dir.file("p.png");
  ASSERT_TRUE(write_png(path, 2, 2, c.color_type, c.pixels));
  Ptr<wImg> img = wImgLoadPNG(path.c_str());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 2);
  EXPECT_EQ(img->height, 2);
  EXPECT_EQ(img->pix_bytes(), c.pix_bytes);
  // The type name stays RGB even for four-byte pixels, so alpha shows only in the pixel size.
  EXPECT_STREQ(img->type->name, "RGB");
  EXPECT_EQ(hex_pixels(*img), c.expected);
}

// A grey value is repeated in all three channels and its alpha is appended: 0x40 with alpha 2
// becomes 40404002.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngFiles,
    ::testing::Values(
        PngCase{"rgb", PNG_COLOR_TYPE_RGB, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}, 3,
                reference_rgb},
        PngCase{"rgba", PNG_COLOR_TYPE_RGB_ALPHA,
                {255, 0, 0, 0x80, 0, 255, 0, 0xff, 0, 0, 255, 0, 255, 255, 255, 0x10}, 4,
                "ff000080 00ff00ff 0000ff00 ffffff10"},
        PngCase{"grey_widened", PNG_COLOR_TYPE_GRAY, {0, 0x40, 0x80, 0xff}, 3,
                "000000 404040 808080 ffffff"},
        PngCase{"grey_alpha_widened", PNG_COLOR_TYPE_GRAY_ALPHA, {0, 1, 0x40, 2, 0x80, 3, 0xff, 4},
                4, "00000001 40404002 80808003 ffffff04"}));

TEST(PngFiles, UnreadableFilesGiveAnEmptyPointerSilently) {
  vxtest::TempDir dir("glimg");
  QuietReports reports;
  EXPECT_FALSE(wImgLoadPNG(dir.file("missing.png").c_str()));
  dir.write("junk.png", "not png");
  EXPECT_FALSE(wImgLoadPNG(dir.file("junk.png").c_str()));
  std::string good = dir.file("good.png");
  ASSERT_TRUE(write_png(good, 2, 2, PNG_COLOR_TYPE_GRAY, {1, 2, 3, 4}));
  std::string data = vxtest::read_file(good);
  // Half of a valid file still begins with the PNG signature, so it gets further than junk.png
  // before loading fails.
  dir.write("cut.png", data.substr(0, data.size() / 2));
  EXPECT_FALSE(wImgLoadPNG(dir.file("cut.png").c_str()));
  // Checked once at the end for all three files; unlike the TGA loader, this one stays silent
  // about damaged data too.
  EXPECT_EQ(reports.messages, "");
}

}  // namespace
