// A whole run of 1.4.1 on an OFF or STL surface (see offrun.h).
#include "qembra141/tests/offrun.h"

#include <cstdio>

namespace qembra_141 {
namespace testing_mesh {

// Picks the reader from the input name's ending, loads the surface or mesh into the member
// structure and meshes it, with the results going to files because no output structure is passed.
// Refused switches, a failed read and a thrown integer each come back as text, so the caller needs
// no handler for those codes.
std::string offrun::mesh(const std::string& input, const char* switches, const std::string& output) {
  qembrabehavior b;
  std::string sw = switches;
  char* argv[1] = {&sw[0]};
  if (!b.parse_commandline(0, argv)) return "switches refused\n";
  const auto endsin = [&](const std::string& suffix) {
    // The name must be longer than the suffix, which also keeps the subtraction below from
    // wrapping.
    return input.size() > suffix.size() &&
           input.compare(input.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  const bool stl = endsin(".stl"), mesh = endsin(".ele"), poly = endsin(".poly");
  const qembrabehavior::inputkindtype kind = stl    ? qembrabehavior::INPUTSTL
                                             : mesh ? qembrabehavior::INPUTMESH
                                             : poly ? qembrabehavior::INPUTPOLY
                                                    : qembrabehavior::INPUTOFF;
  // Set after parsing, so the name's ending decides the kind.
  b.inputkind = kind;
  std::snprintf(b.outfilename, sizeof b.outfilename, "%s", output.c_str());
  std::string failed;
  try {
    // The mesh and PLC readers add their files' suffixes themselves.
    const std::string stem = mesh || poly ? input.substr(0, input.rfind('.')) : input;
    const bool read = mesh ? in.load_tetmesh(stem.c_str()) : in.load_plc(stem.c_str(), kind);
    if (!read) failed = "not read\n";
    if (failed.empty()) tetrahedralize(&b, &in, nullptr, nullptr);
  } catch (int e) {
    failed = "code " + std::to_string(e) + "\n";
  }
  std::fflush(stdout);
  return failed;
}

}  // namespace testing_mesh
}  // namespace qembra_141
