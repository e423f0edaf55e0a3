// The headers of the point lists the model reads (.node files, and the node
// section of .poly and .smesh files): the model is three-dimensional, so a
// list of another dimension, or a file whose first line is no header, is
// refused by file and line before the generator's reader takes it for points
// of another kind. Also the added-points reader, which takes any count.
#include <cstdio>
#include <string>
#include <vector>

#include "stdsys/inputfile.h"
#include "vx2model/vx2convert.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"
#include "stdsys/filehold.h"

namespace {

// The first line of a file that holds more than blanks and a comment, with
// the comment cut; false at the end of the file.
bool headerline(vx2convert::input& in, std::string& line) {
  while (in.nextline(line)) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool vx2_node_header(vx2convert::input& in, vx2NodeHeader& h) {
  std::string line;
  if (!headerline(in, line)) {
    vx2printf("Error:  %s holds no header (\"<points> 3 <attributes> <markers>\").\n",
              in.path().c_str());
    return false;
  }
  h.line = in.line();
  std::vector<std::string> f = vx2names::fields(line.c_str(), " \t\r");
  int* value[4] = {&h.count, &h.dim, &h.attrs, &h.markers};
  for (size_t k = 0; k < f.size() && k < 4; k++)
    if (!vx2convert::toint(f[k], *value[k])) {
      vx2printf("Error:  Invalid number \"%s\" in the header on line %ld in file %s.\n",
                f[k].c_str(), h.line, in.path().c_str());
      return false;
    }
  // Fields left out take the reader's defaults: dimension 3, none else.
  if (f.size() > 4 || h.count < 0 || h.dim != 3) {
    vx2printf("Error:  The header \"%s\" on line %ld in file %s is no header of 3-D points "
              "(\"<points> 3 <attributes> <markers>\"%s).\n", line.c_str(), h.line,
              in.path().c_str(),
              h.dim != 3 && f.size() > 1 ? "; the model reads 3-D points only" : "");
    return false;
  }
  return true;
}

bool vx2_node_file_3d(const std::string& path) {
  if (!vx2_input_usable(path)) return false;
  vx2convert::file f(filehold_open_read(path, 60000));
  if (!f) return true;  // the reader names the missing file
  vx2convert::input in(f.get(), path);
  vx2NodeHeader h;
  return vx2_guard([&] { return vx2_node_header(in, h); });
}

bool vx2_plc_file_3d(const char* name) {
  vx2names::plcname n = vx2names::splitplc(name);
  if (!n.poly && !n.smesh) return vx2_node_file_3d(n.base + ".node");
  std::string path = n.base + (n.smesh ? ".smesh" : ".poly");
  vx2convert::file f(filehold_open_read(path, 60000));
  if (!f) return true;
  vx2convert::input in(f.get(), path);
  vx2NodeHeader h;
  if (!vx2_guard([&] { return vx2_node_header(in, h); })) return false;
  // No points in the PLC file: they are read from the .node file.
  return h.count > 0 || vx2_node_file_3d(n.base + ".node");
}

bool vx2_input_usable(const std::string& path, bool folder_only) {
  std::string problem = fileInputProblem(path.c_str());
  if (problem.empty() || (folder_only && problem.find("directory") == std::string::npos))
    return true;
  vx2printf("Error:  %s %s.\n", path.c_str(), problem.c_str());
  return false;
}

bool vixmoor2::load_addpoint(const char* base) {
  std::string path = vx2names::copyname(base) + ".node";
  vx2io io;
  auto read = [&] {
    if (!vx2_input_usable(path)) return false;
    vx2convert::file f(filehold_open_read(path, 60000));
    if (!f) {
      vx2printf("File I/O Error:  Cannot access file %s.\n", path.c_str());
      return false;
    }
    vx2printf("Opening %s.\n", path.c_str());
    vx2convert::input in(f.get(), path);
    vx2NodeHeader h;
    if (!vx2_node_header(in, h)) return false;
    // Any count: added points need no four to span a volume.
    io.numberofpoints = h.count;
    io.mesh_dim = 3;
    io.numberofpointattributes = h.attrs;
    return h.count == 0 || io.load_node_call(f.get(), h.markers, path.c_str());
  };
  bool ok = vx2_guard(read) && load_addpoint_io(&io);
  if (!ok) vx2printf("Error:  No additional points be loaded.\n");
  return ok;
}
