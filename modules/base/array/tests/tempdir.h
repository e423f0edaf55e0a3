// A private temporary directory for the file tests, removed afterwards.
#ifndef ARRAY_TESTS_TEMPDIR_H
#define ARRAY_TESTS_TEMPDIR_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/arraytest.XXXXXX";
    char* d = mkdtemp(tmpl);
    path_ = d ? d : "/tmp";
  }
  ~TempDir() {
    std::string cmd = "rm -rf '" + path_ + "'";
    if (path_ != "/tmp" && std::system(cmd.c_str()) != 0) std::perror("rm");
  }
  std::string file(char const* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string read_file(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

#endif
