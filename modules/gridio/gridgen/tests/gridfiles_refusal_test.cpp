// Refused files and names. Refusals that end the process run in a child and
// end it with status 1 and their message; the others print their line,
// write nothing and let the process go on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <vector>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/gridfile_dump.h"
#include "gridgen/gridfile_ele.h"
#include "gridgen/gridfile_eleb.h"
#include "gridgen/gridfile_lua.h"
#include "gridgen/gridfile_mesh.h"
#include "gridgen/gridfile_psg.h"
#include "gridgen/gridfile_sg.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "stdcxx/error.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

// A bad file, the reader given it, the message of the end.
struct BadFile {
  char const* name;
  char const* extension;
  // A std::string, not a pointer: some texts hold zero bytes and are built with an explicit
  // length, and a C string would end at the first zero.
  std::string text;
  // A piece of the expected output, searched for as it stands, so it may leave out the directory
  // before "bad.".
  char const* message;
};

void PrintTo(BadFile const& c, std::ostream* os) { *os << c.name; }

char const* const psg_tail = "CELLNODES\n0\nZONECELLS\n1\n1\nZONEREGIONS\n0\nBFACENODES\n0\n";

// Texts are written to a file named "bad." and the extension, which is why many messages begin
// with that name. Line counts in the messages start at 1, so adding or removing a line of a text
// shifts them. In psg_short_section ZONECELLS declares 3 entries and holds 2; the third read meets
// the word ZONEREGIONS on the eighth line and refuses it there. The lengths 61 and 12 given for
// the texts with zero bytes count all their bytes, the zeros included.
BadFile const bad_files[] = {
    {"psg_nodes_before_dimension", "psg", "PartitionedSimplexGrid 1.0\nNODES\n1 2\n0 0\nEND\n",
     "dimension error (DIMENSION 0) in section NODES"},
    {"psg_short_section", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nZONECELLS\n3\n1\n2\nZONEREGIONS\n1\n1\nEND\n",
     "bad.psg: line 8: 'ZONEREGIONS' is not an integer (entry 3 of section ZONECELLS)"},
    {"psg_without_end", "psg", "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nCOLORPARTITION\n2\n1\n2\n",
     "expect 'END'"},
    {"psg_other_head", "psg", "SimplexGrid 1.0\nEND\n", "expect 'PartitionedSimplexGrid'"},
    {"psg_other_version", "psg", "PartitionedSimplexGrid 2.0\nEND\n", "expect 'PartitionedSimplexGrid 1.0'"},
    {"sg_other_head", "sg", "SimplexGrid3 2.0\nEND\n", "expect 'SimplexGrid'"},
    {"sg_other_version", "sg", "SimplexGrid 1.0\nEND\n", "expect 'SimplexGrid 2.0'"},
    {"sg_dimension_mismatch", "sg", "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n1 3\n0 0 0\nEND\n",
     "dimension error (DIMENSION 2) in section NODES"},
    {"sg_without_end", "sg", "SimplexGrid 2.0\nDIMENSION\n2\n", "expect 'END'"},
    {"mesh_other_head", "mesh", "MeshVersion 1\nEnd\n", "expect 'MeshVersionFormatted'"},
    // Sections a grid has no place for: refused naming the section and its
    // line unless they are empty.
    {"mesh_quadrilaterals", "mesh", "MeshVersionFormatted 1\nDimension 2\nQuadrilaterals 1\n1 2 3 4 0\nEnd\n",
     "bad.mesh: line 3: unable to process quadrilaterals (section Quadrilaterals)"},
    {"mesh_edges_in_space", "mesh", "MeshVersionFormatted 1\nDimension 3\nEdges\n1\n1 2 0\nEnd\n",
     "bad.mesh: line 3: unable to process edges in 3D (section Edges)"},
    {"mesh_ridges", "mesh", "MeshVersionFormatted 1\nDimension 3\nRidges 1\n1\nEnd\n",
     "bad.mesh: line 3: unable to process ridges (section Ridges)"},
    {"mesh_hexaedra", "mesh", "MeshVersionFormatted 1\nDimension 3\nHexaedra 1\n1 2 3 4 5 6 7 8 0\nEnd\n",
     "bad.mesh: line 3: unable to process hexaedra (section Hexaedra)"},
    {"mesh_corners", "mesh", "MeshVersionFormatted 1\nCorners 2\n1\n2\nEnd\n",
     "bad.mesh: line 2: unable to process corners (section Corners)"},
    {"mesh_required_vertices", "mesh", "MeshVersionFormatted 1\nRequiredVertices 1 1\nEnd\n",
     "bad.mesh: line 2: unable to required vertices (section RequiredVertices)"},
    {"mesh_required_edges", "mesh", "MeshVersionFormatted 1\nRequiredEdges 1 1\nEnd\n",
     "bad.mesh: line 2: unable to required edges (section RequiredEdges)"},
    {"mesh_unknown_keyword", "mesh", "MeshVersionFormatted 1\nDimension 2\nNormals 1\n0 0 1\nEnd\n", "expect 'End'"},
    {"sg_unknown_section", "sg", "SimplexGrid 2.0\nDIMENSION\n2\nCOLOURS\n2\n1 2\nEND\n",
     "bad.sg: line 4: expect 'END', found 'COLOURS' (a section this reader does not take)"},
    // Nothing but comments after the closing keyword.
    {"sg_text_after_end", "sg",
     "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n1\n1 2 3 1 0 0 0\nEND\n# fine\n99 99\n",
     "bad.sg: line 14: text after 'END': found '99'; nothing but comments follows it"},
    // A zero byte is no text: refused at its line, never read past.
    {"sg_zero_byte_in_a_node_line", "sg",
     std::string("SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\0 99 99\n0 1\nEND\n", 61),
     "bad.sg: line 7: the line holds a zero byte; a text file holds none"},
    {"mesh_utf16", "mesh", std::string("\xFF\xFEM\0e\0s\0h\0\n\0", 12),
     "bad.mesh: line 1: the line is text in UTF-16; only UTF-8 text is read"},
    // Counts the file cannot hold are refused before anything is allocated.
    {"mesh_count_beyond_the_file", "mesh", "MeshVersionFormatted 2\nDimension 3\nVertices\n100000000\n0 0 0 0\nEnd\n",
     "section Vertices declares 100000000 items, more than the file holds"},
    {"psg_count_beyond_the_file", "psg", "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nZONECELLS\n2000000000\n1\nEND\n",
     "section ZONECELLS declares 2000000000 items, more than the file holds"},
    {"sg_count_beyond_the_file", "sg", "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n400000000\nEND\n",
     "section CELLS declares 400000000 items, more than the file holds"},
    // Coordinates must be finite, node numbers name nodes of the file.
    {"mesh_coordinate_nan", "mesh",
     "MeshVersionFormatted 2\nDimension 2\nVertices\n3\n0 0 0\n1 nan 0\n0 1 0\nTriangles\n1\n1 2 3 1\nEnd\n",
     "coordinate 2 of node 2 in section Vertices is not finite"},
    {"sg_coordinate_inf", "sg", "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\ninf 0\n0 1\nEND\n",
     "coordinate 1 of node 2 in section NODES is not finite"},
    {"mesh_node_out_of_range", "mesh",
     "MeshVersionFormatted 2\nDimension 2\nVertices\n3\n0 0 0\n1 0 0\n0 1 0\nTriangles\n1\n1 2 44 1\nEnd\n",
     "node 44 in row 1 of section Triangles outside 1..3"},
    {"sg_face_node_zero", "sg",
     "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n1\n1 2 3 1 0 0 0\nFACES\n1\n0 1 1 0 0 0 0\nEND\n",
     "node 0 in row 1 of section FACES outside 1..3"},
    {"psg_node_out_of_range", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 4\nZONECELLS\n2\n1\n2\n"
     "ZONEREGIONS\n1\n1\nEND\n",
     "node 4 in row 1 of section CELLNODES outside 1..3"},
    // A section no grid can do without: one line naming the file and it.
    {"mesh_surface_only", "mesh",
     "MeshVersionFormatted 2\nDimension 3\nVertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles\n1\n1 2 3 1\nEnd\n",
     "bad.mesh: no Tetrahedra section"},
    {"sg_without_cells", "sg", "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nEND\n",
     "bad.sg: no CELLS section"},
    {"psg_without_zone_regions", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\nZONECELLS\n2\n1\n2\nEND\n",
     "bad.psg: no ZONEREGIONS section"},
    // Every number is its whole token read as a decimal; each cause names
    // the file, the line, what stands there and what was due.
    {"mesh_word_for_a_coordinate", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\nabc 0 0 0\n0 1 0 0\n0 0 1 0\nEnd\n",
     "bad.mesh: line 6: 'abc' is not a number (coordinate 1 of node 2 of 4 in section Vertices)"},
    {"mesh_coordinate_with_a_tail", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\n1.5x 0 0 0\n0 1 0 0\n0 0 1 0\nEnd\n",
     "bad.mesh: line 6: '1.5x' is not a number (coordinate 1 of node 2 of 4 in section Vertices)"},
    {"mesh_fraction_for_a_node", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
     "Tetrahedra\n1\n1 2.7 3 4 1\nEnd\n",
     "bad.mesh: line 11: '2.7' is not an integer (node 2 of row 1 of 1 in section Tetrahedra)"},
    {"mesh_letter_for_a_node", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
     "Tetrahedra\n1\nx 2 3 4 1\nEnd\n",
     "bad.mesh: line 11: 'x' is not an integer (node 1 of row 1 of 1 in section Tetrahedra)"},
    {"mesh_node_past_int", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
     "Tetrahedra\n1\n99999999999 2 3 4 1\nEnd\n",
     "bad.mesh: line 11: '99999999999' is out of range (node 1 of row 1 of 1 in section Tetrahedra)"},
    {"mesh_reference_garbage", "mesh", "MeshVersionFormatted 1\nDimension 2\nVertices\n3\n0 0 0\n1 0 x\n0 1 0\nEnd\n",
     "bad.mesh: line 6: 'x' is not an integer (entry 3 of node 2 of 3 in section Vertices)"},
    {"mesh_region_fraction", "mesh",
     "MeshVersionFormatted 1\nDimension 2\nVertices\n3\n0 0 0\n1 0 0\n0 1 0\nTriangles\n1\n1 2 3 1.0\nEnd\n",
     "bad.mesh: line 10: '1.0' is not an integer (the region of row 1 of 1 in section Triangles)"},
    {"sg_word_for_a_coordinate", "sg",
     "SimplexGrid 2.0\nDIMENSION\n3\nNODES\n4 3\n0 0 0\nabc 0 0\n0 1 0\n0 0 1\nEND\n",
     "bad.sg: line 7: 'abc' is not a number (coordinate 1 of node 2 of 4 in section NODES)"},
    {"sg_skipped_column_garbage", "sg",
     "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n1\n1 2 3 1 0 x 0\nEND\n",
     "bad.sg: line 11: 'x' is not an integer (entry 6 of row 1 of 1 in section CELLS)"},
    {"sg_coordinate_past_double", "sg", "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1e999 0\n0 1\nEND\n",
     "bad.sg: line 7: '1e999' is out of range (coordinate 1 of node 2 of 3 in section NODES)"},
    {"psg_decimal_comma", "psg", "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1,5 0\n0 1\nEND\n",
     "bad.psg: line 7: '1,5' is not a number (coordinate 1 of node 2 of 3 in section NODES)"},
    {"psg_hexadecimal", "psg", "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0x1 0\n1 0\n0 1\nEND\n",
     "bad.psg: line 6: '0x1' is not a number (coordinate 1 of node 1 of 3 in section NODES)"},
    {"mesh_binary_as_text", "mesh", "\x01\x02\x03\x04 \x05\n", "bad.mesh: line 1: expect 'MeshVersionFormatted', found '\\x01\\x02\\x03\\x04'"},
    {"mesh_without_version", "mesh", "MeshVersionFormatted\nDimension 3\nEnd\n",
     "bad.mesh: line 2: 'Dimension' is not an integer (the version after MeshVersionFormatted)"},
    {"psg_empty_file", "psg", "", "bad.psg: expect 'PartitionedSimplexGrid': the file is empty"},
    // Counts: below 0, larger or smaller than the data that follows.
    {"mesh_count_negative", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n-3\n0 0 0 0\nEnd\n", "bad.mesh: line 4: section Vertices declares -3 items"},
    {"mesh_count_above_the_data", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n6\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
     "Tetrahedra\n1\n1 2 3 4 1\nEnd\n",
     "bad.mesh: line 9: 'Tetrahedra' is not a number (coordinate 1 of node 5 of 6 in section Vertices)"},
    {"mesh_count_below_the_data", "mesh",
     "MeshVersionFormatted 1\nDimension 2\nVertices\n2\n0 0 0\n1 0 0\n0 1 0\nTriangles\n1\n1 2 3 1\nEnd\n",
     "bad.mesh: line 7: expect 'End', found '0' (a number where a keyword is due: a section holds more than its count)"},
    {"mesh_without_end", "mesh",
     "MeshVersionFormatted 1\nDimension 2\nVertices\n3\n0 0 0\n1 0 0\n0 1 0\nTriangles\n1\n1 2 3 1\n",
     "bad.mesh: line 10: expect 'End', found the end of the file"},
    {"mesh_other_keyword_named", "mesh", "MeshVersionFormatted 1\nDimension 2\nNormals\n1\n0 0 1\nEnd\n",
     "bad.mesh: line 3: expect 'End', found 'Normals'"},
    {"sg_cells_declared_none", "sg", "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n0\nEND\n",
     "bad.sg: line 10: section CELLS declares 0 items: a grid needs them"},
    {"psg_nodes_declared_none", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n0 2\nCELLNODES\n0\nZONECELLS\n1\n1\nZONEREGIONS\n0\nEND\n",
     "bad.psg: line 5: section NODES declares 0 items: a grid needs them"},
    // The dimension: in range, given once, before what depends on it.
    {"mesh_dimension_4", "mesh", "MeshVersionFormatted 1\nDimension 4\nEnd\n", "bad.mesh: line 2: Dimension 4 outside 2..3"},
    {"psg_dimension_0", "psg", "PartitionedSimplexGrid 1.0\nDIMENSION\n0\nEND\n",
     "bad.psg: line 3: DIMENSION 0 outside 1..3"},
    {"psg_dimension_changed", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nDIMENSION\n3\nEND\n",
     "bad.psg: line 10: DIMENSION 3 after DIMENSION 2"},
    {"psg_cells_before_dimension", "psg", "PartitionedSimplexGrid 1.0\nCELLNODES\n1\n1 2 3\nEND\n",
     "bad.psg: line 2: section CELLNODES before DIMENSION"},
    {"mesh_vertices_before_dimension", "mesh", "MeshVersionFormatted 1\nVertices\n3\n0 0 0\n1 0 0\n0 1 0\nEnd\n",
     "bad.mesh: line 2: section Vertices before Dimension"},
    {"mesh_tetrahedra_in_the_plane", "mesh",
     "MeshVersionFormatted 1\nDimension 2\nVertices\n3\n0 0 0\n1 0 0\n0 1 0\nTetrahedra\n1\n1 2 3 1\nEnd\n",
     "unable to process tetrahedra in 2D"},
    // Items a grid cannot hold: a repeated corner, a region below 0.
    {"mesh_tetrahedron_one_node_four_times", "mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
     "Tetrahedra\n1\n1 1 1 1 1\nTriangles\n1\n1 2 3 1\nEnd\n",
     "bad.mesh: line 11: row 1 of section Tetrahedra names node 1 twice"},
    {"sg_face_node_twice", "sg",
     "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n1\n1 2 3 1 0 0 0\nFACES\n1\n2 2 1 0 0 1 1\nEND\n",
     "bad.sg: line 14: row 1 of section FACES names node 2 twice"},
    {"sg_region_below_0", "sg",
     "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n1\n1 2 3 -1 0 0 0\nEND\n",
     "bad.sg: line 11: region -1 of row 1 in section CELLS below 0"},
    {"mesh_node_index_0", "mesh",
     "MeshVersionFormatted 1\nDimension 2\nVertices\n3\n0 0 0\n1 0 0\n0 1 0\nTriangles\n1\n0 2 3 1\nEnd\n",
     "bad.mesh: line 10: node 0 in row 1 of section Triangles outside 1..3"},
    // Zones and partitions must cover what they split.
    {"psg_zone_start_past_the_cells", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\n"
     "ZONECELLS\n2\n99999\n2\nZONEREGIONS\n1\n1\nEND\n",
     "bad.psg: line 13: section ZONECELLS does not run from 1 to 2, one past its 1 items"},
    {"psg_zone_regions_short", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\n"
     "ZONECELLS\n2\n1\n2\nZONEREGIONS\n0\nEND\n",
     "bad.psg: line 13: section ZONECELLS holds 2 starts for 0 runs"},
    {"psg_zone_region_below_0", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\n"
     "ZONECELLS\n2\n1\n2\nZONEREGIONS\n1\n-4\nEND\n",
     "bad.psg: line 17: cell_regions: region -4 below 0 at entry 1 (section ZONEREGIONS)"},
    {"psg_partition_zone_alone", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\n"
     "ZONECELLS\n2\n1\n2\nZONEREGIONS\n1\n1\nPARTITIONZONE\n2\n1\n2\nEND\n",
     "PARTITIONNODES, PARTITIONZONE and PARTITIONBZONE come together"},
    {"psg_colours_past_the_partitions", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\n"
     "ZONECELLS\n2\n1\n2\nZONEREGIONS\n1\n1\nCOLORPARTITION\n3\n1\n5\n9\nEND\n",
     "bad.psg: line 20: section COLORPARTITION does not run from 1 to 2, one past its 1 items"},
    {"psg_boundary_zone_past_the_faces", "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\n"
     "ZONECELLS\n2\n1\n2\nZONEREGIONS\n1\n1\nBFACENODES\n1\n1 2\nBZONEBFACES\n2\n1\n7\nBZONEBREGIONS\n1\n1\nEND\n",
     "bad.psg: line 23: section BZONEBFACES does not run from 1 to 2, one past its 1 items"},
    // A grid script's data blocks: each value is its whole token as a
    // decimal of the array's kind; a refused one names the file and its
    // line, then the array, the block's row and the column.
    {"grid_word_for_a_coordinate", "grid", GFTEST_GRID_SCRIPT("0 0\nabc 0\n0 1\n", "1 2 3\n"),
     "bad.grid: line 7: data block of DArray2, row 2: 'abc' is not a number (column 1)"},
    {"grid_coordinate_with_a_tail", "grid", GFTEST_GRID_SCRIPT("0 0\n1 1.5x\n0 1\n", "1 2 3\n"),
     "bad.grid: line 7: data block of DArray2, row 2: '1.5x' is not a number (column 2)"},
    {"grid_decimal_comma", "grid", GFTEST_GRID_SCRIPT("0 0\n1,5 0\n0 1\n", "1 2 3\n"),
     "bad.grid: line 7: data block of DArray2, row 2: more values than the array has columns"},
    {"grid_fraction_for_a_node", "grid", GFTEST_GRID_SCRIPT("0 0\n1 0\n0 1\n", "1 2.7 3\n"),
     "bad.grid: line 13: data block of IArray2, row 1: '2.7' is not an integer (column 2)"},
    {"grid_node_with_a_tail", "grid", GFTEST_GRID_SCRIPT("0 0\n1 0\n0 1\n", "1 2 3x\n"),
     "bad.grid: line 13: data block of IArray2, row 1: '3x' is not an integer (column 3)"},
    {"grid_node_past_an_int", "grid", GFTEST_GRID_SCRIPT("0 0\n1 0\n0 1\n", "1 2 99999999999\n"),
     "bad.grid: line 13: data block of IArray2, row 1: '99999999999' is out of range (column 3)"},
    {"grid_refusal_names_the_block_end", "grid", GFTEST_GRID_SCRIPT("0 0\nabc 0\n0 1\n", "1 2 3\n"),
     "bad.grid: the data block ending at line 9 is incomplete"},
    // Rows the block lacks are named at the line that ends it; a row past
    // the array's at its own line. A blank line is no row and counts as a
    // line of the file.
    {"grid_block_short_of_rows", "grid", GFTEST_GRID_SCRIPT("0 0\n1 0\n", "1 2 3\n"),
     "bad.grid: line 8: data block of DArray2: 2 of 3 rows"},
    {"grid_block_with_a_row_too_many", "grid", GFTEST_GRID_SCRIPT("0 0\n1 0\n0 1\n1 1\n", "1 2 3\n"),
     "bad.grid: line 9: data block of DArray2, row 4: more lines than the array has rows"},
    {"grid_line_after_a_blank_one", "grid", GFTEST_GRID_SCRIPT("0 0\n\n1 x\n0 1\n", "1 2 3\n"),
     "bad.grid: line 8: data block of DArray2, row 2: 'x' is not a number (column 2)"},
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

// The reader runs in a child, since a refusal ends the process. A file that is wrongly taken lets
// the child return normally, and the status check catches it.
TEST_P(BadFileTest, EndsTheProcessWithItsMessage) {
  BadFile const& c = GetParam();
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.write(std::string("bad.") + c.extension, c.text);
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    // Every report composed, as the program's own start arranges: the grid
    // script reader listens to the data-file reader's reports, and the
    // default text is made only for reports nobody else listens to.
    if (!error_handler_default) error_handler_default = new ErrorHandlerDefault;
    // The result is dropped: the call is expected not to return.
    gRead(path.c_str());
  });
  EXPECT_EQ(r.status, 1);
  // The message may come on either stream, so both are searched.
  EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
  // The error also has to name the call it came from, with the path as gRead was given it.
  EXPECT_NE((r.out + r.err).find("gRead(" + path + ")"), std::string::npos) << "context label";
}

