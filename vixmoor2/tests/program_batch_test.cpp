// The program on the batch road, run as a subprocess with no DISPLAY in a
// scratch directory holding copies of the samples: what it prints, its exit
// status, the files it writes (read back by the project's reader) and the
// files it must leave alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "qembra/qembraio.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

struct Outcome {
  int status;
  std::string out;  // standard output and standard error together
};

// A scratch directory with the samples and fixtures the case names ("dir:x"
// makes a directory x, which no writer can replace; "fifo:x" a FIFO x, which
// nothing may wait on; "a>b" copies a as b; a
// fixture in a folder lands under its own name), and the
// program run in it through a shell (test-only: the lines are the tests' own).
class Scratch {
 public:
  explicit Scratch(const std::vector<std::string>& copies) : dir_("program_batch") {
    for (const std::string& name : copies) {
      if (name.compare(0, 4, "dir:") == 0) {
        mkdir(dir_.file(name.substr(4)).c_str(), 0700);
        continue;
      }
      if (name.compare(0, 5, "fifo:") == 0) {
        mkfifo(dir_.file(name.substr(5)).c_str(), 0600);
        continue;
      }
      size_t as = name.find('>');
      std::string source = name.substr(0, as);
      std::string target = as == std::string::npos ? source : name.substr(as + 1);
      target = target.substr(target.rfind('/') + 1);
      std::string from = vxtest::path("SAMPLES") + "/" + source;
      if (!exists(from)) from = vxtest::path("FIXTURES") + "/" + source;
      dir_.write(target, vxtest::read_file(from));
    }
  }
  Outcome run(const std::string& args) const {
    std::string cmd = "cd '" + dir_.path() + "' && env -u DISPLAY HOME='" + dir_.path() +
                      "' XDG_CONFIG_HOME='" + dir_.path() + "/config' '" +
                      vxtest::path("VIXMOOR") + "' " + args + " 2>&1 </dev/null";
    return shell(cmd);
  }
  std::string file(const std::string& name) const { return dir_.file(name); }
  const vxtest::TempDir& dir() const { return dir_; }

  static bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
  static Outcome shell(const std::string& cmd) {
    Outcome r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
  }

 private:
  vxtest::TempDir dir_;
};

// What the project's reader finds in a written file: "points/facets" for
// surfaces, "points/tetrahedra" for meshes; "unreadable" when it refuses.
using Reader = bool (qembra_142::qembraio::*)(const char*);
std::string read_back(Reader reader, const std::string& path, bool mesh) {
  qembra_142::qembraio io;
  io.initialize();
  io.firstnumber = 1;  // every writer here numbers from 1
  std::string seen = "unreadable";
  try {
    if ((io.*reader)(path.c_str())) {
      int second = mesh ? io.numberoftetrahedra : io.numberoffacets;
      seen = std::to_string(io.numberofpoints) + "/" + std::to_string(second);
    }
  } catch (int) {
  }
  io.deinitialize();
  return seen;
}

struct Check {
  const char* what;  // a file of the scratch directory (a base for .node pairs)
  std::function<std::string(const std::string& path)> seen;
  std::string expected;
};

Check off_file(const char* name, const char* counts) {
  return {name, [](const std::string& p) { return read_back(&qembra_142::qembraio::load_off, p, false); },
          counts};
}
Check plc_files(const char* base, const char* counts) {
  return {base, [](const std::string& p) { return read_back(&qembra_142::qembraio::load_poly, p, false); },
          counts};
}
Check mesh_files(const char* base, const char* counts) {
  return {base, [](const std::string& p) { return read_back(&qembra_142::qembraio::load_tetmesh, p, true); },
          counts};
}
// The first line of a text file (SimplexGrid header and the like).
Check first_line(const char* name, const char* line) {
  return {name, [](const std::string& p) {
            std::string t = vxtest::read_file(p);
            return t.substr(0, t.find('\n'));
          },
          line};
}
// A part of a text file.
Check holds(const char* name, const char* part) {
  return {name, [part](const std::string& p) {
            return vxtest::read_file(p).find(part) != std::string::npos ? part : "(missing)";
          },
          part};
}

// A file that must be there.
Check present(const char* name) {
  return {name, [](const std::string& p) { return Scratch::exists(p) ? "present" : "missing"; },
          "present"};
}

// A file the run must leave byte for byte as the sample or fixture it was
// copied from.
Check unchanged(const char* name, const char* source = nullptr) {
  std::string from = vxtest::path("SAMPLES") + "/" + (source ? source : name);
  if (!Scratch::exists(from)) from = vxtest::path("FIXTURES") + "/" + (source ? source : name);
  std::string original = vxtest::read_file(from);
  return {name, [original](const std::string& p) {
            return vxtest::read_file(p) == original ? "unchanged" : "changed";
          },
          "unchanged"};
}

