// The gnuplot pipe and the plot class against a gnuplot stand-in named by
// GNUPLOT_BIN, which records its arguments and every byte it is sent.
#include "gnuplot/gnuplot.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

// The script writes its arguments one to a line, then copies its input until the input ends. With
// no arguments printf still runs its format once, so the argument record is then a single newline
// and not an empty file.
const char* const recorder =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$PLOT_RECORD.argv\"\n"
    "cat > \"$PLOT_RECORD.stdin\"\n";

// A stand-in on PATH under GNUPLOT_BIN, and DISPLAY, for one test.
class StandIn : public testing::Test {
protected:
  vxtest::TempDir dir{"gnuplot"};
  // Both values are read while the fixture is constructed, before SetUp changes the environment. A
  // variable that is not set is kept as an empty string, because building a std::string from a
  // null pointer is not allowed.
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  std::string old_display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  void SetUp() override {
    mkdir(dir.file("bin").c_str(), 0700);
    install("fakeplot", recorder);
    setenv("PATH", (dir.file("bin") + ":" + old_path).c_str(), 1);
    setenv("GNUPLOT_BIN", "fakeplot", 1);
    setenv("PLOT_RECORD", dir.file("rec").c_str(), 1);
    unsetenv("DISPLAY");
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("GNUPLOT_BIN");
    unsetenv("PLOT_RECORD");
    if (!old_display.empty())
      setenv("DISPLAY", old_display.c_str(), 1);
  }
  // The name may hold a directory part, such as "sub/fakeplot". Tests install "fakeplot" a second
  // time to put another script in place of the recorder, and must do so before gnuplot_init starts
  // it. The mode gives the owner the execute bit, without which the script could not be started.
  void install(const char* name, const char* script) {
    std::string p = dir.write(std::string("bin/") + name, script);
    chmod(p.c_str(), 0700);
  }
  // Read this only after the plot is closed: the recorder's cat goes on writing until its input
  // ends, so an earlier read could find no file or just part of the text.
  std::string sent() { return vxtest::read_file(dir.file("rec.stdin")); }
  std::string argv() { return vxtest::read_file(dir.file("rec.argv")); }
};

// The expected texts are built from these pairs: 0 1, 1 2, 2 5 and 3 7. Changing a value here
// changes the data blocks expected in many cases below.
double xs[] = {0, 1, 2, 3};
double ys[] = {1, 2, 5, 7};

// The calls run between gnuplot_init and gnuplot_close, and the text is every byte they must send,
// so a missing or extra blank line fails the case as surely as a wrong command.
struct Transcript {
  const char* name;
  std::function<void(_GNUPLOT_CTRL_*)> calls;
  std::string text;
};

// GoogleTest finds this through the namespace of the type and shows the case by its name; without
// it a failure would print the raw bytes of the struct.
void PrintTo(Transcript const& c, std::ostream* os) { *os << c.name; }

class GnuplotPipe : public StandIn, public testing::WithParamInterface<Transcript> {};