// The case name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(bad_files),
                         [](::testing::TestParamInfo<BadFile> const& i) { return std::string(i.param.name); });

// Calls the reader directly instead of through gRead, so the name in the report has to come from
// gReadMesh itself.
TEST(BadFileTest, MeshRefusalsNameTheirModule) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.write("q.mesh", "MeshVersionFormatted 1\nQuadrilaterals 1\n1 2 3 4 0\nEnd\n");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { gReadMesh(path.c_str()); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("gReadMesh"), std::string::npos) << r.out << r.err;
}

// Region 0 holds what lies outside every region. SimplexGrid files leave
// its cells and faces out and element files read a face of marker 0 as an
// inner face: a grid they would bring back as another is refused before
// anything is written; formats that keep any region keep region 0.
Ptr<Grid> plane_of_region_0() {
  Rectangle r = rectangle(3, 2, 1);
  // One region entry per cell, all of them 0; the boundary keeps the regions that rectangle gave
  // it.
  return gCreate(r.coord, r.cells, ia1(std::vector<int>(r.cells->nrow(), 0)), r.bfaces, r.bregions);
}

// A box with one boundary face in region 0 and the others in region 2; the cells keep the regions
// of box_cells.
Ptr<Grid> box_with_faces_of_region_0() {
  BoxCells b = box_cells(1);
  Rows bf;
  // face_count gives for each face the number of cells that have it. A face between two cells
  // counts 2, so those with count 1 make up the boundary.
  for (auto const& f : face_count(b.cells))
    if (f.second == 1) bf.push_back(f.first);
  std::vector<int> bregions(bf.size(), 2);
  // Index 3 counts from 0: it is boundary face 4 in the project's numbering, the number the .ele
  // refusal in the table below must name. That relies on the faces keeping their order through
  // gCreate.
  bregions[3] = 0;
  return gCreate(b.coord, ia2(b.cells, 4), ia1(b.regions), ia2(bf, 3), ia1(bregions));
}

