// Start-up directories, resource lookup, path helpers and preferences.
#include "stdsys/file.h"
#include "stdsys/wholefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vxtest/tempdir.h"

#include <memory>

namespace {

// Drives the stdsys file functions against real directories and compares the paths they return.
// The fixture clears the module's process-wide state around each test, and a test that needs
// start-up directories calls init() or fileInitWith() before it asks for them. Directories from
// fresh_dir collect in scratch_dirs until TearDown has moved the process back out and empties the
// list. The death tests check the text printed when a call ends the process, and the last test
// writes files through symbolic links.
bool is_dir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Shared by fresh_dir, which appends, and TearDown, which clears. The unique_ptr keeps each
// TempDir at one address while the vector grows.
std::vector<std::unique_ptr<vxtest::TempDir>> scratch_dirs;

// A fresh, empty directory, removed when the test ends.
std::string fresh_dir(const std::string& name) {
  scratch_dirs.push_back(std::make_unique<vxtest::TempDir>("filetest_" + name));
  return scratch_dirs.back()->path();
}

// Returns the empty string when getcwd fails. The kernel reports the path with symbolic links
// resolved, so tests compare results with cwd() rather than with the name fresh_dir gave them.
std::string cwd() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? buf : "";
}

// Each test starts from a program that has not yet called fileInit.
class FileTest : public ::testing::Test {
 protected:
  // Taken when the fixture is constructed, before the test body can change directory, so TearDown
  // knows where to return.
  std::string start_dir = cwd();
  void SetUp() override {
    fileInitReset();
    // Tests may share a process, and a file registered by an earlier one would shift the indexes
    // that RegistryByExtension checks.
    fileRegisClear();
  }
  void TearDown() override {
    // Must come before scratch_dirs.clear(): the process may still stand in one of those
    // directories, and once it is removed the next fixture's cwd() would be empty. EXPECT rather
    // than ASSERT lets the rest of the cleanup run after a failure.
    EXPECT_EQ(chdir(start_dir.c_str()), 0);
    fileInitReset();
    scratch_dirs.clear();
  }
  // Passes a bare "prog", without a directory. Tests that need a chosen executable path call
  // fileInitWith, which takes it as a third argument.
  static void init() {
    const char* argv[] = {"prog"};
    fileInit(1, argv);
  }
};

TEST_F(FileTest, ExecutableAndResourcesOfTheBuildTree) {
  init();
  std::string bin = fileBinDir();
  // substr throws when its start lies past the end, and size() - 5 would wrap around for a shorter
  // string, so the test stops here first.
  ASSERT_GE(bin.size(), 5u);
  EXPECT_EQ(bin.substr(bin.size() - 5), "/bin/");
  // rfind with position 0 can match at the start alone, which makes this a "begins with" check:
  // the executable's path starts with its directory.
  EXPECT_EQ(std::string(fileBinFile()).rfind(bin, 0), 0u);
  std::string res = fileResDir();
  EXPECT_TRUE(is_dir(res)) << res;
  EXPECT_EQ(res.substr(res.size() - 10), "/Resources");
  EXPECT_EQ(cwd(), start_dir);
  EXPECT_STREQ(filePrefVers(), "0.44");
  EXPECT_EQ(fileResFile("no/such/file.lua"), nullptr);
}

TEST_F(FileTest, ChangingTheWorkingDirectory) {
  init();
  std::string top = fresh_dir("wrk");
  EXPECT_TRUE(fileWrkDir(top.c_str()));
  EXPECT_EQ(std::string(fileWrkDir()), cwd());
  // Compares the last path component alone, since the leading part of cwd() may differ from top
  // where the scratch path goes through a symbolic link.
  EXPECT_EQ(cwd().substr(cwd().rfind('/')), top.substr(top.rfind('/')));
  // A refused change returns false and leaves the process in the directory entered before, which
  // the next line confirms.
  EXPECT_FALSE(fileWrkDir(std::string("/nonexistent-dir")));
  EXPECT_EQ(cwd().substr(cwd().rfind('/')), top.substr(top.rfind('/')));
}

