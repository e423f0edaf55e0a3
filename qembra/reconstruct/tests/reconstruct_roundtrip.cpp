// Round trip of a written mesh through the reconstruction.
#include "qembra/reconstruct/tests/reconstruct_roundtrip.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "qembra/qembramesh.h"
#include "qembra/tests/meshbuilder.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {

namespace {

// Numbers of a file line by line, '#' comments and blank lines skipped.
std::vector<std::vector<double>> numberlines(const std::string& path) {
  std::vector<std::vector<double>> lines;
  std::ifstream f(path);
  std::string line;
  while (std::getline(f, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream s(line);
    std::vector<double> v;
    std::string word;
    // strtod, not >>: an attribute may be written as "nan".
    while (s >> word) v.push_back(std::strtod(word.c_str(), nullptr));
    if (!v.empty()) lines.push_back(v);
  }
  return lines;
}

std::array<int, 3> sortedtriple(int a, int b, int c) {
  std::array<int, 3> t = {a, b, c};
  std::sort(t.begin(), t.end());
  return t;
}

int run(const std::string& switches, const std::string& stem, const std::string& outstem,
        std::string* printed) {
  qembraio in;
  in.initialize();
  if (!in.load_tetmesh(stem.c_str())) {
    in.deinitialize();
    *printed = "cannot read " + stem;
    return -1;
  }
  int code = wholerun(switches, &in, outstem, nullptr, printed);
  in.deinitialize();
  return code;
}

// A written file without its closing comment, which names the switches of
// the run that wrote it.
std::string withoutcomments(const std::string& path) {
  std::istringstream in(vxtest::read_file(path));
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) != 0) kept += line + "\n";
  }
  return kept;
}

// The faces an .ele file implies: those of one tetrahedron, and those
// between tetrahedra of different last attributes; empty when the file
// cannot be read.
triangleset boundaryfaces(const std::string& elepath) {
  auto lines = numberlines(elepath);
  if (lines.empty() || lines[0].size() < 3) return {};
  const int corners = (int)lines[0][1], attribs = (int)lines[0][2];
  // Per face: how many tetrahedra, and the last attributes seen.
  std::map<std::array<int, 3>, std::vector<double>> faces;
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  for (size_t i = 1; i < lines.size(); i++) {
    const auto& l = lines[i];
    if ((int)l.size() < 1 + corners + attribs) continue;
    double region = attribs > 0 ? l[corners + attribs] : 0.0;
    for (const auto& f : fc) {
      faces[sortedtriple((int)l[1 + f[0]], (int)l[1 + f[1]], (int)l[1 + f[2]])].push_back(region);
    }
  }
  triangleset out;
  for (const auto& f : faces) {
    // A NaN region differs from everything, itself included.
    if (f.second.size() == 1 || !(f.second[0] == f.second[1])) out.insert(f.first);
  }
  return out;
}

}  // namespace

triangleset facefile(const std::string& path) {
  triangleset out;
  auto lines = numberlines(path);
  for (size_t i = 1; i < lines.size(); i++) {
    if (lines[i].size() >= 4) {
      out.insert(sortedtriple((int)lines[i][1], (int)lines[i][2], (int)lines[i][3]));
    }
  }
  return out;
}

roundtrip reconstructagain(const std::string& stem, const std::string& switches) {
  roundtrip r;
  r.code = run("rnQ" + switches, stem, stem + ".r", &r.printed);
  r.sameele = withoutcomments(stem + ".ele") == withoutcomments(stem + ".r.ele");
  r.sameneigh = !withoutcomments(stem + ".neigh").empty() &&
                withoutcomments(stem + ".neigh") == withoutcomments(stem + ".r.neigh");
  r.expected = boundaryfaces(stem + ".ele");
  r.subfaces = facefile(stem + ".r.face");
  r.checkcode = run("rCC" + switches, stem, stem + ".c", &r.checked);
  return r;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
