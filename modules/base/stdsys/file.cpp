// Start-up directories, resource lookup and the preference directory.
#include "stdsys/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stdcxx/vxassert.h"
#include "stdsys/file_internal.h"

#ifndef VX_FALLBACK_RESOURCES
#define VX_FALLBACK_RESOURCES ""
#endif

static bool initilized = false;
static int file_terminal = 1;
static std::string file_wrkdir_init, file_wrkdir, file_main, file_bindir,
    file_resdir, file_appdir, file_resfile, file_prefdir, file_preffile,
    file_prefvers;
static bool file_pref_none = false;

// The maker's reverse-domain prefix of the preference directory.
static const char* const pref_prefix = "org.vixmoor.";
static const char* const pref_name = "vandok2_skorvat2";

void file_require_init(const char* func) {
  if (initilized) return;
  std::fprintf(stderr,
               "ERROR (modules/stdsys/file): missing function call!\n"
               " add the following lines in your code with the parameters\n"
               " from main():\n"
               "  #include \"stdsys/file.h\"\n"
               "...\n"
               "  fileInit(argc,argv);\n");
  vx_assert_fail("initilized", func, __FILE__, __LINE__);
}

// Resolved by name, never by entering it: changing the process's working
// directory would disturb every relative path in use meanwhile, and a
// directory that cannot be entered again would strand the process.
std::string file_absolute_dir(const std::string& dir) {
  char* real = realpath(dir.c_str(), nullptr);
  if (!real) return "";
  std::string result = real;
  std::free(real);
  struct stat st;
  if (stat(result.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  if (access(result.c_str(), X_OK) != 0) return "";
  return result;
}

// The running program's file, as the system knows it.
static std::string self_executable(int argc, const char** argv) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, n);
  return argc > 0 && argv && argv[0] ? argv[0] : "";
}

void fileInit(int argc, const char** argv) {
  if (initilized) return;
  fileInitWith(argc, argv, self_executable(argc, argv).c_str());
}

void fileInitWith(int argc, const char** argv, const char* program) {
  if (initilized) return;
  initilized = true;
  // A file size limit then fails the write that passes it (File too large),
  // which every writer reports naming its file, instead of ending the
  // program without a word and with a file half written.
  std::signal(SIGXFSZ, SIG_IGN);
  fileTerminal(argc, argv);
  file_wrkdir_init = fileWrkDir();
  file_main = program;
  file_bindir = fileDirname(program);
  // Relative to the program's directory ("" is the working directory).
  file_resdir = file_absolute_dir(file_bindir + "../Resources");
  file_appdir = file_absolute_dir(file_bindir + "../../..");
  if (file_resdir.empty()) file_resdir = file_absolute_dir(VX_FALLBACK_RESOURCES);
  if (file_prefvers.empty()) file_prefvers = "0.44";
}

void fileInitReset() {
  initilized = false;
  file_terminal = 1;
  for (std::string* s : {&file_wrkdir_init, &file_wrkdir, &file_main, &file_bindir,
                         &file_resdir, &file_appdir, &file_resfile, &file_prefdir,
                         &file_preffile, &file_prefvers})
    s->clear();
  file_pref_none = false;
}

const char* fileBinFile() {
  file_require_init("fileBinFile");
  return file_main.c_str();
}

const char* fileBinDir() {
  file_require_init("fileBinDir");
  return file_bindir.c_str();
}

const char* fileResDir() {
  file_require_init("fileResDir");
  return file_resdir.c_str();
}

const char* fileAppDir() {
  file_require_init("fileAppDir");
  return file_appdir.c_str();
}

int fileTerminal() {
  file_require_init("fileTerminal");
  return file_terminal;
}

// The macOS launcher passes a lone "-psn_..." process serial number.
static bool launched(int argc, const char** argv) {
  return argc == 2 && argv && argv[1] && std::strncmp(argv[1], "-psn_", 5) == 0;
}

int fileTerminal(int argc, const char** argv) {
  file_terminal = launched(argc, argv) ? 0 : 1;
  return file_terminal;
}

