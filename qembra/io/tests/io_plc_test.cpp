// PLC loading in every format, and the well-formed corners of each reader.
#include "qembra/io/behavior.h"
#include "qembra/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <string>

using namespace qiotest;
using QEMBRA_NS::qembrabehavior;
using QEMBRA_NS::qembraio;

namespace {

// One row names a cube file and what loading it must give. firstnumber is the lowest index the
// corner lists may use, so the valid indices run from firstnumber to firstnumber + points - 1.
struct CubeCase {
  const char *file;
  int kind;
  int points, facets, firstnumber;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CubeCase. Without it a failing case would be shown as the raw bytes of the struct instead of its
// file name.
void PrintTo(const CubeCase &c, std::ostream *os) { *os << c.file; }

class IoCubeFormats : public testing::TestWithParam<CubeCase> {};

// The input kind and base name come from the switches, as for a real run.
TEST_P(IoCubeFormats, LoadThroughLoadPlc) {
  const CubeCase &c = GetParam();
  std::string path = testdata(c.file);
  std::string prog = "qembra", sw = "-p";
  // argv holds writable char pointers, so the three strings are non-const locals, and they have to
  // outlive the parse.
  char *argv[] = {&prog[0], &sw[0], &path[0]};
  qembrabehavior b;
  // The outcome of the parse is not looked at here. The check of inputkind and the load from
  // b.infilename show whether the switches were understood.
  capture([&] { return b.parse_commandline(3, argv); });
  EXPECT_EQ(b.inputkind, c.kind);
  IO io;
  Outcome o = capture([&] { return io.load_plc(b.infilename, b.inputkind); });
  // A failed load has to end the test here, because the lines below index straight into the lists
  // of io. The captured output is added to the failure message.
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io.numberofpoints, c.points);
  EXPECT_EQ(io.numberoffacets, c.facets);
  EXPECT_EQ(io.firstnumber, c.firstnumber);
  for (int i = 0; i < io.numberoffacets; i++) {
    ASSERT_EQ(io.facetlist[i].numberofpolygons, 1);
    const qembraio::polygon &p = io.facetlist[i].polygonlist[0];
    for (int k = 0; k < p.numberofvertices; k++) {
      // Corner indices keep the base of their file: 1 to 8 for cube.poly, 0 to 7 for cube.off, 1
      // to 36 for cube.stl. An index shifted to the other base would leave the range at one end.
      EXPECT_GE(p.vertexlist[k], io.firstnumber);
      EXPECT_LT(p.vertexlist[k], io.firstnumber + io.numberofpoints);
    }
  }
  // Coordinates lie in threes, so this is the z of the last point: entry 23 for 8 points. It shows
  // that the list is filled to its end.
  EXPECT_EQ(io.pointlist[3 * (io.numberofpoints - 1) + 2] >= 0.0, true);
}

// The same cube gives different counts by format. The STL reader keeps three points of its own for
// each of the 12 triangles, hence 36, while the Medit file shares 8 vertices among its 12
// triangles. The .poly and .smesh names both map to INPUT_POLY.
INSTANTIATE_TEST_SUITE_P(
    Plc, IoCubeFormats,
    testing::Values(CubeCase{"cube.poly", QEMBRA_NS::INPUT_POLY, 8, 6, 1},
                    CubeCase{"cube.smesh", QEMBRA_NS::INPUT_POLY, 8, 6, 1},
                    CubeCase{"cube.off", QEMBRA_NS::INPUT_OFF, 8, 6, 0},
                    CubeCase{"cube.ply", QEMBRA_NS::INPUT_PLY, 8, 6, 0},
                    CubeCase{"cube.stl", QEMBRA_NS::INPUT_STL, 36, 12, 1},
                    CubeCase{"cube.mesh", QEMBRA_NS::INPUT_MEDIT, 8, 12, 1}));

TEST(IoPlc, PolyDetails) {
  IO io;
  std::string base = testdata("cube");
  // The path has no suffix and the kind is INPUT_MESH, yet facets, markers and regions are
  // expected, so load_plc must find the PLC data of the cube from the base name alone.
  Outcome o = capture([&] { return io.load_plc(base.c_str(), QEMBRA_NS::INPUT_MESH); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  ASSERT_NE(io.facetmarkerlist, nullptr);
  EXPECT_EQ(io.facetmarkerlist[5], 6);
  EXPECT_EQ(io.numberofholes, 0);
  ASSERT_EQ(io.numberofregions, 1);
  // A region takes five entries: x, y, z, then the attribute at 3 and the volume bound at 4.
  EXPECT_EQ(io.regionlist[3], 7.0);
  EXPECT_EQ(io.regionlist[4], 0.01);
}

// Small PLC files, each with a check of what it must give.
struct PlcCase {
  // This also becomes the last part of the test's name, so it must be unique in the table and use
  // only letters, digits and underscores.
  const char *name;
  std::vector<std::pair<std::string, std::string>> files;  // name, text
  // This is joined to the scratch directory. Some rows give the full file name and others only the
  // base name, so both ways of naming an input are covered.
  const char *load;                                        // file to load
  int kind;
  // Runs only after a load that returned TRUE_. It gets the filled structure and the captured
  // output, so a row can also test which files were opened or which warnings were printed.
  std::function<void(const qembraio &, const std::string &)> check;
};

void PrintTo(const PlcCase &c, std::ostream *os) { *os << c.name; }

class IoPlcFiles : public testing::TestWithParam<PlcCase> {};

TEST_P(IoPlcFiles, Read) {
  const PlcCase &c = GetParam();
  ScratchDir dir;
  // All files are written before the load, because side files such as a.var or a.node are looked
  // up while the main file is being read.
  for (const auto &f : c.files) dir.write(f.first, f.second);
  IO io;
  std::string path = dir.file(c.load);
  Outcome o = capture([&] { return io.load_plc(path.c_str(), c.kind); });
  ASSERT_EQ(o.kind, TRUE_) << c.name << "\n" << o.out;
  // A failed ASSERT inside a check returns from that lambda only, which is enough here as nothing
  // follows the call. The checks return void because the ASSERT macros require it.
  c.check(io, o.out);
}

const char *kTetNode = "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";

INSTANTIATE_TEST_SUITE_P(
    Plc, IoPlcFiles,
    testing::Values(
        PlcCase{"poly_points_from_node_file",
                {{"a.node", kTetNode},
                 {"a.poly", "0 3 0 0\n1 0\n1\n3 1 2 3\n0\n"}},
                "a", QEMBRA_NS::INPUT_POLY,
                [](const qembraio &io, const std::string &out) {
                  // The .poly file declares 0 points, so the four points and the first number 1
                  // have to come from a.node. The output check proves that this file was opened.
                  EXPECT_EQ(io.numberofpoints, 4);
                  EXPECT_EQ(io.firstnumber, 1);
                  EXPECT_NE(out.find("a.node.\n"), std::string::npos);
                }},
        PlcCase{"facet_flag_2_reads_no_markers_polygon_continues",
                {{"a.poly", std::string(kTetNode) +
                                "1 2\n1 0 9\n4 1 2\n3 4\n0\n"}},
                "a", QEMBRA_NS::INPUT_POLY,
                [](const qembraio &io, const std::string &) {
                  // The facet header is "1 2", and with flag 2 the 9 on the facet line must not be
                  // stored as a marker. The polygon announces 4 corners but has only 1 and 2 on
                  // its line, so 3 and 4 are taken from the next one.
                  EXPECT_EQ(io.facetmarkerlist, nullptr);
                  const qembraio::polygon &p = io.facetlist[0].polygonlist[0];
                  ASSERT_EQ(p.numberofvertices, 4);
                  EXPECT_EQ(p.vertexlist[2], 3);
                  EXPECT_EQ(p.vertexlist[3], 4);
                }},
        PlcCase{"zero_facets_reads_nothing_more",
                {{"a.poly", std::string(kTetNode) + "0\n"},
                 {"a.var", "garbage that is never read"}},
                "a", QEMBRA_NS::INPUT_POLY,
                [](const qembraio &io, const std::string &out) {
                  // A facet count of 0 ends the reading. The text in a.var could not be parsed,
                  // and the output must show that the file was not even opened.
                  EXPECT_EQ(io.numberoffacets, 0);
                  EXPECT_EQ(out.find("a.var"), std::string::npos);
                }},
        PlcCase{"facet_holes_and_side_files",
                {{"a.poly", std::string(kTetNode) +
                                "1 1\n1 1 3\n3 1 2 3\n1 0.2 0.2 0\n1\n"
                                "1 0.1 0.1 0.1\n"},
                 {"a.var", "1\n1 3 0.5\n1\n1 1 2 0.25\n"},
                 {"a.mtr", "4\n1\n2\n3\n4\n"},
                 {"a.pbc", "1\n1 2\n[\n1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n]\n"
                           "2\n1 2\n3 4\n"}},
                "a", QEMBRA_NS::INPUT_POLY,
                [](const qembraio &io, const std::string &) {
                  // The facet line "1 1 3" means one polygon, one hole and marker 3. The hole line
                  // starts with its own number, so holelist[1] is the y value 0.2.
                  EXPECT_EQ(io.facetmarkerlist[0], 3);
                  EXPECT_EQ(io.facetlist[0].holelist[1], 0.2);
                  EXPECT_EQ(io.numberofholes, 1);
                  EXPECT_EQ(io.numberofregions, 0);  // the file ends
                  EXPECT_EQ(io.numberoffacetconstraints, 1);
                  // A facet constraint is a pair of marker and bound: "1 3 0.5" is stored as 3,
                  // 0.5 once its leading number is dropped. A segment constraint has two end
                  // points before the bound, so 0.25 sits at entry 2.
                  EXPECT_EQ(io.facetconstraintlist[1], 0.5);
                  EXPECT_EQ(io.segmentconstraintlist[2], 0.25);
                  // The .mtr header gives only the point count 4. One value per point is then
                  // assumed, and entry 3 belongs to the fourth point.
                  EXPECT_EQ(io.numberofpointmtrs, 1);
                  EXPECT_EQ(io.pointmtrlist[3], 4.0);
                  ASSERT_EQ(io.numberofpbcgroups, 1);
                  const qembraio::pbcgroup &g = io.pbcgrouplist[0];
                  // A group is two facet markers, a 4 by 4 matrix in brackets and a list of point
                  // pairs. The pairs are stored flat, so "1 2" and "3 4" become 1, 2, 3, 4 and
                  // entry 3 is the partner of point 3.
                  EXPECT_EQ(g.facetmarker2, 2);
                  EXPECT_EQ(g.transmat[1][1], 1.0);
                  EXPECT_EQ(g.transmat[3][3], 1.0);
                  EXPECT_EQ(g.transmat[2][3], 0.0);
                  ASSERT_EQ(g.numberofpointpairs, 2);
                  EXPECT_EQ(g.pointpairlist[3], 4);
                }},
        PlcCase{"region_without_volume_takes_attribute",
                {{"a.poly", std::string(kTetNode) + "1\n1\n3 1 2 3\n0\n1\n1 0 0 0 5\n"}},
                "a", QEMBRA_NS::INPUT_POLY,
                [](const qembraio &io, const std::string &) {
                  // The region line "1 0 0 0 5" ends after the attribute. The missing volume bound
                  // takes the same value, so both entries are 5.
                  EXPECT_EQ(io.regionlist[3], 5.0);
                  EXPECT_EQ(io.regionlist[4], 5.0);
                }},
        PlcCase{"smesh_markers_follow_vertices",
                {{"a.smesh", std::string(kTetNode) + "2 1\n3 1 2 3 7\n3 1 2\n4\n0\n0\n"}},
                "a", QEMBRA_NS::INPUT_POLY,
                [](const qembraio &io, const std::string &) {
                  // In a .smesh file a facet is a single line of corner count, corners and marker,
                  // so 7 is the marker of the first. The second facet finds its third corner on
                  // the next line and has no marker, which gives 0.
                  EXPECT_EQ(io.facetmarkerlist[0], 7);
                  EXPECT_EQ(io.facetlist[1].polygonlist[0].vertexlist[2], 4);
                  EXPECT_EQ(io.facetmarkerlist[1], 0);
                }},
        PlcCase{"off_counts_on_the_off_line",
                {{"a.off", "# comment\nOFF 4 1 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1 "
                           "0.5 0.5\n3 0 1 2 9\n\n"}},
                "a.off", QEMBRA_NS::INPUT_OFF,
                [](const qembraio &io, const std::string &out) {
                  // The counts share the line with the OFF keyword. The values after the fourth
                  // point and the 9 after the face are extras: they must neither become corners
                  // nor be reported as extra text.
                  EXPECT_EQ(io.numberofpoints, 4);
                  EXPECT_EQ(io.facetlist[0].polygonlist[0].numberofvertices, 3);
                  EXPECT_EQ(out.find("extra text"), std::string::npos);
                }},
        PlcCase{"off_comment_and_blank_line_before_counts",
                {{"a.off", "OFF\n# written elsewhere\n\n  # indented\n3 1 0\n"
                           "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"}},
                "a.off", QEMBRA_NS::INPUT_OFF,
                [](const qembraio &io, const std::string &) {
                  // The counts line comes only after a comment, a blank line and an indented
                  // comment. Entry 3 is the x of the second point, which would differ if any of
                  // these lines had been taken for data.
                  EXPECT_EQ(io.numberofpoints, 3);
                  EXPECT_EQ(io.numberoffacets, 1);
                  EXPECT_EQ(io.pointlist[3], 1.0);
                  EXPECT_EQ(io.facetlist[0].polygonlist[0].vertexlist[2], 2);
                }},
        PlcCase{"medit_many_sections_in_order",
                {{"a.mesh", "Dimension 3\nVertices 4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n"
                            "0 0 1 0\nTriangles 1\n1 2 3 1\nTriangles 1\n1 2 4 2\n"
                            "Quadrilaterals 1\n1 2 3 4 3\nTriangles 2\n1 3 4 4\n"
                            "2 3 4 5\nEnd\n"}},
                "a.mesh", QEMBRA_NS::INPUT_MEDIT,
                [](const qembraio &io, const std::string &) {
                  // Repeated sections add to the facet list rather than replace it: 1 + 1 + 1 + 2
                  // = 5. The markers in the file run from 1 to 5, so the loop proves that file
                  // order is kept, with the quadrilateral at index 2.
                  ASSERT_EQ(io.numberoffacets, 5);
                  for (int i = 0; i < 5; i++) EXPECT_EQ(io.facetmarkerlist[i], i + 1);
                  EXPECT_EQ(io.facetlist[2].polygonlist[0].numberofvertices, 4);
                  EXPECT_EQ(io.facetlist[4].polygonlist[0].vertexlist[0], 2);
                }},
        PlcCase{"ply_vertex_and_face_counts",
                {{"a.ply", "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\n"
                           "element face 1\nend_header\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
                           "4 0 1 2 3\n"}},
                "a", QEMBRA_NS::INPUT_PLY,
                [](const qembraio &io, const std::string &) {
                  // The header declares x alone and no property for the face. The load must still
                  // succeed, and the face row "4 0 1 2 3" must give four corners. Coordinates are
                  // not checked here.
                  EXPECT_EQ(io.numberofpoints, 4);
                  EXPECT_EQ(io.facetlist[0].polygonlist[0].vertexlist[3], 3);
                }},
        PlcCase{"medit_sections_markers_and_edges",
                // Vertices are numbered from 1 whatever the faces use; an
                // Edges section is checked and passed over.
                {{"a.mesh", "Dimension\n3\nVertices\n5\n0 0 0 1\n\n1 0 0 1\n0 1 0 1\n"
                            "0 0 1 1\n1 1 1 1\nTriangles 2\n1 2 3 5\n1 2 4\nEdges\n1\n1 2 0\n"
                            "Quadrilaterals\n1\n1 2 3 4 8\nEnd\n"}},
                "a.mesh", QEMBRA_NS::INPUT_MEDIT,
                [](const qembraio &io, const std::string &) {
                  // Keywords and their numbers stand on separate lines, and a blank line splits
                  // the vertices. Two triangles and one quadrilateral make 3 facets, as the edge
                  // adds none. The triangle "1 2 4" has no marker and gets 0.
                  EXPECT_EQ(io.mesh_dim, 3);
                  ASSERT_EQ(io.numberoffacets, 3);
                  EXPECT_EQ(io.facetlist[0].polygonlist[0].numberofvertices, 3);
                  EXPECT_EQ(io.facetlist[2].polygonlist[0].numberofvertices, 4);
                  EXPECT_EQ(io.facetmarkerlist[0], 5);
                  EXPECT_EQ(io.facetmarkerlist[1], 0);
                  EXPECT_EQ(io.facetmarkerlist[2], 8);
                  EXPECT_EQ(io.firstnumber, 1);
                }},
        PlcCase{"medit_two_dimensions",
                {{"a.mesh", "Dimension 2\nVertices 3\n0.5 0.25 4\n1 0 4\n0 1 4\n"
                            "Triangles 1\n1 2 3 0\nEnd\n"}},
                "a", QEMBRA_NS::INPUT_MEDIT,
                [](const qembraio &io, const std::string &) {
                  // With dimension 2 the third number of a vertex line is its reference, not z.
                  // The first point is therefore 0.5, 0.25, 0, and a 4 at entry 2 would mean the
                  // reference was taken for a coordinate.
                  EXPECT_EQ(io.mesh_dim, 2);
                  EXPECT_EQ(io.pointlist[1], 0.25);
                  EXPECT_EQ(io.pointlist[2], 0.0);
                  EXPECT_EQ(io.firstnumber, 1);
                }},
        // Lines of any length are one record.
        PlcCase{"node_comment_longer_than_a_buffer",
                {{"a.node", readfile(testdata("longremark.node"))}},
                "a", QEMBRA_NS::INPUT_NODES,
                [](const qembraio &io, const std::string &) {
                  // If the long comment were cut into pieces, its tail would be read as the next
                  // point. The x of the second point and the z of the fourth show that the records
                  // stay in step.
                  ASSERT_EQ(io.numberofpoints, 4);
                  EXPECT_EQ(io.pointlist[3 * 1 + 0], 1.0);  // not a 9 of the comment
                  EXPECT_EQ(io.pointlist[3 * 3 + 2], 1.0);
                }},
        PlcCase{"off_polygon_longer_than_a_buffer",
                {{"a.off", readfile(testdata("longpolygon.off"))}},
                "a.off", QEMBRA_NS::INPUT_OFF,
                [](const qembraio &io, const std::string &) {
                  ASSERT_EQ(io.numberoffacets, 1);
                  const qembraio::polygon &p = io.facetlist[0].polygonlist[0];
                  // OFF indices start at 0, so the last of the 300 corners is 299. Checking it
                  // shows that the line was read to its end.
                  ASSERT_EQ(p.numberofvertices, 300);
                  EXPECT_EQ(p.vertexlist[299], 299);
                }},
        // OFF allows blank lines and comments anywhere.
        PlcCase{"off_comments_and_blank_lines_anywhere",
                {{"a.off", "# made by hand\nOFF\n# counts\n4 2 0\n\n0 0 0\n# v1\n1 0 0\n"
                           "0 1 0  # v2\n\n0 0 1\n# faces\n\n3 0 1 2\n3 0 1 3\n# end\n\n"}},
                "a.off", QEMBRA_NS::INPUT_OFF,
                [](const qembraio &io, const std::string &out) {
                  // Comments stand between points, after the coordinates on the same line, and
                  // after the last face. Entry 11 is the z of the fourth point, and the second
                  // face ends in 3, so no comment was counted as a point or a face.
                  ASSERT_EQ(io.numberofpoints, 4);
                  ASSERT_EQ(io.numberoffacets, 2);
                  EXPECT_EQ(io.pointlist[3 * 3 + 2], 1.0);
                  EXPECT_EQ(io.facetlist[1].polygonlist[0].vertexlist[2], 3);
                  EXPECT_EQ(out.find("extra text"), std::string::npos) << out;
                }},
        // Integers of foreign formats are decimal, leading zeros and all.
        PlcCase{"off_zero_padded_indices",
                {{"a.off", "OFF\n012 1 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n2 0 0\n0 2 0\n"
                           "0 0 2\n3 0 0\n0 3 0\n1 1 5\n5 1 1\n1 5 1\n3 010 011 009\n"}},
                "a.off", QEMBRA_NS::INPUT_OFF,
                [](const qembraio &io, const std::string &) {
                  // Read as octal, 012 would be 10 points, 010 would be 8 and 011 would be 9. The
                  // digits 009 are not valid octal at all, so each value tells the two readings
                  // apart.
                  ASSERT_EQ(io.numberofpoints, 12);
                  const int *v = io.facetlist[0].polygonlist[0].vertexlist;
                  EXPECT_EQ(v[0], 10);
                  EXPECT_EQ(v[1], 11);
                  EXPECT_EQ(v[2], 9);
                }},
        PlcCase{"medit_zero_padded_indices",
                {{"a.mesh", "Dimension 3\nVertices 09\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
                            "1 1 0 0\n1 0 1 0\n0 1 1 0\n1 1 1 0\n2 2 2 0\n"
                            "Triangles 01\n07 08 09 011\nEnd\n"}},
                "a.mesh", QEMBRA_NS::INPUT_MEDIT,
                [](const qembraio &io, const std::string &) {
                  // Here the count, the corners and the marker are all padded. The marker 011 must
                  // be 11, where an octal reading would give 9, and 09 must be 9 both as count and
                  // as corner.
                  ASSERT_EQ(io.numberofpoints, 9);
                  const int *v = io.facetlist[0].polygonlist[0].vertexlist;
                  EXPECT_EQ(v[0], 7);
                  EXPECT_EQ(v[2], 9);
                  EXPECT_EQ(io.facetmarkerlist[0], 11);
                  EXPECT_EQ(io.firstnumber, 1);
                }},
        // PLY: coordinates by property name, elements in declared order.
        PlcCase{"ply_normals_first_and_extra_properties",
                {{"a.ply", readfile(testdata("normals_first.ply"))}},
                "a.ply", QEMBRA_NS::INPUT_PLY,
                [](const qembraio &io, const std::string &) {
                  ASSERT_EQ(io.numberofpoints, 4);
                  // These are the four points as x, y, z triples. In this file normals come before
                  // the coordinates, so a reader that took the first three columns would fill the
                  // list with normals.
                  const double want[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
                  for (int i = 0; i < 12; i++) EXPECT_EQ(io.pointlist[i], want[i]) << i;
                  ASSERT_EQ(io.numberoffacets, 4);
                  const int *v = io.facetlist[3].polygonlist[0].vertexlist;
                  EXPECT_EQ(v[0], 1);
                  EXPECT_EQ(v[2], 3);
                }},
        PlcCase{"ply_faces_first_and_permuted_coordinates",
                {{"a.ply", readfile(testdata("faces_first.ply"))}},
                "a.ply", QEMBRA_NS::INPUT_PLY,
                [](const qembraio &io, const std::string &out) {
                  // The faces come before the vertices in the file and the coordinates are
                  // declared in another order, yet the result must be the same four points in x,
                  // y, z order.
                  ASSERT_EQ(io.numberofpoints, 4);
                  const double want[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
                  for (int i = 0; i < 12; i++) EXPECT_EQ(io.pointlist[i], want[i]) << i;
                  ASSERT_EQ(io.numberoffacets, 2);
                  EXPECT_EQ(io.facetlist[1].polygonlist[0].vertexlist[2], 3);
                  EXPECT_EQ(out.find("extra text"), std::string::npos) << out;
                }}),
    [](const testing::TestParamInfo<PlcCase> &i) { return i.param.name; });

TEST(IoPlc, OffNameWithAndWithoutSuffix) {
  // Two separate objects are used, so the second load does not start from data left by the first.
  IO a, b;
  std::string with = testdata("cube.off"), without = testdata("cube");
  Outcome o = capture([&] { return a.load_off(with.c_str()); });
  // The suffix is added only when it is missing: both names must open cube.off. The comparison is
  // of the whole output, so any further message would fail the test.
  EXPECT_EQ(o.out, "Opening " + with + ".\n");
  o = capture([&] { return b.load_off(without.c_str()); });
  EXPECT_EQ(o.out, "Opening " + with + ".\n");
}

TEST(IoPlc, StlFacetNumbering) {
  IO io;
  std::string f = testdata("cube.stl");
  capture([&] { return io.load_stl(f.c_str()); });
  ASSERT_EQ(io.numberoffacets, 12);
  // Corners are numbered in the order read, with no merging of equal points. Triangle i gets 3i +
  // 1 to 3i + 3, which for the last one, i = 11, is 34, 35, 36.
  const int *v = io.facetlist[11].polygonlist[0].vertexlist;
  EXPECT_EQ(v[0], 34);
  EXPECT_EQ(v[1], 35);
  EXPECT_EQ(v[2], 36);
}

// The companions of a mesh: markers, volumes, second order, 2-D.
TEST(IoMesh, CompanionFiles) {
  ScratchDir dir;
  dir.write("m.node", kTetNode);
  // One tetrahedron with 10 corners: the first number of the second line is its index, and the ten
  // after it are stored, so entry 9 is the final 2.
  dir.write("m.ele", "1 10\n1 1 2 3 4 1 2 3 4 1 2\n");
  dir.write("m.face", "2 1\n1 1 2 3 2\n2 1 2 4 -2\n");
  // One record that holds its index but no volume.
  dir.write("m.vol", "1\n1\n");
  IO io;
  std::string base = dir.file("m");
  Outcome o = capture([&] { return io.load_tetmesh(base.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io.numberofcorners, 10);
  EXPECT_EQ(io.tetrahedronlist[9], 2);
  EXPECT_EQ(io.trifacemarkerlist[0], 2);
  EXPECT_EQ(io.trifacemarkerlist[1], -2);
  // A line without a value is the version's own "no bound".
  EXPECT_EQ(io.tetrahedronvolumelist[0], QEMBRA_NS::version::kRebuiltVolumeBound);

  // The mesh still has one tetrahedron while this file now announces two. The mismatch must give a
  // warning and leave the volume list null, so no bound is tied to the wrong element.
  dir.write("m.vol", "2\n1 0.5\n2 0.5\n");
  IO io2;
  o = capture([&] { return io2.load_tetmesh(base.c_str()); });
  EXPECT_NE(o.out.find("Warning:  " + base + ".ele and " + base +
                       ".vol disagree on number of tetrahedra.\n"),
            std::string::npos);
  EXPECT_EQ(io2.tetrahedronvolumelist, nullptr);

  // A 2-D mesh: three points with two coordinates, and one element with three corners and one
  // attribute. Such elements are stored as triangular faces, not tetrahedra, and the attribute 4
  // becomes the face marker.
  dir.write("t.node", "3 2\n1 0 0\n2 1 0\n3 0 1\n");
  dir.write("t.ele", "1 3 1\n1 1 2 3 4\n");
  IO io3;
  base = dir.file("t");
  o = capture([&] { return io3.load_tetmesh(base.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io3.numberoftetrahedra, 0);
  EXPECT_EQ(io3.numberoftrifaces, 1);
  EXPECT_EQ(io3.trifacemarkerlist[0], 4);
}

TEST(IoVoronoi, VerticesAndRays) {
  ScratchDir dir;
  dir.write("v.v.node", "2 3\n0 0 0 0\n1 1 1 1\n");
  // The first edge joins vertices 0 and 1. The second has -1 as its other end, which marks a ray,
  // and only then do three direction values follow.
  dir.write("v.v.edge", "2\n0 0 1\n1 1 -1 0.5 0.25 1\n");
  IO io;
  std::string base = dir.file("v");
  Outcome o = capture([&] { return io.load_voronoi(base.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io.numberofvpoints, 2);
  EXPECT_EQ(io.firstnumber, 0);
  ASSERT_EQ(io.numberofvedges, 2);
  // A bounded edge has no direction in the file, so its normal must read as zero.
  EXPECT_EQ(io.vedgelist[0].vnormal[0], 0.0);
  EXPECT_EQ(io.vedgelist[1].vertex2, -1);
  EXPECT_EQ(io.vedgelist[1].vnormal[1], 0.25);
  EXPECT_EQ(io.vedgelist[1].vnormal[2], 1.0);

  // Another layout of the vertex file: the header is spread over two lines with text after the
  // first number, and the points carry no index of their own.
  dir.write("w.v.node", "2 rbox\n2\n0 0\n1 1\n");
  IO io2;
  base = dir.file("w");
  o = capture([&] { return io2.load_voronoi(base.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;  // no .v.edge file
  EXPECT_EQ(io2.mesh_dim, 2);
  EXPECT_EQ(io2.vpointlist[3], 1.0);
  EXPECT_EQ(io2.numberofvedges, 0);
}

}  // namespace

namespace {

// Side files read on their own: .mtr counts without points to carry them.
TEST(IoSide, MetricsWithoutPoints) {
  ScratchDir dir;
  // Zero points with six values each: the six is kept, but there is nothing to store, so the list
  // stays null.
  dir.write("m.mtr", "0  6\n");
  IO io;
  std::string base = dir.file("m");
  Outcome o = capture([&] { return io.load_mtr(base.c_str()); });
  EXPECT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(o.out, "Opening " + base + ".mtr.\n");
  EXPECT_EQ(io.numberofpointmtrs, 6);
  EXPECT_EQ(io.pointmtrlist, nullptr);

  // A negative number of values per point must be rejected before the list is allocated, since 4 *
  // -2 is no usable size. The load ends as THROW1, the message names the count, and the list is
  // still null.
  dir.write("n.mtr", "4  -2\n1 1\n");
  IO neg;
  base = dir.file("n");
  o = capture([&] { return neg.load_mtr(base.c_str()); });
  EXPECT_EQ(o.kind, THROW1) << o.out;
  EXPECT_NE(o.out.find("Input error:  Negative number of metric values (-2)"),
            std::string::npos) << o.out;
  EXPECT_EQ(neg.pointmtrlist, nullptr);
}

}  // namespace
