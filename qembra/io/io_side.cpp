// Side files (.mtr, .var, .pbc) and Voronoi diagrams (.v.node, .v.edge).
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/qembraio.h"

#include <cstring>

namespace QEMBRA_NS {

using namespace ioutil;

bool qembraio::load_mtr(const char *filename) {
  char mtrfilename[QEMBRA_FILENAMESIZE];
  if (!makename(mtrfilename, filename, ".mtr")) return false;
  filehandle infile(fopen(mtrfilename, "r"));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", mtrfilename);

  inputline line;
  char *stringptr = readnumberline(line, infile, mtrfilename);
  stringptr = findnextnumber(stringptr);  // the writer's point count
  int count = numberofpointmtrs;
  if (*stringptr != '\0') count = toint(stringptr);
  if (count == 0) count = 1;
  if (count < 0) {
    printf("Input error:  Negative number of metric values (%d) in %s.\n",
           count, mtrfilename);
    return false;
  }
  numberofpointmtrs = count;
  // Nothing is allocated without points, so the count needs no bound then.
  if (numberofpoints <= 0) return true;
  // Every value of a point stands on the point's line.
  if (!acceptcount(count, infile, mtrfilename, "metric values") ||
      !acceptcount((long long)numberofpoints * count, infile, mtrfilename,
                   "metric values")) {
    return false;
  }

  std::size_t n = (std::size_t)numberofpoints;
  std::size_t m = (std::size_t)numberofpointmtrs;
  pointmtrlist = allocarray<double>(n * m);
  for (std::size_t i = 0; i < n; i++) {
    stringptr = readnumberline(line, infile, mtrfilename);
    for (std::size_t j = 0; j < m; j++) {
      if (j > 0) stringptr = findnextnumber(stringptr);
      if (*stringptr == '\0') {
        printf("Error:  Metric %d is missing value #%d in %s.\n",
               (int)i + firstnumber, (int)j + 1, mtrfilename);
        throw 1;
      }
      pointmtrlist[i * m + j] = toreal(stringptr);
    }
  }
  return true;
}

namespace {

// Reads the values after a skipped index column into dest; returns the
// number of the first missing value (0-based), or n when all were there.
int readvalues(qembraio &io, char *stringptr, double *dest, int n) {
  for (int j = 0; j < n; j++) {
    stringptr = io.findnextnumber(stringptr);
    if (*stringptr == '\0') return j;
    dest[j] = toreal(stringptr);
  }
  return n;
}

}  // namespace

bool qembraio::load_var(const char *filename) {
  char varfilename[QEMBRA_FILENAMESIZE];
  if (!makename(varfilename, filename, ".var")) return false;
  filehandle infile(fopen(varfilename, "r"));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", varfilename);

  inputline line;
  char *stringptr = readnumberline(line, infile, varfilename);
  int count = toint(stringptr);
  if (!acceptcount(count, infile, varfilename, "facet constraints")) {
    return false;
  }
  if (count > 0) facetconstraintlist = allocarray<double>((std::size_t)count * 2);
  numberoffacetconstraints = count;
  if (count > 0) {
    static const char *const what[2] = {"facet marker", "maximum area bound"};
    for (int i = 0; i < count; i++) {
      stringptr = readnumberline(line, infile, varfilename);
      int got = readvalues(*this, stringptr,
                           &facetconstraintlist[(std::size_t)i * 2], 2);
      if (got < 2) {
        printf("Error:  facet constraint %d has no %s.\n", i + firstnumber,
               what[got]);
        return false;
      }
    }
  }

  stringptr = readnumberline(line, infile, varfilename);
  count = toint(stringptr);
  if (!acceptcount(count, infile, varfilename, "segment constraints")) {
    return false;
  }
  if (count > 0) segmentconstraintlist = allocarray<double>((std::size_t)count * 3);
  numberofsegmentconstraints = count;
  if (count > 0) {
    static const char *const what[3] = {"frist endpoint", "second endpoint",
                                        "maximum length bound"};
    for (int i = 0; i < count; i++) {
      stringptr = readnumberline(line, infile, varfilename);
      int got = readvalues(*this, stringptr,
                           &segmentconstraintlist[(std::size_t)i * 3], 3);
      if (got < 3) {
        printf("Error:  segment constraint %d has no %s.\n", i + firstnumber,
               what[got]);
        return false;
      }
    }
  }
  return true;
}

namespace {

// Passes raw lines over until one begins with "["; null at the end of the
// file (or at a last line of only blanks).
char *findbracketline(qembraio &io, inputline &line, FILE *infile) {
  char *result;
  while ((result = io.readline(line, infile, nullptr)) != nullptr) {
    if (*result == '[') return result;
  }
  return nullptr;
}

// One periodic group; false when the file ends or a marker is missing
// before the group is complete.
bool readpbcgroup(qembraio &io, qembraio::pbcgroup &pg, FILE *infile,
                  const char *pbcfilename) {
  inputline line;
  pg.numberofpointpairs = 0;
  pg.pointpairlist = nullptr;
  char *stringptr = io.readnumberline(line, infile, pbcfilename);
  pg.facetmarker1 = toint(stringptr);
  stringptr = io.findnextnumber(stringptr);
  if (*stringptr == '\0') return false;
  pg.facetmarker2 = toint(stringptr);

  stringptr = findbracketline(io, line, infile);
  if (stringptr == nullptr) return false;
  stringptr = io.findnextnumber(stringptr);  // the "[" token, whole
  for (int k = 0; k < 16; k++) {
    if (*stringptr == '\0') {
      stringptr = io.readnumberline(line, infile, pbcfilename);
    }
    pg.transmat[k / 4][k % 4] = toreal(stringptr);
    stringptr = io.findnextnumber(stringptr);
  }

  stringptr = io.readnumberline(line, infile, pbcfilename);
  int count = toint(stringptr);
  if (!acceptcount(count, infile, pbcfilename, "point pairs")) return false;
  if (count > 0) {
    pg.pointpairlist = allocarray<int>((std::size_t)count * 2);
    pg.numberofpointpairs = count;
    for (int p = 0; p < count; p++) {
      stringptr = io.readnumberline(line, infile, pbcfilename);
      pg.pointpairlist[p * 2] = toint(stringptr);
      stringptr = io.findnextnumber(stringptr);
      pg.pointpairlist[p * 2 + 1] = *stringptr == '\0' ? 0 : toint(stringptr);
    }
  }
  return true;
}

void droppbcgroups(qembraio &io) {
  for (int i = 0; i < io.numberofpbcgroups; i++) {
    delete[] io.pbcgrouplist[i].pointpairlist;
  }
  delete[] io.pbcgrouplist;
  io.pbcgrouplist = nullptr;
  io.numberofpbcgroups = 0;
}

}  // namespace

bool qembraio::load_pbc(const char *filename) {
  char pbcfilename[QEMBRA_FILENAMESIZE];
  if (!makename(pbcfilename, filename, ".pbc")) return false;
  filehandle infile(fopen(pbcfilename, "r"));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", pbcfilename);

  inputline line;
  char *stringptr = readnumberline(line, infile, pbcfilename);
  int count = toint(stringptr);
  if (count == 0) return false;
  if (checkcount(count, infile) != COUNT_OK) {
    // Negative, or more groups than the rest of the file could hold: an
    // incomplete group list.
    return false;
  }
  pbcgrouplist = allocarray<pbcgroup>((std::size_t)count);
  numberofpbcgroups = count;
  int done = 0;
  while (done < count && readpbcgroup(*this, pbcgrouplist[done], infile,
                                      pbcfilename)) {
    done++;
  }
  infile.close();
  if (done < count) {
    droppbcgroups(*this);
    return false;
  }
  return true;
}

bool qembraio::load_voronoi(const char *filename) {
  char vnodefilename[QEMBRA_FILENAMESIZE], vedgefilename[QEMBRA_FILENAMESIZE];
  if (!makename(vnodefilename, filename, ".v.node") ||
      !makename(vedgefilename, filename, ".v.edge")) {
    return false;
  }
  printf("Opening %s.\n", vnodefilename);
  inputline line;
  {
    filehandle infile(fopen(vnodefilename, "r"));
    if (infile == nullptr) {
      printf("File I/O Error:  Cannot access file %s.\n", vnodefilename);
      return false;
    }
    char *stringptr = readnumberline(line, infile, vnodefilename);
    int count = 0;
    if (std::strstr(line.data(), "rbox") != nullptr) {
      mesh_dim = toint(line.data());
      stringptr = readnumberline(line, infile, vnodefilename);
      count = toint(stringptr);
      useindex = false;
    } else {
      char *end = nullptr;
      count = toint(line.data(), &end);
      stringptr = findnextnumber(end != line.data() ? end : stringptr);
      mesh_dim = *stringptr == '\0' ? 3 : toint(stringptr);
      useindex = true;
    }
    if (!acceptcount(count, infile, vnodefilename, "Voronoi vertices")) {
      return false;
    }
    vpointlist = allocarray<double>((std::size_t)count * 3);
    numberofvpoints = count;
    static const char *const axis[3] = {"x", "y", "z"};
    int dims = mesh_dim == 3 ? 3 : 2;  // the third stays 0.0 otherwise
    for (int i = 0; i < count; i++) {
      stringptr = readnumberline(line, infile, vnodefilename);
      if (useindex) {
        if (i == 0) {
          int first = toint(stringptr);
          if (first == 0 || first == 1) firstnumber = first;
        }
        stringptr = nextfield(stringptr);
      }
      char where[QEMBRA_FILENAMESIZE + 64];
      snprintf(where, sizeof where, "in point %d of %s", i + firstnumber,
               vnodefilename);
      int got = readreals(stringptr, &vpointlist[(std::size_t)i * 3], dims, where);
      if (got < 0) throw 1;
      if (got < dims) {
        printf("Error:  Point %d has no %s coordinate.\n", i + firstnumber,
               axis[got]);
        throw 1;
      }
    }
  }

  filehandle infile(fopen(vedgefilename, "r"));
  if (infile == nullptr) return true;
  printf("Opening %s.\n", vedgefilename);
  char *stringptr = readnumberline(line, infile, vedgefilename);
  int count = toint(stringptr);
  if (!acceptcount(count, infile, vedgefilename, "Voronoi edges")) {
    return false;
  }
  numberofvedges = count;
  if (count <= 0) return true;
  vedgelist = allocarray<voroedge>((std::size_t)count);
  int ndims = mesh_dim == 3 ? 3 : 2;
  for (int i = 0; i < count; i++) {
    voroedge &e = vedgelist[i];
    stringptr = readnumberline(line, infile, vedgefilename);
    for (int k = 0; k < 2; k++) {
      stringptr = findnextnumber(stringptr);
      if (*stringptr == '\0') {
        printf("Error:  Edge %d is missing vertex %d in %s.\n",
               i + firstnumber, k + 1, vedgefilename);
        throw 1;
      }
      (k == 0 ? e.vertex1 : e.vertex2) = toint(stringptr);
    }
    e.vnormal[0] = e.vnormal[1] = e.vnormal[2] = 0.0;
    if (e.vertex2 < 0) {
      for (int d = 0; d < ndims; d++) {
        stringptr = findnextnumber(stringptr);
        if (*stringptr == '\0') {
          printf("Error:  Edge %d is missing normal in %s.\n", i + firstnumber,
                 vedgefilename);
          throw 1;
        }
        e.vnormal[d] = toreal(stringptr);
      }
    }
  }
  return true;
}

}  // namespace QEMBRA_NS
