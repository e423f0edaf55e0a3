// Reads the record dumps of a -VVVV trace: the label of each local change
// ("    Updating edab ") with the printout of the record that follows it.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_TESTS_TRACEDUMPS_H
#define QEMBRA142_TESTS_TRACEDUMPS_H

#include <set>
#include <string>

namespace QEMBRA_NS {
namespace testing_mesh {

// The labels of the dumps in `out`, each once per occurrence. A label whose
// printout is missing or cut short comes back with "!" in front, so a test
// that compares the labels also sees a bare label line.
std::multiset<std::string> tracedumps(const std::string& out);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
