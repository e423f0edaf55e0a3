// Malformed input: every reader's message and outcome (false or a thrown
// 1), and a structure that deinitialize frees cleanly afterwards (the IO
// fixture frees it twice; run under ASan/UBSan this also shows no leak).
#include "qembra/qembraio.h"
#include "qembra/tests/io_badcase.h"
#include "qembra/tests/io_walk.h"

#include <gtest/gtest.h>

#include <string>

using namespace qiotest;
using QEMBRA_NS::qembraio;

namespace {

// The fixture is empty on purpose of use: nothing is set up or shared between rows, and everything
// a row needs travels in its BadCase parameter. GoogleTest turns each row of the table below into
// a test of its own, so a failing row neither stops nor disturbs the others, and a single row can
// be run by its name.
class IoMalformedTable : public testing::TestWithParam<BadCase> {};

// The body compares neither message nor outcome itself. It hands the whole row to runbadcase,
// together with a callback that looks at the structure the reader left behind. A row therefore
// covers two things: what the reader reported, and whether its leftovers can still be walked and
// written. The callback makes no exception for rows whose reader succeeds.
TEST_P(IoMalformedTable, MessageAndOutcome) {
  // The plain pointer is captured by value in the callback and labels its check. The row names are
  // string literals, so the pointer stays valid for as long as the program runs.
  const char* name = GetParam().name;
  // Whatever failed, every record left is whole and every writer copes.
  runbadcase(GetParam(), [name](IO& io, const std::string& out) {
    // The walk comes before the writers, so that a broken record is reported by the row's name
    // rather than first showing up as a bad read inside a writer. EXPECT_EQ does not end the test,
    // so the writers still run after a mismatch.
    EXPECT_EQ(qiowalk::walk(io), "") << name;
    // The Outcome that capture returns is dropped here. No particular text or result is asked of
    // the writers, since what they can say about a half-filled structure differs from row to row.
    // What counts is that they get through it, which is where a sanitizer build has something to
    // observe.
    capture([&] {
      // The writers run on the structure exactly as the reader left it, with no repair in between.
      // A count larger than the records behind it would make a writer run past the end of a list,
      // so this call tests the agreement of counts and lists as much as the writers.
      qiowalk::writeall(io, out.c_str());
      // capture is given a callable that returns a bool, as the readers do. The constant only
      // fills that role; it says nothing about how the writers fared.
      return true;
    });
  });
}

const std::string kNode = "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";
// The eight corners of the unit cube, numbered from 1, with point i + 4 directly above point i:
// point 3 is (1, 1, 0) and point 7 is (1, 1, 1). The smesh rows append their facets to it. A facet
// there is a single line, a corner count followed by the corners, without the line of polygon and
// hole counts that each facet in a .poly row begins with.
const std::string kCube8 =
    "8 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n"
    "8 0 1 1\n";

// Builds a row for a tetrahedral mesh in which the points are sound and one companion file is at
// fault, so that the expected error can only concern the companion. With the suffix ".face" the
// case holds m.node and m.face and no m.ele at all. Valid corner numbers are 1 to 4, from kNode:
// corner 0 in ele_corner_below_base falls just below that range and corner 5 in
// ele_corner_above_range just above it. A row needing two companions, such as
// vol_more_bounds_than_tetrahedra, is spelled out as a BadCase instead.
BadCase tet(const char *name, const char *suffix, std::string text, Kind k,
            std::string msg) {
  // BadCase is filled by position: name, files, reader, the name given to the reader, outcome,
  // message. The full rows in the table rely on the same order, so a field added in the middle
  // would shift them all. The reader gets the base name "m" and finds the files by their suffixes.
  // One operand must be a std::string, because two character pointers cannot be added.
  return BadCase{name, {{"m.node", kNode}, {std::string("m") + suffix, text}},
                 &qembraio::load_tetmesh, "m", k, msg};
}

// The file name comes last and has a default so that the many .poly rows can leave it out; the
// smesh rows pass "p.smesh". Only that one file is written for the row. The reader accepts either
// kind, as the message of poly_no_file shows by naming both, and with just one of them present
// there is no doubt which was read.
BadCase poly(const char *name, std::string text, Kind k, std::string msg,
             const char *file = "p.poly") {
  return BadCase{name, {{file, text}}, &qembraio::load_poly, "p", k, msg};
}

// An OFF header and the corners of a tetrahedron, on lines 1 to 6; faces
// follow from line 7.
const std::string kOffTet = "OFF\n4 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n";

BadCase surface(const char *name, Reader r, const char *file, std::string text,
                Kind k, std::string msg) {
  // The same name serves twice, as the file to write and as the reader's argument, since these
  // readers take a full file name with its suffix and not a base name. Because the file is then
  // always written, the rows about a file that does not exist cannot use this helper and give an
  // empty list of files in a BadCase.
  return BadCase{name, {{file, text}}, r, file, k, msg};
}

const std::string kPlyHead = "ply\nformat ascii 1.0\n";

// A binary STL of one facet whose 80-byte header begins like a text one.
std::string binarystl() {
  // Starting with "solid" is the point of this header: ASCII STL opens with the same word, so the
  // first word alone cannot tell the two kinds apart.
  std::string s = "solid made by a binary writer";
  // The text is 29 characters long, so 51 spaces are added to reach the fixed 80 bytes of a binary
  // STL header. With any other length the facet count that follows would not sit at byte 80, where
  // the format puts it.
  s.resize(80, ' ');
  // The facet count, a 32-bit little-endian 1. The length 4 must be given: built from the bare
  // literal, the string would end at its first zero byte and hold one byte instead of four.
  s += std::string("\x01\x00\x00\x00", 4);
  // One facet record: twelve 4-byte floats for the normal and three corners, then a 2-byte
  // attribute field, 50 bytes in all. The file comes to 80 + 4 + 50 = 134 bytes, exactly the size
  // that a count of 1 declares. Dropping or adding bytes here would make count and size disagree.
  s += std::string(50, '\0');
  // The result has to stay a std::string on its way into the row. Taken as a C string it would end
  // at byte 81, the first zero after the count's leading 1, and the facet record would be lost.
  return s;
}

// The lambda at the end names each test after its row, giving
// Io/IoMalformedTable.MessageAndOutcome/off_zero_vertices, so row names must be unique and made of
// letters, digits and underscores only. Some rows give just the beginning of a longer message, as
// off_dimension_of_its_own does beside off_four_dimensional. FALSE_ rows expect a returned false
// and THROW1 rows a thrown 1. The few TRUE_ rows hold input that is odd but accepted, and keep the
// checks from growing too strict. A text with a zero byte inside needs its length spelled out,
// like the 40 in stl_text_with_a_zero_byte.
INSTANTIATE_TEST_SUITE_P(
    Io, IoMalformedTable,
    testing::Values(
        // Tetrahedral meshes and their companions.
        BadCase{"vol_more_bounds_than_tetrahedra",
                {{"m.node", kNode}, {"m.ele", "1\n1 1 2 3 4\n"}, {"m.vol", "1\n1 0.5\n2 0.5\n"}},
                &qembraio::load_tetmesh, "m", FALSE_,
                "Error:  Unexpected data on line 3 in file $/m.vol; the file declares fewer"},
        tet("ele_six_corners", ".ele", "1 6\n1 1 2 3 4 1 2\n", FALSE_,
            "Error:  Wrong number of corners 6 (should be 4 or 10).\n"
            "  It stands on line 1 in file $/m.ele.\n"),
        tet("ele_corner_below_base", ".ele", "1\n1 0 2 3 4\n", THROW1,
            "Error:  Tetrahedron 1 has an invalid vertex index.\n"),
        tet("ele_corner_above_range", ".ele", "1\n1 1 2 3 5\n", THROW1,
            "Error:  Tetrahedron 1 has an invalid vertex index.\n"),
        tet("ele_missing_corner", ".ele", "1\n1 1 2 3\n", THROW1,
            "Error:  Tetrahedron 1 is missing vertex 4 in $/m.ele.\n"),
        tet("ele_truncated", ".ele", "2\n1 1 2 3 4\n", THROW1,
            "  Error:  Unexpected end of file in $/m.ele.\n"),
        tet("ele_negative_count", ".ele", "-3\n", FALSE_,
            "Input error:  Negative number of tetrahedra (-3) in $/m.ele.\n"),
        tet("face_bad_index", ".face", "2 0\n1 1 2 3\n2 1 2 9\n", THROW1,
            "Error:  Face 2 has an invalid vertex index.\n"),
        tet("face_missing_vertex", ".face", "1 0\n1 1 2\n", THROW1,
            "Error:  Face 1 is missing vertex 3 in $/m.face.\n"),
        tet("edge_missing_vertex", ".edge", "1\n1 1\n", THROW1,
            "Error:  Edge 1 is missing vertex 2 in $/m.edge.\n"),
        tet("mtr_missing_value", ".mtr", "4 2\n1 1\n2\n3 3\n4 4\n", THROW1,
            "Error:  Metric 2 is missing value #2 in $/m.mtr.\n"),
        tet("mtr_truncated", ".mtr", "4\n1\n2\n", THROW1,
            "  Error:  Unexpected end of file in $/m.mtr.\n"),
        BadCase{"node_missing_for_mesh", {}, &qembraio::load_tetmesh, "m",
                FALSE_, "Opening $/m.node.\nFile I/O Error:  Cannot access file $/m.node.\n"},
        // Side files read on their own.
        BadCase{"var_only_facet_section", {{"v.var", "1\n1 2 0.5\n"}},
                &qembraio::load_var, "v", THROW1,
                "  Error:  Unexpected end of file in $/v.var.\n"},
        // A side file the run cannot use ends the run (a thrown 1), naming
        // the line.
        BadCase{"var_no_area", {{"v.var", "1\n1 2\n0\n"}}, &qembraio::load_var,
                "v", THROW1, "Error:  facet constraint 0 has no maximum area bound.\n"
                             "  It stands on line 2 in file $/v.var.\n"},
        BadCase{"var_no_marker", {{"v.var", "1\n1\n0\n"}}, &qembraio::load_var,
                "v", THROW1, "Error:  facet constraint 0 has no facet marker.\n"},
        BadCase{"var_no_first_endpoint", {{"v.var", "0\n1\n1\n"}},
                &qembraio::load_var, "v", THROW1,
                "Error:  segment constraint 0 has no frist endpoint.\n"},
        BadCase{"var_no_length", {{"v.var", "0\n1\n1 2 3\n"}},
                &qembraio::load_var, "v", THROW1,
                "Error:  segment constraint 0 has no maximum length bound.\n"},
        BadCase{"var_decimal_comma", {{"v.var", "1\n1 0,1\n0\n"}}, &qembraio::load_var,
                "v", THROW1, "Error:  Decimal comma in \"0,1\" on line 2 in file $/v.var"},
        BadCase{"var_fractional_marker", {{"v.var", "1\n1 2.5 0.1\n0\n"}},
                &qembraio::load_var, "v", THROW1,
                "Error:  Invalid number \"2.5\" on line 2 in file $/v.var.\n"},
        BadCase{"var_extra_constraint", {{"v.var", "1\n1 2 0.1\n0\n1 1 2 0.5\n"}},
                &qembraio::load_var, "v", THROW1,
                "Error:  Unexpected data on line 4 in file $/v.var; the file declares fewer"},
        BadCase{"pbc_zero_groups", {{"b.pbc", "0\n"}}, &qembraio::load_pbc,
                "b", FALSE_, "Opening $/b.pbc.\n"},
        BadCase{"pbc_zero_groups_then_a_group",
                {{"b.pbc", "0\n1 2\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ]\n0\n"}},
                &qembraio::load_pbc, "b", THROW1,
                "Error:  Unexpected data on line 2 in file $/b.pbc; the file declares fewer"},
        BadCase{"pbc_second_group_missing",
                {{"b.pbc", "2\n1 2\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ]\n1\n1 2\n"
                           "3\n"}},
                &qembraio::load_pbc, "b", THROW1,
                "Error:  Periodic group 2 has not its two facet markers.\n"
                "  It stands on line 6 in file $/b.pbc.\n"},
        BadCase{"pbc_no_bracket", {{"b.pbc", "1\n1 2\n1 0 0 0\n"}},
                &qembraio::load_pbc, "b", THROW1,
                "Error:  Periodic group 1 in file $/b.pbc has no matrix; the file ends "
                "before a line that begins with \"[\".\n"},
        BadCase{"pbc_nan_in_matrix",
                {{"b.pbc", "1\n1 2\n[ 1 0 0 0 0 nan 0 0 0 0 1 0 0 0 0 1 ]\n0\n"}},
                &qembraio::load_pbc, "b", THROW1,
                "Error:  Invalid number \"nan\" on line 3 in file $/b.pbc.\n"},
        BadCase{"pbc_matrix_cut_short", {{"b.pbc", "1\n1 2\n[ 1 0 0\n"}},
                &qembraio::load_pbc, "b", THROW1,
                "  Error:  Unexpected end of file in $/b.pbc.\n"},
        // Every count against what follows it: fewer items name the line
        // the file ends after, more the line that holds one too many.
        BadCase{"voronoi_vertex_count_above_the_lines", {{"v.v.node", "3 3\n0 0 0 0\n1 1 0 0\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "  Error:  Unexpected end of file in $/v.v.node.\n  The file ends after line 3.\n"},
        BadCase{"voronoi_vertex_count_below_the_lines", {{"v.v.node", "1 3\n0 0 0 0\n1 1 0 0\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "Error:  Unexpected data on line 3 in file $/v.v.node"},
        BadCase{"voronoi_edge_count_above_the_lines",
                {{"v.v.node", "2 3\n1 0 0 0\n2 1 0 0\n"}, {"v.v.edge", "2\n1 1 2\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "  Error:  Unexpected end of file in $/v.v.edge.\n  The file ends after line 2.\n"},
        BadCase{"pbc_pair_count_above_the_lines",
                {{"b.pbc", "1\n1 2\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ]\n3\n1 2\n"}},
                &qembraio::load_pbc, "b", THROW1,
                "  Error:  Unexpected end of file in $/b.pbc.\n  The file ends after line 5.\n"},
        BadCase{"voronoi_missing_y", {{"v.v.node", "1\n0 0.5\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "Error:  Point 0 has no y coordinate.\n"},
        BadCase{"voronoi_nan_coordinate", {{"v.v.node", "2 3\n0 0 0 0\n1 0 nan 0\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "Error:  Invalid number \"nan\" on line 3 in file $/v.v.node.\n"},
        BadCase{"voronoi_edge_end_at_int_min",
                {{"v.v.node", "2 3\n1 0 0 0\n2 1 0 0\n"}, {"v.v.edge", "1\n1 -2147483648 2\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "Error:  Edge 1 on line 2 in file $/v.v.edge ends at the vertex -2147483648; "
                "the vertices are numbered 1 to 2.\n"},
        BadCase{"voronoi_edge_end_beyond_int", {{"v.v.node", "1\n0 0 0 0\n"},
                {"v.v.edge", "1\n0 0 4294967296\n"}}, &qembraio::load_voronoi, "v", THROW1,
                "Error:  Invalid number \"4294967296\" on line 2 in file $/v.v.edge.\n"},
        BadCase{"voronoi_missing_normal",
                {{"v.v.node", "1\n0 0 0 0\n"}, {"v.v.edge", "1\n0 0 -1 1 1\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "Error:  Edge 0 is missing normal in $/v.v.edge.\n"},
        BadCase{"voronoi_missing_vertex",
                {{"v.v.node", "1\n0 0 0 0\n"}, {"v.v.edge", "1\n0 0\n"}},
                &qembraio::load_voronoi, "v", THROW1,
                "Error:  Edge 0 is missing vertex 2 in $/v.v.edge.\n"},
        BadCase{"voronoi_no_file", {}, &qembraio::load_voronoi, "v", FALSE_,
                "File I/O Error:  Cannot access file $/v.v.node.\n"},
        // Poly and smesh files.
        BadCase{"poly_no_file", {}, &qembraio::load_poly, "p", FALSE_,
                "File I/O Error:  Cannot access file $/p.poly and $/p.smesh.\n"},
        poly("poly_node_file_missing", "0 3 0 0\n0\n", FALSE_,
             "Opening $/p.node.\nFile I/O Error:  Cannot access file $/p.node.\n"),
        poly("poly_dimension_4", "4 4\n", FALSE_,
             "Input error:  Qembra only works for 2D & 3D point sets.\n"),
        poly("poly_too_few_points", "3 3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n", FALSE_,
             "Input error:  Qembra needs at least 4 points.\n"),
        poly("poly_point_without_y", kNode.substr(0, 8) + "1 0\n", FALSE_,
             "Error:  Point 1 has no y coordinate.\n"),
        poly("poly_zero_polygons", kNode + "2\n1\n3 1 2 3\n0\n", FALSE_,
             "Error:  Wrong number of polygon in 2 facet.\n"),
        poly("poly_bad_second_polygon", kNode + "1\n2\n3 1 2 3\n0\n", FALSE_,
             "Error:  Wrong polygon 2 in facet 1\n"),
        poly("poly_facet_hole_without_coordinates",
             kNode + "1\n1 1\n3 1 2 3\n1 0.5 0.5\n", FALSE_,
             "Error:  Hole 1 in facet 1 has no coordinates"),
        poly("poly_ends_after_facets", kNode + "1\n1\n3 1 2 3\n", THROW1,
             "  Error:  Unexpected end of file in $/p.poly.\n"),
        poly("poly_polygon_cut_short", kNode + "1\n1\n4 1 2 3\n", THROW1,
             "  Error:  Unexpected end of file in $/p.poly.\n"),
        poly("poly_hole_without_z", kNode + "1\n1\n3 1 2 3\n1\n1 0 0\n", FALSE_,
             "Error:  Hole 1 has no z coord.\n"),
        poly("poly_region_without_attribute",
             kNode + "1\n1\n3 1 2 3\n0\n1\n1 0 0 0\n", FALSE_,
             "Error:  Region 1 has no region attrib.\n"),
        poly("poly_negative_holes", kNode + "1\n1\n3 1 2 3\n-2\n", FALSE_,
             "Input error:  Negative number of holes (-2) in $/p.poly.\n"),
        poly("poly_huge_facet_count", kNode + "2000000000\n", THROW1,
             "  Error:  Unexpected end of file in $/p.poly.\n"),
        poly("smesh_zero_vertices", kCube8 + "2\n3 1 2 3\n0\n", FALSE_,
             "Error:  Wrong number of vertex in facet 2\n", "p.smesh"),
        poly("poly_2d_segments_cut_short", "3 2\n1 0 0\n2 1 0\n3 0 1\n3\n1 1 2\n",
             THROW1, "  Error:  Unexpected end of file in $/p.poly.\n"),
        // Surface formats.
        // A header error at the end of the file names the file's last line.
        // Three counts alone on the first line begin a file without its
        // header line; two are no counts.
        surface("off_no_off_line", &qembraio::load_off, "s.off", "4 1\n0 0 0\n",
                FALSE_, "Error:  No line of file $/s.off holds the \"OFF\" header.\n"
                        "Syntax error reading header on line 2 in file $/s.off\n"),
        surface("off_missing_counts", &qembraio::load_off, "s.off", "OFF\n\n",
                FALSE_, "Syntax error reading header on line 2 in file $/s.off\n"),
        surface("off_negative_vertex_count", &qembraio::load_off, "s.off",
                "OFF\n-3 1 0\n0 0 0\n", FALSE_,
                "Error:  The vertex count -3 on line 2 in file $/s.off is negative.\n"
                "Syntax error reading header on line 2 in file $/s.off\n"),
        surface("off_face_count_beyond_file", &qembraio::load_off, "s.off",
                "OFF 3 2000000000 0\n0 0 0\n1 0 0\n0 1 0\n", FALSE_,
                "Error:  The face count 2000000000 on line 1 in file $/s.off is more than "
                "the rest of the file can hold.\n"),
        surface("off_binary", &qembraio::load_off, "s.off", "OFF BINARY\n\x00\x00", FALSE_,
                "Error:  $/s.off is a binary OFF file; only ASCII OFF is read.\n"),
        surface("off_zero_vertices", &qembraio::load_off, "s.off", "OFF 0 1 0\n",
                FALSE_, "Error:  File $/s.off holds nothing to show: its header on line 1 declares 0 points.\n"),
        surface("off_zero_length_face", &qembraio::load_off, "s.off",
                "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n0\n", FALSE_,
                "Syntax error reading polygon on line 6 in file $/s.off\n"),
        surface("off_face_missing", &qembraio::load_off, "s.off",
                "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", FALSE_,
                "Expected 2 faces, but read only 1 faces in file $/s.off\n"),
        surface("off_vertex_missing", &qembraio::load_off, "s.off",
                "OFF\n3 0 0\n0 0 0\n1 0 0\n", FALSE_,
                "Expected 3 vertices, but read only 2 vertices in file $/s.off\n"),
        surface("off_short_vertex", &qembraio::load_off, "s.off",
                "OFF\n3 0 0\n0 0 0\n1 0\n", FALSE_,
                "Syntax error reading vertex coords on line 4 in file $/s.off\n"),
        // Comments are passed over wherever they stand; the vertex is still
        // missing.
        surface("off_comment_in_vertices", &qembraio::load_off, "s.off",
                "OFF\n1 0 0\n# no\n", FALSE_,
                "Expected 1 vertices, but read only 0 vertices in file $/s.off\n"),
        surface("off_extra_text", &qembraio::load_off, "s.off",
                "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\nmore\n", FALSE_,
                "Found extra text starting at line 7 in file $/s.off\n"
                "  The file holds more than its header declares.\n"),
        BadCase{"off_no_file", {}, &qembraio::load_off, "none.off", FALSE_,
                "File I/O Error:  Unable to open file $/none.off\n"},
        surface("ply_binary", &qembraio::load_ply, "s.ply",
                "ply\nformat binary_little_endian 1.0\nend_header\n", FALSE_,
                "This routine only reads ascii format of ply files.\n"
                "Hint: You can convert the binary to ascii format by\n"
                "  using the provided ply tools:\n"
                "  ply2ascii < $/s.ply > ascii_$/s.ply\n"),
        // A keyword is the first word of its line: a comment that names
        // the text format makes no binary file one.
        surface("ply_comment_naming_ascii_before_binary", &qembraio::load_ply, "s.ply",
                "ply\ncomment ascii follows\nformat binary_little_endian 1.0\nend_header\n",
                FALSE_, "This routine only reads ascii format of ply files.\n"),
        surface("ply_element_without_type", &qembraio::load_ply, "s.ply",
                kPlyHead + "element  \nend_header\n", FALSE_,
                "Syntax error reading element type on line3 in file $/s.ply\n"),
        surface("ply_vertex_without_count", &qembraio::load_ply, "s.ply",
                kPlyHead + "element vertex\nend_header\n", FALSE_,
                "Syntax error reading vertex number on line 3 in file $/s.ply\n"),
        surface("ply_face_without_count", &qembraio::load_ply, "s.ply",
                kPlyHead + "element vertex 1\nelement face\nend_header\n", FALSE_,
                "Syntax error reading face number on line 4 in file $/s.ply\n"),
        surface("ply_face_missing", &qembraio::load_ply, "s.ply",
                kPlyHead + "element vertex 3\nelement face 2\nend_header\n"
                           "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
                FALSE_, "Expected 2 faces, but read only 1 faces in file $/s.ply\n"),
        surface("ply_no_end_header", &qembraio::load_ply, "s.ply",
                kPlyHead + "comment no end\n", FALSE_,
                "Syntax error reading header on line 4 in file $/s.ply\n"),
        BadCase{"ply_no_file", {}, &qembraio::load_ply, "none.ply", FALSE_,
                "Error:  Unable to open file $/none.ply\n"},
        surface("stl_four_vertices", &qembraio::load_stl, "s.stl",
                "solid x\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nvertex 0 0 1\n"
                "endsolid x\n",
                FALSE_, "Error:  Wrong number of vertices in file $/s.stl.\n"),
        surface("stl_short_vertex", &qembraio::load_stl, "s.stl",
                "solid x\n  facet\n vertex 0 0\n", FALSE_,
                "Syntax error reading vertex coords on line 3\n"),
        surface("stl_binary_like", &qembraio::load_stl, "s.stl",
                std::string("\x01\x02\x03 binary", 10), FALSE_,
                "Error:  Wrong number of vertices in file $/s.stl.\n"),
        surface("medit_dimension_4", &qembraio::load_medit, "s.mesh",
                "Dimension 4\n", FALSE_,
                "Unknown dimension in file on line 1 in file $/s.mesh\n"),
        surface("medit_dimension_at_end", &qembraio::load_medit, "s.mesh",
                "Dimension\n\n", FALSE_,
                "Unexpected end of file on line 3 in file $/s.mesh\n"),
        surface("medit_short_vertex", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices\n2\n0 0 0 0\n1 0\n", FALSE_,
                "Syntax error reading vertex coords on line 5 in file $/s.mesh\n"),
        surface("medit_comment_in_vertices", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 1\n# c\n", FALSE_,
                "Unexpected end of file on line 4 in file $/s.mesh\n"),
        surface("medit_vertices_cut_short", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 2\n0 0 0 0\n\n", FALSE_,
                "Unexpected end of file on line 5 in file $/s.mesh\n"),
        surface("medit_short_face", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 3\n0 0 0 0\n1 0 0 0\n0 1 0 0\n"
                "Triangles 2\n1 2 3 0\n1 2\n",
                FALSE_, "Syntax error reading face on line 8 in file $/s.mesh\n"),
        surface("medit_faces_cut_short", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nQuadrilaterals\n2\n1 2 3 4\n", FALSE_,
                "Unexpected end of file on line 5 in file $/s.mesh\n"),
        BadCase{"medit_no_file", {}, &qembraio::load_medit, "none.mesh", FALSE_,
                "Error:  Unable to open file $/none.mesh\n"},
        // Section counts below zero.
        surface("medit_negative_vertices", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices -2\n0 0 0 0\n1 0 0 0\n", FALSE_,
                "Syntax error reading Vertices number on line 2 in file $/s.mesh\n"),
        surface("medit_negative_triangles", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nTriangles\n-1\n1 2 3 0\n", FALSE_,
                "Syntax error reading Triangles number on line 3 in file $/s.mesh\n"),
        // Words and non-finite numbers where coordinates stand.
        BadCase{"node_inf_coordinate",
                {{"n.node", "4 3 0 0\n1 0 0 0\n2 inf 0 0\n3 0 1 0\n4 0 0 1\n"}},
                &qembraio::load_node, "n", THROW1,
                "Error:  Invalid number \"inf\" on line 3 in file $/n.node.\n"},
        BadCase{"node_negative_nan_coordinate",
                {{"n.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 -nan 0\n4 0 0 1\n"}},
                &qembraio::load_node, "n", THROW1,
                "Error:  Invalid number \"-nan\" on line 4 in file $/n.node.\n"},
        BadCase{"node_overflowing_coordinate",
                {{"n.node", "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 0 0 1e999\n"}},
                &qembraio::load_node, "n", THROW1,
                "Error:  Invalid number \"1e999\" on line 5 in file $/n.node.\n"},
        BadCase{"node_word_attribute",
                {{"n.node", "4 3 1 0\n1 0 0 0 1\n2 1 0 0 two\n3 0 1 0 3\n4 0 0 1 4\n"}},
                &qembraio::load_node, "n", THROW1,
                "Error:  Invalid number \"two\" on line 3 in file $/n.node.\n"},
        BadCase{"node_line_starting_with_nan",
                {{"n.node", "4 3 0 0\n1 0 0 0\nnan 1 0 0\n3 0 1 0\n4 0 0 1\n"}},
                &qembraio::load_node, "n", THROW1,
                "Error:  Invalid number \"nan\" on line 3 in file $/n.node.\n"},
        poly("poly_hole_nan", kNode + "1\n1\n3 1 2 3\n1\n1 0 nan 0\n", THROW1,
             "Error:  Invalid number \"nan\" on line 10 in file $/p.poly.\n"),
        poly("poly_region_word", kNode + "1\n1\n3 1 2 3\n0\n1\n1 0 0 zero 1\n",
             THROW1, "Error:  Invalid number \"zero\" on line 11 in file $/p.poly.\n"),
        poly("poly_facet_hole_inf", kNode + "1\n1 1\n3 1 2 3\n1 inf 0 0\n",
             THROW1, "Error:  Invalid number \"inf\" on line 9 in file $/p.poly.\n"),
        surface("off_nan_vertex", &qembraio::load_off, "s.off",
                "OFF\n3 0 0\n0 0 0\n1 nan 0\n0 1 0\n", FALSE_,
                "Error:  Invalid number \"nan\" on line 4 in file $/s.off.\n"),
        surface("ply_inf_vertex", &qembraio::load_ply, "s.ply",
                kPlyHead + "element vertex 3\nend_header\n0 0 0\n1 0 0\n0 1 -inf\n",
                FALSE_, "Error:  Invalid number \"-inf\" on line 7 in file $/s.ply.\n"),
        surface("medit_word_vertex", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 1\nx 0 0 0\n", FALSE_,
                "Error:  Invalid number \"x\" on line 3 in file $/s.mesh.\n"),
        surface("stl_inf_vertex", &qembraio::load_stl, "s.stl",
                "solid x\n  facet\n vertex inf 0 0\n", FALSE_,
                "Error:  Invalid number \"inf\" on line 3 in file $/s.stl.\n"),
        // Facet point indices outside the points read.
        poly("poly_index_zero_when_numbered_from_one",
             kNode + "1\n1\n3 0 2 3\n0\n0\n", FALSE_,
             "Error:  Facet 1 has an invalid vertex index 0 in $/p.poly.\n"),
        poly("poly_index_beyond_points", kNode + "2\n1\n3 1 2 3\n2\n3 1 2 4\n4 1 2 3 5\n0\n",
             FALSE_, "Error:  Facet 2 has an invalid vertex index 5 in $/p.poly.\n"),
        poly("smesh_negative_index", kCube8 + "1\n3 1 -2 3\n0\n0\n", FALSE_,
             "Error:  Facet 1 has an invalid vertex index -2 in $/p.smesh.\n",
             "p.smesh"),
        poly("poly_2d_segment_beyond_points",
             "3 2\n1 0 0\n2 1 0\n3 0 1\n2\n1 1 2\n2 2 4\n0\n", FALSE_,
             "Error:  Segment 2 has an invalid vertex index 4 in $/p.poly.\n"),
        surface("off_negative_index", &qembraio::load_off, "s.off",
                "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 -1\n", FALSE_,
                "Error:  Facet 1 has an invalid vertex index -1 in $/s.off.\n"
                "  It stands on line 6.\n"),
        surface("ply_index_beyond_points", &qembraio::load_ply, "s.ply",
                kPlyHead + "element vertex 3\nelement face 1\nend_header\n"
                           "0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n",
                FALSE_, "Error:  Facet 1 has an invalid vertex index 3 in $/s.ply.\n"
                        "  It stands on line 9.\n"),
        surface("medit_index_beyond_points", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 3\n0 0 0 0\n1 0 0 0\n0 1 0 0\n"
                "Triangles 2\n1 2 3 0\n1 2 4 0\n",
                FALSE_, "Error:  Facet 2 has an invalid vertex index 4 in $/s.mesh.\n"),
        surface("medit_faces_without_vertices", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nTriangles 1\n1 2 3 0\n", FALSE_,
                "Error:  Facet 1 has an invalid vertex index 1 in $/s.mesh.\n"),
        // Reads that throw part-way leave whole records.
        poly("poly_cut_after_facet_header", kNode + "1\n1\n", THROW1,
             "  Error:  Unexpected end of file in $/p.poly.\n"),
        BadCase{"node_truncated_points", {{"n.node", "9 3 0 0\n1 0 0 0\n"}},
                &qembraio::load_node, "n", THROW1,
                "  Error:  Unexpected end of file in $/n.node.\n"},
        // Products of counts the rest of the file cannot hold.
        BadCase{"node_points_times_attributes_beyond_file",
                {{"n.node", "4 3 20 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"}},
                &qembraio::load_node, "n", FALSE_,
                "Input error:  Invalid number of point attributes 20 in $/n.node.\n"},
        tet("ele_tetrahedra_times_attributes_beyond_file", ".ele",
            "3 4 12\n1 1 2 3 4\n2 1 2 3 4\n3 1 2 3 4\n", FALSE_,
            "Input error:  Invalid number of tetrahedron attributes 12 in $/m.ele.\n"),
        // Foreign formats: decimal integers within the int range only.
        surface("off_hex_index", &qembraio::load_off, "s.off",
                "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 0x1 2\n", FALSE_,
                "Error:  Invalid number \"0x1\" on line 6 in file $/s.off.\n"),
        surface("off_count_beyond_int", &qembraio::load_off, "s.off",
                "OFF\n4294967300 1 0\n0 0 0\n", FALSE_,
                "Error:  Invalid number \"4294967300\" on line 2 in file $/s.off.\n"),
        surface("ply_hex_vertex_count", &qembraio::load_ply, "s.ply",
                kPlyHead + "element vertex 0x3\nend_header\n", FALSE_,
                "Syntax error reading vertex number on line 3 in file $/s.ply\n"),
        surface("medit_index_beyond_int", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 3\n0 0 0 0\n1 0 0 0\n0 1 0 0\n"
                "Triangles 1\n1 2 4294967299 0\n",
                FALSE_, "Error:  Invalid number \"4294967299\" on line 7 in file $/s.mesh.\n"),
        // Faces the surface mesher would drop: one that repeats a corner,
        // one of a single corner, polygons that cross or fold back on
        // themselves in their plane (a bow-tie square, found also when a
        // PLY file gives its faces first). A face of two corners is a
        // segment and is kept; a quadrilateral bent far out of its plane is
        // left to the generator's own planarity check.
        surface("off_repeated_corner", &qembraio::load_off, "s.off",
                kOffTet + "3 0 0 1\n3 0 1 3\n", FALSE_,
                "Error:  Facet 1 repeats vertex 0 on line 7 in file $/s.off.\n"),
        surface("off_face_of_one_corner", &qembraio::load_off, "s.off",
                kOffTet + "3 0 2 1\n1 0\n", FALSE_,
                "Error:  Facet 2 on line 8 in file $/s.off has one corner; a face needs two "
                "(a segment) or more.\n"),
        surface("off_face_of_two_corners_kept", &qembraio::load_off, "s.off",
                kOffTet + "3 0 2 1\n2 0 3\n", TRUE_, "Opening $/s.off.\n"),
        surface("off_bowtie_square", &qembraio::load_off, "s.off",
                "OFF\n4 1 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 2 3 1\n", FALSE_,
                "Error:  Facet 1 on line 7 in file $/s.off crosses itself: its edges 0-2 and "
                "3-1 meet.\n"),
        surface("off_edge_folding_back", &qembraio::load_off, "s.off",
                "OFF\n4 1 0\n0 0 5\n2 0 5\n1 0 5\n1 1 5\n4 0 1 2 3\n", FALSE_,
                "Error:  Facet 1 on line 7 in file $/s.off crosses itself: its edges 0-1 and "
                "1-2 meet.\n"),
        surface("off_corner_on_far_edge", &qembraio::load_off, "s.off",
                "OFF\n5 1 0\n0 0 0\n0 2 0\n0 2 2\n0 1 0\n0 0 2\n5 0 1 2 3 4\n", FALSE_,
                "Error:  Facet 1 on line 8 in file $/s.off crosses itself: its edges 0-1 and "
                "2-3 meet.\n"),
        surface("off_bent_quadrilateral_kept", &qembraio::load_off, "s.off",
                kOffTet + "4 0 1 2 3\n3 0 1 3\n", TRUE_, "Opening $/s.off.\n"),
        surface("ply_faces_first_bowtie", &qembraio::load_ply, "s.ply",
                kPlyHead + "element face 1\nproperty list uchar int vertex_indices\n"
                           "element vertex 4\nproperty float x\nproperty float y\n"
                           "property float z\nend_header\n4 0 2 1 3\n"
                           "0 0 0\n0 1 1\n1 0 0\n1 1 1\n",
                FALSE_,
                "Error:  Facet 1 on line 10 in file $/s.ply crosses itself: its edges 2-1 and "
                "3-0 meet.\n"),
        surface("medit_bowtie_quadrilateral", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 4\n0 0 0 0\n1 0 0 0\n1 1 0 0\n0 1 0 0\n"
                "Triangles 1\n1 2 3 0\nQuadrilaterals 1\n1 3 4 2 0\n",
                FALSE_,
                "Error:  Facet 2 on line 10 in file $/s.mesh crosses itself: its edges 1-3 "
                "and 4-2 meet.\n"),
        surface("medit_repeated_corner", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 3\n0 0 0 0\n1 0 0 0\n0 1 0 0\n"
                "Triangles 2\n1 2 3 0\n\n2 3 3 0\n",
                FALSE_, "Error:  Facet 2 repeats vertex 3 on line 9 in file $/s.mesh.\n"),
        // Points of other than three coordinates: the header's "4" or "n"
        // prefix; other prefixes (colours, normals, texture) are read.
        surface("off_four_dimensional", &qembraio::load_off, "s.off",
                "4OFF\n4 1 0\n0 0 0 1\n1 0 0 1\n0 1 0 2\n0 0 1 2\n3 0 1 2\n", FALSE_,
                "Error:  The header \"4OFF\" on line 1 in file $/s.off gives points of other "
                "than three coordinates; only 3-D OFF files are read.\n"),
        surface("off_dimension_of_its_own", &qembraio::load_off, "s.off",
                "# made by hand\nCnOFF 3\n4 1 0\n", FALSE_,
                "Error:  The header \"CnOFF\" on line 2 in file $/s.off gives points"),
        surface("off_colour_normal_header_read", &qembraio::load_off, "s.off",
                "STCNOFF\n4 1 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 1 2\n", TRUE_,
                "Opening $/s.off.\n"),
        // STL: cut short, or binary.
        surface("stl_facet_cut_short", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"
                "  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n"
                "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  ve",
                FALSE_, "Error:  The facet on line 9 is not closed by endfacet in file $/s.stl.\n"),
        surface("stl_without_endsolid", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"
                "  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n",
                FALSE_, "Error:  The solid is not closed by endsolid on line 9 in file $/s.stl.\n"),
        surface("stl_binary", &qembraio::load_stl, "s.stl", binarystl(), FALSE_,
                "Error:  $/s.stl is a binary STL file; only ASCII STL is read.\n"),
        surface("stl_text_with_a_zero_byte", &qembraio::load_stl, "s.stl",
                std::string("solid t\nfacet normal 0 0 1\n outer lo\0op\n", 40), THROW1,
                "Error:  Line 3 of file $/s.stl holds a zero byte; a text file holds none.\n"),
        // STL vertex data that would be read as other numbers: a decimal
        // comma, a coordinate too many, loops of four and two vertices (six
        // corners in all, so the count alone passes).
        surface("stl_decimal_comma", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0,0 0,0 0,0\n", FALSE_,
                "Syntax error reading vertex coords on line 4\n"
                "Error:  Invalid number \"0,0\" on line 4 in file $/s.stl.\n"),
        surface("stl_four_coordinates", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"
                "  vertex 1 0 0 7\n",
                FALSE_, "Syntax error reading vertex coords on line 5\n"),
        surface("stl_loop_of_four", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"
                "  vertex 1 0 0\n  vertex 0 1 0\n  vertex 1 1 0\n endloop\nendfacet\n"
                "facet normal 0 0 1\n outer loop\n  vertex 0 0 1\n  vertex 1 0 1\n"
                " endloop\nendfacet\nendsolid t\n",
                FALSE_, "Error:  The facet on line 2 has 4 vertices, not 3, in file $/s.stl.\n"),
        surface("stl_loop_of_two", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"
                "  vertex 1 0 0\n endloop\nendfacet\nfacet normal 0 0 1\n outer loop\n"
                "  vertex 0 0 1\n  vertex 1 0 1\n  vertex 0 1 1\n  vertex 1 1 1\n endloop\n"
                "endfacet\nendsolid t\n",
                FALSE_, "Error:  The facet on line 2 has 2 vertices, not 3, in file $/s.stl.\n"),
        // A triangle whose corners are one point (however the numbers are
        // written) is refused naming it and its lines; one whose corners
        // are two points is read, as a segment.
        surface("stl_corners_at_one_point", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"
                "  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n"
                "facet normal 0 0 0\n outer loop\n  vertex 0 0 1\n  vertex -0 0 1\n"
                "  vertex 0 0 1.0e0\n endloop\nendfacet\nendsolid t\n",
                FALSE_,
                "Error:  Facet 2 of $/s.stl has its corners 1 and 2 at one place; it bounds "
                "nothing.\n  Its corners stand on lines 11 to 13.\n"),
        surface("stl_corners_at_two_points_read", &qembraio::load_stl, "s.stl",
                "solid t\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"
                "  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n"
                "facet normal 0 0 0\n outer loop\n  vertex 0 0 1\n  vertex 0 0 1\n"
                "  vertex 1 0 0\n endloop\nendfacet\nendsolid t\n",
                TRUE_, "Opening $/s.stl.\n"),
        BadCase{"node_huge_attribute_count", {{"n.node", "4 3 2000000000\n" + kNode.substr(8)}},
                &qembraio::load_node, "n", FALSE_,
                "Input error:  Invalid number of point attributes 2000000000 in "
                "$/n.node.\n"}),
    [](const testing::TestParamInfo<BadCase> &i) { return i.param.name; });

// Stands outside the table because no file is involved: the rows describe files to write and a
// name to open, while here the name itself is what gets refused.
TEST(IoMalformed, EmptySurfaceName) {
  // Nothing is loaded into this structure before the call or by it, so its cleanup at the end of
  // the test covers the case of a reader that stopped before storing anything.
  IO io;
  // capture runs the reader and gathers two things in the Outcome: how it ended, in kind, and what
  // it printed, in out. The lambda passes the reader's own result on, so a returned false can be
  // told from a throw.
  Outcome o = capture([&] { return io.load_stl(""); });
  // A refused name is an ordinary failure, reported by returning false; it must not end the run
  // with a throw as some of the malformed side files do.
  EXPECT_EQ(o.kind, FALSE_);
  // The entire output is compared, not a part of it. An "Opening" line ahead of the message would
  // fail the test, so this also shows that the reader gives up before it announces any file.
  EXPECT_EQ(o.out, "Error:  No filename.\n");
}

// What a failed reader leaves behind, beyond what deinitialize frees.
TEST(IoMalformed, StateAfterFailure) {
  // Declared first and therefore destroyed last, after all the structures below. The blocks of
  // this test share the directory and keep apart by using different file names: p, m, n, b and s.
  ScratchDir dir;
  dir.write("p.poly", kNode + "3\n1\n3 1 2 3\n2\n3 1 2 4\n4 1 2 3 4\n1\n0\n");
  IO io;
  // The path is kept in a named string because c_str() is used inside the lambda; the string has
  // to live until the reader returns. It carries no suffix, and the later blocks assign their own
  // base names to the same variable.
  std::string base = dir.file("p");
  Outcome o = capture([&] { return io.load_poly(base.c_str()); });
  // The printed text is attached to the check, so if the outcome is wrong the log shows which
  // complaint the reader made instead.
  EXPECT_EQ(o.kind, FALSE_) << o.out;
  // The header said 3, but the count must shrink to the facets whose polygon lists are whole. Were
  // it still 3, code that goes through the facets by this count, writers included, would reach a
  // record that was never finished.
  EXPECT_EQ(io.numberoffacets, 2);  // only the completed facets

  // A refused .ele header declares no tetrahedra; the points stay.
  dir.write("m.node", kNode);
  // Both rows really do have six corners, so nothing is missing from the file. The refusal can
  // come only from the header's corner count, which has to be 4 or 10, and it has to come before
  // any corner is stored.
  dir.write("m.ele", "2 6\n1 1 2 3 4 1 2\n2 1 2 3 4 1 2\n");
  // A fresh structure, so that the facets left in the first one cannot mix with this load and the
  // zero and null checked below are the work of this reader alone.
  IO mesh;
  base = dir.file("m");
  // load_tetmesh reads the points in m.node as well as the tetrahedra in m.ele. The failure thus
  // arrives with one part already loaded, which is the state the next checks are about.
  o = capture([&] { return mesh.load_tetmesh(base.c_str()); });
  EXPECT_EQ(o.kind, FALSE_) << o.out;
  // The four points of kNode survive the failure of the other file. Compare the block after this
  // one, where the point file itself is at fault and no points are kept.
  EXPECT_EQ(mesh.numberofpoints, 4);
  // The header declared 2. Keeping that number without a corner list would promise records that do
  // not exist.
  EXPECT_EQ(mesh.numberoftetrahedra, 0);
  // Count and list are checked as a pair: a zero count with a list still set, or a null list with
  // a count of 2, would each leave the structure contradicting itself.
  EXPECT_EQ(mesh.tetrahedronlist, nullptr);

  // A failed point read keeps no points, read or not.
  struct {
    // The first text declares 5 points and ends after 3. The second has all 4 lines, but point 4
    // lacks its z coordinate. The third asks for 99 attributes on each of 4 points, 396 values,
    // with a single short line to follow. Together they stop the reader at the end of the file,
    // inside a point and at the header.
    const char *text;
    // The three failures do not end alike: running out of lines throws, while an incomplete point
    // or an impossible header returns false. What is left behind must be the same in either case,
    // so the loop makes identical checks on the points.
    Kind kind;
  } const nodes[] = {{"5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n", THROW1},
                     {"4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0\n", FALSE_},
                     {"4 3 99 0\n1 0 0 0\n", FALSE_}};
  // The text of the row labels each check, because these rows have no names to identify them by.
  for (const auto &n : nodes) {
    // Each round writes over the same n.node, so the reader sees just the current text.
    dir.write("n.node", n.text);
    // Made anew in each round. With one structure for all three, a null list left by an earlier
    // round could hide a reader that stored nothing and cleared nothing.
    IO points;
    base = dir.file("n");
    // capture also keeps the thrown 1 of the first row from leaving the loop, which would skip the
    // remaining rows.
    o = capture([&] { return points.load_node(base.c_str()); });
    // Row text and printed output are both attached, since the expected kind changes from row to
    // row and the reader's message tells which check stopped it.
    EXPECT_EQ(o.kind, n.kind) << n.text << o.out;
    // The first two rows each hold three good points before the fault, and even these are given
    // up. A reader of points leaves all of them or none, unlike the facet reader above, which
    // keeps its completed records.
    EXPECT_EQ(points.numberofpoints, 0) << n.text;
    // The list must go together with the count. This matters most in the first row, where the
    // reader leaves by a throw and has to clean up on that path too.
    EXPECT_EQ(points.pointlist, nullptr) << n.text;
  }

  dir.write("b.pbc", "2\n1 2\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ]\n1\n1 2\n7\n");
  IO pbc;
  base = dir.file("b");
  // The outcome is not looked at here, because pbc_second_group_missing in the table covers a file
  // of the same shape and expects a thrown 1. capture is still needed: without it the throw would
  // leave the test body before the two checks below.
  capture([&] { return pbc.load_pbc(base.c_str()); });
  // Even the complete first group is dropped. Like the points, and unlike the facets, periodic
  // groups are kept as a whole set or not at all.
  EXPECT_EQ(pbc.pbcgrouplist, nullptr);
  // Neither the declared 2 nor the completed 1 may remain, since there is no list left for such a
  // count to describe.
  EXPECT_EQ(pbc.numberofpbcgroups, 0);

  // Two Triangles sections, the first with one face and the second with two. The last line has
  // only two corners, so the fault strikes in the second section, after the list of facets has
  // already had to grow once. A fault in the first section would leave that growth untested.
  dir.write("s.mesh", "Dimension 3\nTriangles 1\n1 2 3\nTriangles\n2\n1 2 3\n1 2\n");
  IO medit;
  // load_medit takes the file's full name, suffix included, where the readers used earlier in this
  // test take a base name. Hence a separate variable instead of another use of base.
  std::string f = dir.file("s.mesh");
  o = capture([&] { return medit.load_medit(f.c_str()); });
  // A short face is reported by returning false, as medit_short_face in the table also expects, so
  // the structure goes on to the check below and its cleanup in the normal way.
  EXPECT_EQ(o.kind, FALSE_);
  // One facet from the first section plus the two declared by the second, although the last of
  // them was never filled. The rule differs from load_poly, whose count drops to the completed
  // facets: here the count covers the failed section in full. A count of 1 would leave that
  // section's records outside what deinitialize goes through.
  EXPECT_EQ(medit.numberoffacets, 3);  // the failed section's facets stay owned
}

}  // namespace