TEST_F(FileTest, BundleLayoutGivesResourceAndApplicationDirs) {
  std::string top = fresh_dir("bundle");
  std::filesystem::create_directories(top + "/X.app/Contents/MacOS");
  std::filesystem::create_directories(top + "/X.app/Contents/Resources/base");
  { std::ofstream(top + "/X.app/Contents/Resources/base/wrap.lua") << "-- x\n"; }
  // argv[0] below is a relative path, so the process has to stand in top before fileInitWith
  // resolves it.
  ASSERT_EQ(chdir(top.c_str()), 0);
  std::string here = cwd();
  const char* argv[] = {"X.app/Contents/MacOS/prog", "-x"};
  fileInitWith(2, argv, argv[0]);
  // The program directory stays as given, cut after the last slash and still relative, while the
  // resource and application directories come back absolute. The application directory is the one
  // that holds X.app, not the bundle itself.
  EXPECT_STREQ(fileBinDir(), "X.app/Contents/MacOS/");
  EXPECT_EQ(std::string(fileResDir()), here + "/X.app/Contents/Resources");
  EXPECT_EQ(std::string(fileAppDir()), here);
  EXPECT_EQ(cwd(), here);
  EXPECT_EQ(std::string(fileResFile("base/wrap.lua")),
            here + "/X.app/Contents/Resources/base/wrap.lua");
}

TEST_F(FileTest, ProgramWithoutDirectoryFallsBackToTheSourceResources) {
  std::string top = fresh_dir("bare");
  ASSERT_EQ(chdir(top.c_str()), 0);
  const char* argv[] = {"prog"};
  fileInitWith(1, argv, "prog");
  // "prog" has no slash, so there is no directory part to report, and the resource directory has
  // to come from elsewhere.
  EXPECT_STREQ(fileBinDir(), "");
  EXPECT_TRUE(is_dir(fileResDir()));  // the source tree's Resources
  EXPECT_EQ(std::string(fileResDir()).find(top), std::string::npos);
}