struct Region0 {
  char const* name;
  Ptr<Grid> (*grid)();
  // The extension selects the format for gWrite and gRead alike.
  char const* file;
  char const* message;  // null: written and read back the same
};

void PrintTo(Region0 const& c, std::ostream* os) { *os << c.name; }

// Both grids appear with a format that refuses them and with formats that keep them: the plane is
// refused as .sg and kept as .psg and .mesh, the box is refused as .ele and kept as .grid and
// .mesh. A refusal thus depends on the format, not on the grid alone.
Region0 const region0[] = {
    {"sg_of_cells_all_0", plane_of_region_0, "a.sg",
     "a.sg: every cell is in region 0 (outside every region), which SimplexGrid files leave out: nothing written"},
    {"ele_of_a_face_of_0", box_with_faces_of_region_0, "a.ele",
     "a.ele: boundary face 4 is in region 0, which element files read back as an inner face: nothing written"},
    {"psg_keeps_0", plane_of_region_0, "a.psg", nullptr},
    {"mesh_keeps_0", plane_of_region_0, "a.mesh", nullptr},
    {"grid_keeps_0", box_with_faces_of_region_0, "a.grid", nullptr},
    {"mesh_keeps_faces_of_0", box_with_faces_of_region_0, "a.mesh", nullptr},
};

