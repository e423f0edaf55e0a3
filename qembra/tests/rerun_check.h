// The check that a whole run repeats byte for byte, the same for every
// version: twice in this process and once in a new one.
#ifndef QEMBRA_TESTS_RERUN_CHECK_H
#define QEMBRA_TESTS_RERUN_CHECK_H

#include <gtest/gtest.h>

#include <string>

#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace qembra_tests {

// `run` meshes into the folder it is given, writing `name`.1.node, .ele and
// .face, and returns the integer it threw (0 none). Three runs must end with
// 0 and write the same bytes, none of them empty.
template <class Run>
void expectrerunsrepeat(const std::string& name, const char* prefix, const Run& run) {
  vxtest::TempDir one(prefix), two(prefix), three(prefix);
  ASSERT_EQ(run(one), 0) << name;
  ASSERT_EQ(run(two), 0) << name;
  vxtest::ChildResult child =
      vxtest::run_in_child([&](std::string& report) { report = std::to_string(run(three)); });
  ASSERT_EQ(child.status, 0) << name;
  ASSERT_EQ(child.report, "0") << name;
  for (const char* suffix : {".1.node", ".1.ele", ".1.face"}) {
    const std::string first = vxtest::read_file(one.file(name + suffix));
    EXPECT_FALSE(first.empty()) << name << suffix;
    EXPECT_EQ(first, vxtest::read_file(two.file(name + suffix))) << name << suffix;
    EXPECT_EQ(first, vxtest::read_file(three.file(name + suffix))) << name << suffix;
  }
}

}  // namespace qembra_tests

#endif
