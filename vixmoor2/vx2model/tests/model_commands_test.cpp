// The command vocabularies set, print and clear: exact words, the model's
// answers and what each word changes (or leaves alone).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model_testutil.h"

using namespace vx2test;

namespace {

// Sends single commands to a fresh model and holds the printed text and the changed fields against
// what a table row expects. For each row the test body sets quiet, runs the command through
// runcommand inside run, which captures the output, and compares that output whole, so one extra
// or missing line fails. The row's check then reads the model's fields. What needs a loaded mesh
// or two commands in a row has its own test after the table.
struct CommandCase {
  const char* name;
  // Stored in the model before the command runs. With 1 the "Set vixmoor2::..." echo is expected
  // to be absent, while the lines starting with "!!" are expected either way.
  int quiet;
  const char* command;  // "set", "print" or "clear"
  const char* word;
  const char* value;
  std::string output;  // the whole output
  // Runs after the output comparison and sees the model as the command left it. A row with nullptr
  // gives an empty std::function, which tests false, so such a row compares the output only.
  std::function<bool(const vixmoor2&)> check;
};
// GoogleTest finds this overload by argument-dependent lookup. Without it a failing row would be
// shown as a dump of the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// Compares the command text exactly and hands word and value on unchanged, null included. Any
// other text calls nothing, so a new row must spell set, print or clear in lower case.
void runcommand(vixmoor2& m, const CommandCase& c) {
  std::string cmd = c.command;
  if (cmd == "set") m.set(c.word, c.value);
  if (cmd == "print") m.print(c.word);
  if (cmd == "clear") m.clear(c.word);
}

class ModelCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(ModelCommand, AnswerAndEffect) {
  const CommandCase& c = GetParam();
  vixmoor2 m;
  m.quiet = c.quiet;
  Outcome o = run([&] {
    runcommand(m, c);
    return true;
  });
  EXPECT_EQ(o.out, c.output);
  if (c.check) {
    EXPECT_TRUE(c.check(m));
  }
}

// The echo set prints while quiet is 0. The value comes back as typed, not as read: "0x1" is
// echoed as "0x1" although the field becomes 1. Where a command prints more, as color does, the
// echo comes first.
std::string setline(const char* w, const char* v) {
  return std::string("Set vixmoor2::") + w + " to be " + v + "\n";
}

// Compares with ==, without a tolerance. The rows use 0, 1, binary fractions such as 0.25, and the
// untouched alpha 0.2, which must be the very double the literal gives. c must point to four
// doubles.
bool color(const double* c, double r, double g, double b, double a) {
  return c[0] == r && c[1] == g && c[2] == b && c[3] == a;
}

const char* kUnknownColor = "  Unknow color name.\n  Example: set(\"color\", \"seg, 0, 1, 0\")\n";
const char* kTooFew = "  !! Too few values. Nothing is changed.\n";

// Rows start from a state that makes the effect visible: "-5" and "abc" begin with quiet 1, so the
// 0 found afterwards is the command's doing. The limits sit right at the edge of a 32-bit int:
// 2147483647 is taken, -2147483649 is one too low. Refused colours are checked against the
// defaults, such as 0, 0, 1, 0.2 for seg. The lambda at the end turns each name into a test name,
// so names must be unique and hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Model, ModelCommand,
    testing::Values(
        CommandCase{"quiet_hex_one", 0, "set", "quiet", "0x1", setline("quiet", "0x1"),
                    [](const vixmoor2& m) { return m.quiet == 1; }},
        CommandCase{"quiet_negative", 1, "set", "quiet", "-5", "",
                    [](const vixmoor2& m) { return m.quiet == 0; }},
        CommandCase{"quiet_letters", 1, "set", "quiet", "abc", "",
                    [](const vixmoor2& m) { return m.quiet == 0; }},
        CommandCase{"quiet_capital_is_unknown", 1, "set", "Quiet", "1",
                    "  !! Unknown command: Quiet. Type help(\"set\") for help.\n",
                    [](const vixmoor2& m) { return m.quiet == 1; }},
        CommandCase{"verbose_number", 1, "set", "verbose", "2", "",
                    [](const vixmoor2& m) { return m.verbose == 2; }},
        CommandCase{"verbose_beyond_int_refused", 1, "set", "verbose", "99999999999",
                    "  !! verbose 99999999999 is out of range. Nothing is changed.\n",
                    [](const vixmoor2& m) { return m.verbose == 0; }},
        CommandCase{"verbose_below_int_refused", 1, "set", "verbose", "-2147483649",
                    "  !! verbose -2147483649 is out of range. Nothing is changed.\n",
                    [](const vixmoor2& m) { return m.verbose == 0; }},
        CommandCase{"verbose_int_max", 1, "set", "verbose", "2147483647", "",
                    [](const vixmoor2& m) { return m.verbose == 2147483647; }},
        CommandCase{"set_nil_word", 0, "set", nullptr, "1",
                    "  !! set: no command word given. Type help(\"set\") for help.\n", nullptr},
        CommandCase{"set_nil_value", 0, "set", "quiet", nullptr,
                    "  !! set: no value given. Type help(\"set\") for help.\n",
                    [](const vixmoor2& m) { return m.quiet == 0; }},
        CommandCase{"print_nil", 0, "print", nullptr, "",
                    "  !! print: no command word given. Type help(\"print\") for help.\n", nullptr},
        CommandCase{"clear_nil", 0, "clear", nullptr, "",
                    "  !! clear: no command word given. Type help(\"clear\") for help.\n", nullptr},
        CommandCase{"voronoi_state_missing", 1, "set", "voronoi", "vertex",
                    std::string(kTooFew) + "  Example: set(\"voronoi\", \"vertex on[off]\")\n",
                    [](const vixmoor2& m) { return m.switch_vorovertex == 0; }},
        CommandCase{"voronoi_state_unknown", 1, "set", "voronoi", "vertex maybe",
                    "  !! Unknown state \"maybe\": give on or off. The switch is not changed.\n",
                    [](const vixmoor2& m) { return m.switch_vorovertex == 0; }},
        CommandCase{"switch_state_missing", 1, "set", "switch", "facetfill",
                    std::string(kTooFew) + "  Example: set(\"switch\", \"facetfill on[off]\")\n",
                    [](const vixmoor2& m) { return m.switch_facetfill == 0; }},
        CommandCase{"color_blanks_alpha_zero", 0, "set", "color", "seg 0 1 0",
                    setline("color", "seg 0 1 0") +
                        "  Changed seg color to [rgba](0, 1, 0, 0).\n",
                    [](const vixmoor2& m) { return color(m.segcolor, 0, 1, 0, 0); }},
        CommandCase{"color_commas_with_alpha", 1, "set", "color", "vorocell, 0.5, 0.25, 1, 0.75",
                    "", [](const vixmoor2& m) { return color(m.vorocellcolor, 0.5, 0.25, 1, 0.75); }},
        CommandCase{"color_edge_no_debug_line", 1, "set", "color", "edge, 1, 0, 0", "",
                    [](const vixmoor2& m) { return color(m.edgecolor, 1, 0, 0, 0); }},
        CommandCase{"color_unknown_name_not_said_changed", 0, "set", "color", "text 1 1 1",
                    setline("color", "text 1 1 1") + kUnknownColor,
                    [](const vixmoor2& m) { return color(m.textcolor, 0, 0, 0, 0.2); }},
        CommandCase{"color_too_few_numbers", 1, "set", "color", "seg 1 1",
                    std::string(kTooFew) + "  Example: set(\"color\", \"seg, 0, 1, 0\")\n",
                    [](const vixmoor2& m) { return color(m.segcolor, 0, 0, 1, 0.2); }},
        CommandCase{"draw_mesh", 1, "set", "draw", "mesh", "",
                    [](const vixmoor2& m) { return m.objectkind == 3; }},
        CommandCase{"draw_pslg", 1, "set", "draw", "pslg", "",
                    [](const vixmoor2& m) { return m.objectkind == 1; }},
        CommandCase{"draw_unknown", 1, "set", "draw", "Mesh",
                    "  !! Unknown parameter. Type help(\"set\") for help.\n",
                    [](const vixmoor2& m) { return m.objectkind == 0; }},
        CommandCase{"vertball_bad_state_keeps_switch", 1, "set", "vertball", "maybe 0.3",
                    "  !! Unknown state \"maybe\": give on or off. The switch is not changed.\n",
                    [](const vixmoor2& m) {
                      // The state and the numbers are taken separately: "maybe" leaves the switch
                      // at 0, yet the radius 0.3 is stored. The resolution was not given and keeps
                      // its default 10.
                      return m.switch_vertexball == 0 && m.vertexballradius == 0.3 &&
                             m.vertexballres == 10;
                    }},
        CommandCase{"vertball_all_three", 1, "set", "vertball", "on, 0.2, 6", "",
                    [](const vixmoor2& m) {
                      // Commas and blanks may be mixed as separators. All three fields move away
                      // from their defaults 0, 0.1 and 10, so none can pass by being left alone.
                      return m.switch_vertexball == 1 && m.vertexballradius == 0.2 &&
                             m.vertexballres == 6;
                    }},
        // 4294967302 would wrap to the resolution 6.
        CommandCase{"vertball_resolution_beyond_int_refused", 1, "set", "vertball",
                    "on 0.2 4294967302",
                    "  !! vertball resolution 4294967302 is out of range. Nothing is changed.\n",
                    [](const vixmoor2& m) {
                      // An out-of-range resolution refuses the command as a whole: the readable
                      // "on" and 0.2 are not stored either, unlike the radius after a bad state
                      // word.
                      return m.switch_vertexball == 0 && m.vertexballradius == 0.1 &&
                             m.vertexballres == 10;
                    }},
        CommandCase{"vertball_no_radius", 1, "set", "vertball", "on",
                    std::string(kTooFew) + "  Example: set(\"vertball\", \"on 0.1 10\")\n",
                    [](const vixmoor2& m) {
                      return m.switch_vertexball == 0 && m.vertexballradius == 0.1;
                    }},
        CommandCase{"switch_facetfill_on", 1, "set", "switch", "facetfill on", "",
                    [](const vixmoor2& m) { return m.switch_facetfill == 1; }},
        CommandCase{"switch_state_case_matters", 1, "set", "switch", "facetfill On",
                    "  !! Unknown state \"On\": give on or off. The switch is not changed.\n",
                    [](const vixmoor2& m) { return m.switch_facetfill == 0; }},
        CommandCase{"switch_other_name", 1, "set", "switch", "edge on",
                    "  Example: set(\"switch\", \"facetfill on[off]\")\n",
                    [](const vixmoor2& m) { return m.switch_edge == 1; }},
        CommandCase{"voronoi_cell_on", 1, "set", "voronoi", "cell on", "",
                    [](const vixmoor2& m) { return m.switch_vorocell == 1; }},
        CommandCase{"voronoi_unknown_element", 1, "set", "voronoi", "ridge on",
                    "  Example: set(\"voronoi\", \"vertex on[off]\")\n", nullptr},
        CommandCase{"print_unknown", 0, "print", "regions", "",
                    "  !! Unknown command: regions. Type help(\"print\") for help.\n", nullptr},
        CommandCase{"print_regions_empty", 0, "print", "regioninfo", "",
                    "  No region information.\n", nullptr},
        CommandCase{"print_bounds_empty", 0, "print", "boundinfo", "",
                    "  No boundary marker information.\n", nullptr},
        CommandCase{"print_spheres_empty", 0, "print", "spherelist", "",
                    "  No sphere & circle information.\n", nullptr},
        CommandCase{"clear_unknown_even_quiet", 1, "clear", "everything", "",
                    "  !! Unknown command: everything. Type help(\"clear\") for help.\n", nullptr},
        CommandCase{"clear_string_silent", 0, "clear", "string", "", "", nullptr},
        CommandCase{"clear_bound_switches", 0, "clear", "bound", "", "Clear bound tris list.\n",
                    [](const vixmoor2& m) { return m.switch_liftmap == 0 && m.boundtrilist == nullptr; }},
        CommandCase{"clear_voronoi", 0, "clear", "voronoi", "", "Clear Voronoi diagram.\n",
                    [](const vixmoor2& m) { return m.switch_vorovertex == 0 && m.vpointlist == nullptr; }}),
    [](const testing::TestParamInfo<CommandCase>& i) { return std::string(i.param.name); });

