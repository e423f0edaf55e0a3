// Point lists and .node files.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"
#include "qembra/qembraio.h"

#include <climits>
#include <cstring>

namespace QEMBRA_NS {

using namespace ioutil;

namespace {

void dropcoordinates(qembraio &io) {
  delete[] io.pointlist;
  io.pointlist = nullptr;
  delete[] io.pointattributelist;
  io.pointattributelist = nullptr;
  delete[] io.pointmarkerlist;
  io.pointmarkerlist = nullptr;
  io.numberofpoints = 0;
}

// What a point line holds, for the refusal of a value beyond it.
const char *pointlinewhat(bool index, int dims, int nattr, int markers) {
  static thread_local char buf[96];
  snprintf(buf, sizeof buf, "%s%d coordinates, %d attributes and %d marker%s",
           index ? "an index, " : "", dims, nattr, markers ? 1 : 0,
           markers ? "" : "s");
  return buf;
}

// The points of a point list whose header is read; false after a message.
bool readpoints(qembraio &io, inputline &line, FILE *infile, int markers,
                const char *infilename) {
  if (!acceptcount(io.numberofpoints, infile, infilename, "points", 0, kPointValues)) {
    return false;
  }
  // Missing attribute values read as 0.0, so the file size bounds nothing
  // here; an attribute count beyond it is still taken as a broken header.
  if (checkcount(io.numberofpointattributes, infile) != COUNT_OK) {
    printf("Input error:  Invalid number of point attributes %d in %s.\n",
           io.numberofpointattributes, infilename);
    return false;
  }
  std::size_t n = io.numberofpoints > 0 ? (std::size_t)io.numberofpoints : 0;
  int nattr = io.numberofpointattributes;
  // The attributes stand on their points' lines, so together they cannot
  // outnumber the bytes left: a header asking for more is broken.
  if (nattr > 0 &&
      checkcount((long long)n * (long long)nattr, infile) != COUNT_OK) {
    printf("Input error:  Invalid number of point attributes %d in %s.\n",
           nattr, infilename);
    return false;
  }
  io.pointlist = allocarray<double>(n * 3);
  if (nattr > 0) {
    io.pointattributelist = allocarray<double>(n * (std::size_t)nattr);
  }
  if (markers) io.pointmarkerlist = allocarray<int>(n);

  int dims = io.mesh_dim == 3 ? 3 : 2;
  for (std::size_t i = 0; i < n; i++) {
    linefields f(line, readvalueline(line, infile, infilename));
    int number = io.firstnumber + (int)i;
    if (io.useindex) {
      int index = 0;
      f.integer(&index);
      if (!checkpointindex(io.firstnumber, f, i, index)) return false;
      number = io.firstnumber + (int)i;  // the first index sets the base
    }
    double *coord = &io.pointlist[i * 3];
    for (int d = 0; d < dims; d++) {
      if (!f.real(&coord[d])) {
        static const char *const axis[3] = {"x", "y", "z"};
        printf("Error:  Point %d has no %s coordinate.\n", number, axis[d]);
        return false;
      }
    }
    if (dims == 2) coord[2] = 0.0;
    // Missing attributes stay 0.0, a missing marker 0.
    for (int j = 0; j < nattr; j++) {
      f.real(&io.pointattributelist[i * nattr + j]);
    }
    if (markers) f.integer(&io.pointmarkerlist[i]);
    f.end(pointlinewhat(io.useindex, dims, nattr, markers));
  }
  return true;
}

}  // namespace

// A point list that fails, by a false or a thrown 1, is dropped whole:
// no point count stays behind without its coordinates.
bool loadpoints(qembraio &io, inputline &line, FILE *infile, int markers,
                const char *infilename) {
  bool ok = false;
  try {
    ok = readpoints(io, line, infile, markers, infilename);
  } catch (...) {
    dropcoordinates(io);
    throw;
  }
  if (!ok) dropcoordinates(io);
  return ok;
}

bool qembraio::load_node_call(FILE *infile, int markers,
                              const char *infilename) {
  inputline line;
  line.continuefrom(infile);
  line.setname(infilename);
  return loadpoints(*this, line, infile, markers, infilename);
}

bool readnodeheader(qembraio &io, inputline &line, FILE *infile,
                    const char *infilename, int *markers) {
  *markers = 0;
  char *stringptr = io.readnumberline(line, infile, infilename);
  char *text = line.data();
  if (std::strstr(text, "rbox") != nullptr) {
    // "dim rbox ..." then a line with the count; points carry no index.
    io.mesh_dim = toint(text);
    linefields count(line, io.readnumberline(line, infile, infilename));
    count.integer(&io.numberofpoints);
    count.end("the number of points");
    io.useindex = false;
  } else {
    readpointheader(io, line, stringptr, markers);
  }
  if (io.mesh_dim != 2 && io.mesh_dim != 3) {
    printf("Input error:  Qembra only works for 2D & 3D point sets.\n");
    io.numberofpoints = 0;  // declared, never read
    return false;
  }
  return true;
}

bool loadaddpoints(qembraio &io, const char *filename) {
  char nodefilename[QEMBRA_FILENAMESIZE];
  if (!makename(nodefilename, filename, ".a.node")) return false;
  filehandle infile(openinput(nodefilename));
  if (infile == nullptr) {
    printf("Warning:  No additional points: %s cannot be opened.\n",
           nodefilename);
    return true;
  }
  printf("Opening %s.\n", nodefilename);
  inputline line;
  int markers = 0;
  // Any count: added points need no four to span a volume.
  return readnodeheader(io, line, infile, nodefilename, &markers) &&
         loadpoints(io, line, infile, markers, nodefilename) &&
         refusetrailingvalues(line, infile, nodefilename);
}

bool qembraio::load_node(const char *filename) {
  char nodefilename[QEMBRA_FILENAMESIZE];
  if (!makename(nodefilename, filename, ".node")) return false;
  filehandle infile(openinput(nodefilename));
  if (infile == nullptr) {
    printf("File I/O Error:  Cannot access file %s.\n", nodefilename);
    return false;
  }
  printf("Opening %s.\n", nodefilename);

  inputline line;
  int markers = 0;
  if (!readnodeheader(*this, line, infile, nodefilename, &markers)) return false;
  if ((long long)numberofpoints < (long long)mesh_dim + 1) {
    printf("Input error:  Qembra needs at least %d points.\n",
           mesh_dim < INT_MAX ? mesh_dim + 1 : INT_MAX);
    numberofpoints = 0;  // declared, never read
    infile.close();
    return false;
  }
  bool okflag = loadpoints(*this, line, infile, markers, nodefilename) &&
                refusetrailingvalues(line, infile, nodefilename);
  infile.close();
  return okflag;
}

}  // namespace QEMBRA_NS
