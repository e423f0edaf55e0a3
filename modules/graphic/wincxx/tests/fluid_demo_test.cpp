// The design-file demo run as a person would run it on the sample file.
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testing::HasSubstr;

TEST(FluidDemo, ListsShowsAndReleasesTheSample) {
  std::string sample = vxtest::path("FLUID_FIXTURES") + "/sample.fl";
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    execl(vxtest::path("FLUID_DEMO").c_str(), vxtest::path("FLUID_DEMO").c_str(), sample.c_str(), static_cast<char*>(nullptr));
    _exit(99);
  });
  ASSERT_EQ(0, r.status) << r.err;
  // The sanitizer build adds its statistics; a reader report would name a line.
  EXPECT_THAT(r.err, testing::Not(HasSubstr("sample.fl:")));
  EXPECT_THAT(r.err, testing::Not(HasSubstr("ERROR")));
  for (const char* line : {
           "b_radio wRadioButton 140,10,60,25 label 'Radio' type 102\n",
           "c_check wButtonCheck 210,10,60,25 label 'Check' type 102\n",
           "o_out wEditText 70,80,200,25 label '' type 8\n",
           "o_multi wEditText 70,110,200,25 label '' type 12\n",
           "tabs wTabs 10,280,400,110 label 'Tabs' type 0\n",
           "e_tab wEditText 70,310,100,25 label 'In tab' type 0\n",
           "pixel box_red ff0000 expected ff0000\n",
       })
    EXPECT_THAT(r.out, HasSubstr(line));
  // Releasing the dialog deletes nothing; each window with handed-over
  // widgets then deletes them through its keeper, once.
  EXPECT_THAT(r.out, HasSubstr("dialog released\n"
                               "delete window 'Sample dialog'\n~wFluidDestroyer()\n"
                               "delete window 'Unnamed'\n"
                               "delete window 'sample.fl'\n~wFluidDestroyer()\n"));
}

// One widget of a design file: its kind, the length of its label and its
// other properties.
struct LabelCase {
  const char* name;
  size_t length;       // of the widget's label
  const char* report;  // what the reader says, "" for nothing
  const char* kind = "Fl_Box";
  const char* props = "box FLAT_BOX";
};

void PrintTo(LabelCase const& c, std::ostream* os) { *os << c.name; }

class FluidDemoLabel : public testing::TestWithParam<LabelCase> {};

// The display server ends a client whose text request is too long; the
// reader's limit keeps every label of a design file drawable. Numbers that
// the toolkit has no table row for leave the widget as it was, so the
// dialog is drawn as well.
TEST_P(FluidDemoLabel, ShowsTheDialogAndEndsNormally) {
  LabelCase const& c = GetParam();
  vxtest::TempDir dir("fluid_demo");
  std::string path = dir.write("label.fl", "Function {} {} {\nFl_Window w {label Labels xywh {0 0 200 100}} {\n" +
                                               std::string(c.kind) + " b {label {" +
                                               std::string(c.length, 'x') + "} xywh {10 10 100 30} " +
                                               c.props + "}\n}\n}\n");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    execl(vxtest::path("FLUID_DEMO").c_str(), vxtest::path("FLUID_DEMO").c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    _exit(99);
  });
  ASSERT_EQ(0, r.status) << r.err.substr(0, 2000);
  if (*c.report) {
    EXPECT_THAT(r.err, HasSubstr(path + ":3: " + c.report + "\n"));
  } else {
    EXPECT_THAT(r.err, testing::Not(HasSubstr("label.fl:")));
  }
  EXPECT_THAT(r.out, HasSubstr("delete window 'Labels'\n"));
  // A request the display server refuses is reported by the toolkit as
  // "<request>: <error> <resource>".
  EXPECT_THAT(r.err, testing::Not(testing::ContainsRegex("(^|\n)X[A-Za-z_]*[.0-9]*: ")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FluidDemoLabel,
    testing::Values(LabelCase{"longest_label", 65536, ""},
                    LabelCase{"huge_label", 2000000, "Word longer than 65536 bytes"},
                    LabelCase{"input_box_beyond_table", 1, "", "Fl_Input", "box 99999"},
                    LabelCase{"input_box_negative", 1, "", "Fl_Input", "box -1"},
                    LabelCase{"input_text_numbers", 1, "", "Fl_Input",
                              "textfont 200 textcolor -1 textfont -3"},
                    LabelCase{"box_free_slot_font_and_label_type", 1, "", "Fl_Box",
                              "box 200 labelfont 200 labeltype 99"},
                    LabelCase{"box_colours_beyond_table", 1, "", "Fl_Box",
                              "box FLAT_BOX color {300 -7} labelcolor 511"},
                    LabelCase{"sizes_beyond_fonts", 1, "", "Fl_Input",
                              "labelsize 100000 textsize 2147483647"},
                    LabelCase{"sizes_beyond_requests", 1, "", "Fl_Input",
                              "labelsize 8000 textsize 8000"},
                    LabelCase{"text_display_size_beyond_fonts", 1, "", "Fl_Text_Display",
                              "textsize 70000"}),
    [](auto const& i) { return std::string(i.param.name); });

}  // namespace
