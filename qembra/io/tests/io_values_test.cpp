// Values as every version's readers take them, one table per family of
// readers that share a way of reading numbers: each file is read as it
// says (points, tetrahedra and facets compared with the numbers written
// in the row) or refused naming its line, in every version.
#include "qembra/io/io_structure.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

// A named namespace: this file is compiled in one unit with other tables.
namespace readervalues {

using namespace qiotest;

// Runs files through the readers and checks either the values that come out or the refusal. A row
// names its files, the reader, the name to load, the expected kind and message, and the expected
// values. One test body writes the files to a scratch directory, calls the reader through load
// and, for a file that is read, compares the structure with Expected. Two tables feed it, one for
// the node family and one for the surface formats, built from shared text blocks whose line counts
// the expected messages depend on. A last test covers names that are FIFOs.
enum Reader { NODE, POLY, TETMESH, OFF, PLY, STL, MEDIT };

// What a read gives, written out by hand from the file's text.
struct Expected {
  // Its size also fixes the expected number of points: 12 values mean 4 points.
  std::vector<double> points;  // x, y, z of every point
  int firstnumber = -1;        // -1: not checked
  // Corner indices as they stand in the file, not shifted to 0. Left empty, it means the structure
  // must hold no tetrahedra, not that they go unchecked; facets works the same way.
  std::vector<int> tetrahedra;
  std::vector<int> facets;  // the vertices of every polygon, in order
};

struct ValueCase {
  // Becomes the test's name, so within one table it must be unique and made of letters, digits and
  // underscores.
  const char *name;
  // Pairs of file name and text. Rows with a side file (.mtr, .var, .pbc) or with a .ele, .face or
  // .edge need more than one, since the reader finds those by the shared base name.
  std::vector<std::pair<std::string, std::string>> files;
  Reader reader;
  // Without a suffix for NODE, POLY and TETMESH ("p" for p.node), with it for the surface formats
  // ("s.off").
  const char *load;     // the name given to the reader, in the scratch dir
  Kind kind;            // TRUE_: read; else refused (in every version)
  // Checked for files that are read too: the .smesh row expects the line telling which file was
  // opened. Empty, it asks for nothing.
  std::string message;  // expected in the output; "$" stands for the dir
  Expected read;        // checked when the file is read
};

void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

std::string expand(const std::string &s, const std::string &dir) {
  std::string r;
  // Each $ becomes the directory, so "$/p.node" turns into the full path the reader prints. The
  // path differs from test to test and cannot stand in the table. No expected message can hold a $
  // of its own.
  for (char c : s) r += c == '$' ? dir : std::string(1, c);
  return r;
}

// Sends one row to its reader. What the reader throws passes through to capture in the caller.
bool load(QEMBRA_NS::qembraio &io, Reader r, const char *name) {
  switch (r) {
  case NODE: return io.load_node(name);
  // Serves the .smesh row as well: with base p and no p.poly in the directory, load_poly opens
  // p.smesh.
  case POLY: return io.load_poly(name);
  // Takes the points from m.node and then what stands beside it; the rows add one of .ele, .face
  // and .edge.
  case TETMESH: return io.load_tetmesh(name);
  case OFF: return io.load_off(name);
  case PLY: return io.load_ply(name);
  case STL: return io.load_stl(name);
  case MEDIT: return io.load_medit(name);
  }
  // With no default case, a compiler can warn when a new Reader has no branch; this line is
  // reached only by a value without one.
  return false;
}

// Flattens the facets into one list: facets in order, their polygons in order, their vertices in
// order. Where one polygon ends is lost, so {1, 2, 3, 1, 2, 4} would also match one polygon of six
// vertices. Facet holes and markers are not looked at.
std::vector<int> facetvertices(const QEMBRA_NS::qembraio &io) {
  std::vector<int> v;
  for (int i = 0; i < io.numberoffacets; i++) {
    const auto &f = io.facetlist[i];
    for (int k = 0; k < f.numberofpolygons; k++) {
      const auto &p = f.polygonlist[k];
      // The two pointers delimit the polygon's own array, so numberofvertices entries are copied
      // and the structure keeps its list.
      v.insert(v.end(), p.vertexlist, p.vertexlist + p.numberofvertices);
    }
  }
  return v;
}

class ReaderValues : public testing::TestWithParam<ValueCase> {};

// Both tables instantiate this fixture, so a change here reaches the node family and the surface
// formats alike.
TEST_P(ReaderValues, ReadAsWrittenOrRefusedNamingTheLine) {
  const ValueCase &c = GetParam();
  ScratchDir dir;
  // The files must exist before the load, side files included. Rows with a zero byte build their
  // string with an explicit length, or it would end at that byte.
  for (const auto &f : c.files) dir.write(f.first, f.second);
  // A fresh structure for each row, so nothing read by one row reaches another.
  IO io;
  std::string path = dir.file(c.load);
  Outcome o = capture([&] { return load(io, c.reader, path.c_str()); });
  // Read or refused: a refusal is a false or a thrown 1 as the version's
  // reader reports it, and both end the read the same way for its callers.
  ASSERT_EQ(o.kind == TRUE_, c.kind == TRUE_)
      << c.name << ": got " << kindname(o.kind) << "\n" << o.out;
  std::string msg = expand(c.message, dir.path());
  // The text only has to occur somewhere in the output; a row may therefore quote the start of a
  // message and stop before the rest.
  EXPECT_NE(o.out.find(msg), std::string::npos)
      << c.name << "\nexpected: " << msg << "\nin: " << o.out;
  // After a refusal the structure is not inspected here, so a row that expects one leaves Expected
  // empty.
  if (c.kind != TRUE_) return;
  const Expected &e = c.read;
  // Fatal, because the loop below indexes pointlist by the expected size. The count is widened
  // before the multiplication, so a large count cannot overflow an int.
  ASSERT_EQ((std::size_t)io.numberofpoints * 3, e.points.size()) << c.name;
  for (std::size_t k = 0; k < e.points.size(); k++) {
    // The expected coordinates are 0 and 1, which a double holds exactly, so no tolerance is
    // needed. -0.0 equals 0, so the sign of a zero is not told apart.
    EXPECT_EQ(io.pointlist[k], e.points[k]) << c.name << " value " << k;
  }
  // The base matters because indices are stored as written: the .off and .ply rows expect 0, the
  // .mesh and .stl rows 1.
  if (e.firstnumber >= 0) {
    EXPECT_EQ(io.firstnumber, e.firstnumber) << c.name;
  }
  // Without tetrahedra the two pointers are equal and the vector is empty, which matches an empty
  // Expected. With one tetrahedron of 4 corners it holds 4 indices.
  std::vector<int> tets(io.tetrahedronlist,
                        io.tetrahedronlist + (std::size_t)io.numberoftetrahedra *
                                                 (std::size_t)io.numberofcorners);
  EXPECT_EQ(tets, e.tetrahedra) << c.name;
  // Compared even when the row names no facets: the row that reads two faces from a .face file
  // expects none here, as those are not facets.
  EXPECT_EQ(facetvertices(io), e.facets) << c.name;
}

// Four points numbered from 1 without a header, so rows can put their own count before them. Point
// 1 takes exactly 8 bytes, and the row with a zero byte in a point line relies on that: it writes
// its own point 1 and appends kTet.substr(8), which is points 2 to 4.
const std::string kTet = "1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";
// The coordinates of kTet without the indices; the two must change together.
const std::vector<double> kTetPoints = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
const std::string kNode = "4 3 0 0\n" + kTet;

// The values of a file that holds far fewer numbers than its count of
// points asks for: 7000 one-digit values on one line, where 6000 points
// need 18000. A reader would reserve the points' room before finding out.
std::string fewvalues() {
  std::string s;
  // 14000 bytes with 7000 values: more than one value for each of the 6000 points, yet short of
  // three. A check that counted one value per point would let the count pass.
  for (int k = 0; k < 7000; k++) s += "0 ";
  return s + "\n";
}

// A text as written on systems whose lines end with a lone return.
std::string lonereturns(std::string s) {
  for (char &c : s) c = c == '\n' ? '\r' : c;
  return s;
}

ValueCase node(const char *name, std::string text, Kind k, std::string msg,
               Expected e = {}) {
  return ValueCase{name, {{"p.node", text}}, NODE, "p", k, msg, e};
}

ValueCase poly(const char *name, std::string text, Kind k, std::string msg,
               Expected e = {}) {
  return ValueCase{name, {{"p.poly", text}}, POLY, "p", k, msg, e};
}

ValueCase mesh(const char *name, std::string suffix, std::string text, Kind k,
               std::string msg, Expected e = {}) {
  // m.node is the intact kNode, so a refusal comes from the second file, whose lines count from 1.
  // "1 1 2 6" in a .face file fails because 6 is past point 4. A marker of 2147483647, the largest
  // 32-bit int, is read, while 2.5 and 1e300 are refused; an element attribute of 3e9 is past that
  // limit too.
  return ValueCase{name, {{"m.node", kNode}, {"m" + suffix, text}}, TETMESH, "m", k, msg, e};
}

// The four faces of the corner tetrahedron, as a .poly facet section.
const std::string kTetFacets = "4 0\n1\n3 1 2 3\n1\n3 1 2 4\n1\n3 1 3 4\n1\n3 2 3 4\n";
const std::vector<int> kTetFacetVertices = {1, 2, 3, 1, 2, 4, 1, 3, 4, 2, 3, 4};

// The node family: .node, .poly, .smesh, .ele, .face, .edge.
INSTANTIATE_TEST_SUITE_P(
    NodeFamily, ReaderValues,
    testing::Values(
        node("zero_padded_count_and_indices", "004\n01 0 0 0\n02 1 0 0\n03 0 1 0\n04 0 0 1\n",
             TRUE_, "", Expected{kTetPoints, 1, {}, {}}),
        node("exponents_signs_and_points", "4\n0 +0 -0.0 0e0\n1 1. 0 0\n2 0 .1e1 0\n3 0 0 1E0\n",
             TRUE_, "", Expected{{0, 0, -0.0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, {}, {}}),
        node("commas_alone_separate", "4,3\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n", TRUE_, "",
             Expected{kTetPoints, 1, {}, {}}),
        node("octal_looking_index_is_ten", "4\n1 0 0 0\n2 1 0 0\n3 0 1 0\n010 0 0 1\n", FALSE_,
             "Error:  Point index 10 on line 5 in file $/p.node; point 4 is due there"),
        node("decimal_comma", "4\n1 0 0 0\n2 1,5 2,5 3,5\n3 0 1 0\n4 0 0 1\n", THROW1,
             "Error:  Decimal comma in \"1,5\" on line 3 in file $/p.node"),
        node("glued_garbage", "4\n1 0 0 0\n2 1.5abc 0 0\n3 0 1 0\n4 0 0 1\n", THROW1,
             "Error:  Invalid number \"1.5abc\" on line 3 in file $/p.node.\n"),
        node("nan_coordinate", "4\n1 0 0 0\n2 nan 0 0\n3 0 1 0\n4 0 0 1\n", THROW1,
             "Error:  Invalid number \"nan\" on line 3 in file $/p.node.\n"),
        node("words_only_line", "4\n1 0 0 0\nnan nan nan\n3 0 1 0\n4 0 0 1\n", THROW1,
             "Error:  Invalid number \"nan\" on line 3 in file $/p.node.\n"),
        node("hexadecimal_count", "0x4\n1 0 0 0\n", THROW1,
             "Error:  Invalid number \"0x4\" on line 1 in file $/p.node.\n"),
        node("fractional_count", "4.9\n" + kTet, THROW1,
             "Error:  Invalid number \"4.9\" on line 1 in file $/p.node.\n"),
        node("negative_count", "-4\n", FALSE_, "Input error:  Qembra needs at least 4 points.\n"),
        node("dimension_one", "4 1\n1 0\n2 1\n3 2\n4 3\n", FALSE_,
             "Input error:  Qembra only works for 2D & 3D point sets.\n"),
        node("indices_permuted", "4\n1 0 0 0\n3 0 1 0\n2 1 0 0\n4 0 0 1\n", FALSE_,
             "Error:  Point index 3 on line 3 in file $/p.node; point 2 is due there"),
        node("indices_from_five", "4\n5 0 0 0\n6 1 0 0\n7 0 1 0\n8 0 0 1\n", FALSE_,
             "Error:  Point index 5 on line 2 in file $/p.node; points are numbered from 0 or 1"),
        node("point_too_many", kNode + "5 1 1 1\n", FALSE_,
             "Error:  Unexpected data on line 6 in file $/p.node; the file declares fewer"),
        node("value_too_many", "4\n1 0 0 0\n2 1 0 0 9\n3 0 1 0\n4 0 0 1\n", THROW1,
             "Error:  Unexpected value \"9\" on line 3 in file $/p.node"),
        poly("poly_reads_its_facets", kNode + kTetFacets + "0\n0\n", TRUE_, "",
             Expected{kTetPoints, 1, {}, kTetFacetVertices}),
        poly("poly_zero_padded_index", kNode + "4 0\n1\n3 1 2 03\n1\n3 1 2 04\n1\n3 1 3 4\n1\n"
             "3 2 03 4\n0\n0\n", TRUE_, "", Expected{kTetPoints, 1, {}, kTetFacetVertices}),
        poly("poly_facet_count_short", kNode + "3 0\n1\n3 1 2 3\n1\n3 1 2 4\n1\n3 1 3 4\n1\n"
             "3 2 3 4\n0\n0\n", FALSE_,
             "Error:  Unexpected data on line 16 in file $/p.poly; the file declares fewer"),
        poly("poly_facet_count_negative", kNode + "-4 0\n", THROW1,
             "Negative number of facets (-4) in $/p.poly.\n"),
        poly("poly_index_garbage", kNode + "1 0\n1\n3 1 2x 3\n0\n0\n", THROW1,
             "Error:  Invalid number \"2x\" on line 8 in file $/p.poly.\n"),
        poly("poly_polygon_extra_corner", kNode + "1 0\n1\n3 1 2 3 4\n0\n0\n", THROW1,
             "Error:  Unexpected value \"4\" on line 8 in file $/p.poly"),
        poly("poly_negative_holes", kNode + kTetFacets + "-1\n0\n", THROW1,
             "Negative number of holes (-1) in $/p.poly.\n"),
        poly("poly_negative_regions", kNode + kTetFacets + "0\n-2\n", THROW1,
             "Negative number of regions (-2) in $/p.poly.\n"),
        poly("poly_region_count_short", kNode + kTetFacets + "0\n1\n1 0.1 0.1 0.1 5\n"
             "2 0.2 0.2 0.2 6\n", FALSE_,
             "Error:  Unexpected data on line 18 in file $/p.poly; the file declares fewer"),
        poly("poly_facet_hole_short", kNode + "1 0\n1 1\n3 1 2 3\n1 0.1 0.1\n0\n0\n", FALSE_,
             "Error:  Hole 1 in facet 1 has no coordinates.\n"),
        ValueCase{"smesh_beside_poly_reads_the_smesh",
                  {{"p.smesh", kNode + "4 0\n3 1 2 3\n3 1 2 4\n3 1 3 4\n3 2 3 4\n0\n0\n"}},
                  POLY, "p", TRUE_, "Opening $/p.smesh.\n",
                  Expected{kTetPoints, 1, {}, kTetFacetVertices}},
        mesh("ele_read", ".ele", "1 4 1\n1 1 2 3 4 7\n", TRUE_, "",
             Expected{kTetPoints, 1, {1, 2, 3, 4}, {}}),
        mesh("ele_octal_looking_corner", ".ele", "1\n1 01 02 03 04\n", TRUE_, "",
             Expected{kTetPoints, 1, {1, 2, 3, 4}, {}}),
        mesh("ele_fractional_corner", ".ele", "1\n1 1 2 3 4.9\n", THROW1,
             "Error:  Invalid number \"4.9\" on line 2 in file $/m.ele.\n"),
        mesh("ele_repeated_corner", ".ele", "1\n1 1 2 3 3\n", THROW1,
             "Error:  Tetrahedron 1 on line 2 in file $/m.ele repeats the vertex 3.\n"),
        mesh("ele_count_short", ".ele", "1\n1 1 2 3 4\n2 1 2 4 3\n", THROW1,
             "Error:  Unexpected data on line 3 in file $/m.ele; the file declares fewer"),
        mesh("ele_attribute_beyond_int", ".ele", "1 4 1\n1 1 2 3 4 3e9\n", THROW1,
             "Error:  Tetrahedron 1 on line 2 in file $/m.ele has the attribute 3000000000,"),
        mesh("ele_attribute_infinite", ".ele", "1 4 1\n1 1 2 3 4 inf\n", THROW1,
             "Error:  Invalid number \"inf\" on line 2 in file $/m.ele.\n"),
        mesh("ele_negative_count", ".ele", "-1\n", THROW1, "Negative number of tetrahedra"),
        mesh("face_index_past_points", ".face", "1 0\n1 1 2 6\n", THROW1,
             "  Its vertex 3 on line 2 in file $/m.face is 6; the points are numbered 1 to 4.\n"),
        mesh("face_count_short", ".face", "1 0\n1 1 2 3\n2 1 2 4\n", THROW1,
             "Error:  Unexpected data on line 3 in file $/m.face; the file declares fewer"),
        mesh("edge_garbage", ".edge", "1\n1 1 2x\n", THROW1,
             "Error:  Invalid number \"2x\" on line 2 in file $/m.edge.\n"),
        // A marker is a whole integer, as every other reader's is.
        mesh("face_fractional_marker", ".face", "2 1\n1 1 3 2 2.5\n2 1 2 4 3\n", THROW1,
             "Error:  Invalid number \"2.5\" on line 2 in file $/m.face.\n"),
        mesh("face_marker_beyond_int", ".face", "1 1\n1 1 2 4 1e300\n", THROW1,
             "Error:  Invalid number \"1e300\" on line 2 in file $/m.face.\n"),
        mesh("face_integer_markers", ".face", "2 1\n1 1 3 2 -7\n2 1 2 4 2147483647\n", TRUE_,
             "", Expected{kTetPoints, 1, {}, {}}),
        // A zero byte is no text, wherever it stands in a line.
        node("zero_byte_in_point_line",
             std::string("4\n1 0 0 0\0 junk\n", 16) + kTet.substr(8), THROW1,
             "Error:  Line 2 of file $/p.node holds a zero byte; a text file holds none.\n"),
        mesh("zero_byte_in_element_line", ".ele", std::string("1 4 0\n1 1 2 3 4\0 77\n", 20),
             THROW1, "Error:  Line 2 of file $/m.ele holds a zero byte; a text file holds none.\n"),
        node("byte_order_mark", "\xEF\xBB\xBF" + kNode, TRUE_, "", Expected{kTetPoints, 1, {}, {}}),
        node("lone_carriage_returns", lonereturns(kNode), TRUE_, "",
             Expected{kTetPoints, 1, {}, {}}),
        node("lone_carriage_returns_count_lines",
             lonereturns("4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1x 0\n4 0 0 1\n"), THROW1,
             "Error:  Invalid number \"1x\" on line 4 in file $/p.node.\n"),
        node("point_count_beyond_the_values", "6000 3 0 0\n" + fewvalues(), THROW1,
             "  Error:  Unexpected end of file in $/p.node.\n"
             "  The file ends after line 2, short of the 6000 points it declares.\n"),
        ValueCase{"smesh_facet_count_beyond_the_values",
                  {{"p.smesh", kNode + "6000 0\n" + fewvalues()}}, POLY, "p", THROW1,
                  "  Error:  Unexpected end of file in $/p.smesh.\n", {}},
        poly("poly_lone_carriage_returns", lonereturns(kNode + kTetFacets + "0\n0\n"), TRUE_, "",
             Expected{kTetPoints, 1, {}, kTetFacetVertices}),
        poly("poly_byte_order_mark", "\xEF\xBB\xBF" + kNode + kTetFacets + "0\n0\n", TRUE_, "",
             Expected{kTetPoints, 1, {}, kTetFacetVertices}),
        // A side file is read as strictly as the PLC it goes with: a
        // refusal ends the read of the whole.
        ValueCase{"poly_size_list_longer_than_the_points",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.mtr", "4 1\n0.3\n0.3\n0.3\n0.3\n0.3\n"}}, POLY, "p", THROW1,
                  "Error:  Unexpected data on line 6 in file $/p.mtr; the file declares fewer", {}},
        // The writer's point count is the points': a list declared longer
        // or shorter than they are is refused at its header.
        ValueCase{"poly_size_count_above_the_points",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.mtr", "100000000 1\n0.3\n0.3\n0.3\n0.3\n"}}, POLY, "p", THROW1,
                  "Error:  Line 1 of file $/p.mtr declares 100000000 points; the input has 4, "
                  "one line of values each.\n", {}},
        ValueCase{"poly_size_count_below_the_points",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.mtr", "3 1\n0.3\n0.3\n0.3\n0.3\n"}}, POLY, "p", THROW1,
                  "Error:  Line 1 of file $/p.mtr declares 3 points; the input has 4", {}},
        ValueCase{"poly_size_list_shorter_than_its_count",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.mtr", "4 1\n0.3\n0.3\n0.3\n"}}, POLY, "p", THROW1,
                  "  Error:  Unexpected end of file in $/p.mtr.\n  The file ends after line 4.\n", {}},
        ValueCase{"poly_size_list_with_decimal_comma",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.mtr", "4 1\n0.3\n0,3\n0.3\n0.3\n"}}, POLY, "p", THROW1,
                  "Error:  Decimal comma in \"0,3\" on line 3 in file $/p.mtr", {}},
        ValueCase{"poly_size_not_a_number",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.mtr", "4 1\nnan\n0.3\n0.3\n0.3\n"}}, POLY, "p", THROW1,
                  "Error:  Invalid number \"nan\" on line 2 in file $/p.mtr.\n", {}},
        ValueCase{"poly_constraint_without_its_marker",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"}, {"p.var", "1\n1\n0\n"}}, POLY,
                  "p", THROW1, "Error:  facet constraint 1 has no facet marker.\n"
                  "  It stands on line 2 in file $/p.var.\n", {}},
        ValueCase{"poly_periodic_group_without_its_matrix",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"}, {"p.pbc", "1\n1 2\n"}}, POLY,
                  "p", THROW1, "Error:  Periodic group 1 in file $/p.pbc has no matrix", {}},
        ValueCase{"poly_with_its_side_files",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.var", "1\n1 2 0.5\n0\n"}, {"p.mtr", "4 1\n0.3\n0.3\n0.3\n0.3\n"},
                   {"p.pbc", "1\n1 2\n[ 1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1 ]\n1\n1 2\n"}},
                  POLY, "p", TRUE_, "", Expected{kTetPoints, 1, {}, kTetFacetVertices}}),
    [](const testing::TestParamInfo<ValueCase> &p) { return std::string(p.param.name); });

ValueCase surface(const char *name, Reader r, const char *file, std::string text, Kind k,
                  std::string msg, Expected e = {}) {
  // One file, loaded under the very name it is written to, suffix included. A comma is no
  // separator in these formats, so "1,5" is reported as an invalid number and not as a decimal
  // comma.
  return ValueCase{name, {{file, text}}, r, file, k, msg, e};
}

const std::string kMeditHead =
    "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n";
const std::string kMeditFaces = "Triangles\n4\n1 3 2 0\n1 2 4 0\n1 4 3 0\n2 3 4 0\n";
// Indices from 1, three to a triangle, in the file's corner order; 1 3 2 must not come back as 1 2
// 3.
const std::vector<int> kMeditFaceVertices = {1, 3, 2, 1, 2, 4, 1, 4, 3, 2, 3, 4};
const std::string kOffHead = "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n";
const std::string kOffFaces = "3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";

// One triangle as an ASCII STL solid, each keyword as the row writes it.
std::string stlsolid(const char *solid, const char *facet, const char *vertex,
                     const char *endloop, const char *endfacet, const char *endsolid) {
  // The indented keyword is repeated on three lines, so a row that changes its letter case changes
  // all three vertices.
  std::string v = std::string("      ") + vertex;
  return std::string(solid) + "\n  " + facet + " 0 0 1\n    outer loop\n" + v + " 0 0 0\n" +
         v + " 1 0 0\n" + v + " 0 1 0\n    " + endloop + "\n  " + endfacet + "\n" + endsolid +
         "\n";
}
// One triangle's corners, numbered from 1. Corners at the same place are not merged: two solids
// with this triangle give 6 points and the facets 1 2 3 and 4 5 6.
const std::vector<double> kStlPoints = {0, 0, 0, 1, 0, 0, 0, 1, 0};

// The surface formats, whose values blanks alone separate.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, ReaderValues,
    testing::Values(
        surface("medit_read", MEDIT, "s.mesh", kMeditHead + kMeditFaces + "End\n", TRUE_, "",
                Expected{kTetPoints, 1, {}, kMeditFaceVertices}),
        surface("medit_required_and_comments", MEDIT, "s.mesh",
                kMeditHead + "# faces\nTriangles\n4\n1 3 2 0\n# inside\n1 2 4 0\n1 4 3 0\n"
                "2 3 4 0\nRequiredTriangles\n1\n1\nCorners\n1\n4\nEnd\n",
                TRUE_, "", Expected{kTetPoints, 1, {}, kMeditFaceVertices}),
        surface("medit_vertex_zero", MEDIT, "s.mesh",
                kMeditHead + "Triangles\n4\n1 3 2 0\n0 2 4 0\n1 4 3 0\n2 3 4 0\nEnd\n", FALSE_,
                "Error:  Facet 2 has an invalid vertex index 0 in $/s.mesh.\n"
                "  It stands on line 12.\n"),
        surface("medit_without_end", MEDIT, "s.mesh", kMeditHead + kMeditFaces, FALSE_,
                "Error:  The file $/s.mesh ends on line 14 without its End keyword.\n"),
        surface("medit_empty", MEDIT, "s.mesh", "", FALSE_, "Error:  The file $/s.mesh is empty.\n"),
        surface("medit_cut_in_a_section", MEDIT, "s.mesh",
                kMeditHead + "Triangles\n4\n1 3 2 0\n1 2 4 0\n", FALSE_,
                "Unexpected end of file on line 13 in file $/s.mesh\n"),
        surface("medit_section_count_short", MEDIT, "s.mesh",
                kMeditHead + "Triangles\n3\n1 3 2 0\n1 2 4 0\n1 4 3 0\n2 3 4 0\nEnd\n", FALSE_,
                "Error:  Unexpected data on line 14 in file $/s.mesh; a keyword is due there"),
        surface("medit_tetrahedron_past_points", MEDIT, "s.mesh",
                kMeditHead + kMeditFaces + "Tetrahedra\n1\n1 2 3 999 0\nEnd\n", FALSE_,
                "Error:  Tetrahedra item 1 on line 17 in file $/s.mesh has the vertex 999"),
        surface("medit_decimal_comma", MEDIT, "s.mesh",
                "Dimension 3\nVertices\n1\n1,5 2,5 3,5 0\nEnd\n", FALSE_,
                "Error:  Invalid number \"1,5\" on line 4 in file $/s.mesh.\n"),
        surface("medit_nan", MEDIT, "s.mesh", "Dimension 3\nVertices\n1\nnan 0 0 0\nEnd\n",
                FALSE_, "Error:  Invalid number \"nan\" on line 4 in file $/s.mesh.\n"),
        surface("medit_binary", MEDIT, "s.mesh", std::string("\x01\x00\x00\x00\x02\x00", 6),
                FALSE_, "Error:  $/s.mesh is a binary Medit file; only the text form is read.\n"),
        surface("medit_text_with_a_zero_byte", MEDIT, "s.mesh",
                std::string("Di\0mension 3\nVertices\n0\nEnd\n", 28), THROW1,
                "Error:  Line 1 of file $/s.mesh holds a zero byte; a text file holds none.\n"),
        surface("medit_zero_padded", MEDIT, "s.mesh",
                kMeditHead + "Triangles\n04\n01 03 02 0\n1 2 4 0\n1 4 3 0\n2 3 4 00\nEnd\n",
                TRUE_, "", Expected{kTetPoints, 1, {}, kMeditFaceVertices}),
        surface("off_read", OFF, "s.off", kOffHead + kOffFaces, TRUE_, "",
                Expected{kTetPoints, 0, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}}),
        surface("off_decimal_comma", OFF, "s.off",
                "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n1,5 2,5 3,5\n" + kOffFaces, FALSE_,
                "Error:  Invalid number \"1,5\" on line 6 in file $/s.off.\n"),
        surface("off_face_count_short", OFF, "s.off",
                "OFF\n4 3 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n" + kOffFaces, FALSE_,
                "Found extra text starting at line 10 in file $/s.off\n"),
        surface("ply_face_count_short", PLY, "s.ply",
                "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
                "property float z\nelement face 3\nproperty list uchar int vertex_indices\n"
                "end_header\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n" + kOffFaces,
                FALSE_, "Found extra text starting at line 17 in file $/s.ply\n"),
        surface("stl_without_solid_line", STL, "s.stl",
                "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
                "  vertex 0 1 0\n endloop\nendfacet\nendsolid t\n",
                FALSE_, "Error:  Line 1 of file $/s.stl stands outside any solid; the file "
                "has no \"solid\" line before it.\n"),
        surface("stl_decimal_comma", STL, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0,5 0 0\n", FALSE_,
                "Error:  Invalid number \"0,5\" on line 4 in file $/s.stl.\n"),
        // A keyword is the first word of its line: names and comments are
        // free text. STL keywords are read in any letter case.
        surface("stl_names_holding_keywords", STL, "s.stl",
                stlsolid("solid faceted_body", "facet normal", "vertex", "endloop",
                         "endfacet", "endsolid faceted_body"),
                TRUE_, "", Expected{kStlPoints, 1, {}, {1, 2, 3}}),
        // A writer may glue the closing bracket to the matrix's last value;
        // one glued before the sixteenth value closes it too soon.
        ValueCase{"poly_periodic_matrix_closing_bracket_glued",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.pbc", "1\n1 2\n[ 1 0 0 0\n0 1 0 0\n0 0 1 1\n0 0 0 1]\n0\n"}}, POLY, "p",
                  TRUE_, "", Expected{kTetPoints, 1, {}, kTetFacetVertices}},
        ValueCase{"poly_periodic_matrix_closed_too_soon",
                  {{"p.poly", kNode + kTetFacets + "0\n0\n"},
                   {"p.pbc", "1\n1 2\n[ 1 0 0 0\n0 1 0 0\n0 0 1 1]\n0 0 0 1\n0\n"}}, POLY,
                  "p", THROW1,
                  "Error:  The matrix of periodic group 1 closes on line 5 in file $/p.pbc "
                  "before its 16 values.\n", {}},
        surface("stl_name_vertex_group", STL, "s.stl",
                stlsolid("solid vertex_group", "facet normal", "vertex", "endloop",
                         "endfacet", "endsolid vertex_group"),
                TRUE_, "", Expected{kStlPoints, 1, {}, {1, 2, 3}}),
        surface("stl_upper_case", STL, "s.stl",
                stlsolid("SOLID T", "FACET NORMAL", "VERTEX", "ENDLOOP", "ENDFACET",
                         "ENDSOLID T"),
                TRUE_, "", Expected{kStlPoints, 1, {}, {1, 2, 3}}),
        surface("stl_byte_order_mark", STL, "s.stl",
                "\xEF\xBB\xBF" + stlsolid("solid t", "facet normal", "vertex", "endloop",
                                          "endfacet", "endsolid t"),
                TRUE_, "", Expected{kStlPoints, 1, {}, {1, 2, 3}}),
        surface("ply_comment_naming_end_header", PLY, "s.ply",
                "ply\nformat ascii 1.0\ncomment the header ends with end_header\n"
                "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                "element face 4\nproperty list uchar int vertex_indices\nend_header\n"
                "0 0 0\n1 0 0\n0 1 0\n0 0 1\n" + kOffFaces,
                TRUE_, "", Expected{kTetPoints, 0, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}}),
        surface("ply_byte_order_mark", PLY, "s.ply",
                "\xEF\xBB\xBFply\nformat ascii 1.0\nelement vertex 4\nproperty float x\n"
                "property float y\nproperty float z\nelement face 4\n"
                "property list uchar int vertex_indices\nend_header\n"
                "0 0 0\n1 0 0\n0 1 0\n0 0 1\n" + kOffFaces,
                TRUE_, "", Expected{kTetPoints, 0, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}}),
        surface("off_without_header_line", OFF, "s.off",
                "4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n" + kOffFaces, TRUE_, "",
                Expected{kTetPoints, 0, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}}),
        surface("off_byte_order_mark", OFF, "s.off", "\xEF\xBB\xBF" + kOffHead + kOffFaces,
                TRUE_, "", Expected{kTetPoints, 0, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}}),
        surface("off_word_only_inside_a_line", OFF, "s.off",
                "made by OFFICE 3\n" + kOffHead + kOffFaces, TRUE_, "",
                Expected{kTetPoints, 0, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}}),
        surface("medit_byte_order_mark", MEDIT, "s.mesh",
                "\xEF\xBB\xBF" + kMeditHead + kMeditFaces + "End\n", TRUE_, "",
                Expected{kTetPoints, 1, {}, kMeditFaceVertices}),
        surface("off_zero_byte", OFF, "s.off",
                std::string("OFF\n4 4 0\n0 0 0\n1 0 0\0\n", 23) + "0 1 0\n0 0 1\n" + kOffFaces,
                FALSE_, "Error:  Line 4 of file $/s.off holds a zero byte; a text file holds none.\n"),
        surface("off_point_count_beyond_the_values", OFF, "s.off", "OFF\n6000 0 0\n" + fewvalues(),
                FALSE_, "Error:  The vertex count 6000 on line 2 in file $/s.off is more than "
                        "the rest of the file can hold.\n"),
        surface("ply_point_count_beyond_the_values", PLY, "s.ply",
                "ply\nformat ascii 1.0\nelement vertex 6000\nproperty float x\nproperty float y\n"
                "property float z\nend_header\n" + fewvalues(),
                FALSE_, "Syntax error reading vertex number on line 3 in file $/s.ply\n"),
        surface("medit_point_count_beyond_the_values", MEDIT, "s.mesh",
                "MeshVersionFormatted 1\nDimension 3\nVertices\n6000\n" + fewvalues() + "End\n",
                FALSE_, "Unexpected end of file on line 7 in file $/s.mesh\n"),
        surface("off_lone_carriage_returns", OFF, "s.off", lonereturns(kOffHead + kOffFaces),
                TRUE_, "", Expected{kTetPoints, 0, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}}),
        surface("stl_lone_carriage_returns", STL, "s.stl",
                lonereturns(stlsolid("solid t", "facet normal", "vertex", "endloop", "endfacet",
                                     "endsolid t")),
                TRUE_, "", Expected{kStlPoints, 1, {}, {1, 2, 3}}),
        surface("medit_lone_carriage_returns", MEDIT, "s.mesh",
                lonereturns(kMeditHead + kMeditFaces + "End\n"), TRUE_, "",
                Expected{kTetPoints, 1, {}, kMeditFaceVertices}),
        // A facet line the reader does not know leaves its vertices outside
        // any facet; they are no corners of the facets around them.
        surface("stl_vertex_outside_facet", STL, "s.stl",
                stlsolid("solid t", "facetnormal", "vertex", "endloop", "endfacet", "endsolid t"),
                FALSE_, "Error:  The vertex on line 4 of file $/s.stl stands outside any facet.\n"),
        surface("stl_facet_of_four_vertices_names_its_line", STL, "s.stl",
                "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                "vertex 0 1 0\nvertex 1 1 0\nendloop\nendfacet\nendsolid t\n",
                FALSE_, "Error:  The facet on line 2 has 4 vertices, not 3, in file $/s.stl.\n"),
        // Nothing after the last solid but another solid; an empty one
        // holds nothing to show; text in UTF-16 is named as such.
        surface("stl_text_after_endsolid", STL, "s.stl",
                stlsolid("solid t", "facet normal", "vertex", "endloop", "endfacet", "endsolid t") +
                    "1 2 3\n",
                FALSE_, "Found extra text starting at line 10 in file $/s.stl\n"
                        "  Only another solid may follow the endsolid on line 9.\n"),
        surface("stl_two_solids", STL, "s.stl",
                stlsolid("solid a", "facet normal", "vertex", "endloop", "endfacet", "endsolid a") +
                    stlsolid("solid b", "facet normal", "vertex", "endloop", "endfacet", "endsolid b"),
                TRUE_, "", Expected{{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 1, {}, {1, 2, 3, 4, 5, 6}}),
        surface("stl_empty_solid", STL, "s.stl", "solid t\nendsolid t\n", FALSE_,
                "Error:  File $/s.stl holds nothing to show: its solid has no facets.\n"),
        surface("stl_utf16", STL, "s.stl", std::string("\xFF\xFEs\0o\0l\0i\0d\0\n\0", 14), FALSE_,
                "Error:  $/s.stl is text in UTF-16; only UTF-8 text is read.\n"),
        surface("medit_utf16", MEDIT, "s.mesh", std::string("\xFE\xFF\0M\0e\0s\0h\0\n", 12), FALSE_,
                "Error:  $/s.mesh is text in UTF-16; only UTF-8 text is read.\n"),
        surface("medit_text_after_end", MEDIT, "s.mesh",
                kMeditHead + kMeditFaces + "End\n# a comment\nVertices 3\n", FALSE_,
                "Found extra text starting at line 17 in file $/s.mesh\n"
                "  Nothing but comments follows End.\n"),
        surface("medit_zero_byte", MEDIT, "s.mesh",
                kMeditHead + std::string("Triangles\n4\n1 3 2 0\0\n", 21), FALSE_,
                "Error:  Line 11 of file $/s.mesh holds a zero byte; a text file holds none.\n")),
    [](const testing::TestParamInfo<ValueCase> &p) { return std::string(p.param.name); });

