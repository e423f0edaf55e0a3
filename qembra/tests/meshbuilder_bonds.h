// The part of the test builders that every version shares: tetrahedra made
// from the structure's list, oriented and bonded across shared faces with
// the hull linked from the dummy; subfaces bonded to the tetrahedra at
// their face and to each other around shared edges; subsegments made along
// a chain and linked through their end words. Each version's builder
// (tests/meshbuilder.cpp of its folder) calls these in its own order and
// defines the four bonds below with its own record operations.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_TESTS_MESHBUILDER_BONDS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_TESTS_MESHBUILDER_BONDS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_TESTS_MESHBUILDER_BONDS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_TESTS_MESHBUILDER_BONDS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_TESTS_MESHBUILDER_BONDS_H
#else
#define QEMBRA143_TESTS_MESHBUILDER_BONDS_H
#endif

#include <array>
#include <map>
#include <utility>
#include <vector>

#include QEMBRA_MESH_H
#include "qembra/tests/meshbuilder_data.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Exact sign of the orientation determinant (orient3d): positive when d
// lies below the plane through a, b, c seen counterclockwise.
double orientation(const double* a, const double* b, const double* c, const double* d);

// Faces by their sorted corners, with the tetrahedron handles at them;
// edges by their sorted ends, with the subface handles at them.
typedef std::map<std::array<qembramesh::point, 3>, std::vector<qembramesh::triface>> builderfaces;
typedef std::map<std::array<qembramesh::point, 2>, std::vector<qembramesh::face>> builderedges;

// What a built mesh owns: the exchange structure, the switches, the mesh
// built from them, the data, and the records by input position and order.
// Each version's builtmesh (tests/meshbuilder.h of its folder) builds them.
struct builtparts {
  explicit builtparts(const meshinput& d = meshinput()) : data(d) {}

  qembraio in;
  qembrabehavior b;
  qembramesh m;
  meshinput data;
  std::vector<qembramesh::point> pts;                                   // by input position
  std::vector<qembramesh::tetrahedron> tets;                // by input order
  std::vector<qembramesh::shellface> subfaces;              // by triangle order
  std::vector<std::vector<qembramesh::shellface>> subsegs;  // by chain

  int position(qembramesh::point p) const;  // input position of a point, -1 for none
};

// A point type as the version's mesh stores it (an int, or an enum).
typedef decltype(std::declval<const qembramesh&>().pointtype(nullptr)) builderpointtype;

// The version's bonds: two tetrahedra across their faces, a tetrahedron's
// face and a subface, a subface to the next one around an edge, a subface's
// edge and a subsegment.
void buildertetbond(const qembramesh::triface& a, const qembramesh::triface& b);
void buildersubbond(const qembramesh::triface& t, const qembramesh::face& s);
void builderringbond(const qembramesh::face& s, const qembramesh::face& next);
void buildersegbond(const qembramesh::face& s, const qembramesh::face& seg);

// The tetrahedra of the structure (corners numbered from its firstnumber
// into pts), each oriented so that face 0 in version 0 sees the fourth
// corner on its negative side, with its attributes; bonded across shared
// faces, every hull face counted and the last one linked from the dummy.
// Returns the faces; the records go to tets in input order.
builderfaces buildtetrahedra(qembramesh& m, const qembraio& in, const std::vector<qembramesh::point>& pts,
                        std::vector<qembramesh::tetrahedron>& tets);

// Subface s (its corners set) bonded to the tetrahedra at its face, and its
// three edges registered. Without tetrahedra it stands alone.
void bondsubface(qembramesh& m, qembramesh::face s, const builderfaces& faces, bool hastets, builderedges& edges);

// The subfaces around every edge that two or more share, linked in a ring.
void ringedges(builderedges& edges);

// The subsegments along a chain of positions in pts, bonded to every
// subface at their edge; word 1 links on at the destination, word 2 back at
// the origin. The chain's two ends get the point type `endtype`, its inner
// points `innertype`.
std::vector<qembramesh::shellface> buildchain(qembramesh& m, const std::vector<int>& chain,
                                              const std::vector<qembramesh::point>& pts,
                                              const builderedges& edges,
                                              builderpointtype endtype,
                                              builderpointtype innertype);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
