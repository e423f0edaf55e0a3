// Whole runs of 1.4.1 on PLCs read from the files a user would give it:
// every sample meshed under plain, quality and volume switches (regions
// with -A and -AA), with the mesh's own checks, and its written files
// audited by the independent checker (volumes, segments, facets, regions,
// bounds, periodic pairs); boundary points suppressed with -Y and -YY;
// invalid PLCs refused or repaired with their messages while the process
// goes on; the intersection check of -d; STL and OFF surfaces; reruns that
// repeat byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra/tests/rerun_check.h"
#include "qembra141/tests/meshbuilder.h"
#include "qembrasamples/meshaudit.h"
#include "qembrasamples/plcsamples.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

using namespace ::qembra_samples;

typedef qembrabehavior::inputkindtype inputkind;

// What a run came to (auditedrun), its code -1 where the switches were
// refused.
typedef auditedrun plcrun;

// Reads `input` (a name without suffix, of the given kind) as the driver
// does and meshes it under `switches`, writing `output`.node, .ele, .face.
plcrun runfile(const std::string& input, inputkind kind, const std::string& switches,
               const std::string& output) {
  plcrun r;
  qembraio in;
  in.initialize();
  qembrabehavior b;
  std::string sw = switches;
  char* argv[1] = {&sw[0]};
  if (!b.parse_commandline(0, argv)) {
    in.deinitialize();
    r.code = -1;
    return r;
  }
  b.inputkind = kind;
  std::snprintf(b.outfilename, sizeof b.outfilename, "%s", output.c_str());
  r.code = thrown(
      [&] {
        if (!in.load_plc(input.c_str(), kind)) throw 1;
        tetrahedralize(&b, &in, nullptr, nullptr);
      },
      &r.printed);
  in.deinitialize();
  if (r.code == 0) r.readerror = readaudited(output, r.mesh);
  return r;
}

// The sample written by writesample() into `dir` and meshed from there.
plcrun runsample(const plcsample& s, const std::string& switches, const vxtest::TempDir& dir) {
  const std::string stem = dir.file(s.name);
  if (!writesample(s, stem)) {
    plcrun r;
    r.code = -2;
    return r;
  }
  return runfile(stem, qembrabehavior::INPUTPOLY, switches, stem + ".1");
}

std::string missinglines(const std::string& printed, const std::vector<std::string>& lines) {
  std::string bad;
  for (const std::string& line : lines) {
    if (printed.find(line) == std::string::npos) bad += "missing \"" + line + "\"\n";
  }
  return bad;
}

// The number printed in place of %d in `before` %d `after`; -1 when
// there is no such line.
long printedcount(const std::string& printed, const std::string& before, const std::string& after) {
  size_t at = 0;
  while ((at = printed.find(before, at)) != std::string::npos) {
    at += before.size();
    char* end = nullptr;
    const long n = std::strtol(printed.c_str() + at, &end, 10);
    if (end != printed.c_str() + at && std::string(end).compare(0, after.size(), after) == 0) return n;
  }
  return -1;
}

std::string rowid(const std::string& name) {
  std::string id;
  for (char c : name) id += std::isalnum((unsigned char)c) ? c : '_';
  return id;
}

// ----------------------------------------------------------------- meshes

// How a sample's regions are told apart: by its centroid's coordinate
// `axis` below or above `cut`.
struct sides {
  int axis = 0;
  double cut = 0.0, below = 0.0, above = 0.0;
};

enum suppression { NONE, HULL, ALLFACETS };

// A switch string and what its mesh must hold beyond the PLC itself.
struct runkind {
  const char* switches;
  double ratio;      // radius-edge bound away from sharp segments, 0: none
  double volume;     // volume bound, 0: none
  int attributes;    // 1: the regions' own attributes; 2: one number per side
  bool consistent;   // both lines of -CC
  suppression suppressed;
};

const runkind runkinds[] = {
    {"pQ", 0.0, 0.0, 0, false, NONE},
    {"pq1.414Q", 1.414, 0.0, 0, false, NONE},
    {"pqa0.01Q", 2.0, 0.01, 0, false, NONE},
    {"pCC", 0.0, 0.0, 0, true, NONE},
    {"pAQ", 0.0, 0.0, 1, false, NONE},
    {"pAAQ", 0.0, 0.0, 2, false, NONE},
    // -V prints how many boundary points stayed.
    {"pYV", 0.0, 0.0, 0, false, HULL},
    {"pYYQ", 0.0, 0.0, 0, false, ALLFACETS},
    // The region attribute's slot with a global volume bound.
    {"pa0.1AQ", 0.0, 0.1, 1, false, NONE},
    {"pqa0.05AQ", 2.0, 0.05, 1, false, NONE},
    {"pq1.414a0.01AQ", 1.414, 0.01, 1, false, NONE},
    // A sliver angle of 90 makes most tetrahedra slivers: the smoothing
    // must still end.
    {"pqs90Q", 0.0, 0.0, 0, false, NONE},
    {"pqa0.05s90Q", 0.0, 0.0, 0, false, NONE},
    // -Y keeps the boundary unsplit: no bound can be asked of the mesh.
    {"pq1.414a0.05YQ", 0.0, 0.0, 0, false, NONE},
};

