// Test-only construction of a 1.4.1 mesh from the version-neutral mesh data
// (qembra/tests/meshbuilder_data.h): the points are transferred, every
// tetrahedron is oriented and bonded to its neighbours across shared faces,
// the hull faces are counted and linked from the dummy, and optionally one
// subface per given triangle and one subsegment per edge of given segment
// chains are made and bonded, as the construction would leave them.
#ifndef QEMBRA141_TESTS_MESHBUILDER_H
#define QEMBRA141_TESTS_MESHBUILDER_H

#include <vector>

#include "qembra141/qembramesh.h"
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 141
#include "qembra/tests/meshbuilder_data.h"
#include "qembra/tests/meshbuilder_bonds.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")

namespace qembra_141 {
namespace testing_mesh {

// Fills a structure from the data (lists numbered from data.firstnumber).
void fillinput(qembraio& in, const meshinput& data);

// Owns the exchange structure, the switches and the mesh built from them
// (builtparts, qembra/tests/meshbuilder_bonds.h).
class builtmesh : public builtparts {
public:
  // `background` becomes the mesh's background mesh before the layout is
  // computed (with -b, point records then hold its attributes and a link).
  explicit builtmesh(const meshinput& data, qembramesh* background = nullptr);
  ~builtmesh();
  builtmesh(const builtmesh&) = delete;
  builtmesh& operator=(const builtmesh&) = delete;

  // Makes the segments of chains c0 and c1 a periodic pair, as the
  // construction does for a pair of periodic facets with markers f0 and f1:
  // a record of the segment-periodic table (segments numbered from 1 in
  // chain order; `map` takes chain c0 onto c1, its inverse is not checked)
  // and the index of the records by segment.
  void addsegmentpbc(int c0, int c1, int f0, int f1, const double map[4][4], const double back[4][4]);

private:
  void build();
};


}  // namespace testing_mesh
}  // namespace qembra_141

#endif
