// Test-only construction of a mesh from a tetrahedron list: the points are
// transferred, every tetrahedron is oriented and bonded to its neighbours
// across shared faces, and optionally one subface per given triangle and one
// subsegment per edge of given segment chains are created and bonded.
// Without tetrahedra the triangles become subfaces of their own (a facet
// being meshed), in the corner order given.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_TESTS_MESHBUILDER_H
#define QEMBRA142_TESTS_MESHBUILDER_H

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qembra/qembramesh.h"
#include "qembra/tests/meshbuilder_bonds.h"
#include "qembra/tests/meshbuilder_data.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Fills an initialised-to-be structure from the data (lists numbered from
// data.firstnumber); the switches are not read.
void fillinput(qembraio& in, const meshinput& data);
// The points, tetrahedra and triangles of a filled structure, positions
// from 0 (firstnumber taken over from the structure).
meshinput readtetmesh(const qembraio& in);

// Owns the exchange structure, the switches and the mesh built from them
// (builtparts, meshbuilder_bonds.h). The tetrahedra come from the
// structure's tetrahedronlist and the subfaces from its trifacelist (both
// numbered from firstnumber).
class builtmesh : public builtparts {
public:
  explicit builtmesh(const meshinput& data);
  // Reads `basename`.node and .ele (and .face when present) with the
  // structure's own reader; the segments are given as chains of positions.
  builtmesh(const std::string& basename, const std::string& switches,
            const std::vector<std::vector<int>>& segments = {});
  ~builtmesh();
  builtmesh(const builtmesh&) = delete;
  builtmesh& operator=(const builtmesh&) = delete;

private:
  void build();
};

// Links the points of every segment chain after its first to a subsegment
// at them, as a generated mesh has them (the builder leaves the links
// empty); needs the point links of -p or -r.
void linksegmentpoints(builtmesh& bm);

// A whole run of `in` under a switch string, its files named `outbase` +
// suffix (and its mesh in `out` when not null): the integer thrown (0 for
// none, -1 when the switches do not parse), with what it printed. `addin`
// holds the additional points (-i), `bgmin` the background mesh (-m).
int wholerun(const std::string& switches, qembraio* in, const std::string& outbase, qembraio* out,
             std::string* printed, qembraio* addin = nullptr, qembraio* bgmin = nullptr);

// A mesh whose pools are laid out for a switch string; `prepare` fills the
// input before the layout is computed.
struct poolmesh {
  qembraio in;
  qembrabehavior b;
  qembramesh m;
  explicit poolmesh(const char* switches, const std::function<void(qembraio&)>& prepare = {});
  ~poolmesh();
  poolmesh(const poolmesh&) = delete;
  poolmesh& operator=(const poolmesh&) = delete;
  void setpoints(const std::vector<double>& xyz);
};

// The volume of the live tetrahedra.
double meshvolume(qembramesh& m);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
