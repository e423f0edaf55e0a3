// Sorting the command line: channels, switches, pairs, files and refusals.
#include "stdsys/args.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "stdcxx/error.h"
#include "stdsys/dprintf.h"
#include "vxtest/tempdir.h"

namespace {

// Feeds made-up command lines to argProcess and checks what the arg queries then answer. The
// sorted arguments are process-wide state that a second argProcess leaves alone, so the fixture
// resets them before and after each test. The refusal cases run twice, once in a death test that
// expects exit status 1 and once with a publisher that lets the report return.
class ArgsTest : public ::testing::Test {
 protected:
  void SetUp() override { argReset(); }
  void TearDown() override { argReset(); }
  void sort(std::vector<const char*> argv, bool check_files = false) {
    argProcess(static_cast<int>(argv.size()), argv.data(), check_files);
  }
};

TEST_F(ArgsTest, SortsChannelsSwitchesPairsAndFiles) {
  // Static because the channels are registered by address and the variables are written later,
  // during sorting.
  static int on = 0, off = 1;
  dbgRegister("args-test-on", &on);
  dbgRegister("args-test-off", &off);
  vxtest::TempDir dir("args");
  std::string mesh = dir.write("mesh.node", "3\n");
  sort({"prog", "-Dargs-test-on", "-Uargs-test-off", "-nohist", "level=3", "x=a=b", mesh.c_str()},
       true);
  EXPECT_LT(on, 0);
  EXPECT_EQ(off, 0);
  // The program's name counts, and so do the channel arguments: one name, two channels, one
  // switch, two pairs and one file.
  EXPECT_EQ(argC(), 7);
  EXPECT_STREQ(argCommand(), "prog");
  EXPECT_TRUE(argSwitch("nohist"));
  EXPECT_FALSE(argSwitch("Nohist"));
  EXPECT_FALSE(argSwitch("Dargs-test-on"));
  EXPECT_STREQ(argValue("level"), "3");
  // Only the first "=" splits a pair, so the rest stays in the value.
  EXPECT_STREQ(argValue("x"), "a=b");
  EXPECT_EQ(argIValue("level", 9), 3);
  EXPECT_DOUBLE_EQ(argDValue("level", 9.5), 3.0);
  EXPECT_STREQ(argFile(1), mesh.c_str());
  EXPECT_EQ(argFile(0), nullptr);
  EXPECT_EQ(argFile(2), nullptr);
  // Sorting happens once per process.
  sort({"other", "-later", "k=v", "f"});
  EXPECT_EQ(argC(), 7);
  EXPECT_STREQ(argCommand(), "prog");
  EXPECT_FALSE(argSwitch("later"));
  EXPECT_EQ(argValue("k"), nullptr);
  dbgSet("args-test-on", 0);
}

TEST_F(ArgsTest, DashFormsAndValueDefaults) {
  // A leading dash decides before "=" does, so "-x=1" is a switch named "x=1" and no pair. Of two
  // equal keys the first wins, and a bare "-D" does not swallow the "name" after it.
  sort({"prog", "-", "-x=1", "n=", "dup=first", "dup=second", "-D", "name"});
  EXPECT_TRUE(argSwitch(""));
  EXPECT_TRUE(argSwitch("x=1"));
  EXPECT_TRUE(argSwitch("D") == false);  // "-D" switches a channel, it is no switch
  EXPECT_EQ(argValue("-x"), nullptr);
  EXPECT_EQ(argValue("x"), nullptr);
  EXPECT_EQ(argIValue("n", 5), 0);  // an empty value is a value
  EXPECT_EQ(argIValue("m", 5), 5);
  EXPECT_STREQ(argSValue("dup", "none"), "first");
  EXPECT_STREQ(argSValue("missing", "none"), "none");
  EXPECT_DOUBLE_EQ(argDValue("missing", 2.5), 2.5);
  EXPECT_STREQ(argFile(1), "name");
}

TEST_F(ArgsTest, QueriesBeforeSortingFindNothing) {
  EXPECT_EQ(argC(), 0);
  EXPECT_STREQ(argCommand(), "");
  EXPECT_EQ(argValue("a"), nullptr);
  EXPECT_EQ(argIValue("a", 4), 4);
  EXPECT_FALSE(argSwitch("a"));
  EXPECT_EQ(argFile(1), nullptr);
}

// A publisher that lets fatal reports return, so sorting goes on.
struct Keep : ErrorPublisher {
  // Belongs to the test, which reads the collected texts after sorting.
  std::vector<std::string>* texts;
  explicit Keep(std::vector<std::string>* t) : texts(t) {}
  void publish(ErrorMsg& m) override {
    texts->push_back(m.text);
    m.fatal = false;
  }
};

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
struct RefusalCase {
  const char* label;
  const char* arg;
  const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class ArgsRefusal : public ArgsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ArgsRefusal, EndsTheProgramWithStatusOne) {
  const RefusalCase& c = GetParam();
  // The report is published on standard output; the death test reads standard error.
  EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), sort({"prog", c.arg}, true)),
              ::testing::ExitedWithCode(1), c.message);
}

TEST_P(ArgsRefusal, GoesOnWhenThePublisherLetsItReturn) {
  const RefusalCase& c = GetParam();
  std::vector<std::string> texts;
  error_publisher = new Keep(&texts);
  // The pair after the refused argument shows that sorting went on past it, and brings argc to the
  // 3 expected in the report.
  sort({"prog", c.arg, "after=1"}, true);
  error_publisher = nullptr;
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(std::string("ErrorMsg at stdsys: ") + c.message), std::string::npos)
      << texts[0];
  EXPECT_NE(texts[0].find(" by: argProcess(argc=3,argv)"), std::string::npos) << texts[0];
  EXPECT_STREQ(argValue("after"), "1");
  // A refused argument is still kept: "=v" is stored under the empty key, and the unreadable path
  // remains file 1.
  if (c.arg[0] == '=')
    EXPECT_STREQ(argValue(""), "v");
  else
    EXPECT_STREQ(argFile(1), c.arg);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgsRefusal,
    ::testing::Values(RefusalCase{"empty_key", "=v", "unable to parse argument =v"},
                      RefusalCase{"unreadable_file", "/nonexistent/dir/file.txt",
                                  "unable to open file /nonexistent/dir/file.txt"}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.label); });

}  // namespace
