// Point lists and .node files.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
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

// The points of a point list whose header is read; false after a message.
bool readpoints(qembraio &io, FILE *infile, int markers,
                const char *infilename) {
  if (!acceptcount(io.numberofpoints, infile, infilename, "points")) {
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

  inputline line;
  int dims = io.mesh_dim == 3 ? 3 : 2;
  for (std::size_t i = 0; i < n; i++) {
    char *stringptr = io.readnumberline(line, infile, infilename);
    int number = io.firstnumber + (int)i;
    char where[QEMBRA_FILENAMESIZE + 64];
    snprintf(where, sizeof where, "in point %d of %s", number, infilename);
    // A line that starts with a word ("nan 0 0"), which the line scanner
    // stepped over, is refused like any other bad value.
    char *first = line.data();
    while (*first == ' ' || *first == '\t') first++;
    if (first != stringptr) {
      double dummy;
      readreals(first, &dummy, 1, where);
      return false;
    }
    if (io.useindex) {
      if (i == 0) {
        int firstindex = toint(stringptr);
        if (firstindex == 0 || firstindex == 1) io.firstnumber = firstindex;
      }
      stringptr = nextfield(stringptr);
      number = io.firstnumber + (int)i;  // the first index sets the base
      snprintf(where, sizeof where, "in point %d of %s", number, infilename);
    }
    double *coord = &io.pointlist[i * 3];
    int got = readreals(stringptr, coord, dims, where);
    if (got < 0) return false;
    if (got < dims) {
      static const char *const axis[3] = {"x", "y", "z"};
      printf("Error:  Point %d has no %s coordinate.\n", number, axis[got]);
      return false;
    }
    if (dims == 2) coord[2] = 0.0;
    if (nattr > 0) {
      // Missing attributes stay 0.0.
      if (readreals(stringptr, &io.pointattributelist[i * nattr], nattr,
                    where) < 0) {
        return false;
      }
    }
    if (markers) {
      stringptr = firstnumberat(io, stringptr);
      io.pointmarkerlist[i] = *stringptr == '\0' ? 0 : toint(stringptr);
    }
  }
  return true;
}

}  // namespace

// A point list that fails, by a false or a thrown 1, is dropped whole:
// no point count stays behind without its coordinates.
bool qembraio::load_node_call(FILE *infile, int markers,
                              const char *infilename) {
  bool ok = false;
  try {
    ok = readpoints(*this, infile, markers, infilename);
  } catch (...) {
    dropcoordinates(*this);
    throw;
  }
  if (!ok) dropcoordinates(*this);
  return ok;
}

bool readnodeheader(qembraio &io, inputline &line, FILE *infile,
                    const char *infilename, int *markers) {
  *markers = 0;
  char *stringptr = io.readnumberline(line, infile, infilename);
  char *text = line.data();
  if (std::strstr(text, "rbox") != nullptr) {
    // "dim rbox ..." then a line with the count; points carry no index.
    io.mesh_dim = toint(text);
    stringptr = io.readnumberline(line, infile, infilename);
    io.numberofpoints = toint(stringptr);
    io.useindex = false;
    return true;
  }
  char *end = nullptr;
  io.numberofpoints = toint(text, &end);
  stringptr = io.findnextnumber(end != text ? end : stringptr);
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

  inputline line;
  int markers = 0;
  readnodeheader(*this, line, infile, nodefilename, &markers);
  if ((long long)numberofpoints < (long long)mesh_dim + 1) {
    printf("Input error:  Qembra needs at least %d points.\n",
           mesh_dim < INT_MAX ? mesh_dim + 1 : INT_MAX);
    numberofpoints = 0;  // declared, never read
    infile.close();
    return false;
  }
  bool okflag = load_node_call(infile, markers, nodefilename);
  infile.close();
  return okflag;
}

}  // namespace QEMBRA_NS
