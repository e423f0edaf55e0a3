// Whole runs on received files in a forked child (see outside.h).
#include "qembra/tests/outside.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>

#include "qembra/qembramesh.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {

std::string outsidefile(const std::string& name) {
  // A generated file comes as its path.
  if (!name.empty() && name[0] == '/') return name;
  return vxtest::path("QEMBRA_OUTSIDE") + "/" + name;
}

plcsample sampleof(const qembraio& in) {
  plcsample s = sampleofio(in);
  // An STL file gives every triangle its own three corners; the surface
  // they make is closed only with corners at one position taken as one.
  std::map<std::array<double, 3>, int> first;
  std::vector<int> to(s.plc.points.size());
  for (size_t i = 0; i < s.plc.points.size(); i++) {
    to[i] = first.emplace(s.plc.points[i], (int)i).first->second;
  }
  for (plcfacet& f : s.plc.facets) {
    for (auto& pg : f.polygons) {
      for (int& v : pg) v = to[v - s.plc.firstnumber] + s.plc.firstnumber;
    }
  }
  return s;
}

outsidecheck auditall(double ratio, double volume) {
  return [ratio, volume](const auditedmesh& m, const plcsample& s, const std::string&) {
    // Only a closed surface encloses a volume the mesh must fill.
    const double filled = closedsurface(s) ? enclosedvolume(s) : std::nan("");
    return auditvolume(m, filled, enclosedslack(s)) + auditboundary(m, s) +
           auditquality(m, ratio, volume);
  };
}

namespace {

// Reads `file` as a run with `switches` takes it (a mesh's .node, .ele
// and .face for a .ele file) and meshes it to `stem`; the surface read
// goes to `input`. Its outcome as the "read" and "code" lines.
std::string runonce(const std::string& file, const std::string& switches, const std::string& stem,
                    plcsample& input) {
  std::string sw = "-" + switches, name = file;
  char prog[] = "qembra";
  char* argv[3] = {prog, &sw[0], &name[0]};
  qembrabehavior b;
  qembraio in;
  in.initialize();
  const bool mesh = file.size() > 4 && file.compare(file.size() - 4, 4, ".ele") == 0;
  if (!b.parse_commandline(3, argv) ||
      !(mesh ? in.load_tetmesh(file.substr(0, file.size() - 4).c_str())
             : in.load_plc(b.infilename, (int)b.inputkind))) {
    return "read 0\n";
  }
  std::snprintf(b.outfilename, sizeof b.outfilename, "%s", stem.c_str());
  // Taken before the run: the run rewrites the facets of an STL file to
  // name the first of coincident corners, and then drops the others. A
  // mesh's surface is its boundary faces.
  input = mesh ? trianglesample(in.firstnumber, in.pointlist, in.numberofpoints, in.trifacelist,
                                in.trifacemarkerlist, in.numberoftrifaces)
               : sampleof(in);
  int code = 0;
  try {
    tetrahedralize(&b, &in, nullptr, nullptr, nullptr);
  } catch (int e) {
    code = e;
  }
  std::fflush(stdout);
  return "read 1\ncode " + std::to_string(code) + "\n";
}

// The child's side: reads the file, runs, checks; its findings go into
// `report` as "read", "code" and "findings" lines. With `first` the file
// is meshed with those switches first and the run is on the mesh written.
void childrun(const std::string& name, const std::string& switches, const outsidecheck& check,
              const std::string& stem, const std::string& first, std::string& report) {
  std::string file = outsidefile(name);
  plcsample input;
  if (!first.empty()) {
    report = runonce(file, first, stem + "_given", input);
    if (report != "read 1\ncode 0\n") return;
    file = stem + "_given.ele";
  }
  report = runonce(file, switches, stem, input);
  if (report != "read 1\ncode 0\n") return;
  auditedmesh m;
  std::string bad = readaudited(stem, m);
  if (bad.empty()) bad = check(m, input, "");
  report += bad;
}

}  // namespace

// The findings split into the tetrahedra above the ratio bound (counted)
// and everything else (returned).
std::string otherthanratio(const std::string& findings, long* overratio) {
  std::istringstream lines(findings);
  std::string line, rest;
  *overratio = 0;
  while (std::getline(lines, line)) {
    if (line.find(" has ratio ") != std::string::npos) {
      (*overratio)++;
    } else {
      rest += line + "\n";
    }
  }
  return rest;
}

outsideresult runoutside(const std::string& name, const std::string& switches,
                         const outsidecheck& check, int limit_seconds, const std::string& first) {
  vxtest::TempDir dir("outside");
  const std::string stem = dir.file("mesh");
  vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) { childrun(name, switches, check, stem, first, report); },
      limit_seconds);
  outsideresult r;
  r.status = c.status;
  r.printed = c.out + c.err;
  std::istringstream lines(c.report);
  std::string word;
  int read = 0;
  if (lines >> word >> read) r.read = read != 0;
  if (lines >> word >> r.code) std::getline(lines, word);
  std::ostringstream rest;
  rest << lines.rdbuf();
  r.findings = rest.str();
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    r.written.push_back(e.path().filename().string());
  }
  std::sort(r.written.begin(), r.written.end());
  return r;
}

// The audit with the volume bound, and the tetrahedra above the ratio
// bound counted against what the run names at -V.
std::string fillsinbounds(const std::string& name, const std::string& switches, double ratio,
                          double volume, int limit_seconds, const std::string& first) {
  const outsidecheck check = [ratio, volume](const auditedmesh& m, const plcsample& s,
                                             const std::string& printed) {
    return auditall(0.0, volume)(m, s, printed) + auditquality(m, ratio, 0.0);
  };
  const outsideresult r = runoutside(name, switches, check, limit_seconds, first);
  if (r.status != 0 || !r.read || r.code != 0) {
    return "status " + std::to_string(r.status) + ", read " + std::to_string(r.read) +
           ", code " + std::to_string(r.code) + "\n" + r.printed;
  }
  long overratio = 0;
  std::string bad = otherthanratio(r.findings, &overratio);
  const long named = printedoverbound(r.printed, "radius-edge");
  if (overratio > named) {
    bad += std::to_string(overratio) + " tetrahedra above the radius-edge bound, " +
           std::to_string(named) + " named at -V\n" + r.findings;
  }
  return bad;
}

void PrintTo(const fillsrow& r, std::ostream* os) { *os << r.name; }

std::string fillsinbounds(const fillsrow& row, int limit_seconds) {
  return fillsinbounds(row.file, row.switches, row.ratio, row.volume, limit_seconds);
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
