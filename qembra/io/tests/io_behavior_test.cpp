// Switch parsing, conflicts, derived names and the help texts.
#include "qembra/io/behavior.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qiotest;
using QEMBRA_NS::qembrabehavior;

namespace {

// Runs the command-line parser over a table of argument lists and checks its result, its printed
// text and the fields it leaves behind. Each row goes through parse, which builds an argv and
// captures the output, and the IoSwitches test then compares kind and text before calling the
// row's own check. Separate tests cover the help texts, the switches that end in a throw, and the
// values of an object that has parsed nothing. Expectations that depend on the version are chosen
// by QEMBRA_VERSION or kVersion.
struct SwitchCase {
  const char *name;
  std::vector<std::string> words;  // without the program name
  bool switchstring;               // the argc 0 form: words[0] only
  Kind kind;                       // TRUE_ ok, FALSE_ conflict
  std::string output;              // expected output, exactly
  std::function<void(const qembrabehavior &)> check;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const SwitchCase &c, std::ostream *os) { *os << c.name; }

// Returns the parser's result together with what it printed. The object is passed by reference so
// that the caller can look at its fields afterwards.
Outcome parse(qembrabehavior &b, const std::vector<std::string> &words,
              bool switchstring) {
  // Holds the text that argv points into. It is filled completely before any address is taken,
  // because a later push_back could move the strings and leave the pointers dangling.
  std::vector<std::string> storage;
  if (!switchstring) storage.push_back("qembra");
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char *> argv;
  for (auto &s : storage) argv.push_back(&s[0]);
  // An argc of 0 tells the parser that argv[0] is the switch string itself, with no program name
  // before it. So {"pq"} is passed with argc 0, while {"-pq", "box.poly"} becomes three arguments
  // with argc 3.
  int argc = switchstring ? 0 : (int)argv.size();
  return capture([&] { return b.parse_commandline(argc, argv.data()); });
}

class IoSwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(IoSwitches, Parse) {
  const SwitchCase &c = GetParam();
  qembrabehavior b;
  Outcome o = parse(b, c.words, c.switchstring);
  EXPECT_EQ(o.kind, c.kind) << o.out;
  // The comparison is exact, so an empty expected output also asserts that the parser printed no
  // warning.
  EXPECT_EQ(o.out, c.output);
  // Rows that pass nullptr hold an empty function, which tests false here; calling it would throw
  // std::bad_function_call.
  if (c.check) c.check(b);
}

// Rows append the offending character and ".\n" to this, one warning for each unknown character.
const std::string kWarn = "Warning:  Unknown switch -";

INSTANTIATE_TEST_SUITE_P(
    Behavior, IoSwitches,
    testing::Values(
        SwitchCase{"q_without_number", {"-pq", "box.poly"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // A q with no number still turns quality on, with a bound of 2.0; the squared
                     // field follows from it as 2.0 * 2.0 = 4.0.
                     EXPECT_EQ(b.quality, 1);
                     EXPECT_EQ(b.radiusedgebound, 2.0);
                     EXPECT_EQ(b.radiusedgesquared, 4.0);
#if QEMBRA_VERSION >= 143
                     EXPECT_EQ(b.minfaceangle, 20.0);
                     // cos^2 20 degrees = (1 + cos 40 degrees) / 2
                     EXPECT_NEAR(b.minfaceanglecos2, 0.8830222215594891, 1e-15);
                     // Switch letters are case-sensitive: the small p of "-pq" leaves the field of
                     // the capital P alone.
                     EXPECT_EQ(b.pflag, 0);
#endif
                   }},
        // -P is 1.4.3's only new switch; 1.4.2 does not know it.
        SwitchCase{"P_switch", {"-P", "x.node"}, false, TRUE_,
                   QEMBRA_NS::version::kVersion >= 143 ? "" : kWarn + "P.\n",
                   [](const qembrabehavior &b) {
#if QEMBRA_VERSION >= 143
                     EXPECT_EQ(b.pflag, 1);
#endif
                     // The reverse of the check above: a capital P does not switch on the plc flag
                     // that -p sets.
                     EXPECT_EQ(b.plc, 0);
                     EXPECT_EQ(b.quality, 0);
                     EXPECT_STREQ(b.outfilename, "x.1");
                   }},
        SwitchCase{"q_twice", {"-pq1.2q10", "box.poly"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // The meaning of a number after q depends on how many q's came before it: the
                     // first, 1.2, is the radius-edge bound and the second, 10, the minimum
                     // dihedral angle. A slash does not separate them, as the next row shows: "/",
                     // "1" and "0" are each reported as unknown switches.
                     EXPECT_EQ(b.radiusedgebound, 1.2);
                     EXPECT_EQ(b.mindihedral, 10.0);
                   }},
        SwitchCase{"q_slash", {"-pq1.2/10", "box.poly"}, false, TRUE_,
                   kWarn + "/.\n" + kWarn + "1.\n" + kWarn + "0.\n",
                   [](const qembrabehavior &b) { EXPECT_EQ(b.radiusedgebound, 1.2); }},
        SwitchCase{"q_exponent_is_a_switch", {"-q1e3", "x.node"}, false, TRUE_,
                   kWarn + "3.\n",
                   [](const qembrabehavior &b) {
                     // The number after q stops at the "e". "q1e3" is therefore q with 1, then the
                     // switch e, which turns on writeedges, then an unknown "3". The -a and -T
                     // switches do take an exponent, as in "a1e-3" and "T1e-10".
                     EXPECT_EQ(b.radiusedgebound, 1.0);
                     EXPECT_EQ(b.writeedges, 1);
                   }},
        SwitchCase{"q_six_times", {"-q1q2q3q4q5q6", "x.node"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // The third, fourth and fifth q set these fields in this order, after the two
                     // seen in q_twice. The sixth value is passed over without a warning.
                     EXPECT_EQ(b.maxdihedral, 3.0);
                     EXPECT_EQ(b.spacingfactor, 4.0);
                     EXPECT_EQ(b.sizeratiobound, 5.0);
                   }},
        SwitchCase{"a_cleared_without_p_or_r", {"-a", "x.node"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // A bare -a needs -p or -r to have an effect. With neither, the parser clears
                     // it again before it can turn on quality, whereas "-pa" in the next row keeps
                     // both.
                     EXPECT_EQ(b.regionvolume, 0);
                     EXPECT_EQ(b.quality, 0);
                     EXPECT_EQ(b.withshells, 0);
                   }},
        SwitchCase{"pa_sets_quality", {"-pa", "x"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     EXPECT_EQ(b.regionvolume, 1);
                     EXPECT_EQ(b.quality, 1);
                     // The input kind comes from the file extension, not from -p, so a plain "x"
                     // leaves it at INPUT_NONE.
                     EXPECT_EQ(b.inputkind, QEMBRA_NS::INPUT_NONE);
                   }},
        SwitchCase{"a_number", {"-a0.5", "x.node"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // With a number, -a sets one bound for the whole mesh and, unlike the bare
                     // form, works without -p or -r.
                     EXPECT_EQ(b.uniformvolume, 1);
                     EXPECT_EQ(b.maxtetvolume, 0.5);
                     EXPECT_EQ(b.quality, 1);
                     EXPECT_EQ(b.withshells, 1);  // refined as with -q
                     EXPECT_EQ(b.inputkind, QEMBRA_NS::INPUT_NODES);
                   }},
        // A volume bound of 0 is read; the refinement takes it as none.
        SwitchCase{"a_zero", {"-a0", "x.node"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     EXPECT_EQ(b.uniformvolume, 1);
                     EXPECT_EQ(b.maxtetvolume, 0.0);
                     EXPECT_EQ(b.withshells, 1);
                   }},
        SwitchCase{"a_exponent", {"-pa1e-3", "x"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_EQ(b.maxtetvolume, 1e-3); }},
        SwitchCase{"o_not_2", {"-ox", "x"}, false, TRUE_, kWarn + "x.\n",
                   [](const qembrabehavior &b) { EXPECT_EQ(b.elementorder, 1); }},
        SwitchCase{"o2", {"-o2", "x"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_EQ(b.elementorder, 2); }},
        SwitchCase{"steiner_octal", {"-S010", "x"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_EQ(b.steinerlimit, 8); }},
        SwitchCase{"s_levels_m_values_T", {"-s5s7s9m1.5m0.8m3T1e-10VVCY", "x"},
                   false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // Repeated s switches fill successive fields: 5 is the level, 7 the number of
                     // passes, and the third, 9, is accepted silently.
                     EXPECT_EQ(b.optimizelevel, 5);
                     EXPECT_EQ(b.optimizepasses, 7);
                     EXPECT_EQ(b.sizemap, 3);
                     // The m switches work the same way: 1.5 goes to the size ratio and 0.8 to the
                     // spacing factor.
                     EXPECT_EQ(b.sizeratiobound, 1.5);
                     EXPECT_EQ(b.spacingfactor, 0.8);
                     EXPECT_EQ(b.coplanartolerance, 1e-10);
                     // V counts its repeats, so "VV" gives 2.
                     EXPECT_EQ(b.verbose, 2);
                     EXPECT_EQ(b.checklevel, 1);
                     EXPECT_EQ(b.nosplitboundary, 1);
                   }},
        SwitchCase{"output_flags", {"-AifenvgGOMJBNEFIzXDRQ", "x"}, false, TRUE_,
                   "",
                   [](const qembrabehavior &b) {
                     // The argument has 21 letters. Nineteen of them each raise one field of this
                     // sum by 1; X and A are left out because X clears its field and A depends on
                     // other switches, and both are checked below.
                     EXPECT_EQ(b.insertpoints + b.writeallfaces + b.writeedges +
                                   b.writeneighbors + b.writevoronoi +
                                   b.writemedit + b.writegid + b.writeoff +
                                   b.nomergefacets + b.nojettison +
                                   b.noboundaryinfo + b.nonodefile +
                                   b.noelefile + b.nofacefile + b.noiteration +
                                   b.zerobased + b.dlevel + b.coarsen + b.quiet,
                               19);
                     // This field starts at 1, as the Defaults test shows, and X turns it off.
                     EXPECT_EQ(b.xenabled, 0);
                     EXPECT_EQ(b.regionattributes, 0);  // neither -p nor -r
                     EXPECT_EQ(b.withshells, 1);        // -R
                   }},
        SwitchCase{"poly_names", {"box.poly"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     EXPECT_STREQ(b.infilename, "box");
                     EXPECT_EQ(b.inputkind, QEMBRA_NS::INPUT_POLY);
                     // The .poly extension alone switches on plc; no -p was given.
                     EXPECT_EQ(b.plc, 1);
                     EXPECT_STREQ(b.outfilename, "box.1");
                     EXPECT_STREQ(b.addinfilename, "box.a");
                     EXPECT_STREQ(b.bgmeshfilename, "box.b");
                     // Each word is followed by a blank, the last one included.
                     EXPECT_STREQ(b.commandline, "qembra box.poly ");
                   }},
        SwitchCase{"smesh_is_poly", {"a/b.smesh"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // Only the extension is removed; the directory part stays in the name.
                     EXPECT_STREQ(b.infilename, "a/b");
                     EXPECT_EQ(b.inputkind, QEMBRA_NS::INPUT_POLY);
                   }},
        SwitchCase{"ele_iteration", {"box.3.ele"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     EXPECT_STREQ(b.infilename, "box.3");
                     // The .ele extension turns on reconstruction without -r. That is why the next
                     // row, which adds -I, ends in a conflict with -r although no -r was typed.
                     EXPECT_EQ(b.reconstruct, 1);
                     EXPECT_EQ(b.inputkind, QEMBRA_NS::INPUT_MESH);
                     // A trailing number in the name is taken as the iteration and raised by one,
                     // so "box.3" yields "box.4" and not "box.3.1".
                     EXPECT_STREQ(b.outfilename, "box.4");
                   }},
        SwitchCase{"ele_with_I", {"-I", "box.3.ele"}, false, FALSE_,
                   "Error:  Switches -p, -d, and -I cannot use together with -r.\n",
                   nullptr},
        SwitchCase{"node_with_I", {"-I", "box.3.node"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_STREQ(b.outfilename, "box.3"); }},
        SwitchCase{"iteration_09", {"box.09.node"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_STREQ(b.outfilename, "box.10"); }},
        SwitchCase{"iteration_long", {"box.99999999999999999999"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // Twenty nines exceed a 64-bit integer, so the increment has to carry through
                     // the digits as text: the result is a 1 and twenty zeros. A name such as
                     // "box.3x", whose last part is not all digits, gets ".1" appended instead.
                     EXPECT_STREQ(b.outfilename, "box.100000000000000000000");
                   }},
        SwitchCase{"not_all_digits", {"box.3x"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_STREQ(b.outfilename, "box.3x.1"); }},
        SwitchCase{"dot_first", {".5"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_STREQ(b.outfilename, ".5.1"); }},
        SwitchCase{"dot_last", {"box."}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_STREQ(b.outfilename, "box..1"); }},
        SwitchCase{"r_with_p", {"-rp", "x"}, false, FALSE_,
                   "Error:  Switch -r cannot use together with -p.\n", nullptr},
        SwitchCase{"d_with_q", {"-dq", "x"}, false, FALSE_,
                   "Error:  Switches -q, -i, -o2, -n, and -C cannot use together "
                   "with -d.\n",
                   nullptr},
        SwitchCase{"d_alone", {"-d", "x"}, false, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // -d implies both of these flags although neither -p nor -q is given.
                     EXPECT_EQ(b.plc, 1);
                     EXPECT_EQ(b.withshells, 1);
                   }},
        SwitchCase{"switch_string", {"pq"}, true, TRUE_, "",
                   [](const qembrabehavior &b) {
                     // A switch string names no input file, so a fixed name stands in and the
                     // output name is derived from it in the usual way. The string carries no
                     // leading dash; in the next row the dash itself is reported as an unknown
                     // switch.
                     EXPECT_STREQ(b.infilename, "qembra-tmpfile");
                     EXPECT_STREQ(b.outfilename, "qembra-tmpfile.1");
                     EXPECT_EQ(b.plc, 1);
                     EXPECT_EQ(b.quality, 1);
                     EXPECT_EQ(b.inputkind, QEMBRA_NS::INPUT_NONE);
                   }},
        SwitchCase{"switch_string_with_dash_warns", {"-p"}, true, TRUE_,
                   kWarn + "-.\n", nullptr},
        SwitchCase{"later_name_wins", {"a.node", "b.poly"}, false, TRUE_, "",
                   [](const qembrabehavior &b) { EXPECT_STREQ(b.infilename, "b"); }},
        SwitchCase{"overlong_name_is_cut", {std::string(3000, 'n')}, false,
                   TRUE_, "",
                   [](const qembrabehavior &b) {
                     // All three names are cut to 1023 characters, which with the terminating zero
                     // makes 1024. The output name obeys the same limit even though a suffix is
                     // normally added to it.
                     EXPECT_EQ(std::string(b.infilename).size(), 1023u);
                     EXPECT_EQ(std::string(b.outfilename).size(), 1023u);
                     EXPECT_EQ(std::string(b.commandline).size(), 1023u);
                   }}),
    [](const testing::TestParamInfo<SwitchCase> &i) { return i.param.name; });

