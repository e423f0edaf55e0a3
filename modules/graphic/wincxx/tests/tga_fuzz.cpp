// Fuzz target for the TGA reader and loader. Built with a fuzzing engine
// (VX_LIBFUZZER defined) it only provides the entry point; otherwise its
// main runs the files named on the command line, or, without arguments,
// every variant of the built-in seed files.
#include <cstdint>
#include <cstdio>

#include "tga_fuzz.h"
#include "vxtest/tempdir.h"

using namespace imgfix;

namespace {

vxtest::TempDir const& scratch() {
  static vxtest::TempDir dir("tgafuzz");
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietReports quiet;
  return tga_fuzz_one(Bytes(data, data + size), scratch(), "in.tga");
}

#ifndef VX_LIBFUZZER
int main(int argc, char** argv) {
  long runs = 0;
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::string s = vxtest::read_file(argv[i]);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
      ++runs;
    }
  } else {
    for (Bytes const& seed : tga_fuzz_seeds())
      tga_fuzz_variants(seed, [&](Bytes const& b, bool) {
        LLVMFuzzerTestOneInput(b.data(), b.size());
        ++runs;
      });
  }
  std::printf("%ld inputs, no crash\n", runs);
  return 0;
}
#endif
