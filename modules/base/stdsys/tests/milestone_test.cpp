// Milestone records: writing, passing in order, comments and damaged files.
#include "stdsys/milestone.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "stdsys/tests/dbgcapture.h"
#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

namespace {

const std::string fixtures = vxtest::path("STDSYS_FIXTURES");

class MilestoneTest : public ::testing::Test {
 protected:
  vxtest::TempDir dir{"milestone"};
  std::string file = dir.file("milestones.idx");
  void SetUp() override { milestoneFile(file.c_str()); }
};

TEST_F(MilestoneTest, FirstRunSetsSecondRunPasses) {
  DbgCapture cap;
  EXPECT_EQ(milestonePassed(), 0);  // no file yet
  milestoneSet("mesh read");
  EXPECT_EQ(milestoneNum(), 1);
  std::string text = vxtest::read_file(file);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(text, "_[000001]={mesh read" + std::string(243 - 9, ' ') + "}\n");
  EXPECT_EQ(cap.take(), "   milestone: set milestone 000001 in " + file + "\n");
  // A later run of the same computation.
  milestoneFile(file.c_str());
  EXPECT_EQ(milestonePassed(), 1);
  EXPECT_STREQ(milestoneComment(), "mesh read");
  EXPECT_EQ(cap.take(), "   milestone: passed milestone 000001 in " + file + "\n");
  EXPECT_EQ(milestonePassed(), 0);
  EXPECT_EQ(milestoneComment(), nullptr);
  // It resumes after its last passed stage.
  milestoneSet("refined");
  EXPECT_EQ(milestoneNum(), 2);
  EXPECT_EQ(vxtest::read_file(file).substr(256, 20), "_[000002]={refined  ");
  milestoneReset();
  EXPECT_EQ(milestoneNum(), 0);
  EXPECT_EQ(milestonePassed(), 1);
  EXPECT_EQ(milestonePassed(), 2);
  EXPECT_STREQ(milestoneComment(), "refined");
}

TEST_F(MilestoneTest, CommentsAreCutOrEmpty) {
  milestoneSet(std::string(300, 'c').c_str());
  milestoneSet("");
  milestoneFile(file.c_str());
  EXPECT_EQ(milestonePassed(), 1);
  EXPECT_EQ(std::string(milestoneComment()), std::string(243, 'c'));
  EXPECT_EQ(milestonePassed(), 2);
  EXPECT_STREQ(milestoneComment(), "");
  EXPECT_EQ(vxtest::read_file(file).size(), 512u);
}

TEST_F(MilestoneTest, FixtureWithTwoRecordsAndAnotherFile) {
  milestoneFile((fixtures + "/ms_two.idx").c_str());
  EXPECT_EQ(milestonePassed(), 1);
  EXPECT_STREQ(milestoneComment(), "mesh read from cube.node");
  EXPECT_EQ(milestonePassed(), 2);
  EXPECT_STREQ(milestoneComment(), "refined, level 2");
  EXPECT_EQ(milestonePassed(), 0);
  milestoneFile(file.c_str());  // another file starts again at record 1
  EXPECT_EQ(milestoneNum(), 0);
  EXPECT_EQ(milestonePassed(), 0);
}

// A name the system cannot take, and a record that cannot be kept, are
// errors: -1 and a report naming the file and the reason. The counter stays
// where it was kept, and after a refused name nothing is set anywhere.
struct RefusalCase {
  const char* label;
  std::function<int(const std::string& dir)> call;
  std::string report;
  int num;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class MilestoneRefusal : public MilestoneTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MilestoneRefusal, ReportedAndReturned) {
  const RefusalCase& c = GetParam();
  milestoneSet("kept");
  testing::internal::CaptureStdout();
  int got = c.call(dir.path());
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(got, -1);
  EXPECT_NE(printed.find("ErrorMsg at stdsys: " + c.report), std::string::npos) << printed;
  EXPECT_EQ(milestoneNum(), c.num);
  EXPECT_EQ(vxtest::read_file(file).size(), 256u) << "the earlier file is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MilestoneRefusal,
    ::testing::Values(
        RefusalCase{"overlong_name",
                    [](const std::string& d) { return milestoneFile((d + "/" + std::string(300, 'm')).c_str()); },
                    "milestoneFile: the file name \"", 0},
        RefusalCase{"empty_name", [](const std::string&) { return milestoneFile(""); },
                    "milestoneFile: no file name", 0},
        RefusalCase{"set_after_a_refused_name",
                    [](const std::string&) {
                      milestoneFile("");
                      return milestoneSet("meant for the refused file");
                    },
                    "milestoneSet: no milestone file: the name given last was refused", 0},
        RefusalCase{"full_device",
                    [](const std::string&) {
                      milestoneFile("/dev/full");
                      return milestoneSet("x");
                    },
                    "milestoneSet: milestone 000001 not kept in /dev/full: No space left on device", 0}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.label); });