struct samplekind {
  const char* name;
  std::function<plcsample()> make;
  std::vector<std::string> runs;  // switch strings of runkinds
  sides split;
  bool periodic = false;
};

const samplekind samplekinds[] = {
    {"cube", cubesample, {"pQ", "pq1.414Q", "pqa0.01Q", "pCC", "pa0.1AQ", "pqa0.05AQ", "pq1.414a0.01AQ"}, {}},
    {"holedbox", holedbox, {"pQ", "pCC", "pYV", "pYYQ"}, {}},
    {"tworegions", tworegions,
     {"pQ", "pq1.414Q", "pqa0.01Q", "pCC", "pAQ", "pAAQ", "pYV", "pYYQ", "pqs90Q"},
     {0, 1.0, 1.0, 2.0}},
    {"wedge", wedge, {"pQ", "pq1.414Q", "pqa0.01Q", "pCC", "pqa0.05s90Q"}, {}},
    {"latticecube", latticecube, {"pQ", "pqa0.01Q", "pCC"}, {}},
    {"bumpysphere", [] { return bumpysphere(2); }, {"pQ", "pq1.414Q", "pqa0.01Q", "pCC"}, {}},
    {"periodiccube", periodiccube, {"pQ", "pq1.414Q", "pqa0.01Q", "pCC", "pYV", "pYYQ", "pq1.414a0.05YQ"}, {}, true},
    {"lprism", lprism, {"pQ", "pq1.414Q", "pCC"}, {}},
    {"twistedprism", twistedprism, {"pQ", "pq1.414Q", "pqa0.01Q", "pCC"}, {}},
    {"crossedfacet", crossedfacet, {"pQ", "pqa0.01Q", "pCC"}, {}},
    {"pointonsegment", pointonsegment, {"pQ", "pqa0.01Q", "pCC"}, {}},
    {"pointsbesidesegments", pointsbesidesegments, {"pQ", "pCC"}, {}},
    {"hexregions", hexregions, {"pQ", "pq1.414Q", "pqa0.01Q", "pCC", "pAQ", "pAAQ"}, {2, 1.0, 1.0, 2.0}},
};

struct meshrow {
  std::string name;
  const samplekind* sample;
  const runkind* run;
};
void PrintTo(const meshrow& r, std::ostream* os) { *os << r.name; }

std::vector<meshrow> meshrows() {
  std::vector<meshrow> rows;
  for (const samplekind& k : samplekinds) {
    for (const std::string& sw : k.runs) {
      for (const runkind& r : runkinds) {
        if (sw == r.switches) rows.push_back({std::string(k.name) + "_" + sw, &k, &r});
      }
    }
  }
  return rows;
}

// Every tetrahedron on its side of the cut carries that side's value:
// the given ones, or (with `numbered`) one value per side, the two apart.
std::string sidefaults(const auditedmesh& m, const sides& s, bool numbered) {
  if (!numbered) return auditregions(m, s.cut, s.below, s.above, s.axis);
  if (m.attributes.size() != m.tets.size()) return "no region attributes written\n";
  std::set<double> side[2];
  for (size_t i = 0; i < m.tets.size(); i++) {
    double c = 0.0;
    for (int v : m.tets[i]) c += m.points[v][s.axis] / 4.0;
    side[c < s.cut ? 0 : 1].insert(m.attributes[i]);
  }
  if (side[0].size() != 1 || side[1].size() != 1 || *side[0].begin() == *side[1].begin()) {
    return "the sides do not carry one number each\n";
  }
  return "";
}

// The vertices made by the run (beyond the input's) that are corners of
// written faces: all of them, or only those of faces on the hull.
std::set<int> steineronfaces(const auditedmesh& m, size_t inputs, bool hullonly) {
  std::map<std::array<int, 3>, int> uses;
  for (const auto& t : m.tets) {
    const int f[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& g : f) {
      std::array<int, 3> k = {t[g[0]], t[g[1]], t[g[2]]};
      std::sort(k.begin(), k.end());
      uses[k]++;
    }
  }
  std::set<int> found;
  for (const auto& f : m.faces) {
    std::array<int, 3> k = f;
    std::sort(k.begin(), k.end());
    if (hullonly && uses[k] != 1) continue;
    for (int v : f) {
      if (v >= (int)inputs) found.insert(v);
    }
  }
  return found;
}

