// Side files (.mtr, .var, .pbc) and Voronoi diagrams (.v.node, .v.edge).
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/io_sidefields.h"
#include "qembra/io/linefields.h"
#include "qembra/qembraio.h"

#include <cstring>
#include <string>

namespace QEMBRA_NS {

using namespace ioutil;

bool qembraio::load_mtr(const char *filename) {
  char mtrfilename[QEMBRA_FILENAMESIZE];
  if (!makename(mtrfilename, filename, ".mtr")) return false;
  filehandle infile(openinput(mtrfilename));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", mtrfilename);

  inputline line;
  // The writer's point count, then the values per point.
  int header[2] = {0, numberofpointmtrs};
  readheaderfields(line, readnumberline(line, infile, mtrfilename), header, 2,
                   "the number of points and of metric values");
  int count = header[1];
  if (count == 0) count = 1;
  if (count < 0) {
    printf("Input error:  Negative number of metric values (%d) in %s.\n",
           count, mtrfilename);
    throw 1;
  }
  numberofpointmtrs = count;
  // Nothing is allocated without points, so the count needs no bound then.
  if (numberofpoints <= 0) return true;
  // One line a point: the writer's count is the points' own.
  holdpointcount(line, mtrfilename, header[0], numberofpoints);
  // Every value of a point stands on the point's line.
  if (!acceptcount(count, infile, mtrfilename, "metric values") ||
      !acceptcount((long long)numberofpoints * count, infile, mtrfilename,
                   "metric values")) {
    throw 1;
  }

  std::size_t n = (std::size_t)numberofpoints;
  std::size_t m = (std::size_t)numberofpointmtrs;
  pointmtrlist = allocarray<double>(n * m);
  for (std::size_t i = 0; i < n; i++) {
    readmetricline(line, infile, mtrfilename, &pointmtrlist[i * m], (int)m,
                   (int)i + firstnumber);
  }
  // One size a point: a list longer than the points is no list of theirs.
  endsidefile(line, infile, mtrfilename);
  return true;
}

namespace {

// One section of a .var file: the count line, then its constraint lines.
// The list is the structure's as soon as it exists, so that a refused line
// leaves it to deinitialize; the count is set once the section is whole.
void readvarsection(qembraio &io, inputline &line, FILE *infile,
                    const char *varfilename, const char *kind, int width,
                    const bool *integral, const char *const *names,
                    double **list, int *count) {
  std::string what = std::string(kind) + "s";
  int n = readsidecount(line, readnumberline(line, infile, varfilename),
                        varfilename, what.c_str());
  if (!acceptcount(n, infile, varfilename, what.c_str())) throw 1;
  if (n <= 0) return;
  *list = allocarray<double>((std::size_t)n * width);
  for (int i = 0; i < n; i++) {
    readconstraint(line, infile, varfilename, &(*list)[(std::size_t)i * width],
                   width, integral, kind, i + io.firstnumber, names);
  }
  *count = n;
}

}  // namespace

bool qembraio::load_var(const char *filename) {
  char varfilename[QEMBRA_FILENAMESIZE];
  if (!makename(varfilename, filename, ".var")) return false;
  filehandle infile(openinput(varfilename));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", varfilename);

  inputline line;
  static const char *const facetnames[2] = {"facet marker", "maximum area bound"};
  static const bool facetintegral[2] = {true, false};
  readvarsection(*this, line, infile, varfilename, "facet constraint", 2,
                 facetintegral, facetnames, &facetconstraintlist,
                 &numberoffacetconstraints);
  static const char *const segmentnames[3] = {"frist endpoint", "second endpoint",
                                              "maximum length bound"};
  static const bool segmentintegral[3] = {true, true, false};
  readvarsection(*this, line, infile, varfilename, "segment constraint", 3,
                 segmentintegral, segmentnames, &segmentconstraintlist,
                 &numberofsegmentconstraints);
  endsidefile(line, infile, varfilename);
  return true;
}

namespace {

void droppbcgroups(qembraio &io) {
  for (int i = 0; i < io.numberofpbcgroups; i++) {
    delete[] io.pbcgrouplist[i].pointpairlist;
  }
  delete[] io.pbcgrouplist;
  io.pbcgrouplist = nullptr;
  io.numberofpbcgroups = 0;
}

// One periodic group; a group cut short refuses the file (throw 1).
void readpbcgroup(qembraio::pbcgroup &pg, inputline &line, FILE *infile,
                  const char *pbcfilename, int group) {
  pg.numberofpointpairs = 0;
  pg.pointpairlist = nullptr;
  readpbcmarkers(line, infile, pbcfilename, group, &pg.facetmarker1,
                 &pg.facetmarker2);
  readpbcmatrix(line, infile, pbcfilename, group, pg.transmat);
  int count = readsidecount(line, readnumberline(line, infile, pbcfilename),
                            pbcfilename, "point pairs");
  if (!acceptcount(count, infile, pbcfilename, "point pairs")) throw 1;
  if (count <= 0) return;
  pg.pointpairlist = allocarray<int>((std::size_t)count * 2);
  pg.numberofpointpairs = count;
  readpbcpairs(line, infile, pbcfilename, count, pg.pointpairlist);
}

}  // namespace

bool qembraio::load_pbc(const char *filename) {
  char pbcfilename[QEMBRA_FILENAMESIZE];
  if (!makename(pbcfilename, filename, ".pbc")) return false;
  filehandle infile(openinput(pbcfilename));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", pbcfilename);

  inputline line;
  int count = readsidecount(line, readnumberline(line, infile, pbcfilename),
                            pbcfilename, "periodic groups");
  if (count == 0) {
    // No groups, and none may follow: a group after a count of 0 is one
    // more than the file declares.
    endsidefile(line, infile, pbcfilename);
    return false;
  }
  if (!acceptcount(count, infile, pbcfilename, "periodic groups")) throw 1;
  pbcgrouplist = allocarray<pbcgroup>((std::size_t)count);
  numberofpbcgroups = count;
  try {
    for (int i = 0; i < count; i++) {
      readpbcgroup(pbcgrouplist[i], line, infile, pbcfilename, i + 1);
    }
    endsidefile(line, infile, pbcfilename);
  } catch (int) {
    // No group stands without the rest of the list.
    droppbcgroups(*this);
    throw;
  }
  return true;
}

namespace {

// The edges of a .v.edge file: an index, two vertices (the second below
// zero for a ray, followed by its direction), each end a listed vertex.
void readvoronoiedges(qembraio &io, inputline &line, FILE *infile,
                      const char *vedgefilename) {
  int ndims = io.mesh_dim == 3 ? 3 : 2;
  long long lo = io.firstnumber, hi = lo + (long long)io.numberofvpoints;
  for (int i = 0; i < io.numberofvedges; i++) {
    qembraio::voroedge &e = io.vedgelist[i];
    linefields f(line, readvalueline(line, infile, vedgefilename));
    readitemindex(f);
    for (int k = 0; k < 2; k++) {
      int &v = k == 0 ? e.vertex1 : e.vertex2;
      if (!f.integer(&v)) {
        printf("Error:  Edge %d is missing vertex %d in %s.\n",
               i + io.firstnumber, k + 1, vedgefilename);
        throw 1;
      }
      if ((k == 0 || v >= 0) && (v < lo || v >= hi)) {
        printf("Error:  Edge %d on line %d in file %s ends at the vertex %d; "
               "the vertices are numbered %lld to %lld.\n", i + io.firstnumber,
               f.linenumber(), vedgefilename, v, lo, hi - 1);
        throw 1;
      }
    }
    e.vnormal[0] = e.vnormal[1] = e.vnormal[2] = 0.0;
    if (e.vertex2 >= 0) {
      f.end("an index and two vertices");
      continue;
    }
    for (int d = 0; d < ndims; d++) {
      if (f.real(&e.vnormal[d])) continue;
      printf("Error:  Edge %d is missing normal in %s.\n", i + io.firstnumber,
             vedgefilename);
      throw 1;
    }
    f.end("an index, two vertices and the ray's direction");
  }
  endsidefile(line, infile, vedgefilename);
}

}  // namespace

bool qembraio::load_voronoi(const char *filename) {
  char vnodefilename[QEMBRA_FILENAMESIZE], vedgefilename[QEMBRA_FILENAMESIZE];
  if (!makename(vnodefilename, filename, ".v.node") ||
      !makename(vedgefilename, filename, ".v.edge")) {
    return false;
  }
  printf("Opening %s.\n", vnodefilename);
  inputline line;
  {
    filehandle infile(openinput(vnodefilename));
    if (infile == nullptr) {
      printf("File I/O Error:  Cannot access file %s.\n", vnodefilename);
      return false;
    }
    char *stringptr = readnumberline(line, infile, vnodefilename);
    int count = 0;
    if (std::strstr(line.data(), "rbox") != nullptr) {
      mesh_dim = toint(line.data());
      linefields c(line, readnumberline(line, infile, vnodefilename));
      c.integer(&count);
      c.end("the number of points");
      useindex = false;
    } else {
      // The writer's header holds the point list's four numbers; the
      // attributes and markers a Voronoi vertex has none of.
      int header[4] = {0, 3, 0, 0};
      readheaderfields(line, stringptr, header, 4,
                       "the number of points, the dimension, the number of "
                       "attributes and the marker flag");
      count = header[0];
      mesh_dim = header[1];
      useindex = true;
    }
    if (!acceptcount(count, infile, vnodefilename, "Voronoi vertices")) {
      throw 1;
    }
    vpointlist = allocarray<double>((std::size_t)count * 3);
    numberofvpoints = count;
    static const char *const axis[3] = {"x", "y", "z"};
    int dims = mesh_dim == 3 ? 3 : 2;  // the third stays 0.0 otherwise
    for (int i = 0; i < count; i++) {
      linefields f(line, readvalueline(line, infile, vnodefilename));
      if (useindex) {
        int first = 0;
        f.integer(&first);
        if (i == 0 && (first == 0 || first == 1)) firstnumber = first;
      }
      for (int d = 0; d < dims; d++) {
        if (f.real(&vpointlist[(std::size_t)i * 3 + d])) continue;
        printf("Error:  Point %d has no %s coordinate.\n", i + firstnumber,
               axis[d]);
        throw 1;
      }
      f.end(useindex ? "an index and the coordinates" : "the coordinates");
    }
    endsidefile(line, infile, vnodefilename);
  }

  filehandle infile(openinput(vedgefilename));
  if (infile == nullptr) return true;
  printf("Opening %s.\n", vedgefilename);
  inputline edgeline;  // numbered from the edge file's first line
  linefields c(edgeline, readnumberline(edgeline, infile, vedgefilename));
  int count = 0;
  c.integer(&count);
  if (!acceptcount(count, infile, vedgefilename, "Voronoi edges")) {
    throw 1;
  }
  numberofvedges = count;
  if (count <= 0) return true;
  vedgelist = allocarray<voroedge>((std::size_t)count);
  readvoronoiedges(*this, edgeline, infile, vedgefilename);
  return true;
}

}  // namespace QEMBRA_NS