// Capturing starts before gnuplot_init and ends after gnuplot_close, and the comparison is exact:
// the DISPLAY warning must come once, and a note from any of the calls between fails the case.
TEST_P(GnuplotPipe, SendsTheText) {
  testing::internal::CaptureStderr();
  _GNUPLOT_CTRL_* g = gnuplot_init(nullptr);
  ASSERT_TRUE(g);
  GetParam().calls(g);
  gnuplot_close(g);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot find DISPLAY variable: is it set?\n");
  EXPECT_EQ(sent(), GetParam().text);
  EXPECT_EQ(argv(), "\n");
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GnuplotPipe,
    testing::Values(
        Transcript{"samples_and_formula",
                   [](_GNUPLOT_CTRL_* g) {
                     // With immediate drawing off the two sets are only stored, and the replot
                     // sends one plot command for both. The samples follow the command as a block
                     // closed by "e"; the formula is written into the command itself and has no
                     // block.
                     gnuplot_immediate(g, 0);
                     gnuplot_setstyle(g, "lines");
                     gnuplot_plot_xy(g, xs, ys, 2, "A");
                     gnuplot_plot_equation(g, "2*x", nullptr);
                     gnuplot_replot(g);
                   },
                   "plot \\\n '-' ax x1y1 t 'A' w lines,\\\n2*x ax x1y1 notitle w lines\n"
                   "0 1\n1 2\ne\n\n\n"},
        Transcript{"immediate_redraws_every_set",
                   [](_GNUPLOT_CTRL_* g) {
                     // Immediate drawing is on from the start, so the second call sends the whole
                     // plot again, including the samples 0 and 1 of the first set. An empty title
                     // gives notitle, just as a null one does.
                     gnuplot_plot_x(g, xs, 2, "");
                     gnuplot_plot_slope(g, 2, 0.5, nullptr);
                   },
                   "plot \\\n '-' ax x1y1 notitle w points\n0\n1\ne\n\n\n"
                   "plot \\\n '-' ax x1y1 notitle w points,\\\n"
                   "2 * x + 0.5 ax x1y1 notitle w points\n0\n1\ne\n\n\n"},
        Transcript{"immediate_off_then_replot",
                   [](_GNUPLOT_CTRL_* g) {
                     // A set keeps the style and axes in force when it was added. The style and
                     // axes chosen after the loop therefore leave no trace in the replot: all
                     // three sets still go out with points and x1y1.
                     gnuplot_immediate(g, 0);
                     for (int k = 0; k < 3; ++k) gnuplot_plot_xy(g, xs, ys, 1, nullptr);
                     gnuplot_setstyle(g, "lines");
                     gnuplot_setaxes(g, "x1y2");
                     gnuplot_replot(g);
                   },
                   "plot \\\n '-' ax x1y1 notitle w points,\\\n '-' ax x1y1 notitle w points,\\\n"
                   " '-' ax x1y1 notitle w points\n0 1\ne\n0 1\ne\n0 1\ne\n\n\n"},
        Transcript{"discontinuous_pairs",
                   [](_GNUPLOT_CTRL_* g) { gnuplot_plot_xy_d(g, xs, ys, 4, nullptr); },
                   "plot \\\n '-' ax x1y1 notitle w points\n0 1\n1 2\n\n2 5\n3 7\n\ne\n\n\n"},
        Transcript{"nothing_stored_nothing_sent",
                   [](_GNUPLOT_CTRL_* g) {
                     // The one plot expected comes from this call, which draws at once. After the
                     // reset there is no set left, so the last replot sends nothing, not even a
                     // bare plot command. Reset and replot both accept a null record.
                     gnuplot_plot_x(g, xs, 1, "gone");
                     gnuplot_resetplot(g);
                     gnuplot_resetplot(nullptr);
                     gnuplot_replot(nullptr);
                     gnuplot_replot(g);
                   },
                   "plot \\\n '-' ax x1y1 t 'gone' w points\n0\ne\n\n\n"},
        // Inside single quotes gnuplot substitutes nothing: a backquote or
        // a double quote is a character, a single quote is doubled.
        Transcript{"texts_are_single_quoted_strings",
                   [](_GNUPLOT_CTRL_* g) {
                     // The double quotes pass through unchanged because the label goes out in
                     // single quotes, where they cannot end the string.
                     gnuplot_set_xlabel(g, "a\"; system \"touch x");
                     gnuplot_set_ylabel(g, "b\\ `touch y` $(touch z)");
                     gnuplot_plot_slope(g, 1, 0, "it's '; !touch t");
                   },
                   "set xlabel 'a\"; system \"touch x'\nset ylabel 'b\\ `touch y` $(touch z)'\n"
                   "plot \\\n1 * x + 0 ax x1y1 t 'it''s ''; !touch t' w points\n\n\n"},
        // gnuplot takes '' after an opening quote for an empty string: the
        // quotes a text begins with are joined to it.
        Transcript{"texts_beginning_with_quotes",
                   [](_GNUPLOT_CTRL_* g) {
                     // Each leading quote goes out as its own double-quoted string, joined to the
                     // rest with gnuplot's dot operator. For ''b' that gives two such strings and
                     // then 'b''', whose inner pair stands for the closing quote of the text.
                     gnuplot_set_xlabel(g, "'a");
                     gnuplot_set_ylabel(g, "''");
                     gnuplot_plot_slope(g, 1, 0, "''b'");
                   },
                   "set xlabel \"'\".'a'\nset ylabel \"'\".\"'\"\n"
                   "plot \\\n1 * x + 0 ax x1y1 t \"'\".\"'\".'b''' w points\n\n\n"},
        Transcript{"line_breaks_stay_inside_one_line",
                   [](_GNUPLOT_CTRL_* g) {
                     // The line break and the tab each become one blank. Sent as it is, the break
                     // would end the set command, and gnuplot would take the rest, which begins
                     // with an exclamation mark, for a shell command.
                     gnuplot_set_xlabel(g, "time\n!touch x #");
                     gnuplot_setstyle(g, "lines");
                     gnuplot_plot_equation(g, "sin(x)", "eq\n!touch t\t#");
                   },
                   "set xlabel 'time !touch x #'\n"
                   "plot \\\nsin(x) ax x1y1 t 'eq !touch t #' w lines\n\n\n"},
        // A title cut to its field keeps whole UTF-8 characters.
        Transcript{"long_title_cut_between_characters",
                   [](_GNUPLOT_CTRL_* g) {
                     // Fifty characters of two bytes make 100 bytes, more than the title's field
                     // takes. The expected title keeps 39 of them, 78 bytes; one byte more would
                     // be the first half of a character.
                     std::string title;
                     for (int k = 0; k < 50; ++k) title += "\xc3\xa9";
                     gnuplot_plot_slope(g, 1, 0, title.c_str());
                   },
                   [] {
                     std::string kept;
                     for (int k = 0; k < 39; ++k) kept += "\xc3\xa9";
                     return "plot \\\n1 * x + 0 ax x1y1 t '" + kept + "' w points\n\n\n";
                   }()},
        Transcript{"empty_set_sends_an_empty_block",
                   [](_GNUPLOT_CTRL_* g) {
                     // A set without points still has its '-' entry in the plot command, so it
                     // needs a block, here just "e". Without that line gnuplot would read the
                     // samples of the third set as those of the first.
                     gnuplot_immediate(g, 0);
                     gnuplot_plot_xy(g, xs, ys, 0, "empty");
                     gnuplot_plot_equation(g, "sin(x)", nullptr);
                     gnuplot_plot_x(g, xs, 1, nullptr);
                     gnuplot_replot(g);
                   },
                   "plot \\\n '-' ax x1y1 t 'empty' w points,\\\n"
                   "sin(x) ax x1y1 notitle w points,\\\n '-' ax x1y1 notitle w points\n"
                   "e\n0\ne\n\n\n"},
        Transcript{"commands_raw",
                   [](_GNUPLOT_CTRL_* g) {
                     // The command is formatted as printf does it, so %% arrives as one percent
                     // sign, and the quote in the argument is not escaped: raw commands are the
                     // caller's own text.
                     gnuplot_cmd(g, "set title \"%s\" # %d%%", "raw\"", 5);
                     // The long line shows that the text is not cut to a fixed buffer; a line feed
                     // is added at its end.
                     gnuplot_send(g, std::string(3000, 'c'));
                   },
                   "set title \"raw\"\" # 5%\n" + std::string(3000, 'c') + "\n"}),
    [](testing::TestParamInfo<Transcript> const& i) { return std::string(i.param.name); });

