// The array tests' scratch directory: the shared test helper under the
// names these tests use.
#ifndef ARRAY_TESTS_TEMPDIR_H
#define ARRAY_TESTS_TEMPDIR_H

#include "vxtest/tempdir.h"

#include <string>

class TempDir : public vxtest::TempDir {
 public:
  TempDir() : vxtest::TempDir("arraytest") {}
  std::string file(char const* name) const { return vxtest::TempDir::file(name); }
};

using vxtest::read_file;

#endif
