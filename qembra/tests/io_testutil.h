// Shared helpers of the exchange-structure tests: a scratch directory,
// captured standard output and the three outcomes of a reader.
#ifndef QEMBRA142_TESTS_IO_TESTUTIL_H
#define QEMBRA142_TESTS_IO_TESTUTIL_H

#include "qembra/qembraio.h"
#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace qiotest {

// Where the hand-written fixture files live.
inline std::string testdata(const std::string &name) {
  return vxtest::path("QEMBRA_IO_TESTDATA") + "/" + name;
}

// A fresh directory per test, removed afterwards.
class ScratchDir : public vxtest::TempDir {
public:
  ScratchDir() : vxtest::TempDir("qembraio") {}
};

inline std::string readfile(const std::string &path) { return vxtest::read_file(path); }

enum Kind { TRUE_, FALSE_, THROW1 };

struct Outcome {
  Kind kind;
  std::string out;  // everything printed to standard output
};

inline const char *kindname(Kind k) {
  return k == TRUE_ ? "true" : k == FALSE_ ? "false" : "throw 1";
}

// Runs a reader with standard output captured.
inline Outcome capture(const std::function<bool()> &f) {
  Outcome o{TRUE_, ""};
  fflush(stdout);
  testing::internal::CaptureStdout();
  try {
    o.kind = f() ? TRUE_ : FALSE_;
  } catch (int code) {
    o.kind = code == 1 ? THROW1 : FALSE_;
    if (code != 1) ADD_FAILURE() << "thrown " << code;
  }
  fflush(stdout);
  o.out = testing::internal::GetCapturedStdout();
  return o;
}

// An initialised structure that is always freed, twice, to show that a
// second deinitialize is harmless whatever state a reader left.
struct IO : QEMBRA_NS::qembraio {
  IO() { initialize(); }
  ~IO() {
    deinitialize();
    deinitialize();
  }
};

}  // namespace qiotest

#endif
