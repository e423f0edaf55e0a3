// Received files that the readers used to take wrongly: a comment line too
// long for a line buffer, counts the file cannot hold, OFF comments and
// blank lines, a flat surface; and the numbering of an output structure
// filled with -z.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "qembra/qembramesh.h"
#include "qembra/tests/io_testutil.h"
#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct readerrow {
  const char* name;
  const char* file;
  const char* switches;
  bool read;             // the reader accepts the file
  const char* printed;   // a line the run prints ("" for none)
  const char* findings;  // a finding expected ("" when the mesh must pass)
  outsidecheck check;
};
void PrintTo(const readerrow& r, std::ostream* os) { *os << r.name; }

// The points of the written mesh are those of the file, none from a comment.
outsidecheck pointsare(std::vector<std::array<double, 3>> want) {
  return [want](const auditedmesh& m, const plcsample& s, const std::string& printed) {
    std::string bad = auditall()(m, s, printed);
    for (const auto& p : want) {
      if (std::find(m.points.begin(), m.points.end(), p) == m.points.end()) bad += "a point is lost\n";
    }
    for (const auto& p : m.points) {
      if (std::find(want.begin(), want.end(), p) == want.end()) bad += "a point not in the file\n";
    }
    return bad;
  };
}

class OutsideReaders : public ::testing::TestWithParam<readerrow> {};

TEST_P(OutsideReaders, ReadAsTheFileSays) {
  const readerrow& row = GetParam();
  const outsideresult r = runoutside(row.file, row.switches, row.check, 30);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.read, row.read) << r.printed;
  EXPECT_EQ(r.code, 0) << r.printed;
  EXPECT_NE(r.printed.find(row.printed), std::string::npos) << r.printed;
  EXPECT_EQ(r.findings.find("out of range"), std::string::npos) << r.findings;
  if (row.findings[0] == '\0') {
    EXPECT_EQ(r.findings, "");
  } else {
    EXPECT_NE(r.findings.find(row.findings), std::string::npos) << r.findings;
  }
}

const readerrow readerrows[] = {
    // A comment of over 1023 characters on a point line is one line: its
    // rest is no point, and the point after it stays.
    {"RemarkLineIsOneRecord", "remark2.poly", "pQ", true, "", "",
     pointsare({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}})},
    // 20,000 points of 20,000 attributes each in 229 KB: refused before
    // anything is allocated.
    {"AttributesBeyondTheFile", "attr.node", "Q", false,
     "Input error:  Invalid number of point attributes 20000 in ", "", auditall()},
    {"OffBlankLineAfterCounts", "tet_blankline.off", "pQ", true, "", "", auditall()},
    {"OffCommentAfterCounts", "tet_comment.off", "pQ", true, "", "", auditall()},
    // Two triangles in a plane enclose nothing: the warning, then an empty
    // mesh (points but no tetrahedra or faces written).
    {"FlatSurfaceIsEmpty", "square2.off", "p", true, "Warning:  Detecting an open face (",
     "cannot open", auditall()},
};
INSTANTIATE_TEST_SUITE_P(Outside, OutsideReaders, ::testing::ValuesIn(readerrows),
                         [](const ::testing::TestParamInfo<readerrow>& i) { return i.param.name; });

// A run into an output structure; the structure is the caller's to free.
void runinto(const std::string& file, const char* switches, qembraio& out) {
  std::string sw = std::string("-") + switches, name = outsidefile(file);
  char prog[] = "qembra";
  char* argv[3] = {prog, &sw[0], &name[0]};
  qembrabehavior b;
  ASSERT_TRUE(b.parse_commandline(3, argv));
  qembraio in;
  in.initialize();
  out.initialize();
  qiotest::Outcome o = qiotest::capture([&] {
    if (!in.load_plc(b.infilename, (int)b.inputkind)) return false;
    tetrahedralize(&b, &in, &out, nullptr, nullptr);
    return true;
  });
  in.deinitialize();
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
}

// With -z every list of the structure counts from 0, as the files do, and
// firstnumber says so: the same mesh as without -z, every number one less.
TEST(OutsideReaders, ZeroBasedStructure) {
  qembraio one, zero;
  runinto("box1.node", "nnfQ", one);
  runinto("box1.node", "znnfQ", zero);
  EXPECT_EQ(one.firstnumber, 1);
  EXPECT_EQ(zero.firstnumber, 0);
  ASSERT_EQ(zero.numberoftetrahedra, one.numberoftetrahedra);
  ASSERT_EQ(zero.numberoftrifaces, one.numberoftrifaces);
  ASSERT_GT(zero.numberoftetrahedra, 0);
  const int tets = zero.numberoftetrahedra;
  int low = zero.numberofpoints, high = -1;
  for (int i = 0; i < tets * 4; i++) {
    EXPECT_EQ(zero.tetrahedronlist[i], one.tetrahedronlist[i] - 1);
    low = std::min(low, zero.tetrahedronlist[i]);
    high = std::max(high, zero.tetrahedronlist[i]);
  }
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, zero.numberofpoints - 1);
  for (int i = 0; i < zero.numberoftrifaces * 3; i++) {
    EXPECT_EQ(zero.trifacelist[i], one.trifacelist[i] - 1);
  }
  ASSERT_NE(zero.adjtetlist, nullptr);
  ASSERT_NE(one.adjtetlist, nullptr);
  for (int i = 0; i < zero.numberoftrifaces * 2; i++) {
    EXPECT_EQ(zero.adjtetlist[i], one.adjtetlist[i] == -1 ? -1 : one.adjtetlist[i] - 1);
  }
  for (int i = 0; i < tets * 4; i++) {
    EXPECT_EQ(zero.neighborlist[i], one.neighborlist[i] == -1 ? -1 : one.neighborlist[i] - 1);
  }
  one.deinitialize();
  zero.deinitialize();
}

// The flat surface through an output structure: no face names a point the
// structure does not hold.
TEST(OutsideReaders, FlatSurfaceStructureIsEmpty) {
  qembraio out;
  runinto("square2.off", "pQ", out);
  EXPECT_EQ(out.numberofpoints, 0);
  EXPECT_EQ(out.numberoftetrahedra, 0);
  EXPECT_EQ(out.numberoftrifaces, 0);
  EXPECT_EQ(out.numberofedges, 0);
  out.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