// The one-shot plot waits for a line on standard input (given here by a
// file), then ends gnuplot.
TEST_F(StandIn, OneShotPlotWaitsForALineThenEnds) {
  std::string answer = dir.write("answer", "\nrest\n");
  // The call runs in a child because freopen replaces standard input for the whole process.
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    FILE* in = std::freopen(answer.c_str(), "r", stdin);
    if (!in)
      return;
    // The null style and null x label are replaced by "lines" and "X", as the expected text shows.
    gnuplot_plot_once(const_cast<char*>("t"), nullptr, nullptr, const_cast<char*>("v"), xs, ys, 2);
    // The position counts the characters consumed, not those buffered. It is 1 when just the
    // first, empty line was taken and "rest" was left unread. If freopen failed, the report stays
    // empty and the comparison with "1" fails.
    report = std::to_string(std::ftell(stdin));
  });
  EXPECT_EQ(r.report, "1");
  EXPECT_EQ(sent(),
            "set xlabel 'X'\nset ylabel 'v'\n"
            "plot \\\n '-' ax x1y1 t 't' w lines\n0 1\n1 2\ne\n\n\n");
}

TEST_F(StandIn, UnknownAxesWarnAndFallBack) {
  _GNUPLOT_CTRL_* g = gnuplot_init(nullptr);
  ASSERT_TRUE(g);
  // Capturing starts only after gnuplot_init, so its DISPLAY warning stays out of the exact
  // comparison below.
  testing::internal::CaptureStderr();
  gnuplot_setaxes(g, "x2y2");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: unknown requested axes: x1y1\n");
  EXPECT_EQ(g->axes, "x1y1");
  gnuplot_setaxes(g, "x2y1");
  EXPECT_EQ(g->axes, "x2y1");
  gnuplot_close(g);
}

