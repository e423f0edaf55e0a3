// Box masks and mask lists: the inclusive single and all-points tests, the
// strict two-point test, the search orders and the refused arguments.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gtens/mask.h"

namespace {

// Runs box masks and mask lists against small hand-made coordinate arrays. The single-mask checks
// are tables whose rows carry the query as a callable, so masks and arrays are made when a test
// body calls it and not while the table is being set up. Those rows share three function-local
// masks across the tests of one process, so a query has to leave them unchanged. The list tests
// build their own lists, because the order of appending decides the answers. Refusals are told by
// printed text as well as by the answer, so these tests capture the output around the query.
Ptr<TArray2<double>> points(std::vector<std::vector<double>> const& rows, int width) {
  Ptr<TArray2<double>> a = da2Create((int)rows.size(), width);
  // The vectors count from 0 and the array from 1: rows[0][1] lands in (1, 2). Each row needs at
  // least width entries, since the vector index is unchecked.
  for (size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j < width; ++j) (*a)((int)i + 1, j + 1) = rows[i][(size_t)j];
  return a;
}

// The tolerances have the shape of the points, one per coordinate: same_tolerance(2, 1, 0.1) is a
// 2 x 1 array of 0.1.
Ptr<TArray2<double>> same_tolerance(int n, int width, double e) {
  return points(std::vector<std::vector<double>>((size_t)n, std::vector<double>((size_t)width, e)), width);
}

// The query is stored as a callable, so one table can mix the forms for one, two and three
// coordinates with the array forms.
struct MaskCase {
  char const* name;
  std::function<bool()> test;
  bool inside;
};

// GoogleTest finds this by the type's namespace; without it a failing case would be shown as raw
// bytes.
void PrintTo(MaskCase const& c, std::ostream* os) { *os << c.name; }

// Region 1 first, then a minimum and a maximum per axis. Built on the first call and kept.
RecMask& unit() {
  static RecMask m(1, 0, 1);
  return m;
}
// The y range ends at 2 and the x range at 1, so mixing up the axes changes the answers.
RecMask& plane() {
  static RecMask m(1, 0, 1, 0, 2);
  return m;
}
RecMask& box() {
  static RecMask m(1, 0, 1, 0, 1, 0, 1);
  return m;
}

// The two rows of a one-dimensional points array, each with tolerance 0.1.
bool pair_inside(double p, double q) {
  // Rows count from 1. The widened range ends at 1.1, where this form answers false although a
  // single point at 1.1 is inside.
  return unit().containPoints(points({{p}, {q}}, 1), same_tolerance(2, 1, 0.1), 1, 2);
}

// Several points lie exactly on a limit plus its tolerance, such as 1.2 for 1 + 0.2, so other
// numbers may tip the answer by rounding.
MaskCase const mask_cases[] = {
    {"point_on_widened_minimum", [] { return unit().containPoint(-0.1, 0.1); }, true},
    {"point_on_minimum", [] { return unit().containPoint(0, 0.1); }, true},
    {"point_on_widened_maximum", [] { return unit().containPoint(1.1, 0.1); }, true},
    {"point_beyond_tolerance", [] { return unit().containPoint(-0.11, 0.1); }, false},
    {"plane_point_inside", [] { return plane().containPoint(0.5, 2.0, 0); }, true},
    {"plane_point_above", [] { return plane().containPoint(0.5, 2.01, 0); }, false},
    {"box_point_inside", [] { return box().containPoint(0.5, 0.5, 1.0, 0); }, true},
    {"box_point_outside_in_z", [] { return box().containPoint(0.5, 0.5, 1.2, 0.1); }, false},
    {"three_d_box_asked_in_x_only", [] { return box().containPoint(0.5, 0); }, true},
    {"pair_on_widened_limit", [] { return pair_inside(0.5, 1.1); }, false},
    {"pair_within_tolerance", [] { return pair_inside(0.5, 1.05); }, true},
    {"pair_inside", [] { return pair_inside(0.5, 0.95); }, true},
    {"all_points_without_rows", [] { return unit().containPoints(da2Create(0, 1), da2Create(0, 1)); }, true},
    {"all_points_on_limits",
     [] { return plane().containPoints(points({{0, 0}, {1, 2}}, 2), same_tolerance(2, 2, 0)); }, true},
    {"all_points_one_outside",
     [] { return plane().containPoints(points({{0, 0}, {1, 2.5}}, 2), same_tolerance(2, 2, 0.1)); }, false},
    {"own_tolerance_per_coordinate",
     [] { return plane().containPoints(points({{1.2, 2.4}}, 2), points({{0.2, 0.4}}, 2)); }, true},
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, ContainsAsTheLimitsSay) { EXPECT_EQ(GetParam().test(), GetParam().inside); }

// The name function must give unique names of letters, digits and underscores, or GoogleTest stops
// at start-up.
INSTANTIATE_TEST_SUITE_P(Cases, MaskTest, ::testing::ValuesIn(mask_cases),
                         [](::testing::TestParamInfo<MaskCase> const& i) { return std::string(i.param.name); });

// Arguments outside the data model are refused with a message, never read.
struct Refusal {
  char const* name;
  std::function<bool()> test;
  char const* message;
};

void PrintTo(Refusal const& c, std::ostream* os) { *os << c.name; }

// A mask may be asked with fewer coordinates than it has, as the box in x only, but not with more.
Refusal const refusals[] = {
    {"more_coordinates_than_the_mask",
     [] { return unit().containPoints(points({{0.5, 0.5}}, 2), same_tolerance(1, 2, 0)); },
     "points of 2 coordinates, mask of 1"},
    {"plane_point_for_a_line", [] { return unit().containPoint(0.5, 0.5, 0); }, "point of 2 coordinates, mask of 1"},
    {"rows_outside_the_points",
     [] { return unit().containPoints(points({{0.5}}, 1), same_tolerance(1, 1, 0), 1, 2); },
     "rows 1 and 2 outside the 1 points"},
    {"row_zero", [] { return unit().containPoints(points({{0.5}}, 1), same_tolerance(1, 1, 0), 0, 1); },
     "rows 0 and 1 outside the 1 points"},
    {"tolerances_of_another_shape",
     [] { return plane().containPoints(points({{0.5, 0.5}, {0.5, 0.5}}, 2), same_tolerance(1, 2, 0)); },
     "tolerances of 1 x 2 for points of 2 x 2"},
};

class MaskRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(MaskRefusal, SaysWhyAndAnswersOutside) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool const inside = GetParam().test();
  // Both captures end before the first check, so a failure report reaches the real output.
  std::string const out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_FALSE(inside);
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskRefusal, ::testing::ValuesIn(refusals),
                         [](::testing::TestParamInfo<Refusal> const& i) { return std::string(i.param.name); });

