// Every output file of a run's output steps, for the numbering,
// marker, attribute and naming switches, against files checked in beside
// the tests. Setting QEMBRA142_WRITE_GOLDEN=1 rewrites them (review the
// difference before committing it).
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "qembra/pipeline/pipeline.h"
#include "qembra/predicates/predicates.h"
#include "qembra/tests/meshbuilder.h"
#include "qembra/tests/scratchfiles.h"
#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

using qembra_tests::filesin;

struct goldencase {
  const char* name;
  meshinput (*make)();
  const char* switches;
  inputkindtype kind;
};
void PrintTo(const goldencase& c, std::ostream* os) { *os << c.name; }

const goldencase goldencases[] = {
    {"cube_all", cube5, "fnneevgGOQ", INPUT_NONE},
    {"cube_from1", cubefrom1, "fnneevOQ", INPUT_NONE},
    {"cube_from1_z", cubefrom1, "fnneevOzQ", INPUT_NONE},
    {"cube_noiteration", cube5, "nnIQ", INPUT_NONE},
    {"marked_hull", markedcube, "nneQ", INPUT_NONE},
    {"marked_plc", markedcube, "pnneQ", INPUT_OFF},
    {"marked_plc_all_edges", markedcube, "pfnneegGQ", INPUT_NONE},
    {"marked_plc_noboundary", markedcube, "pfnneeBQ", INPUT_NONE},
};

class Golden : public ::testing::TestWithParam<goldencase> {};

// The golden of one file: the shared one, or the version's own where it
// writes the file differently (1.4.3's edges and Voronoi faces).
std::string goldenfile(const std::string& name, const std::string& f) {
  const std::string own = vxtest::path("QEMBRA_VERSION_TESTDATA") + "/output/" + name + "/" + f;
  struct stat st;
  if (version::kVersion != 142 && ::stat(own.c_str(), &st) == 0) return own;
  return vxtest::path("QEMBRA_OUTPUT_TESTDATA") + "/" + name + "/" + f;
}

TEST_P(Golden, FilesMatch) {
  const goldencase& c = GetParam();
  exactinit();
  vxtest::TempDir dir("golden");
  meshinput d = c.make();
  d.switches = c.switches;
  builtmesh bm(d);
  if (c.kind != INPUT_NONE) bm.b.inputkind = c.kind;
  std::strcpy(bm.b.outfilename, dir.file("out").c_str());
  std::strcpy(bm.b.commandline, "qembra -test");
  std::string printed;
  ASSERT_EQ(thrown([&] { pipeline::writeout(bm.m, nullptr); }, &printed), 0) << printed;

  const std::string golden = vxtest::path("QEMBRA_OUTPUT_TESTDATA") + "/" + c.name;
  std::set<std::string> made = filesin(dir.path());
  if (std::getenv("QEMBRA142_WRITE_GOLDEN") != nullptr && version::kVersion != 142) {
    // A sibling version keeps only the files it writes differently.
    const std::string own = vxtest::path("QEMBRA_VERSION_TESTDATA") + "/output/";
    ::mkdir(own.c_str(), 0777);
    ::mkdir((own + c.name).c_str(), 0777);
    for (const std::string& f : made) {
      std::string text = vxtest::read_file(dir.file(f));
      for (size_t at; (at = text.find(dir.path() + "/")) != std::string::npos;) {
        text.erase(at, dir.path().size() + 1);
      }
      if (text != vxtest::read_file(golden + "/" + f)) {
        std::ofstream(own + c.name + "/" + f, std::ios::binary) << text;
      }
    }
  } else if (std::getenv("QEMBRA142_WRITE_GOLDEN") != nullptr) {
    ::mkdir(golden.c_str(), 0777);
    for (const std::string& f : made) {
      std::string text = vxtest::read_file(dir.file(f));
      // The scratch directory is not part of what is compared.
      for (size_t at; (at = text.find(dir.path() + "/")) != std::string::npos;) {
        text.erase(at, dir.path().size() + 1);
      }
      std::ofstream(golden + "/" + f, std::ios::binary) << text;
    }
  }
  EXPECT_EQ(made, filesin(golden));
  for (const std::string& f : made) {
    std::string text = vxtest::read_file(dir.file(f));
    for (size_t at; (at = text.find(dir.path() + "/")) != std::string::npos;) {
      text.erase(at, dir.path().size() + 1);
    }
    EXPECT_EQ(text, vxtest::read_file(goldenfile(c.name, f))) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(goldencases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
