// Surface meshes: what OFF, PLY, STL and Medit share (names, faces, the end
// of the data), and the OFF reader. Each face becomes one facet of a single
// polygon without holes.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/io_structure.h"
#include "qembra/io/linefields.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace QEMBRA_NS {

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

FILE *opensurface(char *buf, const char *filename, const char *suffix,
                  const char *failure) {
  if (!surfacename(buf, filename, suffix)) return nullptr;
  FILE *f = openinput(buf);
  if (f == nullptr) {
    printf(failure, buf);
    return nullptr;
  }
  printf("Opening %s.\n", buf);
  return f;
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
char *nextnonempty(qembraio &io, inputline &line, FILE *infile,
                   int *linenumber) {
  char *p;
  do {
    p = io.readline(line, infile, linenumber);
  } while (p != nullptr && isemptyline(p));
  return p;
}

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

bool readsurfaceface(qembraio &io, char *p, int index, int linenumber,
                     const char *filename) {
  const char *where = online(linenumber, filename);
  int n = 0;
  int got = readdecimals(p, &n, 1, where);
  if (got < 0) return false;
  // Every index stands on this line, so a count longer than the line
  // cannot be honoured.
  if (got == 0 || n <= 0 || (std::size_t)n > std::strlen(p)) {
    printf("Syntax error reading polygon on line %d in file %s\n", linenumber,
           filename);
    return false;
  }
  qembraio::facet &f = io.facetlist[index];
  f.polygonlist = allocarray<qembraio::polygon>(1);
  f.numberofpolygons = 1;
  qembraio::polygon &poly = f.polygonlist[0];
  poly.vertexlist = allocarray<int>((std::size_t)n);
  poly.numberofvertices = n;
  got = readdecimals(p, poly.vertexlist, n, where);
  if (got < 0) return false;
  if (got < n) {
    printf("Syntax error reading polygon on line %d in file %s\n", linenumber,
           filename);
    return false;
  }
  // A face of one corner bounds nothing and is no segment: the surface
  // mesher would drop it.
  if (n == 1) {
    printf("Error:  Facet %d on line %d in file %s has one corner; a face "
           "needs two (a segment) or more.\n", index + 1, linenumber, filename);
    return false;
  }
  return true;
}

bool refuseextratext(qembraio &io, inputline &line, FILE *infile,
                     int *linenumber, const char *filename, bool comments,
                     const char *why) {
  char *p;
  while ((p = io.readline(line, infile, linenumber)) != nullptr) {
    if (isemptyline(p) || (comments && *p == '#')) continue;
    // Data after the declared items means a count smaller than the data:
    // what the file holds would be read only in part.
    printf("Found extra text starting at line %d in file %s\n", *linenumber,
           filename);
    printf("  %s\n", why);
    return false;
  }
  return true;
}

bool checksurfacecounts(int nverts, int readverts, int nfaces, int readfaces,
                        const char *filename) {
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
  return true;
}

}  // namespace ioutil

