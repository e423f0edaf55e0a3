// Every output file of 1.4.1 for the switches that change it (numbering,
// markers, attributes, second order, the files for other programs), written
// from small built meshes and compared with files checked in beside the
// tests. Setting QEMBRA141_WRITE_GOLDEN=1 rewrites them (review the
// difference before committing it).
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "qembra141/output/tests/output_fixtures.h"
#include "vxtest/paths.h"
#include "qembra/tests/scratchfiles.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

using qembra_tests::filesin;

// The scratch directory is not part of what is compared.
std::string stripped(const std::string& file, const std::string& dir) {
  std::string text = vxtest::read_file(file);
  for (size_t at; (at = text.find(dir + "/")) != std::string::npos;) text.erase(at, dir.size() + 1);
  return text;
}

// The writers a case runs, in the pipeline's order.
enum steps : unsigned {
  HIGHORDER = 1u << 0,
  NODES = 1u << 1,
  METRICS = 1u << 2,
  ELEMENTS = 1u << 3,
  FACES = 1u << 4,
  HULLFACES = 1u << 5,
  SUBFACES = 1u << 6,
  EDGES = 1u << 7,
  SMESH = 1u << 8,
  MEDIT = 1u << 9,
  GID = 1u << 10,
  OFF = 1u << 11,
  NEIGHBORS = 1u << 12,
  PBC = 1u << 13,
};

void writeall(qembramesh& m, unsigned s) {
  if (s & HIGHORDER) m.highorder();
  if (s & NODES) m.outnodes(nullptr);
  if (s & METRICS) m.outmetrics(nullptr);
  if (s & ELEMENTS) m.outelements(nullptr);
  if (s & FACES) m.outfaces(nullptr);
  if (s & HULLFACES) m.outhullfaces(nullptr);
  if (s & SUBFACES) m.outsubfaces(nullptr);
  if (s & EDGES) m.outsubsegments(nullptr);
  if (s & SMESH) m.outsmesh(m.behavior->outfilename);
  if (s & MEDIT) m.outmesh2medit(m.behavior->outfilename);
  if (s & GID) m.outmesh2gid(m.behavior->outfilename);
  if (s & OFF) m.outmesh2off(m.behavior->outfilename);
  if (s & NEIGHBORS) m.outneighbors(nullptr);
  if (s & PBC) m.outpbcnodes(nullptr);
}

struct goldencase {
  const char* name;
  meshinput (*make)();
  const char* switches;
  unsigned steps;
};
void PrintTo(const goldencase& c, std::ostream* os) { *os << c.name; }

const unsigned kMesh = NODES | ELEMENTS | FACES | NEIGHBORS | OFF;
const unsigned kOthers = SMESH | MEDIT | GID | OFF;

meshinput markedcuberegionsfrom1() {
  meshinput d = markedcubewithregions();
  d.firstnumber = 1;
  return d;
}

const goldencase goldencases[] = {
    // Numbering from the input's first index, and -z against it.
    {"cube", cube5, "nQ", kMesh | MEDIT | GID},
    {"cube_from1", cubefrom1, "nQ", kMesh},
    {"cube_from1_z", cubefrom1, "nzQ", kMesh},
    {"cube_from0_z", cube5, "nzQ", kMesh},
    {"cube_hull", cube5, "Q", NODES | ELEMENTS | HULLFACES},
    // Ten nodes a tetrahedron; the boundary nodes take the facets' markers.
    {"cube_o2", markedcube, "po2nQ", HIGHORDER | NODES | ELEMENTS | NEIGHBORS},
    // Markers and attributes of a complex, and its files for other programs.
    {"marked", markedcube, "pnnQ", NODES | METRICS | ELEMENTS | SUBFACES | EDGES | NEIGHBORS | kOthers},
    {"marked_regions_from1", markedcuberegionsfrom1, "pQ", SMESH},
    {"marked_allfaces", markedcube, "pQ", FACES},
    {"facetmarkers_nosubfaces", facetmarkersonly, "Q", FACES},
    {"marked_from1_z", markedcubefrom1, "pnnzQ", NODES | ELEMENTS | SUBFACES | EDGES | kOthers},
    {"marked_noboundary", markedcube, "pBQ", NODES | SUBFACES | SMESH},
    {"marked_quality", markedcube, "pqQ", NODES | METRICS},
    {"cube_quality", cube5, "qQ", NODES | METRICS},
    {"regions", regioncube, "pAnQ", ELEMENTS | NEIGHBORS | MEDIT | GID},
    {"periodic", periodiccube, "pQ", NODES | PBC},
    {"periodic_from1_z", periodiccubefrom1, "pzQ", PBC},
};

class Golden : public ::testing::TestWithParam<goldencase> {};

TEST_P(Golden, FilesMatch) {
  const goldencase& c = GetParam();
  vxtest::TempDir dir("golden141");
  meshinput d = c.make();
  d.switches = c.switches;
  builtmesh bm(d);
  finishmesh(bm);
  std::strcpy(bm.b.outfilename, dir.file("out").c_str());
  std::strcpy(bm.b.commandline, "qembra -test");
  std::string printed;
  ASSERT_EQ(thrown([&] { writeall(bm.m, c.steps); }, &printed), 0) << printed;

  const std::string golden = vxtest::path("QEMBRA141_OUTPUT_TESTDATA") + "/" + c.name;
  const std::set<std::string> made = filesin(dir.path());
  if (std::getenv("QEMBRA141_WRITE_GOLDEN") != nullptr) {
    ::mkdir(golden.c_str(), 0777);
    for (const std::string& f : made) {
      std::ofstream(golden + "/" + f, std::ios::binary) << stripped(dir.file(f), dir.path());
    }
  }
  EXPECT_EQ(made, filesin(golden));
  for (const std::string& f : made) {
    EXPECT_EQ(stripped(dir.file(f), dir.path()), vxtest::read_file(golden + "/" + f)) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(goldencases));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
