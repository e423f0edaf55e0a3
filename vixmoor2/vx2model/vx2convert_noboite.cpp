// The ghs3d volume mesh converter: a .noboite file becomes the generator's
// .1.ele and .1.node files. The file is one stream of numbers across line
// ends: three counts, 14 integers, the corners, then the coordinates, and
// nothing after them (the counts must take every number). The
// file is read and checked whole before an output is opened, and both
// outputs are written whole or not at all.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "vx2model/vx2convert.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"
#include "vx2model/vx2writefile.h"

using vx2convert::file;
using vx2query::outfile;

namespace {

void trailer(FILE* f, const std::string& path) {
  std::fprintf(f, "# %s\n", path.c_str());
  std::fprintf(f, "# Converted by Vixmoor: conv_ghs3dmesh().\n");
  std::fputs(vx2convert::kAuthorLine, f);
}

struct header {
  int ele = 0, node = 0, fixed = 0;
};

// One count of the header; a missing one is 0.
bool headercount(vx2convert::input& in, const char* what, int& count, bool needed) {
  std::string field;
  long long n = 0;
  if (!in.nextfield(field)) field = "0";
  if (vx2convert::tocount(field, n)) {
    count = (int)n;
    return true;
  }
  if (!vx2convert::toint(field, count)) {
    vx2printf("Error in reading header:  %s = %s is not a count on line %ld in file %s.\n", what,
              field.c_str(), in.line(), in.path().c_str());
    return false;
  }
  if (needed) vx2printf("Error in reading header:  %s = %d.\n", what, count);
  return !needed;
}

bool readheader(vx2convert::input& in, header& h) {
  std::string field;
  if (!in.nextfield(field)) {
    vx2printf("Error in reading header:  No number of elements.\n");
    return false;
  }
  long long n = 0;
  if (!vx2convert::tocount(field, n)) {
    int small = 0;
    if (vx2convert::toint(field, small))
      vx2printf("Error in reading header:  ele = %d.\n", small);
    else
      vx2printf("Error in reading header:  ele = %s is not a count on line %ld in file %s.\n",
                field.c_str(), in.line(), in.path().c_str());
    return false;
  }
  h.ele = (int)n;
  if (!headercount(in, "node", h.node, true) || !headercount(in, "fixed-node", h.fixed, false))
    return false;
  if (h.fixed < 1) vx2printf("Warning in reading header:  fixed-node = %d.\n", h.fixed);
  for (int i = 0; i < 14; i++) {
    int unused;
    if (!in.nextfield(field)) {
      vx2printf("Error in reading header:  %d integer of 14 are missing.\n", 14 - i);
      return false;
    }
    if (!vx2convert::toint(field, unused)) {
      vx2printf("Error in reading header:  Invalid number \"%s\" on line %ld in file %s.\n",
                field.c_str(), in.line(), in.path().c_str());
      return false;
    }
  }
  return true;
}

// The mesh as read: corners (four a tetrahedron) and coordinates (three a
// node), checked whole before any output is opened, so that a refused file
// announces no output.
struct volume {
  std::vector<int> corners;
  std::vector<double> xyz;
};

bool readelements(vx2convert::input& in, const header& h, volume& v) {
  std::string field;
  for (int i = 0; i < h.ele; i++) {
    for (int k = 0; k < 4; k++) {
      int c = 0;
      if (!in.nextfield(field)) {
        vx2printf("Error in reading elements:  %d tets are missing.\n", h.ele - i);
        return false;
      }
      if (!vx2convert::toint(field, c) || c < 1 || c > h.node) {
        vx2printf("Error in reading elements:  tet %d has corner %s, not one of the %d nodes, on "
                  "line %ld in file %s.\n", i + 1, field.c_str(), h.node, in.line(),
                  in.path().c_str());
        return false;
      }
      v.corners.push_back(c);
    }
  }
  return true;
}

// A coordinate: a decimal number, finite and one the generator computes
// with, so that the mesh written can be read back by every road.
bool coordinate(vx2convert::input& in, const std::string& field, int node, double& x) {
  if (!vx2convert::toreal(field, x)) {
    vx2printf("Error in reading nodes:  node %d has coordinate \"%s\", no number, on line %ld in "
              "file %s.\n", node, field.c_str(), in.line(), in.path().c_str());
    return false;
  }
  if (!std::isfinite(x)) {
    vx2printf("Error in reading nodes:  node %d has coordinate %s on line %ld in file %s; a "
              "coordinate must be finite.\n", node, field.c_str(), in.line(), in.path().c_str());
    return false;
  }
  return true;
}

bool readnodes(vx2convert::input& in, const header& h, volume& v) {
  std::string field;
  for (int i = 0; i < h.node; i++) {
    double x[3];
    for (int k = 0; k < 3; k++) {
      if (!in.nextfield(field)) {
        vx2printf("Error in reading nodes:  %d nodes are missing.\n", h.node - i);
        return false;
      }
      if (!coordinate(in, field, i + 1, x[k])) return false;
    }
    if (!vx2_point_in_range(x, i + 1)) {
      vx2printf("  on line %ld in file %s.\n", in.line(), in.path().c_str());
      return false;
    }
    v.xyz.insert(v.xyz.end(), x, x + 3);
  }
  return true;
}

// Counts smaller than the data would shift every node that follows: a
// number after the last node is refused.
bool nothingmore(vx2convert::input& in, const header& h) {
  std::string field;
  if (!in.nextfield(field)) return true;
  vx2printf("Error:  %s holds more numbers than its counts (%d tets, %d nodes) take: \"%s\" on "
            "line %ld is one more.\n", in.path().c_str(), h.ele, h.node, field.c_str(), in.line());
  return false;
}

void writeelements(FILE* out, const header& h, const volume& v) {
  std::fprintf(out, "%d  4  0\n", h.ele);
  for (int i = 0; i < h.ele; i++) {
    const int* c = &v.corners[4 * (size_t)i];
    std::fprintf(out, "%d  %4d %4d %4d %4d\n", i + 1, c[0], c[1], c[2], c[3]);
  }
}

void writenodes(FILE* out, const header& h, const volume& v) {
  std::fprintf(out, "%d  3  0  0\n", h.node);
  for (int i = 0; i < h.node; i++) {
    const double* x = &v.xyz[3 * (size_t)i];
    std::fprintf(out, "%d  %16.17g %16.17g %16.17g\n", i + 1, x[0], x[1], x[2]);
  }
}

}  // namespace