bool fileUserArgs(int argc, const char** argv) {
  return argc > 1 && !launched(argc, argv);
}

const char* fileWrkDir() {
  char buf[4096];
  file_wrkdir = getcwd(buf, sizeof buf) ? buf : "";
  return file_wrkdir.c_str();
}

bool fileWrkDir(const char* path) {
  file_require_init("fileWrkDir");
  if (!path || chdir(path) != 0) return false;
  fileWrkDir();
  return true;
}

bool fileWrkDir(std::string path) { return fileWrkDir(path.c_str()); }

const char* fileResFile(const char* name) {
  file_require_init("fileResFile");
  file_resfile = file_resdir + "/" + name;
  return fileExist(file_resfile.c_str()) ? file_resfile.c_str() : nullptr;
}

void filePrefVers(const char* v) { file_prefvers = v ? v : ""; }

const char* filePrefVers() {
  return file_prefvers.empty() ? nullptr : file_prefvers.c_str();
}

// Creates the missing parents of a directory, quietly: the directory itself
// is made by fileMkdir, which reports what goes wrong.
static void make_parents(const std::string& dir) {
  for (std::string::size_type i = dir.find('/', 1); i != std::string::npos;
       i = dir.find('/', i + 1))
    mkdir(dir.substr(0, i).c_str(), 0755);
}

// The configuration directory: $XDG_CONFIG_HOME, else $HOME/.config.
static std::string config_home(const char* home) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  return std::string(home) + "/.config";
}

static std::string pref_dir_of(const char* home) {
  std::string name = pref_name;
  if (!file_prefvers.empty()) name += "-" + file_prefvers;
  return config_home(home) + "/" + pref_prefix + name;
}

const char* filePrefDir() {
  file_require_init("filePrefDir");
  if (!file_prefdir.empty()) rmdir(file_prefdir.c_str());
  const char* home = std::getenv("HOME");
  if (file_pref_none || !home || !*home) return nullptr;
  file_prefdir = pref_dir_of(home);
  make_parents(file_prefdir);
  return fileMkdir(file_prefdir.c_str()) ? file_prefdir.c_str() : nullptr;
}

static bool is_dir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes `dir` with its missing parents; on failure, the system's reason at
// the first folder of the path that could not be made or used (a read-only
// parent, a link to nothing, a file in the way), not the missing leaf that
// follows from it.
static bool make_dir_path(const std::string& dir, std::string& why) {
  for (std::string::size_type i = dir.find('/', 1);; i = dir.find('/', i + 1)) {
    std::string part = dir.substr(0, i);
    struct stat st;
    if (lstat(part.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode) && stat(part.c_str(), &st) != 0) {
        why = std::string(std::strerror(errno)) + ": a link to nothing";
        return false;
      }
      if (!S_ISDIR(st.st_mode)) {
        why = std::strerror(ENOTDIR);
        return false;
      }
    } else if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      why = std::strerror(errno);
      return false;
    }
    if (i == std::string::npos) return true;
  }
}

// The home folder is taken as it is: a missing one is not made, or a
// mistyped HOME would leave a new folder tree behind.
bool filePrefDirUsable(std::string& dir, std::string& why) {
  file_require_init("filePrefDirUsable");
  dir.clear();
  why.clear();
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    why = "HOME is not set";
    return false;
  }
  dir = pref_dir_of(home);
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  bool own_home = !(xdg && xdg[0] == '/');
  errno = 0;
  if (own_home && !is_dir(home)) {
    why = std::strerror(errno ? errno : ENOTDIR);
    return false;
  }
  if (!make_dir_path(dir, why)) return false;
  if (access(dir.c_str(), W_OK | X_OK) == 0) return true;
  why = std::strerror(errno);
  return false;
}

void filePrefNone() { file_pref_none = true; }

const char* filePrefFile(const char* name) {
  file_require_init("filePrefFile");
  if (file_pref_none) {
    file_preffile.clear();
    return file_preffile.c_str();
  }
  const char* dir = filePrefDir();
  file_preffile = dir ? std::string(dir) + "/" + name : std::string(name);
  return file_preffile.c_str();
}
