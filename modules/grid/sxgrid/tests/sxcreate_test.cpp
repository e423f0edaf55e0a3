// Creation by registered constructor: the file <base>.dat, its compressed
// twin <base>.datz read through gzip (started without a shell, so blanks,
// quotes and ";" stay part of the name), data pointers, long names, a
// missing gzip, and the proxies run on every grid.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "grid/sxgrid/tests/sxtest.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

using namespace sxtest;

namespace {

// Puts a grid text under <base>.dat, compressed under <base>.datz, or both, calls sxCreate in that
// directory and tells from the node count which one was read: the fixture has five nodes, ONE_NODE
// has one. Further tests hide gzip, go to the limit of the name length and pass a Grid through the
// data pointer. Registered constructors and proxies stay for the life of the process, so they are
// registered once and proxy calls are counted as differences.
std::string twotet_dat() { return vxtest::read_file(vxtest::path("SXGRID_FIXTURES") + "/twotet.dat"); }

// ASSERT_ macros need a void function, and a failure returns from this helper only, not from the
// test that called it.
void write_gz(std::string const& path, std::string const& text) {
  gzFile z = gzopen(path.c_str(), "wb");
  ASSERT_NE(z, nullptr);
  // gzwrite returns the number of uncompressed bytes it took, so it is compared with the size of
  // the text.
  ASSERT_EQ(gzwrite(z, text.data(), (unsigned)text.size()), (int)text.size());
  gzclose(z);
}

struct CreateCase {
  char const* name;     // handed to sxCreate
  char const* plain;    // the file's text under <base>.dat, or null
  char const* packed;   // compressed under <base>.datz, or null
  int nodes;            // of the grid made; 0 when none is made
};
void PrintTo(CreateCase const& c, std::ostream* os) { *os << c.name; }
class SxCreate : public ::testing::TestWithParam<CreateCase> {};

char const* const TWOTET = "twotet";  // stands for the fixture's text
char const* const ONE_NODE = "nodes 1\n0 0 0\ncells 0\nbfaces 0\n";

// Compares the address, not the characters, so a row must use the constant TWOTET itself. Null
// would end in std::string; the callers test for it first.
std::string text_of(char const* t) { return t == TWOTET ? twotet_dat() : std::string(t); }

TEST_P(SxCreate, FromFileOrCompressedFile) {
  CreateCase const& c = GetParam();
  register_dat();
  vxtest::TempDir dir("sxcreate");
  InDir in(dir.path());
  // Cuts at the last dot: "a;b.dat" gives "a;b", and "grid" stays whole. For "grid.msh" the text
  // goes to grid.dat, yet no grid may come of it.
  std::string const n = c.name, base = n.substr(0, n.rfind('.') == std::string::npos ? n.size() : n.rfind('.'));
  if (c.plain) dir.write(base + ".dat", text_of(c.plain));
  if (c.packed) write_gz(dir.file(base + ".datz"), text_of(c.packed));
  testing::internal::CaptureStdout();
  sxGridStruct* g = sxCreate(c.name, nullptr);
  std::string const said = testing::internal::GetCapturedStdout();
  if (!c.nodes) {
    EXPECT_EQ(g, nullptr);
    EXPECT_NE(said.find(std::string("Creation of ") + c.name + " failed"), std::string::npos) << said;
    return;
  }
  ASSERT_NE(g, nullptr) << said;
  EXPECT_EQ(sxNumber(g, sxNodes), c.nodes);
  EXPECT_STREQ(sxName(g), c.name);
  EXPECT_NE(said.find(std::string("3 dimensional grid ") + c.name + " created"), std::string::npos) << said;
  sxDestroy(g);
}

// Where both files are given, the node count decides: 1 in the third row means the compressed file
// was used after the plain one failed, 1 in the fourth that the plain file came first.
CreateCase const create_cases[] = {
    {"grid.dat", TWOTET, nullptr, 5},
    {"grid.dat", nullptr, TWOTET, 5},
    {"grid.dat", "not a grid", ONE_NODE, 1},  // a plain file without a grid still tries the other
    {"grid.dat", ONE_NODE, TWOTET, 1},
    {"grid", TWOTET, nullptr, 5},  // no extension: every constructor
    {"a;b.dat", TWOTET, nullptr, 5},
    {"c;d 'e' \"f\" $(false).dat", nullptr, TWOTET, 5},
    {"-x.dat", nullptr, TWOTET, 5},
    {"grid.msh", TWOTET, nullptr, 0},
    {"none.dat", nullptr, nullptr, 0},
};
// The cases keep their default index names, because "grid.dat" occurs several times and gtest
// wants unique names of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SxCreate, SxCreate, ::testing::ValuesIn(create_cases));

TEST(SxCreateMore, WithoutGzipNothingIsMade) {
  register_dat();
  vxtest::TempDir dir("sxcreate");
  InDir in(dir.path());
  write_gz(dir.file("grid.datz"), twotet_dat());
  // Copied into a string, since setenv may change the text getenv points to.
  std::string const path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The only directory searched now holds nothing but grid.datz, so gzip cannot be found.
  setenv("PATH", dir.path().c_str(), 1);
  testing::internal::CaptureStdout();
  sxGridStruct* g = sxCreate("grid.dat", nullptr);
  std::string const said = testing::internal::GetCapturedStdout();
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(g, nullptr);
  EXPECT_NE(said.find("Creation of grid.dat failed"), std::string::npos) << said;
}

TEST(SxCreateMore, NamesOf128CharactersOrMoreAreRefused) {
  register_dat();
  vxtest::TempDir dir("sxcreate");
  InDir in(dir.path());
  // The file exists under this name, so a refusal can only come from the length.
  std::string const base(124, 'g');  // base.dat has 128 characters
  dir.write(base + ".dat", twotet_dat());
  dir.write(std::string(123, 'h') + ".dat", twotet_dat());
  // base alone has 124 characters and is refused as well: with ".dat" added it reaches 128.
  for (std::string const& n : {base + ".dat", base, std::string(200, 'n') + ".dat"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(sxCreate(n.c_str(), nullptr), nullptr) << n.size();
    std::string const said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("characters refused (at most 127)"), std::string::npos) << said;
  }
  sxGridStruct* g = sxCreate((std::string(123, 'h') + ".dat").c_str(), nullptr);  // 127
  ASSERT_NE(g, nullptr);
  sxDestroy(g);
}

int proxies_run = 0, proxies_destroyed = 0;
// The cast is unchecked: data must point to a Ptr<Grid>.
sxGridStruct* from_memory(char*, void* data) { return sxCreate2(*static_cast<Ptr<Grid>*>(data)); }

TEST(SxCreateMore, DataPointerAndProxies) {
  // Keeps a repeated run in the same process from registering the proxies again, which would raise
  // each counter by 2 per grid.
  static bool once = false;
  if (!once) {
    once = true;
    sxRegisterConstructor("memory", from_memory);
    sxRegisterProxyConstructor([](sxGridStruct*) { ++proxies_run; });
    sxRegisterProxyDestructor([](sxGridStruct*) { ++proxies_destroyed; });
  }
  int const made = proxies_run, gone = proxies_destroyed;
  Ptr<Grid> grid = twotet();
  sxGridStruct* g = sxCreate("memory.any", &grid);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(sxNumber(g, sxCells), 2);
  EXPECT_EQ(g->set_additional_data, &sxSetAdditionalData);
  EXPECT_EQ(proxies_run, made + 1);
  sxDestroy(g);
  EXPECT_EQ(proxies_destroyed, gone + 1);
  // The same pointer does not help a name for which no constructor is registered, whereas
  // memory.any reached "memory".
  EXPECT_EQ(sxCreate("other.any", &grid), nullptr);
}

}  // namespace