// Under a file size limit the program is not stopped by the signal (it is
// ignored) and the records beyond the limit are refused one by one; the
// file holds whole records only.
TEST_F(MilestoneTest, RecordsBeyondAFileSizeLimitAreNotKept) {
  auto run = [&] {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{600, RLIM_INFINITY};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 600;
    setrlimit(RLIMIT_FSIZE, &limit);
    int refused = 0;
    for (int i = 1; i <= 4; ++i) refused += milestoneSet("stage") != 0;
    std::fflush(stdout);
    std::_Exit(milestoneNum() * 10 + refused + static_cast<int>(vxtest::read_file(file).size() / 256) * 100);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(222),
              "milestoneSet: milestone 000003 not kept in .*m.*: File too large");
}

struct DamageCase {
  const char* label;
  const char* fixture;
  const char* expr;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class MilestoneDamage : public MilestoneTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(MilestoneDamage, DamagedRecordStopsWithItsCheck) {
  const DamageCase& c = GetParam();
  milestoneFile((fixtures + "/" + c.fixture).c_str());
  EXPECT_EQ(milestonePassed(), 1);
  std::string re = std::string("modules/base/stdsys/milestone\\.cpp\\([0-9]+\\): assertion for ' ") +
                   c.expr + " ' failed\n.*abort called";
  EXPECT_DEATH((dbg_to_stderr(), milestonePassed()), re);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MilestoneDamage,
    ::testing::Values(
        DamageCase{"closing_brace", "ms_bad_brace.idx", "milestone_buffer\\[256-sizeeol-1\\]=='}'"},
        DamageCase{"record_number", "ms_bad_number.idx", "num_read==\\(milestone_num\\+1\\)"}),
    [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.label); });

struct TornCase {
  const char* label;
  int whole;         // records of an earlier run
  const char* tail;  // what a crash left after them
  int passed;        // stages the next run finds done before it works again
};

void PrintTo(const TornCase& c, std::ostream* os) { *os << c.label; }

class MilestoneTorn : public MilestoneTest, public ::testing::WithParamInterface<TornCase> {};

// A run after the crash passes what it may, sets two stages, and a third
// run passes them all: every record sits at the place its number gives it.
TEST_P(MilestoneTorn, LaterRunsOverwriteTheTornRecord) {
  const TornCase& c = GetParam();
  for (int i = 1; i <= c.whole; ++i) milestoneSet(("old " + std::to_string(i)).c_str());
  std::ofstream(file, std::ios::app | std::ios::binary) << c.tail;
  milestoneFile(file.c_str());
  for (int i = 1; i <= c.passed; ++i) EXPECT_EQ(milestonePassed(), i);
  if (c.passed == c.whole) {
    EXPECT_EQ(milestonePassed(), 0);
  }
  milestoneSet("new a");
  milestoneSet("new b");
  milestoneFile(file.c_str());
  for (int i = 1; i <= c.passed + 2; ++i) {
    ASSERT_EQ(milestonePassed(), i);
    std::string comment = i <= c.passed ? "old " + std::to_string(i) : i == c.passed + 1 ? "new a" : "new b";
    EXPECT_EQ(milestoneComment(), comment);
  }
  EXPECT_EQ(milestonePassed(), 0);
  EXPECT_EQ(vxtest::read_file(file).size(), size_t(256 * (c.passed + 2)));
}

const std::string nearly_whole = "_[000003]={" + std::string(243, ' ') + "}";

INSTANTIATE_TEST_SUITE_P(
    Cases, MilestoneTorn,
    ::testing::Values(TornCase{"garbage_only", 0, "garbage", 0},
                      TornCase{"torn_after_one", 1, "_[000002]={half a rec", 1},
                      TornCase{"torn_without_line_end", 2, nearly_whole.c_str(), 2},
                      TornCase{"no_tail", 1, "", 1},
                      TornCase{"stage_done_again", 4, "", 1}),
    [](const ::testing::TestParamInfo<TornCase>& i) { return std::string(i.param.label); });

// A file that cannot be opened stops with its check, at once: a FIFO that
// nobody reads is not waited for.
TEST_F(MilestoneTest, UnwritableFileStops) {
  std::string const fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (std::string const& name : {dir.file("no/such/dir/m.idx"), fifo}) {
    milestoneFile(name.c_str());
    EXPECT_DEATH((dbg_to_stderr(), milestoneSet("x")),
                 "assertion for ' f=fopen\\(milestone_file_name,\"a\"\\) ' failed")
        << name;
  }
}

// A FIFO holds no records to pass, whether or not anybody writes it; with a
// reader, a record set goes to it whole.
TEST_F(MilestoneTest, FifoIsNeitherWaitedForNorPassed) {
  std::string const fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  milestoneFile(fifo.c_str());
  EXPECT_EQ(milestonePassed(), 0);
  int const reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(milestoneSet("through the pipe"), 0);
  char got[MILESTONE_RECORD + 1] = {};
  EXPECT_EQ(read(reader, got, sizeof got), MILESTONE_RECORD);
  EXPECT_EQ(std::string(got, 27), "_[000001]={through the pipe");
  close(reader);
}

}  // namespace