// liftmap is a toggle: 0 becomes 1 on the first draw and 0 again on the second. The words mesh and
// pslg differ, as they select the objectkind.
TEST(ModelCommands, DrawLiftmapTwiceRestoresTheSwitch) {
  vixmoor2 m;
  m.quiet = 1;
  m.set("draw", "liftmap");
  EXPECT_EQ(m.switch_liftmap, 1u);
  m.set("draw", "liftmap");
  EXPECT_EQ(m.switch_liftmap, 0u);
}

// Both tables are printed within one run, so their texts join in the order of the calls. Rows are
// ordered by the signed number, -1 before 2, and the index column merely counts them from 1.
// Column widths are part of the expected text.
TEST(ModelCommands, RegionAndBoundaryTablesPrintSortedWithTheirCounts) {
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture("tet.ele")).kind, qiotest::TRUE_);
  Outcome o = run([&] {
    m->print("regioninfo");
    m->print("boundinfo");
    return true;
  });
  EXPECT_EQ(o.out,
            "  2 regions in regiontable:\n"
            "  index | region no.  num. of tets\n"
            "  --------------------------------\n"
            "     1  |    -1         1\n"
            "     2  |     2         1\n"
            "  2 boundary marks:\n"
            "  index | bound marker   num. of tris\n"
            "  -----------------------------------\n"
            "     1  |     1         3\n"
            "     2  |     2         3\n");
}

