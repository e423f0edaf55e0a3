// The one writer of whole files where no replacement can be made: the file
// is written in place and never cut short, under a size limit or on a full
// disk the old text stays whole, a kill leaves one whole text; a group the
// writer cannot give is kept by writing in place.
#include "stdsys/wholefile.h"

#include "stdsys/filehold.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

// Why the file cannot be replaced, set up by root for the user 65534.
enum Trigger { FOLDER_TAKES_NO_FILE, ANOTHER_USERS_FILE };
// What the write meets on the way.
enum Limit { NONE, SIZE_LIMIT, FULL_DISK };

struct InPlaceCase {
  const char* name;
  Trigger trigger;
  Limit limit;
  size_t newlen;  // the old text has 40000 bytes
  bool written;
  const char* reason;  // a substring of the refusal
};

void PrintTo(InPlaceCase const& c, std::ostream* os) { *os << c.name; }

InPlaceCase const inplace_cases[] = {
    {"folder_shorter", FOLDER_TAKES_NO_FILE, NONE, 1000, true, ""},
    {"folder_longer", FOLDER_TAKES_NO_FILE, NONE, 60000, true, ""},
    {"folder_size_limit", FOLDER_TAKES_NO_FILE, SIZE_LIMIT, 60000, false, "File too large"},
    {"folder_size_limit_met_by_the_journal", FOLDER_TAKES_NO_FILE, SIZE_LIMIT, 20000, false,
     "File too large: the new text fits the size limit, but not with the journal a write in place adds to the file"},
    {"folder_full_disk", FOLDER_TAKES_NO_FILE, FULL_DISK, 80000, false, "No space left on device"},
    {"owner_shorter", ANOTHER_USERS_FILE, NONE, 1000, true, ""},
    {"owner_size_limit", ANOTHER_USERS_FILE, SIZE_LIMIT, 60000, false, "File too large"},
    {"owner_full_disk", ANOTHER_USERS_FILE, FULL_DISK, 80000, false, "No space left on device"},
};

class InPlace : public ::testing::TestWithParam<InPlaceCase> {};

std::string read_all(std::string const& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

TEST_P(InPlace, NeverCutsTheFileShort) {
  if (geteuid() != 0) GTEST_SKIP() << "the owners of the case need root";
  InPlaceCase const& c = GetParam();
  vxtest::TempDir dir("wholefile_inplace");
  chmod(dir.path().c_str(), 0755);  // the user reaches the folder inside
  std::string const folder = dir.file("in");
  std::string const path = folder + "/f.txt";
  std::string const old(40000, 'o');
  std::string const text(c.newlen, 'n');
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    // A disk of 64 KiB of its own, seen by this process alone.
    if (c.limit == FULL_DISK) {
      mkdir(folder.c_str(), 0755);
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("none", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
        report = "skip";
        return;
      }
    }
    mkdir(folder.c_str(), 0755);
    if (c.trigger == ANOTHER_USERS_FILE) chown(folder.c_str(), 65534, 65534);
    chmod(folder.c_str(), 0755);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(old.data(), 1, old.size(), f);
      std::fclose(f);
    }
    chown(path.c_str(), c.trigger == ANOTHER_USERS_FILE ? 0 : 65534, 0);
    chmod(path.c_str(), 0666);
    if (setgid(65534) != 0 || setuid(65534) != 0) {
      report = "no user";
      return;
    }
    if (c.limit == SIZE_LIMIT) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit lim = {50000, 50000};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    WholeFileFailure failure;
    bool const ok = wholefile_write(
        path, [&](FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); }, &failure);
    report = std::string(ok ? "written" : "refused") + " kept=" + (failure.kept ? "1" : "0") + " " + failure.reason;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) report += " uid=" + std::to_string(st.st_uid);
    std::string const now = read_all(path);
    report += now == text ? " text=new" : now == old ? " text=old" : " text=other";
    // The report file is root's: the user's findings go by its output.
    std::printf("%s", report.c_str());
    std::fflush(stdout);
  });
  if (r.report == "skip") GTEST_SKIP() << "no disk of its own can be mounted here";
  ASSERT_EQ(r.status, 0) << r.err;
  std::string const uid = c.trigger == ANOTHER_USERS_FILE ? " uid=0" : " uid=65534";
  if (c.written)
    EXPECT_EQ(r.out, "written kept=1 " + uid + " text=new");
  else
    EXPECT_EQ(r.out, std::string("refused kept=1 ") + c.reason + uid + " text=old");
}

