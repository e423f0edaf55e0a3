// Tetrahedral meshes: .node with .ele, .face, .edge and .vol companions.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"
#include "qembra/qembraio.h"

namespace QEMBRA_NS {

using namespace ioutil;

namespace {

// A tetrahedron's attribute is its region number wherever regions are
// kept as integers: one beyond the int range would be cut to another.
void checkattribute(const linefields &f, int number, double a) {
  if (a >= -2147483648.0 && a <= 2147483647.0) return;
  printf("Error:  Tetrahedron %d on line %d in file %s has the attribute %.17g, "
         "beyond the region numbers (-2147483648 to 2147483647).\n", number,
         f.linenumber(), f.filename(), a);
  throw 1;
}

// .ele in 3-D: tetrahedra with their corners and attributes. False after a
// message for a header the reader cannot use; bad lines throw 1.
bool readtetrahedra(qembraio &io, FILE *infile, const char *elefilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, elefilename);
  int header[3] = {0, 4, 0};
  readheaderfields(line, stringptr, header, 3,
                   "the number of tetrahedra, of corners and of attributes");
  if (!acceptcount(header[0], infile, elefilename, "tetrahedra")) return false;
  if (header[1] != 4 && header[1] != 10) {
    printf("Error:  Wrong number of corners %d (should be 4 or 10).\n",
           header[1]);
    printf("  It stands on line %d in file %s.\n", line.number(), elefilename);
    return false;
  }
  // Corners and attributes stand on their tetrahedra's lines: together
  // they cannot outnumber the bytes left.
  long long count = header[0] > 0 ? header[0] : 0;
  if (!acceptcount(count * header[1], infile, elefilename, "corners")) {
    return false;
  }
  if (checkcount(header[2], infile) != COUNT_OK ||
      checkcount(count * header[2], infile) != COUNT_OK) {
    printf("Input error:  Invalid number of tetrahedron attributes %d in %s.\n",
           header[2], elefilename);
    return false;
  }
  // Counted only once the header is usable: a refused .ele file leaves no
  // tetrahedra declared without a list to hold them.
  io.numberoftetrahedra = header[0];
  io.numberofcorners = header[1];
  io.numberoftetrahedronattributes = header[2];
  if (io.numberoftetrahedra <= 0) {
    return refusetrailingvalues(line, infile, elefilename);
  }

  std::size_t n = (std::size_t)io.numberoftetrahedra;
  std::size_t nattr = (std::size_t)io.numberoftetrahedronattributes;
  io.tetrahedronlist = allocarray<int>(n * io.numberofcorners);
  if (nattr > 0) io.tetrahedronattributelist = allocarray<double>(n * nattr);
  for (std::size_t i = 0; i < n; i++) {
    linefields f(line, readvalueline(line, infile, elefilename));
    readitemindex(f);
    int number = (int)i + io.firstnumber;
    readindices(io, f, &io.tetrahedronlist[i * io.numberofcorners],
                io.numberofcorners, "Tetrahedron", number, elefilename);
    // Missing attributes stay 0.0.
    for (std::size_t j = 0; j < nattr; j++) {
      double &a = io.tetrahedronattributelist[i * nattr + j];
      if (f.real(&a)) checkattribute(f, number, a);
    }
    f.end("an index, the corners and the attributes");
  }
  return refusetrailingvalues(line, infile, elefilename);
}

// .face in 3-D, or the triangles of a 2-D .ele file.
bool readtrifaces(qembraio &io, FILE *infile, const char *facefilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, facefilename);
  int count = 0, markers = 0;
  if (io.mesh_dim == 2) {
    int header[3] = {0, 0, 0};  // count, a number that is skipped, markers
    readheaderfields(line, stringptr, header, 3,
                     "the number of triangles, of corners and the marker flag");
    count = header[0];
    markers = header[2];
  } else {
    int header[2] = {0, 0};
    readheaderfields(line, stringptr, header, 2,
                     "the number of faces and the marker flag");
    count = header[0];
    markers = header[1];
  }
  if (!acceptcount(count, infile, facefilename, "faces")) return false;
  if (count <= 0) {
    io.numberoftrifaces = count;
    return refusetrailingvalues(line, infile, facefilename);
  }
  // Counted once the lists exist (an exhausted heap throws in between).
  io.trifacelist = allocarray<int>((std::size_t)count * 3);
  if (markers) io.trifacemarkerlist = allocarray<int>((std::size_t)count);
  io.numberoftrifaces = count;
  for (int i = 0; i < count; i++) {
    linefields f(line, readvalueline(line, infile, facefilename));
    readitemindex(f);
    readindices(io, f, &io.trifacelist[(std::size_t)i * 3], 3, "Face",
                i + io.firstnumber, facefilename);
    // A marker column may stand there without the header's flag; it is
    // read only with it, as the whole integer it is ("2.5" is none).
    if (markers) {
      f.integer(&io.trifacemarkerlist[i]);
    } else {
      double unused = 0.0;
      f.real(&unused);
    }
    // The writers may add the face's tetrahedra after the marker.
  }
  return refusetrailingvalues(line, infile, facefilename);
}

