// A mesh with fresh pools laid out for a switch string and an input: where
// the record tests of every version start.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_TESTS_POOLMESH_H
#define QEMBRA_TESTS_POOLMESH_H

#include <string>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {
namespace testing_pools {

// The switches parsed into b as a command line without a file; false when
// they are refused.
inline bool parseswitches(qembrabehavior& b, std::string switches) {
  char* argv[1] = {&switches[0]};
  return b.parse_commandline(0, argv);
}

// m reading `in` under `b`, its pools made.
inline void makepools(qembramesh& m, qembraio& in, qembrabehavior& b) {
  m.input = &in;
  m.behavior = &b;
  m.initializepools();
}

}  // namespace testing_pools
}  // namespace QEMBRA_NS

#endif