class Region0Test : public ::testing::TestWithParam<Region0> {};

// Writes and reads back in one child. If the write is refused, the child ends there, nothing is
// read and report stays unset; otherwise report tells whether nodes and regions survived in the
// same order.
TEST_P(Region0Test, WrittenAsItReadsBackOrRefused) {
  Region0 const& c = GetParam();
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file(c.file);
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    Ptr<Grid> g = c.grid();
    gWrite(g, path.c_str());
    Ptr<Grid> back = gRead(path.c_str());
    // back is tested first, since gRead can return an empty pointer and the comparisons after it
    // use the grid.
    report = back && rows_of(gCellNodes(back)) == rows_of(gCellNodes(g)) &&
                     list(gCellRegions(back)) == list(gCellRegions(g)) &&
                     rows_of(gBFaceNodes(back)) == rows_of(gBFaceNodes(g)) &&
                     list(gBFaceRegions(back)) == list(gBFaceRegions(g))
                 ? "same"
                 : "other";
  });
  // The null message marks a case that must succeed: the status is then 0 and the round trip
  // compares equal. The refusal checks below do not apply.
  if (!c.message) {
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.report, "same");
    return;
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
  std::string const base = path.substr(0, path.size() - 3);
  for (char const* suffix : {"sg", "node", "ele", "face"})
    EXPECT_NE(access((base + suffix).c_str(), F_OK), 0) << suffix;
}

