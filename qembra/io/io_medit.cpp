// Medit .mesh surfaces: Dimension, Vertices, Triangles and Quadrilaterals
// are read; every other section is checked against its count and passed
// over.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"
#include "qembra/io/io_structure.h"

#include <cstring>
#include <strings.h>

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
  int facesections = 0;

  void unexpectedend() {
    printf("Unexpected end of file on line %d in file %s\n", linenumber,
           filename);
  }

  // Next data line of a section: empty lines and comments are passed over.
  char *dataline() {
    char *p;
    do {
      p = nextnonempty(io, line, infile, &linenumber);
    } while (p != nullptr && *p == '#');
    if (p == nullptr) unexpectedend();
    return p;
  }

  // A section's count beyond what is left of the file ends where the file
  // does, as reading the section line by line would.
  bool fits(int count, long long values = 1) {
    if (count <= 0 || checkcount(count, infile, 0, values) == COUNT_OK) return true;
    linenumber += linesleft(infile) + 1;
    unexpectedend();
    return false;
  }

  // The lines of a section that is not read, each checked to be data
  // (not the next keyword); with `corners`, its first values are vertex
  // numbers, checked against the vertices.
  bool skipsection(int count, int corners, const char *keyword) {
    if (!fits(count)) return false;
    for (int i = 0; i < count; i++) {
      char *p = dataline();
      if (p == nullptr) return false;
      if (!isnumberstart(*p)) {
        printf("Error:  Section %s of %d items ends early on line %d in file "
               "%s.\n", keyword, count, linenumber, filename);
        return false;
      }
      linefields f(line, p);
      for (int k = 0; k < corners; k++) {
        int v = 0;
        if (!f.integer(&v)) break;
        if (v < 1 || v > io.numberofpoints) {
          printf("Error:  %s item %d on line %d in file %s has the vertex %d; "
                 "the vertices are numbered 1 to %d.\n", keyword, i + 1,
                 linenumber, filename, v, io.numberofpoints);
          return false;
        }
      }
    }
    return true;
  }

  // The number after a keyword, or on the next non-empty line; *p is left
  // behind that number. False after the end-of-file message.
  bool keywordnumber(char *&p, const char *keyword, int *value) {
    p += std::strlen(keyword);
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
    if (*p == '\0' || *p == '#') {
      p = dataline();
      if (p == nullptr) return false;
    }
    *value = 0;
    linefields f(line, p);
    if (!f.integer(value)) {
      printf("Syntax error reading %s number on line %d in file %s\n", keyword,
             linenumber, filename);
      return false;
    }
    f.end("the section's count");
    return true;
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
      double v[3] = {0.0, 0.0, 0.0};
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
      // In 3-D the reference follows; nothing may follow it.
      int reference = 0;
      if (io.mesh_dim != 2 && readdecimals(p, &reference, 1, online(linenumber, filename)) < 0) {
        return false;
      }
      if (!refuseextra(p, "a vertex's coordinates and its reference")) return false;
    }
    return true;
  }

  // Values beyond those a line of the section holds: a count smaller than
  // the data, or a decimal comma, would otherwise be read as other values.
  bool refuseextra(char *p, const char *what) {
    if (*p == '\0' || *p == '#') return true;
    int len = 0;
    while (len < 40 && p[len] != '\0' && p[len] != ' ' && p[len] != '\t' &&
           p[len] != '\n' && p[len] != '\r') {
      len++;
    }
    printf("Error:  Unexpected value \"%.*s\" on line %d in file %s; the line "
           "holds %s only.\n", len, p, linenumber, filename, what);
    return false;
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
      // Vertices are numbered from 1: a vertex 0 is refused with the other
      // numbers outside the vertices once the file is read.
      int reference = 0;
      if (readdecimals(p, &reference, 1, where) < 0) return false;
      io.facetmarkerlist[old + i] = reference;
      facelines.push_back(linenumber);
      if (!refuseextra(p, "a face's corners and its reference")) return false;
    }
    return true;
  }
};

