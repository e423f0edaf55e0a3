// The program on the batch road, run as a subprocess with no DISPLAY in a
// scratch directory holding copies of the samples: what it prints, its exit
// status, the files it writes (read back by the project's reader) and the
// files it must leave alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qembra142/qembraio.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

struct Outcome {
  int status;
  std::string out;  // standard output and standard error together
};

// A scratch directory with the samples and fixtures the case names ("dir:x"
// makes a directory x, which no writer can replace), and the
// program run in it through a shell (test-only: the lines are the tests' own).
class Scratch {
 public:
  explicit Scratch(const std::vector<std::string>& copies) : dir_("program_batch") {
    for (const std::string& name : copies) {
      if (name.compare(0, 4, "dir:") == 0) {
        mkdir(dir_.file(name.substr(4)).c_str(), 0700);
        continue;
      }
      std::string from = vxtest::path("SAMPLES") + "/" + name;
      if (!exists(from)) from = vxtest::path("FIXTURES") + "/" + name;
      dir_.write(name, vxtest::read_file(from));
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

struct BatchCase {
  const char* name;
  std::vector<std::string> copies;
  std::string args;  // one run a line; the status is the last run's
  int status;
  std::vector<std::string> says;    // parts of the output, in order
  std::vector<Check> checks;        // files written, read back
  std::vector<std::string> absent;  // files that must not be there afterwards
  bool silent = false;              // prints nothing at all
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
}

const std::string exit_note = "vixmoor2/vixmoormain.cpp(";
const std::string wrong_kind =
    "Error:  Switch -c can be only used with files .off, .ply, .mesh, .msh, or .faces." +
    exit_note;
const std::string usage_first = "  vixmoor [-isodX__Y__W__VQ] input_file\n";
const std::string usage_last = "        Vixmoor is running.\n";
const std::string long_name(1024, 'a');

const BatchCase batch_cases[] = {
    {"off_from_poly", {"cube.poly"}, "-o cube.poly", 0, {"Open file cube.off."},
     {off_file("cube.off", "8/12")}, {}},
    {"smesh_from_off", {"tet.off", "tet.node"}, "-s tet.off", 0, {"Writting 4 facets"},
     {plc_files("tet", "4/4")}, {}},
    {"sg_from_mesh", {"tet.node", "tet.ele", "tet.face"}, "-S tet.ele", 0,
     {"Writing convert.sg."},
     {first_line("convert.sg", "SimplexGrid  2.0"), holds("convert.sg", "NODES\n5 3\n"),
      holds("convert.sg", "   1    2    3    4  1 "), holds("convert.sg", "   2    3    4    5  2 ")},
     {}},
    {"sg_ignores_plc", {"cube.poly"}, "-S cube.poly", 0, {}, {}, {"convert.sg"}, true},
    {"ghs3d_then_smesh", {"cube.poly"}, "-g cube.poly\n-s cube.poly.faces", 0,
     {"12 faces.", "Writting 12 faces"}, {plc_files("cube.poly", "8/12")}, {}},
    {"ghs3d_ignores_mesh", {"tet.node", "tet.ele"}, "-g tet.ele", 0, {}, {},
     {"tet.ele.faces", "tet.ele.points"}, true},
    {"grummp", {"cube.poly"}, "-B cube.poly", 0, {"Open file cube.bdry."},
     {holds("cube.bdry", "8")}, {}},
    {"noboite", {"one.noboite"}, "-G one.noboite", 0, {"1 tets."},
     {mesh_files("one.1", "4/1")}, {}},
    {"noboite_ignores_other", {"cube.poly"}, "-G cube.poly", 0, {}, {}, {"cube.1.node"}, true},
    {"intersection", {"crossing.poly"}, "-d crossing.poly", 0,
     {"  Facet #1 intersects facet #2 at triangles:\n"}, {}, {}},
    {"intersection_wins_over_smesh", {"crossing.poly"}, "-sd crossing.poly", 0,
     {"Facet #1 intersects facet #2"}, {}, {"crossing.smesh"}},
    {"off_wrong_kind", {"tet.off"}, "-o tet.off", 1, {wrong_kind, "): exit called\n"}, {},
     {"tet.node", "tet.smesh"}},
    {"smesh_wrong_kind", {"tet.node", "tet.ele"}, "-s tet.node", 1, {wrong_kind}, {},
     {"tet.smesh"}},
    {"missing_plc", {}, "-o missing.poly", 1, {"missing.poly", exit_note}, {},
     {"missing.off"}},
    {"rejected_plc", {"rejected.poly"}, "-o rejected.poly", 1,
     {"invalid vertex index 9", exit_note}, {}, {"rejected.off"}},
    {"missing_mesh_for_sg", {}, "-S none.ele", 1, {exit_note}, {}, {"convert.sg"}},
    {"unwritable_output", {"cube.poly", "dir:cube.off"}, "-o cube.poly", 1, {exit_note}, {}, {}},
    {"help_after_name", {"cube.poly"}, "-o cube.poly -h", 0, {usage_first, usage_last,
     "): exit called\n"}, {}, {"cube.off"}},
    {"script_not_run", {"x.lua"}, "x.lua", 0, {}, {}, {"x.lua.ran"}, true},
    {"script_run_by_g", {"globals.lua", "cube.poly"}, "-VVg globals.lua", 0,
     {"verbose\t2\tquiet\tnil", "p is\tPtr< vixmoor2 > *",
      "globals\tfunction\tfunction\tfunction", "points\t8"},
     {holds("globals.lua.faces", "12")}, {}},
    {"long_name_refused", {}, "-o " + long_name + ".poly", 1,
     {"Error:  The file name is too long", exit_note}, {}, {}},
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
    {"quiet", {"cube.poly"}, "-Q -o cube.poly", 0, {"Set vixmoor2::quiet to be 1\n"},
     {off_file("cube.off", "8/12")}, {}},
    {"intersection_without_name", {}, "-d", 1, {exit_note}, {}, {}},
    {"grummp_without_name", {}, "-B", 1, {"Error:  No input file.\n", exit_note}, {}, {}},
    {"last_name_wins", {"cube.poly"}, "-o none.poly cube.poly", 0, {},
     {off_file("cube.off", "8/12")}, {"none.off"}},
};
INSTANTIATE_TEST_SUITE_P(Letters, Batch, ::testing::ValuesIn(letter_cases));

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
     {"Error:  The facet on line 16 is not closed by endfacet in file stl_truncated.stl.\n",
      exit_note}, {}, {"stl_truncated.node", "stl_truncated.smesh"}},
    {"stl_binary", {"binary.stl"}, "-s binary.stl", 1,
     {"Error:  binary.stl is a binary STL file; only ASCII STL is read.\n", exit_note}, {},
     {"binary.node", "binary.smesh"}},
    {"off_zero_padded_is_decimal", {"off_zero_padded.off"}, "-s off_zero_padded.off", 0,
     {"Writting 2 facets"},
     {holds("off_zero_padded.smesh", "3      11    12    10\n"),
      plc_files("off_zero_padded", "12/2")}, {}},
    {"off_hex_refused", {"off_hex_index.off"}, "-s off_hex_index.off", 1,
     {"Error:  Invalid number \"0x1\" on line 6 in file off_hex_index.off.\n", exit_note}, {},
     {"off_hex_index.smesh"}},
    {"off_repeated_corner_reported", {"degenerate_face.off"}, "-s degenerate_face.off", 0,
     {"Warning:  Facet 1 repeats vertex 0 on line 7 in file degenerate_face.off.\n",
      "Writting 1 facets"}, {}, {}},
    {"off_polygon_on_a_long_line", {"off_long_polygon.off"}, "-s off_long_polygon.off", 0,
     {"Vertices:  400\n  Facets:    1\n", "Writting 400 nodes"}, {}, {}},
    {"off_blank_line_after_counts", {"off_blank_line.off"}, "-s off_blank_line.off", 0,
     {"Writting 4 facets"}, {plc_files("off_blank_line", "4/4")}, {}},
    {"off_blank_line_before_faces", {"off_blank_before_faces.off"},
     "-s off_blank_before_faces.off", 0, {"Writting 4 facets"},
     {plc_files("off_blank_before_faces", "4/4")}, {}},
};
INSTANTIATE_TEST_SUITE_P(Readers, Batch, ::testing::ValuesIn(reader_cases),
                         [](const ::testing::TestParamInfo<BatchCase>& i) { return std::string(i.param.name); });

}  // namespace
