// An object read apart from the model: the loaders fill one completely and
// only then hand it to the model, so that a failed read or mesh leaves the
// model as it was. Also the guards that keep the generator's thrown integers
// inside the model's operations.
#ifndef VX2MODEL_VX2LOADED_H
#define VX2MODEL_VX2LOADED_H

#include <memory>
#include <string>
#include <vector>

#include "qembra/qembraio.h"
#include "vx2model/vx2records.h"

namespace qembra_142 {
class qembrabehavior;
class qembramesh;
}  // namespace qembra_142

struct vx2Loaded {
  int firstnumber = 0;
  double box[6] = {0, 0, 0, 0, 0, 0};  // xmin, xmax, ymin, ymax, zmin, zmax
  int npoints = 0;
  std::unique_ptr<vx2Point[]> points;
  std::unique_ptr<int[]> marks;  // npoints + 1 entries, all 0
  int ntets = 0;
  std::unique_ptr<vx2Tetrahedron[]> tets;
  int ntris = 0;
  std::unique_ptr<vx2Triangle[]> tris;
  int nsegs = 0;
  std::unique_ptr<vx2Segment[]> segs;
  std::vector<int> regions;  // sorted
  std::vector<int> markers;  // sorted
  int kind = 0;

  // The point of number n, or null when no point has it.
  vx2Point* point(int n) const {
    int i = n - firstnumber;
    return i >= 0 && i < npoints ? &points[i] : nullptr;
  }
};

// Copies the points of a structure: numbers from its first index, the
// bounding box and a zeroed mark table.
void vx2_load_points(const qembra_142::qembraio& io, vx2Loaded& l);

// Sets up a generator mesh over io with the given switches, as far as the
// copied points: the step every loader that drives the generator starts
// with. Bad switches throw 1.
void vx2_start_mesh(qembra_142::qembramesh& m, qembra_142::qembrabehavior& b,
                    qembra_142::qembraio& io, const char* switches);

// A triangle's norm = (p0 - p1) x (p0 - p2), not normalised.
void vx2_triangle_normal(vx2Triangle& t);

// The index of v in the sorted table.
int vx2_table_index(const std::vector<int>& table, int v);

// Adds v to a table kept unsorted while filling.
void vx2_table_add(std::vector<int>& table, int v);

// An exchange structure that is released on every way out.
struct vx2io : qembra_142::qembraio {
  vx2io() { initialize(); }
  ~vx2io() { deinitialize(); }
  vx2io(const vx2io&) = delete;
  vx2io& operator=(const vx2io&) = delete;
};

// Reads the PLC file a name gives: a .smesh name its .smesh file, a .poly
// name its .poly file, any other name (with or without ".node") its .node
// file. A thrown code is the caller's to catch (vx2_guard).
bool vx2_read_plc(vx2io& io, const char* name);
// A point list's header as read: its line and the four counts.
struct vx2NodeHeader {
  long line = 0;
  int count = 0, dim = 3, attrs = 0, markers = 0;
};
namespace vx2convert {
class input;
}
// Reads the header of a point list (the first line that holds more than a
// comment); false after a message naming the file and the line when it is
// missing, malformed or of other than 3-D points. The input is left after
// the header's line.
bool vx2_node_header(vx2convert::input& in, vx2NodeHeader& h);
// The same check on the .node file at `path`, and on the point list a PLC
// name reads (its .poly or .smesh file, and the .node beside it when that
// holds the points); true when the file is missing (its reader says so).
bool vx2_node_file_3d(const std::string& path);
bool vx2_plc_file_3d(const char* name);
// False after one message when `path` is a folder, an empty or a blank
// file (a folder only, with `folder_only`: for readers that say themselves
// that a file holds nothing); a missing file is left to its reader.
bool vx2_input_usable(const std::string& path, bool folder_only = false);
// Reads an ASCII PLY file; a binary one is refused with one line that
// says what to do, before the generator's reader sees it.
bool vx2_read_ply(vx2io& io, const char* name);

// Whether every facet of a read surface is one triangle and no holes, all its corners among the points: a surface the
// batch writers below can write as it is.
bool vx2_plain_surface(const qembra_142::qembraio& io);
// Whether every coordinate is one the generator computes with (finite, 0 or
// of a magnitude from 2^-100 to 2^100); false after its message naming the
// first point that is not. The batch writers keep to the generator's rule,
// so no road writes what another refuses to read. `file`, when given, is
// named after the message as the file the point was read from.
bool vx2_points_in_range(const qembra_142::qembraio& io, const char* file = nullptr);
// The same for one point (x, y, z) numbered `number`.
bool vx2_point_in_range(const double* xyz, int number);
// An STL surface gives every corner once for each triangle at it; the
// generator takes such input as one point per corner, without a word about
// each repeat. Written for the generator in another format the repeats
// would be points of their own, each reported as it is met, and so would
// corners closer than the generator's tolerance (relative to the bounding
// box), which it unifies. This keeps the first point (in file order) of
// each such set, points the facets at it and says how many corners it
// moved; it returns how many points were dropped. Every vertex index must
// be valid (as the readers leave them).
int vx2_merge_repeated_corners(qembra_142::qembraio& io);
// False, after naming the first facet (of the file `name`) with two corners
// at one point, which the model's surface mesher refuses: after merging, a
// triangle of an STL file may be one.
bool vx2_facets_bound_something(const qembra_142::qembraio& io, const char* name);
// base.node and base.smesh (numbered from 1), or base.off, from such a
// surface, in the formats of save_plc and save_plc2off.
bool vx2_save_io_smesh(const qembra_142::qembraio& io, const std::string& base);
bool vx2_save_io_off(const qembra_142::qembraio& io, const std::string& base);

// Runs a step of the generator; a thrown integer (its message already
// printed) answers false.
template <class F>
bool vx2_guard(F f) {
  try {
    return f();
  } catch (int) {
    return false;
  }
}

// Seconds of processor time since `start`.
double vx2_seconds_since(long start);
long vx2_clock();

#endif
