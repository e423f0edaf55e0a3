// A whole run of 1.4.1 on an OFF or STL surface as its driver makes one, for the
// tests that run it in a forked child and audit what it wrote.
#ifndef QEMBRA141_TESTS_OFFRUN_H
#define QEMBRA141_TESTS_OFFRUN_H

#include <string>

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace testing_mesh {

// The exchange structure of one run, released with it; after mesh() it
// holds the surface read, for the audit.
struct offrun {
  offrun() { in.initialize(); }
  ~offrun() { in.deinitialize(); }
  offrun(const offrun&) = delete;
  offrun& operator=(const offrun&) = delete;

  // Parses `switches`, reads the OFF file `input` (STL when its name ends
  // in ".stl", a PLC when in ".poly", the mesh `input`.node, .ele and
  // .face when in ".ele", the suffix cut) and meshes it, writing
  // `output`.node, .ele and .face, and flushes standard output. "" when
  // meshed, else what stopped it: "switches refused\n", "not read\n" or
  // "code N\n" with the integer thrown.
  std::string mesh(const std::string& input, const char* switches, const std::string& output);

  qembraio in;
};

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
