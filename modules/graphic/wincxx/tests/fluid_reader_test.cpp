// Reading malformed design files: the exact reports, what is still built,
// and a clean release afterwards. One row per file.
#include "fluid_helpers.h"

namespace {

// Reads small design texts through read_text, which writes a temporary file, runs wFluidCreate and
// hands back the dialog together with what went to standard error. The malformed texts are checked
// by their exact report and by a window that must still be there, the property texts by a one-line
// description of the finished box. Further tests cover the number look-ups, the settings flags and
// the current FLTK group. The tests share the static wfluid::Fl_Type::first, so a test that got a
// dialog ends with release(), which drops the dialog before it deletes the windows.
struct BadFile {
  const char* name;
  const char* text;
  const char* err;    // standard error, the file written as "F"
  const char* found;  // a window name that must be found, or null
  bool empty;         // no node was created
};

// GoogleTest finds this overload through the argument's type and prints the row's name in failure
// messages, instead of the raw bytes of the struct.
void PrintTo(BadFile const& c, std::ostream* os) { *os << c.name; }

class FluidBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(FluidBadFile, ReportsAndGoesOn) {
  BadFile const& c = GetParam();
  vxtest::TempDir dir("fluid_reader");
  std::string err;
  Ptr<wFluid> f = read_text(dir, c.text, err);
  // Holds for all rows: errors within a file still give a dialog object, possibly one without
  // nodes. The empty pointer is kept for a file that cannot be opened, as
  // MissingFileGivesEmptyResultSilently expects.
  ASSERT_TRUE(f);
  EXPECT_EQ(c.err, err);
  // A null name skips the look-up and does not say that no window was built: nested_5000 builds
  // one, but its name is empty.
  if (c.found) {
    EXPECT_TRUE(f->window(c.found)) << c.found;
  }
  // Checked one way only. A row with false here makes no claim about the node list, so nodes
  // missing by mistake show up through the window name or the report.
  if (c.empty) {
    EXPECT_EQ(nullptr, f->first);
  }
  release(f);
  // Looks at the static list head after the dialog is gone. A node left behind would still be
  // linked there when the next row starts reading.
  EXPECT_EQ(nullptr, wfluid::Fl_Type::first);
}

#define WIN_OPEN "Function {} {} {\nFl_Window w {xywh {0 0 50 50}} {\n"
#define WIN_CLOSE "}\n}\n"

// A label past the length limit, then a property that must still apply.
const std::string huge_label =
    WIN_OPEN "Fl_Box b {label {" + std::string(2000000, 'x') + "} xywh {0 0 5 5}}\n" WIN_CLOSE;

// Groups nested n deep, as fixtures/fluid/mkdeep.py writes them.
std::string deep_design(int n) {
  std::string s = "version 1.0300\nFunction {make_deep()} {open\n} {\n  Fl_Window {} {\n"
                  "    xywh {0 0 100 100} type Double visible\n  } {\n";
  for (int i = 0; i < n; ++i) s += "Fl_Group {} {xywh {0 0 10 10}} {\n";
  for (int i = 0; i < n; ++i) s += "}\n";
  return s + "  }\n}\n";
}
// Has to be defined before bad_files, which stores just the c_str() pointer. Objects at namespace
// scope are initialised in the order of their definition within a source file, and the string must
// live as long as the rows.
const std::string deep_5000 = deep_design(5000);

const BadFile bad_files[] = {
    {"only_comments", "# nothing\n\n# here\n", "", nullptr, true},
    {"end_in_nested_levels", "Function {} {} {\nFl_Window w {} {\n",
     "F:3: Missing '}'\nF:3: Missing '}'\n", "w", false},
    {"end_at_top_level", "Function {} {} {}\n", "", nullptr, false},
    {"stray_brace_ends_reading", "}\n" WIN_OPEN WIN_CLOSE, "F:1: Unexpected '}'\n", nullptr, true},
    {"stray_brace_after_window", WIN_OPEN WIN_CLOSE "}\nFunction {} {} {\nFl_Window v {} {}\n}\n",
     "F:5: Unexpected '}'\n", "w", false},
    {"unknown_property", WIN_OPEN "Fl_Box b {bogus xywh {0 0 5 5}}\n" WIN_CLOSE,
     "F:3: Unknown property \"bogus\"\n", "w", false},
    {"code7_then_its_text", WIN_OPEN "Fl_Box b {code7 {x = 1;}}\n" WIN_CLOSE,
     "F:3: Unknown property \"code7\"\nF:3: Unknown property \"x = 1;\"\n", "w", false},
    {"minimum_on_box", WIN_OPEN "Fl_Box b {minimum 3}\n" WIN_CLOSE,
     "F:3: Unknown property \"3\"\n", "w", false},
    {"shortcut_on_box", WIN_OPEN "Fl_Box b {shortcut 9}\n" WIN_CLOSE,
     "F:3: Unknown property \"shortcut\"\nF:3: Unknown property \"9\"\n", "w", false},
    {"decl_item", "decl {int x;} {}\n",
     "F:1: Unknown word \"decl\"\nF:1: Unknown word \"int x;\"\nF:1: Unknown word \"\"\n",
     nullptr, true},
    {"version_accepted", "version 1.0300\n", "", nullptr, true},
    {"version_newer", "version 1.0302\n" WIN_OPEN WIN_CLOSE, "F:1: unknown version '1.0302'\n",
     "w", false},
    {"version_zero", "version 0\n", "F:1: unknown version '0'\n", nullptr, true},
    {"version_wrong_case", "Version 1.0300\n",
     "F:1: Unknown word \"Version\"\nF:1: Unknown word \"1.0300\"\n", nullptr, true},
    {"magic_word", "Magic: x\n", "F:1: Unknown word \"Magic:\"\nF:1: Unknown word \"x\"\n",
     nullptr, true},
    {"define_in_struct", "define_in_struct 1\n",
     "F:1: Unknown word \"define_in_struct\"\nF:1: Unknown word \"1\"\n", nullptr, true},
    {"window_outside_function", "Fl_Window w {} {}\n",
     "F:1: Unknown word \"Fl_Window\"\nF:1: Unknown word \"w\"\nF:1: Unknown word \"\"\n"
     "F:1: Unknown word \"\"\n",
     nullptr, true},
    {"button_directly_in_function", "Function {} {} {\nFl_Button b {}\n}\n",
     "F:2: Unknown word \"Fl_Button\"\nF:2: Unknown word \"b\"\nF:2: Unknown word \"\"\n",
     nullptr, false},
    {"missing_property_list", WIN_OPEN "Fl_Box b\n" WIN_CLOSE,
     "F:4: Missing property list for b\n\n", "w", false},
    {"push_button_without_properties", WIN_OPEN "Fl_Button {  }\n" WIN_CLOSE,
     "F:4: Missing property list for Fl_Button\n\n", "w", false},
    {"missing_child_list", "Function f {} Fl_Box b {}\n",
     "F:1: Missing child list for f\n\nF:1: Unknown word \"Fl_Box\"\nF:1: Unknown word \"b\"\n"
     "F:1: Unknown word \"\"\n",
     nullptr, false},
    {"missing_property_list_at_end", WIN_OPEN "Fl_Box b",
     "F:3: Missing property list for b\n\nF:3: Missing '}'\nF:3: Missing '}'\n", "w", false},
    {"huge_label", huge_label.c_str(), "F:3: Word longer than 65536 bytes\n", "w", false},
    // Nesting past the limit is reported where it passes it; the rest of that
    // group is skipped and the reading goes on, on a stack of fixed depth.
    {"nested_5000", deep_5000.c_str(),
     "F:1004: Groups nested deeper than 1000 levels: the children of Fl_Group are skipped\n",
     nullptr, false},
    {"kind_words_in_any_case", "function {} {} {\nfl_window w {} {fl_box b {}}\n}\n", "", "w",
     false},
};
// The lambda turns the row's name into the test's name, so names must be unique within the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, FluidBadFile, testing::ValuesIn(bad_files),
                         [](auto const& i) { return std::string(i.param.name); });

