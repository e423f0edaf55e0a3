// The written mesh of the Delaunay construction, byte for byte: digests of
// the .node, .ele, .face and .neigh files of fixed point sets. The work
// that makes the construction faster must leave every byte alone; a change
// here means a changed insertion, location or flip, never just a new
// layout in memory.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "qembra/delaunay/tests/delaunay_fixture.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// 64-bit FNV-1a of the bytes, as 16 hex digits.
std::string digest(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char s[17];
  std::snprintf(s, sizeof s, "%016" PRIx64, h);
  return s;
}

const char* const kSuffixes[4] = {".node", ".ele", ".face", ".neigh"};

struct digestcase {
  const char* name;
  pointset (*make)();
  const char* digests[4];  // of the files in the order of kSuffixes
};
void PrintTo(const digestcase& c, std::ostream* os) { *os << c.name; }

const digestcase digestcases[] = {
    {"random_10000", [] { return randompoints(10000, 2026); },
     {"d113935d36bc0d5f", "5437d0bbcd28dc29", "23acd845272d3bd1", "751b0621c369178c"}},
    {"random_100000", [] { return randompoints(100000, 2027); },
     {"a3718f86322ebb82", "e6c55af9b823694b", "3a8867d6148558b0", "836c3c3e9f9190ce"}},
    {"lattice_11", [] { return latticeset(11, 0.5); },
     {"c36bc8810bdbcf56", "538719e5d03af26f", "17b48084fc316926", "fe9e71739b77fa6e"}},
    {"cospherical_30", cosphericalset,
     {"d53b31d3a95445e1", "0998772756fda00f", "45e9d471d55e90e4", "c2869a0eb8e48586"}},
    {"each_point_four_times",
     [] { return repeatedset(repeatedset(randompoints(3000, 2028))); },
     {"c9ef76b237af5cf0", "36151ebd42148a8a", "ba92f123846b09b8", "4507da3be7941cad"}},
};

class Digest : public ::testing::TestWithParam<digestcase> {};

TEST_P(Digest, WrittenFilesKeepTheirBytes) {
  const digestcase& c = GetParam();
  exactinit();
  vxtest::TempDir dir("delaunay");
  runoutcome r = runpoints("nQ", c.make(), dir.file("set.1"));
  ASSERT_EQ(r.code, 0) << r.printed;
  for (int k = 0; k < 4; k++) {
    const std::string bytes = vxtest::read_file(dir.file(std::string("set.1") + kSuffixes[k]));
    ASSERT_FALSE(bytes.empty()) << kSuffixes[k];
    EXPECT_EQ(digest(bytes), c.digests[k]) << kSuffixes[k];
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, Digest, ::testing::ValuesIn(digestcases),
                         rowname<::testing::TestParamInfo<digestcase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
