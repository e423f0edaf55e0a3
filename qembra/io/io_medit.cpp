// Medit .mesh surfaces: Dimension, Vertices, Triangles and Quadrilaterals.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/qembraio.h"

#include <cstring>

namespace QEMBRA_NS {

using namespace ioutil;

namespace {

// One Medit reader run: the open file, its line buffer and line count.
struct meditreader {
  qembraio &io;
  FILE *infile;
  const char *filename;
  inputline line;
  int linenumber = 0;
  // Facets the facet and marker arrays can hold; they grow geometrically,
  // so a file of many small sections is read in linear time.
  std::size_t facetcapacity = 0;
  std::vector<int> facelines;  // the line of each face read

  void unexpectedend() {
    printf("Unexpected end of file on line %d in file %s\n", linenumber,
           filename);
  }

  // Next data line of a section: empty lines are passed over, not counted.
  char *dataline() {
    char *p = nextnonempty(io, line, infile, &linenumber);
    if (p == nullptr) unexpectedend();
    return p;
  }

  // The number after a keyword, or on the next non-empty line; *p is left
  // behind that number. False after the end-of-file message.
  bool keywordnumber(char *&p, const char *keyword, int *value) {
    p = io.findnextnumber(p + std::strlen(keyword));
    if (*p == '\0') {
      p = dataline();
      if (p == nullptr) return false;
      p = firstnumberat(io, p);
    }
    *value = 0;
    return readdecimals(p, value, 1, online(linenumber, filename)) >= 0;
  }

  // A negative section count is refused, not taken as an empty section
  // whose data lines would be passed over.
  bool acceptsectioncount(int count, const char *word) {
    if (count >= 0) return true;
    printf("Syntax error reading %s number on line %d in file %s\n", word,
           linenumber, filename);
    return false;
  }

  bool readvertices(int count) {
    io.pointlist = allocarray<double>((std::size_t)count * 3);
    io.numberofpoints = count;
    for (int i = 0; i < count; i++) {
      char *p = dataline();
      if (p == nullptr) return false;
      double v[3];
      int got = readreals(p, v, 3, online(linenumber, filename));
      if (got < 0) return false;
      if (got < 3) {
        printf("Syntax error reading vertex coords on line");
        printf(" %d in file %s\n", linenumber, filename);
        return false;
      }
      double *c = &io.pointlist[(std::size_t)i * 3];
      c[0] = v[0];
      c[1] = v[1];
      c[2] = io.mesh_dim == 2 ? 0.0 : v[2];  // in 2-D the third is a reference
    }
    return true;
  }

  // Makes room for `total` facets, at least doubling the arrays.
  void reservefacets(std::size_t total) {
    if (total <= facetcapacity) return;
    std::size_t capacity = facetcapacity * 2 > total ? facetcapacity * 2 : total;
    qembraio::facet *newfacets = allocarray<qembraio::facet>(capacity);
    int *newmarkers = allocarray<int>(capacity);
    for (int i = 0; i < io.numberoffacets; i++) {
      newfacets[i] = io.facetlist[i];
      newmarkers[i] = io.facetmarkerlist != nullptr ? io.facetmarkerlist[i] : 0;
    }
    delete[] io.facetlist;
    delete[] io.facetmarkerlist;
    io.facetlist = newfacets;
    io.facetmarkerlist = newmarkers;
    facetcapacity = capacity;
  }

