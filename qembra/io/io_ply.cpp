// ASCII PLY surfaces: the header's elements in their declared order, vertex
// coordinates found by property name, faces by their vertex list.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/io_structure.h"

#include <cstring>
#include <string>
#include <vector>

namespace QEMBRA_NS {

using namespace ioutil;

namespace {

enum elementkind { ELEMENT_VERTEX, ELEMENT_FACE, ELEMENT_OTHER };

struct plyproperty {
  std::string name;
  bool islist;
};

struct plyelement {
  elementkind kind;
  int count;
  std::vector<plyproperty> properties;
};

// The four lines printed for a PLY file that is not plain text.
void plyhint(const char *infilename) {
  printf("This routine only reads ascii format of ply files.\n");
  printf("Hint: You can convert the binary to ascii format by\n");
  printf("  using the provided ply tools:\n");
  printf("  ply2ascii < %s > ascii_%s\n", infilename, infilename);
}

const char *findeither(const char *s, const char *a, const char *b) {
  const char *r = std::strstr(s, a);
  return r != nullptr ? r : std::strstr(s, b);
}

bool isspaceorend(char c) {
  return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The word at p (up to a blank or the line's end) and p moved behind it and
// the blanks that follow.
std::string nextword(char *&p) {
  while (*p == ' ' || *p == '\t') p++;
  char *start = p;
  while (!isspaceorend(*p)) p++;
  std::string word(start, (std::size_t)(p - start));
  while (*p == ' ' || *p == '\t') p++;
  return word;
}

bool startswith(const char *p, const char *a, const char *b) {
  std::size_t n = std::strlen(a);
  return (std::strncmp(p, a, n) == 0 || std::strncmp(p, b, n) == 0) &&
         isspaceorend(p[n]);
}

// One run of the reader: the open file, its line count and header.
struct plyreader {
  qembraio &io;
  FILE *infile;
  const char *filename;
  inputline line;
  int linenumber = 0;
  std::vector<plyelement> elements;
  int nverts = 0, nfaces = 0;
  std::vector<int> facelines;  // the line of each face read

  // "element <name> <count>"; false after the message.
  bool readelement(char *p) {
    p = io.findnextfield(p);
    if (*p == '\0' || isemptyline(p)) {
      printf("Syntax error reading element type on line%d in file %s\n",
             linenumber, filename);
      return false;
    }
    std::string name = nextword(p);
    elementkind kind = ELEMENT_OTHER;
    const char *what = nullptr;
    // Only the first vertex and face elements are the surface.
    if ((name == "vertex" || name == "Vertex") && !hasvertices()) {
      kind = ELEMENT_VERTEX;
      what = "vertex";
    } else if ((name == "face" || name == "Face") && !hasfaces()) {
      kind = ELEMENT_FACE;
      what = "face";
    }
    int count = -1;
    if (readdecimals(p, &count, 1, online(linenumber, filename)) != 1 ||
        count < 0 ||
        checkcount(count, infile, 0, kind == ELEMENT_VERTEX ? kPointValues : 1) != COUNT_OK) {
      printf("Syntax error reading %s number on line",
             what != nullptr ? what : name.c_str());
      printf(" %d in file %s\n", linenumber, filename);
      return false;
    }
    elements.push_back(plyelement{kind, count, {}});
    if (kind == ELEMENT_VERTEX) {
      nverts = count;
      allocsurface(io, count, 0);
    } else if (kind == ELEMENT_FACE) {
      nfaces = count;
      allocsurface(io, 0, count);
    }
    return true;
  }

  bool hasvertices() const {
    for (const plyelement &e : elements) {
      if (e.kind == ELEMENT_VERTEX) return true;
    }
    return false;
  }

  bool hasfaces() const {
    for (const plyelement &e : elements) {
      if (e.kind == ELEMENT_FACE) return true;
    }
    return false;
  }

  // "property <type> <name>" or "property list <type> <type> <name>".
  void readproperty(char *p) {
    if (elements.empty()) return;
    nextword(p);  // "property"
    std::string type = nextword(p);
    bool islist = type == "list";
    if (islist) {
      nextword(p);
      nextword(p);
    }
    elements.back().properties.push_back(plyproperty{nextword(p), islist});
  }

  // Header lines up to "end_header"; false after a message.
  bool readheader() {
    bool formatok = false;
    char *p;
    // A keyword is the first word of its line: a comment or a name that
    // mentions one is free text.
    while ((p = io.readline(line, infile, &linenumber)) != nullptr) {
      if (startswith(p, "end_header", "End_header") ||
          startswith(p, "End_Header", "End_Header")) {
        return true;
      }
      if (!formatok && startswith(p, "format", "Format")) {
        if (findeither(p, "ascii", "ASCII") == nullptr) {
          plyhint(filename);
          return false;
        }
        formatok = true;
        continue;
      }
      if (startswith(p, "element", "Element")) {
        if (!readelement(p)) return false;
      } else if (startswith(p, "property", "Property")) {
        readproperty(p);
      }
    }
    // A header that never ends is no PLY file, not an empty one.
    printf("Syntax error reading header on line %d in file %s\n", linenumber,
           filename);
    return false;
  }

  // Where x, y and z stand among the values of a vertex line: at the
  // properties of those names; a vertex element that does not name all
  // three gives them first, in that order.
  void coordinateplaces(const plyelement &e, int place[3]) {
    static const char *const axis[3] = {"x", "y", "z"};
    for (int d = 0; d < 3; d++) {
      place[d] = -1;
      for (std::size_t k = 0; k < e.properties.size(); k++) {
        if (!e.properties[k].islist && e.properties[k].name == axis[d]) {
          place[d] = (int)k;
        }
      }
    }
    if (place[0] < 0 || place[1] < 0 || place[2] < 0) {
      for (int d = 0; d < 3; d++) place[d] = d;
    }
  }

  // Which property of a face element holds its corners: vertex_indices (or
  // vertex_index), else the first list, else the line starts with them.
  int cornerplace(const plyelement &e) {
    for (std::size_t k = 0; k < e.properties.size(); k++) {
      const plyproperty &q = e.properties[k];
      if (q.islist && (q.name == "vertex_indices" || q.name == "vertex_index")) {
        return (int)k;
      }
    }
    for (std::size_t k = 0; k < e.properties.size(); k++) {
      if (e.properties[k].islist) return (int)k;
    }
    return 0;
  }

  // Steps over the values of properties [0, upto) of an item line; false
  // when the line ends before them. Values beyond the declared properties
  // count as single ones.
  bool skipproperties(const plyelement &e, int upto, char *&p) {
    for (int k = 0; k < upto; k++) {
      if (*p == '\0') return false;
      if ((std::size_t)k >= e.properties.size() ||
          !e.properties[(std::size_t)k].islist) {
        p = nextfield(p);
        continue;
      }
      int n = 0;
      if (readdecimals(p, &n, 1, online(linenumber, filename)) != 1 || n < 0) {
        return false;
      }
      for (int j = 0; j < n; j++) {
        if (*p == '\0') return false;
        p = nextfield(p);
      }
    }
    return true;
  }

  char *dataline() {
    char *p;
    do {
      p = io.readline(line, infile, &linenumber);
    } while (p != nullptr && isemptyline(p));
    return p;
  }

  // The lines of one element; *done counts the items read.
  bool readitems(const plyelement &e, int *done) {
    int place[3] = {0, 1, 2};
    if (e.kind == ELEMENT_VERTEX) coordinateplaces(e, place);
    int corners = e.kind == ELEMENT_FACE ? cornerplace(e) : 0;
    for (int i = 0; i < e.count; i++) {
      char *p = dataline();
      if (p == nullptr) return true;
      if (e.kind == ELEMENT_VERTEX) {
        if (!readvertex(e, place, p, i)) return false;
      } else if (e.kind == ELEMENT_FACE) {
        if (!skipproperties(e, corners, p) || *p == '\0') {
          printf("Syntax error reading polygon on line %d in file %s\n",
                 linenumber, filename);
          return false;
        }
        if (!readsurfaceface(io, p, i, linenumber, filename)) return false;
        facelines.push_back(linenumber);
      }
      (*done)++;
    }
    return true;
  }

  bool readvertex(const plyelement &e, const int place[3], char *p, int i) {
    double *coord = &io.pointlist[(std::size_t)i * 3];
    for (int d = 0; d < 3; d++) {
      char *q = p;
      int got = 0;
      if (skipproperties(e, place[d], q)) {
        got = readreals(q, &coord[d], 1, online(linenumber, filename));
      }
      if (got < 0) return false;
      if (got < 1) {
        printf("Syntax error reading vertex coords on line %d in file %s\n",
               linenumber, filename);
        return false;
      }
    }
    return true;
  }

  bool readbody() {
    int readverts = 0, readfaces = 0;
    bool complete = true;
    for (const plyelement &e : elements) {
      int done = 0;
      int *counter = e.kind == ELEMENT_VERTEX
                         ? &readverts
                         : (e.kind == ELEMENT_FACE ? &readfaces : &done);
      if (!readitems(e, counter)) return false;
      if (*counter < e.count) {
        complete = false;
        break;
      }
    }
    if (complete &&
        !refuseextratext(io, line, infile, &linenumber, filename, false)) {
      return false;
    }
    if (!checksurfacecounts(nverts, readverts, nfaces, readfaces, filename)) {
      return false;
    }
    return checkfacetindices(io, filename, false, &facelines) &&
           checksurfacepolygons(io, facelines, filename);
  }
};

}  // namespace

bool qembraio::load_ply(const char *filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  filehandle infile(opensurface(infilename, filename, ".ply", kUnableToOpen));
  if (infile == nullptr) return false;
  firstnumber = 0;
  plyreader r{*this, infile, infilename, {}, 0, {}, 0, 0, {}};
  r.line.setname(infilename);
  return r.readheader() && r.readbody();
}

}  // namespace QEMBRA_NS