std::string meshfaults(const meshrow& row, const plcsample& s, const plcrun& r) {
  if (r.code != 0) return "the run threw " + std::to_string(r.code) + "\n" + r.printed;
  if (!r.readerror.empty()) return r.readerror;
  std::string bad = auditvolume(r.mesh, s.volume) + auditboundary(r.mesh, s);
  const runkind& k = *row.run;
  if (k.ratio > 0.0 || k.volume > 0.0) bad += auditqualityawayfromsharp(r.mesh, s, k.ratio, k.volume);
  if (k.attributes > 0) bad += sidefaults(r.mesh, row.sample->split, k.attributes == 2);
  if (row.sample->periodic) bad += auditperiodic(r.mesh);
  if (k.consistent) bad += missinglines(r.printed, {kConsistent, kConnected});
  if (k.suppressed != NONE) {
    const std::set<int> left = steineronfaces(r.mesh, s.plc.points.size(), k.suppressed == HULL);
    const long given = printedcount(r.printed, "  ", " points are unsuppressed.");
    if (k.suppressed == ALLFACETS && !left.empty()) {
      bad += std::to_string(left.size()) + " added points left on facets\n";
    }
    if (k.suppressed == HULL && !left.empty() && given < (long)left.size()) {
      bad += std::to_string(left.size()) + " added points left on the hull, " +
             std::to_string(given) + " counted as unsuppressed\n";
    }
  }
  return bad;
}

class PlcMeshes : public ::testing::TestWithParam<meshrow> {};

TEST_P(PlcMeshes, WrittenMeshHoldsThePlc) {
  const meshrow& row = GetParam();
  vxtest::TempDir dir("plc141");
  const plcsample s = row.sample->make();
  const plcrun r = runsample(s, row.run->switches, dir);
  EXPECT_EQ(meshfaults(row, s, r), "") << r.printed;
}

INSTANTIATE_TEST_SUITE_P(Samples, PlcMeshes, ::testing::ValuesIn(meshrows()),
                         [](const ::testing::TestParamInfo<meshrow>& i) { return rowid(i.param.name); });

// ------------------------------------------------------------ invalid PLCs

// After the run: what the mesh must be.
enum aftermath { REFUSED, SOUND_OR_EMPTY, SOUND };

struct badrow {
  const char* name;
  std::function<plcsample()> make;
  const char* switches;
  int code;
  std::vector<std::string> printed;
  aftermath after;
};
void PrintTo(const badrow& r, std::ostream* os) { *os << r.name; }

const badrow badrows[] = {
    {"facet_on_a_line", facetonline, "p", 1,
     {"Error:  Invalid PLC.", "  Facet 7 (9, 10, 11) is not a valid polygon."}, REFUSED},
    {"repeated_polygon_vertex", repeatedvertex, "p", 0,
     {"Warning:  Polygon 1 has two identical verts in facet 1."}, SOUND_OR_EMPTY},
    {"indices_out_of_range", indicesoutofrange, "p", 0,
     {"Warning:  Invalid the 1st vertex 0 of polygon 1 in facet 7.",
      "Warning:  Invalid vertex 99 in polygon 2 in facet 7."},
     SOUND_OR_EMPTY},
    // The hole point is ignored: the whole cube is meshed.
    {"hole_point_outside", holeoutside, "pQ", 0, {}, SOUND},
    // The facets cross: refused before any recovery, naming the crossing
    // subfaces by their corners.
    {"crossing_squares", crossingsquares, "p", 1,
     {"Error:  Invalid PLC.", "  Two subfaces (1, 2, 3) and (5, 6, 7)", "  are found intersecting each other.",
      "  Hint:  Use -d switch to find all intersecting facets."},
     REFUSED},
    {"crossing_squares_quiet", crossingsquares, "pQ", 1,
     {"Error:  Invalid PLC.", "  Two subfaces (1, 2, 3) and (5, 6, 7)", "  are found intersecting each other.",
      "  Hint:  Use -d switch to find all intersecting facets."},
     REFUSED},
    {"overlapping_facets", overlappingfacets, "p", 1,
     {"Error:  Invalid PLC.", "  Facet #7 and facet #1 overlap each other.",
      "  It might be caused by a facet is defined more than once.",
      "  Hint:  Use -d switch to find all overlapping facets."},
     REFUSED},
    // A facet given again is deleted before the segments are unified:
    // its copies once stood in the rings of the first's edges, where the
    // merging of -Y and the removal of degenerate subfaces failed.
    {"face_given_twice_Y",
     [] {
       plcsample s = cubesample();
       s.plc.facets.push_back(s.plc.facets[3]);
       s.plc.markers.push_back(7);
       return s;
     },
     "pY", 0, {"  Subface of facet #7 is deleted."}, SOUND},
    {"wedge_triangle_given_twice", duplicatedtriangle, "pq", 0, {"  Subface of facet #6 is deleted."},
     SOUND},
};