  // Appends count facets of `corners` vertices each. numberoffacets grows
  // with every facet made, so a section that fails half-way still leaves a
  // structure that deinitialize frees completely.
  bool readfaces(int count, int corners) {
    int old = io.numberoffacets;
    reservefacets((std::size_t)old + (std::size_t)count);

    for (int i = 0; i < count; i++) {
      char *p = dataline();
      if (p == nullptr) return false;
      p = firstnumberat(io, p);
      qembraio::facet &f = io.facetlist[old + i];
      f.polygonlist = allocarray<qembraio::polygon>(1);
      f.numberofpolygons = 1;
      io.numberoffacets = old + i + 1;
      qembraio::polygon &poly = f.polygonlist[0];
      poly.vertexlist = allocarray<int>((std::size_t)corners);
      poly.numberofvertices = corners;
      const char *where = online(linenumber, filename);
      int got = readdecimals(p, poly.vertexlist, corners, where);
      if (got < 0) return false;
      if (got < corners) {
        printf("Syntax error reading face on line %d in file %s\n",
               linenumber, filename);
        return false;
      }
      for (int k = 0; k < corners; k++) {
        if (io.firstnumber == 1 && poly.vertexlist[k] == 0) io.firstnumber = 0;
      }
      int reference = 0;
      if (readdecimals(p, &reference, 1, where) < 0) return false;
      io.facetmarkerlist[old + i] = reference;
      facelines.push_back(linenumber);
    }
    return true;
  }
};

const char *findkeyword(const char *s, const char *a, const char *b,
                        const char *c) {
  const char *r = std::strstr(s, a);
  if (r == nullptr) r = std::strstr(s, b);
  if (r == nullptr) r = std::strstr(s, c);
  return r;
}

}  // namespace

bool qembraio::load_medit(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!surfacename(infilename, filename, ".mesh")) return false;
  filehandle infile(fopen(infilename, "r"));
  if (infile == nullptr) {
    printf("Error:  Unable to open file %s\n", infilename);
    return false;
  }
  printf("Opening %s.\n", infilename);
  firstnumber = 1;

  meditreader r{*this, infile, infilename, {}, 0, 0, {}};
  bool havedim = false, havevertices = false;
  char *p;
  while ((p = readline(r.line, infile, &r.linenumber)) != nullptr) {
    if (isemptyline(p) || *p == '#') continue;
    const char *key;
    if (!havedim &&
        (key = findkeyword(p, "Dimension", "dimension", "DIMENSION"))) {
      int dim = 0;
      p = const_cast<char *>(key);
      if (!r.keywordnumber(p, "Dimension", &dim)) return false;
      if (dim != 2 && dim != 3) {
        printf("Unknown dimension in file on line %d in file %s\n",
               r.linenumber, infilename);
        return false;
      }
      mesh_dim = dim;
      havedim = true;
    }
    if (!havevertices &&
        (key = findkeyword(p, "Vertices", "vertices", "VERTICES"))) {
      int count = 0;
      p = const_cast<char *>(key);
      if (!r.keywordnumber(p, "Vertices", &count)) return false;
      if (!r.acceptsectioncount(count, "Vertices")) return false;
      if (count > 0 && checkcount(count, infile) != COUNT_OK) {
        r.unexpectedend();
        return false;
      }
      havevertices = true;
      if (count > 0 && !r.readvertices(count)) return false;
      continue;
    }
    int corners = 0;
    const char *word = nullptr;
    if ((key = findkeyword(p, "Triangles", "triangles", "TRIANGLES"))) {
      corners = 3;
      word = "Triangles";
    } else if ((key = findkeyword(p, "Quadrilaterals", "quadrilaterals",
                                  "QUADRILATERALS"))) {
      corners = 4;
      word = "Quadrilaterals";
    }
    if (corners > 0) {
      int count = 0;
      p = const_cast<char *>(key);
      if (!r.keywordnumber(p, word, &count)) return false;
      if (!r.acceptsectioncount(count, word)) return false;
      if (count > 0 && checkcount(count, infile) != COUNT_OK) {
        r.unexpectedend();
        return false;
      }
      if (count > 0 && !r.readfaces(count, corners)) return false;
    }
  }
  // Checked once the whole file is read: a face using vertex 0 anywhere
  // sets the numbering of all of them.
  return checkfacetindices(*this, infilename, false, &r.facelines) &&
         checksurfacepolygons(*this, r.facelines, infilename);
}

}  // namespace QEMBRA_NS
