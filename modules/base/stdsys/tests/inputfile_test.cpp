// Folders, empty and blank files told apart from input files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "stdsys/inputfile.h"
#include "vxtest/tempdir.h"

namespace {

// Puts one kind of entry at in.off in a fresh temporary folder for each row and expects the exact
// wording fileInputProblem gives for it, an empty string standing for no objection. A device, a
// missing path and a null pointer are tried directly.
struct InputCase {
  const char* name;
  const char* text;  // null: a directory of that name; "|": a FIFO
  const char* problem;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

const InputCase input_cases[] = {
    {"directory", nullptr, "is a directory, not a file"},
    {"empty", "", "is empty"},
    {"blanks", "  \n\t\n", "holds nothing but blanks"},
    {"one_number", "\n 4\n", ""},
    {"text", "OFF\n", ""},
    {"fifo", "|", "is not a regular file (a pipe or a device); it is not read"},
};

class InputFile : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputFile, Problem) {
  const InputCase& c = GetParam();
  vxtest::TempDir dir("inputfile");
  std::string path = dir.file("in.off");
  // The null test has to come first, as building a std::string from a null pointer is undefined.
  if (c.text == nullptr)
    mkdir(path.c_str(), 0700);
  else if (std::string(c.text) == "|")
    mkfifo(path.c_str(), 0600);
  else
    dir.write("in.off", c.text);
  EXPECT_EQ(fileInputProblem(path.c_str()), c.problem);
}

INSTANTIATE_TEST_SUITE_P(Stdsys, InputFile, ::testing::ValuesIn(input_cases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(InputFileDevice, IsNotRead) {
  EXPECT_EQ(fileInputProblem("/dev/zero"),
            "is not a regular file (a pipe or a device); it is not read");
}

TEST(InputFileMissing, LeftToTheReader) {
  // An empty answer does not prove that the path exists: a missing path and a null one give it
  // too.
  EXPECT_EQ(fileInputProblem("/nonexistent/in.off"), "");
  EXPECT_EQ(fileInputProblem(nullptr), "");
}

}  // namespace