INSTANTIATE_TEST_SUITE_P(Grids, Region0Test, ::testing::ValuesIn(region0),
                         [](::testing::TestParamInfo<Region0> const& i) { return std::string(i.param.name); });

// An element set whose faces are all inner faces (marker 0, as the
// generator marks them, and shared by two tetrahedra) has no boundary: the
// refusal says so, not that the face file is missing. Boundary faces of
// marker 0 are boundary faces all the same.
TEST(ElementFiles, FacesOfMarker0AreNoBoundary) {
  vxtest::TempDir dir("gridfiles");
  // Five nodes: 1, 2 and 3 span the plane z = 0, node 4 lies above it and node 5 below. The two
  // tetrahedra written next share the face 1 2 3.
  dir.write("t.node", "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 0 0 -1\n");
  dir.write("t.ele", "2 4 1\n1 1 2 3 4 1\n2 1 3 2 5 1\n");
  std::string const path = dir.file("t.ele");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { gRead(path.c_str()); });
  // The face file has not been written yet, so the message names the path at which it was looked
  // for.
  EXPECT_NE((r.out + r.err).find("unable to read " + path + ": no boundary faces (no " + dir.file("t.face") + ")"),
            std::string::npos)
      << r.out << r.err;
  // Two tetrahedra have 8 faces; the shared one counts twice, which leaves these 6 on the outside.
  // The face 1 2 3 is absent from the list. All markers are 0, so what makes these faces boundary
  // is that each belongs to one tetrahedron.
  dir.write("t.face", "6 1\n1 2 3 4 0\n2 1 3 4 0\n3 1 2 4 0\n4 2 3 5 0\n5 1 3 5 0\n6 1 2 5 0\n");
  r = vxtest::run_in_child([&](std::string& report) {
    Ptr<Grid> g = gRead(path.c_str());
    // A count as text, so a grid with too few faces can be told from no grid at all.
    report = g ? std::to_string(gNElements(g, gBFace)) : "empty";
  });
  EXPECT_EQ(r.report, "6") << r.out << r.err;
  // Replaces the face file with the shared face alone. The file now exists, so the message has to
  // give the marker as the cause instead of the missing file.
  dir.write("t.face", "1 1\n1 1 2 3 0\n");
  r = vxtest::run_in_child([&](std::string& report) { report = gRead(path.c_str()) ? "grid" : "empty"; });
  // An empty result with a report that reached the parent: this refusal does not end the process.
  EXPECT_EQ(r.report, "empty");
  EXPECT_NE((r.out + r.err).find("unable to read " + path + ": no boundary faces (every face of " +
                                 dir.file("t.face") + " has marker 0, an inner face)"),
            std::string::npos)
      << r.out << r.err;
}

// A directory opens for reading but holds no text: refused as what it is.
TEST(UnopenableTest, DirectoryIsRefusedAsOne) {
  vxtest::TempDir dir("gridfiles");
  for (char const* name : {"d.mesh", "d.sg", "d.psg"}) {
    std::string const path = dir.file(name);
    // The name has a reader's extension, so gRead passes it on to that reader rather than stopping
    // at an unknown format.
    mkdir(path.c_str(), 0700);
    vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { gRead(path.c_str()); });
    EXPECT_EQ(r.status, 1) << name;
    // The tail is the system's own text for EISDIR.
    EXPECT_NE((r.out + r.err).find("file read open failed: " + path + ": Is a directory"), std::string::npos)
        << r.out << r.err;
  }
}

