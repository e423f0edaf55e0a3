// Surface meshes: OFF, ASCII PLY, ASCII STL and Medit .mesh. Each face
// becomes one facet of a single polygon without holes.
#include "qembra142/io/io_internal.h"
#include "qembra142/qembraio.h"

#include <cstring>
#include <new>
#include <vector>

namespace qembra_142 {

using namespace ioutil;

namespace ioutil {

// Copies a name into buf, appending the suffix unless the name ends in it.
bool surfacename(char *buf, const char *filename, const char *suffix) {
  if (filename == nullptr || filename[0] == '\0') {
    printf("Error:  No filename.\n");
    return false;
  }
  std::size_t len = std::strlen(filename), slen = std::strlen(suffix);
  bool hassuffix = len >= slen && std::strcmp(filename + len - slen, suffix) == 0;
  return makename(buf, filename, hassuffix ? "" : suffix);
}

bool isemptyline(const char *p) {
  return *p == '\0' || *p == '\n' || *p == '\r';
}

const char *online(int linenumber, const char *filename) {
  static thread_local char buf[QEMBRA_FILENAMESIZE + 48];
  snprintf(buf, sizeof buf, "on line %d in file %s", linenumber, filename);
  return buf;
}

// Position of the first number at or after p, or the terminating zero.
char *firstnumberat(qembraio &io, char *p) {
  return isnumberstart(*p) ? p : io.findnextnumber(p);
}

// Next line that holds something, or null at the end of the file.
char *nextnonempty(qembraio &io, char *line, FILE *infile, int *linenumber) {
  char *p;
  do {
    p = io.readline(line, infile, linenumber);
  } while (p != nullptr && isemptyline(p));
  return p;
}

}  // namespace ioutil

namespace {

// The vertex and face lines shared by OFF and PLY, after the header.
bool readsurfacebody(qembraio &io, FILE *infile, const char *filename,
                     int *linenumber, int nverts, int nfaces) {
  char line[QEMBRA_INPUTLINESIZE];
  int readverts = 0, readfaces = 0;
  char *p = nullptr;
  while (readverts < nverts && (p = io.readline(line, infile, linenumber))) {
    double *coord = &io.pointlist[(std::size_t)readverts * 3];
    int got = readreals(p, coord, 3, online(*linenumber, filename));
    if (got < 0) return false;
    if (got < 3) {
      printf("Syntax error reading vertex coords on line %d in file %s\n",
             *linenumber, filename);
      return false;
    }
    readverts++;
  }
  while (readverts == nverts && readfaces < nfaces &&
         (p = io.readline(line, infile, linenumber))) {
    p = firstnumberat(io, p);
    int n = *p == '\0' ? 0 : toint(p);
    // Every index stands on this line, so a count longer than the line
    // cannot be honoured.
    if (n <= 0 || (std::size_t)n > std::strlen(p)) {
      printf("Syntax error reading polygon on line %d in file %s\n",
             *linenumber, filename);
      return false;
    }
    qembraio::facet &f = io.facetlist[readfaces];
    f.polygonlist = allocarray<qembraio::polygon>(1);
    f.numberofpolygons = 1;
    f.polygonlist[0].vertexlist = allocarray<int>((std::size_t)n);
    f.polygonlist[0].numberofvertices = n;
    for (int k = 0; k < n; k++) {
      p = io.findnextnumber(p);
      if (*p == '\0') {
        printf("Syntax error reading polygon on line %d in file %s\n",
               *linenumber, filename);
        return false;
      }
      f.polygonlist[0].vertexlist[k] = toint(p);
    }
    readfaces++;
  }
  if (readverts == nverts && readfaces == nfaces) {
    // Trailing empty lines are no extra text.
    while ((p = io.readline(line, infile, linenumber)) != nullptr) {
      if (!isemptyline(p)) {
        printf("Found extra text starting at line %d in file %s\n",
               *linenumber, filename);
        break;
      }
    }
  }
  if (readverts < nverts) {
    printf("Expected %d vertices, but read only %d vertices in file %s\n",
           nverts, readverts, filename);
    return false;
  }
  if (readfaces < nfaces) {
    printf("Expected %d faces, but read only %d faces in file %s\n", nfaces,
           readfaces, filename);
    return false;
  }
  return checkfacetindices(io, filename);
}

// Counts are set once their lists exist.
void allocsurface(qembraio &io, int nverts, int nfaces) {
  if (nverts > 0) {
    io.pointlist = allocarray<double>((std::size_t)nverts * 3);
    io.numberofpoints = nverts;
  }
  if (nfaces > 0) {
    io.facetlist = allocarray<qembraio::facet>((std::size_t)nfaces);
    io.numberoffacets = nfaces;
  }
}

}  // namespace

bool qembraio::load_off(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!surfacename(infilename, filename, ".off")) return false;
  filehandle infile(fopen(infilename, "r"));
  if (infile == nullptr) {
    printf("File I/O Error:  Unable to open file %s\n", infilename);
    return false;
  }
  printf("Opening %s.\n", infilename);
  firstnumber = 0;