// A style goes into the plot command as a word and a formula as an
// expression: anything that could end the command, name a file or a pipe
// to plot, or call out of gnuplot is noted and not used.
TEST_F(StandIn, StylesAndFormulasThatCouldRunCommandsAreNotUsed) {
  _GNUPLOT_CTRL_* g = gnuplot_init(nullptr);
  ASSERT_TRUE(g);
  // Nothing may be drawn in this test: the accepted sets are checked in the record itself, and the
  // empty text at the end holds only because no replot is called.
  gnuplot_immediate(g, 0);
  testing::internal::CaptureStderr();
  for (const char* style : {"lines; !touch s", "lines\n!touch s", "lines lw 2", "", "`touch s`"})
    gnuplot_setstyle(g, style);
  // A valid style comes last, so the style found on the first stored set shows that it replaced
  // the fallback "points" left by the refused ones.
  gnuplot_setstyle(g, "linespoints");
  // Each formula with the reason it is refused: what could end the
  // command, and anything gnuplot could evaluate to a text (a file to plot,
  // "< command" among them).
  struct Refused {
    const char* formula;
    const char* why;
  };
  // A data set's source holds 511 characters: a longer formula, cut, would
  // break the plot command of every stored set.
  std::string fits = "x";
  // One x and 255 times "+x" make 1 + 2 * 255 = 511 characters, exactly the limit. One more "+x"
  // gives 513, which must be refused whole and not cut.
  for (int i = 0; i < 255; ++i) fits += "+x";
  // The table below keeps only a pointer into this string, so it must stay alive and unchanged
  // until the last use of the table.
  std::string const too_long = fits + "+x";
  // Each reason is searched for in the collected notes right after a fixed prefix, so it may be
  // just the beginning of a message. Several formulas share a reason; that every one was refused
  // follows from the count of stored sets checked further down.
  Refused const refused[] = {
      {"sin(x); !touch e", "may hold no ;"},
      {"'< touch e'", "may hold no '"},
      {"\"< touch e\"", "may hold no \""},
      {"`touch e`", "may hold no `"},
      {"system(1)", "may name only x, pi and numeric functions, not system"},
      {"2 * system (1)", "may name only x, pi and numeric functions, not system"},
      // A line break is a blank: the rest is no command of its own.
      {"sin(x)\n!touch e", "has an operand where an operator is due"},
      {"sin(x)\x01", "may hold no control character (code 1 at character 7)"},
      {"x \\ 2", "may hold no \\"},
      {"@m", "may hold no @"},
      {"GPVAL_LAST_PLOT[22:]", "may name only x, pi and numeric functions, not GPVAL_LAST_PLOT"},
      {"(x)[2:]", "may hold no ["},
      {"a=GPVAL_LAST_PLOT[22:], a", "may name only x, pi and numeric functions, not a"},
      {"x=1", "may assign nothing (=)"},
      {"x, 1", "may hold a comma only between a function's arguments"},
      {"sin(x, 1)", "may hold a comma only between a function's arguments"},
      {"(x, 1)", "may hold a comma only between a function's arguments"},
      {"sprintf(x)", "may name only x, pi and numeric functions, not sprintf"},
      {"f(x)", "may name only x, pi and numeric functions, not f"},
      {"$1", "may hold no $"},
      {"x ** {0,1}", "may hold no {"},
      {"sin(x", "has parentheses that do not match"},
      {"1.e", "holds a malformed number"},
      {"  ", "is empty"},
      // Operands and operators alternate, and each function takes gnuplot's
      // number of arguments.
      {"expint(x)", "gives expint 1 argument, not 2"},
      {"sin()", "gives sin no argument, not 1"},
      {"atan2(,)", "has , where a number, x or a function is due"},
      {"x t x", "has an operand where an operator is due"},
      {"(x)(x)", "has ( where an operator is due"},
      {"1..2", "holds a malformed number"},
      {"==x", "has == where a number, x or a function is due"},
      {"?", "has ? where a number, x or a function is due"},
      {":", "has : where a number, x or a function is due"},
      {"+", "ends with an operator"},
      {"x ? 1", "has a ? without its :"},
      {"1 : 2", "has a : without its ?"},
      {too_long.c_str(), "is longer than the 511 characters a data set holds"},
  };
  for (Refused const& r : refused) gnuplot_plot_equation(g, r.formula, nullptr);
  // These three formulas are the ones that must be accepted. The first also holds a percent sign,
  // which has to reach the stored source unchanged.
  gnuplot_plot_equation(g, "sin(x) + atan2(x, 1.5e-3) - x**2 % 3 + (x > 0 ? pi : -1)", nullptr);
  gnuplot_plot_equation(g, "(-x**-2 * expint(2, x) >= ibeta(1, 2, 0.5)) + 3! * x", nullptr);
  gnuplot_plot_equation(g, fits.c_str(), nullptr);
  // A slope that is not a number and an infinite offset have no spelling as a gnuplot number, so
  // both calls must add no set.
  gnuplot_plot_slope(g, std::nan(""), 1, nullptr);
  gnuplot_plot_slope(g, 1, -HUGE_VAL, nullptr);
  std::string notes = testing::internal::GetCapturedStderr();
  EXPECT_NE(notes.find("warning: unknown requested style: points\n"), std::string::npos) << notes;
  for (Refused const& r : refused)
    EXPECT_NE(notes.find(std::string("warning: formula not plotted: the formula ") + r.why),
              std::string::npos) << r.formula << "\n" << notes;
  EXPECT_NE(notes.find("warning: formula not plotted: the slope and offset must be finite numbers"),
            std::string::npos) << notes;
  // This must stop the test when it fails, because the checks below index the first three sets.
  ASSERT_EQ(g->sets.size(), 3u);
  // Only the power changes: its exponent is wrapped in real(), so the power is computed in
  // floating point.
  EXPECT_EQ(g->sets[0].source, "sin(x) + atan2(x, 1.5e-3) - x**real(2) % 3 + (x > 0 ? pi : -1)");
  // The sign belongs to the exponent, so -2 is wrapped as a whole. The order of expint is tested
  // first and gives the undefined 1/0 when beyond 1000000, and 3! becomes gamma((3)+1), that is
  // gamma(4) = 6.
  EXPECT_EQ(g->sets[1].source,
            "(-x**real(-2) * (abs(2)<=1000000?expint(2, x):1/0) >= ibeta(1, 2, 0.5)) + gamma((3)+1) * x");
  EXPECT_EQ(g->sets[2].source, fits);
  EXPECT_EQ(g->sets[0].style, "linespoints");
  gnuplot_close(g);
  EXPECT_EQ(sent(), "");
}