INSTANTIATE_TEST_SUITE_P(Stdsys, InPlace, ::testing::ValuesIn(inplace_cases),
                         [](auto const& info) { return std::string(info.param.name); });

// Who may write the file the killed writer (the user 65534) writes in place.
struct KillCase {
  const char* name;
  uid_t owner;
  gid_t group;
  mode_t mode;
};

void PrintTo(KillCase const& c, std::ostream* os) { *os << c.name; }

KillCase const kill_cases[] = {
    {"anyone_may_write", 65534, 0, 0666},
    {"group_writer", 1000, 65534, 0664},
};

class InPlaceKill : public ::testing::TestWithParam<KillCase> {};

// A writer in place killed at any moment leaves the old text or the new
// one to every reader that waits for writers in place, never a mix.
TEST_P(InPlaceKill, LeavesOneWholeText) {
  if (geteuid() != 0) GTEST_SKIP() << "the folder of the case needs root";
  KillCase const& c = GetParam();
  vxtest::TempDir dir("wholefile_kill");
  chmod(dir.path().c_str(), 0755);
  std::string const path = dir.file("f.txt");
  std::string const texts[] = {std::string(300000, 'a'), std::string(200000, 'b') + std::string(100000, 'c')};
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(texts[0].data(), 1, texts[0].size(), f);
    std::fclose(f);
  }
  chown(path.c_str(), c.owner, c.group);
  chmod(path.c_str(), c.mode);
  for (int kill_after_us = 0; kill_after_us < 40000; kill_after_us += 1300) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      for (int n = 1;; ++n)
        wholefile_write(path, [&](FILE* f) { return std::fwrite(texts[n % 2].data(), 1, 300000, f) == 300000; });
    }
    usleep(kill_after_us);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FILE* f = filehold_open_read(path, 1000);
    ASSERT_NE(f, nullptr) << kill_after_us;
    std::string got;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) got.append(buf, n);
    std::fclose(f);
    EXPECT_TRUE(got == texts[0] || got == texts[1]) << kill_after_us << ": " << got.size() << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Stdsys, InPlaceKill, ::testing::ValuesIn(kill_cases),
                         [](auto const& info) { return std::string(info.param.name); });

// The user's own file in a group the user is not in: written in place, so
// that the group's other writers can still write it.
TEST(WholeFileGroup, GroupTheWriterCannotGiveIsKept) {
  if (geteuid() != 0) GTEST_SKIP() << "the group of the case needs root";
  vxtest::TempDir dir("wholefile_group");
  std::string const path = dir.file("f.txt");
  chown(dir.path().c_str(), 65534, 65534);
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fputs("old", f);
      std::fclose(f);
    }
    chown(path.c_str(), 65534, 0);
    chmod(path.c_str(), 0640);
    if (setgid(65534) != 0 || setuid(65534) != 0) return;
    struct stat before, after;
    stat(path.c_str(), &before);
    bool const ok = wholefile_write(path, [](FILE* f) { return std::fputs("new", f) >= 0; });
    stat(path.c_str(), &after);
    report = std::string(ok ? "written" : "refused") + (before.st_ino != after.st_ino ? " replaced" : " in place") +
             " gid=" + std::to_string(after.st_gid) + " mode=" + std::to_string(after.st_mode & 0777) + " " +
             read_all(path);
    std::printf("%s", report.c_str());
    std::fflush(stdout);
  });
  EXPECT_EQ(r.out, "written in place gid=0 mode=416 new");
  EXPECT_EQ(r.err, "");
}

}  // namespace
