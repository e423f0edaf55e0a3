// Shared helpers of the exchange-structure tests: a scratch directory,
// captured standard output and the three outcomes of a reader.
#ifndef QEMBRA142_TESTS_IO_TESTUTIL_H
#define QEMBRA142_TESTS_IO_TESTUTIL_H

#include "qembra142/qembraio.h"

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
  return std::string(QEMBRA_IO_TESTDATA) + "/" + name;
}

// A fresh directory per test, removed afterwards.
class ScratchDir {
public:
  ScratchDir() {
    char tmpl[] = "/tmp/qembraio-XXXXXX";
    char *d = mkdtemp(tmpl);
    if (d == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = d;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string &name) const { return path_ + "/" + name; }
  std::string write(const std::string &name, const std::string &text) const {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }
  const std::string &path() const { return path_; }

private:
  std::string path_;
};

inline std::string readfile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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
struct IO : qembra_142::qembraio {
  IO() { initialize(); }
  ~IO() {
    deinitialize();
    deinitialize();
  }
};

}  // namespace qiotest

#endif
