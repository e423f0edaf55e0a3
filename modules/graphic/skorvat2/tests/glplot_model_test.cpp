// The plotting layer without a display: tics and labels of an axis for a
// table of ranges and modes, the rounding of steps, the keys an axis writes
// back, the rows of the three-axis frame, the functions of a plot and the
// clipping of their segments.
#include "skorvat2/glplot.h"
#include "skorvat2/glplot_frame.h"
#include "skorvat2/tests/lua_table.h"
#include "stdcxx/tests/report_catcher.h"
#include "wincxx/wglmathlua.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds plotting objects on Lua tables and checks them from both sides, through their C++ members
// and through the keys they write back into the table. Each test makes a TestTable from a Lua
// constructor string and hands its reference to an axis, frame or plot, so the table must be
// declared first and outlive the object. Tic tests go through tics_for, which picks a filling
// method by tics_mode, and then compare labels, positions and scale. Text results come from shown,
// which runs a chunk on the same table. Later writes to the table test whether a live object
// follows them.
std::vector<std::string> labels_of(DrawGlAxis const& a) {
  std::vector<std::string> out;
  for (auto const& t : a.tics)
    out.push_back(t.lines.empty() ? "" : t.lines[0]);
  return out;
}

// Labels "f(0)" .. "f(n-1)" printed with a format.
std::vector<std::string> numbered(const char* format, double step, int from, int n) {
  // Each value is i * step computed afresh, so rounding errors do not add up from label to label.
  // With "%1.1f", 0.1, 0 and 10 it yields "0.0" to "0.9"; the end value 1.0 is not among them.
  std::vector<std::string> out;
  for (int i = from; i < from + n; ++i) {
    char b[64];
    std::snprintf(b, sizeof b, format, i * step);
    out.push_back(b);
  }
  return out;
}

// The results of a chunk run on the table, each as tostring gives it.
std::string shown(TestTable& t, std::string const& chunk) {
  // The chunk runs twice, once to collect its results and once so that select can count them. The
  // count keeps nil results, where #v could stop early, so they print as "nil". Because of the
  // second run, a chunk passed here should only read the table.
  return t.lua("local function f() " + chunk +
               " end local v = {f()} local r = {} for i = 1, select('#', f()) do r[i] = tostring(v[i]) end"
               " return unpack(r)");
}

void tics_for(DrawGlAxis& a) {
  // Drawing computes the tic lengths from the projection; they do not
  // decide positions or labels.
  a.ticlen = 0.01;
  // Both lengths get fixed values because no projection exists here to derive them from.
  a.ticlen_label = 0.015;
  // User rows bring their own values, so this branch returns before the scale and step calls
  // below.
  if (a.tics_mode == 2) {
    a.set_tics_by_user();
    return;
  }
  // The scale has to be set before the tics are filled, because labels show the value divided by
  // it: 5000 at a scale of 10000 reads "0.5".
  a.set_range_scale();
  if (a.tics_mode == 0)
    a.set_tics_by_n();
  else
    a.set_tics_by_dt();
}

}  // namespace

// ---------------------------------------------------------------- tics

struct TicCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique within the suite.
  const char* name;
  const char* table;
  std::vector<std::string> labels;
  // Expected range_scale; a label times this scale gives the tic's value, as 0.3 * 1e-5 = 3e-6 in
  // "scaled_up".
  double scale;
  std::vector<double> values;  // the value of each tic, for its position
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// TicCase. Failures then print the case name instead of the raw bytes of the struct.
void PrintTo(TicCase const& c, std::ostream* os) { *os << c.name; }

class AxisTics : public testing::TestWithParam<TicCase> {};

TEST_P(AxisTics, LabelsPositionsAndScale) {
  TicCase const& c = GetParam();
  TestTable t(c.table);
  DrawGlAxis a(t.ref());
  tics_for(a);
  // The vectors are compared element by element, so the order in which the axis creates its tics
  // is part of the expectation.
  EXPECT_EQ(labels_of(a), c.labels);
  EXPECT_DOUBLE_EQ(a.range_scale, c.scale);
  // A fatal check, because the loop below indexes a.tics by the size of c.values and would read
  // past the end if there were fewer tics.
  ASSERT_EQ(a.tics.size(), c.values.size());
  for (size_t i = 0; i < c.values.size(); ++i) {
    // Positions are fractions of the range, not values: -0.2 on an axis from -1 to 1 stands at 0.8
    // / 2 = 0.4.
    double expect = (c.values[i] - a.range_min) / (a.range_max - a.range_min);
    EXPECT_NEAR(a.tics[i].pos, expect, 1e-12) << "tic " << i;
  }
}

// The numeric twin of numbered, with the same from and n so that labels and values pair up. A
// negative step counts downwards: values(-0.2, 5, 9) runs from -1.0 to -2.6.
std::vector<double> values(double step, int from, int n) {
  std::vector<double> v;
  for (int i = from; i < from + n; ++i) v.push_back(i * step);
  return v;
}

