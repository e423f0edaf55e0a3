// Reads the record dumps of a -VVVV trace.
#include "qembra/tests/tracedumps.h"

#include <regex>
#include <sstream>
#include <vector>

namespace QEMBRA_NS {
namespace testing_mesh {

namespace {

std::vector<std::string> lines(const std::string& out) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Whether the lines from `at` on start with the given prefixes, in order.
bool followedby(const std::vector<std::string>& v, size_t at,
                const std::vector<std::string>& prefixes) {
  if (at + prefixes.size() > v.size()) return false;
  for (size_t k = 0; k < prefixes.size(); k++)
    if (v[at + k].compare(0, prefixes[k].size(), prefixes[k]) != 0) return false;
  return true;
}

// The body of printtet after its header line: four neighbours, four corners.
const std::vector<std::string> kTetBody = {"      [0] ", "      [1] ", "      [2] ", "      [3] ",
                                           "      Org [", "      Dest[", "      Apex[", "      Oppo["};
// The body of printsh for a subface after its header line.
const std::vector<std::string> kSubfaceBody = {
    "      [0] = ", "      [1] = ", "      [2] = ", "      Org [", "      Dest[", "      Apex[",
    "      [6] = ", "      [7] = ", "      [8] = ", "      [9] = ", "      [10]= "};

}  // namespace

std::multiset<std::string> tracedumps(const std::string& out) {
  static const std::regex tet(R"(^(    (?:Updating|Creating) \S+ )Tetra x[0-9a-f]+ with loc\(\d\) and ver\(\d\):.*$)");
  static const std::regex sub(R"(^(    (?:Updating|Creating) \S+ )subface x[0-9a-f]+, ver \d, mark -?\d+:.*$)");
  static const std::regex own(R"(^(    (?:Updating|Creating) \S+:)$)");
  static const std::regex bare(R"(^(    (?:Updating|Creating) \S+ )$)");
  static const std::regex subheader(R"(^subface x[0-9a-f]+, ver \d, mark -?\d+:.*$)");
  const std::vector<std::string> v = lines(out);
  std::multiset<std::string> labels;
  std::smatch m;
  for (size_t i = 0; i < v.size(); i++) {
    if (std::regex_match(v[i], m, tet)) {
      labels.insert((followedby(v, i + 1, kTetBody) ? "" : "!") + m[1].str());
    } else if (std::regex_match(v[i], m, sub)) {
      labels.insert((followedby(v, i + 1, kSubfaceBody) ? "" : "!") + m[1].str());
    } else if (std::regex_match(v[i], m, own)) {
      const bool whole = i + 1 < v.size() && std::regex_match(v[i + 1], subheader) &&
                         followedby(v, i + 2, kSubfaceBody);
      labels.insert((whole ? "" : "!") + m[1].str());
    } else if (std::regex_match(v[i], m, bare)) {
      labels.insert("!" + m[1].str());
    }
  }
  return labels;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
