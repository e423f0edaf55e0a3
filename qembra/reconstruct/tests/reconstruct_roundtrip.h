// Round trip of a written mesh through the reconstruction (-r): the mesh
// files of a run are read back, rebuilt and written again, and what came
// out is compared with what went in. Any test that has written a mesh with
// neighbours (-n) can apply it, whatever built that mesh.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_RECONSTRUCT_TESTS_RECONSTRUCT_ROUNDTRIP_H
#define QEMBRA142_RECONSTRUCT_TESTS_RECONSTRUCT_ROUNDTRIP_H

#include <array>
#include <set>
#include <string>

namespace QEMBRA_NS {
namespace testing_mesh {

typedef std::set<std::array<int, 3>> triangleset;

struct roundtrip {
  int code = -1;            // what the -r run threw (0: none)
  std::string printed;      // what it printed
  bool sameele = false;     // .ele written again line for line
  bool sameneigh = false;   // .neigh likewise (the comment naming the
                            // run's switches aside)
  triangleset expected;     // faces once in the .ele, or between regions
  triangleset subfaces;     // the faces of the -r run's .face file
  int checkcode = -1;       // the -rCC run: what it threw and printed
  std::string checked;
};

// Reads stem.node/.ele and, when there, stem.face as given triangles
// (stem.neigh must be there for the neighbour comparison), runs
// "rnQ" + switches into stem + ".r", then "rCC" + switches into
// stem + ".c". The expected subfaces are computed from the .ele alone: the
// faces of one tetrahedron, and the faces of two whose last attributes
// differ.
roundtrip reconstructagain(const std::string& stem, const std::string& switches = "");

// The triangles of a .face file as sorted corner triples; empty when the
// file cannot be read.
triangleset facefile(const std::string& path);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
