// Medit .mesh surfaces for 1.4.1: the dimension, the vertices and the
// first block of triangles or quadrilaterals; reading stops once both are
// there, and the faces' corners are checked as every surface reader
// checks them.
#include "qembra141/qembraio.h"
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"

#include <cstring>
#include <vector>

namespace qembra_141 {

using namespace ioutil;

namespace {

// The first of the spellings that the line holds, or null.
char* findkeyword(char* p, const char* const* spellings) {
  for (; *spellings != nullptr; spellings++) {
    if (char* at = std::strstr(p, *spellings)) return at;
  }
  return nullptr;
}

const char* const kDimension[] = {"Dimension", "dimension", "DIMENSION", nullptr};
const char* const kVertices[] = {"Vertices", "vertices", "VERTICES", nullptr};
const char* const kTriangles[] = {"Triangles", "triangles", "TRIANGLES", nullptr};
const char* const kQuadrilaterals[] = {"Quadrilaterals", "quadrilaterals", "QUADRILATERALS",
                                       nullptr};

struct meditfile {
  qembraio& io;
  FILE* infile;
  const char* name;
  inputline line;
  int linenumber = 0;
  std::vector<int> facelines;  // the line of each face read

  meditfile(qembraio& io_, FILE* infile_, const char* name_)
      : io(io_), infile(infile_), name(name_) {}

  // The number after the keyword at p, on this line or the next one that
  // is not empty (0 at the end of the file); p is left behind it.
  int keywordnumber(char*& p) {
    p = io.findnextnumber(p);
    if (*p == '\0') {
      p = nextnonempty(io, line, infile, &linenumber);
      if (p == nullptr) return 0;
      p = firstnumberat(io, p);
    }
    int v = *p == '\0' ? 0 : toint(p);
    if (*p != '\0') p = io.findnextnumber(p);
    return v;
  }

  // The next line of a block, at its first number; null after the message.
  char* blockline() {
    char* p = nextnonempty(io, line, infile, &linenumber);
    if (p == nullptr) {
      printf("Unexpected end of file on line %d in file %s\n", linenumber, name);
      return nullptr;
    }
    return firstnumberat(io, p);
  }

  // A block's count beyond what the file holds ends as its lines would.
  bool fits(int count) {
    if (checkcount(count, infile) == COUNT_OK) return true;
    printf("Unexpected end of file on line %d in file %s\n", linenumber, name);
    return false;
  }

  bool readvertices(int count, int dim) {
    if (!fits(count)) return false;
    io.numberofpoints = count;
    io.pointlist = allocarray<double>((std::size_t)count * 3);
    for (int i = 0; i < count; i++) {
      char* p = blockline();
      if (p == nullptr) return false;
      for (int j = 0; j < 3; j++) {
        if (*p == '\0') {
          printf("Syntax error reading vertex coords on line %d in file %s\n", linenumber,
                 name);
          return false;
        }
        // A block met before any dimension reads as 3-D.
        io.pointlist[i * 3 + j] = (j < 2 || dim != 2) ? toreal(p) : 0.0;
        p = io.findnextnumber(p);
      }
    }
    return true;
  }

  bool readfaces(int count, int corners) {
    if (!fits(count)) return false;
    io.numberoffacets = count;
    io.facetlist = allocarray<qembraio::facet>((std::size_t)count);
    io.facetmarkerlist = allocarray<int>((std::size_t)count);
    for (int i = 0; i < count; i++) {
      char* p = blockline();
      if (p == nullptr) return false;
      qembraio::facet& f = io.facetlist[i];
      f.polygonlist = allocarray<qembraio::polygon>(1);
      f.numberofpolygons = 1;
      f.polygonlist[0].vertexlist = allocarray<int>((std::size_t)corners);
      f.polygonlist[0].numberofvertices = corners;
      for (int k = 0; k < corners; k++) {
        if (*p == '\0') {
          printf("Syntax error reading face on line %d in file %s\n", linenumber, name);
          return false;
        }
        int v = toint(p);
        if (v == 0 && io.firstnumber == 1) io.firstnumber = 0;
        f.polygonlist[0].vertexlist[k] = v;
        p = io.findnextnumber(p);
      }
      io.facetmarkerlist[i] = *p == '\0' ? 0 : toint(p);
      facelines.push_back(linenumber);
    }
    return true;
  }

  // Checked once the faces are read, as the shared surface readers check
  // theirs: a corner outside the vertices, a repeated corner or a polygon
  // that crosses itself is refused naming the face's line. Unchecked, the
  // surface mesher dropped such a face and the run failed far from it.
  bool facesaresound() {
    return checkfacetindices(io, name, false, &facelines) &&
           checksurfacepolygons(io, facelines, name);
  }
};

}  // namespace

bool qembraio::load_medit(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  filehandle infile(opensurface(infilename, filename, ".mesh", kUnableToOpen));
  if (infile == nullptr) return false;
  firstnumber = 1;
  meditfile m(*this, infile, infilename);
  int dim = 0, npoints = 0, nfaces = 0;
  char* p;
  while ((p = readline(m.line, infile, &m.linenumber)) != nullptr) {
    if (*p == '#') continue;
    char* at;
    if (dim == 0 && (at = findkeyword(p, kDimension)) != nullptr) {
      p = at;
      dim = m.keywordnumber(p);
      if (dim != 2 && dim != 3) {
        printf("Unknown dimension in file on line %d in file %s\n", m.linenumber, infilename);
        return false;
      }
      mesh_dim = dim;
    }
    if (npoints == 0 && (at = findkeyword(p, kVertices)) != nullptr) {
      p = at;
      npoints = m.keywordnumber(p);
      if (npoints > 0 && !m.readvertices(npoints, dim)) return false;
      continue;
    }
    if (nfaces == 0) {
      int corners = 0;
      if ((at = findkeyword(p, kTriangles)) != nullptr) {
        corners = 3;
      } else if ((at = findkeyword(p, kQuadrilaterals)) != nullptr) {
        corners = 4;
      }
      if (corners == 0) continue;
      p = at;
      nfaces = m.keywordnumber(p);
      if (nfaces > 0 && !m.readfaces(nfaces, corners)) return false;
      continue;
    }
    if (npoints >= 1 && nfaces >= 1) break;
  }
  return m.facesaresound();
}

}  // namespace qembra_141