struct BatchCase {
  const char* name;
  std::vector<std::string> copies;
  std::string args;  // one run a line; the status is the last run's
  int status;
  std::vector<std::string> says;    // parts of the output, in order
  std::vector<Check> checks;        // files written, read back
  std::vector<std::string> absent;  // files that must not be there afterwards
  bool silent = false;              // prints nothing at all
  std::vector<std::string> never = {};  // parts that must not be printed
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class Batch : public ::testing::TestWithParam<BatchCase> {};

TEST_P(Batch, StatusOutputAndFiles) {
  const BatchCase& c = GetParam();
  Scratch s(c.copies);
  Outcome r{0, ""};
  for (size_t from = 0; from < c.args.size();) {
    size_t end = c.args.find('\n', from);
    if (end == std::string::npos) end = c.args.size();
    Outcome one = s.run(c.args.substr(from, end - from));
    r.status = one.status;
    r.out += one.out;
    from = end + 1;
  }
  if (c.silent) {
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(r.status, c.status) << r.out;
  size_t at = 0;
  for (const std::string& part : c.says) {
    size_t found = r.out.find(part, at);
    EXPECT_NE(found, std::string::npos) << "\"" << part << "\" (in order) in:\n" << r.out;
    if (found != std::string::npos) at = found + part.size();
  }
  for (const Check& k : c.checks) EXPECT_EQ(k.seen(s.file(k.what)), k.expected) << k.what;
  for (const std::string& name : c.absent)
    EXPECT_FALSE(Scratch::exists(s.file(name))) << name << " was written";
  for (const std::string& part : c.never)
    EXPECT_EQ(r.out.find(part), std::string::npos) << "\"" << part << "\" in:\n" << r.out;
  // No line about the program's own source reaches the user.
  EXPECT_EQ(r.out.find("exit called"), std::string::npos) << r.out;
}

const std::string takes_o =
    "Error:  Switch -o takes only .poly, .smesh, .node, .ply, .mesh or .stl files.\n";
const std::string takes_s = "Error:  Switch -s takes only .off, .ply, .mesh, .stl or .faces files.\n";
const std::string usage_first = "  vixmoor [-isodX__Y__W__VQ] input_file\n";
const std::string usage_last = "        Vixmoor is running.\n";
const std::string long_name(1024, 'a');

const BatchCase batch_cases[] = {
    {"off_from_poly", {"cube.poly"}, "-o cube.poly", 0, {"Open file cube.off."},
     {off_file("cube.off", "8/12")}, {}},
    {"smesh_from_off", {"tet.off"}, "-s tet.off", 0, {"Writting 4 facets"},
     {plc_files("tet", "4/4")}, {}},
    {"sg_from_mesh", {"tet.node", "tet.ele", "tet.face"}, "-S tet.ele", 0,
     {"Writing convert.sg."},
     {first_line("convert.sg", "SimplexGrid  2.0"), holds("convert.sg", "NODES\n5 3\n"),
      holds("convert.sg", "   1    2    3    4  1 "), holds("convert.sg", "   2    3    4    5  2 ")},
     {}},
    {"sg_counts_from_one", {"sg_zero_based/z.node", "sg_zero_based/z.ele"}, "-S z.ele", 0,
     {"Writing convert.sg."}, {holds("convert.sg", "CELLS\n1\n   1    2    3    4 ")}, {}},
    {"one_triangle_refused", {"triangle.off"}, "-s triangle.off", 1,
     {"Input error:  Qembra needs at least 4 points.\n"}, {},
     {"triangle.node", "triangle.smesh"}},
    {"sg_refuses_plc", {"cube.poly"}, "-S cube.poly", 1,
     {"Error:  Switch -S takes only .ele, .face or .edge files.\n"}, {},
     {"convert.sg"}},
    {"ghs3d_then_smesh", {"cube.poly"}, "-g cube.poly\n-s cube.poly.faces", 0,
     {"12 faces.", "Writting 12 faces"}, {plc_files("cube.poly", "8/12")}, {}},
    {"ghs3d_refuses_mesh", {"tet.node", "tet.ele"}, "-g tet.ele", 1,
     {"Error:  Switch -g takes only .poly, .smesh, .node, .off, .ply, .mesh, .stl or .lua files.\n"},
     {}, {"tet.ele.faces", "tet.ele.points"}},
    {"grummp", {"cube.poly"}, "-B cube.poly", 0, {"Open file cube.bdry."},
     {holds("cube.bdry", "8")}, {}},
    {"noboite", {"one.noboite"}, "-G one.noboite", 0, {"1 tets."},
     {mesh_files("one.1", "4/1")}, {}},
    {"noboite_refuses_other", {"cube.poly"}, "-G cube.poly", 1,
     {"Error:  Switch -G takes only .noboite files.\n"}, {}, {"cube.1.node"}},
    {"intersection", {"crossing.poly"}, "-d crossing.poly", 0,
     {"  Facet #1 intersects facet #2 at triangles:\n", "Writing faces.\n"},
     {first_line("crossing.face", "4  1"), holds("crossing.face", "    1      2     1     3  1\n"),
      holds("crossing.face", "    4      5     7     8  2\n"),
      holds("crossing.face", "# Written by vixmoor -d from crossing.poly.\n")},
     {}},
    {"intersection_none_writes_nothing", {"cube.poly"}, "-d cube.poly", 0,
     {"No faces are intersecting."}, {}, {"cube.face"}, false, {"Writing faces."}},
    {"intersection_replaces_its_own", {"crossing.poly"}, "-d crossing.poly\n-d crossing.poly", 0,
     {"Writing faces."}, {holds("crossing.face", "# Written by vixmoor -d from crossing.poly.\n")},
     {}},
    {"intersection_wins_over_smesh", {"crossing.poly"}, "-sd crossing.poly", 0,
     {"Facet #1 intersects facet #2"}, {}, {"crossing.smesh"}},
    {"off_wrong_kind", {"tet.off"}, "-o tet.off", 1, {takes_o}, {},
     {"tet.node", "tet.smesh"}},
    {"smesh_wrong_kind", {"tet.node", "tet.ele"}, "-s tet.node", 1, {takes_s}, {},
     {"tet.smesh"}},
    {"missing_plc", {}, "-o missing.poly", 1, {"missing.poly"}, {},
     {"missing.off"}},
    {"rejected_plc", {"rejected.poly"}, "-o rejected.poly", 1,
     {"invalid vertex index 9"}, {}, {"rejected.off"}},
    {"missing_mesh_for_sg", {}, "-S none.ele", 1, {}, {}, {"convert.sg"}},
    {"unwritable_output", {"cube.poly", "dir:cube.off"}, "-o cube.poly", 1, {}, {}, {}},
    {"help_after_name", {"cube.poly"}, "-o cube.poly -h", 0, {usage_first, usage_last}, {},
     {"cube.off"}, false, {"exit called"}},
    {"script_run", {"x.lua"}, "x.lua", 0, {}, {present("x.lua.ran")}, {}, true},
    {"script_run_by_g", {"globals.lua", "cube.poly"}, "-VVg globals.lua", 0,
     {"verbose\t2\tquiet\tnil", "p is\tPtr< vixmoor2 > *",
      "globals\tfunction\tfunction\tfunction", "points\t8"},
     {holds("globals.lua.faces", "12")}, {}},
    {"long_name_refused", {}, "-o " + long_name + ".poly", 1,
     {"Error:  The file name is too long"}, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Program, Batch, ::testing::ValuesIn(batch_cases));

// Switch letters: texts and statuses, always with a help letter or a batch
// operation at the end so that no viewer is wanted.
const BatchCase letter_cases[] = {
    {"unknown_letter", {}, "-x -h", 0, {"Skipped unknown switch -x.\n", usage_first}, {}, {}},
    {"double_dash", {}, "--h", 0, {"Skipped unknown switch --.\n", usage_first}, {}, {}},
    {"usage_letters_not_switches", {}, "-XYW -?", 0,
     {"Skipped unknown switch -X.\nSkipped unknown switch -Y.\nSkipped unknown switch -W.\n",
      usage_first}, {}, {}},
    {"help_H_stops_reading", {}, "-H -x", 0, {usage_first, usage_last}, {}, {}},
    {"verbose_twice", {"cube.poly"}, "-VV -o cube.poly", 0,
     {"Set vixmoor2::verbose to be 2\n"}, {off_file("cube.off", "8/12")}, {}},
    {"quiet", {"cube.poly"}, "-Q -o cube.poly", 0, {}, {off_file("cube.off", "8/12")}, {}, true},
    {"quiet_holds_skipped_letters", {"cube.poly"}, "-x -Q -o cube.poly", 0, {},
     {off_file("cube.off", "8/12")}, {}, true},
    {"quiet_failure_still_says_why", {"rejected.poly"}, "-Q -o rejected.poly", 1,
     {"invalid vertex index 9"}, {}, {"rejected.off"}},
    {"long_help", {}, "--help", 0, {usage_first, usage_last}, {}, {}, false,
     {"Skipped", "exit called"}},
    {"intersection_without_name", {}, "-d", 1, {}, {}, {}},
    {"grummp_without_name", {}, "-B", 1, {"Error:  No input file.\n"}, {}, {}},
    {"last_name_wins", {"cube.poly"}, "-o none.poly cube.poly", 0, {},
     {off_file("cube.off", "8/12")}, {"none.off"}},
};
INSTANTIATE_TEST_SUITE_P(Letters, Batch, ::testing::ValuesIn(letter_cases));

// What a conversion may replace: never another mesh's file nor one it was
// not asked to write; its own earlier output, yes.
const std::string not_replaced = " exists and is not replaced.\n";
const BatchCase owner_cases[] = {
    {"smesh_keeps_the_mesh_node", {"tet.off", "tet.node", "tet.ele", "tet.face"},
     "-s tet.off\n-S tet.ele", 0, {"Error:  tet.node" + not_replaced, "Writing convert.sg."},
     {unchanged("tet.node"), holds("convert.sg", "NODES\n5 3\n")}, {"tet.smesh"}},
    {"check_keeps_the_mesh_face", {"d_clobber/tet.off", "d_clobber/tet.node", "d_clobber/tet.ele",
                                   "d_clobber/tet.face"},
     "-d tet.off", 1, {"Facet #", "Error:  tet.face" + not_replaced},
     {unchanged("tet.face", "d_clobber/tet.face"), unchanged("tet.node", "d_clobber/tet.node")},
     {"tet.smesh"}},
    {"own_output_replaced", {"tet.off"}, "-s tet.off\n-s tet.off", 0, {"Writting 4 facets"},
     {plc_files("tet", "4/4"), holds("tet.node", "# Written by vixmoor -s from tet.off.\n")}, {}},
    {"other_switch_output_kept", {"cube.poly"}, "-g cube.poly\n-s cube.poly.faces\n-B cube.poly", 0,
     {"Open file cube.bdry."}, {plc_files("cube.poly", "8/12")}, {}},
    {"off_rewritten_unchanged", {"cube.poly"}, "-o cube.poly\n-o cube.poly", 0, {},
     {off_file("cube.off", "8/12")}, {}},
    {"ghs3d_refused_leaves_no_points", {"g_partial/x.off", "g_partial/x.off.faces"}, "-g x.off",
     1, {"Error:  x.off.faces" + not_replaced},
     {unchanged("x.off.faces", "g_partial/x.off.faces")}, {"x.off.points"}},
    {"other_off_kept", {"cube.poly", "tet.off>cube.off"}, "-o cube.poly", 1,
     {"Error:  cube.off" + not_replaced}, {unchanged("cube.off", "tet.off")}, {}},
    // A FIFO or a device under an output's name is never opened: reading
    // it to tell its owner would wait for ever.
    {"fifo_output_refused", {"tet.off", "fifo:tet.node"}, "-s tet.off", 1,
     {"Error:  tet.node is not a regular file, and is not replaced."}, {}, {"tet.smesh"}},
    {"fifo_input_refused", {"fifo:x.off"}, "-s x.off", 1,
     {"x.off: it is not a regular file (a pipe or a device); it is not read."}, {},
     {"x.node", "x.smesh"}},
    // "--" ends the switches: the name after it may begin with a dash.
    {"dashes_end_the_switches", {"tet.off>-lead.off"}, "-s -- -lead.off", 0, {},
     {plc_files("-lead", "4/4")}, {}, false, {"Skipped unknown switch"}},
    {"smesh_read_as_smesh", {"smesh_vs_poly/x.poly", "smesh_vs_poly/x.smesh"},
     "-o x.smesh", 0, {"Opening x.smesh."}, {off_file("x.off", "8/4")}, {}, false,
     {"x.poly"}},
    {"check_reads_the_smesh", {"smesh_vs_poly/x.poly", "smesh_vs_poly/x.smesh"}, "-d x.smesh", 0,
     {"Facet #1 intersects facet #2"}, {unchanged("x.smesh", "smesh_vs_poly/x.smesh")}, {}},
    // The faces are said to be written only once they are: a refused check
    // reports its crossings and the refusal, and nothing of writing.
    {"check_refused_says_no_writing", {"crossing.poly", "tet.off>crossing.face"},
     "-d crossing.poly", 1,
     {" pairs of faces are intersecting.\n",
      "Error:  crossing.face" + not_replaced},
     {unchanged("crossing.face", "tet.off")}, {}, false, {"Writing faces."}},
    {"check_finding_nothing_keeps_any_face", {"cube.poly", "tet.off>cube.face"}, "-d cube.poly", 0,
     {"No faces are intersecting.\n"}, {unchanged("cube.face", "tet.off")}, {}, false,
     {"Writing faces.", "not replaced"}},
    {"check_says_writing_once_written", {"crossing.poly"}, "-d crossing.poly", 0,
     {"Mesh subsegments: 8\n", "Writing faces.\n"},
     {holds("crossing.face", "# Written by vixmoor -d from crossing.poly.\n")}, {}},
    // Both outputs are decided before either is announced.
    {"faces_refused_output_not_announced", {"cube.poly", "tet.off>cube.poly.smesh"},
     "-g cube.poly\n-s cube.poly.faces", 1,
     {"Open file cube.poly.points.\nOpen file cube.poly.faces.\n"
      "Error:  cube.poly.smesh" + not_replaced},
     {unchanged("cube.poly.smesh", "tet.off")}, {"cube.poly.node"}, false,
     {"Open file cube.poly.node.", "Writting"}},
    {"noboite_refused_output_not_announced", {"one.noboite", "tet.off>one.1.node"},
     "-G one.noboite", 1,
     {"Open file one.noboite.\nError:  one.1.node" + not_replaced},
     {unchanged("one.1.node", "tet.off")}, {"one.1.ele"}, false, {"Open file one.1.ele.", "tets."}},
};
INSTANTIATE_TEST_SUITE_P(Owner, Batch, ::testing::ValuesIn(owner_cases));

// A switch refuses what it cannot take, in one line naming what it takes;
// a script runs and its error ends the run.
const BatchCase refusal_cases[] = {
    {"sg_on_nodes", {"tet.node", "tet.ele"}, "-S tet.node", 1,
     {"Error:  Switch -S takes only .ele, .face or .edge files.\n"}, {}, {"convert.sg"}},
    {"sg_on_missing", {}, "-S none.ele", 1,
     {"Error:  Switch -S cannot read none.ele: No such file or directory.\n"}, {}, {"convert.sg"}},
    {"ghs3d_on_faces", {"tet.node", "tet.face"}, "-g tet.face", 1, {"Error:  Switch -g takes only"},
     {}, {"tet.face.points"}},
    {"noboite_on_mesh", {"tet.node", "tet.ele"}, "-G tet.ele", 1,
     {"Error:  Switch -G takes only .noboite files.\n"}, {}, {"tet.1.node"}},
    {"grummp_on_off", {"tet.off"}, "-B tet.off", 1,
     {"Error:  Switch -B takes only .poly or .smesh files.\n"}, {}, {"tet.bdry"}},
    {"script_error", {"boom.lua"}, "boom.lua", 1, {"Error:  boom.lua:2: boom\n"}, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Refusal, Batch, ::testing::ValuesIn(refusal_cases));

// Every double kept; bad indices, huge and zero-padded counts, a missing
// last line break; a failed conversion leaves no file.
const BatchCase content_cases[] = {
    {"off_keeps_digits", {"precision.poly"}, "-o precision.poly", 0, {},
     {holds("precision.off", "4512345.1234567892 5412345.9876543209 1.0000001000000001\n")}, {}},
    {"smesh_keeps_digits", {"precision.poly"}, "-o precision.poly\n-s precision.off", 0, {},
     {holds("precision.node", "   1  4512345.1234567892 5412345.9876543209 1.0000001000000001\n")},
     {}},
    {"ghs3d_keeps_digits", {"precision.poly"}, "-g precision.poly", 0, {},
     {holds("precision.poly.points", "4512345.1234567892 5412345.9876543209")}, {}},
    {"grummp_keeps_tiny", {"tiny.poly"}, "-B tiny.poly", 0, {},
     {holds("tiny.bdry", "9.9999999999999995e-08  0  0\n")}, {}},
    {"noboite_keeps_digits", {"precision.noboite"}, "-G precision.noboite", 0, {},
     {holds("precision.1.node", "4512345.1234567892 5412345.9876543209 1.0000001000000001\n"),
      mesh_files("precision.1", "4/1")}, {}},
    {"faces_index_high", {"hi.faces", "hi.points"}, "-s hi.faces", 1,
     {"Error:  Face 1 on line 2 has vertex 99, not one of the 4 points, in hi.faces.\n"}, {},
     {"hi.node", "hi.smesh"}},
    // A refused input is read and refused before any output is opened, and
    // a file after the one refused is not announced at all.
    {"faces_refused_before_any_output", {"hi.faces", "hi.points"}, "-s hi.faces", 1,
     {"Open file hi.points.\nOpen file hi.faces.\n"
      "Error:  Face 1 on line 2 has vertex 99, not one of the 4 points, in hi.faces.\n"},
     {}, {"hi.node", "hi.smesh"}, false, {"hi.node", "hi.smesh", "Writting"}},
    {"points_refused_faces_not_opened", {"short.points", "trunc.faces>short.faces"},
     "-s short.faces", 1,
     {"Open file short.points.\nError:  short.points ends after 2 of its 3 points.\n"},
     {}, {"short.node", "short.smesh"}, false, {"short.faces.", "short.node", "Writting"}},
    {"noboite_refused_before_any_output", {"noboite_index_high.noboite"},
     "-G noboite_index_high.noboite", 1,
     {"Open file noboite_index_high.noboite.\n"
      "Error in reading elements:  tet 1 has corner 400, not one of the 4 nodes, on line 2 "
      "in file noboite_index_high.noboite.\n"},
     {}, {"noboite_index_high.1.ele", "noboite_index_high.1.node"}, false, {".1.ele", ".1.node"}},
    {"noboite_nodes_refused_before_any_output", {"trunc.noboite"}, "-G trunc.noboite", 1,
     {"Open file trunc.noboite.\nWarning in reading header:  fixed-node = 0.\n"
      "Error in reading nodes:  2 nodes are missing.\n"},
     {}, {"trunc.1.ele", "trunc.1.node"}, false, {".1.ele", ".1.node"}},
    {"faces_coordinate_out_of_range", {"far.faces", "far.points"}, "-s far.faces", 1,
     {"Open file far.points.\nError:  Point 2 has x coordinate ",
      "; a coordinate must be 0 or of a magnitude from 2^-100"},
     {}, {"far.node", "far.smesh"}, false, {"Open file far.faces."}},
    {"faces_decimal_index", {"dec.faces", "dec.points"}, "-s dec.faces", 1,
     {"Error:  Face 1 on line 2 has vertex 010, not one of the 9 points"}, {}, {"dec.node", "dec.smesh"}},
    {"noboite_index_high", {"noboite_index_high.noboite"}, "-G noboite_index_high.noboite", 1,
     {"tet 1 has corner 400, not one of the 4 nodes, on line 2"}, {},
     {"noboite_index_high.1.ele", "noboite_index_high.1.node"}},
    {"noboite_huge_count", {"nb_huge.noboite"}, "-G nb_huge.noboite", 1,
     {"Error in reading header:  ele = 4294967300 is not a count on line 1 in file "
      "nb_huge.noboite.\n"}, {},
     {"nb_huge.1.ele", "nb_huge.1.node"}},
    {"noboite_no_final_newline", {"nb_no_final_newline.noboite"}, "-G nb_no_final_newline.noboite",
     0, {"1 tets."}, {mesh_files("nb_no_final_newline.1", "4/1")}, {}},
    {"noboite_truncated", {"trunc.noboite"}, "-G trunc.noboite", 1,
     {"Error in reading nodes:  2 nodes are missing.\n"}, {}, {"trunc.1.ele", "trunc.1.node"}},
    {"faces_truncated", {"trunc.faces", "trunc.points"}, "-s trunc.faces", 1,
     {"Error:  Face 3 is incomplete in trunc.faces: the file ends after 2 of its 3 faces.\n"}, {}, {"trunc.node", "trunc.smesh"}},
};
INSTANTIATE_TEST_SUITE_P(Content, Batch, ::testing::ValuesIn(content_cases));

// The check names the input's own corners and tests the input's own
// triangles: an STL file's corners are numbered as -s writes them, each
// repeated corner once in the order the file first gives it;
// coplanar facets are not merged into triangles no input has, nor a fold
// of two triangles over one another taken for a flat facet.
const BatchCase check_cases[] = {
    {"check_names_stl_corners", {"d_pierced.stl"}, "-d d_pierced.stl", 0,
     {"!! Found 2 pairs of faces are intersecting.\n", "Writing faces.\n"},
     {first_line("d_pierced.face", "3  0"), holds("d_pierced.face", "    1      2     1     3\n"),
      holds("d_pierced.face", "    2      3     2     4\n"),
      holds("d_pierced.face", "    3      6     5     7\n")},
     {"d_pierced.node"}},
    {"check_keeps_input_triangles", {"d_kite.stl"}, "-d d_kite.stl", 0,
     {"!! Found 1 pairs of faces are intersecting.\n"},
     {first_line("d_kite.face", "2  0"), holds("d_kite.face", "    1      3     1     4\n"),
      holds("d_kite.face", "    2      5     6     7\n")},
     {}},
    {"check_finds_folds", {"d_fold.off"}, "-d d_fold.off", 0,
     {"  Facet #3 intersects facet #4 at triangles:\n",
      "!! Found 6 pairs of faces are intersecting.\n"},
     {first_line("d_fold.face", "5  0"), holds("d_fold.face", "    3      5     4     1\n")}, {}},
    // The points the faces are named by come back from the run but are no
    // file of its: it says so as before.
    {"check_says_no_node_file", {"d_pierced.stl"}, "-d d_pierced.stl", 0,
     {"NOT writing a .node file.\nNOT writing an .ele file.\n"}, {}, {"d_pierced.node"}, false,
     {"Writing nodes."}},
    {"check_finding_nothing_says_no_node_file", {"cube.poly"}, "-d cube.poly", 0,
     {"NOT writing a .node file.\nNOT writing an .ele file.\n"}, {}, {"cube.face"}, false,
     {"Writing nodes."}},
};
INSTANTIATE_TEST_SUITE_P(Check, Batch, ::testing::ValuesIn(check_cases));

// Errors on standard error, the rest on standard output.
TEST(ProgramOutput, ErrorsGoToStandardError) {
  Scratch s({"tet.off", "cube.poly"});
  std::string prog = "cd '" + s.dir().path() + "' && env -u DISPLAY '" + vxtest::path("VIXMOOR") + "' ";
  Outcome out = Scratch::shell(prog + "-o tet.off 2>/dev/null");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.out, "");
  Outcome err = Scratch::shell(prog + "-o tet.off 2>&1 >/dev/null");
  EXPECT_EQ(err.out.find(takes_o), 0u) << err.out;
  Outcome ok = Scratch::shell(prog + "-o cube.poly 2>&1 >/dev/null");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "");
}

// The reader's reason and the run's own line reach standard error, in the
// order printed, with or without -Q; standard output keeps the rest.
TEST(ProgramOutput, ReasonsOnStandardErrorInOrder) {
  Scratch s({"binary.stl", "tet.off"});
  s.dir().write("b.ply", std::string("ply\nformat binary_little_endian 1.0\nelement vertex 4\n"
                                     "property float x\nend_header\n") + std::string(16, '\0'));
  // A comment long enough that a cut line would begin with a format line.
  s.dir().write("long.ply", "ply\nformat ascii 1.0\ncomment " + std::string(247, 'x') +
                                "format binary_little_endian 1.0\nelement vertex 4\nproperty float x\n"
                                "property float y\nproperty float z\nelement face 4\nproperty list uchar "
                                "int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n"
                                "3 0 1 3\n3 0 3 2\n3 1 2 3\n");
  std::string prog = "cd '" + s.dir().path() + "' && env -u DISPLAY '" + vxtest::path("VIXMOOR") + "' ";
  const std::string stl_reason =
      "Error:  binary.stl is a binary STL file; only ASCII STL is read.\n"
      "Error:  No object be loaded.\n";
  struct Run {
    const char* args;
    std::string err, out;
  } runs[] = {
      {"-s binary.stl", stl_reason, "Opening binary.stl.\n"},
      {"-Q -s binary.stl", "Opening binary.stl.\n" + stl_reason, ""},
      {"-s b.ply",
       "Error:  b.ply is a binary PLY file; only ASCII PLY is read (save it as \"format ascii "
       "1.0\" where it was made).\nError:  No object be loaded.\n",
       ""},
      {"-Q -s tet.off", "", ""},
      {"-Q -s long.ply", "", ""},
  };
  for (const Run& r : runs) {
    Outcome err = Scratch::shell(prog + r.args + " 2>&1 >/dev/null");
    EXPECT_EQ(err.out, r.err) << r.args;
    Outcome out = Scratch::shell(prog + r.args + " 2>/dev/null");
    EXPECT_EQ(out.out.find("Error"), std::string::npos) << r.args << ":\n" << out.out;
    EXPECT_EQ(out.out.find("ply2ascii"), std::string::npos) << r.args;
    if (!r.out.empty()) {
      EXPECT_EQ(out.out.rfind(r.out, 0), 0u) << r.args << ":\n" << out.out;
    }
  }
}

// A write that fails names the file and the reason; the older file stays
// and no temporary is left.
TEST(ProgramOutput, FailedWriteKeepsTheOldFile) {
  Scratch s({"tet.off>big.off"});
  std::string prog = "cd '" + s.dir().path() + "' && env -u DISPLAY '" + vxtest::path("VIXMOOR") + "' ";
  ASSERT_EQ(Scratch::shell(prog + "-s big.off 2>&1").status, 0);
  std::string old = vxtest::read_file(s.file("big.node"));
  std::string off = "OFF\n30000 10000 0\n";
  for (int i = 0; i < 30000; i++) off += std::to_string(i) + ".25 0.5 0.125\n";
  for (int i = 0; i < 10000; i++)
    off += "3 " + std::to_string(3 * i) + " " + std::to_string(3 * i + 1) + " " +
           std::to_string(3 * i + 2) + "\n";
  s.dir().write("big.off", off);
  Outcome r = Scratch::shell("ulimit -f 64; " + prog + "-s big.off 2>&1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error:  Unable to write file big.node: File too large.\n"),
            std::string::npos) << r.out;
  EXPECT_EQ(vxtest::read_file(s.file("big.node")), old);
  EXPECT_EQ(Scratch::shell("ls -A '" + s.dir().path() + "' | grep -c vixmoor-out").out, "0\n");
}

// meshio reads the program's OFF and .node/.ele back with every coordinate
// equal, to the last bit, to the input's text read as a double.
TEST(ProgramOutput, MeshioReadsEveryDigit) {
  Outcome py = Scratch::shell("/usr/bin/python3 -c 'import meshio' 2>/dev/null");
  if (py.status != 0) GTEST_SKIP() << "meshio does not import";
  Scratch s({"precision.poly", "precision.noboite"});
  ASSERT_EQ(s.run("-o precision.poly").status, 0);
  ASSERT_EQ(s.run("-G precision.noboite").status, 0);
  std::string script =
      "import meshio, sys\n"
      "def nums(path, skip, n, cols):\n"
      "    rows = [l.split() for l in open(path) if l.strip() and l[0] != '#']\n"
      "    flat = [w for r in rows for w in r][skip:]\n"
      "    return [[float(w) for w in flat[i * cols:(i + 1) * cols][cols - 3:]] for i in range(n)]\n"
      "lines = open('precision.off').read().split('\\n')\n"
      "lines[1] = ' '.join(lines[1].split())\n"  // meshio wants the counts one blank apart
      "open('joined.off', 'w').write('\\n'.join(lines))\n"
      "off = meshio.read('joined.off')\n"
      "want = nums('precision.poly', 4, 8, 4)\n"
      "print(off.points.tolist() == want, len(off.cells[0].data))\n"
      "vol = meshio.read('precision.1.node')\n"
      "want = nums('precision.noboite', 17 + 4, 4, 3)\n"
      "print(vol.points.tolist() == want, len(vol.cells[0].data))\n";
  s.dir().write("check.py", script);
  Outcome r = Scratch::shell("cd '" + s.dir().path() + "' && /usr/bin/python3 check.py 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "True 12\nTrue 1\n");
}

// Surfaces meshio writes (OFF, ASCII PLY and STL, Medit) are read with
// meshio's points, every digit kept, and its triangles. An STL file
// repeats each shared corner; its .node file holds each corner once, as
// the generator takes an STL surface.
TEST(ProgramOutput, ReadsWhatMeshioWrites) {
  Outcome py = Scratch::shell("/usr/bin/python3 -c 'import meshio' 2>/dev/null");
  if (py.status != 0) GTEST_SKIP() << "meshio does not import";
  const std::string script =
      "import meshio, numpy, sys\n"
      "p = numpy.array([[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]], dtype=float) + 0.1234567890123456\n"
      "t = numpy.array([[0, 2, 1], [0, 1, 3], [0, 3, 2], [1, 2, 3]])\n"
      "m = meshio.Mesh(p, [('triangle', t)])\n"
      "ascii = {'binary': False} if sys.argv[1][-4:] in ('.ply', '.stl') else {}\n"
      "meshio.write(sys.argv[1], m, **ascii)\n"
      "for q in p: print(' '.join(repr(float(x)) for x in q))\n";
  const std::pair<const char*, const char*> formats[] = {
      {"t.off", "Writting 4 nodes"}, {"t.ply", "Writting 4 nodes"},
      {"t.stl", "Writting 4 nodes"}, {"t.mesh", "Writting 4 nodes"}};
  for (const auto& [name, nodes] : formats) {
    Scratch s({});
    s.dir().write("write.py", script);
    Outcome made = Scratch::shell("cd '" + s.dir().path() + "' && /usr/bin/python3 write.py " +
                                  name + " 2>/dev/null");
    ASSERT_EQ(made.status, 0) << name;
    Outcome r = s.run(std::string("-s ") + name);
    ASSERT_EQ(r.status, 0) << name << "\n" << r.out;
    EXPECT_NE(r.out.find(nodes), std::string::npos) << name << "\n" << r.out;
    EXPECT_NE(r.out.find("Writting 4 facets"), std::string::npos) << name << "\n" << r.out;
    // The written points, read as doubles, against meshio's.
    std::istringstream want(made.out);
    std::vector<double> expected{std::istream_iterator<double>(want), {}};
    std::istringstream node(vxtest::read_file(s.file("t.node")));
    std::set<std::vector<double>> got, meshio;
    bool header = true;
    for (std::string line; std::getline(node, line);) {
      std::istringstream w(line.substr(0, line.find('#')));
      std::vector<double> row{std::istream_iterator<double>(w), {}};
      if (row.empty()) continue;
      if (!header && row.size() == 4) got.insert(std::vector<double>(row.begin() + 1, row.end()));
      header = false;
    }
    for (size_t i = 0; i + 3 <= expected.size(); i += 3)
      meshio.insert(std::vector<double>(expected.begin() + i, expected.begin() + i + 3));
    EXPECT_EQ(got, meshio) << name;
  }
}

// An independent reader, where one is installed: meshio's OFF reader wants
// the count line's fields one blank apart, so the test joins them first.
TEST(ProgramOutput, OffReadByMeshio) {
  const char* probe =
      "for py in python3 /usr/bin/python3; do"
      " $py -c 'import meshio' 2>/dev/null && { echo $py; exit 0; }; done; exit 1";
  Outcome py = Scratch::shell(probe);
  if (py.status != 0) GTEST_SKIP() << "meshio does not import";
  Scratch s({"cube.poly"});
  ASSERT_EQ(s.run("-o cube.poly").status, 0);
  std::string script =
      "import meshio, sys\n"
      "lines = open(sys.argv[1]).read().split('\\n')\n"
      "i = next(k for k in range(1, len(lines)) if lines[k].strip() and lines[k][0] != '#')\n"
      "lines[i] = ' '.join(lines[i].split())\n"
      "open(sys.argv[2], 'w').write('\\n'.join(lines))\n"
      "m = meshio.read(sys.argv[2])\n"
      "print(len(m.points), sum(len(c.data) for c in m.cells))\n";
  s.dir().write("count.py", script);
  std::string interpreter = py.out.substr(0, py.out.find('\n'));
  Outcome r = Scratch::shell("cd '" + s.dir().path() + "' && " + interpreter +
                             " count.py cube.off joined.off 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "8 12\n");
}

// The batch road leaves the view state alone, even one an unclean exit
// left "opened" (which the viewer would ask about in a dialog).
TEST(ProgramOutput, BatchLeavesTheViewStateAlone) {
  Scratch s({"cube.poly"});
  std::string dir = s.file("config/org.vixmoor.vandok2_skorvat2-0.44");
  ASSERT_EQ(Scratch::shell("mkdir -p '" + dir + "'").status, 0);
  const std::string state = "LuaStatePersistent_ini_state = \"opened\"\nkept = 1\n";
  s.dir().write("config/org.vixmoor.vandok2_skorvat2-0.44/vixmoor21.ini", state);
  for (const char* args : {"-o cube.poly", "-o missing.poly", "-h"}) {
    s.run(args);
    EXPECT_EQ(vxtest::read_file(dir + "/vixmoor21.ini"), state) << args;
  }
}

}  // namespace

namespace {

// Received surfaces read as their formats say: PLY properties by name and
// elements in any order, OFF blank lines and decimal integers, polygon
// lines of any length; STL files cut short or binary refused by name.
const std::string tetrahedron_points = "   1  0 0 0\n   2  1 0 0\n   3  0 1 0\n   4  0 0 1\n";
const BatchCase reader_cases[] = {
    {"ply_normals_before_coordinates", {"ply_normals_first.ply"}, "-s ply_normals_first.ply", 0,
     {"Writting 4 facets"},
     {holds("ply_normals_first.node", tetrahedron_points.c_str()),
      plc_files("ply_normals_first", "4/4")}, {}},
    {"ply_coordinates_permuted", {"ply_yzx.ply"}, "-s ply_yzx.ply", 0, {"Writting 4 facets"},
     {holds("ply_yzx.node", tetrahedron_points.c_str()), plc_files("ply_yzx", "4/4")}, {}},
    {"ply_faces_before_vertices", {"ply_faces_first.ply"}, "-s ply_faces_first.ply", 0,
     {"Writting 4 facets"},
     {holds("ply_faces_first.node", tetrahedron_points.c_str()),
      plc_files("ply_faces_first", "4/4")}, {}},
    {"stl_cut_inside_a_facet", {"stl_truncated.stl"}, "-s stl_truncated.stl", 1,
     {"Error:  The facet on line 16 is not closed by endfacet in file stl_truncated.stl.\n"},
      {}, {"stl_truncated.node", "stl_truncated.smesh"}},
    {"stl_binary", {"binary.stl"}, "-s binary.stl", 1,
     {"Error:  binary.stl is a binary STL file; only ASCII STL is read.\n"}, {},
     {"binary.node", "binary.smesh"}},
    {"off_zero_padded_is_decimal", {"off_zero_padded.off"}, "-s off_zero_padded.off", 0,
     {"Writting 2 facets"},
     {holds("off_zero_padded.smesh", "3      11    12    10\n"),
      plc_files("off_zero_padded", "12/2")}, {}},
    {"off_hex_refused", {"off_hex_index.off"}, "-s off_hex_index.off", 1,
     {"Error:  Invalid number \"0x1\" on line 6 in file off_hex_index.off.\n"}, {},
     {"off_hex_index.smesh"}},
    {"off_repeated_corner_refused", {"degenerate_face.off"}, "-s degenerate_face.off", 1,
     {"Error:  Facet 1 repeats vertex 0 on line 7 in file degenerate_face.off.\n"}, {},
     {"degenerate_face.node", "degenerate_face.smesh"}},
    // A face of two corners is a segment to the generator: it is written
    // as read, with the facets, where the surface mesh would lose it.
    // (tetra_face2.off: a tetrahedron's OFF file with its last face cut to
    // "2 0 3".)
    {"off_two_corner_face_kept", {"tetra_face2.off"}, "-s tetra_face2.off", 0,
     {"Writting 4 facets"},
     {holds("tetra_face2.smesh", "\n2       1     4\n"), plc_files("tetra_face2", "4/4")}, {}},
    {"off_polygon_on_a_long_line", {"off_long_polygon.off"}, "-s off_long_polygon.off", 0,
     {"Vertices:  400\n  Facets:    1\n", "Writting 400 nodes"}, {}, {}},
    {"off_blank_line_after_counts", {"off_blank_line.off"}, "-s off_blank_line.off", 0,
     {"Writting 4 facets"}, {plc_files("off_blank_line", "4/4")}, {}},
    {"off_blank_line_before_faces", {"off_blank_before_faces.off"},
     "-s off_blank_before_faces.off", 0, {"Writting 4 facets"},
     {plc_files("off_blank_before_faces", "4/4")}, {}},
    // Keywords are the first words of their lines, STL's in any letter
    // case; the OFF header line may be left out; a byte-order mark begins
    // no line's text.
    {"stl_names_that_hold_keywords", {"stl_keyword_names.stl"}, "-s stl_keyword_names.stl", 0,
     {"Writting 4 facets"}, {plc_files("stl_keyword_names", "4/4")}, {}},
    {"stl_upper_case_keywords", {"stl_upper_case.stl"}, "-s stl_upper_case.stl", 0,
     {"Writting 4 facets"}, {plc_files("stl_upper_case", "4/4")}, {}},
    {"off_without_header_line", {"off_no_header_line.off"}, "-s off_no_header_line.off", 0,
     {"Writting 4 facets"}, {plc_files("off_no_header_line", "4/4")}, {}},
    {"mesh_with_byte_order_mark", {"mesh_byte_order_mark.mesh"}, "-s mesh_byte_order_mark.mesh",
     0, {"Writting 4 facets"}, {plc_files("mesh_byte_order_mark", "4/4")}, {}},
    {"ply_comment_naming_end_header", {"ply_comment_end_header.ply"},
     "-s ply_comment_end_header.ply", 0, {"Writting 4 facets"},
     {plc_files("ply_comment_end_header", "4/4")}, {}},
    // A side file or a marker the readers refuse fails the run as the main
    // file's refusal does: status 1, nothing written, the reason said
    // under -Q too.
    {"side_file_refused", {"var_no_marker/cube.poly", "var_no_marker/cube.var"},
     "-Q -o cube.poly", 1,
     {"Error:  facet constraint 1 has no facet marker.\n  It stands on line 2 in file "
      "cube.var.\n"}, {}, {"cube.off"}},
    {"face_marker_fraction_refused",
     {"face_fraction/a.node", "face_fraction/a.ele", "face_fraction/a.face"}, "-S a.ele", 1,
     {"Error:  Invalid number \"2.5\" on line 2 in file a.face.\n"}, {}, {"convert.sg"}},
    {"zero_byte_refused", {"nul_node/a.node"}, "-o a.node", 1,
     {"Error:  Line 2 of file a.node holds a zero byte; a text file holds none.\n"}, {},
     {"a.off"}},
};
INSTANTIATE_TEST_SUITE_P(Readers, Batch, ::testing::ValuesIn(reader_cases),
                         [](const ::testing::TestParamInfo<BatchCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The roads above the readers: what a switch is given before a reader sees
// it (a folder, an empty or blank file, a point list that is not 3-D or has
// no header), what a converter reads itself (ghs3d .points/.faces and
// .noboite: counts shorter than the data, decimal commas, malformed and
// non-finite numbers) and what an output must hold. Inputs from the review
// inputs: node_dimension1.node, node_no_header.node, mesh_node_dim2/,
// points_only.poly/.node, noboite_nan.noboite, noboite_count_short.noboite,
// ghs_count_short, ghs_decimal_comma, ghs_garbage and
// poly_facet_two_polygons_for_B.poly; empty.mesh, blank.poly and nopts.mesh
// are made here.
const BatchCase road_cases[] = {
    {"folder_as_input", {"dir:box.off"}, "-s box.off", 1,
     {"Error:  Switch -s cannot read box.off: it is a directory, not a file.\n"}, {},
     {"box.node", "box.smesh"}},
    {"folder_as_mesh_input", {"dir:box.ele"}, "-S box.ele", 1,
     {"Error:  Switch -S cannot read box.ele: it is a directory, not a file.\n"}, {},
     {"convert.sg"}},
    {"empty_input", {"empty.mesh"}, "-g empty.mesh", 1,
     {"Error:  Switch -g cannot read empty.mesh: it is empty.\n"}, {},
     {"empty.mesh.points", "empty.mesh.faces"}, false, {"No data to save"}},
    {"blank_input", {"blank.poly"}, "-o blank.poly", 1,
     {"Error:  Switch -o cannot read blank.poly: it holds nothing but blanks.\n"}, {},
     {"blank.off"}, false, {"Unexpected end of file"}},
    {"node_dimension_1", {"node_dimension1.node"}, "-o node_dimension1.node", 1,
     {"Error:  The header \"5 1 0 0\" on line 1 in file node_dimension1.node is no header of "
      "3-D points (\"<points> 3 <attributes> <markers>\"; the model reads 3-D points only).\n"},
     {}, {"node_dimension1.off"}},
    {"node_without_header", {"node_no_header.node"}, "-g node_no_header.node", 1,
     {"Error:  The header \"1 0 0 0\" on line 1 in file node_no_header.node is no header"}, {},
     {"node_no_header.node.points", "node_no_header.node.faces"}},
    {"mesh_node_dimension_2", {"mesh_node_dim2/t.node", "mesh_node_dim2/t.ele", "mesh_node_dim2/t.face"},
     "-S t.ele", 1, {"Error:  The header \"5 2 0 0\" on line 1 in file t.node is no header"}, {},
     {"convert.sg"}},
    {"points_only_to_faces", {"points_only.poly", "points_only.node"}, "-g points_only.poly", 1,
     {"Error:  points_only.poly gives points but no facets: -g writes triangles, and there are "
      "none.\n"},
     {}, {"points_only.poly.points", "points_only.poly.faces"}},
    {"no_points_to_faces", {"nopts.mesh"}, "-g nopts.mesh", 1,
     {"Error:  nopts.mesh gives no points and no facets: -g has nothing to write.\n"}, {},
     {"nopts.mesh.points", "nopts.mesh.faces"}},
    {"noboite_nan", {"noboite_nan.noboite"}, "-G noboite_nan.noboite", 1,
     {"Error in reading nodes:  node 5 has coordinate nan on line 3 in file noboite_nan.noboite; "
      "a coordinate must be finite.\n"},
     {}, {"noboite_nan.1.node", "noboite_nan.1.ele"}},
    {"noboite_count_short", {"noboite_count_short.noboite"}, "-G noboite_count_short.noboite", 1,
     {"Error:  noboite_count_short.noboite holds more numbers than its counts (1 tets, 5 nodes) "
      "take: \"1\" on line 3 is one more.\n"},
     {}, {"noboite_count_short.1.node", "noboite_count_short.1.ele"}},
    {"ghs_count_short", {"ghs_count_short.faces", "ghs_count_short.points"},
     "-s ghs_count_short.faces", 1,
     {"Error:  ghs_count_short.faces holds more than the 3 faces its first line counts: line 5 "
      "is one more.\n"},
     {}, {"ghs_count_short.node", "ghs_count_short.smesh"}},
    {"ghs_decimal_comma", {"ghs_decimal_comma.faces", "ghs_decimal_comma.points"},
     "-s ghs_decimal_comma.faces", 1,
     {"Error:  Point 4 on line 5 in file ghs_decimal_comma.points has 6 fields; a point line "
      "holds x, y, z and an optional marker (a decimal comma splits a number in two).\n"},
     {}, {"ghs_decimal_comma.node", "ghs_decimal_comma.smesh"}},
    {"ghs_garbage", {"ghs_garbage.faces", "ghs_garbage.points"}, "-s ghs_garbage.faces", 1,
     {"Error:  Invalid number \"1.5abc\" on line 5 in file ghs_garbage.points.\n"}, {},
     {"ghs_garbage.node", "ghs_garbage.smesh"}},
    {"grummp_every_polygon_and_marker", {"poly_facet_two_polygons_for_B.poly"},
     "-B poly_facet_two_polygons_for_B.poly", 0, {},
     {holds("poly_facet_two_polygons_for_B.bdry", "\n12  7\n"),
      holds("poly_facet_two_polygons_for_B.bdry",
            "polygon b 2 r 1 4 4 5 6 7 \npolygon b 2 r 1 4 8 9 10 11 \npolygon b 3 r 1 4 0 1 5 4 \n")},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Roads, Batch, ::testing::ValuesIn(road_cases),
                         [](const ::testing::TestParamInfo<BatchCase>& i) { return std::string(i.param.name); });

// -g on a script that loads an STL file writes what -g on the file writes:
// each repeated corner once.
TEST(ProgramOutput, ScriptLoadingStlWritesEachCornerOnce) {
  Scratch s({"stl_repeated_corners.stl", "load_stl.lua"});
  ASSERT_EQ(s.run("-g stl_repeated_corners.stl").status, 0);
  Outcome r = s.run("-g load_stl.lua");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string points = vxtest::read_file(s.file("load_stl.lua.points"));
  EXPECT_EQ(points.substr(0, points.find('\n')), "4");
  EXPECT_EQ(points, vxtest::read_file(s.file("stl_repeated_corners.stl.points")));
  EXPECT_EQ(vxtest::read_file(s.file("load_stl.lua.faces")),
            vxtest::read_file(s.file("stl_repeated_corners.stl.faces")));
}

}  // namespace

namespace {

// STL files that must not be read as other numbers, and the one coordinate
// rule, on every batch switch: the refusal's reason and the file it is in
// reach standard error, in the order printed; standard output keeps the
// rest, and no file is written. Sources: stl_decimal_comma.stl,
// stl_two_coordinates.stl and stl_misaligned.stl are hand-made variants of
// a cube file; stl_zero_area_triangle.stl is a CAD program's public test
// file; stl_noise_coordinate.stl is a tetrahedron with a coordinate of
// rounding noise (-2.04e-31) in it.
struct Refusal {
  const char* file;
  const char* switches;  // each one run on its own
  std::vector<std::string> reason;  // parts of standard error, in order
};

const Refusal refusals[] = {
    {"stl_decimal_comma.stl", "sogd",
     {"Syntax error reading vertex coords on line 4\n", "stl_decimal_comma.stl"}},
    {"stl_two_coordinates.stl", "sogd",
     {"Syntax error reading vertex coords on line 20\n", "stl_two_coordinates.stl"}},
    {"stl_misaligned.stl", "sogd",
     {"Error:  The facet on line 2 has 4 vertices, not 3, in file stl_misaligned.stl.\n"}},
    {"stl_noise_coordinate.stl", "sogd",
     {"Error:  Point 11 has z coordinate -2.04e-31; a coordinate must be 0 or of a magnitude "
      "from 2^-100", "stl_noise_coordinate.stl"}},
    {"stl_zero_area_triangle.stl", "gd",
     {"Error:  Invalid PLC.\n  Facet (", ") (7) is not a valid polygon.\n",
      "stl_zero_area_triangle.stl"}},
    // Hostile variants of small OFF files: a cube whose bottom square is
    // given as the bow-tie "4 0 2 3 1", a tetrahedron whose last face has
    // one corner or two (a segment, which a .faces file cannot hold), and
    // trapezoid4d.off, a 4-D OFF file from Debian's geomview OFF files.
    // degen_corner_tet.stl is a tetrahedron with a fifth triangle whose
    // three corners are one point.
    {"trapezoid4d.off", "sgd",
     {"Error:  The header \"4OFF\" on line 1 in file trapezoid4d.off gives points of other "
      "than three coordinates; only 3-D OFF files are read.\n"}},
    {"tetra_face1.off", "sgd",
     {"Error:  Facet 4 on line 10 in file tetra_face1.off has one corner; a face needs two"}},
    {"tetra_face2.off", "g",
     {"Error:  Facet 4 of tetra_face2.off has two corners: a segment, which a .faces file "
      "cannot hold.\n"}},
    {"cube_bowtie.off", "sgd",
     {"Error:  Facet 1 on line 11 in file cube_bowtie.off crosses itself: its edges 0-2 and "
      "3-1 meet.\n"}},
    {"degenerate_face.off", "sgd",
     {"Error:  Facet 1 repeats vertex 0 on line 7 in file degenerate_face.off.\n"}},
    {"degen_corner_tet.stl", "sog",
     {"Error:  Facet 5 of degen_corner_tet.stl has its corners 1 and 2 at one place; it "
      "bounds nothing.\n"}},
    // The roads' own refusals (review inputs, see the road table above).
    {"node_dimension1.node", "ogd",
     {"Error:  The header \"5 1 0 0\" on line 1 in file node_dimension1.node is no header"}},
    {"noboite_nan.noboite", "G",
     {"node 5 has coordinate nan on line 3 in file noboite_nan.noboite"}},
    {"stl_misaligned.stl>PART.STL", "sogd",
     {"Error:  Switch -", " takes only ",
      "  PART.STL is not read: its suffix must be written in lower case.\n"}},
};

std::string listing(const Scratch& s) {
  return Scratch::shell("ls -A '" + s.dir().path() + "'").out;
}

TEST(ProgramOutput, RefusalsSayWhyAndWhereOnStandardError) {
  for (const Refusal& r : refusals) {
    std::string copy = r.file, name = copy.substr(copy.find('>') + 1);
    for (const char* sw = r.switches; *sw != '\0'; ++sw) {
      Scratch s({copy});
      std::string before = listing(s);
      std::string prog = "cd '" + s.dir().path() + "' && env -u DISPLAY '" +
                         vxtest::path("VIXMOOR") + "' -" + *sw + " " + name;
      Outcome err = Scratch::shell(prog + " 2>&1 >/dev/null");
      std::string what = std::string("-") + *sw + " " + name;
      EXPECT_EQ(err.status, 1) << what;
      size_t at = 0;
      for (const std::string& part : r.reason) {
        size_t found = err.out.find(part, at);
        EXPECT_NE(found, std::string::npos) << what << ": \"" << part << "\" (in order) in:\n" << err.out;
        if (found != std::string::npos) at = found + part.size();
      }
      Outcome out = Scratch::shell(prog + " 2>/dev/null");
      EXPECT_EQ(out.out.find("rror"), std::string::npos) << what << ":\n" << out.out;
      EXPECT_EQ(out.out.find(" is not "), std::string::npos) << what << ":\n" << out.out;
      EXPECT_EQ(listing(s), before) << what;
    }
  }
}

// With -Q a refusal gives everything on standard error, its file named.
TEST(ProgramOutput, QuietRefusalNamesTheFile) {
  Scratch s({"stl_two_coordinates.stl"});
  std::string prog = "cd '" + s.dir().path() + "' && env -u DISPLAY '" + vxtest::path("VIXMOOR") +
                     "' -Q -d stl_two_coordinates.stl";
  Outcome out = Scratch::shell(prog + " 2>/dev/null");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.out, "");
  Outcome err = Scratch::shell(prog + " 2>&1 >/dev/null");
  EXPECT_EQ(err.out,
            "Opening stl_two_coordinates.stl.\n"
            "Syntax error reading vertex coords on line 20\n"
            "Error:  Switch -d failed on stl_two_coordinates.stl.\n");
}

// An STL surface converted by -s, or by -g and then -s, is meshed by the
// generator without a warning for each corner the file repeats, as the STL
// file itself is; so is one whose repeated corner differs by less than the
// generator tells points apart (neardup_tet.stl: a tetrahedron with one
// corner written once as 1 0 3.47e-15).
TEST(ProgramOutput, ConvertedStlMeshesWithoutRepeatWarnings) {
  for (std::string base : {"stl_repeated_corners", "neardup_tet"}) {
    Scratch s({base + ".stl"});
    std::string meshed[] = {base + ".stl", base + ".smesh", base + ".stl.smesh"};
    std::string script = "require(\"mgridio\")\n";
    for (const std::string& f : meshed)
      script += "print(\"" + f + "\", ggQembraF(\"" + f + "\", \"p\") ~= nil)\n";
    s.dir().write("mesh.lua", script);
    Outcome r = s.run("-s " + base + ".stl");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Writting 4 nodes"), std::string::npos) << r.out;
    EXPECT_EQ(read_back(&qembra_142::qembraio::load_poly, s.file(base), false), "4/4");
    r = s.run("-g " + base + ".stl");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("    4 points.\n"), std::string::npos) << r.out;
    ASSERT_EQ(s.run("-s " + base + ".stl.faces").status, 0);
    r = s.run("mesh.lua");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const std::string& f : meshed)
      EXPECT_NE(r.out.find(f + "\ttrue\n"), std::string::npos) << f << "\n" << r.out;
    EXPECT_EQ(r.out.find("is identical with point"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("is unified to point"), std::string::npos) << r.out;
  }
}

// The faces -d writes of an STL file name the points of the .node file -s
// writes of it: the piercing triangle's corners are its own coordinates.
TEST(ProgramOutput, CheckFacesNameTheConvertedCorners) {
  Scratch s({"d_pierced.stl"});
  ASSERT_EQ(s.run("-d d_pierced.stl").status, 0);
  ASSERT_EQ(s.run("-s d_pierced.stl").status, 0);
  qembra_142::qembraio io;
  io.initialize();
  ASSERT_TRUE(io.load_node(s.file("d_pierced").c_str()));
  std::istringstream faces(vxtest::read_file(s.file("d_pierced.face")));
  int count = 0, marked = 0, number = 0, c[3] = {0, 0, 0};
  faces >> count >> marked;
  ASSERT_EQ(count, 3);
  for (int k = 0; k < 3; k++) faces >> number >> c[0] >> c[1] >> c[2];
  const double piercing[3][3] = {{0.3, 0.2, 2.0}, {0.2, 0.2, -0.5}, {0.2, 0.3, 2.0}};
  for (int j = 0; j < 3; j++) {
    const int i = c[j] - io.firstnumber;
    ASSERT_TRUE(i >= 0 && i < io.numberofpoints) << c[j];
    for (int a = 0; a < 3; a++) EXPECT_EQ(io.pointlist[3 * i + a], piercing[j][a]) << "corner " << j;
  }
  io.deinitialize();
}

}  // namespace