  char line[QEMBRA_INPUTLINESIZE];
  int linenumber = 0;
  char *p = nullptr;
  while ((p = readline(line, infile, &linenumber)) != nullptr) {
    char *word = std::strstr(p, "OFF");
    if (word == nullptr) continue;
    p = findnextnumber(word);
    if (*p == '\0') {
      // Files of other tools often put comment and blank lines here.
      do {
        p = nextnonempty(*this, line, infile, &linenumber);
      } while (p != nullptr && *p == '#');
      if (p != nullptr) p = firstnumberat(*this, p);
    }
    break;
  }
  // A file without an "OFF" line, or whose counts are missing, is no OFF.
  int counts[3] = {0, 0, 0};
  int got = 0;
  while (p != nullptr && *p != '\0' && got < 3) {
    counts[got++] = toint(p);
    p = findnextnumber(p);
  }
  if (got < 3 || counts[0] == 0 || checkcount(counts[0], infile) != COUNT_OK ||
      checkcount(counts[1], infile) != COUNT_OK) {
    printf("Syntax error reading header on line %d in file %s\n", linenumber,
           infilename);
    return false;
  }
  allocsurface(*this, counts[0], counts[1]);
  return readsurfacebody(*this, infile, infilename, &linenumber, counts[0],
                         counts[1]);
}

namespace {

// The four lines printed for a PLY file that is not plain text.
void plyhint(const char *infilename) {
  printf("This routine only reads ascii format of ply files.\n");
  printf("Hint: You can convert the binary to ascii format by\n");
  printf("  using the provided ply tools:\n");
  printf("  ply2ascii < %s > ascii_%s\n", infilename, infilename);
}

const char *findeither(const char *s, const char *a, const char *b,
                       const char *c = nullptr) {
  const char *r = std::strstr(s, a);
  if (r == nullptr) r = std::strstr(s, b);
  if (r == nullptr && c != nullptr) r = std::strstr(s, c);
  return r;
}

// Reads the count that follows a word of an element line; false after the
// message when there is none (or the file could not hold that many).
bool plycount(qembraio &io, char *word, FILE *infile, const char *what,
              int linenumber, const char *infilename, int *count) {
  char *p = io.findnextnumber(word);
  int n = *p == '\0' ? -1 : toint(p);
  if (n < 0 || checkcount(n, infile) != COUNT_OK) {
    printf("Syntax error reading %s number on line", what);
    printf(" %d in file %s\n", linenumber, infilename);
    return false;
  }
  *count = n;
  return true;
}

}  // namespace

