// One malformed input to a reader and what must come of it, shared by every
// version's reader tests: the files a case writes, the reader and the name
// it is given, the outcome and a text the output must hold ("$" standing
// for the scratch folder); `runbadcase` checks them and hands the structure
// the reader left, and a file name to write, to the caller's own walk.
#ifndef QEMBRA_TESTS_IO_BADCASE_H
#define QEMBRA_TESTS_IO_BADCASE_H

#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qiotest {

using Reader = bool (QEMBRA_NS::qembraio::*)(const char*);

struct BadCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  Reader reader;
  const char* load;  // name given to the reader, inside the scratch dir ("": none)
  Kind kind;
  std::string message;  // expected in the output; "$" stands for the dir
};

inline void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

inline std::string expanddir(const std::string& s, const std::string& dir) {
  std::string r;
  for (char c : s) r += c == '$' ? dir : std::string(1, c);
  return r;
}

template <class After>
void runbadcase(const BadCase& c, After after) {
  ScratchDir dir;
  for (const auto& f : c.files) dir.write(f.first, f.second);
  IO io;
  const std::string path = *c.load != '\0' ? dir.file(c.load) : std::string();
  const Outcome o = capture([&] { return (io.*(c.reader))(path.c_str()); });
  EXPECT_EQ(o.kind, c.kind) << c.name << ": got " << kindname(o.kind) << "\n" << o.out;
  const std::string msg = expanddir(c.message, dir.path());
  EXPECT_NE(o.out.find(msg), std::string::npos)
      << c.name << "\nexpected: " << msg << "\nin: " << o.out;
  after(io, dir.file("written"));
}

}  // namespace qiotest

#endif
