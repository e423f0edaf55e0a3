// Converting the mesh generator's .node/.ele/.face files: the two
// tetrahedra against a golden file, the attribute variants, and a table of
// bad inputs that must leave no .sg behind (an older one stays), no
// temporary file and no open file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "grid/sxgrid/tests/sxtest.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

using namespace sxtest;

namespace {

// Runs qb2sg on x.node, x.ele and x.face in a fresh temporary directory and judges it by its
// return value, what it prints and what the directory holds afterwards. The inputs come from the
// fixture or from a test's own text, and the tool is given only the base name x, so the process
// must already stand in that directory. Conversions that succeed are compared with a golden file
// or searched for one telling line. Refused ones must return 1 and leave the directory and the
// number of open descriptors as they were.
std::string fixture(std::string const& ext) {
  return vxtest::read_file(vxtest::path("SXGRID_FIXTURES") + "/twotet." + ext);
}

// Empty lines stay and every kept line gets a newline, so a last line without one compares equal:
// "A\n#b\nC" becomes "A\nC\n".
std::string without_comments(std::string const& text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line))
    if (line.empty() || line[0] != '#') out += line + "\n";
  return out;
}

// Skipping names with a leading dot drops "." and "..". A directory that cannot be opened gives an
// empty set.
std::set<std::string> entries(std::string const& dir) {
  std::set<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = d ? readdir(d) : nullptr)
    if (e->d_name[0] != '.') names.insert(e->d_name);
  if (d) closedir(d);
  return names;
}

// The count includes the descriptor opendir itself holds during the listing. It is in both counts
// a test compares, so it cancels out.
int open_files() { return (int)entries("/proc/self/fd").size(); }

// The fixture's three files as x.*, with the given replacements; null keeps
// a file as it is, "-" leaves it out.
void write_inputs(vxtest::TempDir const& dir, char const* node, char const* ele, char const* face) {
  char const* given[3] = {node, ele, face};
  char const* ext[3] = {"node", "ele", "face"};
  // Null is tested before a std::string is made from the pointer, which would be undefined for
  // null. An empty text is not null and writes an empty file.
  for (int k = 0; k < 3; ++k)
    if (!given[k])
      dir.write(std::string("x.") + ext[k], fixture(ext[k]));
    else if (std::string(given[k]) != "-")
      dir.write(std::string("x.") + ext[k], given[k]);
}

int convert(std::string* said) {
  // gtest allows one capture of standard output at a time, so it must be ended here before a
  // caller starts another.
  testing::internal::CaptureStdout();
  int const r = qb2sg("x");
  *said = testing::internal::GetCapturedStdout();
  return r;
}

TEST(Qb2sg, TwoTetrahedraAgainstGolden) {
  vxtest::TempDir dir("qb2sg");
  // Declared after dir and so destroyed before it: the process leaves the directory before TempDir
  // goes.
  InDir in(dir.path());
  write_inputs(dir, nullptr, nullptr, nullptr);
  std::string said;
  ASSERT_EQ(convert(&said), 0) << said;
  for (char const* line : {"Converted 5 nodes\n", "Converted 2 cells\n", "Converted 6 input faces to 5 output faces\n"})
    EXPECT_NE(said.find(line), std::string::npos) << line << said;
  std::string const text = vxtest::read_file(dir.file("x.sg"));
  // rfind from position 0 can match only at the start, so this tests the beginning of the file.
  EXPECT_EQ(text.rfind("SimplexGrid 2.0\n#grid created by qembra\n", 0), 0u);
  EXPECT_NE(text.find("\n#vandok2 0.44\n"), std::string::npos);
  EXPECT_EQ(without_comments(text), vxtest::read_file(vxtest::path("SXGRID_FIXTURES") + "/qb2sg_twotet.sg"));
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"x.ele", "x.face", "x.node", "x.sg"}));
  struct stat st;
  ASSERT_EQ(stat(dir.file("x.sg").c_str(), &st), 0);
  // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the file must have mode 0644; the 0600 of a private temporary file would fail.
  mode_t const mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

struct Variant {
  char const* name;
  char const* ele;
  char const* face;
  char const* message;
  char const* line;  // a line the output must hold
};
// gtest prints a parameter through this function; otherwise it would show the raw bytes of the
// struct.
void PrintTo(Variant const& v, std::ostream* os) { *os << v.name; }
class Qb2sgVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(Qb2sgVariant, Converted) {
  Variant const& v = GetParam();
  vxtest::TempDir dir("qb2sg");
  InDir in(dir.path());
  // The header announces 5 nodes in 3 dimensions with one attribute and one mark, so each row ends
  // in the attribute 7 and a mark.
  write_inputs(dir, "5 3 1 1\n1 0 0 0 7 1\n2 1 0 0 7 1\n3 0 1 0 7 1\n4 0 0 1 7 1\n5 1 1 1 7 0\n", v.ele, v.face);
  std::string said;
  ASSERT_EQ(convert(&said), 0) << said;
  EXPECT_NE(said.find("node attributes will be ignored\n"), std::string::npos) << said;
  EXPECT_NE(said.find("node boundary marks will be ignored\n"), std::string::npos) << said;
  EXPECT_NE(said.find(v.message), std::string::npos) << said;
  EXPECT_NE(vxtest::read_file(dir.file("x.sg")).find(v.line), std::string::npos);
}

