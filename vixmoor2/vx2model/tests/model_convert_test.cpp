// The format converters: hand-checked outputs, the counts and keywords they
// must read right, and inputs cut short or missing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "model_testutil.h"

using namespace vx2test;

namespace {

// Runs the model's converters on small inputs written into a scratch directory and compares the
// result, the message and whole output files. A ConvCase carries the converter as a member
// pointer, so one test body serves three formats; ghs, noboite and gid build its rows with fixed
// file names. Expected texts hold "$" for the directory, whose path is known only while the test
// runs, and expand fills it in at the comparison. The conversion to .bdry loads its input into the
// model and has tests of its own.
const char* kAuthor = "# Vixmoor format converter of the mesh model.\n";

// Replaces every "$", so "# $/in.node" becomes "# /tmp/x/in.node" for the directory /tmp/x. The
// search starts over at the front each time, so dir must not contain a "$" itself or the loop
// never ends.
std::string expand(std::string s, const std::string& dir) {
  for (size_t at; (at = s.find('$')) != std::string::npos;) s.replace(at, 1, dir);
  return s;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// A converter run on files written into a scratch directory.
struct ConvCase {
  const char* name;
  Files files;
  bool (vixmoor2::*conv)(const char*);
  const char* load;  // name given to the converter, in the directory
  bool ok;
  std::string message;  // expected in the output ("$" is the directory)
  Files expected;       // whole output files
};
void PrintTo(const ConvCase& c, std::ostream* os) { *os << c.name; }

class ModelConvert : public testing::TestWithParam<ConvCase> {};

TEST_P(ModelConvert, OutputAndResult) {
  const ConvCase& c = GetParam();
  vxtest::TempDir dir("vx2conv");
  for (const auto& f : c.files) {
    if (f.first.back() == '/')  // a folder of that name
      mkdir(dir.file(f.first.substr(0, f.first.size() - 1)).c_str(), 0700);
    else
      dir.write(f.first, f.second);
  }
  vixmoor2 m;
  std::string name = dir.file(c.load);
  // The parentheses around m.*c.conv are needed because a call binds tighter than .*; name is a
  // local so that its characters outlive the call.
  Outcome o = run([&] { return (m.*c.conv)(name.c_str()); });
  EXPECT_EQ(o.kind, c.ok ? qiotest::TRUE_ : qiotest::FALSE_) << o.out;
  std::string msg = expand(c.message, dir.path());
  EXPECT_NE(o.out.find(msg), std::string::npos) << "expected: " << msg << "\nin:\n" << o.out;
  for (const auto& f : c.expected)
    EXPECT_EQ(vxtest::read_file(dir.file(f.first)), expand(f.second, dir.path())) << f.first;
}

std::string ghsnode(const std::string& body) {
  return "# $/in.node\n\n# Qembra input file\n# Converted by Vixmoor: conv_ghs3d().\n" +
         std::string(kAuthor) + "\n# node section.\n" + body;
}
std::string ghssmesh(const std::string& body) {
  return "# $/in.smesh\n\n# Qembra input file\n# Converted by Vixmoor: conv_ghs3d().\n" +
         std::string(kAuthor) +
         "\n# node section.\n0  3  0  1  # 0 mean nodes are stored in .node file\n"
         "\n# facet section.\n" + body + "\n# hole section.\n0\n\n# region section.\n0\n";
}

// Mixes blanks, commas and tabs as separators, and gives a marker to points 1 and 3 only; the
// converter must write 0 for points 2 and 4.
const std::string kPoints = "4\n0 0 0 1\n1, 0, 0\n0\t1\t0\t3\n0 0 1\n";
// A face line is the corner count, the corners and an optional marker: 7 for the first face, none
// for the second, which is written as 0.
const std::string kFaces = "2\n3 1 2 3 7\n3 1 2 4\n";
// Eight points behind the count "010". Read as octal the count would be 8 and the file would seem
// complete; read as decimal it is 10, so the row expects a refusal after 8 of 10.
const std::string kOctalPoints = "010\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n";

// An empty text leaves that file out, which is how the missing-file rows are made. With
// points_folder set, points must be empty, as the folder takes the name in.points. load is "in" or
// "in.faces", and both lead to the same pair of inputs.
ConvCase ghs(const char* name, std::string points, std::string faces, bool ok, std::string msg,
             Files expected = {}, const char* load = "in", bool points_folder = false) {
  Files files;
  if (points_folder) files.push_back({"in.points/", ""});
  if (!points.empty()) files.push_back({"in.points", points});
  if (!faces.empty()) files.push_back({"in.faces", faces});
  return ConvCase{name, files, &vixmoor2::conv_ghs3d, load, ok, msg, expected};
}

INSTANTIATE_TEST_SUITE_P(
    Ghs3d, ModelConvert,
    testing::Values(
        ghs("markers_optional", kPoints, kFaces, true, "  Writting 2 faces\n",
            {{"in.node", ghsnode("4  3  0  1\n   1  0  0  0  1\n   2  1  0  0  0\n"
                                 "   3  0  1  0  3\n   4  0  0  1  0\n")},
             {"in.smesh",
              ghssmesh("2  0\n3     1     2     3  7  # 1\n3     1     2     4  0  # 2\n")}}),
        ghs("name_with_faces_suffix", kPoints, kFaces, true,
            "Open file $/in.points.\nOpen file $/in.faces.\nOpen file $/in.node.\n"
            "  Writting 4 nodes\nOpen file $/in.smesh.\n  Writting 2 faces\n",
            {}, "in.faces"),
        ghs("decimal_counts", kOctalPoints, "010\n3 1 2 3\n3 1 3 4\n3 5 6 7\n3 5 7 8\n"
            "3 1 2 6\n3 1 6 5\n3 2 3 7\n3 2 7 6\n", false,
            "Error:  $/in.points ends after 8 of its 10 points.\n"),
        ghs("no_points_file", "", kFaces, false, "Error:  Fail to open file $/in.points\n"),
        ghs("blank_points_file", "   ", kFaces, false,
            "Error:  No number of nodes from input file.\n"),
        ghs("zero_points", "0\n", kFaces, false, "Error:  nodes = 0.\n"),
        ghs("points_cut_short", "3\n0 0 0\n1 0 0\n", kFaces, false,
            "Error:  $/in.points ends after 2 of its 3 points.\n"),
        ghs("no_faces_file", kPoints, "", false, "Error:  Fail to open file $/in.faces\n"),
        ghs("zero_faces", kPoints, "0\n", false, "Error:  faces = 0.\n"),
        ghs("face_cut_short", kPoints, "1\n3 1 2\n", false,
            "Error:  Face 1 on line 2 is incomplete in $/in.faces.\n"),
        // Counts smaller than the data, decimal commas (commas separate
        // fields in this format) and malformed numbers are refused, naming
        // the file and the line (the shapes of the review inputs
        // ghs_count_short, ghs_decimal_comma and ghs_garbage).
        ghs("points_count_short", "3\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n", kFaces, false,
            "Error:  $/in.points holds more than the 3 points its first line counts: line 5 "
            "is one more.\n"),
        ghs("faces_count_short", kPoints, "1\n3 1 2 3 0 0 0 0\n3 1 2 4 0 0 0 0\n", false,
            "Error:  $/in.faces holds more than the 1 faces its first line counts: line 3 is "
            "one more.\n"),
        ghs("decimal_comma", "4\n0 0 0\n1 0 0\n0 1 0\n1,5 2,5 3,5\n", kFaces, false,
            "Error:  Point 4 on line 5 in file $/in.points has 6 fields; a point line holds x, "
            "y, z and an optional marker (a decimal comma splits a number in two).\n"),
        ghs("coordinate_garbage", "4\n0 0 0\n1 0 0\n0 1 0\n0 0 1.5abc\n", kFaces, false,
            "Error:  Invalid number \"1.5abc\" on line 5 in file $/in.points.\n"),
        ghs("coordinate_nan", "4\n0 0 0\n1 0 0\nnan 1 0\n0 0 1\n", kFaces, false,
            "Error:  Invalid number \"nan\" on line 4 in file $/in.points.\n"),
        ghs("coordinate_two_signs", "4\n0 0 0\n1 0 0\n0 1 0\n0 0 +-1\n", kFaces, false,
            "Error:  Invalid number \"+-1\" on line 5 in file $/in.points.\n"),
        ghs("marker_garbage", "4\n0 0 0\n1 0 0 2x\n0 1 0\n0 0 1\n", kFaces, false,
            "Error:  Invalid number \"2x\" on line 3 in file $/in.points.\n"),
        ghs("corner_garbage", kPoints, "2\n3 1 2 3\n3 1 2 4.9\n", false,
            "Error:  Invalid number \"4.9\" on line 3 in file $/in.faces.\n"),
        ghs("folder_beside_faces", "", kFaces, false,
            "Error:  $/in.points is a directory, not a file.\n", {}, "in", true),
        ghs("face_extra_integers_kept", kPoints, "1\n3 1 2 3 5 0 0 0\n", true,
            "  Writting 1 faces\n",
            {{"in.smesh", ghssmesh("1  0\n3     1     2     3  5  # 1\n")}})),
    [](const testing::TestParamInfo<ConvCase>& i) { return std::string(i.param.name); });

// Right-aligns v in 16 columns: "0" gets 15 blanks in front. v may have 16 characters at most,
// since the unsigned subtraction would wrap for a longer one.
std::string pad(const char* v) { return std::string(16 - std::string(v).size(), ' ') + v; }

std::string eleout(const char* body) {
  return std::string(body) + "# $/m.1.ele\n# Converted by Vixmoor: conv_ghs3dmesh().\n" + kAuthor;
}
std::string nodeout() {
  std::string s = "4  3  0  0\n";
  const char* c[4][3] = {{"0", "0", "0"}, {"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}};
  for (int i = 0; i < 4; i++)
    s += std::to_string(i + 1) + "  " + pad(c[i][0]) + " " + pad(c[i][1]) + " " + pad(c[i][2]) + "\n";
  return s + "# $/m.1.node\n# Converted by Vixmoor: conv_ghs3dmesh().\n" + kAuthor;
}

ConvCase noboite(const char* name, std::string text, bool ok, std::string msg, Files expected = {}) {
  return ConvCase{name, {{"m.noboite", text}}, &vixmoor2::conv_ghs3dmesh, "m.noboite", ok, msg,
                  expected};
}

// Seventeen integers: the elements, the nodes, the fixed nodes and 14 more that must be present. A
// header with five of those 14 is refused with "9 integer of 14 are missing".
const std::string kHeader = "1 4 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
// The first 8 characters are the corner line with its line break; the row corner_beyond_nodes cuts
// them off with substr(8) to put its own corners in, so their length must not change.
const std::string kBody = "1 2 3 4\n0 0 0 1 0 0\n0 1 0 0 0 1\n";

INSTANTIATE_TEST_SUITE_P(
    Noboite, ModelConvert,
    testing::Values(
        noboite("one_tetrahedron", kHeader + kBody, true, "  1 tets.\n",
                {{"m.1.ele", eleout("1  4  0\n1     1    2    3    4\n")}, {"m.1.node", nodeout()}}),
        noboite("header_across_lines", "\n1 4 4\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0\n" + kBody, true,
                "  4 nodes.\n", {{"m.1.node", nodeout()}}),
        noboite("fixed_zero_warns", "1 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" + kBody, true,
                "Warning in reading header:  fixed-node = 0.\n"),
        noboite("empty_file", "", false, "Error in reading header:  No number of elements.\n"),
        noboite("no_elements", "0 4 4\n", false, "Error in reading header:  ele = 0.\n"),
        noboite("no_nodes", "1\n", false, "Error in reading header:  node = 0.\n"),
        noboite("header_cut_without_line_break", "1 4 4\n0 0 0 0 0", false,
                "Error in reading header:  9 integer of 14 are missing.\n"),
        noboite("header_cut_at_line_break", "1 4 4\n0 0 0 0 0\n", false,
                "Error in reading header:  9 integer of 14 are missing.\n"),
        noboite("elements_cut", "2 4 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 2 3 4\n1 2 3", false,
                "Error in reading elements:  1 tets are missing.\n"),
        noboite("last_line_without_line_break", kHeader + "1 2 3 4\n0 0 0 1 0 0\n0 1 0 0 0 1",
                true, "  4 nodes.\n", {{"m.1.node", nodeout()}}),
        noboite("corner_beyond_nodes", "1 4 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 2 3 5\n" + kBody.substr(8),
                false, "Error in reading elements:  tet 1 has corner 5, not one of the 4 nodes, "
                "on line 2 in file $/m.noboite.\n"),
        noboite("points_cut", kHeader + "1 2 3 4\n0 0 0\n1 0 0\n0 1", false,
                "Error in reading nodes:  2 nodes are missing.\n"),
        // Counts smaller than the data would shift every node; non-finite,
        // malformed and out-of-range coordinates are refused by file and
        // line (noboite_count_short and noboite_nan of the review inputs).
        noboite("count_short", "1 5 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 2 3 4  2 3 4 5\n"
                "0 0 0  1 0 0  0 1 0  0 0 1  1 1 1\n", false,
                "Error:  $/m.noboite holds more numbers than its counts (1 tets, 5 nodes) take: "
                "\"1\" on line 3 is one more.\n"),
        noboite("nan", kHeader + "1 2 3 4\n0 0 0 1 0 0\n0 1 0 nan 0 1\n", false,
                "Error in reading nodes:  node 4 has coordinate nan on line 4 in file "
                "$/m.noboite; a coordinate must be finite.\n"),
        noboite("inf", kHeader + "1 2 3 4\n0 0 0 1 0 0\n0 -inf 0 0 0 1\n", false,
                "Error in reading nodes:  node 3 has coordinate -inf on line 4"),
        noboite("decimal_comma", kHeader + "1 2 3 4\n0 0 0 1 0 0\n0 1 0 0 0 0,5\n", false,
                "Error in reading nodes:  node 4 has coordinate \"0,5\", no number, on line 4 "
                "in file $/m.noboite.\n"),
        noboite("corner_garbage", kHeader + "1 2 3 4x\n0 0 0 1 0 0\n0 1 0 0 0 1\n", false,
                "tet 1 has corner 4x, not one of the 4 nodes, on line 2"),
        noboite("header_garbage", "1 4 4 0 0 0 0 0 0 0.5 0 0 0 0 0 0 0\n" + kBody, false,
                "Error in reading header:  Invalid number \"0.5\" on line 1 in file "
                "$/m.noboite.\n"),
        noboite("coordinate_out_of_range", kHeader + "1 2 3 4\n0 0 0 1e200 0 0\n0 1 0 0 0 1\n",
                false, "  on line 3 in file $/m.noboite.\n")),
    [](const testing::TestParamInfo<ConvCase>& i) { return std::string(i.param.name); });

// The opening keyword starts with a capital here and in lower case in kGidElements, with the end
// lines the other way round, so a case-sensitive reader would fail.
const char* kGidCoordinates =
    "Coordinates\n  1 0 0 0\n  2 1 0 0\n  3 0 1 0\n  4 0 0 1\nend coordinates\n";
// The first number of a line is the element's own and is dropped. In the second element 2.9 is cut
// to corner 2 and the trailing 99 is ignored, so it comes out as 1 2 4.
const char* kGidElements = "elements\n1 1 2 3\n2 1 2.9 4 99\nEnd Elements\n";
const char* kGidPointsOut = "4  3  0  0\n1  0 0 0\n2  1 0 0\n3  0 1 0\n4  0 0 1\n";
const char* kGidElementsOut = "2  0\n3     1    2    3\n3     1    2    4\n";

ConvCase gid(const char* name, std::string text, bool ok, std::string msg, Files expected = {}) {
  return ConvCase{name, {{"m.gid", text}}, &vixmoor2::conv_gid, "m.gid", ok, msg, expected};
}

// Sections are written in the order they are read, so the first two rows expect the same blocks
// swapped. zero_byte passes the length 18 because a plain literal would end at its zero byte.
// missing_file is built by hand, as gid always writes an input file.
INSTANTIATE_TEST_SUITE_P(
    Gid, ModelConvert,
    testing::Values(
        gid("elements_before_coordinates",
            std::string("MESH dimension 3\n") + kGidElements + kGidCoordinates, true,
            "Opening $/m.gid.\nWritting $/m.gid.smesh.\n",
            {{"m.gid.smesh", std::string(kGidElementsOut) + kGidPointsOut + "0\n0\n"}}),
        gid("coordinates_first", std::string(kGidCoordinates) + kGidElements, true, "",
            {{"m.gid.smesh", std::string(kGidPointsOut) + kGidElementsOut + "0\n0\n"}}),
        gid("no_coordinates", kGidElements, false, "No vertices.\n"),
        gid("no_elements", kGidCoordinates, false, "No faces.\n"),
        gid("ends_inside_coordinates", "elements\n1 1 2 3\nend\nCoordinates\n1 0 0 0\n\n", false,
            "  Error:  Unexpected end of file in $/m.gid.\n"),
        // A zero byte is no text: refused naming the file and the line,
        // before anything is written.
        gid("zero_byte", std::string(kGidCoordinates) + std::string("elements\n1 1 2\0 3\n", 18),
            false, "Error:  Line 8 of file $/m.gid holds a zero byte; a text file holds none.\n"),
        ConvCase{"missing_file", {}, &vixmoor2::conv_gid, "absent.gid", false,
                 "Unable to open file $/absent.gid.\n", {}}),
    [](const testing::TestParamInfo<ConvCase>& i) { return std::string(i.param.name); });

const char* kBdry =
    "# GRUMMP 3D geometry (.bdry) file.\n"
    "# Converted by Vixmoor: conv_plc2grummp(\"fn.poly\").\n\n"
    "8  6\n#\n# Vertex coordinates.\n#\n"
    "0  0  0\n1  0  0\n1  1  0\n0  1  0\n0  0  1\n1  0  1\n1  1  1\n0  1  1\n"
    "#\n# The geometry description\n#\n"
    "polygon b 1 r 1 4 0 1 2 3 \npolygon b 2 r 1 4 4 5 6 7 \npolygon b 3 r 1 4 0 1 5 4 \n"
    "polygon b 4 r 1 4 1 2 6 5 \npolygon b 5 r 1 4 2 3 7 6 \npolygon b 6 r 1 4 3 0 4 7 \n";

TEST(ModelConvertGrummp, CubeBecomesABdryFileBesideIt) {
  vxtest::TempDir dir("vx2conv");
  copyfixtures(dir, {"cube.poly"});
  vixmoor2 m;
  std::string name = dir.file("cube.poly");
  Outcome o = run([&] { return m.conv_plc2grummp(name.c_str()); });
  ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_NE(o.out.find("  Open file " + dir.file("cube.bdry") + ".\n"), std::string::npos);
  EXPECT_EQ(vxtest::read_file(dir.file("cube.bdry")), kBdry);
  EXPECT_EQ(m.trianglelistlen, 12);  // loaded into the model as well
}

// Every polygon of a facet is written with the facet's marker: the top of
// the cube holds a second square inside the first (the shape of the review
// input poly_facet_two_polygons_for_B.poly); without markers the boundary
// condition is 1.
TEST(ModelConvertGrummp, EveryPolygonWithItsMarker) {
  const std::string points =
      "12 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n"
      "9 0.25 0.25 1\n10 0.75 0.25 1\n11 0.75 0.75 1\n12 0.25 0.75 1\n";
  // The line "2 0 7" opens the top facet: two polygons, no holes, marker 7. Six facets thus hold
  // seven polygons.
  const std::string marked = points +
      "6 1\n1 0 1\n4 1 2 3 4\n2 0 7\n4 5 6 7 8\n4 9 10 11 12\n1 0 3\n4 1 2 6 5\n"
      "1 0 4\n4 2 3 7 6\n1 0 5\n4 3 4 8 7\n1 0 6\n4 4 1 5 8\n0\n0\n";
  const std::string plain = points +
      "6 0\n1\n4 1 2 3 4\n2\n4 5 6 7 8\n4 9 10 11 12\n1\n4 1 2 6 5\n"
      "1\n4 2 3 7 6\n1\n4 3 4 8 7\n1\n4 4 1 5 8\n0\n0\n";
  struct Row {
    // A reference, not a copy: the loop tells the rows apart by comparing this address with that
    // of marked, which a copy would never equal.
    const std::string& text;
    // Vertex and polygon count. The 7 shows that polygons are counted, not the 6 facets.
    const char* lines;
  };
  for (const Row& r : {Row{marked, "12  7\n"}, Row{plain, "12  7\n"}}) {
    vxtest::TempDir dir("vx2conv");
    std::string name = dir.write("two.poly", r.text);
    vixmoor2 m;
    Outcome o = run([&] { return m.conv_plc2grummp(name.c_str()); });
    ASSERT_EQ(o.kind, qiotest::TRUE_) << o.out;
    std::string bdry = vxtest::read_file(dir.file("two.bdry"));
    EXPECT_NE(bdry.find(r.lines), std::string::npos) << bdry;
    bool const markers = &r.text == &marked;
    // Both squares of the top facet must carry the same number. Corners 5 6 7 8 and 9 10 11 12 of
    // the input appear one lower, as the output counts from 0.
    EXPECT_NE(bdry.find(markers ? "polygon b 7 r 1 4 4 5 6 7 \npolygon b 7 r 1 4 8 9 10 11 \n"
                                : "polygon b 1 r 1 4 4 5 6 7 \npolygon b 1 r 1 4 8 9 10 11 \n"),
              std::string::npos) << bdry;
    // The last facet comes after the one with two polygons, so a marker taken by polygon position
    // would give 7 here instead of 6.
    EXPECT_NE(bdry.find(markers ? "polygon b 6 r 1 4 3 0 4 7 \n" : "polygon b 1 r 1 4 3 0 4 7 \n"),
              std::string::npos) << bdry;
  }
}

struct GrummpRefusal {
  const char* name;
  const char* load;
  const char* message;  // the whole output after the reader's lines
};
void PrintTo(const GrummpRefusal& c, std::ostream* os) { *os << c.name; }

class ModelConvertGrummpRefused : public testing::TestWithParam<GrummpRefusal> {};

TEST_P(ModelConvertGrummpRefused, FalseAndNoBdry) {
  const GrummpRefusal& c = GetParam();
  vxtest::TempDir dir("vx2conv");
  copyfixtures(dir, {"collinear.poly", "points.node"});
  vixmoor2 m;
  // An empty load is passed on as an empty name, without the directory in front, to reach the "No
  // input file" answer.
  std::string name = c.load[0] == '\0' ? "" : dir.file(c.load);
  Outcome o = run([&] { return m.conv_plc2grummp(name.c_str()); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
  for (const char* b : {"absent.bdry", "collinear.bdry", "points.bdry"})
    EXPECT_EQ(vxtest::read_file(dir.file(b)), "") << b;
}

// no_suffix names collinear although collinear.poly lies beside it: the converter must not supply
// the suffix. unreadable and invalid_plc have the right suffix and fail later, when the PLC cannot
// be loaded or is found invalid.
INSTANTIATE_TEST_SUITE_P(
    Model, ModelConvertGrummpRefused,
    testing::Values(GrummpRefusal{"empty_name", "", "Error:  No input file.\n"},
                    GrummpRefusal{"node_alone", "points.node",
                                  "points.node is not a .poly or .smesh file: only a PLC with facets "
                                  "converts to .bdry.\n"},
                    GrummpRefusal{"no_suffix", "collinear",
                                  "collinear is not a .poly or .smesh file"},
                    GrummpRefusal{"unreadable", "absent.poly", "Error:  No PLC be loaded.\n"},
                    GrummpRefusal{"invalid_plc", "collinear.poly", "Error:  Invalid PLC."}),
    [](const testing::TestParamInfo<GrummpRefusal>& i) { return std::string(i.param.name); });

// The inputs are good, so the failure can come only from the output. A folder of that name blocks
// writing for every user, root included, which permission bits would not.
TEST(ModelConvert, UnwritableOutputIsReportedNotCrashed) {
  vxtest::TempDir dir("vx2conv");
  dir.write("in.points", kPoints);
  dir.write("in.faces", kFaces);
  std::string blocked = dir.file("in.node");
  ASSERT_EQ(::mkdir(blocked.c_str(), 0700), 0);  // a directory where the output goes
  vixmoor2 m;
  std::string name = dir.file("in");
  Outcome o = run([&] { return m.conv_ghs3d(name.c_str()); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_NE(o.out.find("Error:  Unable to write file " + blocked + ": Is a directory.\n"), std::string::npos)
      << o.out;
}

}  // namespace
