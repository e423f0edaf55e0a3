// ASCII STL surfaces: three points per facet, in file order, no merging.
// A file cut short inside a facet or a solid, a facet of other than three
// vertices, a vertex line of other than three numbers, a triangle whose
// corners are one point, and a binary STL are refused.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"
#include "qembra/io/io_structure.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <vector>

namespace QEMBRA_NS {

using namespace ioutil;

namespace {

// A binary STL: an 80-byte header, a little-endian facet count and 50 bytes
// per facet, so its size says what it is; its header may even begin with
// "solid". Text never holds a zero byte, which a binary STL of another
// length shows in its first bytes; but a file that opens with a whole line
// of "solid" before its first zero byte is text with a zero byte in it,
// which the line reader refuses naming its line.
bool isbinarystl(FILE *infile) {
  unsigned char head[512];
  std::size_t got = fread(head, 1, sizeof head, infile);
  rewind(infile);
  struct stat st;
  if (got >= 84 && fstat(fileno(infile), &st) == 0) {
    std::uint32_t n = (std::uint32_t)head[80] | (std::uint32_t)head[81] << 8 |
                      (std::uint32_t)head[82] << 16 |
                      (std::uint32_t)head[83] << 24;
    if ((long long)st.st_size == 84 + 50 * (long long)n) return true;
  }
  const void *zero = std::memchr(head, '\0', got);
  if (zero == nullptr) return false;
  std::size_t text = (std::size_t)((const unsigned char *)zero - head);
  std::size_t start = text >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  bool solid = text >= start + 5 && std::memcmp(head + start, "solid", 5) == 0;
  return !(solid && (std::memchr(head, '\n', text) || std::memchr(head, '\r', text)));
}

// Where the scan stands: outside a solid, inside one, or inside a facet
// of one (from "facet" to "endfacet").
enum stlstate { OUTSIDE, INSOLID, INFACET };

// A keyword is the first word of its line, in any letter case, so that a
// solid named "faceted_body" or "vertex_group" is only a name.
bool stlkeyword(const char *p, const char *word) {
  std::size_t n = std::strlen(word);
  for (std::size_t k = 0; k < n; k++) {
    if (std::tolower((unsigned char)p[k]) != word[k]) return false;
  }
  char c = p[n];
  return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first facet that does not hold one triangle. A loop of four vertices
// followed by one of two would otherwise pair the corners of different
// facets unnoticed. It is told once the whole file is read, so that a count
// of vertices that is no multiple of three keeps its own message.
// A vertex between facets (after a facet line the reader does not know)
// belongs to no triangle: counted in, it would pair the corners of the
// facets after it wrongly.
struct misfit {
  int line = 0, vertices = 0, strayline = 0;
  void note(int facetline, int count) {
    if (count != 3 && line == 0) {
      line = facetline;
      vertices = count;
    }
  }
  void stray(int vertexline) {
    if (strayline == 0) strayline = vertexline;
  }
  bool report(const char *filename) const {
    if (line != 0) {
      printf("Error:  The facet on line %d has %d vertices, not 3, in file %s.\n",
             line, vertices, filename);
      return true;
    }
    if (strayline == 0) return false;
    printf("Error:  The vertex on line %d of file %s stands outside any facet.\n",
           strayline, filename);
    return true;
  }
};

// The three coordinates of a vertex line, and nothing after them: a
// decimal comma ("2,5") splits every number in two, and taking the first
// three of those would read other numbers than the file means.
bool readvertex(char *word, double *xyz, int linenumber,
                const char *filename) {
  char *q = nextfield(word);
  int got = 0;
  while (got < 3 && *q != '\0' && *q != '#' && !isemptyline(q) &&
         scanreal(q, false, &xyz[got])) {
    got++;
    q = nextfield(q);
  }
  if (got == 3 && isemptyline(q)) return true;
  printf("Syntax error reading vertex coords on line %d\n", linenumber);
  // A value that is no number ("0,5") is named, with the file.
  int len = 0;
  while (len < 40 && !isvalueend(q[len], false)) len++;
  if (len > 0) {
    printf("Error:  Invalid number \"%.*s\" on line %d in file %s.\n", len, q,
           linenumber, filename);
  }
  return false;
}

// The first triangle (three corners in file order, counted from 1) whose
// corners are one point, named as the conversions name it and with the
// lines of its corners. The surface mesher takes the repeated corners for
// one vertex and drops the triangle: a hole in the surface the user would
// learn of far from its cause, or never.
bool onepointtriangle(const std::vector<double> &coords,
                      const std::vector<int> &vertexlines,
                      const char *filename) {
  for (std::size_t k = 0; 9 * k + 8 < coords.size(); k++) {
    const double *c = &coords[9 * k];
    if (!std::equal(c, c + 3, c + 3) || !std::equal(c, c + 3, c + 6)) continue;
    printf("Error:  Facet %zu of %s has its corners 1 and 2 at one place; it "
           "bounds nothing.\n  Its corners stand on lines %d to %d.\n",
           k + 1, filename, vertexlines[3 * k], vertexlines[3 * k + 2]);
    return true;
  }
  return false;
}

}  // namespace

bool qembraio::load_stl(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  filehandle infile(opensurface(infilename, filename, ".stl", kUnableToOpen));
  if (infile == nullptr) return false;
  if (isutf16(infile)) {
    printf("Error:  %s is text in UTF-16; only UTF-8 text is read.\n", infilename);
    return false;
  }
  if (isbinarystl(infile)) {
    printf("Error:  %s is a binary STL file; only ASCII STL is read.\n",
           infilename);
    return false;
  }

  std::vector<double> coords;
  std::vector<int> vertexlines;  // the line of each vertex
  inputline line;
  line.setname(infilename);
  int linenumber = 0, facetline = 0, facetvertices = 0;
  misfit badfacet;
  stlstate state = OUTSIDE;
  int endline = 0;  // of the last endsolid
  char *p;
  while ((p = readline(line, infile, &linenumber)) != nullptr) {
    if (state == OUTSIDE) {
      // A facet, a vertex or an endsolid before any solid line: the
      // file's solid line is missing.
      if (stlkeyword(p, "endsolid") || stlkeyword(p, "facet") || stlkeyword(p, "vertex")) {
        printf("Error:  Line %d of file %s stands outside any solid; the "
               "file has no \"solid\" line before it.\n", linenumber, infilename);
        return false;
      }
      if (stlkeyword(p, "solid")) {
        state = INSOLID;
      } else if (endline > 0 && !isemptyline(p)) {
        // After a solid only another solid may follow: what else stands
        // there would be dropped unread.
        printf("Found extra text starting at line %d in file %s\n", linenumber, infilename);
        printf("  Only another solid may follow the endsolid on line %d.\n", endline);
        return false;
      }
      continue;
    }
    if (stlkeyword(p, "endsolid")) {
      if (state == INFACET) break;  // reported below as an open facet
      state = OUTSIDE;
      endline = linenumber;
      continue;
    }
    if (stlkeyword(p, "endfacet")) {
      badfacet.note(facetline, facetvertices);
      state = INSOLID;
      continue;
    }
    if (stlkeyword(p, "facet")) {
      if (state == INFACET) break;
      state = INFACET;
      facetline = linenumber;
      facetvertices = 0;
      continue;
    }
    if (!stlkeyword(p, "vertex")) continue;
    double xyz[3];
    if (!readvertex(p, xyz, linenumber, infilename)) return false;
    if (state == INFACET) {
      facetvertices++;
    } else {
      badfacet.stray(linenumber);
    }
    try {
      coords.insert(coords.end(), xyz, xyz + 3);
      vertexlines.push_back(linenumber);
    } catch (const std::bad_alloc &) {
      outofmemory();
    }
  }
  infile.close();
  if (state == INFACET) {
    printf("Error:  The facet on line %d is not closed by endfacet in file "
           "%s.\n", facetline, infilename);
    return false;
  }
  if (state == INSOLID) {
    printf("Error:  The solid is not closed by endsolid on line %d in file "
           "%s.\n", linenumber, infilename);
    return false;
  }

  std::size_t npoints = coords.size() / 3;
  if (npoints == 0 && endline > 0 && badfacet.line == 0) {
    printf("Error:  File %s holds nothing to show: its solid has no facets.\n", infilename);
    return false;
  }
  if (npoints == 0 || npoints % 3 != 0 || npoints > 0x7fffffffu) {
    printf("Error:  Wrong number of vertices in file %s.\n", infilename);
    badfacet.report(infilename);  // the line of the first facet at fault
    return false;
  }
  if (badfacet.report(infilename)) return false;
  if (onepointtriangle(coords, vertexlines, infilename)) return false;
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

}  // namespace QEMBRA_NS
