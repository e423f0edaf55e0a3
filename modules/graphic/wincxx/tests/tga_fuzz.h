// One input of the TGA fuzz runs, and the variants of the seed files that
// the deterministic runs try: every shorter prefix, and every one of the
// first bytes set to a few telling values.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "img_fixtures.h"
#include "wincxx/wincximg.h"

namespace imgfix {

// Writes the bytes to dir/name and loads them through the loader (which
// runs the reader's steps); a loaded image must have the layout its size
// promises. Refusals are fine; memory errors are for the sanitizers to find.
// Returns 0 as fuzzing drivers expect.
inline int tga_fuzz_one(Bytes const& input, vxtest::TempDir const& dir, std::string const& name) {
  Ptr<wImg> img = wImgLoadTGA(write_file(dir, name, input).c_str());
  if (img && (img->pix_bytes() < 3 || img->pix_bytes() > 4 ||
              img->row_stride != img->width * img->pix_bytes()))
    std::abort();
  return 0;
}

inline std::vector<Bytes> tga_fuzz_seeds() {
  return {tga_24_top(), tga_rle_24(), tga_rle_mapped(), cat(tga_header(TgaHeader()), Bytes(12, 7))};
}

// Calls run with each variant and whether it is a strict prefix.
inline void tga_fuzz_variants(Bytes const& seed, std::function<void(Bytes const&, bool)> const& run) {
  for (size_t n = 0; n < seed.size(); ++n) run(Bytes(seed.begin(), seed.begin() + n), true);
  for (size_t at = 0; at < std::min<size_t>(seed.size(), 40); ++at)
    for (unsigned char v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      Bytes b = seed;
      b[at] = v;
      run(b, false);
    }
}

}  // namespace imgfix