// A null input takes the fixture's file. In TwoCellAttributes the row "2 2 3 4 5 4 9" loses its
// number and its second attribute 9, which leaves nodes 2 3 4 5 and material 4; without an
// attribute the material becomes 1.
Variant const variants[] = {
    {"NoCellAttribute", "2 4 0\n1 1 2 3 4\n2 2 3 4 5\n", nullptr, "no cell attribute given; assuming 1\n",
     "\n2 3 4 5 1 0 0 0 0\n"},
    {"TwoCellAttributes", "2 4 2\n1 1 2 3 4 3.0 9\n2 2 3 4 5 4 9\n", nullptr,
     "all cell  attributes but 1st will be ignored\n", "\n2 3 4 5 4 0 0 0 0\n"},
    {"AllMarkersZero", nullptr, "2 1\n1 1 2 3 0\n2 1 2 4 0\n", "Converted 2 input faces to 0 output faces\n",
     "\nFACES\n0\nEND\n"},
};
INSTANTIATE_TEST_SUITE_P(Qb2sgVariant, Qb2sgVariant, ::testing::ValuesIn(variants),
                         [](testing::TestParamInfo<Variant> const& i) { return std::string(i.param.name); });

struct Bad {
  char const* name;
  char const* node;
  char const* ele;
  char const* face;
  char const* message;
  bool older;  // an older x.sg is there before
  rlim_t size_limit = 0;  // of the files written, when not 0
};
void PrintTo(Bad const& b, std::ostream* os) { *os << b.name; }
class Qb2sgRefuses : public ::testing::TestWithParam<Bad> {};

TEST_P(Qb2sgRefuses, WithItsMessageAndNothingLeftBehind) {
  Bad const& b = GetParam();
  vxtest::TempDir dir("qb2sg");
  InDir in(dir.path());
  write_inputs(dir, b.node, b.ele, b.face);
  if (b.older) dir.write("x.sg", "older\n");
  // Taken after the inputs and the older x.sg are written, so equal sets later mean that no name
  // was added or lost.
  std::set<std::string> const before = entries(dir.path());
  int const files = open_files();
  std::string said;
  struct rlimit was;
  getrlimit(RLIMIT_FSIZE, &was);
  // gtest captures standard output in a file, which falls under the limit too, so the limit must
  // leave room for the messages.
  if (b.size_limit) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    // Only the soft limit is lowered. A process without privileges could not raise the hard one
    // again.
    struct rlimit small = {b.size_limit, was.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  int const status = convert(&said);
  // The limit and the signal action hold for the whole process, so both are put back before any
  // check can fail and write its report.
  setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find(b.message), std::string::npos) << said;
  EXPECT_EQ(entries(dir.path()), before);
  // The set comparison sees names only, so the content of the older file is checked on its own.
  if (b.older) {
    EXPECT_EQ(vxtest::read_file(dir.file("x.sg")), "older\n");
  }
  EXPECT_EQ(open_files(), files);
}

// Each row replaces just the file it is about. In ElementsEndEarly the second cell row stops after
// its number and two of its four nodes.
Bad const bad_inputs[] = {
    {"NoFaceFile", nullptr, nullptr, "-", "cannot open  file  x.face\n", false},
    {"NoElementFile", nullptr, "-", nullptr, "cannot open  file  x.ele\n", false},
    {"FaceFileWithoutMarkers", nullptr, nullptr, "1 0\n1 1 2 3\n", "face boundary marker are mandatory\n", false},
    {"WithoutMarkersOverAnOlderFile", nullptr, nullptr, "1 0\n1 1 2 3\n", "face boundary marker are mandatory\n",
     true},
    {"NodesFromZero", "2 3 0 0\n0 0 0 0\n1 1 0 0\n", nullptr, nullptr,
     "entry 1 of x.node is numbered 0: entries must be numbered 1, 2, 3, ...\n", true},
    {"FacesSkipping", nullptr, nullptr, "2 1\n1 1 2 3 1\n3 1 2 4 1\n",
     "entry 2 of x.face is numbered 3: entries must be numbered 1, 2, 3, ...\n", false},
    {"ElementsEndEarly", nullptr, "2 4 1\n1 1 2 3 4 1\n2 2 3\n", nullptr, "unexpected end of file x.ele\n", true},
    {"NodeFileEmpty", "", nullptr, nullptr, "unexpected end of file x.node\n", false},
    {"NotANumber", "1 3 0 0\n1 0 abc 0\n", nullptr, nullptr, "not a number: abc in x.node\n", false},
    {"TenNodeCells", nullptr, "1 10 0\n1 1 2 3 4 5 6 7 8 9 10\n", nullptr,
     "cells of other than 4 nodes cannot be converted: x.ele\n", false},
    // What is said fits under the limit, the converted file does not.
    {"OverAFileSizeLimit", nullptr, nullptr, nullptr, "cannot write  file  x.sg: File too large\n", true,
     200},
};
INSTANTIATE_TEST_SUITE_P(Qb2sgRefuses, Qb2sgRefuses, ::testing::ValuesIn(bad_inputs),
                         [](testing::TestParamInfo<Bad> const& i) { return std::string(i.param.name); });

}  // namespace