TEST(FluidOpen, MissingFileGivesEmptyResultSilently) {
  vxtest::TempDir dir("fluid_reader");
  testing::internal::CaptureStderr();
  Ptr<wFluid> f = wFluidCreate(dir.file("absent.fl").c_str());
  // Nothing is printed for an absent file, so a caller learns of it from the empty pointer alone.
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_FALSE(f);
}

// The first constructor argument fills type_flags and the second when_flags. Looking at entries 0
// and 15 catches a fill that stops short or mixes up the two arrays, and skip_all_when must then
// overwrite what the constructor set.
TEST(FluidOpen, SettingsFlagsStartAsGiven) {
  wFluidRead r(true, false);
  EXPECT_TRUE(r.type_flags[0] && r.type_flags[15]);
  EXPECT_FALSE(r.when_flags[0] || r.when_flags[15]);
  r.skip_all_when(true);
  EXPECT_TRUE(r.when_flags[7]);
}

// The box and subtype look-ups, with rows an independent reading of the
// tables gives.
struct NumberCase {
  const char* name;
  const Fl_Menu_Item* table;  // null: boxnumber
  const char* word;
  int value;
};

void PrintTo(NumberCase const& c, std::ostream* os) { *os << c.name; }

class FluidNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(FluidNumbers, LooksUp) {
  NumberCase const& c = GetParam();
  // The first letter of the row's name picks the look-up, not the table pointer: item_no_table
  // also has a null table, yet goes to item_number and expects 0. A new item row must therefore
  // not begin with b, and a new box row must.
  if (c.name[0] == 'b')
    EXPECT_EQ(c.value, wfluid::boxnumber(c.word));
  else
    EXPECT_EQ(c.value, wfluid::item_number(c.table, c.word));
}