std::string badfaults(const badrow& row, const plcsample& s, const plcrun& r) {
  std::string bad = missinglines(r.printed, row.printed);
  if (r.code != row.code) bad += "the run threw " + std::to_string(r.code) + "\n";
  if (r.code == 0 && row.after != REFUSED) {
    if (!r.readerror.empty()) return bad + r.readerror;
    if (row.after == SOUND || !r.mesh.tets.empty()) bad += auditvolume(r.mesh, s.volume);
  }
  return bad;
}

class PlcInvalid : public ::testing::TestWithParam<badrow> {};

// In a child of its own, so that a run that ends the process fails its
// row instead of the test binary.
TEST_P(PlcInvalid, RefusedOrRepairedAndTheProcessGoesOn) {
  const badrow& row = GetParam();
  vxtest::TempDir dir("plc141");
  vxtest::ChildResult child = vxtest::run_in_child([&](std::string& report) {
    const plcsample s = row.make();
    const plcrun r = runsample(s, row.switches, dir);
    report = badfaults(row, s, r);
    const plcrun next = runsample(cubesample(), "pQ", dir);
    if (next.code != 0) report += "the next run threw " + std::to_string(next.code) + "\n";
    if (next.code == 0) report += auditvolume(next.mesh, 1.0);
    if (!report.empty()) report += r.printed;
  });
  EXPECT_EQ(child.status, 0) << child.out;
  EXPECT_EQ(child.report, "");
}

INSTANTIATE_TEST_SUITE_P(Plc, PlcInvalid, ::testing::ValuesIn(badrows));

// ---------------------------------------------------------- intersections

struct detectrow {
  const char* name;
  std::function<plcsample()> make;
  std::vector<std::string> printed;
  long pairs;  // the pairs found, each reported once; 0: none
};
void PrintTo(const detectrow& r, std::ostream* os) { *os << r.name; }

const detectrow detectrows[] = {
    {"crossing_squares", crossingsquares, {" intersects facet #", " at triangles:"}, -1},
    {"duplicated_triangle", duplicatedtriangle, {" duplicates facet #"}, 1},
    {"lprism", lprism, {"\nNo faces are intersecting.\n"}, 0},
};

// The pair lines after each report line, each pair once, as many as the
// count says (-1: any positive number).
std::string detectfaults(const detectrow& row, const plcrun& r) {
  std::string bad = missinglines(r.printed, {"Detecting intersecting facets."});
  bad += missinglines(r.printed, row.printed);
  if (r.code != 0) bad += "the run threw " + std::to_string(r.code) + "\n";
  std::istringstream lines(r.printed);
  std::string line;
  std::multiset<std::string> pairs;
  bool next = false;
  while (std::getline(lines, line)) {
    if (next) pairs.insert(line);
    next = line.find(" intersects facet #") != std::string::npos ||
           line.find(" duplicates facet #") != std::string::npos;
  }
  for (const std::string& p : pairs) {
    if (pairs.count(p) > 1) bad += "reported twice:" + p + "\n";
  }
  const long found = printedcount(r.printed, "!! Found ", " pairs of faces are intersecting.");
  if (row.pairs == 0 && (found != -1 || !pairs.empty())) bad += "pairs reported\n";
  if (row.pairs != 0 && found != (long)pairs.size()) {
    bad += "counted " + std::to_string(found) + " pairs, reported " + std::to_string(pairs.size()) + "\n";
  }
  if (row.pairs > 0 && found != row.pairs) bad += "counted " + std::to_string(found) + "\n";
  if (row.pairs < 0 && found < 1) bad += "no pair counted\n";
  return bad;
}

class PlcDetect : public ::testing::TestWithParam<detectrow> {};

TEST_P(PlcDetect, EveryPairReportedOnce) {
  const detectrow& row = GetParam();
  vxtest::TempDir dir("plc141");
  const plcrun r = runsample(row.make(), "pd", dir);
  EXPECT_EQ(detectfaults(row, r), "") << r.printed;
}

