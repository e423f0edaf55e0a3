// Milestone records: writing, passing in order, comments and damaged files.
#include "stdsys/milestone.h"

#include <gtest/gtest.h>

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

TEST_F(MilestoneTest, OverlongFileNameIsRefusedNotCut) {
  DbgCapture cap;
  std::string name = dir.file(std::string(300, 'm'));
  milestoneSet("kept");
  milestoneFile(name.c_str());
  EXPECT_EQ(milestoneNum(), 1);  // nothing changed
  EXPECT_NE(cap.out.find("too long, keeping " + file), std::string::npos) << cap.out;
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

TEST_F(MilestoneTest, UnwritableFileStops) {
  milestoneFile(dir.file("no/such/dir/m.idx").c_str());
  EXPECT_DEATH((dbg_to_stderr(), milestoneSet("x")),
               "assertion for ' f=fopen\\(milestone_file_name,\"a\"\\) ' failed");
}

}  // namespace