// A pipe or a device (also through a link) is refused before any reader
// opens it, as the mesh readers refuse one: a FIFO would hold the read for
// ever, /dev/zero would be read for 64 MiB.
TEST(UnopenableTest, PipesAndDevicesAreRefusedUnopened) {
  // gRead appears with several extensions, and some readers are also called directly: a check made
  // in gRead alone would let those calls through. name is used in the failure output and nowhere
  // else.
  struct {
    char const* name;
    Ptr<Grid> (*read)(const char*);
    char const* ext;
  } const readers[] = {
      {"gRead", gRead, "sg"},         {"gRead", gRead, "psg"},         {"gRead", gRead, "mesh"},
      {"gRead", gRead, "grid"},       {"gRead", gRead, "geom"},        {"gRead", gRead, "xgrid"},
      {"gRead", gRead, "ele"},        {"gReadSG", gReadSG, "sg"},      {"gReadPSG", gReadPSG, "psg"},
      {"gReadMesh", gReadMesh, "mesh"}, {"gReadLDF", gReadLDF, "grid"},
  };
  vxtest::TempDir dir("gridfiles");
  int k = 0;
  for (auto const& r : readers) {
    // The counter keeps names apart. The extension sg occurs for gRead and for gReadSG, giving
    // f0.sg and f7.sg; without the number the second mkfifo would fail because the file exists.
    std::string const n = std::to_string(k++) + ".";
    std::string const fifo = dir.file("f" + n + r.ext), dev = dir.file("z" + n + r.ext);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A link, because making a device node needs special rights; the refusal therefore has to look
    // at what the link leads to.
    ASSERT_EQ(symlink("/dev/zero", dev.c_str()), 0);
    // Both paths go through the same checks: the FIFO directly, the device through its link.
    for (std::string const& path : {fifo, dev}) {
      // In a child, since the refusal ends the process. Opening a FIFO for reading normally blocks
      // until a writer opens it, and no writer ever comes here.
      vxtest::ChildResult c = vxtest::run_in_child([&](std::string&) { r.read(path.c_str()); }, 20);
      EXPECT_EQ(c.status, 1) << r.name << " " << path;
      // The message carries the given path, so for the link it is the link's name and not
      // /dev/zero.
      EXPECT_NE((c.out + c.err).find(path + " is not a regular file (a pipe or a device)"), std::string::npos)
          << r.name << " " << path << ": " << c.out << c.err;
    }
  }
}

// Under the scope a script binding opens, a refusal is an error the caller
// catches, and the process goes on.
TEST(BadFileTest, RefusalIsAnErrorTheCallerCatches) {
  struct {
    char const* file;
    char const* text;
    char const* message;
    char const* then;  // the next line of the error, or null
    char const* reader;
  } const cases[] = {
      {"w.sg", "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n1 2\n0 abc\nEND\n",
       "w.sg: line 6: 'abc' is not a number (coordinate 2 of node 1 of 1 in section NODES)", nullptr, "gReadSG("},
      // The cause and then what it did to its block, as a script's
      // protected call gets them.
      {"w.grid", GFTEST_GRID_SCRIPT("0 0\n1 0\n0 1\n", "1 2 3.5\n"),
       "w.grid: line 13: data block of IArray2, row 1: '3.5' is not an integer (column 3)",
       "w.grid: the data block ending at line 14 is incomplete.", "gReadLDF("},
  };
  for (auto const& c : cases) {
    vxtest::TempDir dir("gridfiles");
    // While this object lives, a refusal throws ErrorFatal instead of ending the process, so the
    // test needs no child. It is made before the read and anew for each case.
    ErrorRaiseScope scope;
    try {
      gRead(dir.write(c.file, c.text).c_str());
      // Reached only if gRead returns, which means the bad file was taken.
      ADD_FAILURE() << c.file << " read";
    } catch (ErrorFatal const& e) {
      EXPECT_NE(e.text.find(c.message), std::string::npos) << e.text;
      if (c.then) {
        // The follow-up must stand directly on the next line and begin with the full path, hence
        // the joined search text. Two separate searches would also accept the lines apart or in
        // the wrong order.
        EXPECT_NE(e.text.find(std::string(c.message) + "\n" + dir.file(c.then)), std::string::npos) << e.text;
      }
      // The label names the reader and the path, for example gReadSG( then the file and a closing
      // bracket. gRead picks the reader, so this also shows which one ran.
      EXPECT_NE(e.text.find(c.reader + dir.file(c.file) + ")"), std::string::npos) << e.text;
    }
  }
}

// Writers and readers on a file that cannot be opened.
struct Unopenable {
  char const* name;
  // Takes the directory of the running test and builds its own path from it. As a function it runs
  // inside the child, grid and all, not when the table is set up.
  std::function<void(std::string const& dir)> call;
  // The writers' message for a failed open speaks of parameter 2, which is the path in calls such
  // as gWriteSG(grid, path).
  char const* message;
};

void PrintTo(Unopenable const& c, std::ostream* os) { *os << c.name; }

