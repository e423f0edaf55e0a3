// The journal of writes in place: a writer killed at each of its writes, and
// what others did to the file afterwards, leave every reader the old text or
// the new one, and the next writer exactly its own text; entries at the names
// other journals used are never waited for.
#include "stdsys/inplacejournal.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "stdsys/filehold.h"
#include "stdsys/wholefile.h"
#include "vxtest/child_process.h"
#include "vxtest/killpoint.h"
#include "vxtest/tempdir.h"

namespace {

std::string read_file(std::string const& path) { return vxtest::read_stream(filehold_open_read(path, 5000)); }

void put(std::string const& path, std::string const& text, int flags = O_WRONLY | O_CREAT | O_TRUNC) {
  int fd = open(path.c_str(), flags, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(inplace_write_at(fd, text.data(), text.size(), 0));
  close(fd);
}

bool write_text(std::string const& path, std::string const& text) {
  return wholefile_write(path, [&](FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); });
}

// A folder that takes no new file from the writer, so that its file is
// written in place; as root the writer is the user 65534.
struct InPlaceFolder {
  vxtest::TempDir dir{"inplacejournal"};
  std::string folder = dir.file("in"), path = folder + "/f.txt";
  InPlaceFolder(std::string const& text) {
    chmod(dir.path().c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    put(path, text);
    if (geteuid() == 0) chown(path.c_str(), 65534, 65534);
    chmod(folder.c_str(), 0555);
  }
  ~InPlaceFolder() { chmod(folder.c_str(), 0755); }
};

// The writer's findings go by its output: the report file is not its own.
void tell(std::string& report, std::string const& what) {
  report = what;
  std::printf("%s", what.c_str());
  std::fflush(stdout);
}

void become_writer() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
}

// What happens to the file once its writer was killed.
enum After { NOTHING, REWRITTEN, HEAD_EDITED, APPENDED };

struct TailCase {
  const char* name;
  int kill_at;  // the writer's positioned write it is killed at (0: none)
  After after;
  const char* reads;  // "old", "new", "hand" or "edited" (then what was appended)
};

void PrintTo(TailCase const& c, std::ostream* os) { *os << c.name; }

// The writer's positioned writes: the journal's record, its page checksums,
// its copy of the new text, then the new text over the old.
TailCase const tail_cases[] = {
    {"killed_at_the_record", 1, NOTHING, "old"},
    {"killed_at_the_checksums", 2, NOTHING, "old"},
    {"killed_at_the_copy", 3, NOTHING, "old"},
    {"killed_over_the_text", 4, NOTHING, "new"},
    {"rewritten_by_hand_after_the_kill", 4, REWRITTEN, "hand"},
    {"head_edited_in_place_after_the_kill", 3, HEAD_EDITED, "edited"},
    {"head_edited_in_place_over_a_whole_journal", 4, HEAD_EDITED, "edited"},
    {"appended_to_by_hand_after_a_half_journal", 2, APPENDED, "old"},
    {"appended_to_by_hand_after_a_whole_journal", 4, APPENDED, "new"},
};

class JournalTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(JournalTail, TakenOnlyOverWhatItWasMadeOver) {
  TailCase const& c = GetParam();
  std::string const old = std::string(9000, 'a') + "\n", text = std::string(14000, 'b') + "\n";
  InPlaceFolder f(old);
  int const entered = vxtest::run_killed_at_write(c.kill_at, [&] {
    become_writer();
    write_text(f.path, text);
  });
  ASSERT_EQ(entered, c.kill_at) << "the writer made fewer writes";
  std::string edited = old;
  if (c.after == REWRITTEN) put(f.path, "hand\n");
  if (c.after == HEAD_EDITED) {
    edited.replace(0, 4, "EDIT");
    put(f.path, "EDIT", O_WRONLY);
  }
  if (c.after == APPENDED) put(f.path, "tail\n", O_WRONLY | O_APPEND);
  std::string want = std::string(c.reads) == "old"    ? old
                           : std::string(c.reads) == "new"  ? text
                           : std::string(c.reads) == "hand" ? std::string("hand\n")
                                                            : edited;
  if (c.after == APPENDED) want += "tail\n";
  EXPECT_EQ(read_file(f.path), want);
  // The next writer takes what the journal stands for once, and its own
  // text is what stays; a later hand edit is never undone.
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    become_writer();
    tell(report, write_text(f.path, "final\n") ? "written" : "refused");
  });
  EXPECT_EQ(r.out, "written") << r.err;
  EXPECT_EQ(read_file(f.path), "final\n");
  put(f.path, "later\n");
  EXPECT_EQ(read_file(f.path), "later\n");
  struct stat st;
  ASSERT_EQ(stat(f.path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 6);
}

