// The 1.4.1 switches: letters and their numbers, conflicts, derived names,
// and the help, version and summary texts.
#include "qembra141/io/behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using qembra_141::qembrabehavior;

namespace {

// REFUSED stands for a false return and THROW0 for a thrown 0, the way in which the help and
// version texts end the parse.
enum Result { OK, REFUSED, THROW0 };

struct Parsed {
  Result result;
  std::string out;  // everything printed
};

// Parses `words` in the argument-vector form (after the program name
// "qembra") or, with `switchstring`, words[0] in the switch-string form.
Parsed parse(qembrabehavior& b, std::vector<std::string> words, bool switchstring) {
  // The argument-vector form expects the program name at index 0. In the switch-string form index
  // 0 is the switch string itself, so nothing is put in front.
  if (!switchstring) words.insert(words.begin(), "qembra");
  std::vector<char*> argv;
  // The pointers lead into the strings of words and are taken only after the insertion above,
  // which may move those strings. From here on words must not change.
  for (std::string& w : words) argv.push_back(&w[0]);
  Parsed p{OK, ""};
  // Text printed earlier has to leave the buffer before the capture starts, since p.out is
  // compared exactly.
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  try {
    // A count of 0 tells the parser that argv[0] is a switch string.
    p.result = b.parse_commandline(switchstring ? 0 : (int)argv.size(), argv.data()) ? OK : REFUSED;
  } catch (int code) {
    // Any code other than 0 fails the test through ADD_FAILURE on the next line; the OK stored for
    // it is only a filler.
    p.result = code == 0 ? THROW0 : OK;
    if (code != 0) ADD_FAILURE() << "thrown " << code;
  }
  std::fflush(stdout);
  p.out = testing::internal::GetCapturedStdout();
  return p;
}

// One row of the table. The output is compared whole, so an empty out demands that nothing is
// printed, and a null check means that the fields are not looked at.
struct SwitchCase {
  const char* name;
  std::vector<std::string> words;
  bool switchstring;
  Result result;
  std::string out;  // exactly
  std::function<void(const qembrabehavior&)> check;
};

// Found by GoogleTest through the argument's namespace, so a failing case is shown by its name and
// not as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// The parser warns once for each unknown character, so the expected text for several of them is a
// chain of these in the order of the string.
std::string warn(char c) { return std::string("Warning:  Unknown switch -") + c + ".\n"; }

const char* const kRError = "Error:  Switch -r cannot use together with -p.\n";
const char* const kIError = "Error:  Switches -p, -d, -c, and -I cannot use together with -r.\n";
const char* const kDError =
    "Error:  Switches -q, -i, -o2, -n, and -C cannot use together with -d.\n";

// The iteration number in a file name is raised as a row of digits, not as a machine integer: 09
// becomes 10, and a row of nines too long for a long becomes one digit longer. Length is checked
// again after the suffix is added: 1022 characters pass as an input name, but with ".1" they are
// 1024 and refused.
const SwitchCase kCases[] = {
    {"QualityAndVolume", {"pq1.414a0.1"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.plcinput, 1);
       EXPECT_EQ(b.quality, 1);
       EXPECT_EQ(b.radiusedgebound, 1.414);
       // Formed from the same product of doubles as the parser's value, so an exact comparison
       // holds.
       EXPECT_EQ(b.radiusedgebound2, 1.414 * 1.414);
       EXPECT_EQ(b.globalvolume, 1);
       // With a number behind it, the a sets one bound for the whole mesh; without one it asks for
       // bounds by region, as the cases with a bare a show.
       EXPECT_EQ(b.regionvolume, 0);
       EXPECT_EQ(b.maxtetvolume, 0.1);
       EXPECT_EQ(b.withshells, 1);
     }},
    // A volume bound no tetrahedron could meet is no bound, as in 1.4.2.
    {"VolumeZeroIsNoBound", {"pa0"}, true, OK, "",
     [](const qembrabehavior& b) {
       // Only the bound is dropped; the a has still turned quality on.
       EXPECT_EQ(b.quality, 1);
       EXPECT_EQ(b.globalvolume, 0);
       EXPECT_EQ(b.regionvolume, 0);
     }},
    {"QualityNumberStopsAtE", {"q1e-3"}, true, OK, warn('-') + warn('3'),
     [](const qembrabehavior& b) {
       // After q the number takes digits and a point but no exponent. Here it ends at 1, the e is
       // read as the switch that writes edges, and the minus and the 3 are left over as unknown
       // switches, hence the two warnings.
       EXPECT_EQ(b.radiusedgebound, 1.0);
       EXPECT_EQ(b.writeedges, 1);
       EXPECT_EQ(b.withshells, 1);
     }},
    {"LocalVolumesClearedWithoutPlc", {"a"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.quality, 1);
       // Bounds by region need the regions of a PLC, so the flag is cleared when there is no p.
       // The quality flag set by the same letter stays.
       EXPECT_EQ(b.regionvolume, 0);
     }},
    {"LocalVolumesKeptWithPlc", {"paA"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.regionvolume, 1);
       EXPECT_EQ(b.regionattributes, 1);
     }},
    {"SliverAngle180StopsSmoothing", {"s180"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.smoothing, 0);
       // The limit itself counts as off: 180 stops the smoothing while 179.9 in the next case does
       // not, and the angle is stored either way.
       EXPECT_EQ(b.sliverangle, 180.0);
     }},
    {"SliverAngleBelow180KeepsSmoothing", {"s179.9"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.smoothing, 1);
       EXPECT_EQ(b.sliverangle, 179.9);
     }},
    {"SliverWithoutNumber", {"s"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.smoothing, 1);
       // A bare s leaves the angle at 170, which is below 180, so smoothing stays on.
       EXPECT_EQ(b.sliverangle, 170.0);
     }},
    {"SteinerLimitOctal", {"S010"}, true, OK, "",
     [](const qembrabehavior& b) { EXPECT_EQ(b.maxsteiner, 8); }},
    {"SecondToleranceIsSplitTolerance", {"TT1e-6"}, true, OK, "",
     [](const qembrabehavior& b) {
       // The occurrences of T are counted to tell which tolerance is meant. The first has no
       // number and leaves coplanartol at 1e-8; the second sets splittol. Unlike after q, the
       // exponent belongs to the number here, so 1e-6 is read whole and without a warning.
       EXPECT_EQ(b.tolerancecount, 2);
       EXPECT_EQ(b.coplanartol, 1e-8);
       EXPECT_EQ(b.splittol, 1e-6);
     }},
    {"FirstRatioOnly", {"R2R"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.edgesizeratio, 2.0);
       // The second R carries no number, so the value it stands for stays at 0.5.
       EXPECT_EQ(b.spacingratio, 0.5);
     }},
    {"SecondRatio", {"RR0.7"}, true, OK, "",
     [](const qembrabehavior& b) {
       // The first R has no number and leaves its ratio at the square root of two; 0.7 goes to the
       // second, and thirdratio is not touched.
       EXPECT_EQ(b.edgesizeratio, std::sqrt(2.0));
       EXPECT_EQ(b.spacingratio, 0.7);
       EXPECT_EQ(b.thirdratio, 0.6);
     }},
    {"OAloneIsSilent", {"o"}, true, OK, "",
     [](const qembrabehavior& b) { EXPECT_EQ(b.elementorder, 1); }},
    {"OWithThreeWarnsOfTheThree", {"o3"}, true, OK, warn('3'),
     [](const qembrabehavior& b) { EXPECT_EQ(b.elementorder, 1); }},
    {"SecondOrder", {"o2nC"}, true, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.elementorder, 2);
       EXPECT_EQ(b.writeneighbors, 1);
       EXPECT_EQ(b.checklevel, 1);
     }},
    {"LeadingMinusInSwitchString", {"-p"}, true, OK, warn('-'),
     [](const qembrabehavior& b) { EXPECT_EQ(b.plcinput, 1); }},
    {"UnknownLettersOfTheSummary", {"jP"}, true, OK, warn('j') + warn('P'), nullptr},
    {"ReconstructWithPlc", {"pr"}, true, REFUSED, kRError, nullptr},
    {"ReconstructWithoutIteration", {"rI"}, true, REFUSED, kIError, nullptr},
    {"DiagnoseWithQuality", {"dq"}, true, REFUSED, kDError, nullptr},
    {"DiagnoseImpliesPlc", {"dr"}, true, REFUSED, kRError, nullptr},
    {"SwitchStringNames", {"V"}, true, OK, "",
     [](const qembrabehavior& b) {
       // A switch string names no file, so a fixed name takes its place and the output and
       // background names are derived from it.
       EXPECT_STREQ(b.inputname, "qembra-tmpfile");
       EXPECT_STREQ(b.outfilename, "qembra-tmpfile.1");
       EXPECT_STREQ(b.bgmeshname, "qembra-tmpfile.b");
       // Each word is recorded with a space behind it, the last one too.
       EXPECT_STREQ(b.commandline, "V ");
       EXPECT_EQ(b.inputkind, qembrabehavior::INPUTNONE);
       EXPECT_EQ(b.verbose, 1);
       EXPECT_EQ(b.withshells, 0);
       // This is the one number here allowed to differ in its last digits; the others are compared
       // exactly.
       EXPECT_NEAR(b.faceanglecos2, 0.8830222215594891, 1e-15);
     }},
    {"PolyName", {"-Q", "box.poly"}, false, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_STREQ(b.inputname, "box");
       EXPECT_EQ(b.inputkind, qembrabehavior::INPUTPOLY);
       // The suffix has the effect of -p, which is not among the words.
       EXPECT_EQ(b.plcinput, 1);
       EXPECT_STREQ(b.outfilename, "box.1");
       EXPECT_STREQ(b.bgmeshname, "box.b");
       EXPECT_STREQ(b.commandline, "qembra -Q box.poly ");
     }},
    {"IterationNumberCountsOn", {"box.1.node"}, false, OK, "",
     [](const qembrabehavior& b) {
       // The suffix .node is cut off but the iteration number stays part of the input name; only
       // the output name counts on, from box.1 to box.2.
       EXPECT_STREQ(b.inputname, "box.1");
       EXPECT_EQ(b.inputkind, qembrabehavior::INPUTNODES);
       EXPECT_EQ(b.plcinput, 0);
       EXPECT_STREQ(b.outfilename, "box.2");
     }},
    {"IterationNumberGrowsADigit", {"box.09"}, false, OK, "",
     [](const qembrabehavior& b) { EXPECT_STREQ(b.outfilename, "box.10"); }},
    {"IterationNumberBeyondLong", {"box.99999999999999999999"}, false, OK, "",
     [](const qembrabehavior& b) { EXPECT_STREQ(b.outfilename, "box.100000000000000000000"); }},
    {"NoIterationNumber", {"a.1x"}, false, OK, "",
     [](const qembrabehavior& b) { EXPECT_STREQ(b.outfilename, "a.1x.1"); }},
    {"LeadingDotIsNoIteration", {".5"}, false, OK, "",
     [](const qembrabehavior& b) { EXPECT_STREQ(b.outfilename, ".5.1"); }},
    {"NoIterationSwitch", {"-I", "run.7"}, false, OK, "",
     [](const qembrabehavior& b) { EXPECT_STREQ(b.outfilename, "run.7"); }},
    {"EleSuffixReconstructs", {"box.ele"}, false, OK, "",
     [](const qembrabehavior& b) {
       // The suffix alone asks for reconstruction, with no -r given.
       EXPECT_EQ(b.reconstruct, 1);
       EXPECT_EQ(b.inputkind, qembrabehavior::INPUTMESH);
       EXPECT_EQ(b.withshells, 1);
     }},
    {"MeditSuffixIsPlc", {"-pA", "cube.mesh"}, false, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_EQ(b.inputkind, qembrabehavior::INPUTMEDIT);
       EXPECT_STREQ(b.inputname, "cube");
       EXPECT_EQ(b.regionattributes, 1);
     }},
    {"NameShorterThanSuffix", {"ele"}, false, OK, "",
     [](const qembrabehavior& b) {
       // The name is shorter than ".ele", so the suffix test has to look at the length before it
       // compares from the end. The name is kept whole.
       EXPECT_EQ(b.inputkind, qembrabehavior::INPUTNONE);
       EXPECT_STREQ(b.inputname, "ele");
     }},
    {"LaterNameReplacesEarlier", {"one.node", "two.smesh"}, false, OK, "",
     [](const qembrabehavior& b) {
       EXPECT_STREQ(b.inputname, "two");
       // The kind is replaced together with the name; nothing of the earlier .node file remains.
       EXPECT_EQ(b.inputkind, qembrabehavior::INPUTPOLY);
     }},
    {"InputNameTooLong", {std::string(1024, 'n')}, false, REFUSED,
     "Input error:  Input file name too long (1024 characters, at most 1023).\n", nullptr},
    {"OutputNameTooLong", {std::string(1022, 'n')}, false, REFUSED,
     "Input error:  Output file name too long (1024 characters, at most 1023).\n", nullptr},
    {"VersionThrowsZero", {"v"}, true, THROW0, "Version 1.4.1 (July 06, 2006).\n", nullptr},
};