// The failing opens for writing aim at a subdirectory "no" that is never created, so they fail
// whatever rights the test has. mesh_of_a_line names a directory that exists and is refused for
// its dimension instead; the read_ cases name a file that is not there.
Unopenable const unopenable[] = {
    {"grid", [](std::string const& d) { gWriteGrid(plane_grid(), (d + "/no/a.grid").c_str()); },
     "file write open failed (param 2)"},
    {"xgrid", [](std::string const& d) { gWriteXGrid(plane_grid(), (d + "/no/a.xgrid").c_str()); },
     "file write open failed (param 2)"},
    {"psg", [](std::string const& d) { gWritePSG(plane_grid(), (d + "/no/a.psg").c_str()); },
     "file write open failed (param 2)"},
    {"sg", [](std::string const& d) { gWriteSG(plane_grid(), (d + "/no/a.sg").c_str()); },
     "file write open failed (param 2)"},
    {"mesh", [](std::string const& d) { gWriteMesh(plane_grid(), (d + "/no/a.mesh").c_str()); },
     "file write open failed (param 2)"},
    {"eleb", [](std::string const& d) { gWriteELEB(plane_grid(), (d + "/no/a.eleb").c_str()); },
     "file write open failed (param 2)"},
    {"ele", [](std::string const& d) { gWriteELE(plane_grid(), (d + "/no/a.ele").c_str()); },
     "file write open failed (param 2)"},
    {"dump", [](std::string const& d) { gDump(plane_grid(), (d + "/no/a.dump").c_str()); },
     "file write open failed (param 2)"},
    {"mesh_of_a_line", [](std::string const& d) { gWriteMesh(line_grid(), (d + "/a.mesh").c_str()); },
     "mesh files have dim 2  or 3"},
    {"read_psg", [](std::string const& d) { gReadPSG((d + "/none.psg").c_str()); }, "file read open failed"},
    {"read_sg", [](std::string const& d) { gReadSG((d + "/none.sg").c_str()); }, "file read open failed"},
    {"read_mesh", [](std::string const& d) { gReadMesh((d + "/none.mesh").c_str()); }, "file read open failed"},
};

class UnopenableTest : public ::testing::TestWithParam<Unopenable> {};

TEST_P(UnopenableTest, EndsTheProcessWritingNothing) {
  vxtest::TempDir dir("gridfiles");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { GetParam().call(dir.path()); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find(GetParam().message), std::string::npos) << r.out << r.err;
  // Matters for mesh_of_a_line, whose target lies in the test's directory itself: the dimension
  // has to be refused before the file holds anything.
  EXPECT_EQ(vxtest::read_file(dir.file("a.mesh")), "");
}

INSTANTIATE_TEST_SUITE_P(Calls, UnopenableTest, ::testing::ValuesIn(unopenable),
                         [](::testing::TestParamInfo<Unopenable> const& i) { return std::string(i.param.name); });

// The element files are all opened before one is written: a refused third
// file leaves none of the three.
TEST(UnopenableTest, ElementFilesAllOrNone) {
  vxtest::TempDir dir("gridfiles");
  mkdir(dir.file("x.edge").c_str(), 0700);  // a directory cannot be opened for writing
  vxtest::ChildResult r =
      vxtest::run_in_child([&](std::string&) { gWriteELEB(plane_grid(), dir.file("x.eleb").c_str()); });
  EXPECT_EQ(r.status, 1);
  // Were the files created one after another under their final names, these two would exist by the
  // time x.edge is refused.
  EXPECT_NE(access(dir.file("x.node").c_str(), F_OK), 0);
  EXPECT_NE(access(dir.file("x.ele").c_str(), F_OK), 0);
}

// A write that fails part way (here a file size limit, as a full disk
// would) ends the process with the file's name and the system's reason and
// leaves every older file of the set as it was, and no temporary.
struct Overfull {
  char const* name;
  std::function<void(std::string const& dir)> call;
  std::vector<char const*> files;  // the older files the write would replace
};

void PrintTo(Overfull const& c, std::ostream* os) { *os << c.name; }

// Each written in far more than the limit's 4096 bytes.
Ptr<Grid> big_plane() {
  return createDomain2d(createCoordList(60, 0, 3), createCoordList(40, 0, 2))->getGrid();
}
Ptr<Grid> big_box() { return masked_box(MaskList::SELECT_FIRST); }

Overfull const overfull[] = {
    {"grid", [](std::string const& d) { gWriteGrid(big_plane(), (d + "/a.grid").c_str()); }, {"a.grid"}},
    {"xgrid", [](std::string const& d) { gWriteXGrid(big_plane(), (d + "/a.xgrid").c_str()); }, {"a.xgrid"}},
    {"psg", [](std::string const& d) { gWritePSG(big_plane(), (d + "/a.psg").c_str()); }, {"a.psg"}},
    {"sg", [](std::string const& d) { gWriteSG(big_plane(), (d + "/a.sg").c_str()); }, {"a.sg"}},
    {"mesh", [](std::string const& d) { gWriteMesh(big_plane(), (d + "/a.mesh").c_str()); }, {"a.mesh"}},
    {"dump", [](std::string const& d) { gDump(big_plane(), (d + "/a.dump").c_str()); }, {"a.dump"}},
    {"eleb", [](std::string const& d) { gWriteELEB(big_plane(), (d + "/a.eleb").c_str()); },
     {"a.node", "a.ele", "a.edge"}},
    {"ele_in_space", [](std::string const& d) { gWriteELE(big_box(), (d + "/a.ele").c_str()); },
     {"a.node", "a.ele", "a.face"}},
};

class OverfullTest : public ::testing::TestWithParam<Overfull> {};

TEST_P(OverfullTest, KeepsTheOlderFiles) {
  vxtest::TempDir dir("gridfiles");
  // Written by the parent before the child sets its limit, so the limit does not touch it. The
  // content serves as a mark: a file cut short, emptied or replaced would read differently.
  for (char const* f : GetParam().files) dir.write(f, "older\n");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    // The default action for this signal is to kill the process, and then there would be neither
    // status 1 nor a message.
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    // Soft and hard limit, in bytes per file. A lowered hard limit cannot be raised again without
    // special rights, so it is set in the child, where it ends with the process.
    struct rlimit lim = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &lim);
    GetParam().call(dir.path());
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("File too large"), std::string::npos) << r.out << r.err;
  // The name in the message is the one the caller gave, not that of a temporary. It stops at "a."
  // because the set of element files has several extensions.
  EXPECT_NE((r.out + r.err).find("file write failed: " + dir.path() + "/a."), std::string::npos)
      << r.out << r.err;
  // Read in the parent after the child has ended, so this is the state on disk that a failed write
  // leaves behind.
  for (char const* f : GetParam().files) EXPECT_EQ(vxtest::read_file(dir.file(f)), "older\n") << f;
  // grep -q ends with 0 if a listed name holds the text, which would be a leftover temporary, and
  // with 1 if none does. system returns the wait status, so that 1 arrives as 256, and "0" stands
  // for the bad outcome.
  std::string const left = vxtest::run_in_child([&](std::string& report) {
                             report = std::to_string(system(("ls -a '" + dir.path() +
                                                             "' | grep -q vixmoor-out").c_str()));
                           }).report;
  EXPECT_NE(left, "0") << "a temporary was left";
}