struct Missing {
  const char* name;
  const char* bin;
  const char* message;
};

void PrintTo(Missing const& c, std::ostream* os) { *os << c.name; }

class GnuplotMissing : public StandIn, public testing::WithParamInterface<Missing> {};

TEST_P(GnuplotMissing, NoRecordAndAMessage) {
  // This replaces the name set by SetUp and must come before gnuplot_init, which looks the program
  // up.
  setenv("GNUPLOT_BIN", GetParam().bin, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(gnuplot_init(nullptr), nullptr);
  // The plot object is built even though no gnuplot starts. Its record is then null, and the
  // commands and plots given to it afterwards must do nothing instead of using that null record.
  Ptr<GnuPlot> plot(new GnuPlot(0, 0, 10, 10, "T"));
  EXPECT_EQ(plot->ctrl, nullptr);
  plot->cmd("plot x");
  plot->slope(1, 2, "s");
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(std::string(GetParam().message) + "\n"), std::string::npos) << said;
  EXPECT_NE(said.find("the plot T shows nothing: gnuplot did not start\n"), std::string::npos)
      << said;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GnuplotMissing,
    testing::Values(Missing{"not_on_path", "noplot", "cannot find noplot in your PATH"},
                    Missing{"directory_part_not_found", "sub/fakeplot",
                            "cannot find sub/fakeplot in your PATH"}),
    [](testing::TestParamInfo<Missing> const& i) { return std::string(i.param.name); });

// A name with directories is looked up under "." and each PATH element.
TEST_F(StandIn, DirectoryPartIsFoundUnderAPathElement) {
  // The fixture creates only bin, so this test has to make the directory below it. The cases above
  // that expect "sub/fakeplot" to be missing depend on it not being there by default.
  mkdir(dir.file("bin/sub").c_str(), 0700);
  install("sub/fakeplot", recorder);
  setenv("GNUPLOT_BIN", "sub/fakeplot", 1);
  // The result is the PATH element alone, without the "sub" that belongs to the name.
  EXPECT_EQ(gnuplot_get_program_path("sub/fakeplot"), dir.file("bin"));
  _GNUPLOT_CTRL_* g = gnuplot_init(nullptr);
  ASSERT_TRUE(g);
  gnuplot_send(g, "x");
  gnuplot_close(g);
  EXPECT_EQ(sent(), "x\n");
}

