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
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

// A bad file, the reader given it, the message of the end.
struct BadFile {
  char const* name;
  char const* extension;
  char const* text;
  char const* message;
};

void PrintTo(BadFile const& c, std::ostream* os) { *os << c.name; }

char const* const psg_tail = "CELLNODES\n0\nZONECELLS\n1\n1\nZONEREGIONS\n0\nBFACENODES\n0\n";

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
    {"mesh_quadrilaterals", "mesh", "MeshVersionFormatted 1\nDimension 2\nQuadrilaterals 0\nEnd\n",
     "unable to process quadrilaterals"},
    {"mesh_edges_in_space", "mesh", "MeshVersionFormatted 1\nDimension 3\nEdges 0\nEnd\n",
     "unable to process edges in 3D"},
    {"mesh_ridges", "mesh", "MeshVersionFormatted 1\nDimension 3\nRidges 0\nEnd\n", "unable to process ridges"},
    {"mesh_hexaedra", "mesh", "MeshVersionFormatted 1\nDimension 3\nHexaedra 0\nEnd\n",
     "unable to process hexaedra"},
    {"mesh_corners", "mesh", "MeshVersionFormatted 1\nCorners 0\nEnd\n", "unable to process corners"},
    {"mesh_required_vertices", "mesh", "MeshVersionFormatted 1\nRequiredVertices 0\nEnd\n",
     "unable to required vertices"},
    {"mesh_required_edges", "mesh", "MeshVersionFormatted 1\nRequiredEdges 0\nEnd\n", "unable to required edges"},
    {"mesh_unknown_keyword", "mesh", "MeshVersionFormatted 1\nDimension 2\nNormals 0\nEnd\n", "expect 'End'"},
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
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, EndsTheProcessWithItsMessage) {
  BadFile const& c = GetParam();
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.write(std::string("bad.") + c.extension, c.text);
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { gRead(path.c_str()); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find("gRead(" + path + ")"), std::string::npos) << "context label";
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(bad_files),
                         [](::testing::TestParamInfo<BadFile> const& i) { return std::string(i.param.name); });

TEST(BadFileTest, MeshRefusalsNameTheirModule) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.write("q.mesh", "MeshVersionFormatted 1\nQuadrilaterals 0\nEnd\n");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { gReadMesh(path.c_str()); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("gReadMesh"), std::string::npos) << r.out << r.err;
}

// Writers and readers on a file that cannot be opened.
struct Unopenable {
  char const* name;
  std::function<void(std::string const& dir)> call;
  char const* message;
};

void PrintTo(Unopenable const& c, std::ostream* os) { *os << c.name; }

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
  for (char const* f : GetParam().files) dir.write(f, "older\n");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    struct rlimit lim = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &lim);
    GetParam().call(dir.path());
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("File too large"), std::string::npos) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find("file write failed: " + dir.path() + "/a."), std::string::npos)
      << r.out << r.err;
  for (char const* f : GetParam().files) EXPECT_EQ(vxtest::read_file(dir.file(f)), "older\n") << f;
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
  char const* extension;
};

void PrintTo(Unknown const& c, std::ostream* os) { *os << c.path; }

Unknown const unknown[] = {{"a.GRID", "GRID"},   {"dir.new/file", "new/file"}, {"a.eleb", "eleb"},
                           {"a.dump", "dump"},   {"noextension", ""},          {"a.grid.bak", "bak"}};

class UnknownTest : public ::testing::TestWithParam<Unknown> {};

TEST_P(UnknownTest, ReadGivesNothingAndGoesOn) {
  // Relative names: the extension is taken after the last '.' of the whole path.
  vxtest::TempDir dir("gridfiles");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    if (chdir(dir.path().c_str()) != 0) return;
    report = gRead(GetParam().path) ? "grid" : "empty";
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "empty");
  std::string const line = std::string("error: unable to handle grid format ") + GetParam().extension + "\n";
  EXPECT_NE((r.out + r.err).find(line), std::string::npos) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Names, UnknownTest, ::testing::ValuesIn(unknown));

// A grid taken for written would be lost: the refusal is an error.
TEST(UnknownTest, WriteRefusesWithAnError) {
  vxtest::TempDir dir("gridfiles");
  for (char const* name : {"a.geom", "a.GRID", "a.txt"}) {
    std::string const path = dir.file(name);
    vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) { gWrite(plane_grid(), path.c_str()); });
    EXPECT_EQ(r.status, 1) << name;
    std::string const ext = std::string(name).substr(2);
    EXPECT_NE((r.out + r.err).find("unable to handle grid format " + ext), std::string::npos) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("gWrite(g," + path + ")"), std::string::npos) << r.out << r.err;
    EXPECT_NE(access(path.c_str(), F_OK), 0) << name;
  }
}

TEST(WriteXXX, ChecksTheNameAndWritesNothing) {
  vxtest::TempDir dir("gridfiles");
  auto in_dir = [&](char const* name) {
    return vxtest::run_in_child([&, name](std::string&) {
      if (chdir(dir.path().c_str()) == 0) gWriteXXX(plane_grid(), name);
    });
  };
  vxtest::ChildResult ok = in_dir("out/run_1-final~#2.dat");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ((ok.out + ok.err).find("not valid"), std::string::npos) << ok.out << ok.err;
  vxtest::ChildResult bad = in_dir("my file.dat");
  EXPECT_EQ(bad.status, 0);
  EXPECT_NE((bad.out + bad.err).find("gfile ... choosen filename is not valid: \"my file.dat\" - no file written.\n"),
            std::string::npos)
      << bad.out << bad.err;
  EXPECT_NE(access(dir.file("my file.dat").c_str(), F_OK), 0);
  EXPECT_NE(access(dir.file("out").c_str(), F_OK), 0);
}

}  // namespace
