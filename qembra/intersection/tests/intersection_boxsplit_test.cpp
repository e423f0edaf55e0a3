// The box split against testing every pair: on soups of triangles with
// corners on a small grid (so that many touch, lie in one plane or on a
// split's middle plane, and many boxes hold the same pair), the split must
// find exactly the crossing and duplicated pairs that testing all pairs
// finds, mark the same triangles and count each pair once.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qembra/intersection/contact.h"
#include "qembra/intersection/intersection_boxsplit.h"
#include "qembra/predicates/predicates.h"

using namespace QEMBRA_NS;

namespace {

typedef std::array<double, 3> P3;

// A small generator of its own, so every run sees the same soups.
struct lcg {
  std::uint32_t s;
  int below(int n) {
    s = s * 1664525u + 1013904223u;
    return (int)((s >> 8) % (std::uint32_t)n);
  }
};

bool flat(const P3& a, const P3& b, const P3& c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return u[1] * v[2] - u[2] * v[1] == 0 && u[2] * v[0] - u[0] * v[2] == 0 &&
         u[0] * v[1] - u[1] * v[0] == 0;
}

struct Soup {
  const char* name;
  std::uint32_t seed;
  int count;    // triangles
  int grid;     // coordinates 0 .. grid
  int planes;   // with planes > 0, every z is one of `planes` levels: flat patches
  int stretch;  // with stretch > 0, every triangle spans x from 0 to grid: long slivers
};
void PrintTo(const Soup& s, std::ostream* os) { *os << s.name; }

class BoxSplit : public ::testing::TestWithParam<Soup> {
 protected:
  void SetUp() override { exactinit(); }
};

TEST_P(BoxSplit, FindsWhatTestingEveryPairFinds) {
  const Soup& c = GetParam();
  lcg r{c.seed};
  std::vector<P3> pts;
  while ((int)pts.size() < 3 * c.count) {
    P3 t[3];
    for (P3& p : t) {
      p = {(double)r.below(c.grid + 1), (double)r.below(c.grid + 1),
           (double)(c.planes > 0 ? r.below(c.planes) * (c.grid / c.planes) : r.below(c.grid + 1))};
    }
    if (c.stretch > 0) {
      t[0][0] = 0;
      t[1][0] = c.grid;
    }
    if (flat(t[0], t[1], t[2])) continue;
    pts.insert(pts.end(), t, t + 3);
  }
  const int n = c.count;
  std::vector<const double*> corners;
  for (const P3& p : pts) corners.push_back(p.data());
  std::vector<int> markers(n), numbers(3 * n);
  for (int i = 0; i < n; i++) markers[i] = i + 1;
  for (int k = 0; k < 3 * n; k++) numbers[k] = k;
  const double unit = std::ldexp(1.0, -53);

  int expected = 0;
  std::vector<char> marked(n, 0);
  for (int i = 0; i < n; i++) {
    for (int j = i + 1; j < n; j++) {
      contactresult k = tri_tri_inter(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2],
                                      corners[3 * j], corners[3 * j + 1], corners[3 * j + 2], unit);
      if (k != INTERSECTING && k != TOUCHFACE) continue;
      expected++;
      marked[i] = marked[j] = 1;
    }
  }

  const boxsplit::triangles t{n, corners.data(), markers.data(), numbers.data()};
  const boxsplit::settings how{true, 0, unit};
  int* subset = new int[n];
  for (int i = 0; i < n; i++) subset[i] = i;
  std::unique_ptr<bool[]> hit(new bool[n]());
  const double lo[3] = {0, 0, 0}, hi[3] = {(double)c.grid, (double)c.grid, (double)c.grid};
  EXPECT_EQ(boxsplit::findpairs(t, subset, n, 0, lo, hi, how, hit.get()), expected);
  for (int i = 0; i < n; i++) EXPECT_EQ(hit[i], marked[i] != 0) << "triangle " << i;
  EXPECT_GT(expected, 0) << "a soup that shows nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Soups, BoxSplit,
    ::testing::Values(Soup{"scattered", 1, 80, 8, 0, 0}, Soup{"dense", 2, 120, 4, 0, 0},
                      Soup{"flat_patches", 3, 120, 8, 2, 0}, Soup{"one_plane", 4, 60, 8, 1, 0},
                      Soup{"long_slivers", 5, 60, 8, 0, 1},
                      Soup{"slivers_in_planes", 6, 80, 8, 4, 1}),
    [](const ::testing::TestParamInfo<Soup>& i) { return std::string(i.param.name); });

}  // namespace
