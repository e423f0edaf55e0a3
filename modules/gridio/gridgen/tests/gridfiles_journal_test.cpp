// A grid file written in place by a member of its group, the writer killed
// at each of its writes: every kind of reader (the writer's user, another
// member of the group, one with another temporary folder, the grid reader)
// gets the old text or the new one, the same for all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gridgen/gridfile_sg.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "stdsys/filehold.h"
#include "stdsys/wholefile.h"
#include "vxtest/child_process.h"
#include "vxtest/killpoint.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

std::string sg_text(Ptr<Grid> g, std::string const& path) {
  gWriteSG(g, path.c_str());
  return vxtest::read_stream(std::fopen(path.c_str(), "rb"));
}

enum Reader { SAME_USER, GROUP_MEMBER, OTHER_TMPDIR, GRID_READER };
const char* const reader_names[] = {"same_user", "group_member", "other_tmpdir", "grid_reader"};

struct KillCase {
  int kill_at;  // the writer's positioned write it is killed at
  Reader reader;
  bool reads_new;
};

void PrintTo(KillCase const& c, std::ostream* os) { *os << reader_names[c.reader] << "_" << c.kill_at; }

// The writer's writes: the journal's record, its checksums, its copy of the
// new text, the new text over the old; 0: not killed.
KillCase const kill_cases[] = {
    {1, SAME_USER, false},   {1, GROUP_MEMBER, false}, {1, OTHER_TMPDIR, false}, {1, GRID_READER, false},
    {3, SAME_USER, false},   {3, GROUP_MEMBER, false}, {3, OTHER_TMPDIR, false}, {3, GRID_READER, false},
    {4, SAME_USER, true},    {4, GROUP_MEMBER, true},  {4, OTHER_TMPDIR, true},  {4, GRID_READER, true},
    {0, SAME_USER, true},    {0, GRID_READER, true},
};

class JournalReaders : public ::testing::TestWithParam<KillCase> {};

TEST_P(JournalReaders, SeeTheOldTextOrTheNew) {
  if (geteuid() != 0) GTEST_SKIP() << "the writer and readers of the case are other users: needs root";
  KillCase const& c = GetParam();
  vxtest::TempDir dir("gridfiles_journal");
  chmod(dir.path().c_str(), 0755);  // takes no new file from the users
  std::string const path = dir.file("g.sg");
  std::string const newtext = sg_text(box_grid(), dir.file("new.sg"));
  std::string const old = sg_text(plane_grid(), path);
  ASSERT_NE(old, newtext);
  chown(path.c_str(), 0, 65534);
  chmod(path.c_str(), 0664);
  int const entered = vxtest::run_killed_at_write(c.kill_at, [&] {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    wholefile_write(path, [&](FILE* f) { return std::fwrite(newtext.data(), 1, newtext.size(), f) == newtext.size(); });
  });
  ASSERT_EQ(entered, c.kill_at == 0 ? 4 : c.kill_at);
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    uid_t const uid = c.reader == GROUP_MEMBER ? 65533 : 65534;
    if (setgid(65534) != 0 || setuid(uid) != 0) return;
    if (c.reader == OTHER_TMPDIR) setenv("TMPDIR", "/nonexistent", 1);
    std::string got;
    if (c.reader == GRID_READER) {
      Ptr<Grid> g = gReadSG(path.c_str());
      got = !g ? "unread" : gNElements(g, gCell) == gNElements(box_grid(), gCell) ? "new" : "old";
    } else {
      std::string const text = vxtest::read_stream(filehold_open_read(path, 5000));
      got = text == newtext ? "new" : text == old ? "old" : "torn";
    }
    std::printf("%s", got.c_str());
    std::fflush(stdout);
  });
  EXPECT_EQ(r.out, c.reads_new ? "new" : "old") << r.err;
}

INSTANTIATE_TEST_SUITE_P(GridFiles, JournalReaders, ::testing::ValuesIn(kill_cases), [](auto const& info) {
  return std::string(reader_names[info.param.reader]) + "_killed_at_" + std::to_string(info.param.kill_at);
});

}  // namespace
