// The other formats, read back with the structure's readers, and the
// numbering of later outputs after a Medit or GiD export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>

#include "qembra/predicates/predicates.h"
#include "qembra/output/tests/output_testutil.h"
#include "qembra/tests/meshbuilder.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Runs the exporters one after another on a single small cube mesh, bounded by its hull triangles
// and two segments, and checks the results through the loaders and as literal text. The calls
// share one mesh, and Medit and GiD number points from 1 even for an input numbered from 0, so the
// order of calls matters: whatever is written after those two must still start at 0. The last test
// covers an empty output name and a file that can't be created.
meshinput shelledcube(int firstnumber) {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1}, {1, 2}};
  d.switches = "pQ";
  d.firstnumber = firstnumber;
  return d;
}

TEST(Export, FormatsReadBack) {
  exactinit();
  vxtest::TempDir dir("export");
  builtmesh bm(shelledcube(0));
  setoutput(bm, dir);
  std::string out;
  ASSERT_EQ(thrown([&] {
              bm.m.outnodes(nullptr);
              bm.m.outsmesh(nullptr);
              bm.m.outmesh2medit(nullptr);
              bm.m.outmesh2gid(nullptr);
              bm.m.outmesh2off(nullptr);
            }, &out), 0) << out;
  std::string base = dir.file("out");

  qembraio poly;
  poly.initialize();
  ASSERT_TRUE(poly.load_poly(base.c_str()));
  EXPECT_EQ(poly.numberofpoints, 8);
  EXPECT_EQ(poly.numberoffacets, 12);
  poly.deinitialize();

  qembraio medit;
  medit.initialize();
  ASSERT_TRUE(medit.load_medit((base + ".mesh").c_str()));
  EXPECT_EQ(medit.numberofpoints, 8);
  // Five tetrahedra have 20 face sides, 12 of them on the hull, which gives (20 + 12) / 2 = 16
  // distinct faces: the 12 hull triangles of the poly file plus 4 inner ones.
  EXPECT_EQ(medit.numberoffacets, 16);
  medit.deinitialize();
  std::string mesh = vxtest::read_file(base + ".mesh");
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // that the file starts with this text.
  EXPECT_EQ(mesh.rfind("MeshVersionFormatted 1\n\nDimension\n3\n\n\n# Set of mesh vertices\n"
                       "Vertices\n8\n0  0  0    0\n", 0), 0u) << mesh;
  EXPECT_NE(mesh.find("\nCorners\n8\n   1\n"), std::string::npos);
  // The segments 0-1 and 1-2 of the input appear as 1 2 and 2 3.
  EXPECT_NE(mesh.find("\nEdges\n2\n    1      2    0\n    2      3    0\n\nEnd\n"),
            std::string::npos) << mesh;

  std::string ele = vxtest::read_file(base + ".ele.msh");
  EXPECT_EQ(ele.rfind("mesh dimension = 3 elemtype tetrahedron nnode = 4\ncoordinates\n"
                      "   1  0 0 0\n", 0), 0u) << ele;
  EXPECT_NE(ele.find("end coordinates\nelements\n    1      1     2     4     5\n"),
            std::string::npos) << ele;
  std::string face = vxtest::read_file(base + ".face.msh");
  EXPECT_NE(face.find("elements\n    1   "), std::string::npos);
  // Unlike the Medit and OFF files, this one lists the hull alone: entry 12 must exist and entry
  // 13 must not.
  EXPECT_NE(face.find("\n   12   "), std::string::npos);
  EXPECT_EQ(face.find("\n   13   "), std::string::npos);

  // OFF after the Medit and GiD exports: still numbered from 0 like the
  // input, every index within the point list.
  qembraio off;
  off.initialize();
  ASSERT_TRUE(off.load_off((base + ".off").c_str()));
  EXPECT_EQ(off.numberofpoints, 8);
  ASSERT_EQ(off.numberoffacets, 16);
  // The range check below subtracts the loader's first number, so indices 1 to 8 with a first
  // number of 1 would pass it too. Finding a raw 0 rules that out.
  bool sawzero = false;
  for (int i = 0; i < off.numberoffacets; i++) {
    const qembraio::polygon& p = off.facetlist[i].polygonlist[0];
    for (int j = 0; j < p.numberofvertices; j++) {
      int v = p.vertexlist[j] - off.firstnumber;
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 8);
      sawzero = sawzero || p.vertexlist[j] == 0;
    }
  }
  EXPECT_TRUE(sawzero);
  off.deinitialize();
  std::string offtext = vxtest::read_file(base + ".off");
  EXPECT_EQ(offtext.rfind("OFF\n8 16 12\n 0  0  0\n", 0), 0u) << offtext;
}

TEST(Export, IndexSlotsSurviveForTheNodeOutput) {
  exactinit();
  vxtest::TempDir dir("export");
  builtmesh bm(shelledcube(0));
  setoutput(bm, dir);
  std::string out;
  qembraio s;
  s.initialize();
  ASSERT_EQ(thrown([&] { bm.m.outmesh2medit(nullptr); bm.m.outmesh2gid(nullptr); bm.m.outelements(&s); }, &out), 0);
  // Starts above every index of the 8 points, so an empty tetrahedron list fails the test as well.
  int low = 99;
  for (int i = 0; i < 4 * s.numberoftetrahedra; i++) low = std::min(low, s.tetrahedronlist[i]);
  EXPECT_EQ(low, 0);
  s.deinitialize();
}

TEST(Export, UnnamedStemAndUncreatableFile) {
  exactinit();
  vxtest::TempDir dir("export");
  builtmesh bm(shelledcube(1));
  bm.b.outfilename[0] = '\0';
  bm.b.quiet = 0;
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The unnamed file goes into the current directory, which belongs to the whole process. It is
  // therefore restored before the checks that follow, and the file is read through the scratch
  // directory's path.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  std::string out;
  int code = thrown([&] { bm.m.outmesh2off(""); }, &out);
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "Writing unnamed.off.\n");
  std::string off = vxtest::read_file(dir.file("unnamed.off"));
  // An input numbered from 1 gives OFF indices from 0.
  EXPECT_NE(off.find("\n3      0  "), std::string::npos) << off;

  code = thrown([&] { bm.m.outmesh2gid("/nonexistent-dir/x"); }, &out);
  // A file that can't be created is reported in the text but throws nothing.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "Writing /nonexistent-dir/x.ele.msh.\n"
                 "File I/O Error:  Cannot create file /nonexistent-dir/x.ele.msh.\n"
                 "  No such file or directory.\n");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