// gnuplot ends at once: the plot stops with a message, this process lives.
TEST_F(StandIn, ReaderThatEndsEndsThePlot) {
  // This script exits without reading, so later writes go to a pipe with no reader. Such a write
  // raises SIGPIPE, whose default action would end the test program itself.
  install("fakeplot", "#!/bin/sh\nexit 0\n");
  _GNUPLOT_CTRL_* g = gnuplot_init(nullptr);
  ASSERT_TRUE(g);
  testing::internal::CaptureStderr();
  // The first lines may still be accepted while the script is ending, so the test keeps sending
  // until the pipe notices. It gives up after 200 rounds of 10 ms, about two seconds.
  for (int k = 0; k < 200 && g->pipe.running(); ++k) {
    gnuplot_send(g, "print 1");
    usleep(10000);
  }
  EXPECT_FALSE(g->pipe.running());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("gnuplot no longer reads"),
            std::string::npos);
  gnuplot_close(g);
}

// TArray1 is indexed from 1 here, so the first value goes to element 1.
Ptr<TArray1<double>> array(std::initializer_list<double> v) {
  Ptr<TArray1<double>> a(new TArray1<double>(int(v.size())));
  int i = 1;
  for (double d : v) (*a)(i++) = d;
  return a;
}

TEST_F(StandIn, PlotClassStartsBareAndSendsItsSettings) {
  setenv("DISPLAY", ":99", 1);
  {
    // The enclosing block ends before the records are read: releasing the last reference to the
    // plot is what closes the pipe and lets the recorder finish. The four numbers are position and
    // then size, so -5 and 20 must come back as the position, and 400 and 300 as the size.
    Ptr<GnuPlot> plot(new GnuPlot(-5, 20, 400, 300, "T \"x\" 'y' z"));
    plot->immediate(0);
    // The arrays have five and three elements, and only the three complete pairs are sent.
    plot->plot(array({1, 2, 3, 4, 5}), array({6, 7, 8}), "p");
    // Each element spells its own row and column, so a wrong column shows at once: columns 1 and 3
    // give 11 13 in the first row and 41 43 in the last.
    Ptr<TArray2<double>> a(new TArray2<double>(4, 3));
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 3; ++j) (*a)(i, j) = 10 * i + j;
    plot->plot2(a, 1, 3, nullptr);
    plot->replot();
    // This text is not a format: its %d must arrive as it stands, while fcmd fills in its %s.
    plot->cmd("set label \"%d\"");
    plot->fcmd("set key %s", "left");
    gnuplotCmd(plot, "print 1", 5);
  }
  EXPECT_EQ(argv(), "\n");
  EXPECT_EQ(sent(),
            "set pointsize 2\n"
            "if (strstrt(GPVAL_TERMINALS, \" x11 \") > 0) set terminal x11 size 400,300 "
            "position -5,20 title 'T \"x\" ''y'' z' noraise\n"
            "plot \\\n '-' ax x1y1 t 'p' w lines,\\\n '-' ax x1y1 notitle w lines\n"
            "1 6\n2 7\n3 8\ne\n11 13\n21 23\n31 33\n41 43\ne\n\n\n"
            "set label \"%d\"\nset key left\nprint 1\n");
}

