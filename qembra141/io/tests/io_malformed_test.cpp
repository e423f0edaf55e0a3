// Malformed input to the 1.4.1 readers: each message (its typos kept) and
// outcome (false or a thrown 1), and a structure that every writer walks
// and deinitialize frees cleanly afterwards (the IO fixture frees it twice;
// under ASan/UBSan a count without its list shows here).
#include "qembra141/qembraio.h"
#include "qembra/tests/io_badcase.h"

#include <gtest/gtest.h>

#include <string>

using namespace qiotest;
using qembra_141::qembraio;

namespace {

// The fixture holds no state of its own: the row of the table is its parameter, and the structure
// under test reaches the body through the callback of runbadcase. A new case is a new row and
// needs no new body.
class IoMalformed : public testing::TestWithParam<BadCase> {};

// One body serves every row. runbadcase gets the row and a callback, which receives the structure
// the reader has worked on and a base name for output. The row carries the expected outcome and
// text; the callback adds the second half of the test, that a structure left half filled by a
// false or a thrown 1 can still be written.
TEST_P(IoMalformed, MessageAndOutcome) {
  // Whatever failed, every writer copes with what is left.
  runbadcase(GetParam(), [](IO& io, const std::string& out) {
    // The writers print messages of their own, such as "Saving nodes to", which capture collects.
    // Its outcome is dropped, since what counts here is that no writer reads past a list or
    // through a null pointer.
    capture([&] {
      // All calls get the same base name and each writer adds its own ending (.node, .ele, .face,
      // .edge, .poly), so no file replaces another. A writer goes by the counts of the structure,
      // and one whose list is missing while its count is above 0 refuses its file.
      io.save_nodes(out.c_str());
      io.save_elements(out.c_str());
      io.save_faces(out.c_str());
      io.save_edges(out.c_str());
      // This is the deepest walk, as facets hold polygons and holes, and polygons hold vertex
      // lists. In poly_bad_second_polygon the reader stops at the second of two polygons, so
      // missingpolylist has to look at the whole structure and not just at one count and one list.
      io.save_poly(out.c_str());
      // The writers return nothing, while capture turns a result into an outcome, hence the fixed
      // true.
      return true;
    });
  });
}

// 1100 characters, made to exceed the name buffer of QEMBRA_FILENAMESIZE, so that
// node_name_too_long is refused while the file name is put together. The parentheses select the
// constructor that takes a count and a character. The row uses c_str(), and the string lives until
// the program ends, so that pointer stays valid while the tests run.
const std::string kLongName(1100, 'n');

const std::string kNode = "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";

// A case of load_tetmesh with a sound m.node and one companion, so that the failure comes from the
// companion. The rows for .face, .edge and .mtr give no m.ele and still expect the message of
// their own file, so they also rely on the reader going on without tetrahedra. Cases whose node
// file itself is refused or absent, or which need three files, are written out as a BadCase in the
// table.
BadCase tet(const char* name, const char* suffix, std::string text, Kind k, std::string msg) {
  // suffix is a plain character pointer, so "m" must become a std::string before the two can be
  // joined; ".ele" gives m.ele. Both files must keep the base name m that the reader is given, or
  // it would not find them.
  return BadCase{name, {{"m.node", kNode}, {std::string("m") + suffix, text}},
                 &qembraio::load_tetmesh, "m", k, msg};
}

// A case of load_poly on a single file. Most texts begin with kNode, which puts the points into
// the file itself; poly_node_file_missing begins with a count of 0 points instead, which sends the
// reader to p.node. Only smesh_zero_vertices replaces the default file name: with p.smesh and no
// p.poly present, the reader takes the .smesh file.
BadCase poly(const char* name, std::string text, Kind k, std::string msg,
             const char* file = "p.poly") {
  // The reader gets the base name p and adds the endings itself, so file must be p with an ending
  // that load_poly looks for.
  return BadCase{name, {{file, text}}, &qembraio::load_poly, "p", k, msg};
}

// Serves load_node, load_addnodes, load_var and load_pbc, each on one file. The numbering in the
// expected messages differs between them. In addnodes_missing_y the second point is the bad one
// and is called Point 1, counted from 0, and constraints start at 0 as well, while periodic groups
// and point pairs start at 1.
BadCase side(const char* name, const char* file, std::string text, Reader r, Kind k,
             std::string msg) {
  // The reader makes its file name from the base s: load_var looks for s.var and load_addnodes for
  // s-a.node. A file under another name would test the path for an absent file instead.
  return BadCase{name, {{file, text}}, r, "s", k, msg};
}

// An OFF header and the corners of a tetrahedron, on lines 1 to 6; faces
// follow from line 7.
const std::string kOffTet = "OFF\n4 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n";
// A tetrahedron's corners and three of its faces, each on its own line
// (10 to 12), the fourth face to follow on line 13.
const std::string kMeditTet =
    "Dimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
    "Triangles\n4\n1 2 3 0\n1 2 4 0\n2 3 4 0\n";

BadCase surface(const char* name, Reader r, const char* file, std::string text, Kind k,
                std::string msg) {
  // file is used twice, as the name of the file to write and as the name given to the reader, so
  // here the reader gets the ending too (s.off and not s). The expected "Opening $/s.off." shows
  // that the ending is not doubled.
  return BadCase{name, {{file, text}}, r, file, k, msg};
}

INSTANTIATE_TEST_SUITE_P(
    Io, IoMalformed,
    testing::Values(
        // Point files.
        BadCase{"node_name_too_long", {}, &qembraio::load_node, kLongName.c_str(), FALSE_,
                "Input error:  File name too long"},
        BadCase{"node_no_file", {}, &qembraio::load_node, "n", FALSE_,
                "File I/O Error:  Cannot access file $/n.node.\n"},
        side("node_dimension_4", "s.node", "5 4\n", &qembraio::load_node, FALSE_,
             "Input error:  Qembra only works for 2D & 3D point sets.\n"),
        side("node_three_points", "s.node", "3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n",
             &qembraio::load_node, FALSE_, "Input error:  Qembra needs at least 4 points.\n"),
        side("node_point_without_z", "s.node", "4\n1 0 0 0\n2 1 0 0\n3 0 1\n4 0 0 1\n",
             &qembraio::load_node, FALSE_, "Error:  Point 3 has no z coordinate.\n"),
        side("node_truncated", "s.node", "4\n1 0 0 0\n", &qembraio::load_node, THROW1,
             "  Error:  Unexpected end of file in $/s.node.\n"),
        side("node_huge_attribute_count", "s.node", "4 3 2000000000\n1 0 0 0\n",
             &qembraio::load_node, FALSE_,
             "Input error:  Invalid number of point attributes 2000000000 in $/s.node.\n"),
        BadCase{"addnodes_no_file", {}, &qembraio::load_addnodes, "s", FALSE_,
                "Warning:  Can't opening $/s-a.node. Skipped.\n"},
        // A refused file of added points ends the run (a thrown 1).
        side("addnodes_negative_count", "s-a.node", "-2\n", &qembraio::load_addnodes, THROW1,
             "Input error:  Negative number of points (-2) in $/s-a.node.\n"),
        side("addnodes_missing_y", "s-a.node", "2\n1 0 0 0\n2 5\n", &qembraio::load_addnodes,
             THROW1, "Error:  Point 1 has no y coordinate.\n"),
        side("addnodes_zero_points_then_a_point", "s-a.node", "0\n1 0 0 0\n",
             &qembraio::load_addnodes, THROW1,
             "Error:  Unexpected data on line 2 in file $/s-a.node; the file declares fewer"),
        side("addnodes_more_points_than_declared", "s-a.node",
             "2\n1 0 0 0\n2 1 0 0\n3 0 1 0\n", &qembraio::load_addnodes, THROW1,
             "Error:  Unexpected data on line 4 in file $/s-a.node; the file declares fewer"),
        // Size constraints, metrics, periodic groups.
        side("var_no_marker", "s.var", "1\n1\n0\n", &qembraio::load_var, THROW1,
             "Error:  facet constraint 0 has no facet marker.\n"
             "  It stands on line 2 in file $/s.var.\n"),
        side("var_decimal_comma", "s.var", "1\n1 0,1\n0\n", &qembraio::load_var, THROW1,
             "Error:  Decimal comma in \"0,1\" on line 2 in file $/s.var"),
        side("var_node_extra", "s.var", "0\n0\n1\n1 4 0.5\n2 4 0.5\n", &qembraio::load_var,
             THROW1, "Error:  Unexpected data on line 5 in file $/s.var; the file declares fewer"),
        side("var_no_area", "s.var", "1\n1 2\n0\n", &qembraio::load_var, THROW1,
             "Error:  facet constraint 0 has no maximum area bound.\n"),
        side("var_no_first_endpoint", "s.var", "0\n1\n1\n", &qembraio::load_var, THROW1,
             "Error:  segment constraint 0 has no frist endpoint.\n"),
        side("var_no_second_endpoint", "s.var", "0\n2\n1 1 2 0.5\n2 3\n",
             &qembraio::load_var, THROW1,
             "Error:  segment constraint 1 has no second endpoint.\n"),
        side("var_no_length", "s.var", "0\n1\n1 1 2\n", &qembraio::load_var, THROW1,
             "Error:  segment constraint 0 has no maximum length bound.\n"),
        side("var_no_node_index", "s.var", "0\n0\n1\n1\n", &qembraio::load_var, THROW1,
             "Error:  node constraint 0 has no node index.\n"),
        side("var_no_edge_length", "s.var", "0\n0\n1\n1 4\n", &qembraio::load_var, THROW1,
             "Error:  node constraint 0 has no edge length bound.\n"),
        side("var_only_facet_section", "s.var", "1\n1 2 0.5\n", &qembraio::load_var, THROW1,
             "  Error:  Unexpected end of file in $/s.var.\n"),
        side("var_no_number", "s.var", "# nothing\n", &qembraio::load_var, THROW1,
             "  Error:  Unexpected end of file in $/s.var.\n"),
        side("pbc_zero_groups_then_a_group", "s.pbc",
             "0\n1 2\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ]\n0\n", &qembraio::load_pbc, THROW1,
             "Error:  Unexpected data on line 2 in file $/s.pbc; the file declares fewer"),
        side("pbc_negative_count", "s.pbc", "-1\n", &qembraio::load_pbc, THROW1,
             "Input error:  Negative number of periodic groups (-1) in $/s.pbc.\n"),
        side("pbc_single_marker", "s.pbc", "1\n3\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n0\n",
             &qembraio::load_pbc, THROW1,
             "Error:  Periodic group 1 has not its two facet markers.\n"
             "  It stands on line 2 in file $/s.pbc.\n"),
        side("pbc_no_bracket", "s.pbc", "1\n1 2\n1 0 0 0\n", &qembraio::load_pbc, THROW1,
             "Error:  Periodic group 1 in file $/s.pbc has no matrix; the file ends before a "
             "line that begins with \"[\".\n"),
        side("pbc_pair_cut", "s.pbc", "1\n1 2\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ]\n1\n3\n",
             &qembraio::load_pbc, THROW1,
             "Error:  Point pair 1 has not its two point indices.\n"
             "  It stands on line 5 in file $/s.pbc.\n"),
        side("pbc_second_group_missing", "s.pbc",
             "2\n1 2\n[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n1\n1 2\n3\n", &qembraio::load_pbc,
             THROW1, "Error:  Periodic group 2 has not its two facet markers.\n"),
        // Mesh files.
        BadCase{"vol_more_bounds_than_tetrahedra",
                {{"m.node", kNode}, {"m.ele", "1\n1 1 2 3 4\n"}, {"m.vol", "1\n1 0.5\n2 0.5\n"}},
                &qembraio::load_tetmesh, "m", THROW1,
                "Error:  Unexpected data on line 3 in file $/m.vol; the file declares fewer"},
        tet("ele_six_corners", ".ele", "1 6\n1 1 2 3 4 1 2\n", FALSE_,
            "Error:  Wrong number of corners 6 (should be 4 or 10).\n"
            "  It stands on line 1 in file $/m.ele.\n"),
        tet("ele_missing_corner", ".ele", "1\n1 1 2 3\n", THROW1,
            "Error:  Tetrahedron 1 is missing vertex 4 in $/m.ele.\n"),
        tet("ele_corner_above_range", ".ele", "1\n1 1 2 3 5\n", THROW1,
            "Error:  Tetrahedron 1 has an invalid vertex index.\n"),
        tet("ele_truncated", ".ele", "2\n1 1 2 3 4\n", THROW1,
            "  Error:  Unexpected end of file in $/m.ele.\n"),
        tet("ele_huge_attribute_count", ".ele", "1 4 2000000000\n1 1 2 3 4\n", THROW1,
            "Input error:  Invalid number of tetrahedron attributes 2000000000 in $/m.ele.\n"),
        tet("face_bad_index", ".face", "2 0\n1 1 2 3\n2 1 2 9\n", THROW1,
            "Error:  Face 2 has an invalid vertex index.\n"),
        tet("edge_missing_vertex", ".edge", "1\n1 1\n", THROW1,
            "Error:  Edge 1 is missing vertex 2 in $/m.edge.\n"),
        tet("mtr_missing_value", ".mtr", "4 3\n1 1 1\n2 2\n3 3 3\n4 4 4\n", THROW1,
            "Error:  Metric 2 is missing value #3 in $/m.mtr.\n"),
        BadCase{"mesh_2d_nodes", {{"m.node", "3 2\n1 0 0\n2 1 0\n3 0 1\n"}},
                &qembraio::load_tetmesh, "m", FALSE_,
                "Error:  load_tetmesh() only works for 3D points.\n"},
        BadCase{"mesh_three_points", {{"m.node", "3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n"}},
                &qembraio::load_tetmesh, "m", FALSE_,
                "File I/O error:  Input should has at least 4 points.\n"},
        BadCase{"mesh_no_node_file", {}, &qembraio::load_tetmesh, "m", FALSE_,
                "Opening $/m.node.\nFile I/O Error:  Cannot access file $/m.node.\n"},
        // PLC files.
        BadCase{"poly_no_file", {}, &qembraio::load_poly, "p", FALSE_,
                "File I/O Error:  Cannot access file $/p.poly and $/p.smesh.\n"},
        poly("poly_node_file_missing", "0 3 0 0\n0\n", FALSE_,
             "Opening $/p.node.\nFile I/O Error:  Cannot access file $/p.node.\n"),
        poly("poly_zero_polygons", kNode + "2\n1\n3 1 2 3\n0\n", FALSE_,
             "Error:  Wrong number of polygon in 2 facet.\n"),
        poly("poly_bad_second_polygon", kNode + "1\n2\n3 1 2 3\n0\n", FALSE_,
             "Error:  Wrong polygon 2 in facet 1\n"),
        poly("poly_facet_hole_without_coordinates", kNode + "1\n1 1\n3 1 2 3\n1 0.5 0.5\n",
             FALSE_, "Error:  Hole 1 in facet 1 has no coordinates"),
        poly("poly_hole_without_y", kNode + "1\n1\n3 1 2 3\n1\n1 0\n", FALSE_,
             "Error:  Hole 1 has no y coord.\n"),
        poly("poly_region_without_attribute", kNode + "1\n1\n3 1 2 3\n0\n1\n1 0 0 0\n", FALSE_,
             "Error:  Region 1 has no region attrib.\n"),
        poly("poly_ends_before_holes", kNode + "1\n1\n3 1 2 3\n", THROW1,
             "  Error:  Unexpected end of file in $/p.poly.\n"),
        poly("poly_huge_facet_count", kNode + "2000000000\n", THROW1,
             "  Error:  Unexpected end of file in $/p.poly.\n"),
        poly("smesh_zero_vertices", kNode + "2\n3 1 2 3\n0\n", FALSE_,
             "Error:  Wrong number of vertex in facet 2\n", "p.smesh"),
        // Surface formats.
        surface("off_no_off_line", &qembraio::load_off, "s.off", "4 1\n0 0 0\n", FALSE_,
                "Error:  No line of file $/s.off holds the \"OFF\" header.\n"
                "Syntax error reading header on line 2 in file $/s.off\n"),
        surface("off_missing_z", &qembraio::load_off, "s.off", "OFF\n3 1 0\n0 0 0\n1 0\n",
                FALSE_, "Syntax error reading vertex coords on line 4 in file $/s.off\n"),
        // Faces the surface mesher would drop or trip on, and points of
        // four coordinates, are refused naming the line; a face of two
        // corners is a segment and is kept.
        surface("off_four_dimensional", &qembraio::load_off, "s.off",
                "4OFF\n4 1 0\n0 0 0 1\n1 0 0 1\n0 1 0 2\n0 0 1 2\n3 0 1 2\n", FALSE_,
                "Error:  The header \"4OFF\" on line 1 in file $/s.off gives points of other "
                "than three coordinates; only 3-D OFF files are read.\n"),
        surface("off_repeated_corner", &qembraio::load_off, "s.off",
                kOffTet + "3 0 0 1\n3 0 1 3\n", FALSE_,
                "Error:  Facet 1 repeats vertex 0 on line 7 in file $/s.off.\n"),
        surface("off_face_of_one_corner", &qembraio::load_off, "s.off", kOffTet + "3 0 2 1\n1 0\n",
                FALSE_, "Error:  Facet 2 on line 8 in file $/s.off has one corner;"),
        surface("off_face_of_two_corners_kept", &qembraio::load_off, "s.off",
                kOffTet + "3 0 2 1\n2 0 3\n", TRUE_, "Opening $/s.off.\n"),
        surface("off_bowtie_square", &qembraio::load_off, "s.off",
                "OFF\n4 1 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 2 3 1\n", FALSE_,
                "Error:  Facet 1 on line 7 in file $/s.off crosses itself: its edges 0-2 and "
                "3-1 meet.\n"),
        surface("ply_binary", &qembraio::load_ply, "s.ply",
                "ply\nformat binary_little_endian 1.0\nend_header\n", FALSE_,
                "This routine only reads ascii format of ply files.\n"),
        surface("stl_four_vertices", &qembraio::load_stl, "s.stl",
                "solid s\nfacet\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                "vertex 0 0 1\nendloop\nendfacet\nendsolid s\n",
                FALSE_, "Error:  Wrong number of vertices in file $/s.stl.\n"),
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
        surface("medit_dimension_4", &qembraio::load_medit, "s.mesh", "Dimension 4\n", FALSE_,
                "Unknown dimension in file on line 1 in file $/s.mesh\n"),
        surface("medit_vertices_cut_short", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices\n2\n0 0 0 0\n", FALSE_,
                "Unexpected end of file on line 5 in file $/s.mesh\n"),
        surface("medit_2d_vertex_without_reference", &qembraio::load_medit, "s.mesh",
                "Dimension 2\nVertices\n1\n0 0\n", FALSE_,
                "Syntax error reading vertex coords on line 4 in file $/s.mesh\n"),
        surface("medit_face_short", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices 3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles 1\n1 2\n",
                FALSE_, "Syntax error reading face on line 7 in file $/s.mesh\n"),
        // The faces are checked as the shared surface readers check them,
        // naming the face's line (a Medit face has three or four corners,
        // never one).
        surface("medit_corner_out_of_range", &qembraio::load_medit, "s.mesh",
                kMeditTet + "1 3 9 0\n", FALSE_,
                "Error:  Facet 4 has an invalid vertex index 9 in $/s.mesh.\n"
                "  It stands on line 13.\n"),
        surface("medit_repeated_corner", &qembraio::load_medit, "s.mesh",
                kMeditTet + "1 3 3 0\n", FALSE_,
                "Error:  Facet 4 repeats vertex 3 on line 13 in file $/s.mesh.\n"),
        surface("medit_bowtie_quadrilateral", &qembraio::load_medit, "s.mesh",
                "Dimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n1 1 0 0\n0 1 0 0\n"
                "Quadrilaterals\n1\n1 3 4 2 0\n",
                FALSE_,
                "Error:  Facet 1 on line 10 in file $/s.mesh crosses itself: its edges 1-3 and "
                "4-2 meet.\n"),
        surface("medit_sound_faces_kept", &qembraio::load_medit, "s.mesh",
                kMeditTet + "1 3 4 0\nEnd\n", TRUE_, "Opening $/s.mesh.\n"),
        BadCase{"medit_no_name", {}, &qembraio::load_medit, "", FALSE_,
                "Error:  No filename.\n"}),
    [](const testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

}  // namespace
