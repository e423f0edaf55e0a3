// Point files of 1.4.1: the point lines of .node, .poly and .smesh files and
// mesh inputs, and the points to add with -i ("-a.node").
#include "qembra141/io/io_readers.h"
#include "qembra141/qembraio.h"
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"

namespace qembra_141 {

using namespace ioutil;

namespace {

// The point lists of a read that failed, and the count that described them.
void droppoints(qembraio& io, bool markers) {
  delete[] io.pointlist;
  io.pointlist = nullptr;
  if (markers) {
    delete[] io.pointmarkerlist;
    io.pointmarkerlist = nullptr;
  }
  if (io.numberofpointattributes > 0) {
    delete[] io.pointattributelist;
    io.pointattributelist = nullptr;
  }
  io.numberofpoints = 0;
}

// One point line after its index: coordinates (z 0 in 2-D), attributes
// and marker, each missing optional value 0. False after a coordinate
// message.
bool readpointline(qembraio& io, linefields& f, std::size_t i, int markers) {
  int number = (int)i + io.firstnumber;
  double* coord = &io.pointlist[i * 3];
  static const char* const axis[3] = {"x", "y", "z"};
  int dims = io.mesh_dim == 3 ? 3 : 2;
  for (int d = 0; d < dims; d++) {
    if (!f.real(&coord[d])) {
      printf("Error:  Point %d has no %s coordinate.\n", number, axis[d]);
      return false;
    }
  }
  int nattr = io.numberofpointattributes;
  for (int j = 0; j < nattr; j++) f.real(&io.pointattributelist[i * nattr + j]);
  if (markers) f.integer(&io.pointmarkerlist[i]);
  f.end("an index, the coordinates, the attributes and the marker");
  return true;
}

}  // namespace

bool checkpointheader(const qembraio& io) {
  if (io.mesh_dim != 2 && io.mesh_dim != 3) {
    printf("Input error:  Qembra only works for 2D & 3D point sets.\n");
    return false;
  }
  if (io.numberofpoints < io.mesh_dim + 1) {
    printf("Input error:  Qembra needs at least %d points.\n", io.mesh_dim + 1);
    return false;
  }
  return true;
}

bool makenames(char (*names)[QEMBRA_FILENAMESIZE], const char* base,
               const char* const* suffixes, int n) {
  for (int k = 0; k < n; k++) {
    if (!makename(names[k], base, suffixes[k])) return false;
  }
  return true;
}

bool readpointlist(qembraio& io, inputline& line, FILE* infile, int markers,
                   const char* infilename) {
  int& numberofpoints = io.numberofpoints;
  int& numberofpointattributes = io.numberofpointattributes;
  std::size_t n = numberofpoints > 0 ? (std::size_t)numberofpoints : 0;
  // Every point takes a line and its attributes stand on it: counts beyond
  // what is left of the file end it as reading them one by one would, and
  // an attribute count no line could hold is a broken header.
  if (!acceptcount(numberofpoints, infile, infilename, "points", 0, kPointValues)) return false;
  // A thrown refusal of a line leaves no points declared without their list.
  struct dropper {
    qembraio& io;
    bool markers;
    bool armed = true;
    ~dropper() {
      if (armed) droppoints(io, markers);
    }
  } guard{io, markers != 0};
  if (numberofpointattributes > 0 &&
      checkcount((long long)n * numberofpointattributes, infile) != COUNT_OK) {
    printf("Input error:  Invalid number of point attributes %d in %s.\n",
           numberofpointattributes, infilename);
    return false;
  }
  io.pointlist = allocarray<double>(n * 3);
  if (numberofpointattributes > 0) {
    io.pointattributelist = allocarray<double>(n * (std::size_t)numberofpointattributes);
  }
  if (markers) io.pointmarkerlist = allocarray<int>(n);

  for (std::size_t i = 0; i < n; i++) {
    linefields f(line, readvalueline(line, infile, infilename));
    int index = 0;
    f.integer(&index);
    if (!checkpointindex(io.firstnumber, f, i, index) ||
        !readpointline(io, f, i, markers)) {
      return false;
    }
  }
  guard.armed = false;
  return true;
}

bool qembraio::load_node_call(FILE* infile, int markers, const char* infilename) {
  inputline line;
  line.continuefrom(infile);
  line.setname(infilename);
  return readpointlist(*this, line, infile, markers, infilename);
}

bool qembraio::load_node(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, ".node")) return false;
  filehandle infile(openinput(infilename));
  if (infile == nullptr) {
    printf("File I/O Error:  Cannot access file %s.\n", infilename);
    return false;
  }
  printf("Opening %s.\n", infilename);
  inputline line;
  int markers = 0;
  readpointheader(*this, line, readnumberline(line, infile, infilename), &markers);
  if (!checkpointheader(*this)) return false;
  return readpointlist(*this, line, infile, markers, infilename) &&
         refusetrailingvalues(line, infile, infilename);
}

namespace {

void dropaddpoints(qembraio& io) {
  delete[] io.addpointlist;
  io.addpointlist = nullptr;
  io.numberofaddpoints = 0;
}

}  // namespace

bool qembraio::load_addnodes(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, "-a.node")) return false;
  filehandle infile(openinput(infilename));
  if (infile == nullptr) {
    printf("Warning:  Can't opening %s. Skipped.\n", infilename);
    numberofaddpoints = 0;
    return false;
  }
  printf("Opening %s.\n", infilename);
  inputline line;
  int count = 0;
  linefields(line, readnumberline(line, infile, infilename)).integer(&count);
  // A file that is there but refused ends the run, as a refused input does;
  // only a missing or empty one leaves the run without added points.
  refusenegative(count, "points", infilename);
  if (count == 0) {
    // No points, and none may follow the count.
    if (!refusetrailingvalues(line, infile, infilename)) throw 1;
    return false;
  }
  acceptcount(count, infile, infilename, "points", 0, kPointValues);
  numberofaddpoints = count;
  addpointlist = allocarray<double>((std::size_t)count * 3);
  static const char* const axis[3] = {"x", "y", "z"};
  for (int i = 0; i < count; i++) {
    linefields f(line, readvalueline(line, infile, infilename));
    readitemindex(f);
    for (int d = 0; d < 3; d++) {
      if (!f.real(&addpointlist[(std::size_t)i * 3 + d])) {
        printf("Error:  Point %d has no %s coordinate.\n", i + firstnumber, axis[d]);
        dropaddpoints(*this);
        throw 1;
      }
    }
    // Further fields (attributes, markers) are not read.
  }
  if (!refusetrailingvalues(line, infile, infilename)) {
    dropaddpoints(*this);
    throw 1;
  }
  return true;
}

}  // namespace qembra_141
