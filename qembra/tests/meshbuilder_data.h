// Test meshes as plain data, the same for every generator version: points,
// tetrahedra as 0-based point positions, triangles that become subfaces and
// segment chains, and the small meshes the tests share (cube5, lattice, the
// cube numbered from 1 and the marked cube).
// Each version's builder (tests/meshbuilder.h of its folder) fills its own
// exchange structure from this data.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_TESTS_MESHBUILDER_DATA_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_TESTS_MESHBUILDER_DATA_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_TESTS_MESHBUILDER_DATA_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_TESTS_MESHBUILDER_DATA_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_TESTS_MESHBUILDER_DATA_H
#else
#define QEMBRA143_TESTS_MESHBUILDER_DATA_H
#endif

#include <array>
#include <functional>
#include <string>
#include <vector>

#include QEMBRA_IO_H

namespace QEMBRA_NS {
namespace testing_mesh {

struct meshinput {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 4>> tets;          // 0-based point positions
  std::vector<std::array<int, 3>> triangles;     // one subface each
  std::vector<std::vector<int>> segments;        // chains of point positions
  std::string switches = "";                     // parsed as a switch string
  std::vector<double> segmentconstraints;        // point, point, length each
  int firstnumber = 0;
  // Optional input data, copied into the structure: attributes (the same
  // count for every point, or tetrahedron), point markers and the facet
  // markers that the subfaces' boundary markers (1, 2, ...) index.
  std::vector<std::vector<double>> pointattributes;
  std::vector<std::vector<double>> tetattributes;
  std::vector<int> pointmarkers;
  std::vector<int> facetmarkers;
  // Runs on the filled structure before the mesh is laid out (periodic
  // groups, holes, regions).
  std::function<void(qembraio&)> prepare;
};

// The unit cube: 8 points, 5 tetrahedra.
meshinput cube5();
// cube5 numbered from 1.
meshinput cubefrom1();
// cube5 with point attributes 0.5 i, tetrahedron attributes 10 + i, point
// marker 9 on point 7 (0 elsewhere), the hull triangles as subfaces with
// facet markers 100 + i / 2, and one segment 0-1-2 along the bottom.
meshinput markedcube();
// An n x n x n lattice of points, every cell split into 6 tetrahedra
// along its main diagonal.
meshinput lattice(int n);
// The box [0, size] of cells[0] x cells[1] x cells[2] cells split as in
// lattice(), x varying fastest; tetrahedra 6c .. 6c + 5 fill cell c.
meshinput boxlattice(const std::array<int, 3>& cells, const std::array<double, 3>& size);
// The boundary triangles of a tetrahedron list (faces of one tetrahedron).
std::vector<std::array<int, 3>> hulltriangles(const meshinput& data);

// Runs f and returns the integer it throws (0 when none), with what it
// printed to standard output.
int thrown(const std::function<void()>& f, std::string* out);

// How often `what` occurs in `text`, overlapping occurrences included.
int occurrences(const std::string& text, const std::string& what);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
