// What the 1.4.1 readers leave behind in the cases their rules single out:
// a refused .var section, a refused or accepted .mtr, the "[" of a .pbc
// matrix, added points, second-order tetrahedra.
#include "qembra141/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <string>

using namespace qiotest;
using qembra_141::qembraio;

namespace {

// Four points with one attribute each, always 7. No .mtr text below contains a 7, so a 7 found
// after a read can only come from here.
const std::string kNode = "4 3 1 0\n1 0 0 0 7\n2 1 0 0 7\n3 0 1 0 7\n4 0 0 1 7\n";

TEST(IoSide, RefusedVarSectionIsFreedAndEarlierOnesKept) {
  ScratchDir dir;
  // The first section is complete. The second announces two records, and its last one, "2 3", ends
  // before all its fields are there.
  dir.write("s.var", "1\n1 3 0.5\n2\n1 1 2 0.25\n2 3\n");
  IO io;
  Outcome o = capture([&] { return io.load_var(dir.file("s").c_str()); });
  EXPECT_EQ(o.kind, THROW1);
  EXPECT_EQ(io.numberoffacetconstraints, 1);
  // The list holds the fields after the running number: the record "1 3 0.5" becomes 3 at index 0
  // and 0.5 at index 1.
  EXPECT_EQ(io.facetconstraintlist[1], 0.5);
  // One good record had been read before the bad one, yet the count goes back to zero together
  // with the list.
  EXPECT_EQ(io.numberofsegmentconstraints, 0);
  EXPECT_EQ(io.segmentconstraintlist, nullptr);
  EXPECT_EQ(io.numberofnodeconstraints, 0);

  // A count the rest of the file cannot hold ends the read with no count
  // left standing without its list.
  dir.write("t.var", "1\n1 3 0.5\n2\n");
  IO cut;
  o = capture([&] { return cut.load_var(dir.file("t").c_str()); });
  EXPECT_EQ(o.kind, THROW1);
  EXPECT_NE(o.out.find("  Error:  Unexpected end of file in " + dir.file("t.var") + "."),
            std::string::npos)
      << o.out;
  EXPECT_EQ(cut.numberofsegmentconstraints, 0);
  EXPECT_EQ(cut.segmentconstraintlist, nullptr);
}

TEST(IoSide, MetricsReplaceTheAttributesOnlyForOneThreeOrSix) {
  ScratchDir dir;
  dir.write("m.node", kNode);
  dir.write("m.mtr", "4 2\n1 1\n2 2\n3 3\n4 4\n");
  IO io;
  std::string base = dir.file("m");
  ASSERT_EQ(capture([&] { return io.load_tetmesh(base.c_str()); }).kind, TRUE_);
  // Two values per point are not taken as attributes, and the mesh still loads with the attribute
  // from the .node file.
  EXPECT_EQ(io.numberofpointattributes, 1);
  EXPECT_EQ(io.pointattributelist[3], 7.0);

  dir.write("m.mtr", "4 6\n1 2 3 4 5 6\n1 1 1 1 1 1\n1 1 1 1 1 1\n1 1 1 1 1 9\n");
  // Reads into the structure that already holds attributes, so the old list of 4 x 1 values has to
  // give way to one of 4 x 6.
  Outcome o = capture([&] { return io.load_mtr(base.c_str()); });
  EXPECT_EQ(o.kind, TRUE_);
  EXPECT_EQ(io.numberofpointattributes, 6);
  EXPECT_EQ(io.pointattributelist[5], 6.0);
  // Six values per point: the last one of the fourth point lies at 3 * 6 + 5 = 23.
  EXPECT_EQ(io.pointattributelist[23], 9.0);
}

TEST(IoSide, PbcValueGluedToTheBracketIsSkipped) {
  ScratchDir dir;
  // "[2" is one field, stepped over: the matrix starts at the 10.
  dir.write("s.pbc", "1\n1 2\nnot yet\n[2 10 11 12\n13 14 15 16 17 18 19 20 21 22 23 24 25\n0\n");
  IO io;
  Outcome o = capture([&] { return io.load_pbc(dir.file("s").c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io.pbcgrouplist[0].transformmatrix[0][0], 10.0);
  // The sixteen values 10 to 25 fill the matrix row by row and run on over the line break.
  EXPECT_EQ(io.pbcgrouplist[0].transformmatrix[3][3], 25.0);
  EXPECT_EQ(io.pbcgrouplist[0].numberofpointpairs, 0);
}

TEST(IoSide, AddedPointsTakeThreeCoordinatesAndIgnoreTheRest) {
  ScratchDir dir;
  dir.write("s-a.node", "2 2 1 1\n1 0.5 0.25 0.125 9 9\n2 1 2 3\n");
  IO io;
  // Set to two dimensions, yet the third coordinate must still be read, as the checks of indices 2
  // and 5 show.
  io.mesh_dim = 2;
  Outcome o = capture([&] { return io.load_addnodes(dir.file("s").c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  ASSERT_EQ(io.numberofaddpoints, 2);
  EXPECT_EQ(io.addpointlist[2], 0.125);
  // The second record has no attribute or marker although the header announces both, and it is
  // accepted. Its third coordinate lies at 1 * 3 + 2 = 5.
  EXPECT_EQ(io.addpointlist[5], 3.0);

  IO none;
  dir.write("z-a.node", "0\n");
  // A count of zero is answered by a false return, not by a throw.
  EXPECT_EQ(capture([&] { return none.load_addnodes(dir.file("z").c_str()); }).kind, FALSE_);
  EXPECT_EQ(none.addpointlist, nullptr);
}

TEST(IoSide, SecondOrderTetrahedraKeepTenCorners) {
  ScratchDir dir;
  std::string node = "10\n";
  // All ten points lie on one line, so the tetrahedron is flat; reading checks the numbers of the
  // corners, not the shape.
  for (int i = 0; i < 10; i++) node += std::to_string(i) + " " + std::to_string(i) + " 0 0\n";
  dir.write("q.node", node);
  dir.write("q.ele", "1 10\n0 0 1 2 3 4 5 6 7 8 9\n");
  IO io;
  ASSERT_EQ(capture([&] { return io.load_tetmesh(dir.file("q").c_str()); }).kind, TRUE_);
  EXPECT_EQ(io.numberofcorners, 10);
  EXPECT_EQ(io.tetrahedronlist[9], 9);
  EXPECT_EQ(io.firstnumber, 0);
}

}  // namespace