class Switches : public testing::TestWithParam<SwitchCase> {};

TEST_P(Switches, Parse) {
  const SwitchCase& c = GetParam();
  qembrabehavior b;
  Parsed p = parse(b, c.words, c.switchstring);
  EXPECT_EQ(p.result, c.result);
  EXPECT_EQ(p.out, c.out);
  // An empty std::function would throw when called, so rows without a check are passed over.
  if (c.check) c.check(b);
}

INSTANTIATE_TEST_SUITE_P(Switches, Switches, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SwitchCase>& i) {
                           // Test names must be unique and made of letters, digits and
                           // underscores, which binds the name column of the table.
                           return std::string(i.param.name);
                         });

TEST(SwitchesText, HelpHoldsVersionAndSummaryAndThrowsZero) {
  for (const char* letter : {"h", "H", "?"}) {
    qembrabehavior b;
    Parsed p = parse(b, {letter}, true);
    EXPECT_EQ(p.result, THROW0) << letter;
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the title.
    EXPECT_EQ(p.out.rfind("Qembra\n", 0), 0u) << letter;
    EXPECT_NE(p.out.find("Version 1.4.1 (July 06, 2006).\n\n"), std::string::npos);
    EXPECT_NE(p.out.find("  qembra [-pq__a__AriMYS__T__dzjo_fengGOJBNEFICQVvh] input_file\n"),
              std::string::npos);
    EXPECT_NE(p.out.find("    -P  Outputs triangulated PLC facets to .smesh file.\n"),
              std::string::npos);
    EXPECT_NE(p.out.find("Examples of How to Use Qembra:\n"), std::string::npos);
  }
}

