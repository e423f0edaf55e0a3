// The names of the files a run wrote into a scratch directory, for the tests
// of every version that compare what was written with what was expected.
#ifndef QEMBRA_TESTS_SCRATCHFILES_H
#define QEMBRA_TESTS_SCRATCHFILES_H

#include <dirent.h>

#include <set>
#include <string>

namespace qembra_tests {

// The entries of `dir` not starting with a dot; none when it cannot be read.
inline std::set<std::string> filesin(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') names.insert(e->d_name);
    }
    closedir(d);
  }
  return names;
}

}  // namespace qembra_tests

#endif