INSTANTIATE_TEST_SUITE_P(Plc, PlcDetect, ::testing::ValuesIn(detectrows));

// -------------------------------------------------------- surface files

struct surfacerow {
  const char* name;
  inputkind kind;
  const char* suffix;
  bool (*write)(const plcsample&, const std::string&);
};
void PrintTo(const surfacerow& r, std::ostream* os) { *os << r.name; }

const surfacerow surfacerows[] = {
    {"stl_cube", qembrabehavior::INPUTSTL, ".stl", writestl},
    {"off_cube", qembrabehavior::INPUTOFF, ".off", writeoff},
};

// The 36 corners of the triangles merged into the cube's eight, no point
// written twice, the cube meshed and covered; the surface written as
// .smesh beside the mesh.
std::string surfacefaults(const plcrun& r, const std::string& output) {
  if (r.code != 0) return "the run threw " + std::to_string(r.code) + "\n";
  if (!r.readerror.empty()) return r.readerror;
  std::string bad;
  const std::set<std::array<double, 3>> distinct(r.mesh.points.begin(), r.mesh.points.end());
  size_t corners = 0;
  for (const auto& p : distinct) {
    corners += (p[0] == 0 || p[0] == 1) && (p[1] == 0 || p[1] == 1) && (p[2] == 0 || p[2] == 1);
  }
  if (corners != 8) bad += std::to_string(corners) + " corners written\n";
  if (distinct.size() != r.mesh.points.size()) {
    bad += "a point written twice:\n" + vxtest::read_file(output + ".node");
  }
  bad += auditvolume(r.mesh, 1.0) + auditboundary(r.mesh, cubesample());
  if (vxtest::read_file(output + ".smesh").empty()) bad += "no .smesh written\n";
  return bad;
}

class PlcSurfaceFiles : public ::testing::TestWithParam<surfacerow> {};

TEST_P(PlcSurfaceFiles, CubeMergedToItsCorners) {
  const surfacerow& row = GetParam();
  vxtest::TempDir dir("plc141");
  const std::string stem = dir.file("cube");
  ASSERT_TRUE(row.write(trianglecube(), stem + row.suffix));
  const plcrun r = runfile(stem, row.kind, "pQ", stem + ".1");
  EXPECT_EQ(surfacefaults(r, stem + ".1"), "") << r.printed;
}

INSTANTIATE_TEST_SUITE_P(Plc, PlcSurfaceFiles, ::testing::ValuesIn(surfacerows));

// A surface with a triangle missing encloses nothing: the run warns of the
// open face, is refused, and writes no file beside its input.
TEST(PlcSurfaceFiles, OpenSurfaceIsRefused) {
  vxtest::TempDir dir("plc141");
  const std::string stem = dir.file("open");
  plcsample s = trianglecube();
  s.plc.facets.pop_back();
  if (!s.plc.markers.empty()) s.plc.markers.pop_back();
  ASSERT_TRUE(writeoff(s, stem + ".off"));
  const plcrun r = runfile(stem, qembrabehavior::INPUTOFF, "p", stem + ".1");
  ASSERT_EQ(r.code, 1) << r.printed;
  EXPECT_NE(r.printed.find("Warning:  Detecting an open face"), std::string::npos) << r.printed;
  EXPECT_NE(r.printed.find("Error:  The facets enclose no volume: hole carving removed every "
                           "tetrahedron.\n"),
            std::string::npos)
      << r.printed;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    files.push_back(e.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"open.off"});
}

// --------------------------------------------------------------- reruns

// A rerun writes the same files byte for byte, in the same process and in
// a new one.
TEST(PlcRerun, RepeatsByteForByte) {
  for (const plcsample& s : {holedbox(), bumpysphere(2), periodiccube(), crossedfacet(), hexregions()}) {
    qembra_tests::expectrerunsrepeat(s.name, "plc141", [&](const vxtest::TempDir& dir) {
      return runsample(s, "pQ", dir).code;
    });
  }
}

// Without a Steiner budget the twisted prism, whose corners hold no
// tetrahedralization of its sides, is meshed soundly or refused with the
// budget named.
TEST(PlcBudget, TwistedPrismMeshedOrRefused) {
  vxtest::TempDir dir("plc141");
  const plcsample s = twistedprism();
  const plcrun r = runsample(s, "pS0Q", dir);
  if (r.code == 0) {
    ASSERT_EQ(r.readerror, "");
    EXPECT_EQ(auditvolume(r.mesh, s.volume) + auditboundary(r.mesh, s), "");
  } else {
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.printed.find("Error:  The Steiner point limit -S is reached before segment ("),
              std::string::npos)
        << r.printed;
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