bool qembraio::load_ply(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!surfacename(infilename, filename, ".ply")) return false;
  filehandle infile(fopen(infilename, "r"));
  if (infile == nullptr) {
    printf("Error:  Unable to open file %s\n", infilename);
    return false;
  }
  printf("Opening %s.\n", infilename);
  firstnumber = 0;

  char line[QEMBRA_INPUTLINESIZE];
  int linenumber = 0, nverts = 0, nfaces = 0;
  bool formatok = false, endheader = false;
  char *p = nullptr;
  while (!endheader && (p = readline(line, infile, &linenumber)) != nullptr) {
    if (findeither(p, "end_header", "End_header", "End_Header") != nullptr) {
      endheader = true;
      break;
    }
    if ((nverts == 0 || nfaces == 0) &&
        findeither(p, "element", "Element") != nullptr) {
      char *rest = findnextfield(const_cast<char *>(
          findeither(p, "element", "Element")));
      if (*rest == '\0' || isemptyline(rest)) {
        printf("Syntax error reading element type on line%d in file %s\n",
               linenumber, infilename);
        return false;
      }
      char *word = nullptr;
      if (nverts == 0 &&
          (word = const_cast<char *>(findeither(rest, "vertex", "Vertex")))) {
        if (!plycount(*this, word, infile, "vertex", linenumber, infilename,
                      &nverts)) {
          return false;
        }
        if (nverts > 0) allocsurface(*this, nverts, 0);
      }
      if (nfaces == 0 &&
          (word = const_cast<char *>(findeither(rest, "face", "Face")))) {
        if (!plycount(*this, word, infile, "face", linenumber, infilename,
                      &nfaces)) {
          return false;
        }
        if (nfaces > 0) allocsurface(*this, 0, nfaces);
      }
    }
    if (!formatok) {
      const char *fmt = findeither(p, "format", "Format");
      if (fmt != nullptr) {
        if (findeither(fmt, "ascii", "ASCII") == nullptr) {
          plyhint(infilename);
          return false;
        }
        formatok = true;
      }
    }
  }
  if (!endheader) {
    // A header that never ends is no PLY file, not an empty one.
    printf("Syntax error reading header on line %d in file %s\n", linenumber,
           infilename);
    return false;
  }
  return readsurfacebody(*this, infile, infilename, &linenumber, nverts,
                         nfaces);
}

bool qembraio::load_stl(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!surfacename(infilename, filename, ".stl")) return false;
  filehandle infile(fopen(infilename, "r"));
  if (infile == nullptr) {
    printf("Error:  Unable to open file %s\n", infilename);
    return false;
  }
  printf("Opening %s.\n", infilename);

  std::vector<double> coords;
  char line[QEMBRA_INPUTLINESIZE];
  int linenumber = 0;
  bool insolid = false;
  char *p;
  while ((p = readline(line, infile, &linenumber)) != nullptr) {
    if (!insolid) {
      if (std::strstr(p, "solid") != nullptr) insolid = true;
      continue;
    }
    if (std::strstr(p, "endsolid") != nullptr) {
      insolid = false;
      continue;
    }
    char *word = std::strstr(p, "vertex");
    if (word == nullptr) continue;
    double xyz[3];
    char *q = nextfield(word);
    int got = readreals(q, xyz, 3, online(linenumber, infilename));
    if (got < 0) return false;
    if (got < 3) {
      printf("Syntax error reading vertex coords on line %d\n", linenumber);
      return false;
    }
    try {
      coords.insert(coords.end(), xyz, xyz + 3);
    } catch (const std::bad_alloc &) {
      outofmemory();
    }
  }
  infile.close();

  std::size_t npoints = coords.size() / 3;
  if (npoints == 0 || npoints % 3 != 0 || npoints > 0x7fffffffu) {
    printf("Error:  Wrong number of vertices in file %s.\n", infilename);
    return false;
  }
  numberofpoints = (int)npoints;
  pointlist = allocarray<double>(coords.size());
  std::memcpy(pointlist, coords.data(), coords.size() * sizeof(double));
  numberoffacets = (int)(npoints / 3);
  facetlist = allocarray<facet>((std::size_t)numberoffacets);
  firstnumber = 1;
  for (int k = 0; k < numberoffacets; k++) {
    facet &f = facetlist[k];
    f.polygonlist = allocarray<polygon>(1);
    f.numberofpolygons = 1;
    f.polygonlist[0].vertexlist = allocarray<int>(3);
    f.polygonlist[0].numberofvertices = 3;
    for (int j = 0; j < 3; j++) f.polygonlist[0].vertexlist[j] = 3 * k + j + 1;
  }
  return true;
}

}  // namespace qembra_142