// A column outside the array is an error the script can catch; nothing
// is added and the plot goes on.
TEST_F(StandIn, ColumnsOutsideTheArrayAreRefused) {
  Ptr<TArray2<double>> a(new TArray2<double>(4, 3));
  GnuPlot plot(0, 0, 10, 10, "T");
  plot.immediate(0);
  // The pairs cover an x column past the end, a y column of zero and a negative x column. Columns
  // count from 1, so zero is outside too.
  for (auto cols : {std::make_pair(5, 1), std::make_pair(1, 0), std::make_pair(-1, 2)}) {
    try {
      plot.plot2(a, cols.first, cols.second, "c");
      // Reached only when nothing was thrown; it records the failure and lets the remaining pairs
      // run.
      ADD_FAILURE() << "accepted column " << cols.first << " " << cols.second;
    } catch (std::invalid_argument const& e) {
      EXPECT_NE(std::string(e.what()).find("outside 1..3"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(plot.ctrl->sets.empty());
}

TEST_F(StandIn, PlotCommandsRefuseNoPlotOrText) {
  EXPECT_THROW(gnuplotCmd(Ptr<GnuPlot>(), "plot x"), std::invalid_argument);
  Ptr<GnuPlot> plot(new GnuPlot(0, 0, 10, 10, "T"));
  EXPECT_THROW(gnuplotCmd(plot, nullptr), std::invalid_argument);
}

using GnuPlotDeathTest = StandIn;

// GoogleTest runs suites whose names end in DeathTest before the others. Each block runs in a
// child whose standard error is matched against the pattern, which is why standard output is
// pointed there. The two blocks pass the column view first as x and then as y, so the check of
// each argument is seen by itself.
TEST_F(GnuPlotDeathTest, DiscontinuousRefusesColumnViews) {
  Ptr<TArray2<double>> a(new TArray2<double>(4, 3));
  Ptr<TArray1<double>> x = array({1, 2, 3});
  EXPECT_DEATH(
      {
        dup2(2, 1);  // the report goes to standard output
        GnuPlot plot(0, 0, 10, 10, "T");
        plot.discontinuous(da2Col(a, 1), x, "t");
      },
      "DArray1 \\(param 1\\) as a 'view' on higher dim. DArray not allowd \\(stride!=1\\)");
  EXPECT_DEATH(
      {
        dup2(2, 1);  // the report goes to standard output
        GnuPlot plot(0, 0, 10, 10, "T");
        plot.discontinuous(x, da2Col(a, 2), "t");
      },
      "DArray1 \\(param 2\\)");
}

// A gnuplot that takes no input (one looping on a formula): a plot that
// fills its pipe waits for it a bounded time, then ends it with a message,
// and the plots after it go nowhere at once; one that is still running when
// the program ends is ended with it, never left behind.
TEST_F(StandIn, AGnuplotThatTakesNoInputIsEnded) {
  // With exec the shell's process becomes the sleep, so there is no second process that could
  // survive when the one started is ended.
  install("fakeplot", "#!/bin/sh\nexec sleep 1000\n");
  // At 8 bytes for each line "1.5 1.5", the points make about 1.6 MB, far more than a pipe holds,
  // so the writer is bound to block.
  std::vector<double> v(200000, 1.5);
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        _GNUPLOT_CTRL_* g = gnuplot_init(nullptr);
        if (!g) return;
        // The process number is copied now because it is needed after gnuplot_close, when the
        // record may no longer be used.
        pid_t const pid = g->pipe.pid;
        gnuplot_plot_xy(g, v.data(), v.data(), int(v.size()), "big");
        gnuplot_plot_xy(g, v.data(), v.data(), int(v.size()), "after");
        report = g->pipe.running() ? "still running" : "ended";
        gnuplot_close(g);
        // Signal 0 delivers nothing and only asks whether the process exists. A child that has
        // ended but was not waited for still exists, so "gone" means that it was collected as
        // well.
        report += kill(pid, 0) == 0 ? " alive" : " gone";
      },
      120);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.report, "ended gone") << r.err;
  EXPECT_NE(r.err.find("gnuplot took none of its input for 10 s (it does not answer): it is ended"),
            std::string::npos) << r.err;
}

TEST_F(StandIn, NoGnuplotOutlivesTheProgram) {
  install("fakeplot", "#!/bin/sh\nexec sleep 1000\n");
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        // Never closed (kept in a static, as a plot the program still
        // holds at its end): the program's end must end its gnuplot.
        static _GNUPLOT_CTRL_* g = gnuplot_init(nullptr);
        if (!g) return;
        // One short formula fits into the pipe, so this call returns although nobody reads, and
        // the child gets to its end with gnuplot still running.
        gnuplot_plot_equation(g, "sin(x)", nullptr);
        report = std::to_string(g->pipe.pid);
      },
      120, true);
  EXPECT_EQ(r.status, 0) << r.err;
  // An empty report must stop the test here, since std::stol throws when it is given no digits.
  ASSERT_FALSE(r.report.empty()) << r.err;
  EXPECT_NE(kill(pid_t(std::stol(r.report)), 0), 0) << "gnuplot stand-in left running";
}

// Formulas as the grammar takes them: accepted ones go as they stand (their
// blanks as blanks), guarded ones with their powers and factorials in
// floating point, refused ones not at all. Each one sent is drawn by the
// real gnuplot, in a child with a generous deadline: it must end.
struct Formula {
  // Each row has either a text to send or a fault, with null for the other; the test chooses its
  // branch by whether the sent text is null.
  const char* name;
  const char* formula;
  const char* sent;   // null: refused
  const char* fault;  // for a refused one
};

void PrintTo(Formula const& c, std::ostream* os) { *os << c.name; }