// The keyword that starts a line ("Triangles", "triangles" and
// "TRIANGLES" alike), copied into word; false for a line that starts
// with no letter.
bool linekeyword(const char *p, char *word, std::size_t size) {
  std::size_t n = 0;
  while (((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) && n + 1 < size) {
    word[n++] = *p++;
  }
  word[n] = '\0';
  return n > 0;
}

bool iskeyword(const char *word, const char *keyword) {
  return strcasecmp(word, keyword) == 0;
}

// The vertex numbers at the head of each item of the sections that are
// passed over, or 0 for sections whose items number no vertex.
int sectioncorners(const char *word) {
  static const struct {
    const char *keyword;
    int corners;
  } kSections[] = {{"Edges", 2},       {"Tetrahedra", 4},       {"Hexahedra", 8},
                   {"Prisms", 6},      {"Pyramids", 5},         {"Corners", 1},
                   {"RequiredVertices", 1}};
  for (const auto &s : kSections) {
    if (iskeyword(word, s.keyword)) return s.corners;
  }
  return 0;
}

// A binary Medit file starts with the integer 1 in four bytes, of either
// byte order. Looked at before the lines are read, which refuse any other
// zero byte as no text, naming its line.
bool isbinary(FILE *infile) {
  char head[4];
  std::size_t got = fread(head, 1, sizeof head, infile);
  rewind(infile);
  return got == 4 && (std::memcmp(head, "\1\0\0\0", 4) == 0 ||
                      std::memcmp(head, "\0\0\0\1", 4) == 0);
}

}  // namespace

bool qembraio::load_medit(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!surfacename(infilename, filename, ".mesh")) return false;
  filehandle infile(openinput(infilename));
  if (infile == nullptr) {
    printf("Error:  Unable to open file %s\n", infilename);
    return false;
  }
  printf("Opening %s.\n", infilename);
  firstnumber = 1;

  meditreader r{*this, infile, infilename, {}, 0, 0, {}, 0};
  r.line.setname(infilename);
  bool havedim = false, havevertices = false, haveend = false;
  if (ioutil::isutf16(infile)) {
    printf("Error:  %s is text in UTF-16; only UTF-8 text is read.\n", infilename);
    return false;
  }
  if (isbinary(infile)) {
    printf("Error:  %s is a binary Medit file; only the text form is read.\n",
           infilename);
    return false;
  }
  char *p;
  while (!haveend && (p = readline(r.line, infile, &r.linenumber)) != nullptr) {
    if (isemptyline(p) || *p == '#') continue;
    char word[64];
    if (!linekeyword(p, word, sizeof word)) {
      printf("Error:  Unexpected data on line %d in file %s; a keyword is due "
             "there (a section holds more items than it declares).\n",
             r.linenumber, infilename);
      return false;
    }
    if (iskeyword(word, "End")) {
      haveend = true;
      continue;
    }
    int value = 0;
    if (!r.keywordnumber(p, word, &value)) return false;
    if (iskeyword(word, "MeshVersionFormatted")) continue;
    if (iskeyword(word, "Dimension")) {
      if (havedim || (value != 2 && value != 3)) {
        printf("Unknown dimension in file on line %d in file %s\n",
               r.linenumber, infilename);
        return false;
      }
      mesh_dim = value;
      havedim = true;
      continue;
    }
    if (!r.acceptsectioncount(value, word)) return false;
    if (!r.fits(value, iskeyword(word, "Vertices") ? kPointValues : 1)) return false;
    if (iskeyword(word, "Vertices")) {
      if (havevertices) {
        printf("Error:  A second Vertices section on line %d in file %s.\n",
               r.linenumber, infilename);
        return false;
      }
      havevertices = true;
      if (value > 0 && !r.readvertices(value)) return false;
    } else if (iskeyword(word, "Triangles") || iskeyword(word, "Quadrilaterals")) {
      int corners = iskeyword(word, "Triangles") ? 3 : 4;
      if (version::kMeditOneFaceSection && r.facesections > 0) {
        // Passed over, checked, and said: this version meshes the first
        // section of faces only.
        printf("Warning:  The section %s on line %d in file %s is not read; "
               "this version reads the first section of faces only.\n", word,
               r.linenumber, infilename);
        if (!r.skipsection(value, corners, word)) return false;
        continue;
      }
      r.facesections++;
      if (value > 0 && !r.readfaces(value, corners)) return false;
    } else if (!r.skipsection(value, sectioncorners(word), word)) {
      return false;
    }
  }
  // Checked once the whole file is read, in the order of the file: the
  // faces' vertices, then the End that says the file is whole.
  if (!checkfacetindices(*this, infilename, false, &r.facelines) ||
      !checksurfacepolygons(*this, r.facelines, infilename)) {
    return false;
  }
  if (!haveend && r.linenumber <= 1) {
    printf("Error:  The file %s is empty.\n", infilename);
    return false;
  }
  if (!haveend) {
    printf("Error:  The file %s ends on line %d without its End keyword.\n",
           infilename, r.linenumber - 1);
    return false;
  }
  // Nothing but comments follows End: what did would go unread.
  return refuseextratext(*this, r.line, infile, &r.linenumber, infilename, true,
                         "Nothing but comments follows End.");
}

}  // namespace QEMBRA_NS
