// Mesh files of 1.4.1: a tetrahedral mesh from .node, .ele, .face, .edge
// and .vol, each list where its file is, with the metrics and periodic
// groups of the same base name.
#include "qembra141/io/io_readers.h"
#include "qembra141/qembraio.h"
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"

namespace qembra_141 {

using namespace ioutil;

namespace {

// An optional file of the mesh: open and announced, or null.
FILE* openpart(const char* name) {
  FILE* f = openinput(name);
  if (f != nullptr) printf("Opening %s.\n", name);
  return f;
}

// The first line's values into header[0..n), the defaults where missing.
void readpartheader(qembraio& io, inputline& line, FILE* f, const char* name, int* header,
                    int n, const char* what) {
  readheaderfields(line, io.readnumberline(line, f, name), header, n, what);
}

// What may follow the last item; nothing but comments is read right.
void refusetrailing(inputline& line, FILE* f, const char* name) {
  if (!refusetrailingvalues(line, f, name)) throw 1;
}

// A tetrahedron's attribute is its region number wherever regions are
// kept as integers: one beyond the int range would be cut to another.
void checkattribute(const linefields& f, int number, double a) {
  if (a >= -2147483648.0 && a <= 2147483647.0) return;
  printf("Error:  Tetrahedron %d on line %d in file %s has the attribute %.17g, beyond the "
         "region numbers (-2147483648 to 2147483647).\n",
         number, f.linenumber(), f.filename(), a);
  throw 1;
}

// The node file: 3-D, at least 4 points.
bool readmeshnodes(qembraio& io, const char* name) {
  printf("Opening %s.\n", name);
  filehandle f(openinput(name));
  if (f == nullptr) {
    printf("File I/O Error:  Cannot access file %s.\n", name);
    return false;
  }
  inputline line;
  int header[4] = {0, 3, 0, 0};
  readpartheader(io, line, f, name, header, 4,
                 "the number of points, the dimension, the number of attributes and the "
                 "marker flag");
  io.numberofpoints = header[0];
  io.mesh_dim = header[1];
  io.numberofpointattributes = header[2];
  if (io.mesh_dim != 3) {
    printf("Error:  load_tetmesh() only works for 3D points.\n");
    return false;
  }
  if (io.numberofpoints < 4) {
    printf("File I/O error:  Input should has at least 4 points.\n");
    return false;
  }
  return readpointlist(io, line, f, header[3], name) && refusetrailingvalues(line, f, name);
}

// The .ele file; false only for a wrong number of corners.
bool readelements(qembraio& io, const char* name) {
  filehandle f(openpart(name));
  if (f == nullptr) return true;
  inputline line;
  int header[3] = {0, 4, 0};
  readpartheader(io, line, f, name, header, 3,
                 "the number of tetrahedra, of corners and of attributes");
  refusenegative(header[0], "tetrahedra", name);
  io.numberofcorners = header[1];
  io.numberoftetrahedronattributes = header[2];
  if (io.numberofcorners != 4 && io.numberofcorners != 10) {
    printf("Error:  Wrong number of corners %d (should be 4 or 10).\n", io.numberofcorners);
    printf("  It stands on line %d in file %s.\n", line.number(), name);
    return false;
  }
  // The count is set beside its list, so a read that ends early leaves no
  // tetrahedra declared without one.
  int n = header[0], corners = io.numberofcorners;
  if (n < 1) {
    io.numberoftetrahedra = n;
    refusetrailing(line, f, name);
    return true;
  }
  int nattr = io.numberoftetrahedronattributes;
  acceptcount(n, f, name, "tetrahedra");
  // Attributes stand on their tetrahedra's lines: more than the file could
  // hold is a broken header.
  if (nattr > 0 && checkcount((long long)n * nattr, f) != COUNT_OK) {
    printf("Input error:  Invalid number of tetrahedron attributes %d in %s.\n", nattr, name);
    io.numberoftetrahedronattributes = 0;
    throw 1;
  }
  io.tetrahedronlist = allocarray<int>((std::size_t)n * corners);
  io.numberoftetrahedra = n;
  if (nattr > 0) io.tetrahedronattributelist = allocarray<double>((std::size_t)n * nattr);
  for (int i = 0; i < n; i++) {
    linefields lf(line, readvalueline(line, f, name));
    readitemindex(lf);
    readindices(io, lf, &io.tetrahedronlist[(std::size_t)i * corners], corners, "Tetrahedron",
                i + io.firstnumber, name);
    // Missing attributes stay 0.0.
    for (int j = 0; j < nattr; j++) {
      double& a = io.tetrahedronattributelist[(std::size_t)i * nattr + j];
      if (lf.real(&a)) checkattribute(lf, i + io.firstnumber, a);
    }
    lf.end("an index, the corners and the attributes");
  }
  refusetrailing(line, f, name);
  return true;
}

// The .face file: three corners and, with markers, an integer marker.
void readfaces(qembraio& io, const char* name) {
  filehandle f(openpart(name));
  if (f == nullptr) return;
  inputline line;
  int header[2] = {0, 0};
  readpartheader(io, line, f, name, header, 2, "the number of faces and the marker flag");
  int n = header[0];
  refusenegative(n, "faces", name);
  if (n < 1) return refusetrailing(line, f, name);
  acceptcount(n, f, name, "faces");
  io.facelist = allocarray<int>((std::size_t)n * 3);
  io.numberoffaces = n;
  if (header[1] != 0) io.facemarkerlist = allocarray<int>((std::size_t)n);
  for (int i = 0; i < n; i++) {
    linefields lf(line, readvalueline(line, f, name));
    readitemindex(lf);
    readindices(io, lf, &io.facelist[(std::size_t)i * 3], 3, "Face", i + io.firstnumber, name);
    // A marker column may stand there without the header's flag; it is
    // read only with it.
    if (io.facemarkerlist != nullptr) {
      lf.integer(&io.facemarkerlist[i]);
    } else {
      double unused = 0.0;
      lf.real(&unused);
    }
    // The writers may add the face's tetrahedra after the marker.
  }
  refusetrailing(line, f, name);
}

// The .edge file: two ends per edge; markers are not read.
void readedges(qembraio& io, const char* name) {
  filehandle f(openpart(name));
  if (f == nullptr) return;
  inputline line;
  int n = 0;
  linefields(line, io.readnumberline(line, f, name)).integer(&n);
  refusenegative(n, "edges", name);
  if (n < 1) return refusetrailing(line, f, name);
  acceptcount(n, f, name, "edges");
  io.edgelist = allocarray<int>((std::size_t)n * 2);
  io.numberofedges = n;
  for (int i = 0; i < n; i++) {
    linefields lf(line, readvalueline(line, f, name));
    readitemindex(lf);
    readindices(io, lf, &io.edgelist[(std::size_t)i * 2], 2, "Edge", i + io.firstnumber, name);
    int marker = 0;
    lf.integer(&marker);  // not read into the mesh
    lf.end("an index, two ends and a marker");
  }
  refusetrailing(line, f, name);
}

// The .vol file: a bound per tetrahedron (-1.0 where missing), only when
// it counts as many as the .ele file.
void readvolumes(qembraio& io, const char* name, const char* elename) {
  filehandle f(openpart(name));
  if (f == nullptr) return;
  inputline line;
  int n = 0;
  linefields(line, io.readnumberline(line, f, name)).integer(&n);
  if (n != io.numberoftetrahedra) {
    printf("Warning:  %s and %s disagree on number of tetrahedra.\n", elename, name);
    return;
  }
  if (n < 1) {
    refusetrailing(line, f, name);
    return;
  }
  io.tetrahedronvolumelist = allocarray<double>((std::size_t)n);
  for (int i = 0; i < n; i++) {
    linefields lf(line, readvalueline(line, f, name));
    readitemindex(lf);
    io.tetrahedronvolumelist[i] = -1.0;
    lf.real(&io.tetrahedronvolumelist[i]);
    lf.end("an index and a volume bound");
  }
  // One bound a tetrahedron: a line beyond them is no bound of theirs.
  refusetrailing(line, f, name);
}

}  // namespace

bool qembraio::load_tetmesh(const char* filename) {
  char names[5][QEMBRA_FILENAMESIZE];
  static const char* const suffixes[5] = {".node", ".ele", ".face", ".edge", ".vol"};
  if (!makenames(names, filename, suffixes, 5)) return false;
  if (!readmeshnodes(*this, names[0])) return false;
  if (!readelements(*this, names[1])) return false;
  readfaces(*this, names[2]);
  readedges(*this, names[3]);
  readvolumes(*this, names[4], names[1]);
  load_mtr(filename);
  load_pbc(filename);
  return true;
}

}  // namespace qembra_141