TEST(RecMask, KeepsRegionKindAndEmptyName) {
  RecMask m(4, 0, 1, 0, 2);
  EXPECT_EQ(m.getRegionId(), 4);
  EXPECT_EQ(m.getMaskTyp(), Mask::RECTENGULAR);
  EXPECT_EQ((int)m.getMaskTyp(), 0);
  // Also tells an empty name from a null one.
  EXPECT_STREQ(m.getName(), "");
}

// Boxes of regions 2 (added first) and 3 overlapping in [1, 2] x [0, 1].
MaskList overlapping() {
  MaskList l;
  l.append(Ptr<Mask>(new RecMask(2, 0, 2, 0, 1)));
  l.append(Ptr<Mask>(new RecMask(3, 1, 3, 0, 1)));
  return l;
}

TEST(MaskList, OrderDecidesWhereMasksOverlap) {
  MaskList l = overlapping();
  // x = 1.5 lies in both boxes; 0.5 and 2.5 lie in one each, so the order no longer matters, and 5
  // lies in none, which answers region 1.
  EXPECT_EQ(l.getRegionID(1.5, 0.5, 0, MaskList::SELECT_FIRST), 2);
  EXPECT_EQ(l.getRegionID(1.5, 0.5, 0, MaskList::SELECT_LAST), 3);
  EXPECT_EQ(l.getRegionID(0.5, 0.5, 0, MaskList::SELECT_LAST), 2);
  EXPECT_EQ(l.getRegionID(2.5, 0.5, 0, MaskList::SELECT_FIRST), 3);
  EXPECT_EQ(l.getRegionID(5, 0.5, 0, MaskList::SELECT_FIRST), 1);
  EXPECT_EQ(l.getRegionID(5, 0.5, 0, MaskList::SELECT_LAST), 1);
  Ptr<TArray2<double>> p = points({{1.2, 0.5}, {1.8, 0.5}}, 2);
  EXPECT_EQ(l.getRegionID(p, same_tolerance(2, 2, 0), MaskList::SELECT_LAST), 3);
  EXPECT_EQ(l.getRegionID(p, same_tolerance(2, 2, 0), 1, 2, MaskList::SELECT_FIRST), 2);
}

TEST(MaskList, EmptyListAnswersRegionOne) {
  MaskList l;
  for (auto order : {MaskList::SELECT_FIRST, MaskList::SELECT_LAST}) {
    EXPECT_EQ(l.getRegionID(0.5, 0, order), 1);
    EXPECT_EQ(l.getRegionID(0.5, 0.5, 0, order), 1);
    EXPECT_EQ(l.getRegionID(0.5, 0.5, 0.5, 0, order), 1);
    EXPECT_FALSE(l.getMaskforPoint(0.5, 0.5, 0.5, 0, order));
  }
}

TEST(MaskList, MaskForPointSharesTheMaskOrNone) {
  MaskList l;
  Ptr<Mask> a(new RecMask(2, 0, 1, 0, 1, 0, 1)), b(new RecMask(3, 0.5, 2, 0, 1, 0, 1));
  l.append(a);
  l.append(b);
  // Comparing raw pointers shows that the list hands out the appended object and not a copy of it.
  EXPECT_EQ(l.getMaskforPoint(0.7, 0.5, 0.5, 0, MaskList::SELECT_FIRST).get(), a.get());
  EXPECT_EQ(l.getMaskforPoint(0.7, 0.5, 0.5, 0, MaskList::SELECT_LAST).get(), b.get());
  EXPECT_EQ(l.getMaskforPoint(1.5, 0.5, 0.5, 0, MaskList::SELECT_FIRST).get(), b.get());
  EXPECT_FALSE(l.getMaskforPoint(5, 0.5, 0.5, 0, MaskList::SELECT_FIRST));
}

TEST(MaskList, RefusesAnotherSearchOrder) {
  MaskList l = overlapping();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int const r = l.getRegionID(1.5, 0.5, 0, (MaskList::eSearchOrder)7);
  std::string const out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  // The point lies in regions 2 and 3, so a search in either order would not have answered 1.
  EXPECT_EQ(r, 1);
  EXPECT_NE(out.find("search order 7 is neither SELECT_FIRST (0) nor SELECT_LAST (1)"), std::string::npos) << out;
}

}  // namespace
