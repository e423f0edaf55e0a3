// An independent check of a written mesh against its PLC: its own reader
// of the .node, .ele and .face files and exact arithmetic (behind a
// floating-point filter that only decides what it is sure of), no
// code of the generator. Each check returns what it found wrong, one line
// per fault ("" when the mesh passes).
#ifndef QEMBRASAMPLES_MESHAUDIT_H
#define QEMBRASAMPLES_MESHAUDIT_H

#include <array>
#include <map>
#include <string>
#include <vector>

#include "qembrasamples/plcsamples.h"

namespace qembra_samples {

struct auditedmesh {
  std::vector<std::array<double, 3>> points;  // by position (number - first)
  std::vector<std::array<int, 4>> tets;       // positions
  std::vector<double> attributes;             // first attribute per tetrahedron, if any
  std::vector<std::array<int, 3>> faces;      // positions
  // The six edge nodes of each tetrahedron of a second-order mesh (none
  // otherwise), on the corner pairs 01, 12, 20, 03, 31, 32.
  std::vector<std::array<int, 6>> edgenodes;
};

// Reads stem.node, stem.ele and stem.face; the error text, "" on success.
std::string readaudited(const std::string& stem, auditedmesh& m);

// Every tetrahedron of non-zero volume; every face in one or two of them,
// the faces in one a written triangle; the volumes adding up to `volume`
// (not compared when `volume` is not a number) within `slack`.
std::string auditvolume(const auditedmesh& m, double volume, double slack = 1e-9);
// Every polygon side shared by exactly two polygons: a closed surface (a
// facet inside the volume or a dangling one leaves sides single).
bool closedsurface(const plcsample& s);
// The volume a closed surface of consistently oriented facets encloses,
// summed exactly over the fans of its polygons.
double enclosedvolume(const plcsample& s);
// How far the volume a mesh fills may differ from the enclosed volume: the
// polygons a little bent out of their planes are triangulated otherwise
// than the fans the enclosed volume sums.
double enclosedslack(const plcsample& s);
// Every segment of the PLC (polygon edges) a chain of mesh edges through
// the vertices on it; every facet covered by written triangles in its
// plane.
std::string auditboundary(const auditedmesh& m, const plcsample& s);
// The region attribute of every tetrahedron: `left` where its centroid
// has a coordinate `axis` (0 x, 1 y, 2 z) below cut, else `right`.
std::string auditregions(const auditedmesh& m, double cut, double left, double right,
                         int axis = 0);
// A second-order mesh that conforms: every edge of a tetrahedron has one
// node, the same in every tetrahedron at the edge, at the edge's midpoint,
// and no node on two edges; no two points at one place.
std::string auditsecondorder(const auditedmesh& m);
// Every radius-edge ratio at most `ratio` and every volume at most
// `volume` (a bound <= 0: none), both within a relative 1e-9; with region
// bounds, the bound of a tetrahedron's attribute replaces `volume`.
std::string auditquality(const auditedmesh& m, double ratio, double volume,
                         const std::map<double, double>& regionbounds = {});
// auditquality(), but neither bound is required of a tetrahedron with a
// corner on a sharp segment of the PLC: one whose two facets meet at
// less than 60 degrees, or one that meets another segment at less than
// 60 degrees at an end where the surface is not smooth (the angles of
// the polygons there sum to less than 330 degrees). Refinement keeps its
// points away from such segments.
std::string auditqualityawayfromsharp(const auditedmesh& m, const plcsample& s, double ratio,
                                      double volume,
                                      const std::map<double, double>& regionbounds = {});
// The audit of a closed surface whose polygons lie off their planes by a
// rounding of their coordinates: the tetrahedra and the segments exactly,
// the volume and the area of the boundary to a relative 1e-6, since the
// input's volume and its polygons' planes hang on diagonals it does not
// give. The last argument (what the run printed) is not looked at.
std::string auditroundedsurface(const auditedmesh& m, const plcsample& s, const std::string&);
// The count a run printed at -V in its lines "  N tetrahedra remain above
// the <bound> bound ..." ("volume", "radius-edge"), summed over the rules
// they name; 0 when it printed none.
long printedoverbound(const std::string& printed, const std::string& bound);
// Each vertex at z = 0 has one at z = 1 with equal x and y, and back.
std::string auditperiodic(const auditedmesh& m);

// The two lines a run with -CC prints when its mesh and its boundary pass
// the generator's own consistency checks.
inline constexpr char kConsistent[] =
    "  In my studied opinion, the mesh appears to be consistent.";
inline constexpr char kConnected[] = "  Mesh boundaries connected correctly.";

// What a whole run came to: the integer it threw (0 none), what it
// printed, and the mesh it wrote, read back (readerror: why it was not).
struct auditedrun {
  int code = 0;
  std::string printed;
  auditedmesh mesh;
  std::string readerror;
};

}  // namespace qembra_samples

#endif
