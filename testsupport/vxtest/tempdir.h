// Scratch directories and small file helpers shared by every test binary.
//
// A TempDir is created under $TMPDIR (or /tmp when unset) with mkdtemp and
// removed with everything in it when it goes out of scope; a failed mkdtemp
// throws, so a test never writes into a shared directory by accident. Only
// the process that made it removes it: a death test's child that runs the
// static destructors at exit leaves its parent's directory alone. A child's
// own are made in a directory the test program removes when it ends, since a
// child mostly ends without running their destructors.
#ifndef VXTEST_TEMPDIR_H
#define VXTEST_TEMPDIR_H

#include <cstdio>
#include <string>

namespace vxtest {

class TempDir {
 public:
  // prefix names the directory ("<prefix>.XXXXXX") so a leftover is traceable.
  explicit TempDir(const std::string& prefix = "vxtest");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path()/name; the file need not exist.
  std::string file(const std::string& name) const;
  // Writes text to path()/name (binary, replacing it) and returns that path.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
  long owner_;  // the process that made it; a forked child never removes it
};

// The base directory for temporary files: $TMPDIR when set and not empty,
// otherwise /tmp.
std::string temp_base();

// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

// The rest of an open stream, which it closes; "<not opened>" for a null
// stream, so a refused open shows as such in a comparison of texts.
std::string read_stream(std::FILE* f);

}  // namespace vxtest

#endif
