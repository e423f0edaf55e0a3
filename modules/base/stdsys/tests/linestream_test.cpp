// A line stream hands on each line once it is complete, whatever pieces it
// was written in, and a last line without its end when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stdsys/linestream.h"

TEST(LineStream, WholeLinesAsTheyComplete) {
  std::vector<std::string> lines;
  {
    LineStream s([&](const std::string& l) { lines.push_back(l); });
    ASSERT_NE(s.file(), nullptr);
    std::fprintf(s.file(), "Writing ");
    std::fflush(s.file());
    EXPECT_TRUE(lines.empty()) << "a part line waits for its end";
    std::fprintf(s.file(), "faces.\nTwo\nlines\nand a rest");
    std::fflush(s.file());
    EXPECT_EQ(lines, (std::vector<std::string>{"Writing faces.\n", "Two\n", "lines\n"}));
  }
  EXPECT_EQ(lines.back(), "and a rest");
  EXPECT_EQ(lines.size(), 4u);
}