// The first vector is taken by value, so it can be extended and returned without touching the
// caller's copy.
std::vector<double> concat(std::vector<double> a, std::vector<double> const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A braced list fits no single overload by itself; the type of the second argument decides which
// concat is called.
std::vector<std::string> concat(std::vector<std::string> a, std::vector<std::string> const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Without tics_n the step is a tenth of the range, so 3.7 gives 0.37 and 50000 gives 5000, printed
// as 0.5 at scale 10000. In "symmetric" the tics below zero come first, then zero and upwards. In
// "user_rows" the value 3 lies outside the range and is dropped, the hidden 1.5 still counts as a
// tic, and the nil ends the list, so 1.8 is not reached. In "scaled_narrow" the first tic is 143 *
// 700 = 100100, labelled 1.001.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisTics,
    testing::Values(
        TicCase{"unit", "{range_min = 0, range_max = 1}", numbered("%1.1f", 0.1, 0, 10), 1, values(0.1, 0, 10)},
        TicCase{"symmetric", "{range_min = -1, range_max = 1}",
                concat({"-0.2", "-0.4", "-0.6", "-0.8"}, numbered("%1.1f", 0.2, 0, 5)), 1,
                concat({-0.2, -0.4, -0.6, -0.8}, values(0.2, 0, 5))},
        TicCase{"two_digit_step", "{range_min = 0, range_max = 3.7}", numbered("%1.2f", 0.37, 0, 10), 1,
                values(0.37, 0, 10)},
        TicCase{"scaled_down", "{range_min = 0, range_max = 50000}", numbered("%1.1f", 0.5, 0, 10), 10000,
                values(5000, 0, 10)},
        TicCase{"scaled_down_by_step", "{range_min = 0, range_max = 50000, tics_mode = 1, tics_dt = 5000}",
                numbered("%1.4f", 0.5, 0, 10), 10000, values(5000, 0, 10)},
        TicCase{"scaled_up", "{range_min = 0, range_max = 3e-5}", numbered("%1.1f", 0.3, 0, 10), 1e-5,
                values(3e-6, 0, 10)},
        TicCase{"far_from_zero", "{range_min = 1000, range_max = 1001}", {}, 1, {}},
        TicCase{"negative", "{range_min = -3, range_max = -1}",
                {"-1.0", "-1.2", "-1.4", "-1.6", "-1.8", "-2.0", "-2.2", "-2.4", "-2.6"}, 1,
                values(-0.2, 5, 9)},
        TicCase{"user_rows",
                "{range_min = 0, range_max = 2, tics_mode = 2, tics_user = {{value = 0.5, label = 'half'},"
                " {value = 1}, {value = 3}, {value = 1.5, hide = true}, nil, {value = 1.8}}}",
                {"half", "1.0", "1.5"}, 1, {0.5, 1, 1.5}},
        TicCase{"scaled_by_seven", "{range_min = 1e4, range_max = 1.7e4}",
                numbered("%1.2f", 0.07, 15, 9), 1e4, values(700, 15, 9)},
        TicCase{"scaled_narrow", "{range_min = 1e5, range_max = 1.07e5}",
                numbered("%1.3f", 0.007, 143, 9), 1e5, values(700, 143, 9)},
        TicCase{"user_rows_apart",
                "{range_min = 0, range_max = 1, tics_mode = 2, tics_user = {{value = 0.05},"
                " {value = 0.15}, {value = 0.5, label = 'half'}}}",
                {"0.05", "0.15", "half"}, 1, {0.05, 0.15, 0.5}}),
    [](testing::TestParamInfo<TicCase> const& i) { return std::string(i.param.name); });

// Whatever the range and the step, the labels are numbers that tell the
// tics apart and there are no more tics than the axis allows: ranges of
// every size a double holds in the shapes that ask for more digits (a
// narrow range far from zero, one across zero), steps far below the range,
// and ranges no double can divide.
struct ExtremeCase {
  // Owned text, because the generated cases are printed into a local buffer that is reused for the
  // next one.
  std::string table;
  bool labelled;  // tics are expected at all
};

void PrintTo(ExtremeCase const& c, std::ostream* os) { *os << c.table; }

class AxisTicsApart : public testing::TestWithParam<ExtremeCase> {};

TEST_P(AxisTicsApart, WithinTheLimitAndNeverAlike) {
  TestTable t(GetParam().table.c_str());
  DrawGlAxis a(t.ref());
  // These ranges are extreme but legal: even those that get no tics must pass the invariants,
  // otherwise the tic code would be tested outside its preconditions.
  ASSERT_TRUE(a.invariants_hold());
  tics_for(a);
  std::vector<std::string> labels = labels_of(a);
  EXPECT_EQ(!labels.empty(), GetParam().labelled);
  // A range cut into n steps has n + 1 tics when both ends carry one, hence the extra one.
  EXPECT_LE(labels.size(), size_t(a.tics_nmax) + 1);
  // Sorting puts equal labels next to each other, so adjacent_find detects any duplicate and not
  // just neighbouring ones. The order along the axis is lost, which no later check needs.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end()) << a.tics_numfmt;
  // Catches "nan" and "inf" as printf writes them, since a plain decimal number contains neither
  // letter.
  for (std::string const& l : labels) EXPECT_EQ(l.find_first_of("ni"), std::string::npos) << l;
}

std::vector<ExtremeCase> extreme_cases() {
  std::vector<ExtremeCase> out;
  const double shapes[][2] = {{1, 1.7}, {0, 7}, {-3, 4}, {1, 1.07}, {2, 9.5}};
  // 41 exponents times 5 shapes give 205 cases; the two lists below add 5 each.
  for (int e = -300; e <= 300; e += 15)
    for (auto const& s : shapes) {
      char b[128];
      // 17 significant digits are enough to restore a double exactly, so the axis reads the very
      // ends computed here.
      std::snprintf(b, sizeof b, "{range_min = %.17g, range_max = %.17g}", s[0] * std::pow(10.0, e),
                    s[1] * std::pow(10.0, e));
      out.push_back({b, true});
    }
  // Tics are still expected where range divided by step overflows: 1e300 / 1e-300 would be 1e600,
  // beyond any double. The last table holds two user values that differ only around the fifteenth
  // decimal of the mantissa, yet their labels must differ.
  for (const char* table :
       {"{range_min = 0, range_max = 1e300, tics_mode = 1, tics_dt = 1e-300}",
        "{range_min = 0, range_max = 1, tics_mode = 1, tics_dt = 5e-324}",
        "{range_min = 0, range_max = 1, tics_n = 2147483647}",
        "{range_min = 1e-300, range_max = 2e-300, tics_mode = 2,"
        " tics_user = {{value = 1e-300}, {value = 1.5e-300}, {value = 2e-300}}}",
        "{range_min = 1e-5, range_max = 1.0000000000000011e-5, tics_mode = 2,"
        " tics_user = {{value = 1e-5}, {value = 1.0000000000000011e-5}}}"})
    out.push_back({table, true});
  // No tics are expected where the step cannot be formed usefully. 5e-324 is the smallest positive
  // double, so a tenth of it rounds to 0, and the length from -1.7e308 to 1.7e308 is 3.4e308,
  // which overflows to infinity.
  for (const char* table :
       {"{range_min = 0, range_max = 5e-324}", "{range_min = -5e-324, range_max = 5e-324}",
        "{range_min = 1e-310, range_max = 3e-310}", "{range_min = -1.7e308, range_max = 1.7e308}",
        "{range_min = -1.7e308, range_max = 1.7e308, tics_mode = 1}"})
    out.push_back({table, false});
  return out;
}

// No name generator is given, so these tests are numbered by their position in the list; inserting
// a case shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Ranges, AxisTicsApart, testing::ValuesIn(extreme_cases()));

// TEST creates a plain suite "AxisTics", which stays apart from the parameterised
// "Ranges/AxisTics" above.
TEST(AxisTics, UserRowHiddenAndTheDefaultScale) {
  TestTable t("{range_min = 0, range_max = 2, tics_mode = 2, tics_user = {{value = 1.5, hide = true}, {}}}");
  DrawGlAxis a(t.ref());
  tics_for(a);
  ASSERT_EQ(a.tics.size(), 2u);
  // A hidden row stays in the list with its flag set, so code that walks a.tics has to look at
  // hide itself.
  EXPECT_TRUE(a.tics[0].hide);
  EXPECT_FALSE(a.tics[1].hide);
  EXPECT_EQ(a.tics[1].lines[0], "0.0") << "a row without value stands at 0";
}

TEST(AxisTics, NumberFormats) {
  TestTable t("{}");
  DrawGlAxis a(t.ref());
  // Five decimals are cut to four and marked with two dots, so 0.123456 would print as "0.1235..".
  // A negative count falls back to plain "%f".
  a.set_tics_numfmt(5);
  EXPECT_STREQ(a.tics_numfmt, "%1.4f..");
  a.set_tics_numfmt(-1);
  EXPECT_STREQ(a.tics_numfmt, "%f");
  a.set_tics_numfmt(2);
  EXPECT_STREQ(a.tics_numfmt, "%1.2f");
}

struct FloorCase {
  double t;
  int n;
  double out;
  // Number of decimals needed to print the rounded value: 2 for 0.25, 0 for 150.
  int ndec;
};

// With n = 5, 1/3 becomes 0.33333 with five decimals, while 12.5 is already short enough and keeps
// its single decimal. With n = 0 one significant digit remains, so 0.25 goes down to 0.2.
TEST(GlplotFloor, RoundsDownToSignificantDigits) {
  for (FloorCase c : {FloorCase{0.25, 5, 0.25, 2}, FloorCase{1.0 / 3, 5, 0.33333, 5}, FloorCase{150, 5, 150, 0},
                      FloorCase{12.5, 5, 12.5, 1}, FloorCase{0.25, 0, 0.2, 0}}) {
    // No case expects -1, so an output that the function leaves unwritten is noticed.
    double out = -1;
    int ndec = -1;
    glplot_floor(c.t, c.n, out, ndec);
    EXPECT_NEAR(out, c.out, 1e-12) << c.t << " " << c.n;
    EXPECT_EQ(ndec, c.ndec) << c.t << " " << c.n;
  }
}

// ---------------------------------------------------------------- axis keys

TEST(AxisKeys, EmptyTableReceivesEveryKeyButTheName) {
  TestTable t("{}");
  DrawGlAxis a(t.ref());
  // pairs does not visit keys whose value is nil, so the absent name is not counted.
  EXPECT_EQ(shown(t, "local n = 0 for k in pairs(t) do n = n + 1 end return n"), "23")
      << "22 keys and have_log10_range";
  EXPECT_EQ(shown(t, "return t.name == nil, t.have_log10_range, t.tics_mode, t.tics_n, t.tics_dt,"
                  " t.thickness, t.tics_angle_deg, t.name_angle_deg, t.ticline_sign, t.tics_ndecimal"),
            "true false 0 10 0.1 1.5 270 315 1 5");
  EXPECT_EQ(shown(t, "return t.arrows_show, t.axis_show, t.axis_mirror, t.name_show, t.tics_show,"
                  " t.ticlines_show, t.ticlines_show_0, t.ticlines_show_1, t.ticlines_dotted, t.log10,"
                  " t.range_all, t.range_min, t.range_max, #t.color"),
            "true true false true true false false true true false true 0 1 3");
}

TEST(AxisKeys, WrongKindsAreReplacedAndLogNeedsPositiveEnds) {
  TestTable t("{color = 'red', name = 7, range_min = 1, range_max = 10, log10 = true}");
  DrawGlAxis a(t.ref());
  EXPECT_EQ(shown(t, "return t.color[1], t.color[2], t.color[3], t.have_log10_range, t.log10"), "0 0 0 true true");
  EXPECT_EQ(a.name, "7");
  // On a logarithmic axis the fraction is taken between the logarithms of the ends. For 1 to 10
  // these are 0 and 1, so the square root of 10 lands at 0.5.
  EXPECT_DOUBLE_EQ(a.val01(1), 0);
  EXPECT_DOUBLE_EQ(a.val01(10), 1);
  EXPECT_NEAR(a.val01(std::sqrt(10.0)), 0.5, 1e-15);
  int rereads = 0;
  // The counter is attached before range_min changes. The test never writes log10 itself, so the
  // one change counted must come from the axis switching it off.
  t.count_changes("log10", rereads);
  t.set("range_min", -1);
  EXPECT_FALSE(a.log10);
  EXPECT_EQ(shown(t, "return t.log10, t.have_log10_range"), "false false");
  EXPECT_EQ(rereads, 1) << "the axis's own write of log10 still tells other listeners";
}

TEST(AxisKeys, ForcedCountStepAndRange) {
  TestTable t("{tics_n = 500, range_min = 0, range_max = 1000}");
  DrawGlAxis a(t.ref());
  a.tics_nmax_force();
  EXPECT_EQ(a.tics_n, 100);
  EXPECT_EQ(t.num("tics_n"), 100);
  // The default step of 0.1 would cut a range of 1000 into 10000 steps; 1000 / 100 = 10 is already
  // a 1, 2 or 5 step.
  EXPECT_DOUBLE_EQ(a.tics_dt, 10) << "the smallest 1, 2 or 5 step keeping at most 100 steps";
  EXPECT_EQ(t.num("tics_dt"), 10);
  // 70 / 0.3 is about 233 steps, too many. At least 70 / 100 = 0.7 is needed, and the next step of
  // the series is 1.
  t.set("tics_dt", 0.3);
  t.set("range_max", 70);
  a.tics_nmax_force();
  EXPECT_DOUBLE_EQ(a.tics_dt, 1);

  // Begin forgets the values gathered so far, so the range is not valid until the first
  // expand_range, which sets both ends to its value.
  a.expand_range_begin();
  EXPECT_FALSE(a.expand_range_valid());
  a.expand_range(3);
  EXPECT_TRUE(a.expand_range_valid());
  EXPECT_EQ(a.range_min, 3);
  EXPECT_EQ(a.range_max, 3);
  a.range_len_force_eps();
  // A single value leaves a range of length zero, which cannot be divided by. The upper end is
  // moved up by 100 times the double epsilon, and the table receives the same number.
  EXPECT_EQ(a.range_max, 3 + 2.220446049250313e-14);
  EXPECT_EQ(t.num("range_max"), 3 + 2.220446049250313e-14);

  t.set("range_all", 0);  // no boolean: written back as the member's true
  EXPECT_EQ(shown(t, "return t.range_all"), "true");
  // With range_all off, expand_range ignores its value, so the gathered range never becomes valid.
  a.range_all = false;
  a.expand_range_begin();
  a.expand_range(5);
  EXPECT_FALSE(a.expand_range_valid());
}

TEST(AxisKeys, LabelScaleBounds) {
  TestTable t("{range_min = 0, range_max = 10000}");
  DrawGlAxis a(t.ref());
  a.set_range_scale();
  // The bound is exclusive: exactly 10000 is still printed unscaled, while 10001 is shown in units
  // of 10000.
  EXPECT_EQ(a.range_scale, 1);
  t.set("range_max", 10001);
  a.set_range_scale();
  EXPECT_EQ(a.range_scale, 10000);
  // The exponent has the opposite sign of the scale's power of ten: 10000 = 10^4 gives -4.
  EXPECT_EQ(a.range_scale_exp, -4);
}

TEST(AxisKeys, BrokenInvariantsAreRecognised) {
  for (const char* table : {"{range_all = false, range_min = 2, range_max = 1}",
                            "{range_all = false, range_min = 1, range_max = 1}", "{tics_n = 0}",
                            "{tics_dt = 0}", "{tics_dt = -1}"}) {
    TestTable t(table);
    DrawGlAxis a(t.ref());
    EXPECT_FALSE(a.invariants_hold()) << table;
  }
  // An empty table as the control: the defaults satisfy the invariants, so each failure above
  // comes from the keys that its table sets.
  TestTable t("{}");
  DrawGlAxis a(t.ref());
  EXPECT_TRUE(a.invariants_hold());
}

// ---------------------------------------------------------------- frame

TEST(Frame2Rows, TwoDirectionsInTheXYPlane) {
  TestTable t("{Bmin = {0, 0, 0}, Bmax = {2, 1, 0}}");
  DrawFrame2 f(t.ref());
  // Equal z in both corners makes the frame two-dimensional; the x and y extents become the ranges
  // of its two axes.
  EXPECT_EQ(f.dim, 2);
  EXPECT_TRUE(f.valid);
  EXPECT_EQ(shown(t, "local a = t.axis[1] return a.name, a.range_min, a.range_max, a.range_all, a.tics_angle_deg,"
                  " a.name_angle_deg, a.ticline_sign, a.thickness"),
            "x 0 2 false 270 315 1 1");
  EXPECT_EQ(shown(t, "local a = t.axis[2] return a.name, a.range_min, a.range_max, a.tics_angle_deg,"
                  " a.name_angle_deg, a.ticline_sign"),
            "y 0 1 180 135 -1");
  EXPECT_TRUE(f.axes[0] && f.axes[1]);
  // The third axis is created only once it is needed, so code that uses axes[2] has to test it
  // first.
  EXPECT_FALSE(f.axes[2]);
  EXPECT_EQ(f.axes[1]->range_max, 1);
}

TEST(Frame2Rows, DirectionsYieldTheirCoordinatesInOrder) {
  TestTable t("{Bmin = {0, 0, 0}, Bmax = {2, 0, 1}}");
  DrawFrame2 f(t.ref());
  EXPECT_EQ(f.dim, 2);
  // Here y is the flat direction, and the second axis takes the ends of y, 0 and 0, rather than
  // those of z.
  EXPECT_EQ(shown(t, "return t.axis[1].range_max, t.axis[2].range_min, t.axis[2].range_max"), "2 0 0");
}

TEST(Frame2Rows, CubeThenFlattened) {
  TestTable t("{Bmin = {0, 0, 0}, Bmax = {1, 1, 1}, axis = {{}, {}, {}}}");
  // Set before the frame exists and still expected as 1 below: the frame imposes its own thickness
  // on the rows.
  t.L.Do("t.axis[1].thickness = 4");
  DrawFrame2 f(t.ref());
  EXPECT_EQ(f.dim, 3);
  EXPECT_EQ(shown(t, "local r = {} for i = 1, 3 do local a = t.axis[i] r[#r + 1] = a.name .. a.tics_angle_deg .. '/'"
                  " .. a.name_angle_deg .. '/' .. a.ticline_sign .. '/' .. a.thickness end return unpack(r)"),
            "x270/360/1/1 y270/90/-1/1 z180/90/1/1");
  ASSERT_TRUE(f.axes[2]);
  // A raw pointer kept only to compare identity after the frame has been flattened.
  DrawGlAxis* third = f.axes[2].get();
  t.L.Do("t.axis[1].thickness = 3");
  t.L["t.hide_labels"] = Ptr<LuaType>(new LuaBool(true));
  EXPECT_EQ(shown(t, "return t.axis[1].thickness, t.axis[2].name_show"), "1 false");

  // Assigning through the path makes the frame read itself again at once. Its dimension drops from
  // 3 to 2, and the angles return to the two-dimensional set, such as 315 instead of 360 for the
  // name of x.
  t.L["t.Bmax"] = Ptr<LuaType>(new LuaGlVector3(wGlVector3(1, 1, 0)));
  EXPECT_EQ(f.dim, 2);
  EXPECT_EQ(shown(t, "return t.axis[1].name, t.axis[1].name_angle_deg, t.axis[2].name, t.axis[2].tics_angle_deg,"
                  " t.axis[3] == nil or t.axis[3].name == nil"),
            "x 315 y 180 true");
  EXPECT_EQ(f.axes[2].get(), third) << "the third axis stays, no longer drawn";
}

TEST(Frame2Rows, MissingCornerIsNotValid) {
  TestTable t("{Bmin = {0, 0, 0}, Bmax = {1, 'a', 1}}");
  DrawFrame2 f(t.ref());
  EXPECT_FALSE(f.valid);
}

// ---------------------------------------------------------------- plot

namespace {

Ptr<TArray2<double> > xy(std::vector<std::vector<double> > const& rows, int cols = 2) {
  // TArray2 counts rows and columns from 1, hence the + 1 on both indices below. Each row must
  // hold at least cols numbers; no rows at all give an array of zero rows.
  Ptr<TArray2<double> > a(new TArray2<double>(int(rows.size()), cols));
  for (size_t k = 0; k < rows.size(); ++k)
    for (int j = 0; j < cols; ++j) (*a)(int(k) + 1, j + 1) = rows[k][size_t(j)];
  return a;
}

}  // namespace

TEST(PlotObject, SettingsDefaultsAndAxisDefaults) {
  // Mixes keys that the plot replaces with one it keeps. The number 1 is no boolean, so fit_size
  // becomes false, and the angle 45 is overwritten with 270, but the name 'v' survives.
  TestTable t("{fit_size = 1, axis = {{tics_angle_deg = 45}, {name = 'v'}}, gl_font_title = {},"
              " gl_font_object = {}}");
  DrawGlPlot p(t.ref());
  EXPECT_EQ(shown(t, "return t.fit_size, t.center, t.scale_x, t.scale_y, t.title"), "false false 1 1 ");
  EXPECT_EQ(shown(t, "return t.axis[1].tics_angle_deg, t.axis[2].tics_angle_deg, t.axis[1].name_angle_deg,"
                  " t.axis[2].name_angle_deg, t.axis[1].ticline_sign, t.axis[2].ticline_sign,"
                  " t.axis[1].name, t.axis[2].name"),
            "270 180 360 90 1 -1 x v");
  EXPECT_EQ(shown(t, "return t.gl_font_title[1], t.gl_font_title[2]"), "helvetica bold 14");
  EXPECT_EQ(p.axis_x.tics_angle_deg, 270);
  EXPECT_EQ(p.axis_y.ticline_sign, -1);
  // The y axis points into the x axis of the same plot, so the two must not be separated or the
  // pointer would dangle.
  EXPECT_EQ(p.axis_y.label_rects_avoid, &p.axis_x.label_rects);
}

TEST(PlotObject, FunctionsFromArraysAndTheirStyles) {
  TestTable t("{axis = {{}, {}}, func_styles = {{}, {name = 'second', point = 'yes'}}}");
  DrawGlPlot p(t.ref());
  // Functions are numbered from 1 as in Lua, while the vector starts at 0: number 2 is p.funcs[1].
  // The second call swaps the columns, so its first x is 5.
  EXPECT_EQ(p.add_func(xy({{0, 0}, {1, 1}}), 1, 2), 1);
  EXPECT_EQ(p.add_func(xy({{0, 5}, {1, 6}}), 2, 1), 2);
  EXPECT_EQ(shown(t, "local n = 0 for k in pairs(t.func_styles[1]) do n = n + 1 end"
                  " return n, t.func_styles[1].name == nil, t.func_styles[1].fill_trans_color,"
                  " t.func_styles[1].fill_color[1], t.func_styles[1].line"),
            "16 true 0.35 0.5 true");
  EXPECT_EQ(p.funcs[1]->name, "second");
  EXPECT_EQ(shown(t, "return t.func_styles[2].point"), "false");
  EXPECT_EQ(p.funcs[1]->vals[0].x, 5);
  t.L["t.func_styles.#2.line_thickness"] = Ptr<LuaType>(new LuaNumber(3));
  EXPECT_EQ(p.funcs[1]->line_thickness, 3) << "a style change reaches its function";
  // An array without rows still becomes a function and takes a number; it just has no values.
  EXPECT_TRUE(p.add_func(xy({}), 1, 2) == 3 && p.funcs[2]->vals.empty());
}

TEST(PlotObject, FunctionRefusals) {
  ReportCatcher reports({"glplot"});
  TestTable t("{axis = {{}, {}}, func_styles = {}}");
  DrawGlPlot p(t.ref());
  p.add_func(xy({{0, 0}}), 1, 2);
  // With one function only index 1 is valid. Indices 0 and 2 are reported and leave the existing
  // values alone.
  p.set_func(xy({{1, 1}}), 1, 2, 0);
  p.set_func(xy({{1, 1}}), 1, 2, 2);
  EXPECT_EQ(reports.messages, "invalid function index|invalid function index|");
  ASSERT_EQ(p.funcs.size(), 1u);
  EXPECT_EQ(p.funcs[0]->vals[0].x, 0);
  reports.messages.clear();
  // Unlike a wrong index, a column outside the array empties the function it was meant for, so the
  // old curve does not remain.
  p.set_func(xy({{1, 2, 3}}, 3), 4, 2, 1);
  p.set_func(xy({{1, 2, 3}}, 3), 1, 5, 1);
  EXPECT_EQ(reports.messages, "columns of xy array < ix (=4)|columns of xy array < iy (=5)|");
  EXPECT_TRUE(p.funcs[0]->vals.empty());
  p.set_func(xy({{1, 2, 3}}, 3), 3, 1, 1);
  EXPECT_EQ(p.funcs[0]->vals[0].x, 3);
}

TEST(PlotObject, RowsAndRangeExpansion) {
  // A nil ends a list at both levels: the first function keeps two rows and loses {9, 9}, and the
  // third function is not reached until the gap before it is filled.
  TestTable t("{axis = {{range_all = true}, {range_all = false, range_min = 0, range_max = 2}},"
              " funcs = {{{3, 1}, {-1, 5}, nil, {9, 9}}, nil, {{7, 2}}}, func_styles = {}}");
  DrawGlPlot p(t.ref());
  p.readobj_funcs();
  ASSERT_EQ(p.funcs.size(), 1u) << "rows up to the first nil";
  EXPECT_EQ(p.funcs[0]->vals.size(), 2u);
  t.L.Do("t.funcs[2] = {{7, 2}}");
  p.readobj_funcs();
  ASSERT_EQ(p.funcs.size(), 3u);
  // x is widened over 3, -1 and 7 to the range -1 to 7. y has range_all off and keeps 0 to 2,
  // although one row reaches 5.
  EXPECT_EQ(shown(t, "return t.axis[1].range_min, t.axis[1].range_max, t.axis[2].range_min, t.axis[2].range_max"),
            "-1 7 0 2");
  EXPECT_EQ(p.axis_x.range_min, -1);
  EXPECT_EQ(p.axis_x.range_max, 7);
  t.L.Do("t.funcs = {}");
  p.readobj_funcs();
  EXPECT_EQ(p.axis_x.range_max, 7) << "no functions leave the axes";
}

// Rows that are not two finite numbers are left out with one report; the
// range widens over finite values only, and stays as it was when there is
// none.
TEST(PlotObject, RowsWithoutTwoFiniteNumbersAreSkipped) {
  ReportCatcher reports({"glplot"});
  // Of the seven rows only {0, 1} and {4, 5} count; 0/0 is NaN and 1/0 is infinity in Lua. A
  // skipped row contributes neither coordinate to the ranges.
  TestTable t("{axis = {{range_all = true, range_min = 0, range_max = 1},"
              " {range_all = true, range_min = 0, range_max = 1}},"
              " funcs = {{{0, 1}, {1}, {'a', 'b'}, 'junk', {2, 0/0}, {3, 1/0}, {4, 5}}},"
              " func_styles = {}}");
  DrawGlPlot p(t.ref());
  p.readobj_funcs();
  ASSERT_EQ(p.funcs.size(), 1u);
  ASSERT_EQ(p.funcs[0]->vals.size(), 2u);
  EXPECT_EQ(p.funcs[0]->vals[1].x, 4);
  EXPECT_NE(reports.messages.find("5 rows without two finite numbers skipped"), std::string::npos)
      << reports.messages;
  EXPECT_EQ(shown(t, "return t.axis[1].range_min, t.axis[1].range_max, t.axis[2].range_min,"
                  " t.axis[2].range_max"),
            "0 4 1 5");
  t.L.Do("t.funcs = {{}}");
  p.readobj_funcs();
  EXPECT_EQ(shown(t, "return t.axis[1].range_min, t.axis[1].range_max, t.axis[2].range_max"),
            "0 4 5")
      << "a function without rows leaves the ranges";
  DrawGlAxis& y = p.axis_y;
  y.expand_range_begin();
  // NaN and infinity must not count as the first value, otherwise the range would start from an
  // end that no later value could repair.
  y.expand_range(std::nan(""));
  y.expand_range(HUGE_VAL);
  EXPECT_FALSE(y.expand_range_valid());
  y.expand_range(2);
  EXPECT_EQ(y.range_max, 2);
}

// A malformed corner draws nothing, with a report, and ends nothing.
TEST(Frame2Rows, MalformedCornerDrawsNothing) {
  ReportCatcher reports({"DrawFrame2"});
  TestTable t("{Bmin = {0, 0}, Bmax = {1, 1, 1}}");
  DrawFrame2 f(t.ref());
  EXPECT_FALSE(f.valid);
  // Drawn twice on purpose: the report appears once, so a frame that stays invalid does not repeat
  // it on every redraw.
  f.on_draw_gl_object();
  f.on_draw_gl_object();
  EXPECT_EQ(reports.messages, "no valid data from readobj()|");
}

struct CutCase {
  const char* name;
  // Ends of the segment in axis values; s and e below are the ends of the part expected to be
  // drawn, in the same direction.
  DrawGlPlot::func_val_type a, b;
  bool drawn;
  DrawGlPlot::func_val_type s, e;
};

void PrintTo(CutCase const& c, std::ostream* os) { *os << c.name; }

class PlotClip : public testing::TestWithParam<CutCase> {};

TEST_P(PlotClip, SegmentPartDrawn) {
  CutCase const& c = GetParam();
  TestTable t("{axis = {{range_all = false, range_min = 0, range_max = 1},"
              " {range_all = false, range_min = 0, range_max = 1}}}");
  DrawGlPlot p(t.ref());
  // Start values outside the unit ranges, so outputs that are not written cannot pass for a
  // result.
  DrawGlPlot::func_val_type s{-9, -9}, e{-9, -9};
  ASSERT_EQ(p.axis_xy_cut(c.a, c.b, s, e), c.drawn);
  // The output points are compared only when a part is drawn; otherwise their contents are not
  // part of the contract.
  if (!c.drawn)
    return;
  EXPECT_NEAR(s.x, c.s.x, 1e-12);
  EXPECT_NEAR(s.y, c.s.y, 1e-12);
  EXPECT_NEAR(e.x, c.e.x, 1e-12);
  EXPECT_NEAR(e.y, c.e.y, 1e-12);
}

// "leaves_right" meets x = 1 after 0.5 / 2.5 = 0.2 of its way, where y is 0.5 + 0.2 * 0.3 = 0.56.
// "leaves_top" meets y = 1 after a sixth, where x is 2/3, and "enters" is the same segment
// reversed.
INSTANTIATE_TEST_SUITE_P(
    Segments, PlotClip,
    testing::Values(CutCase{"inside", {0.2, 0.3}, {0.4, 0.5}, true, {0.2, 0.3}, {0.4, 0.5}},
                    CutCase{"leaves_by_the_corner", {0.5, 0.5}, {3, 3}, true, {0.5, 0.5}, {1, 1}},
                    CutCase{"leaves_right", {0.5, 0.5}, {3, 0.8}, true, {0.5, 0.5}, {1, 0.56}},
                    CutCase{"leaves_top", {0.5, 0.5}, {1.5, 3.5}, true, {0.5, 0.5}, {2.0 / 3, 1}},
                    CutCase{"enters", {1.5, 3.5}, {0.5, 0.5}, true, {2.0 / 3, 1}, {0.5, 0.5}},
                    CutCase{"last_line_wins", {0.5, 0.5}, {3, 1.5}, true, {0.5, 0.5}, {1.75, 1}},
                    CutCase{"both_ends_outside", {-1, 0.5}, {2, 0.5}, false, {}, {}}),
    [](testing::TestParamInfo<CutCase> const& i) { return std::string(i.param.name); });

TEST(PlotMapping, PointsOntoThePlotRectangle) {
  TestTable t("{axis = {{range_all = false, range_min = 0, range_max = 2},"
              " {range_all = false, range_min = 0, range_max = 4}}}");
  DrawGlPlot p(t.ref());
  DrawGlPlot::func_val_type out{};
  p.axis_xy_val01({1, 1}, out);
  EXPECT_DOUBLE_EQ(out.x, 0.5);
  EXPECT_DOUBLE_EQ(out.y, 0.25);
  EXPECT_TRUE(p.axis_xy_mappable());
  // Both ends are now 0. Callers learn this from axis_xy_mappable, while axis_xy_val01 still
  // returns finite numbers instead of dividing by zero.
  t.set("axis.#1.range_max", 0);
  DrawGlPlot::func_val_type z{};
  p.axis_xy_val01({1, 1}, z);
  EXPECT_FALSE(p.axis_xy_mappable()) << "a zero-length range maps nothing";
  EXPECT_TRUE(std::isfinite(z.x) && std::isfinite(z.y));
}

TEST(PlotMapping, LogarithmicAxesRefuseNonPositiveValues) {
  ReportCatcher reports({"glplot"});
  TestTable t("{axis = {{range_all = false, range_min = 1, range_max = 100, log10 = true},"
              " {range_all = false, range_min = 1, range_max = 10, log10 = true}}}");
  DrawGlPlot p(t.ref());
  DrawGlPlot::func_val_type out{};
  // The x range spans two decades, so 10 lies halfway; the y range spans one, so 10 is its end.
  p.axis_xy_val01({10, 10}, out);
  EXPECT_DOUBLE_EQ(out.x, 0.5);
  EXPECT_DOUBLE_EQ(out.y, 1);
  // x is checked first, and a refusal returns the point untouched, although y = 2 has a logarithm.
  // In the second call x = 10 has already become 1 when y is refused, so only y keeps its value.
  DrawGlPlot::func_val_type r = p.trans({-1, 2});
  EXPECT_EQ(r.x, -1);
  EXPECT_EQ(r.y, 2) << "neither coordinate is transformed";
  r = p.trans({10, 0});
  EXPECT_EQ(r.x, 1);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(reports.messages,
            "invalid log10 scale value v.x<=0; v=(-1.000000,2.000000)|"
            "invalid log10 scale value v.y<=0; v=(10.000000,0.000000)|");
}
