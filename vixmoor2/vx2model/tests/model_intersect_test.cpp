// The self-intersection check: the generator's report on a PLC file, with
// the model's lists untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "model_testutil.h"

using namespace vx2test;

namespace {

struct CheckCase {
  const char* name;
  const char* file;
  bool ok;
  std::vector<std::string> lines;  // expected in the output
  std::set<int> facets;            // named by the "intersects facet" lines
};

// The facets that the report's "Facet #a intersects facet #b" lines name.
std::set<int> intersecting(const std::string& out) {
  std::set<int> found;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    int a = 0, b = 0;
    // Both numbers must be read for a line to count. In the set, order and repeats do not matter:
    // #1 with #2 and later #2 with #1 still give {1, 2}.
    if (std::sscanf(line.c_str(), "  Facet #%d intersects facet #%d", &a, &b) == 2) {
      found.insert(a);
      found.insert(b);
    }
  }
  return found;
}
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ModelIntersect : public testing::TestWithParam<CheckCase> {};

TEST_P(ModelIntersect, ReportAndListsKept) {
  const CheckCase& c = GetParam();
  vxtest::TempDir dir("vx2check");
  // The check is run on copies, so anything written beside its input would land in the temporary
  // directory and not among the fixtures.
  copyfixtures(dir, {"crossing.poly", "cube.poly"});
  Ptr<vixmoor2> m = newmodel();
  // The model holds another mesh than the file being checked, so lists overwritten by the check
  // would change the snapshot.
  ASSERT_EQ(open(m, fixture("tet.ele")).kind, qiotest::TRUE_);
  std::string before = snapshot(*m);
  std::string name = dir.file(c.file);
  Outcome o = run([&] { return m->detect_intersect(name.c_str()); });
  EXPECT_EQ(o.kind, c.ok ? qiotest::TRUE_ : qiotest::FALSE_) << o.out;
  for (const std::string& l : c.lines)
    EXPECT_NE(o.out.find(l), std::string::npos) << "missing: " << l << "\nin:\n" << o.out;
  // Comparing whole sets also rules out extra facets; for the cube it means that no "intersects
  // facet" line was printed.
  EXPECT_EQ(intersecting(o.out), c.facets) << o.out;
  EXPECT_EQ(snapshot(*m), before);
}

// The name without its suffix has to lead to crossing.poly, so it expects the same report. Finding
// intersections still counts as TRUE_; only the file that cannot be accessed gives FALSE_.
INSTANTIATE_TEST_SUITE_P(
    Model, ModelIntersect,
    testing::Values(
        CheckCase{"crossing_squares", "crossing.poly", true, {"!! Found"}, {1, 2}},
        CheckCase{"crossing_base_name", "crossing", true, {"!! Found"}, {1, 2}},
        CheckCase{"cube", "cube.poly", true, {"No faces are intersecting."}, {}},
        CheckCase{"missing_file", "absent.poly", false, {"File I/O Error:  Cannot access file"}, {}}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// Under quiet the check says its findings and nothing of the run: no
// progress, no timings, no statistics.
TEST(ModelIntersectQuiet, OnlyTheFindings) {
  vxtest::TempDir dir("vx2check");
  copyfixtures(dir, {"crossing.poly", "cube.poly"});
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  std::string crossing = dir.file("crossing.poly"), cube = dir.file("cube.poly");
  Outcome o = run([&] { return m->detect_intersect(crossing.c_str()); });
  EXPECT_EQ(o.kind, qiotest::TRUE_) << o.out;
  EXPECT_EQ(intersecting(o.out), (std::set<int>{1, 2})) << o.out;
  EXPECT_NE(o.out.find("!! Found"), std::string::npos) << o.out;
  // For the crossing squares only the absence of these words is tested; the cube's output below is
  // compared whole, so there a single added line fails.
  for (const char* chatter : {"seconds", "Statistics", "Mesh points", "Writing faces."})
    EXPECT_EQ(o.out.find(chatter), std::string::npos) << chatter << " in:\n" << o.out;
  o = run([&] { return m->detect_intersect(cube.c_str()); });
  EXPECT_EQ(o.out, "Opening " + cube + ".\nNo faces are intersecting.\n") << o.out;
}

}  // namespace
