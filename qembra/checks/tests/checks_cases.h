// What the tables of planted faults in the checks' tests share in every
// version: the cube they plant in, and the comparison of what a check
// printed with the lines a case wants.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_CHECKS_TESTS_CHECKS_CASES_H
#define QEMBRA_CHECKS_TESTS_CHECKS_CASES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qembra/tests/meshbuilder_data.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// The cube of cube5(); with -p also its hull subfaces and two subsegments
// along the bottom face, 0-1 and 1-3.
inline meshinput shelled(const char* switches) {
  meshinput d = cube5();
  if (std::string(switches).find('p') != std::string::npos) {
    d.triangles = hulltriangles(d);
    d.segments = {{0, 1}, {1, 3}};
  }
  d.switches = switches;
  return d;
}

// `out` holds the lines of `printed` in their order, and not `absent`
// (nullptr: nothing to rule out); a case that wants no line wants silence.
inline void expectprinted(const std::string& out, const std::vector<const char*>& printed,
                          const char* absent) {
  size_t at = 0;
  for (const char* want : printed) {
    const size_t found = out.find(want, at);
    ASSERT_NE(found, std::string::npos) << want << "\n" << out;
    at = found + 1;
  }
  if (absent != nullptr) {
    EXPECT_EQ(out.find(absent), std::string::npos) << out;
  }
  if (printed.empty()) {
    EXPECT_EQ(out, "");
  }
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