INSTANTIATE_TEST_SUITE_P(Stdsys, JournalTail, ::testing::ValuesIn(tail_cases),
                         [](auto const& info) { return std::string(info.param.name); });

// A reader whose size limit is below the text's length still reads it
// whole: its copy of the text is no file of its own.
struct LimitCase {
  const char* name;
  int kill_at;  // as in tail_cases (0: the writer was not started)
  bool reads_new;
};

void PrintTo(LimitCase const& c, std::ostream* os) { *os << c.name; }

LimitCase const limit_cases[] = {
    {"a_file_without_a_journal", 0, false},
    {"a_killed_writers_whole_journal", 4, true},
};

class ReadUnderSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ReadUnderSizeLimit, ReadsTheWholeText) {
  LimitCase const& c = GetParam();
  std::string const old = std::string(9000, 'a') + "\n", text = std::string(14000, 'b') + "\n";
  InPlaceFolder f(old);
  if (c.kill_at > 0) {
    int const entered = vxtest::run_killed_at_write(c.kill_at, [&] {
      become_writer();
      write_text(f.path, text);
    });
    ASSERT_EQ(entered, c.kill_at) << "the writer made fewer writes";
  }
  std::string const want = c.reads_new ? text : old;
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    struct rlimit lim = {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::string const got = read_file(f.path);
    tell(report, got == want ? "whole" : "read " + std::to_string(got.size()) + " bytes");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "whole") << r.err;
}

INSTANTIATE_TEST_SUITE_P(Stdsys, ReadUnderSizeLimit, ::testing::ValuesIn(limit_cases),
                         [](auto const& info) { return std::string(info.param.name); });

// A text that happens to end like a journal's record is the file's text.
TEST(JournalTail, TextThatLooksLikeARecordIsReadAsItIs) {
  vxtest::TempDir dir("inplacejournal_look");
  std::string const path = dir.file("f.txt");
  std::string text(4096, 'x');
  text += std::string("vixmoor-journal") + std::string(65, '\0');
  put(path, text);
  EXPECT_EQ(read_file(path), text);
}

// Entries that other users may make at names journals once had (the shared
// temporary folder, beside the file) are never opened: readers and writers
// go on.
TEST(JournalNames, OddEntriesAreNeverWaitedFor) {
  InPlaceFolder f("base = 7\n");
  struct stat st;
  ASSERT_EQ(stat(f.path.c_str(), &st), 0);
  std::string const shared =
      "/tmp/.vixmoor-inplace-" + std::to_string((unsigned long long)st.st_dev) + "-" +
      std::to_string((unsigned long long)st.st_ino);
  chmod(f.folder.c_str(), 0755);
  std::string const beside = f.folder + "/.f.txt.journal";
  ASSERT_EQ(mkfifo(beside.c_str(), 0666), 0);
  bool const planted = mkfifo(shared.c_str(), 0666) == 0;
  chmod(f.folder.c_str(), 0555);
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        become_writer();
        bool const written = write_text(f.path, "base = 8\n");
        tell(report, std::string(written ? "written " : "refused ") + read_file(f.path));
      },
      20);
  if (planted) unlink(shared.c_str());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "written base = 8\n") << r.err;
}

}  // namespace