TEST(ModelCommands, ClearGeomKeepsTheMeshAndClearAllEmptiesIt) {
  Ptr<vixmoor2> m = newmodel();
  ASSERT_EQ(open(m, fixture("tet.ele")).kind, qiotest::TRUE_);
  std::string before = snapshot(*m);
  Outcome o = run([&] {
    m->clear("geom");
    return true;
  });
  EXPECT_EQ(o.out, "Clear geometry/highlighting lists.\n");
  EXPECT_EQ(snapshot(*m), before);
  // Moves a setting and a drawing switch away from their usual values, so that the checks can tell
  // which one clear("all") resets: switch_material returns to 0, eps3d stays 0.5.
  m->eps3d = 0.5;
  m->switch_material = 1;
  o = run([&] {
    m->clear("all");
    return true;
  });
  EXPECT_EQ(o.out, "Clear all lists.\n");
  EXPECT_EQ(m->pointlist, nullptr);
  EXPECT_EQ(m->pointmarks, nullptr);
  EXPECT_EQ(m->tetrahedronlistlen, 0);
  EXPECT_EQ(m->regiontable->len(), 0);
  EXPECT_EQ(m->objectkind, 0);
  EXPECT_EQ(m->switch_material, 0u);
  // Switches go back to their defaults, not all to 0: edge is on in a fresh model too.
  EXPECT_EQ(m->switch_edge, 1u);
  EXPECT_EQ(m->eps3d, 0.5);  // settings outlive a clear
  // The box and the numbering were the mesh's and go with it.
  EXPECT_EQ(m->firstnumber, 0);
  for (double v : {m->xmin, m->xmax, m->ymin, m->ymax, m->zmin, m->zmax}) EXPECT_EQ(v, 0);
}

// The star-triangle command is bound but has nothing to draw: it says so.
TEST(ModelCommands, ShowStartriangIsRefusedAloud) {
  // A model with a mesh in it, so the refusal cannot come from missing data; quiet is 1 to show
  // that the message is printed even then.
  Ptr<vixmoor2> m = loaded("tet.ele");
  m->quiet = 1;
  Outcome o = run([&] {
    m->show_startriang(1, 0.5);
    return true;
  });
  EXPECT_EQ(o.out, "  !! show_startriang is not available: nothing is drawn.\n");
  EXPECT_EQ(m->dsimlist->len(), 0);
}

}  // namespace
