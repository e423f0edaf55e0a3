// What the program's writers leave on disk, run as a subprocess: a set of
// files (-s, the element files of the grid writers) is put in place whole
// or not at all, and a file is written where it is (its mode, its owner, a
// link, a folder that takes no new file, an open standard output) through
// -s, gWriteSG and ggDumpQembra alike.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

// The user a case runs the program as: root's cases run as nobody, so
// that a folder of mode 555 takes no new file and another's file is
// another's; an ordinary user runs as itself.
bool as_root() { return geteuid() == 0; }
uid_t const kRunner = 65534;
gid_t const kRunnerGroup = 65534;

struct Outcome {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // standard output and error together
};

// How the program's standard output is given: a pipe read here, a file
// opened with > or with >>.
enum Stdout { PIPE, TRUNCATE, APPEND };

// Runs the program in dir with args, under a file size limit (0: none),
// as the runner where root runs the tests, killed after a generous
// deadline. `log`: standard output goes there (opened as `how` says).
Outcome run(const std::string& dir, std::vector<std::string> const& args, rlim_t limit = 0,
        Stdout how = PIPE, const std::string& log = "") {
  int fds[2];
  Outcome r;
  if (pipe(fds) != 0) return r;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 2);
    if (how == PIPE) {
      dup2(fds[1], 1);
    } else {
      int fd = open(log.c_str(), O_WRONLY | O_CREAT | (how == APPEND ? O_APPEND : O_TRUNC), 0644);
      dup2(fd, 1);
    }
    if (chdir(dir.c_str()) != 0) _exit(126);
    signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
    if (limit != 0) {
      struct rlimit lim = {limit, limit};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    if (as_root() && (setgid(kRunnerGroup) != 0 || setuid(kRunner) != 0)) _exit(126);
    setenv("HOME", (dir + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/home").c_str(), 1);
    unsetenv("DISPLAY");
    alarm(300);  // a run that does not end is a failure, never a hang
    std::vector<char*> argv;
    std::string const program = vxtest::path("VIXMOOR");
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::string const& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, (size_t)n);
  close(fds[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}

// A scratch folder the runner may write, with its HOME.
struct Folder {
  vxtest::TempDir dir{"program_outputs"};
  Folder() {
    chmod(dir.path().c_str(), 0755);
    mkdir(dir.file("home").c_str(), 0755);
    give(dir.path());
    give(dir.file("home"));
  }
  std::string file(std::string const& name) const { return dir.file(name); }
  std::string write(std::string const& name, std::string const& text) const {
    std::string const p = dir.write(name, text);
    give(p);
    return p;
  }
  // Made the runner's (nothing to do for an ordinary user).
  static void give(std::string const& path) {
    if (as_root()) (void)chown(path.c_str(), kRunner, kRunnerGroup);
  }
  // Whether a temporary of the program is left in the folder.
  bool temporary_left() const {
    Outcome r;
    FILE* p = popen(("ls -a '" + dir.path() + "'").c_str(), "r");
    char buf[4096];
    size_t n;
    while (p != nullptr && (n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    if (p != nullptr) pclose(p);
    return r.out.find(".vixmoor-out") != std::string::npos;
  }
};

// A surface of k x k squares, two triangles each, lifted by `lift`: the
// node file grows with the points, the facet file with the triangles.
std::string surface(int k, double lift) {
  std::string s = "OFF\n" + std::to_string((k + 1) * (k + 1)) + " " + std::to_string(2 * k * k) + " 0\n";
  char line[128];
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j <= k; ++j) {
      std::snprintf(line, sizeof line, "%d %d %.9g\n", i, j, lift * ((i * 7 + j * 3) % 5));
      s += line;
    }
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      int a = i * (k + 1) + j, b = a + 1, c = a + k + 1, d = c + 1;
      std::snprintf(line, sizeof line, "3 %d %d %d\n3 %d %d %d\n", a, c, d, a, d, b);
      s += line;
    }
  return s;
}

// One writer of a set or of a single file, as the program runs it: the
// files it writes, how to make what it reads, and its command line.
struct Writer {
  const char* name;
  std::vector<std::string> outputs;
  std::string lua;  // the script's body (empty: a batch switch)
  std::vector<std::string> args;
};

// The script prints whether the write raised, so that a refusal is told
// from a write.
std::string script(std::string const& body) {
  return "require(\"mgridio\")\nlocal ok, err = pcall(function()\n" + body +
         "\nend)\nprint(ok and \"WRITTEN\" or (\"REFUSED \" .. tostring(err)))\n";
}

// Fills the folder with the writer's input; `second`: the changed input
// of the second run, whose outputs differ from the first's.
void make_input(Folder const& f, Writer const& w, bool second) {
  if (w.lua.empty()) {
    f.write("c.off", surface(40, second ? 0.25 : 0.5));
    return;
  }
  std::string body = w.lua;
  size_t at = body.find("$N");
  if (at != std::string::npos) body.replace(at, 2, second ? "5" : "4");
  f.write("w.lua", script(body));
  f.write("cube.poly", vxtest::read_file(vxtest::path("SAMPLES") + "/cube.poly"));
}

bool wrote(Writer const& w, Outcome const& r) {
  return w.lua.empty() ? r.status == 0 : r.out.find("WRITTEN") != std::string::npos;
}

std::vector<std::string> args_of(Writer const& w) {
  return w.lua.empty() ? w.args : std::vector<std::string>{"w.lua"};
}

Writer const kS{"s", {"c.node", "c.smesh"}, "", {"-Q", "-s", "c.off"}};
Writer const kEle{"gWriteELE", {"m.node", "m.ele", "m.face"},
                  "gWriteELE(gGenerateTetrahedron(0,0,0, 1,0,0, 0,1,0, 0,0,1, $N), \"m.ele\")", {}};
Writer const kEleb{"gWriteELEB", {"m.node", "m.ele", "m.edge"},
                   "gWriteELEB(gGenerateTetrahedron(0,0,0, 1,0,0, 0,1,0, 0,0,1, $N), \"m.eleb\")", {}};
Writer const kDump{"ggDumpQembra", {"m.node", "m.ele", "m.face"},
                   "ggDumpQembra(ggQembraF(\"cube.poly\", \"pq1.414a0.0$NQ\"), \"m\")", {}};
Writer const kSG{"gWriteSG", {"g.sg"},
                 "gWriteSG(gGenerateTetrahedron(0,0,0, 1,0,0, 0,1,0, 0,0,1, $N), \"g.sg\")", {}};

off_t size_of(std::string const& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Writes the first outputs and returns them; the folder then holds the
// second input.
std::vector<std::string> first_outputs(Folder const& f, Writer const& w) {
  make_input(f, w, false);
  Outcome const r = run(f.dir.path(), args_of(w));
  EXPECT_TRUE(wrote(w, r)) << r.out;
  std::vector<std::string> old;
  for (std::string const& o : w.outputs) old.push_back(vxtest::read_file(f.file(o)));
  make_input(f, w, true);
  return old;
}

// --- A set is whole or untouched --------------------------------------

enum Failure { LIMIT_REPLACED, LIMIT_IN_PLACE, FOREIGN_MEMBER };

struct SetCase {
  Writer writer;
  Failure failure;
};

void PrintTo(SetCase const& c, std::ostream* os) { *os << c.writer.name << "/" << c.failure; }

class SetFailure : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetFailure, LeavesEveryOldFileAsItWas) {
  SetCase const& c = GetParam();
  if (c.failure != LIMIT_REPLACED && !as_root())
    GTEST_SKIP() << "another user and a folder the runner may not write need root";
  Folder f;
  std::vector<std::string> const old = first_outputs(f, c.writer);
  // The second run's sizes, written elsewhere: the limit lies below the
  // largest output only, so that every other one could be put in place.
  Folder probe;
  make_input(probe, c.writer, true);
  ASSERT_TRUE(wrote(c.writer, run(probe.dir.path(), args_of(c.writer))));
  off_t largest = 0, next = 0;
  for (std::string const& o : c.writer.outputs) {
    off_t const s = size_of(probe.file(o));
    if (s > largest) {
      next = largest;
      largest = s;
    } else if (s > next) {
      next = s;
    }
  }
  ASSERT_GT(largest, next + 2) << "the outputs must differ in size";
  rlim_t limit = 0;
  if (c.failure == FOREIGN_MEMBER) {
    // The last member is root's, which the runner may not write.
    (void)chown(f.file(c.writer.outputs.back()).c_str(), 0, 0);
  } else {
    limit = (rlim_t)(largest - 1);
  }
  if (c.failure != LIMIT_REPLACED) chmod(f.dir.path().c_str(), 0555);
  Outcome const r = run(f.dir.path(), args_of(c.writer), limit);
  chmod(f.dir.path().c_str(), 0755);
  EXPECT_FALSE(wrote(c.writer, r)) << r.out;
  if (c.failure != FOREIGN_MEMBER) {
    EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
  }
  for (size_t k = 0; k < old.size(); ++k)
    EXPECT_EQ(vxtest::read_file(f.file(c.writer.outputs[k])), old[k]) << c.writer.outputs[k];
  EXPECT_FALSE(f.temporary_left());
}

std::vector<SetCase> set_cases() {
  std::vector<SetCase> cases;
  for (Writer const& w : {kS, kEle, kEleb, kDump})
    for (Failure fl : {LIMIT_REPLACED, LIMIT_IN_PLACE, FOREIGN_MEMBER}) cases.push_back({w, fl});
  return cases;
}

std::string set_case_name(::testing::TestParamInfo<SetCase> const& i) {
  static const char* const names[] = {"limit_replaced", "limit_in_place", "foreign_member"};
  return std::string(i.param.writer.name) + "_" + names[i.param.failure];
}

INSTANTIATE_TEST_SUITE_P(Sets, SetFailure, ::testing::ValuesIn(set_cases()), set_case_name);

// --- A file is written where it is ------------------------------------

enum Destination { MODE_600, OTHER_OWNER, LINK, DANGLING_LINK, NO_NEW_FILE };

struct DestinationCase {
  Writer writer;
  Destination destination;
};

void PrintTo(DestinationCase const& c, std::ostream* os) { *os << c.writer.name << "/" << c.destination; }

class WrittenWhereItIs : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(WrittenWhereItIs, KeepsTheFileItReplaces) {
  DestinationCase const& c = GetParam();
  if ((c.destination == OTHER_OWNER || c.destination == NO_NEW_FILE) && !as_root())
    GTEST_SKIP() << "another user needs root";
  Folder f;
  std::vector<std::string> const old = first_outputs(f, c.writer);
  std::string const& target = c.writer.outputs.front();
  std::string const path = f.file(target);
  std::string written = path;  // where the new text is to be found
  switch (c.destination) {
    case MODE_600:
      chmod(path.c_str(), 0600);
      break;
    case OTHER_OWNER:
      // Root's file of mode 666: the runner writes it, root keeps it.
      (void)chown(path.c_str(), 0, 0);
      chmod(path.c_str(), 0666);
      break;
    case LINK:
      mkdir(f.file("tgt").c_str(), 0755);
      Folder::give(f.file("tgt"));
      written = f.file("tgt/" + target);
      rename(path.c_str(), written.c_str());
      (void)symlink(("tgt/" + target).c_str(), path.c_str());
      break;
    case DANGLING_LINK:
      // A link to a file not made yet: the writer makes the file it names.
      mkdir(f.file("tgt").c_str(), 0755);
      Folder::give(f.file("tgt"));
      written = f.file("tgt/" + target);
      unlink(path.c_str());
      (void)symlink(("tgt/" + target).c_str(), path.c_str());
      break;
    case NO_NEW_FILE:
      break;
  }
  struct stat before, after;
  bool const existed = c.destination != DANGLING_LINK;
  if (existed) {
    ASSERT_EQ(stat(written.c_str(), &before), 0);
  }
  if (c.destination == NO_NEW_FILE) chmod(f.dir.path().c_str(), 0555);
  Outcome const r = run(f.dir.path(), args_of(c.writer));
  chmod(f.dir.path().c_str(), 0755);
  EXPECT_TRUE(wrote(c.writer, r)) << r.out;
  ASSERT_EQ(stat(written.c_str(), &after), 0);
  EXPECT_NE(vxtest::read_file(written), old.front());
  if (existed) {
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
  }
  if (c.destination == LINK || c.destination == DANGLING_LINK) {
    struct stat l;
    EXPECT_TRUE(lstat(path.c_str(), &l) == 0 && S_ISLNK(l.st_mode)) << "the link was replaced";
  }
  if (c.destination == NO_NEW_FILE || c.destination == OTHER_OWNER) {
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_FALSE(f.temporary_left());
}

std::vector<DestinationCase> destination_cases() {
  std::vector<DestinationCase> cases;
  for (Writer const& w : {kS, kSG, kDump})
    for (Destination d : {MODE_600, OTHER_OWNER, LINK, DANGLING_LINK, NO_NEW_FILE}) cases.push_back({w, d});
  return cases;
}

std::string destination_case_name(::testing::TestParamInfo<DestinationCase> const& i) {
  static const char* const names[] = {"mode_600", "other_owner", "link", "dangling_link", "no_new_file"};
  return std::string(i.param.writer.name) + "_" + names[i.param.destination];
}

INSTANTIATE_TEST_SUITE_P(Destinations, WrittenWhereItIs, ::testing::ValuesIn(destination_cases()),
                         destination_case_name);

// In a folder that takes no new file, a rerun over the program's own
// outputs (formats that carry no owner line, so the text itself must
// match) writes the same text and succeeds.
TEST(SameTextInPlace, RerunSucceeds) {
  if (!as_root()) GTEST_SKIP() << "a folder the runner may not write needs root";
  for (auto const& c : {std::make_pair("-o", std::vector<std::string>{"cube.off"}),
                        std::make_pair("-g", std::vector<std::string>{"cube.poly.points", "cube.poly.faces"})}) {
    Folder f;
    f.write("cube.poly", vxtest::read_file(vxtest::path("SAMPLES") + "/cube.poly"));
    ASSERT_EQ(run(f.dir.path(), {"-Q", c.first, "cube.poly"}).status, 0);
    std::vector<std::string> old;
    for (std::string const& o : c.second) {
      Folder::give(f.file(o));
      old.push_back(vxtest::read_file(f.file(o)));
    }
    chmod(f.dir.path().c_str(), 0555);
    Outcome const r = run(f.dir.path(), {"-Q", c.first, "cube.poly"});
    chmod(f.dir.path().c_str(), 0755);
    EXPECT_EQ(r.status, 0) << c.first << ": " << r.out;
    for (size_t k = 0; k < old.size(); ++k) EXPECT_EQ(vxtest::read_file(f.file(c.second[k])), old[k]);
  }
}

// Standard output named by a script (/dev/stdout, /dev/fd/1,
// /proc/self/fd/1) is the open stream: the grid lands between the prints,
// after what the log held under >>, and the log is the same file.
struct StreamCase {
  const char* name;
  Stdout how;
};

void PrintTo(StreamCase const& c, std::ostream* os) { *os << c.name; }

class StdoutStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StdoutStream, WritesAtThePosition) {
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    Folder f;
    f.write("w.lua", std::string("require(\"mgridio\")\nprint(\"before\")\n") +
                         "gWriteSG(gGenerateTetrahedron(0,0,0, 1,0,0, 0,1,0, 0,0,1, 1), \"" + name +
                         "\")\nprint(\"after\")\n");
    std::string const log = f.write("run.log", "earlier\n");
    struct stat before, after;
    ASSERT_EQ(stat(log.c_str(), &before), 0);
    Outcome const r = run(f.dir.path(), {"w.lua"}, 0, GetParam().how, log);
    std::string const out = GetParam().how == PIPE ? r.out : vxtest::read_file(log);
    EXPECT_EQ(r.status, 0) << r.out;
    size_t const b = out.find("before\n"), g = out.find("SimplexGrid"), e = out.find("after\n");
    EXPECT_TRUE(b != std::string::npos && g != std::string::npos && e != std::string::npos && b < g && g < e)
        << name << ":\n" << out;
    EXPECT_EQ(out.find("earlier") == 0, GetParam().how == APPEND) << name << ":\n" << out;
    ASSERT_EQ(stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << name;
    EXPECT_FALSE(f.temporary_left());
  }
}

INSTANTIATE_TEST_SUITE_P(Stdout, StdoutStream,
                         ::testing::Values(StreamCase{"pipe", PIPE}, StreamCase{"truncated", TRUNCATE},
                                           StreamCase{"appended", APPEND}),
                         [](::testing::TestParamInfo<StreamCase> const& i) { return std::string(i.param.name); });

}  // namespace
