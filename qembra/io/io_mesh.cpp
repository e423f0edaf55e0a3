// Tetrahedral meshes: .node with .ele, .face, .edge and .vol companions.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/qembraio.h"

namespace QEMBRA_NS {

using namespace ioutil;

namespace {

// .ele in 3-D: tetrahedra with their corners and attributes. False after a
// message for a header the reader cannot use; bad lines throw 1.
bool readtetrahedra(qembraio &io, FILE *infile, const char *elefilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, elefilename);
  int header[3] = {0, 4, 0};
  readheader(io, stringptr, header, 3);
  if (!acceptcount(header[0], infile, elefilename, "tetrahedra")) return false;
  if (header[1] != 4 && header[1] != 10) {
    printf("Error:  Wrong number of corners %d (should be 4 or 10).\n",
           header[1]);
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
  if (io.numberoftetrahedra <= 0) return true;

  std::size_t n = (std::size_t)io.numberoftetrahedra;
  std::size_t nattr = (std::size_t)io.numberoftetrahedronattributes;
  io.tetrahedronlist = allocarray<int>(n * io.numberofcorners);
  if (nattr > 0) io.tetrahedronattributelist = allocarray<double>(n * nattr);
  for (std::size_t i = 0; i < n; i++) {
    stringptr = io.readnumberline(line, infile, elefilename);
    stringptr = io.findnextnumber(stringptr);  // index
    readindices(io, stringptr, &io.tetrahedronlist[i * io.numberofcorners],
                io.numberofcorners, "Tetrahedron", (int)i + io.firstnumber,
                elefilename);
    for (std::size_t j = 0; j < nattr; j++) {
      io.tetrahedronattributelist[i * nattr + j] =
          *stringptr == '\0' ? 0.0 : toreal(stringptr);
      stringptr = io.findnextnumber(stringptr);
    }
  }
  return true;
}

// .face in 3-D, or the triangles of a 2-D .ele file.
bool readtrifaces(qembraio &io, FILE *infile, const char *facefilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, facefilename);
  int count = 0, markers = 0;
  if (io.mesh_dim == 2) {
    int header[3] = {0, 0, 0};  // count, a number that is skipped, markers
    readheader(io, stringptr, header, 3);
    count = header[0];
    markers = header[2];
  } else {
    int header[2] = {0, 0};
    readheader(io, stringptr, header, 2);
    count = header[0];
    markers = header[1];
  }
  if (!acceptcount(count, infile, facefilename, "faces")) return false;
  if (count <= 0) {
    io.numberoftrifaces = count;
    return true;
  }
  // Counted once the lists exist (an exhausted heap throws in between).
  io.trifacelist = allocarray<int>((std::size_t)count * 3);
  if (markers) io.trifacemarkerlist = allocarray<int>((std::size_t)count);
  io.numberoftrifaces = count;
  for (int i = 0; i < count; i++) {
    stringptr = io.readnumberline(line, infile, facefilename);
    stringptr = io.findnextnumber(stringptr);
    readindices(io, stringptr, &io.trifacelist[(std::size_t)i * 3], 3, "Face",
                i + io.firstnumber, facefilename);
    if (markers) {
      io.trifacemarkerlist[i] =
          *stringptr == '\0' ? 0 : truncint(toreal(stringptr));
    }
  }
  return true;
}

bool readedges(qembraio &io, FILE *infile, const char *edgefilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, edgefilename);
  int count = toint(stringptr);
  if (!acceptcount(count, infile, edgefilename, "edges")) return false;
  if (count <= 0) {
    io.numberofedges = count;
    return true;
  }
  io.edgelist = allocarray<int>((std::size_t)count * 2);
  io.numberofedges = count;
  for (int i = 0; i < count; i++) {
    stringptr = io.readnumberline(line, infile, edgefilename);
    stringptr = io.findnextnumber(stringptr);
    readindices(io, stringptr, &io.edgelist[(std::size_t)i * 2], 2, "Edge",
                i + io.firstnumber, edgefilename);
  }
  return true;
}

bool readvolumes(qembraio &io, FILE *infile, const char *elefilename,
                 const char *volfilename) {
  inputline line;
  char *stringptr = io.readnumberline(line, infile, volfilename);
  int count = toint(stringptr);
  if (count != io.numberoftetrahedra) {
    printf("Warning:  %s and %s disagree on number of tetrahedra.\n",
           elefilename, volfilename);
    return true;
  }
  if (!acceptcount(count, infile, volfilename, "tetrahedra")) return false;
  if (count <= 0) return true;
  io.tetrahedronvolumelist = allocarray<double>((std::size_t)count);
  for (int i = 0; i < count; i++) {
    stringptr = io.readnumberline(line, infile, volfilename);
    stringptr = io.findnextnumber(stringptr);
    // A line with only its index has no bound: stored as each version's
    // own "no bound" (where a negative bound freezes, that is 0.0).
    io.tetrahedronvolumelist[i] =
        *stringptr == '\0' ? version::kRebuiltVolumeBound : toreal(stringptr);
  }
  return true;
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
    filehandle infile(fopen(nodefilename, "r"));
    if (infile == nullptr) {
      printf("File I/O Error:  Cannot access file %s.\n", nodefilename);
      return false;
    }
    inputline line;
    int markers = 0;
    readnodeheader(*this, line, infile, nodefilename, &markers);
    if (!load_node_call(infile, markers, nodefilename)) return false;
  }

  if (mesh_dim == 3) {
    filehandle infile(fopen(elefilename, "r"));
    if (infile != nullptr) {
      printf("Opening %s.\n", elefilename);
      if (!readtetrahedra(*this, infile, elefilename)) return false;
    }
  }

  const char *trifacefilename =
      mesh_dim == 2 ? elefilename : (mesh_dim == 3 ? facefilename : nullptr);
  if (trifacefilename != nullptr) {
    filehandle infile(fopen(trifacefilename, "r"));
    if (infile != nullptr) {
      printf("Opening %s.\n", trifacefilename);
      if (!readtrifaces(*this, infile, trifacefilename)) return false;
    }
  }

  {
    filehandle infile(fopen(edgefilename, "r"));
    if (infile != nullptr) {
      printf("Opening %s.\n", edgefilename);
      if (!readedges(*this, infile, edgefilename)) return false;
    }
  }

  {
    filehandle infile(fopen(volfilename, "r"));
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