namespace {

// A line of an OFF file that holds data: blank lines and '#' comments may
// stand anywhere in the format.
char *offline(qembraio &io, inputline &line, FILE *infile, int *linenumber) {
  char *p;
  do {
    p = io.readline(line, infile, linenumber);
  } while (p != nullptr && (isemptyline(p) || *p == '#'));
  return p;
}

// The vertex and face lines after the header, read on with the header's
// line so that a refusal counts the file's own lines.
bool readoffbody(qembraio &io, inputline &line, FILE *infile, const char *filename,
                 int *linenumber, int nverts, int nfaces) {
  int readverts = 0, readfaces = 0;
  std::vector<int> facelines;
  char *p = nullptr;
  while (readverts < nverts && (p = offline(io, line, infile, linenumber))) {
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
         (p = offline(io, line, infile, linenumber))) {
    if (!readsurfaceface(io, p, readfaces, *linenumber, filename)) return false;
    facelines.push_back(*linenumber);
    readfaces++;
  }
  if (readverts == nverts && readfaces == nfaces &&
      !refuseextratext(io, line, infile, linenumber, filename, true)) {
    return false;
  }
  if (!checksurfacecounts(nverts, readverts, nfaces, readfaces, filename)) {
    return false;
  }
  return checkfacetindices(io, filename, false, &facelines) &&
         checksurfacepolygons(io, facelines, filename);
}

// The header word is "OFF" with optional prefix letters; "4" gives each
// point a fourth coordinate and "n" a dimension of its own. Reading such
// points as three coordinates would drop one without a word, so they are
// refused.
bool threedimensional(const char *line, const char *word, int linenumber,
                      const char *filename) {
  const char *start = word;
  while (start > line && start[-1] != ' ' && start[-1] != '\t') start--;
  for (const char *c = start; c < word; c++) {
    if (*c != '4' && *c != 'n') continue;
    const char *end = word + 3;
    while (*end != '\0' && !std::isspace((unsigned char)*end)) end++;
    printf("Error:  The header \"%.*s\" on line %d in file %s gives points of "
           "other than three coordinates; only 3-D OFF files are read.\n",
           (int)(end - start), start, linenumber, filename);
    return false;
  }
  return true;
}

// The header word at the start of the line ("OFF", or with its prefix
// letters "STOFF", "COFF", "4OFF" ...) at its "OFF", or null: elsewhere in
// a line the letters are no keyword.
char *offword(char *p) {
  char *end = p;
  while (std::isalnum((unsigned char)*end)) end++;
  if (end - p < 3 || std::strncmp(end - 3, "OFF", 3) != 0) return nullptr;
  if (*end != '\0' && !std::isspace((unsigned char)*end) && *end != '#') return nullptr;
  return end - 3;
}

// Three integers and nothing else but a comment: the counts of a file that
// leaves the optional header line out.
bool isoffcounts(const char *p) {
  for (int k = 0; k < 3; k++) {
    while (*p == ' ' || *p == '\t') p++;
    long long v = 0;
    if (!scaninteger(p, false, &v)) return false;
    while (!isvalueend(*p, false)) p++;
  }
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
  return *p == '\0' || *p == '#';
}

// The header's vertex and face counts, said when one cannot be right:
// below zero, or more items than the rest of the file has bytes.
bool countsfit(const int counts[2], FILE *infile, int linenumber,
               const char *filename) {
  const char *what[2] = {"vertex", "face"};
  for (int k = 0; k < 2; k++) {
    countcheck c = checkcount(counts[k], infile, 0, k == 0 ? kPointValues : 1);
    if (c == COUNT_OK) continue;
    printf("Error:  The %s count %d on line %d in file %s %s.\n", what[k],
           counts[k], linenumber, filename,
           c == COUNT_NEGATIVE ? "is negative"
                               : "is more than the rest of the file can hold");
    return false;
  }
  return true;
}

}  // namespace

bool qembraio::load_off(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  filehandle infile(opensurface(infilename, filename, ".off",
                                "File I/O Error:  Unable to open file %s\n"));
  if (infile == nullptr) return false;
  firstnumber = 0;

  inputline line;
  line.setname(infilename);
  int linenumber = 0;
  char *p = nullptr;
  bool found = false, firstdata = true;
  while ((p = offline(*this, line, infile, &linenumber)) != nullptr) {
    // The header line is optional: a first data line of the three counts
    // alone begins the data.
    if (firstdata && isoffcounts(p)) {
      found = true;
      break;
    }
    firstdata = false;
    char *word = offword(p);
    if (word == nullptr) continue;
    found = true;
    if (!threedimensional(p, word, linenumber, infilename)) return false;
    p = findnextfield(word);
    if (std::strncmp(p, "BINARY", 6) == 0) {
      printf("Error:  %s is a binary OFF file; only ASCII OFF is read.\n",
             infilename);
      return false;
    }
    if (*p == '\0' || isemptyline(p) || *p == '#') {
      p = offline(*this, line, infile, &linenumber);
    }
    break;
  }
  // At the end of the file the counter has passed the last line.
  if (p == nullptr) linenumber--;
  if (!found) {
    printf("Error:  No line of file %s holds the \"OFF\" header.\n", infilename);
  }
  // A file without an "OFF" line, or whose counts are missing, is no OFF.
  int counts[3] = {0, 0, 0};
  int got = 0;
  if (p != nullptr) {
    got = readdecimals(p, counts, 3, online(linenumber, infilename));
    if (got < 0) return false;
  }
  if (got == 3 && counts[0] == 0) {
    printf("Error:  File %s holds nothing to show: its header on line %d "
           "declares 0 points.\n", infilename, linenumber);
    return false;
  }
  if (got < 3 || counts[0] == 0 ||
      !countsfit(counts, infile, linenumber, infilename)) {
    printf("Syntax error reading header on line %d in file %s\n", linenumber,
           infilename);
    return false;
  }
  allocsurface(*this, counts[0], counts[1]);
  return readoffbody(*this, line, infile, infilename, &linenumber, counts[0],
                     counts[1]);
}

}  // namespace QEMBRA_NS
