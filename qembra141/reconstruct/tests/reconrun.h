// Test-only runs of the reconstruction: an exchange structure filled from
// the version-neutral mesh data, the switches, a fresh mesh with its pools
// and points, and reconstructmesh() with its thrown code and printed text;
// and an audit of the result that knows nothing of how it was made.
#ifndef QEMBRA141_RECONSTRUCT_TESTS_RECONRUN_H
#define QEMBRA141_RECONSTRUCT_TESTS_RECONRUN_H

#include <functional>
#include <string>
#include <vector>

#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {

class reconrun {
public:
  // `edit` changes the filled structure before the mesh is laid out.
  reconrun(const meshinput& data, const char* switches,
           const std::function<void(qembraio&)>& edit = nullptr);
  ~reconrun();
  reconrun(const reconrun&) = delete;
  reconrun& operator=(const reconrun&) = delete;

  qembraio in;
  qembrabehavior b;
  qembramesh m;
  int code = 0;         // the integer thrown, 0 when none
  long hull = -1;       // the result
  std::string printed;  // standard output of the run

  std::vector<qembramesh::shellface> subfaces() const;  // pool order
  std::vector<qembramesh::shellface> subsegs() const;   // pool order
  // The facet marker of a subface (from the rewritten marker list).
  int facetmarker(qembramesh::shellface s) const;
};

// Everything that must hold of a reconstructed mesh; the first fault found
// as text, empty when none: symmetric neighbour bonds across equal faces,
// negative orientation, the hull count and the dummy's link, a subface on
// every hull face bonded back from the tetrahedra on both of its sides,
// closed rings of subfaces at every edge in angular order, subsegments named from every
// subface of their ring, no mark left set.
std::string audit(const reconrun& r);

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