// Counts line ends, so a last line without one is not included.
int countlines(const std::string &s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(IoBehavior, HelpThrowsZeroAndNoInputShowsSyntax) {
  qembrabehavior a;
  std::vector<std::string> none;
  std::string prog = "qembra", sw = "-V";
  char *argv[] = {&prog[0], &sw[0]};
  // Flushing first keeps text buffered earlier out of the capture, which is matched from its very
  // first character below.
  fflush(stdout);
  testing::internal::CaptureStdout();
  EXPECT_THROW(
      {
        try {
          a.parse_commandline(2, argv);
        } catch (int code) {
          EXPECT_EQ(code, 0);
          // Rethrown because EXPECT_THROW has to see the exception itself; it checks only the
          // type, so the value 0 is tested in this handler.
          throw;
        }
      },
      int);
  std::string out = testing::internal::GetCapturedStdout();
  // rfind with position 0 can match only at the start of the text, which makes this a "starts
  // with" test.
  EXPECT_EQ(out.rfind("  qembra [-prq_Ra_AiMYS_T_dzo_fenvgGOJBNEFICQVh] input_file\n", 0),
            0u);
  EXPECT_EQ(countlines(out), 32);

  qembrabehavior b;
  std::string h = "-h";
  char *argv2[] = {&prog[0], &h[0], &h[0]};
  fflush(stdout);
  testing::internal::CaptureStdout();
  // A value the parser is not expected to throw, so that a normal return fails the comparison with
  // 0 below.
  int thrown = -1;
  try {
    b.parse_commandline(3, argv2);
  } catch (int code) {
    thrown = code;
  }
  // Ends the capture after the exception has been caught, so the output written before the throw
  // is still available.
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(thrown, 0);
  EXPECT_EQ(out.rfind(std::string("Qembra\nA Quality Tetrahedral Mesh Generator and 3D "
                                  "Delaunay Triangulator\n") +
                          QEMBRA_NS::version::kVersionLine + "\n\n",
                      0),
            0u);
  // The run of blanks before "piecewise" belongs to the expected text and must not be tidied up.
  EXPECT_NE(out.find("  depending on the switches you supplied which may be a   "
                     "piecewise\n"),
            std::string::npos);
  EXPECT_NE(out.find("    -q  Quality mesh generation (adding new mesh points to "
                     "improve mesh quality).\n"),
            std::string::npos);
  EXPECT_NE(out.find("  'qembra -pq1.414a.1 object' reads a PLC from object.poly or\n"
                     "  object.smesh (and possibly object.node), generates a mesh whose\n"),
            std::string::npos);
}

// The help texts, character for character.
TEST(IoBehavior, HelpTextsVerbatim) {
  qembrabehavior b;
  // Pairs each golden file with the member function that prints it, so a further help text needs
  // only another row.
  struct {
    const char *golden;
    void (qembrabehavior::*print)();
  } texts[] = {{"syntax.txt", &qembrabehavior::syntax},
               {"usage.txt", &qembrabehavior::usage},
               {"versioninfo.txt", &qembrabehavior::versioninfo}};
  for (const auto &t : texts) {
    Outcome o = capture([&] {
      (b.*(t.print))();
      // The printing functions return nothing, so the lambda supplies a bool result, as
      // parse_commandline does in parse.
      return true;
    });
    // The goldens of the version being tested (they differ in the version
    // lines).
    EXPECT_EQ(o.out, readfile(vxtest::path("QEMBRA_VERSION_TESTDATA") + "/" + t.golden))
        << t.golden;
  }
}

// Checks the object as constructed, before any parsing, so these are the values that remain when a
// switch is not given.
TEST(IoBehavior, Defaults) {
  qembrabehavior b;
  EXPECT_EQ(b.optimizelevel, 3);
  EXPECT_EQ(b.optimizepasses, 3);
  EXPECT_EQ(b.steinerlimit, -1);
  EXPECT_EQ(b.xenabled, 1);
  // The square root of 2, written to full double precision because the comparison is exact.
  EXPECT_EQ(b.sizeratiobound, 1.4142135623730951);
  EXPECT_EQ(b.mindihedral, 5.0);
  EXPECT_EQ(b.maxdihedral, 165.0);
  EXPECT_EQ(b.altqualityfactor, 0.6);
  EXPECT_EQ(b.relativetolerance, 1e-5);
  // Stays at this value until the parser recognises the extension of a file name.
  EXPECT_EQ(b.inputkind, QEMBRA_NS::INPUT_NONE);
#if QEMBRA_VERSION >= 143
  EXPECT_EQ(b.pflag, 0);
  EXPECT_EQ(b.minfaceangle, 20.0);
  EXPECT_EQ(b.minfaceanglecos2, 0.0);  // derived by the parser
#endif
}

}  // namespace