// Powers group from the right, so 2**3**2 is sent as 2**real(3**real(2)), which is 2 to the 9th,
// 512. A factorial binds tighter than a power: (x+1)!**2 wraps the factorial in gamma first. A
// backslash before a line break becomes one blank together with it, while a backslash elsewhere is
// refused.
Formula const formulas[] = {
    {"tab", "x*x +\t1", "x*x + 1", nullptr},
    {"line_break", "x*x + 2*x +\n 1", "x*x + 2*x +  1", nullptr},
    {"continued_line", "x*x \\\n + 1", "x*x   + 1", nullptr},
    {"not", "!x", "!x", nullptr},
    {"not_of_a_condition", "!(x>0)", "!(x>0)", nullptr},
    {"hexadecimal", "0x10*x", "0x10*x", nullptr},
    {"huge_power", "1**9000000000000000000", "1**real(9000000000000000000)", nullptr},
    {"huge_factorial", "9000000000000000000!", "gamma((9000000000000000000)+1)", nullptr},
    {"sign_power", "(-1)**9000000000000000000", "(-1)**real(9000000000000000000)", nullptr},
    {"integer_base", "int(x)**9000000000000000000", "int(x)**real(9000000000000000000)", nullptr},
    {"factorial_of_an_expression", "int(x*1e15)!", "gamma((int(x*1e15))+1)", nullptr},
    {"power_of_a_power", "2**3**2", "2**real(3**real(2))", nullptr},
    {"factorial_in_an_exponent", "x**2! + 1", "x**real(gamma((2)+1)) + 1", nullptr},
    {"negative_exponent", "-x**-2 * 3", "-x**real(-2) * 3", nullptr},
    {"factorial_then_power", "(x+1)!**2", "gamma(((x+1))+1)**real(2)", nullptr},
    {"power_in_a_condition", "x > 0 ? x**2 : 0", "x > 0 ? x**real(2) : 0", nullptr},
    {"huge_exponential_integral_order", "expint(9000000000000000000, x)",
     "(abs(9000000000000000000)<=1000000?expint(9000000000000000000, x):1/0)", nullptr},
    {"exponential_integral_of_a_power", "2*expint(x**2, x)!",
     "2*gamma(((abs(x**real(2))<=1000000?expint(x**real(2), x):1/0))+1)", nullptr},
    {"exponential_integral_in_its_order", "expint(expint(1, x), x)", nullptr,
     "has an expint in the order of an expint"},
    {"bell", "x\x07", nullptr, "may hold no control character (code 7 at character 2)"},
    {"backslash", "x \\ 2", nullptr, "may hold no \\"},
    {"power_without_exponent", "1**", nullptr, "ends with an operator"},
};

class FormulaGrammar : public testing::TestWithParam<Formula> {};

TEST_P(FormulaGrammar, IsSentSoThatGnuplotEnds) {
  Formula const& c = GetParam();
  // For a refused formula both functions must agree: one gives the reason, the other an empty
  // text.
  if (!c.sent) {
    EXPECT_NE(gnuplot_formula_fault(c.formula).find(c.fault), std::string::npos) << gnuplot_formula_fault(c.formula);
    EXPECT_EQ(gnuplot_formula_sent(c.formula), "");
    return;
  }
  EXPECT_EQ(gnuplot_formula_fault(c.formula), "");
  std::string const sent = gnuplot_formula_sent(c.formula);
  EXPECT_EQ(sent, c.sent);
  // The skip comes after the text checks, so those still run on a machine without gnuplot.
  if (wFindExecutable("gnuplot").empty())
    GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps.sh)";
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        FILE* p = popen("gnuplot", "w");
        if (!p) return;
        // The formula is passed as an argument and not as part of the format, because it may hold
        // percent signs of its own.
        std::fprintf(p, "set terminal dumb\nset output '/dev/null'\nset samples 50\nplot \\\n%s notitle\n",
                     sent.c_str());
        // gnuplot may refuse the numbers (all undefined, !x of a real):
        // what counts is that it ends.
        int const status = pclose(p);
        // Any exit code counts as ended; only a process stopped by a signal does not. If popen
        // failed, the report stays empty and the test fails.
        report = WIFEXITED(status) ? "ended" : "stopped";
      },
      120);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.report, "ended") << r.err;
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaGrammar, testing::ValuesIn(formulas),
                         [](testing::TestParamInfo<Formula> const& i) { return std::string(i.param.name); });

}  // namespace