bool vixmoor2::conv_ghs3dmesh(const char* name) {
  std::string base = vx2names::copyname(name);
  vx2names::cutsuffix(base, ".noboite");
  std::string path = base + ".noboite", ele = base + ".1.ele", node = base + ".1.node";
  if (!vx2_input_usable(path, true)) return false;  // an empty one is said below
  file f = vx2convert::openin(path, "Error:  Fail to open file %s\n");
  if (!f) return false;
  vx2printf("Open file %s.\n", path.c_str());
  vx2convert::input in(f.get(), path);
  header h;
  volume v;
  if (!vx2_guard([&] {
        return readheader(in, h) && readelements(in, h, v) && readnodes(in, h, v) &&
               nothingmore(in, h);
      }))
    return false;
  // Both refusals are decided before either output is announced.
  outfile eleout, nodeout;
  if (!eleout.open(ele) || !nodeout.open(node)) return false;
  vx2printf("Open file %s.\n", ele.c_str());
  writeelements(eleout.get(), h, v);
  trailer(eleout.get(), ele);
  vx2printf("Open file %s.\n", node.c_str());
  writenodes(nodeout.get(), h, v);
  trailer(nodeout.get(), node);
  if (!eleout.finish() || !nodeout.finish() || !vx2query::commit_all({&eleout, &nodeout})) return false;
  vx2printf("  %d tets.\n", h.ele);
  vx2printf("  %d nodes.\n", h.node);
  return true;
}