// Zero stands for a word that was not found, which is why NO_BOX gives 1000 and not 0. The FL_
// prefix is optional, but case counts: up_box gives 0. A word without a table row may still be a
// number, so "7" gives 7. The value 4294967298 is 2^32 + 2 and must give 0, not the 2 it would
// wrap to in 32 bits.
const NumberCase number_cases[] = {
    {"box_with_prefix", nullptr, "FL_UP_BOX", 2},
    {"box_plain", nullptr, "UP_BOX", 2},
    {"box_down", nullptr, "DOWN_BOX", 3},
    {"box_lower_case", nullptr, "up_box", 0},
    {"box_no_box", nullptr, "NO_BOX", 1000},
    {"box_heading", nullptr, "boxes", 0},
    {"box_engraved_frame", nullptr, "ENGRAVED_FRAME", 12},
    {"box_thin_up_frame", nullptr, "THIN_UP_FRAME", 8},
    {"box_border_frame", nullptr, "BORDER_FRAME", 16},
    {"box_runtime_round", nullptr, "ROUND_UP_BOX", FL_ROUND_UP_BOX},
    {"box_runtime_plastic_frame", nullptr, "PLASTIC_DOWN_FRAME", FL_PLASTIC_DOWN_FRAME},
    {"item_radio", wfluid::buttontype_menu, "Radio", 102},
    {"item_radio_prefixed", wfluid::buttontype_menu, "FL_Radio", 102},
    {"item_number_word", wfluid::buttontype_menu, "7", 7},
    {"item_unknown_word", wfluid::buttontype_menu, "Bouncy", 0},
    {"item_output_multiline", wfluid::output_type_menu, "Multiline", 12},
    {"item_window_double", wfluid::window_type_menu, "Double", 241},
    {"item_no_table", nullptr, "Hold", 0},
    {"item_slider", wfluid::slider_type_menu, "Horz Knob", 5},
    {"item_number_beyond_int", wfluid::buttontype_menu, "4294967298", 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, FluidNumbers, testing::ValuesIn(number_cases),
                         [](auto const& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Properties of a box inside a window, one row per property list.
struct PropCase {
  const char* name;
  const char* props;
  const char* seen;  // label, box, colour, selection colour and geometry of the box,
                     // then label font, colour, size and subtype where they are not
                     // the default
};

void PrintTo(PropCase const& c, std::ostream* os) { *os << c.name; }

std::string describe(Fl_Widget* w) {
  // snprintf cuts the text at 299 characters, so a row's label must stay short or the geometry
  // behind it drops out of the comparison.
  char buf[300];
  // A missing label is written as (null) and an empty one as [], so the rows can tell a cleared
  // label from an empty text.
  std::snprintf(buf, sizeof buf, "[%s] box %d color %u sel %u at %d,%d,%d,%d",
                w->label() ? w->label() : "(null)", int(w->box()), unsigned(w->color()),
                unsigned(w->selection_color()), w->x(), w->y(), w->w(), w->h());
  std::string seen = buf;
  // From here on a part is added only where it differs from the default. A property that changes
  // one of these by accident thus lengthens the text and fails a row that does not mention it.
  if (w->labelfont() != FL_HELVETICA)
    seen += " font " + std::to_string(w->labelfont());
  if (w->labelcolor() != FL_FOREGROUND_COLOR)
    seen += " lcolor " + std::to_string(w->labelcolor());
  if (w->labelsize() != FL_NORMAL_SIZE)
    seen += " lsize " + std::to_string(w->labelsize());
  if (w->type() != 0)
    seen += " type " + std::to_string(w->type());
  return seen;
}

class FluidProperty : public testing::TestWithParam<PropCase> {};

TEST_P(FluidProperty, AppliesToTheWidget) {
  vxtest::TempDir dir("fluid_props");
  std::string err;
  // The row's text becomes the whole property list of a box b, so it may hold several properties,
  // which apply from left to right. The window gets no properties of its own.
  Ptr<wFluid> f = read_text(
      dir, std::string("Function {} {} {\nFl_Window w {} {\nFl_Box b {") + GetParam().props +
               "}\n}\n}\n",
      err);
  ASSERT_TRUE(f);
  // Must hold for the rows with rejected values too: a number out of range is dropped without a
  // message, unlike an unknown property name, which is reported.
  EXPECT_EQ("", err);
  PtrWeak<Fl_Box> b = f->Box("b");
  ASSERT_TRUE(b);
  // Has to come before release(), which deletes the window and with it the box, since an FLTK
  // group deletes its children.
  EXPECT_EQ(GetParam().seen, describe(b));
  release(f);
}

// A box no property touched reads "box 0 color 49 sel 49 at 0,0,1,1". Many rejection rows first
// set a good value, to tell "ignored" from "reset": box UP_BOX box 259 must stay 2, neither 0 nor
// the 3 that 259 leaves in a byte. The four numbers of xywh apply together or not at all, while
// the halves of a colour pair are judged one by one: {12 4294967311} sets 12 and keeps selection
// colour 49. As a colour, 65280 (0xFF00) is taken, but 300 is not.
const PropCase prop_cases[] = {
    {"xywh_four_numbers", "xywh {10 20 300 40}", "[(null)] box 0 color 49 sel 49 at 10,20,300,40"},
    {"xywh_three_numbers", "xywh {10 20 300}", "[(null)] box 0 color 49 sel 49 at 0,0,1,1"},
    {"box_prefixed", "box FL_DOWN_BOX", "[(null)] box 3 color 49 sel 49 at 0,0,1,1"},
    {"box_plain", "box DOWN_BOX", "[(null)] box 3 color 49 sel 49 at 0,0,1,1"},
    {"box_number", "box 3", "[(null)] box 3 color 49 sel 49 at 0,0,1,1"},
    {"box_no_box", "box UP_BOX box NO_BOX", "[(null)] box 0 color 49 sel 49 at 0,0,1,1"},
    {"box_heading_changes_nothing", "box UP_BOX box boxes", "[(null)] box 2 color 49 sel 49 at 0,0,1,1"},
    {"box_unknown_changes_nothing", "box UP_BOX box down", "[(null)] box 2 color 49 sel 49 at 0,0,1,1"},
    {"color_pair_with_47", "color {47 15}", "[(null)] box 0 color 49 sel 15 at 0,0,1,1"},
    {"color_pair", "color {12 15}", "[(null)] box 0 color 12 sel 15 at 0,0,1,1"},
    {"color_single", "color 12", "[(null)] box 0 color 12 sel 49 at 0,0,1,1"},
    {"label_keeps_spaces", "label {  two words }", "[  two words ] box 0 color 49 sel 49 at 0,0,1,1"},
    {"label_escape_newline", "label {a\\nb}", "[a\nb] box 0 color 49 sel 49 at 0,0,1,1"},
    {"label_joined_lines", "label {a\\\nb}", "[ab] box 0 color 49 sel 49 at 0,0,1,1"},
    {"label_inner_braces", "label {f{x}}", "[f{x}] box 0 color 49 sel 49 at 0,0,1,1"},
    {"labeltype_image_clears", "label x labeltype image", "[(null)] box 0 color 49 sel 49 at 0,0,1,1"},
    {"labeltype_other_keeps", "label x labeltype NORMAL_LABEL", "[x] box 0 color 49 sel 49 at 0,0,1,1"},
    // Numbers the toolkit has no table row for change nothing, as an
    // unknown name does.
    {"box_beyond_table", "box UP_BOX box 99999", "[(null)] box 2 color 49 sel 49 at 0,0,1,1"},
    {"box_negative", "box UP_BOX box -1", "[(null)] box 2 color 49 sel 49 at 0,0,1,1"},
    {"box_free_slot", "box UP_BOX box 200", "[(null)] box 2 color 49 sel 49 at 0,0,1,1"},
    {"box_past_byte", "box UP_BOX box 259", "[(null)] box 2 color 49 sel 49 at 0,0,1,1"},
    {"color_beyond_map", "color 12 color 300", "[(null)] box 0 color 12 sel 49 at 0,0,1,1"},
    {"color_pair_negative", "color {-1 -2}", "[(null)] box 0 color 49 sel 49 at 0,0,1,1"},
    {"color_rgb", "color 65280", "[(null)] box 0 color 65280 sel 49 at 0,0,1,1"},
    {"selection_color_beyond_map", "selection_color 15 selection_color 257",
     "[(null)] box 0 color 49 sel 15 at 0,0,1,1"},
    {"labeltype_number_keeps", "label x labeltype 99", "[x] box 0 color 49 sel 49 at 0,0,1,1"},
    {"labelfont_standard", "labelfont 3", "[(null)] box 0 color 49 sel 49 at 0,0,1,1 font 3"},
    {"labelfont_beyond_table", "labelfont 3 labelfont 200",
     "[(null)] box 0 color 49 sel 49 at 0,0,1,1 font 3"},
    {"labelfont_negative", "labelfont -1", "[(null)] box 0 color 49 sel 49 at 0,0,1,1"},
    {"labelcolor_index", "labelcolor 4", "[(null)] box 0 color 49 sel 49 at 0,0,1,1 lcolor 4"},
    {"labelcolor_beyond_map", "labelcolor 4 labelcolor 511",
     "[(null)] box 0 color 49 sel 49 at 0,0,1,1 lcolor 4"},
    {"resource_dialog_numbers", "box UP_BOX box 200 labelfont 200 labeltype 99",
     "[(null)] box 2 color 49 sel 49 at 0,0,1,1"},
    {"labelsize_loadable", "labelsize 40", "[(null)] box 0 color 49 sel 49 at 0,0,1,1 lsize 40"},
    // A number beyond the int range is no number the file gave, never the
    // one it wraps around to.
    {"box_beyond_int", "box DOWN_BOX box 4294967298", "[(null)] box 3 color 49 sel 49 at 0,0,1,1"},
    {"xywh_beyond_int", "xywh {10 20 30 40} xywh {4294967306 0 100 30}",
     "[(null)] box 0 color 49 sel 49 at 10,20,30,40"},
    {"labelfont_beyond_int", "labelfont 4294967299", "[(null)] box 0 color 49 sel 49 at 0,0,1,1"},
    {"color_pair_beyond_int", "color {12 4294967311}", "[(null)] box 0 color 12 sel 49 at 0,0,1,1"},
    {"type_beyond_byte", "type 3 type 258 type -1",
     "[(null)] box 0 color 49 sel 49 at 0,0,1,1 type 3"},
    {"labelsize_largest", "labelsize 4095", "[(null)] box 0 color 49 sel 49 at 0,0,1,1 lsize 4095"},
    {"labelsize_beyond_requests", "labelsize 40 labelsize 4097",
     "[(null)] box 0 color 49 sel 49 at 0,0,1,1 lsize 40"},
    {"labelsize_beyond_fonts", "labelsize 40 labelsize 100000",
     "[(null)] box 0 color 49 sel 49 at 0,0,1,1 lsize 40"},
    {"labelsize_not_positive", "labelsize 40 labelsize 0 labelsize -5",
     "[(null)] box 0 color 49 sel 49 at 0,0,1,1 lsize 40"},
};
INSTANTIATE_TEST_SUITE_P(Rows, FluidProperty, testing::ValuesIn(prop_cases),
                         [](auto const& i) { return std::string(i.param.name); });

TEST(FluidProperties, NamesAndTooltipsAreTrimmedAndResizableReachesTheWindow) {
  vxtest::TempDir dir("fluid_props");
  std::string err;
  // The name is written with blanks inside its braces, yet the look-up below uses plain "w".
  // Labels differ: label_keeps_spaces expects their blanks to stay. The code2 property is accepted
  // together with its text, so no report is expected.
  Ptr<wFluid> f = read_text(dir,
                            "Function {} {} {\nFl_Window { w } {} {\n"
                            "Fl_Box b {tooltip {  tip  } resizable code2 {x} hotspot}\n"
                            "Fl_Button p {resizable}\n}\n}\n",
                            err);
  ASSERT_TRUE(f);
  EXPECT_EQ("", err);
  PtrGuarded<wWindow> w = f->window("w");
  ASSERT_TRUE(w);
  EXPECT_STREQ("tip", f->Box("b")->tooltip());
  EXPECT_EQ(f->Box("b").p, w->resizable());  // not the button: it had no group yet
  release(f);
}

}  // namespace

namespace {

TEST(FluidOpen, CallersGroupStaysCurrentAndGetsNothing) {
  vxtest::TempDir dir("fluid_reader");
  // An FLTK group makes itself current when constructed, and widgets created afterwards join the
  // current group. Reading a design creates many widgets, so without care they would end up in
  // this one.
  Fl_Group outer(0, 0, 100, 100);  // current from here on
  std::string err;
  Ptr<wFluid> f = read_text(dir,
                            "Function {} {} {\nFl_Window w {} {\n"
                            "Fl_Tabs t {} {Fl_Group g {} {Fl_Box b {}}}\nFl_Box after {}\n}\n}\n",
                            err);
  ASSERT_TRUE(f);
  EXPECT_EQ("", err);
  EXPECT_EQ(&outer, Fl_Group::current());
  EXPECT_EQ(0, outer.children());
  // The box is written after the tabs' closing brace, so it must hang on the window. This fails if
  // the reader stays inside the tabs once their children are read.
  EXPECT_EQ(f->window().p, f->Box("after")->parent());
  // Two steps up, as b sits in the group g and g in the tabs t.
  EXPECT_EQ(f->Tabs("t").p, f->Box("b")->parent()->parent());
  // Makes the parent of outer, here none, the current group again, so that widgets of later tests
  // do not join a group that ends with this one.
  outer.end();
  release(f);
}

}  // namespace