// The argument-vector form with no input name prints the summary alone.
TEST(SwitchesText, MissingInputNamePrintsSummary) {
  qembrabehavior b;
  Parsed p = parse(b, {"-pq"}, false);
  EXPECT_EQ(p.result, THROW0);
  // The summary comes first, with no title or version before it as in the help text.
  EXPECT_EQ(p.out.rfind("  qembra [-pq__a", 0), 0u);
  // Counting the line ends pins the length of the summary, so a line added or lost is noticed even
  // where the text searches still succeed.
  EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 33);
  EXPECT_NE(p.out.find("    -h  Help:  A brief instruction for using Qembra.\n"),
            std::string::npos);
}

// The command line is a record: a long one is cut at its field, never run
// over.
TEST(SwitchesText, LongCommandLineIsCut) {
  qembrabehavior b;
  // The record would need 7 characters for the program name, 400 * 3 for the switches and 9 for
  // the file name, 1216 in all, which is more than the field holds.
  std::vector<std::string> words(400, "-Q");
  words.push_back("box.node");
  Parsed p = parse(b, words, false);
  EXPECT_EQ(p.result, OK);
  // Building a string from the field reads up to the terminating zero, so this also shows that the
  // cut text is still terminated.
  EXPECT_EQ(std::string(b.commandline).size(), 1023u);
  // The file name is the last word and lies beyond the cut, yet it is parsed in full: only the
  // record is shortened.
  EXPECT_STREQ(b.outfilename, "box.1");
}

}  // namespace