bool readedges(qembraio &io, FILE *infile, const char *edgefilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, edgefilename);
  int count = 0;
  linefields(line, stringptr).integer(&count);  // further numbers unused
  if (!acceptcount(count, infile, edgefilename, "edges")) return false;
  if (count <= 0) {
    io.numberofedges = count;
    return refusetrailingvalues(line, infile, edgefilename);
  }
  io.edgelist = allocarray<int>((std::size_t)count * 2);
  io.numberofedges = count;
  for (int i = 0; i < count; i++) {
    linefields f(line, readvalueline(line, infile, edgefilename));
    readitemindex(f);
    readindices(io, f, &io.edgelist[(std::size_t)i * 2], 2, "Edge",
                i + io.firstnumber, edgefilename);
    // A marker column may follow; it is not read.
    int marker = 0;
    f.integer(&marker);
    f.end("an index, two ends and a marker");
  }
  return refusetrailingvalues(line, infile, edgefilename);
}

bool readvolumes(qembraio &io, FILE *infile, const char *elefilename,
                 const char *volfilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, volfilename);
  int count = 0;
  linefields(line, stringptr).integer(&count);
  if (count != io.numberoftetrahedra) {
    printf("Warning:  %s and %s disagree on number of tetrahedra.\n",
           elefilename, volfilename);
    return true;
  }
  if (!acceptcount(count, infile, volfilename, "tetrahedra")) return false;
  if (count <= 0) return refusetrailingvalues(line, infile, volfilename);
  io.tetrahedronvolumelist = allocarray<double>((std::size_t)count);
  for (int i = 0; i < count; i++) {
    linefields f(line, readvalueline(line, infile, volfilename));
    readitemindex(f);
    // A line with only its index has no bound: stored as each version's
    // own "no bound" (where a negative bound freezes, that is 0.0).
    io.tetrahedronvolumelist[i] = version::kRebuiltVolumeBound;
    f.real(&io.tetrahedronvolumelist[i]);
    f.end("an index and a volume bound");
  }
  // One bound a tetrahedron: a line beyond them is no bound of theirs.
  return refusetrailingvalues(line, infile, volfilename);
}

}  // namespace

bool qembraio::load_tetmesh(const char *filename) {
  char nodefilename[QEMBRA_FILENAMESIZE], elefilename[QEMBRA_FILENAMESIZE];
  char facefilename[QEMBRA_FILENAMESIZE], edgefilename[QEMBRA_FILENAMESIZE];
  char volfilename[QEMBRA_FILENAMESIZE];
  if (!makename(nodefilename, filename, ".node") ||
      !makename(elefilename, filename, ".ele") ||
      !makename(facefilename, filename, ".face") ||
      !makename(edgefilename, filename, ".edge") ||
      !makename(volfilename, filename, ".vol")) {
    return false;
  }

  printf("Opening %s.\n", nodefilename);
  {
    filehandle infile(openinput(nodefilename));
    if (infile == nullptr) {
      printf("File I/O Error:  Cannot access file %s.\n", nodefilename);
      return false;
    }
    inputline line;
    int markers = 0;
    if (!readnodeheader(*this, line, infile, nodefilename, &markers) ||
        !loadpoints(*this, line, infile, markers, nodefilename) ||
        !refusetrailingvalues(line, infile, nodefilename)) {
      return false;
    }
  }

  if (mesh_dim == 3) {
    filehandle infile(openinput(elefilename));
    if (infile != nullptr) {
      printf("Opening %s.\n", elefilename);
      if (!readtetrahedra(*this, infile, elefilename)) return false;
    }
  }

  const char *trifacefilename =
      mesh_dim == 2 ? elefilename : (mesh_dim == 3 ? facefilename : nullptr);
  if (trifacefilename != nullptr) {
    filehandle infile(openinput(trifacefilename));
    if (infile != nullptr) {
      printf("Opening %s.\n", trifacefilename);
      if (!readtrifaces(*this, infile, trifacefilename)) return false;
    }
  }

  {
    filehandle infile(openinput(edgefilename));
    if (infile != nullptr) {
      printf("Opening %s.\n", edgefilename);
      if (!readedges(*this, infile, edgefilename)) return false;
    }
  }

  {
    filehandle infile(openinput(volfilename));
    if (infile != nullptr) {
      printf("Opening %s.\n", volfilename);
      if (!readvolumes(*this, infile, elefilename, volfilename)) return false;
    }
  }

  load_mtr(filename);
  load_pbc(filename);
  return true;
}

}  // namespace QEMBRA_NS