// A name that is no regular file is refused before anything waits on it:
// a FIFO without a writer would hold the reader for ever, whether it is the
// main file or a side file.
TEST(ReaderInputs, FifoRefusedWithoutWaiting) {
  ScratchDir dir;
  // A FIFO opened for reading normally blocks until something opens it for writing, and nothing
  // does here; a reader that waited on it would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(dir.file("f.node").c_str(), 0600), 0);
  IO io;
  // The base f leads the reader to f.node, which is the FIFO.
  Outcome o = capture([&] { return io.load_node(dir.file("f").c_str()); });
  // Only the throw is accepted here, unlike in the tables above, which take a false as a refusal
  // too.
  EXPECT_EQ(o.kind, THROW1);
  EXPECT_NE(o.out.find("Error:  " + dir.file("f.node") + " is not a regular file; it is not "
                       "read.\n"), std::string::npos) << o.out;

  // The main file is a regular one that a row above reads without error, so the refusal has to
  // come from p.var beside it.
  dir.write("p.poly", kNode + kTetFacets + "0\n0\n");
  ASSERT_EQ(mkfifo(dir.file("p.var").c_str(), 0600), 0);
  // A second structure, so that nothing left from the refused read takes part.
  IO plc;
  o = capture([&] { return plc.load_poly(dir.file("p").c_str()); });
  EXPECT_EQ(o.kind, THROW1);
  // The path must be that of the side file; the start of the message is left open.
  EXPECT_NE(o.out.find(dir.file("p.var") + " is not a regular file"), std::string::npos) << o.out;
}

}  // namespace readervalues
