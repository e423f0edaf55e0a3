// Line scanning and point files.
#include "qembra/io/inputline.h"
#include "qembra/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace qiotest;

namespace {

// Covers reading from the smallest step up: finding the next number or field in a line, fetching a
// line or number line from a stream, the limits of the growable line buffer, and whole .node files
// through load_node. A ScanCase row compares the text left at the returned position; a NodeCase
// row writes its text to a scratch file, loads it and checks the outcome, the message and, if
// given, the structure. The stream tests depend on the order of their calls, since a read goes on
// where the last one stopped.
struct ScanCase {
  const char *line;
  int from;              // start position in the line
  const char *expected;  // what remains at the returned position
};

class IoFindNextNumber : public testing::TestWithParam<ScanCase> {};

TEST_P(IoFindNextNumber, Table) {
  const ScanCase &c = GetParam();
  IO io;
  char buf[1024];
  // The row's text is a constant, and the scan writes into the line when it cuts a comment, so it
  // works on a copy.
  std::strcpy(buf, c.line);
  EXPECT_STREQ(io.findnextnumber(buf + c.from), c.expected) << c.line;
}

// In "1;2 3" the first field is "1;2", so 3 is next. In "1 2#5" the scan starts at the 2 and stops
// at the #, leaving nothing. "x+1" is one field: the +1 inside it does not count as a start, and
// nothing follows.
INSTANTIATE_TEST_SUITE_P(
    Scan, IoFindNextNumber,
    testing::Values(ScanCase{"1 2 3", 0, "2 3"}, ScanCase{"1,2", 0, "2"},
                    ScanCase{"1\t-2.5e3", 0, "-2.5e3"},
                    ScanCase{"1;2 3", 0, "3"},  // ';' is no separator here
                    ScanCase{"1 abc 12", 0, "12"},
                    ScanCase{"1 # 5", 0, ""}, ScanCase{"1 2#5", 2, ""},
                    ScanCase{" 7", 0, "7"},  // on a blank no field is skipped
                    ScanCase{"", 0, ""}, ScanCase{"#x 1", 0, ""},
                    ScanCase{"x+1", 0, ""}, ScanCase{"ab .5", 0, ".5"}));

TEST(IoScan, FindNextNumberCutsTheComment) {
  IO io;
  char buf[] = "1 2 # 3";
  io.findnextnumber(buf + 2);
  // The # has become the terminator; the blank before it stays, and the caller loses the comment
  // from its own buffer.
  EXPECT_STREQ(buf, "1 2 ");
}

// A second fixture over the same row type keeps the two tables apart, since a TEST_P runs for the
// rows instantiated for its own fixture.
class IoFindNextField : public testing::TestWithParam<ScanCase> {};

TEST_P(IoFindNextField, Table) {
  const ScanCase &c = GetParam();
  IO io;
  char buf[1024];
  std::strcpy(buf, c.line);
  EXPECT_STREQ(io.findnextfield(buf + c.from), c.expected) << c.line;
}

// Unlike in the number scan, ';' separates here and plain words count as fields: "a;b" gives b. A
// run of commas, blanks, semicolons and tabs is passed over as one separator.
INSTANTIATE_TEST_SUITE_P(Scan, IoFindNextField,
                         testing::Values(ScanCase{"element vertex 8", 0, "vertex 8"},
                                         ScanCase{"a;b", 0, "b"},
                                         ScanCase{"a, ;\tb", 0, "b"},
                                         ScanCase{"abc", 0, ""},
                                         ScanCase{" ,b", 0, "b"}));

TEST(IoScan, ReadNumberLineSkipsCommentsAndText) {
  ScratchDir dir;
  std::string f = dir.write("a.txt", "# comment 5\n\n  points: 12 13\n");
  IO io;
  FILE *in = fopen(f.c_str(), "r");
  char buf[1024];
  EXPECT_STREQ(io.readnumberline(buf, in, f.c_str()), "12 13\n");
  // With a null name the end of the file is a null result; with a name, as in the next call, it is
  // an error that throws.
  EXPECT_EQ(io.readnumberline(buf, in, nullptr), nullptr);
  Outcome o = capture([&] { return io.readnumberline(buf, in, "a.txt") != nullptr; });
  EXPECT_EQ(o.kind, THROW1);
  EXPECT_EQ(o.out, "  Error:  Unexpected end of file in a.txt.\n");
  fclose(in);
}

TEST(IoScan, ReadLineCountsAttemptsAndSkipsBlankPieces) {
  ScratchDir dir;
  std::string f = dir.write("a.txt", "  \t\nabc\n   ");
  IO io;
  FILE *in = fopen(f.c_str(), "r");
  char buf[1024];
  int n = 0;
  // Leading blanks are dropped but the line end is kept, so a blank line comes back as its newline
  // alone and stays distinct from the end of the file.
  EXPECT_STREQ(io.readline(buf, in, &n), "\n");
  EXPECT_STREQ(io.readline(buf, in, &n), "abc\n");
  EXPECT_EQ(io.readline(buf, in, &n), nullptr);  // "   " is passed over
  // Two lines returned, the blank piece passed over and the attempt that met the end make 4.
  EXPECT_EQ(n, 4);
  fclose(in);
}

// A line of any length is one line: the growable buffer holds it whole,
// and a fixed buffer gets its head while the next call reads the next line.
TEST(IoScan, LongLinesAreOneLine) {
  ScratchDir dir;
  std::string longline = "7 " + std::string(3000, 'x') + " 8\n";
  std::string f = dir.write("a.txt", longline + "  9 10\n");
  IO io;
  FILE *in = fopen(f.c_str(), "r");
  QEMBRA_NS::inputline line;
  int n = 0;
  EXPECT_EQ(std::string(io.readline(line, in, &n)), longline);
  EXPECT_STREQ(io.readnumberline(line, in, nullptr), "9 10\n");
  EXPECT_EQ(io.readline(line, in, &n), nullptr);
  EXPECT_EQ(n, 2);
  rewind(in);
  char buf[1024];
  // The line has 2 + 3000 + 3 = 3005 characters, of which 1023 and the terminator fill buf. The
  // other 1982 must be thrown away here, or the 8 at the end would pass for a number line in the
  // next call.
  EXPECT_EQ(std::string(io.readline(buf, in, nullptr)), longline.substr(0, 1023));
  EXPECT_STREQ(io.readnumberline(buf, in, f.c_str()), "9 10\n");
  fclose(in);
}

// A zero byte is no text: the line that holds one is refused naming the
// file and the line, never read as its part before the byte.
TEST(IoScan, ZeroByteRefusesItsLine) {
  ScratchDir dir;
  std::string f = dir.write("a.txt", std::string("3 4\n1 2\0 5\n", 11));
  IO io;
  FILE *in = fopen(f.c_str(), "r");
  QEMBRA_NS::inputline line;
  EXPECT_STREQ(io.readnumberline(line, in, f.c_str()), "3 4\n");
  Outcome o = capture([&] { return io.readnumberline(line, in, f.c_str()) != nullptr; });
  EXPECT_EQ(o.kind, THROW1);
  EXPECT_EQ(o.out, "Error:  Line 2 of file " + f + " holds a zero byte; a text file holds none.\n");
  fclose(in);
}

// A stream that never ends a line (a device, a file of no text) is
// refused once the line passes the bound, never held without end.
TEST(IoScan, EndlessLineRefusedAtTheBound) {
  FILE *in = fopen("/dev/zero", "r");
  ASSERT_NE(in, nullptr);
  QEMBRA_NS::inputline line;
  // read takes only the stream, so the name for the message must be set first.
  line.setname("/dev/zero");
  Outcome o = capture([&] { return line.read(in); });
  fclose(in);
  EXPECT_EQ(o.kind, THROW1);
  // 67108864 is 64 * 1024 * 1024. The length is what gets reported although the bytes are zero,
  // because no line end ever comes.
  EXPECT_EQ(o.out, "Error:  Line 1 of file /dev/zero is longer than 67108864 bytes; it is "
                   "not read.\n");
}

// A comment line longer than a buffer is passed over whole by the number
// line reader, whatever numbers its end holds.
TEST(IoScan, LongCommentIsPassedOverWhole) {
  ScratchDir dir;
  // The comment has 2 + 2000 + 6 = 2008 characters, so a 1024-byte buffer ends among its blanks;
  // read on from there, the rest would look like a line of three numbers.
  std::string f = dir.write("a.txt", "# " + std::string(2000, ' ') + "5 5 5\n12\n");
  IO io;
  FILE *in = fopen(f.c_str(), "r");
  QEMBRA_NS::inputline line;
  EXPECT_STREQ(io.readnumberline(line, in, f.c_str()), "12\n");
  rewind(in);
  char buf[1024];
  EXPECT_STREQ(io.readnumberline(buf, in, f.c_str()), "12\n");
  fclose(in);
}

// One .node file and what reading it must give.
struct NodeCase {
  // Also the test's name, so it must be unique in the table and hold only letters, digits and
  // underscores.
  const char *name;
  std::string text;
  Kind kind;
  const char *message;  // a line expected in the output ("" for none)
  std::function<void(const QEMBRA_NS::qembraio &)> check;
};

// The dimension and the count stand on two lines and the points have no index: point 99 reads "99
// 198 0.5".
std::string rboxfile() {
  std::string s = "3 rbox 100 D3\n100\n";
  for (int i = 0; i < 100; i++) {
    s += std::to_string(i) + " " + std::to_string(i * 2) + " 0.5\n";
  }
  return s;
}

// GoogleTest finds these by argument type and prints the name; without them it would dump the
// bytes of the row.
void PrintTo(const NodeCase &c, std::ostream *os) { *os << c.name; }
void PrintTo(const ScanCase &c, std::ostream *os) { *os << '"' << c.line << '"'; }

class IoNodeFiles : public testing::TestWithParam<NodeCase> {};

TEST_P(IoNodeFiles, Read) {
  const NodeCase &c = GetParam();
  ScratchDir dir;
  dir.write("p.node", c.text);
  IO io;
  std::string base = dir.file("p");
  Outcome o = capture([&] { return io.load_node(base.c_str()); });
  EXPECT_EQ(o.kind, c.kind) << c.name << "\n" << o.out;
  EXPECT_NE(o.out.find(c.message), std::string::npos) << c.name << "\n" << o.out;
  // Runs after a refusal too, which lets rows check that a failed load leaves nothing behind.
  if (c.check) c.check(io);
}

using QEMBRA_NS::qembraio;

INSTANTIATE_TEST_SUITE_P(
    Node, IoNodeFiles,
    testing::Values(
        NodeCase{"base1_markers",
                 "4 3 0 1\n1 0 0 0 5\n2 1 0 0 6\n3 0 1 0 7\n4 0 0 1 8\n", TRUE_,
                 ".node.\n",
                 [](const qembraio &io) {
                   EXPECT_EQ(io.firstnumber, 1);
                   ASSERT_NE(io.pointmarkerlist, nullptr);
                   EXPECT_EQ(io.pointmarkerlist[3], 8);
                   // Values lie three to a point: 5 is 3 * 1 + 2, the z of the second point, and 9
                   // + 2 is the z of the fourth.
                   EXPECT_EQ(io.pointlist[5], 0.0);
                   EXPECT_EQ(io.pointlist[9 + 2], 1.0);
                 }},
        NodeCase{"commas_tabs_comments",
                 "4,3,1 # header\n# only a comment\n0\t0,0,0\n1 1 0 0 2.5\n"
                 "2 0 1 0\n3 0 0 1\n",
                 TRUE_, "",
                 [](const qembraio &io) {
                   EXPECT_EQ(io.firstnumber, 0);
                   EXPECT_EQ(io.numberofpointattributes, 1);
                   // The header asks for one attribute and point 0 gives none: 0 is filled in, and
                   // the 2.5 stays with point 1.
                   EXPECT_EQ(io.pointattributelist[0], 0.0);  // missing
                   EXPECT_EQ(io.pointattributelist[1], 2.5);
                   EXPECT_EQ(io.pointmarkerlist, nullptr);
                 }},
        NodeCase{"hex_first_index_refused",
                 "4\n0x1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n", THROW1,
                 "Error:  Invalid number \"0x1\" on line 2 in file",
                 [](const qembraio &io) { EXPECT_EQ(io.numberofpoints, 0); }},
        NodeCase{"zero_padded_indices_are_decimal",
                 "04\n01 0 0 0\n02 1 0 0\n03 0 1 0\n04 0 0 1\n", TRUE_, "",
                 [](const qembraio &io) {
                   EXPECT_EQ(io.numberofpoints, 4);
                   EXPECT_EQ(io.firstnumber, 1);
                 }},
        NodeCase{"padded_ten_is_not_eight",
                 "4\n010 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n", FALSE_,
                 "Error:  Point index 10 on line 2 in file", nullptr},
        NodeCase{"first_index_7_refused",
                 "4\n7 0 0 0\n8 1 0 0\n9 0 1 0\n10 0 0 1\n", FALSE_,
                 "Error:  Point index 7 on line 2 in file", nullptr},
        NodeCase{"index_out_of_order_refused",
                 "4\n1 0 0 0\n3 1 0 0\n2 0 1 0\n4 0 0 1\n", FALSE_,
                 "Error:  Point index 3 on line 3 in file", nullptr},
        NodeCase{"decimal_comma_refused",
                 "4\n1 0 0 0\n2 1,5 0 0\n3 0 1 0\n4 0 0 1\n", THROW1,
                 "Error:  Decimal comma in \"1,5\" on line 3 in file", nullptr},
        NodeCase{"trailing_garbage_refused",
                 "4\n1 0 0 0\n2 1.5abc 0 0\n3 0 1 0\n4 0 0 1\n", THROW1,
                 "Error:  Invalid number \"1.5abc\" on line 3 in file", nullptr},
        NodeCase{"more_points_than_declared",
                 "4\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 1 1 1\n", FALSE_,
                 "Error:  Unexpected data on line 6 in file", nullptr},
        NodeCase{"value_beyond_the_line_refused",
                 "4\n1 0 0 0 7\n2 1 0 0\n3 0 1 0\n4 0 0 1\n", THROW1,
                 "Error:  Unexpected value \"7\" on line 2 in file", nullptr},
        NodeCase{"two_d_stores_z_zero", "3 2\n1 0.5 0.25\n2 1 0\n3 0 1\n",
                 TRUE_, "",
                 [](const qembraio &io) {
                   EXPECT_EQ(io.mesh_dim, 2);
                   EXPECT_EQ(io.pointlist[0], 0.5);
                   EXPECT_EQ(io.pointlist[1], 0.25);
                   EXPECT_EQ(io.pointlist[2], 0.0);
                   EXPECT_EQ(io.pointlist[3], 1.0);
                 }},
        NodeCase{"rbox_form", rboxfile(), TRUE_, "",
                 [](const qembraio &io) {
                   // The points carry no index here: the leading 0, 1, 2 of the lines are x values
                   // and must not be taken for one.
                   EXPECT_FALSE(io.useindex);
                   EXPECT_EQ(io.numberofpoints, 100);
                   EXPECT_EQ(io.pointlist[99 * 3], 99.0);
                   EXPECT_EQ(io.pointlist[99 * 3 + 1], 198.0);
                   EXPECT_EQ(io.pointlist[99 * 3 + 2], 0.5);
                 }},
        NodeCase{"truncated", "4 3 0 1\n1 0 0 0\n2 1 0 0\n3 0 1 0\n", THROW1,
                 "  Error:  Unexpected end of file in ", nullptr},
        NodeCase{"too_few_points", "3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n", FALSE_,
                 "Input error:  Qembra needs at least 4 points.\n", nullptr},
        NodeCase{"missing_z",
                 "4 3 1 1\n1 0 0 0\n2 1 0\n3 0 1 0\n4 0 0 1\n", FALSE_,
                 "Error:  Point 2 has no z coordinate.\n",
                 [](const qembraio &io) {
                   // Point 1 was complete and the header asks for attributes and markers; the
                   // refusal at point 2 still has to clear the count and the lists.
                   EXPECT_EQ(io.numberofpoints, 0);
                   EXPECT_EQ(io.pointlist, nullptr);
                   EXPECT_EQ(io.pointattributelist, nullptr);
                   EXPECT_EQ(io.pointmarkerlist, nullptr);
                 }},
        NodeCase{"missing_x", "4\n1\n2 1 0 0\n3 0 1 0\n4 0 0 1\n", FALSE_,
                 "Error:  Point 1 has no x coordinate.\n", nullptr},
        NodeCase{"negative_count", "-4\n", FALSE_,
                 "Input error:  Qembra needs at least 4 points.\n", nullptr},
        NodeCase{"count_beyond_file", "2000000000\n1 0 0 0\n", THROW1,
                 "  Error:  Unexpected end of file in ", nullptr}),
    [](const testing::TestParamInfo<NodeCase> &i) { return i.param.name; });

TEST(IoNode, MissingFileAndOverlongName) {
  IO io;
  Outcome o = capture([&] { return io.load_node("/nonexistent/dir/x"); });
  EXPECT_EQ(o.kind, FALSE_);
  EXPECT_EQ(o.out, "File I/O Error:  Cannot access file /nonexistent/dir/x.node.\n");

  std::string longname(1020, 'a');  // 1020 + ".node" does not fit
  o = capture([&] { return io.load_node(longname.c_str()); });
  EXPECT_EQ(o.kind, FALSE_);
  // Starting the backward search at 0 allows a match only at the start of the text.
  EXPECT_EQ(o.out.rfind("Input error:  File name too long", 0), 0u) << o.out;
  std::string verylong(5000, 'b');
  o = capture([&] { return io.load_tetmesh(verylong.c_str()); });
  EXPECT_EQ(o.kind, FALSE_);
}

}  // namespace