INSTANTIATE_TEST_SUITE_P(Writers, OverfullTest, ::testing::ValuesIn(overfull),
                         [](::testing::TestParamInfo<Overfull> const& i) { return std::string(i.param.name); });

// Names no reader or writer takes: a line, an empty result, the process lives.
struct Unknown {
  char const* path;
  // What the message must show as the extension, which may be empty or hold a slash.
  char const* extension;
};

void PrintTo(Unknown const& c, std::ostream* os) { *os << c.path; }

// Upper case counts as another format, and in "dir.new/file" the last dot stands in the directory,
// which makes "new/file" the extension. Files ending in .eleb and .dump can be written with
// gWriteELEB and gDump, yet gRead takes neither.
Unknown const unknown[] = {{"a.GRID", "GRID"},   {"dir.new/file", "new/file"}, {"a.eleb", "eleb"},
                           {"a.dump", "dump"},   {"noextension", ""},          {"a.grid.bak", "bak"}};

class UnknownTest : public ::testing::TestWithParam<Unknown> {};

// Unlike a refused file, an unknown name does not end the process: gRead returns an empty pointer
// and the status stays 0. The files are never created, so the name alone decides the outcome.
TEST_P(UnknownTest, ReadGivesNothingAndGoesOn) {
  // Relative names: the extension is taken after the last '.' of the whole path.
  vxtest::TempDir dir("gridfiles");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    // Relative names are resolved in the empty temporary directory. If the change fails, report
    // stays unset and the comparison with "empty" below fails, so this does not pass unnoticed.
    if (chdir(dir.path().c_str()) != 0) return;
    report = gRead(GetParam().path) ? "grid" : "empty";
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "empty");
  // The newline right after the extension makes the match exact: for "a.grid.bak" the line has to
  // end in "bak", and for "noextension" in the blank after "format".
  std::string const line = std::string("error: unable to handle grid format ") + GetParam().extension + "\n";
  EXPECT_NE((r.out + r.err).find(line), std::string::npos) << r.out << r.err;
}

// No name function here: the paths hold dots and slashes, which test names may not, so the cases
// are numbered.
INSTANTIATE_TEST_SUITE_P(Names, UnknownTest, ::testing::ValuesIn(unknown));

// A grid taken for written would be lost: the refusal is an error.
TEST(UnknownTest, WriteRefusesWithAnError) {
  vxtest::TempDir dir("gridfiles");
  // geom is among the extensions given to gRead further up; writing it is refused all the same.
  for (char const* name : {"a.geom", "a.GRID", "a.txt"}) {
    std::string const path = dir.file(name);
    vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { gWrite(plane_grid(), path.c_str()); });
    EXPECT_EQ(r.status, 1) << name;
    // Drops the "a." in front: "a.geom" gives "geom".
    std::string const ext = std::string(name).substr(2);
    EXPECT_NE((r.out + r.err).find("unable to handle grid format " + ext), std::string::npos) << r.out << r.err;
    // As with gRead, the error carries the failed call, here with g standing literally for the
    // grid.
    EXPECT_NE((r.out + r.err).find("gWrite(g," + path + ")"), std::string::npos) << r.out << r.err;
    // Nothing may be left at the path: even an empty file could be taken for a written grid.
    EXPECT_NE(access(path.c_str(), F_OK), 0) << name;
  }
}

TEST(UnknownTest, NoNameIsAnError) {
  // A null name has to end in the ordinary refusal with status 1; a child killed by a signal would
  // have no message to match.
  vxtest::ChildResult r = vxtest::run_in_child([](std::string&) { gRead(nullptr); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("gRead: no file name"), std::string::npos) << r.out << r.err;
  // The grid is one the other tests write, so the name alone is what gets refused.
  r = vxtest::run_in_child([](std::string&) { gWrite(plane_grid(), nullptr); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("gWrite: no file name"), std::string::npos) << r.out << r.err;
}

TEST(WriteXXX, ChecksTheNameAndWritesNothing) {
  vxtest::TempDir dir("gridfiles");
  // Runs gWriteXXX in a child whose working directory is dir, so a file made under a relative name
  // would turn up where the checks below look.
  auto in_dir = [&](char const* name) {
    return vxtest::run_in_child([&, name](std::string&) {
      if (chdir(dir.path().c_str()) == 0) gWriteXXX(plane_grid(), name);
    });
  };
  // Slash, underscore, dash, tilde, hash, digits and dots are all accepted in a name.
  vxtest::ChildResult ok = in_dir("out/run_1-final~#2.dat");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ((ok.out + ok.err).find("not valid"), std::string::npos) << ok.out << ok.err;
  // The blank is what makes this name invalid. The status is still 0: this refusal prints its line
  // and lets the process go on.
  vxtest::ChildResult bad = in_dir("my file.dat");
  EXPECT_EQ(bad.status, 0);
  EXPECT_NE((bad.out + bad.err).find("gfile ... choosen filename is not valid: \"my file.dat\" - no file written.\n"),
            std::string::npos)
      << bad.out << bad.err;
  EXPECT_NE(access(dir.file("my file.dat").c_str(), F_OK), 0);
  // An accepted name writes nothing either: not even the directory of "out/run_1-final~#2.dat" is
  // made.
  EXPECT_NE(access(dir.file("out").c_str(), F_OK), 0);
}

}  // namespace