// The directories are resolved without entering them: a working directory
// that cannot be entered again (here: removed) is still the process's own
// afterwards.
TEST_F(FileTest, ResolvingResourcesLeavesTheWorkingDirectoryAlone) {
  // A local TempDir instead of fresh_dir: it is destroyed as the test body ends, before TearDown.
  vxtest::TempDir top("filetest_cwd");
  std::filesystem::create_directories(top.path() + "/bin");
  std::filesystem::create_directories(top.path() + "/Resources");
  std::string gone = top.path() + "/gone";
  std::filesystem::create_directories(gone);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  // Removes the directory the process stands in. From here on, a chdir away could not be undone by
  // name, so any detour during start-up would show in the getcwd check below.
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  std::string prog = top.path() + "/bin/prog";
  const char* argv[] = {prog.c_str()};
  fileInitWith(1, argv, prog.c_str());
  // With a null buffer realpath allocates the result, hence the free below. It resolves links in
  // the scratch path, as the expected resource directory needs.
  char* real = realpath(top.path().c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(std::string(fileResDir()), std::string(real) + "/Resources");
  std::free(real);
  char buf[4096];
  errno = 0;
  // Failure is the wanted result: ENOENT says the working directory is still the removed one. buf
  // is printed just when the check fails, which means getcwd succeeded and filled it.
  EXPECT_EQ(getcwd(buf, sizeof buf), nullptr) << "the process moved to " << buf;
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileTest, LauncherArgument) {
  const char* launched[] = {"prog", "-psn_0_12345"};
  const char* typed[] = {"prog", "model.ldf"};
  const char* alone[] = {"prog"};
  // An argument starting with -psn_ is what the macOS launcher adds, so it counts neither as a
  // terminal start nor as a user's argument, although argc is 2 as in the typed case.
  EXPECT_EQ(fileTerminal(2, launched), 0);
  EXPECT_FALSE(fileUserArgs(2, launched));
  EXPECT_EQ(fileTerminal(2, typed), 1);
  EXPECT_TRUE(fileUserArgs(2, typed));
  EXPECT_FALSE(fileUserArgs(1, alone));
  fileInitWith(2, launched, "prog");
  // Without arguments the function gives the answer kept from fileInitWith.
  EXPECT_EQ(fileTerminal(), 0);
}

TEST_F(FileTest, PathHelpers) {
  // The extension is whatever follows the last dot of the whole path, directories included:
  // "a.d/x" gives "d/x", and a path with no dot gives "". The directory keeps its closing slash,
  // so dir followed by base rebuilds the path.
  struct Case {
    const char* path;
    const char* dir;
    const char* base;
    const char* ext;
    bool absolute;
  } cases[] = {
      {"a/b/c", "a/b/", "c", "", false},
      {"c", "", "c", "", false},
      {"a.d/x", "a.d/", "x", "d/x", false},
      {"/m/grid.node", "/m/", "grid.node", "node", true},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(fileDirname(c.path), c.dir) << c.path;
    EXPECT_STREQ(fileBaseename(c.path), c.base) << c.path;
    EXPECT_STREQ(fileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(fileIsAbsolute(c.path), c.absolute) << c.path;
  }
  EXPECT_STREQ(fileDelimiter(), "/");
  // Paths longer than any fixed buffer come back whole: a cut path could
  // name another file.
  std::string longname(5000, 'a');
  std::string longdir = "/d/" + std::string(5000, 'b') + "/";
  EXPECT_EQ(fileBaseename(longname.c_str()), longname);
  // The std::string around the expected text makes EXPECT_EQ compare characters; two char pointers
  // would be compared by address.
  EXPECT_EQ(fileBaseename((longdir + "x.node").c_str()), std::string("x.node"));
  EXPECT_EQ(fileDirname((longdir + "x.node").c_str()), longdir);
  EXPECT_EQ(fileBaseename((longdir + longname).c_str()), longname);
}

TEST_F(FileTest, PreferenceDirectoryFollowsTheEnvironment) {
  init();
  const char* old_home = std::getenv("HOME");
  // A copy, because setenv may invalidate the pointer getenv returned. After that, old_home serves
  // just to tell whether HOME was set at all.
  std::string saved = old_home ? old_home : "";
  std::string home = fresh_dir("home");
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  // With XDG_CONFIG_HOME unset the directory lies under HOME/.config, and its name ends in a dash
  // and the version.
  std::string expected = home + "/.config/org.vixmoor.vandok2_skorvat2-0.44";
  ASSERT_NE(filePrefDir(), nullptr);
  EXPECT_EQ(std::string(filePrefDir()), expected);
  // Asking for the directory also creates it, missing parents included: home started empty.
  EXPECT_TRUE(is_dir(expected));
  EXPECT_EQ(std::string(filePrefFile("vixmoor21.ini")), expected + "/vixmoor21.ini");

  std::string xdg = fresh_dir("xdg");
  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  // An empty version set after init() holds and drops the "-0.44" suffix;
  // EmptyVersionBeforeInitIsReplaced covers the opposite order.
  filePrefVers("");  // after fileInit: no version part
  EXPECT_EQ(std::string(filePrefDir()), xdg + "/org.vixmoor.vandok2_skorvat2");
  unsetenv("XDG_CONFIG_HOME");

  unsetenv("HOME");
  // With neither variable set there is no preference directory, and filePrefFile falls back to the
  // bare file name.
  EXPECT_EQ(filePrefDir(), nullptr);
  EXPECT_STREQ(filePrefFile("vixmoor21.ini"), "vixmoor21.ini");
  if (old_home) setenv("HOME", saved.c_str(), 1);
}

TEST_F(FileTest, EmptyVersionBeforeInitIsReplaced) {
  filePrefVers("");
  init();
  // An empty version set before init() counts as not set, so initialization fills in the default.
  EXPECT_STREQ(filePrefVers(), "0.44");
}

TEST_F(FileTest, RegistryByExtension) {
  init();
  std::string top = fresh_dir("regis");
  ASSERT_EQ(mkdir((top + "/m").c_str(), 0755), 0);
  ASSERT_EQ(chdir(top.c_str()), 0);
  std::string here = cwd();
  // The first three calls leave one entry, since a file is identified by its resolved directory
  // and name. "b.node" therefore gets index 1, and index 2 is past the end and yields an empty
  // string, not null.
  fileRegister("m/a.node");
  fileRegister("m/a.node");
  fileRegister("m/../m/a.node");  // same directory and name
  fileRegister("b.node");
  fileRegister("m/c.ele");
  EXPECT_EQ(std::string(fileRegisAbsFilename("node", 0)), here + "/m/a.node");
  EXPECT_STREQ(fileRegisAbsFilename("node", 1), "/b.node");  // no directory part
  EXPECT_STREQ(fileRegisAbsFilename("node", 2), "");
  EXPECT_EQ(std::string(fileRegisAbsDirname("ele", 0)), here + "/m");
  // The directory of the latest registration, m/c.ele, whatever its extension.
  EXPECT_EQ(std::string(fileRegisAbsDirnameLast()), here + "/m");
  fileRegisRemoveExt("node");
  EXPECT_STREQ(fileRegisAbsFilename("node", 0), "");
  fileRegisClear();
  EXPECT_STREQ(fileRegisAbsDirnameLast(), "");
}

TEST_F(FileTest, MkdirRenameAndTemporaryFiles) {
  std::string top = fresh_dir("mk");
  std::string d = top + "/new";
  EXPECT_TRUE(fileMkdir(d.c_str()));
  EXPECT_TRUE(fileMkdir(d.c_str()));  // exists already
  { std::ofstream(top + "/plain") << "x"; }
  // A path that already exists counts as success even when it is a plain file, so a true result
  // does not prove that a directory is there.
  EXPECT_TRUE(fileMkdir((top + "/plain").c_str()));
  EXPECT_TRUE(fileRename((top + "/plain").c_str(), (top + "/moved").c_str()));
  EXPECT_TRUE(fileExist((top + "/moved").c_str()));

  // Each call creates its file and leaves it to the caller to remove, hence the two unlink calls.
  std::string t1 = fileTmpnam(), t2 = fileTmpnam();
  EXPECT_NE(t1, t2);
  EXPECT_TRUE(fileExist(t1.c_str()));  // already created, so nobody can take it
  unlink(t1.c_str());
  unlink(t2.c_str());
}

TEST_F(FileTest, StringArrays) {
  char** argv = file_argv_create0(3);
  file_argv_insert(&argv[0], "gzip");
  file_argv_insert(&argv[1], "-d");
  // Inserting into a used slot replaces the text and shifts nothing: "-d" is gone and argv[2]
  // stays null. argv[3] is readable too, the terminating null behind the three requested slots.
  file_argv_insert(&argv[1], "-c");
  EXPECT_STREQ(argv[1], "-c");
  EXPECT_EQ(argv[2], nullptr);
  EXPECT_EQ(argv[3], nullptr);
  file_argv_destroy(argv);
}

using FileDeathTest = FileTest;

// Each statement runs in a child process, which must exit with code 1 and print the text. The
// names are chosen so that the parent directory or the source file is absent.
TEST_F(FileDeathTest, SystemErrorsStopWithTheirText) {
  EXPECT_EXIT(fileMkdir("/nonexistent-dir/sub"), ::testing::ExitedWithCode(1),
              "error from stdsys: A component of the path prefix specified by "
              "path does not name an existing directory");
  EXPECT_EXIT(fileRename("/nonexistent-file", "/tmp/x"),
              ::testing::ExitedWithCode(1),
              "error from stdsys: The link named by old does not name an existing file");
}

// SetUp has reset the module, so fileResDir meets the state before fileInit. The pattern is a
// regular expression, hence the escaped dots and parentheses, and it quotes the asserted variable
// as spelled, so renaming initilized changes this text.
TEST_F(FileDeathTest, UseBeforeInitNamesTheMissingCall) {
  EXPECT_DEATH(fileResDir(),
               "ERROR \\(modules/stdsys/file\\): missing function call!\n"
               " add the following lines in your code with the parameters\n"
               " from main\\(\\):\n"
               "  #include \"stdsys/file.h\"\n"
               "\\.\\.\\.\n"
               "  fileInit\\(argc,argv\\);\n"
               ".*Assertion `initilized' failed");
}

}  // namespace

namespace {

// A whole-file write through links: an existing target is replaced and a
// target still to be made is made, the link kept either way.
TEST(WholeFileLinks, AreWrittenThroughAndKept) {
  std::string d = fresh_dir("wholefile");
  for (const char* target : {"made_later.txt", "existing.txt"}) {
    std::string link = d + "/link_" + target;
    // The unnamed stream is closed at the end of the statement, so "old" is on disk before the
    // link is written through.
    if (std::string(target) == "existing.txt") std::ofstream(d + "/" + target) << "old";
    // The target is a bare name, which the system resolves from the link's own directory, d, not
    // from the working directory.
    ASSERT_EQ(symlink(target, link.c_str()), 0);
    ASSERT_TRUE(wholefile_write_set({link}, {[](FILE* f) { std::fputs("new", f); }})) << target;
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell a kept link from a
    // file put in its place.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << target;
    // Read by the target's own name, to show that the text landed there.
    std::ifstream in(d + "/" + target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new") << target;
  }
}

}  // namespace
