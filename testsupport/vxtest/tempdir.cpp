// Scratch directories for tests: mkdtemp under $TMPDIR, removal without a shell,
// and the shared directory that holds those of a test program's children.
#include "vxtest/tempdir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace vxtest {

std::string temp_base() {
  const char* t = std::getenv("TMPDIR");
  return (t && *t) ? t : "/tmp";
}

namespace {

// mkdtemp on a template ending in XXXXXX; empty when it fails (errno says why).
std::string make_unique_dir(const std::string& tmpl) {
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  return mkdtemp(buf.data()) == nullptr ? std::string() : std::string(buf.data());
}

// Names the children's directory to every process the test program starts,
// so that a death test's child that runs the program again finds it too.
constexpr char kChildrenDirVariable[] = "VXTEST_CHILDREN_DIR";

// A child (forked, or the program run again for a death test) often ends by
// abort, exit or _exit with its scratch directories still in scope, so it
// makes them in one directory that the test program made before any child and
// removes, with whatever the children left in it, when it ends.
class ChildrenDir {
 public:
  ChildrenDir() : owner_(getpid()) {
    const char* inherited = std::getenv(kChildrenDirVariable);
    struct stat st;
    if (inherited && *inherited && stat(inherited, &st) == 0 && S_ISDIR(st.st_mode)) {
      path_ = inherited;
      owner_ = -1;  // a descendant: its maker removes it
      return;
    }
    path_ = make_unique_dir(temp_base() + "/vxtest_children.XXXXXX");
    if (path_.empty()) return;  // children then use $TMPDIR as before
    setenv(kChildrenDirVariable, path_.c_str(), 1);
  }
  ~ChildrenDir() {
    if (getpid() != owner_ || path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ChildrenDir(const ChildrenDir&) = delete;
  ChildrenDir& operator=(const ChildrenDir&) = delete;

  // Where this process makes its scratch directories: the test program its
  // own under $TMPDIR, a child in the shared directory.
  std::string base() const { return getpid() == owner_ || path_.empty() ? temp_base() : path_; }

 private:
  std::string path_;
  long owner_;
};

ChildrenDir& children_dir() {
  static ChildrenDir dir;
  return dir;
}

// Made before main: a child may be forked before the first scratch directory.
[[maybe_unused]] const bool children_dir_made = (children_dir(), true);

}  // namespace

TempDir::TempDir(const std::string& prefix) : owner_(getpid()) {
  std::string tmpl = children_dir().base() + "/" + prefix + ".XXXXXX";
  path_ = make_unique_dir(tmpl);
  if (path_.empty()) throw std::runtime_error("mkdtemp(" + tmpl + "): " + std::strerror(errno));
}

TempDir::~TempDir() {
  if (getpid() != owner_) return;
  std::error_code ec;  // a destructor must not throw; a leftover is harmless
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& text) const {
  std::string p = file(name);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + p);
  return p;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string read_stream(std::FILE* f) {
  if (f == nullptr) return "<not opened>";
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

}  // namespace vxtest
