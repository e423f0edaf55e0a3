// Point lists and .node files.
#include "qembra142/io/io_internal.h"
#include "qembra142/qembraio.h"

#include <climits>
#include <cstring>

namespace qembra_142 {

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

}  // namespace

bool qembraio::load_node_call(FILE *infile, int markers,
                              const char *infilename) {
  if (!acceptcount(numberofpoints, infile, infilename, "points")) return false;
  // Missing attribute values read as 0.0, so the file size bounds nothing
  // here; an attribute count beyond it is still taken as a broken header.
  if (checkcount(numberofpointattributes, infile) != COUNT_OK) {
    printf("Input error:  Invalid number of point attributes %d in %s.\n",
           numberofpointattributes, infilename);
    return false;
  }
  std::size_t n = numberofpoints > 0 ? (std::size_t)numberofpoints : 0;
  pointlist = allocarray<double>(n * 3);
  if (numberofpointattributes > 0) {
    pointattributelist =
        allocarray<double>(n * (std::size_t)numberofpointattributes);
  }
  if (markers) {
    pointmarkerlist = allocarray<int>(n);
  }
  if (numberofpoints <= 0) return true;

  char inputline[QEMBRA_INPUTLINESIZE];
  std::size_t coordindex = 0, attribindex = 0;
  for (int i = 0; i < numberofpoints; i++) {
    char *stringptr = readnumberline(inputline, infile, infilename);
    if (useindex) {
      if (i == 0) {
        int first = toint(stringptr);
        if (first == 0 || first == 1) firstnumber = first;
      }
      stringptr = findnextnumber(stringptr);
    }
    static const char *const axis[3] = {"x", "y", "z"};
    int dims = mesh_dim == 3 ? 3 : 2;
    for (int d = 0; d < 3; d++) {
      if (d == 2 && dims == 2) {
        pointlist[coordindex++] = 0.0;
        break;
      }
      if (d > 0) stringptr = findnextnumber(stringptr);
      if (*stringptr == '\0') {
        printf("Error:  Point %d has no %s coordinate.\n", firstnumber + i,
               axis[d]);
        dropcoordinates(*this);
        return false;
      }
      pointlist[coordindex++] = toreal(stringptr);
    }
    for (int j = 0; j < numberofpointattributes; j++) {
      stringptr = findnextnumber(stringptr);
      pointattributelist[attribindex++] =
          *stringptr == '\0' ? 0.0 : toreal(stringptr);
    }
    if (markers) {
      stringptr = findnextnumber(stringptr);
      pointmarkerlist[i] = *stringptr == '\0' ? 0 : toint(stringptr);
    }
  }
  return true;
}

bool readnodeheader(qembraio &io, char *inputline, FILE *infile,
                    const char *infilename, int *markers) {
  *markers = 0;
  char *stringptr = io.readnumberline(inputline, infile, infilename);
  if (std::strstr(inputline, "rbox") != nullptr) {
    // "dim rbox ..." then a line with the count; points carry no index.
    io.mesh_dim = toint(inputline);
    stringptr = io.readnumberline(inputline, infile, infilename);
    io.numberofpoints = toint(stringptr);
    io.useindex = false;
    return true;
  }
  char *end = nullptr;
  io.numberofpoints = toint(inputline, &end);
  stringptr = io.findnextnumber(end != inputline ? end : stringptr);
  io.mesh_dim = *stringptr == '\0' ? 3 : toint(stringptr);
  stringptr = io.findnextnumber(stringptr);
  io.numberofpointattributes = *stringptr == '\0' ? 0 : toint(stringptr);
  stringptr = io.findnextnumber(stringptr);
  *markers = *stringptr == '\0' ? 0 : toint(stringptr);
  return true;
}

bool qembraio::load_node(const char *filename) {
  char nodefilename[QEMBRA_FILENAMESIZE];
  if (!makename(nodefilename, filename, ".node")) return false;
  filehandle infile(fopen(nodefilename, "r"));
  if (infile == nullptr) {
    printf("File I/O Error:  Cannot access file %s.\n", nodefilename);
    return false;
  }
  printf("Opening %s.\n", nodefilename);

  char inputline[QEMBRA_INPUTLINESIZE];
  int markers = 0;
  readnodeheader(*this, inputline, infile, nodefilename, &markers);
  if ((long long)numberofpoints < (long long)mesh_dim + 1) {
    printf("Input error:  Qembra needs at least %d points.\n",
           mesh_dim < INT_MAX ? mesh_dim + 1 : INT_MAX);
    infile.close();
    return false;
  }
  bool okflag = load_node_call(infile, markers, nodefilename);
  infile.close();
  return okflag;
}

}  // namespace qembra_142
