// Test support of the Delaunay construction: point sets (lattice,
// cospherical, repeated, flat; random ones come from randompoints), whole
// runs with their printed text, and the written mesh checked property by
// property in exact rationals.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_DELAUNAY_TESTS_DELAUNAY_FIXTURE_H
#define QEMBRA142_DELAUNAY_TESTS_DELAUNAY_FIXTURE_H

#include <array>
#include <string>
#include <vector>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/qembramesh.h"
#include "qembra/tests/exactgeom.h"

namespace QEMBRA_NS {
namespace testing_mesh {

typedef std::vector<xyz> pointset;

// The n x n x n integer lattice (the points of lattice(n)), scaled by
// `step`.
pointset latticeset(int n, double step);
// The 30 integer points at distance 3 from the origin: all cospherical.
pointset cosphericalset();
// Every point of `base` twice, the copies after the originals.
pointset repeatedset(const pointset& base);
// Points of the plane z = x + 2y (exact in doubles).
pointset planeset(int n);
// Points of the line (1, 2, 3) t.
pointset lineset(int n);

// The points into an initialised structure (numbered from 0); an empty set
// leaves the point list null.
void fillpoints(qembraio& in, const pointset& pts);

// An exchange structure holding the points (numbered from 0).
struct pointinput : qembraio {
  explicit pointinput(const pointset& pts);
  ~pointinput();
  pointinput(const pointinput&) = delete;
  pointinput& operator=(const pointinput&) = delete;
};

// A whole run into files named `outbase` + suffix (or into `out` when not
// null): the integer thrown (0 for none) and what it printed.
struct runoutcome {
  int code;
  std::string printed;
};
runoutcome runpoints(const std::string& switches, const pointset& pts, const std::string& outbase,
                     qembraio* out = nullptr);

// A mesh read back from its .node and .ele files, corners 0-based.
struct writtenmesh {
  pointset points;
  std::vector<std::array<int, 4>> tets;
};
bool readwritten(const std::string& base, writtenmesh* w);

// The first property of a Delaunay tetrahedralization of `input` that the
// written mesh breaks, or "": every tetrahedron negatively oriented, no
// point strictly inside a circumsphere, a face in at most two tetrahedra
// whose fourth corners lie on opposite sides, no point beyond a hull face,
// every distinct input point a corner and no corner that is none.
std::string exactdelaunayfault(const writtenmesh& w, const pointset& input);

// The written tetrahedra as sorted positions of `input` (by coordinates).
std::vector<std::array<int, 4>> asinputpositions(const writtenmesh& w, const pointset& input);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
